// The fixture of the screen tests: the shipped resources behind a temporary overlay, a silent
// audio back-end, a fresh data folder, every screen type registered and the screen table filled.
#pragma once

#include "data/GlobalParamManager.h"
#include "data/UpgradeTableDataItem.h"
#include "engine/Audio.h"
#include "engine/NullAudio.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "screens/PowerGainedTip.h"
#include "screens/ScreenTypes.h"
#include "screens/SimpleTipsItem.h"
#include "storage/StorageRecordStore.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Quillfen::Test {

// An upgrade table row of the tracks a test builds.
inline UpgradeTableDataItem UpgradeRow(int id, int type, int level, int mission, std::string alias) {
    UpgradeTableDataItem row;
    row.Id = id;
    row.UpgradeType = type;
    row.Name = "n" + std::to_string(id);
    row.Alias = std::move(alias);
    row.Level = level;
    row.Mission = mission;
    return row;
}

class ScreensTest : public QuillfenTest {
protected:
    ScreensTest() {
        Engine::Resources::SetRoots({overlay.Path() / "resources", QUILLFEN_SOURCE_RESOURCES});
        Engine::Platform::SetPersistentDataPath(overlay.Path() / "data");
        Engine::Audio::Install(audio);
        ScreenTypes::RegisterAll();
        UIHelper::InitUIConfigs();
        PowerGainedTip::Install();
    }

    // Records kept in the data folder, timers running and the power rules of a new player: 30 at
    // most, 30 by recovery, 3 a level, recoveryNum back every 3 minutes.
    static void UsePowerRules(int recoveryNum) {
        RecordStore::Install(std::make_shared<StorageRecordStore>());
        TimerManager::Init();
        auto& g = GlobalParamManager::Instance();
        g.SetPowerDefaultNum(30);
        g.SetPowerRecoveryLimit(30);
        g.SetPowerRecoveryTime(180);
        g.SetPowerRecoveryNum(recoveryNum);
        g.SetPowerConsumeNumStage(3);
    }

    // Opens the screen and steps the frames its template takes to load; the screen, or null.
    template <class T>
    T* Open(UINameCode code, UIExtraParam* bag = nullptr) {
        UIHelper::OpenUI(code, bag);
        Frames(3);
        return dynamic_cast<T*>(UIHelper::GetUI(code));
    }

    // The texts of the tips on screen now, oldest first.
    static std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        if (UIBase* tips = UIHelper::GetUI(UINameCode::SimpleTipsUI)) {
            std::vector<SimpleTipsItem*> items;
            tips->Object().GetComponentsInChildren(items);
            for (SimpleTipsItem* item : items) texts.push_back(item->Text());
        }
        return texts;
    }

    TempDir overlay;
    std::shared_ptr<Engine::NullAudio> audio = std::make_shared<Engine::NullAudio>();
};

} // namespace Quillfen::Test
