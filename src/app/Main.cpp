#include "app/Main.h"

#include "data/TableHelper.h"
#include "engine/ResetRegistry.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "foundation/ZLog.h"
#include "ui/UIHelper.h"

namespace Quillfen {

void Main::ResetForTest() {
    s_instance.Reset();
    s_started = false;
}

void Main::Start() {
    static const Engine::ResetRegistry::Entry reset(&Main::ResetForTest);
    if (s_started) {
        ZLog::D(TAG, "not first time");
        return;
    }
    s_started = true;
    s_instance = this;
    Object().DontDestroyOnLoad();

    TableHelper::InitTableConfigs();
    UIHelper::InitUIConfigs();
    Engine::Screen::SetNeverSleep(true);
    // Our tween engine recycles its states and ends tweens whose linked object is gone by itself,
    // so it needs no start-up settings.
    UIHelper::OpenUI(UINameCode::LoginUI);
    UIHelper::OpenUI(UINameCode::GlobalClickEffectUI);
}

} // namespace Quillfen
