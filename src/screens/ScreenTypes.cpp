/*
 * Ties the type names written in templates to the C++ classes that implement them. Screens go
 * through UIBase::Register, their parts through one of three helpers that differ in how they treat
 * the template entry: ignore it, pass it to ReadSettings, or build a prefab from it. Each helper
 * registers a factory lambda that adds the component to a scene object and returns it as
 * Engine::Component*.
 */
#include "screens/ScreenTypes.h"

#include "engine/Template.h"
#include "ui/BarChart.h"
#include "screens/AgreementUI.h"
#include "screens/BeautyInfoUI.h"
#include "screens/BeautyMainUI.h"
#include "screens/BeautyUpgradeCardItem.h"
#include "screens/BeautyUpgradeResultUI.h"
#include "screens/BeautyUpgradeUI.h"
#include "screens/BezierRainCoinPool.h"
#include "screens/BezierRainUI.h"
#include "screens/ClickEffectItem.h"
#include "screens/FakeVideoAdUI.h"
#include "screens/GameHelpUI.h"
#include "screens/GameUI.h"
#include "screens/GlobalClickEffectUI.h"
#include "screens/HomeUI.h"
#include "screens/HouseMainUI.h"
#include "screens/HouseUpgradeResultUI.h"
#include "screens/HouseUpgradeSelectUI.h"
#include "screens/IdiomMeaningUI.h"
#include "screens/IdiomCollectionUI.h"
#include "screens/DailyUI.h"
#include "screens/LevelListCell.h"
#include "screens/LevelListUI.h"
#include "screens/MoneyBar.h"
#include "screens/PieceItem.h"
#include "screens/PowerBar.h"
#include "screens/PowerGetUI.h"
#include "screens/PowerTipUI.h"
#include "screens/QuestionReplaceUI.h"
#include "screens/QuitConfirmUI.h"
#include "screens/RewardPacketUI.h"
#include "screens/RankUI.h"
#include "screens/RedDividendButton.h"
#include "screens/RedHostPageButton.h"
#include "screens/RedMissionRPButton.h"
#include "screens/RedModuleFilter.h"
#include "screens/RedRankButton.h"
#include "screens/RedReceiveRPButton.h"
#include "screens/RedSkyRPRegion.h"
#include "screens/RedTrialTaskButton.h"
#include "screens/ResultUI.h"
#include "screens/SettingUI.h"
#include "screens/SimpleHelpUI.h"
#include "screens/SimpleTipsItem.h"
#include "screens/SimpleTipsUI.h"
#include "screens/StatsUI.h"
#include "screens/StratumMainUI.h"
#include "screens/StratumUpgradeResultUI.h"
#include "screens/StratumUpgradeSelectUI.h"
#include "screens/TrickButtonBreath.h"
#include "screens/TrickDelayShow.h"
#include "screens/UpgradeMainBeautyCell.h"
#include "screens/UpgradeMainBeautyGridView.h"
#include "screens/UpgradeMainCell.h"
#include "screens/UpgradeMainGridView.h"

#include <stdexcept>

namespace Quillfen {

namespace {

// An item component that reads nothing from its template entry.
template <class T>
void RegisterItem(const char* type) {
    // The settings argument is unnamed because it is dropped: a setting written in the entry of
    // such a type has no effect, and nothing here reports it. The cast gives the lambda the common
    // base as its return type and fails to compile if T is not a component.
    Engine::ComponentRegistry::Register(type, [](Engine::SceneObject& object, const nlohmann::json&) {
        return static_cast<Engine::Component*>(object.AddComponent<T>());
    });
}

// A pool of scene objects whose template entry carries the copied node as "_prefab".
template <class TPool>
void RegisterPool(const char* type) {
    // The lambda keeps the bare pointer, not a copy of the name, so the caller must pass a string
    // that lives as long as the registration. The string literals in RegisterAll do.
    Engine::ComponentRegistry::Register(type, [type](Engine::SceneObject& object, const nlohmann::json& settings) {
        auto it = settings.find("_prefab");
        // Both checks throw before AddComponent is reached, so a bad entry never leaves a pool
        // component without its prefab. An entry that is not a JSON object ends here too, as find
        // then returns end().
        if (it == settings.end()) throw std::invalid_argument(std::string(type) + " needs \"_prefab\", the node it copies");
        // The nested node is parsed as a template of its own, named after its owner:
        // "BezierRainCoinPool/_prefab" for that pool.
        Engine::TemplateResult item = Engine::Template::FromJson(*it, std::string(type) + "/_prefab");
        if (!item.prefab) throw std::invalid_argument(std::string(type) + " \"_prefab\": " + item.error);
        TPool* pool = object.AddComponent<TPool>();
        // The prefab is moved into the pool, so item.prefab must not be used after this line.
        pool->SetPrefab(std::move(item.prefab));
        return static_cast<Engine::Component*>(pool);
    });
}

// An item that reads the settings its template entry carries (a reward button's tips and numbers,
// a cell's texts, the paths a trick shows).
template <class T>
void RegisterWithSettings(const char* type) {
    Engine::ComponentRegistry::Register(type, [](Engine::SceneObject& object, const nlohmann::json& settings) {
        T* button = object.AddComponent<T>();
        // Settings arrive only after AddComponent has returned, so nothing T does while it is
        // being added can rely on them. Despite the variable's name, T can be any class with a
        // fitting ReadSettings, such as BarChart or a list cell.
        button->ReadSettings(settings);
        return static_cast<Engine::Component*>(button);
    });
}

} // namespace

// The compiler checks the class but not the string beside it, so renaming a type means changing
// the templates and this list together. A new screen or item needs its header above and one line
// here.
void ScreenTypes::RegisterAll() {
    UIBase::Register<AgreementUI>("AgreementUI");
    UIBase::Register<BeautyInfoUI>("BeautyInfoUI");
    UIBase::Register<BeautyMainUI>("BeautyMainUI");
    UIBase::Register<BeautyUpgradeResultUI>("BeautyUpgradeResultUI");
    UIBase::Register<BeautyUpgradeUI>("BeautyUpgradeUI");
    UIBase::Register<BezierRainUI>("BezierRainUI");
    UIBase::Register<FakeVideoAdUI>("FakeVideoAdUI");
    UIBase::Register<GameHelpUI>("GameHelpUI");
    UIBase::Register<GameUI>("GameUI");
    UIBase::Register<GlobalClickEffectUI>("GlobalClickEffectUI");
    UIBase::Register<HomeUI>("HomeUI");
    UIBase::Register<HouseMainUI>("HouseMainUI");
    UIBase::Register<HouseUpgradeResultUI>("HouseUpgradeResultUI");
    UIBase::Register<HouseUpgradeSelectUI>("HouseUpgradeSelectUI");
    UIBase::Register<IdiomMeaningUI>("IdiomMeaningUI");
    UIBase::Register<LevelListUI>("LevelListUI");
    UIBase::Register<IdiomCollectionUI>("IdiomCollectionUI");
    UIBase::Register<DailyUI>("DailyUI");
    UIBase::Register<PowerGetUI>("PowerGetUI");
    UIBase::Register<PowerTipUI>("PowerTipUI");
    UIBase::Register<QuestionReplaceUI>("QuestionReplaceUI");
    UIBase::Register<QuitConfirmUI>("QuitConfirmUI");
    UIBase::Register<RewardPacketUI>("RewardPacketUI");
    UIBase::Register<RankUI>("RankUI");
    UIBase::Register<ResultUI>("ResultUI");
    UIBase::Register<SettingUI>("SettingUI");
    UIBase::Register<SimpleHelpUI>("SimpleHelpUI");
    UIBase::Register<SimpleTipsUI>("SimpleTipsUI");
    UIBase::Register<StatsUI>("StatsUI");
    UIBase::Register<StratumMainUI>("StratumMainUI");
    UIBase::Register<StratumUpgradeResultUI>("StratumUpgradeResultUI");
    UIBase::Register<StratumUpgradeSelectUI>("StratumUpgradeSelectUI");
    // The helper must fit what the component takes from its entry. Moving a type to
    // RegisterWithSettings without a ReadSettings fails to compile, but moving one that has
    // settings to RegisterItem compiles and silently ignores them.
    RegisterWithSettings<BarChart>("BarChart");
    RegisterItem<BeautyUpgradeCardItem>("BeautyUpgradeCardItem");
    RegisterItem<BezierRainCoin>("BezierRainCoin");
    // The one type here that is built with RegisterPool. SimpleTipsUI also copies a prefab, but
    // reads it in its own ReadSettings and creates its ObjectPool in code.
    RegisterPool<BezierRainCoinPool>("BezierRainCoinPool");
    RegisterItem<ClickEffectItem>("ClickEffectItem");
    RegisterItem<PieceItem>("PieceItem");
    RegisterWithSettings<LevelListCell>("LevelListCell");
    RegisterItem<MoneyBar>("MoneyBar");
    RegisterItem<PowerBar>("PowerBar");
    // Some of these classes, this one for instance, have no header of their own name in the
    // include list and come in through another header. An include that looks unused may therefore
    // still be needed here.
    RegisterWithSettings<RedCashLotteryButton>("RedCashLotteryButton");
    RegisterWithSettings<RedCashTaskButton>("RedCashTaskButton");
    RegisterWithSettings<RedDepositButton>("RedDepositButton");
    RegisterWithSettings<RedDividendButton>("RedDividendButton");
    RegisterWithSettings<RedGameTaskButton>("RedGameTaskButton");
    RegisterWithSettings<RedGoldEggButton>("RedGoldEggButton");
    RegisterWithSettings<RedLuckyWheelButton>("RedLuckyWheelButton");
    RegisterWithSettings<RedMissionRPButton>("RedMissionRPButton");
    RegisterWithSettings<RedRankButton>("RedRankButton");
    RegisterWithSettings<RedReceiveDrawPointButton>("RedReceiveDrawPointButton");
    RegisterWithSettings<RedReceiveRPButton>("RedReceiveRPButton");
    RegisterWithSettings<RedSignButton>("RedSignButton");
    RegisterWithSettings<RedSkyRPRegion>("RedSkyRPRegion");
    RegisterWithSettings<RedTimeLimitBonusButton>("RedTimeLimitBonusButton");
    RegisterWithSettings<RedTrialTaskButton>("RedTrialTaskButton");
    RegisterWithSettings<RedModuleFilter>("RedModuleFilter");
    // Its duration and distance are member defaults, not template settings.
    // SimpleTipsUI::CreateItem looks for this component at the root of its item prefab and throws
    // when it is not there.
    RegisterItem<SimpleTipsItem>("SimpleTipsItem");
    RegisterItem<TrickButtonBreath>("TrickButtonBreath");
    RegisterWithSettings<UpgradeMainBeautyCell>("UpgradeMainBeautyCell");
    RegisterItem<UpgradeMainBeautyGridView>("UpgradeMainBeautyGridView");
    RegisterItem<UpgradeMainCell>("UpgradeMainCell");
    RegisterItem<UpgradeMainGridView>("UpgradeMainGridView");
    RegisterWithSettings<TrickDelayShow>("TrickDelayShow");
}

} // namespace Quillfen
