// The fixture of the screen tests: the shipped resources behind a temporary overlay, a silent
// audio back-end, a fresh data folder, every screen type registered and the screen table filled.
#pragma once

#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "screens/ScreenTypes.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

namespace Quillfen::Test {

class ScreensTest : public QuillfenTest {
protected:
    ScreensTest() {
        Engine::Resources::SetRoots({overlay.Path() / "resources", QUILLFEN_SOURCE_RESOURCES});
        Engine::Platform::SetPersistentDataPath(overlay.Path() / "data");
        Engine::Audio::Install(audio);
        ScreenTypes::RegisterAll();
        UIHelper::InitUIConfigs();
    }

    // Opens the screen and steps the frames its template takes to load; the screen, or null.
    template <class T>
    T* Open(UINameCode code, UIExtraParam* bag = nullptr) {
        UIHelper::OpenUI(code, bag);
        Frames(3);
        return dynamic_cast<T*>(UIHelper::GetUI(code));
    }

    TempDir overlay;
    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

} // namespace Quillfen::Test
