#include "screens/ScreenTypes.h"

#include "engine/Template.h"
#include "game/GameUI.h"
#include "game/PieceItem.h"
#include "screens/AgreementUI.h"
#include "screens/FakeVideoAdUI.h"
#include "screens/GameHelpUI.h"
#include "screens/GlobalClickEffectUI.h"
#include "screens/HomeUI.h"
#include "screens/QuestionReplaceUI.h"
#include "screens/RankUI.h"
#include "screens/ResultUI.h"
#include "screens/SettingUI.h"
#include "screens/SimpleHelpUI.h"
#include "screens/SimpleTipsItem.h"
#include "screens/SimpleTipsUI.h"

namespace Quillfen {

void ScreenTypes::RegisterAll() {
    UIBase::Register<AgreementUI>("AgreementUI");
    UIBase::Register<FakeVideoAdUI>("FakeVideoAdUI");
    UIBase::Register<GameHelpUI>("GameHelpUI");
    UIBase::Register<GameUI>("GameUI");
    UIBase::Register<GlobalClickEffectUI>("GlobalClickEffectUI");
    UIBase::Register<HomeUI>("HomeUI");
    UIBase::Register<QuestionReplaceUI>("QuestionReplaceUI");
    UIBase::Register<RankUI>("RankUI");
    UIBase::Register<ResultUI>("ResultUI");
    UIBase::Register<SettingUI>("SettingUI");
    UIBase::Register<SimpleHelpUI>("SimpleHelpUI");
    UIBase::Register<SimpleTipsUI>("SimpleTipsUI");
    Engine::ComponentRegistry::Register("PieceItem", [](Engine::SceneObject& object, const nlohmann::json&) {
        return static_cast<Engine::Component*>(object.AddComponent<PieceItem>());
    });
    Engine::ComponentRegistry::Register("SimpleTipsItem", [](Engine::SceneObject& object, const nlohmann::json&) {
        return static_cast<Engine::Component*>(object.AddComponent<SimpleTipsItem>());
    });
}

} // namespace Quillfen
