// A fresh game for the screen benchmarks: every static service reset, logs silenced, the shipped
// tables and templates, and an empty data folder of the given name whose records and timers work.
// Header-only: the front-end benchmarks use it.
#pragma once

#include "data/TableHelper.h"
#include "engine/Engine.h"
#include "engine/EngineLog.h"
#include "engine/Platform.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "foundation/RecordStore.h"
#include "foundation/TimerManager.h"
#include "screens/ScreenTypes.h"
#include "storage/StorageRecordStore.h"
#include "ui/UIHelper.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace Quillfen::Bench {

inline void StartShippedGame(std::string_view folderName) {
    Engine::ResetRegistry::ResetAll();
    Engine::Engine::ResetForTest();
    Engine::EngineLog::SetSink([](Engine::LogSeverity, std::string_view) {});
    Engine::Resources::SetRoots({QUILLFEN_SOURCE_RESOURCES});
    const auto folder = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::remove_all(folder);
    Engine::Platform::SetPersistentDataPath(folder);
    RecordStore::Install(std::make_shared<StorageRecordStore>());
    TimerManager::Init();
    ScreenTypes::RegisterAll();
    UIHelper::InitUIConfigs();
    TableHelper::InitTableConfigs();
    TableHelper::LoadAllTablesSync();
}

} // namespace Quillfen::Bench
