// The puzzle board in play, for the benchmarks: the shipped tables and templates, a fresh data
// folder whose uploads go nowhere, and the board opened through the screen manager at the first
// level whose question fills the whole tray. Header-only: the core and the front-end benchmarks
// both use it.
#pragma once

#include "data/GlobalParamManager.h"
#include "data/QuestionMainTableDataItem.h"
#include "data/TableHelper.h"
#include "data/TableManager.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Platform.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "game/MissionManager.h"
#include "screens/GameUI.h"
#include "screens/ScreenTypes.h"
#include "storage/CloudStorage.h"
#include "storage/StorageHelper.h"
#include "ui/UIHelper.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Quillfen::Bench {

// Takes the upload hand-off and counts it, as a host bridge would take it.
class CountingCloud final : public CloudStorage {
public:
    bool SaveUserData(const std::string& json) override {
        ++uploads;
        bytes = json.size();
        return false;
    }
    int uploads = 0;
    std::size_t bytes = 0;
};

struct BoardInPlay {
    GameUI* board = nullptr;
    std::shared_ptr<CountingCloud> cloud = std::make_shared<CountingCloud>();
    std::string error;   // why there is no board

    BoardInPlay() {
        Engine::ResetRegistry::ResetAll();   // a board of its own, whatever ran before
        Engine::Engine::ResetForTest();
        Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
        Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillfen-bench-board";
        std::filesystem::remove_all(folder);
        Engine::Platform::SetPersistentDataPath(folder);
        StorageHelper::ResetForTest();
        MissionManager::ResetForTest();
        StorageHelper::SetCloudStorage(cloud);
        ScreenTypes::RegisterAll();
        UIHelper::InitUIConfigs();
        TableHelper::InitTableConfigs();
        TableHelper::LoadAllTablesSync();
        int level = 0;
        for (const QuestionMainTableDataItem& q : TableManager::GetTableDict<QuestionMainTableDataItem>())
            if (q.Answer.size() >= 12 && level == 0) level = q.Id;
        if (level == 0) {
            error = "no question of the shipped tables fills the tray";
            return;
        }
        MissionStoData record;
        record.CurrentLevel = level;
        MissionManager::Instance().SetData(record);
        // Every wrong tap counts without ever opening the replacement offer.
        GlobalParamManager::Instance().SetGameAlterWrongAnswerNum(1'000'000'000);
        UIHelper::OpenUI(UINameCode::GameUI);
        for (int i = 0; i < 3; ++i) Engine::Engine::Instance().Step(1.0f / 60);
        board = dynamic_cast<GameUI*>(UIHelper::GetUI(UINameCode::GameUI));
        if (!board) error = "the board screen did not open";
    }
};

} // namespace Quillfen::Bench
