// A mission-like record and a fixture with a fresh data folder and a recording cloud target.
#pragma once

#include "engine/MainThread.h"
#include "engine/Platform.h"
#include "foundation/RecordField.h"
#include "host/UserManager.h"
#include "storage/LoggingCloudStorage.h"
#include "storage/StorageHelper.h"
#include "storage/StorageWriter.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Quillfen {

// A mission-like record of every member kind. It lives in Quillfen, as every stored record does,
// so that the declared-record conversions there find it.
struct SampleStoData {
    std::int32_t CurrentLevel = 1;
    std::int32_t AlterId = 0;
    std::map<std::string, std::int32_t> AnswerStateDict;
    std::map<std::string, std::int32_t> AlterStateDict;
    std::string Name;
    std::int64_t Ticks = 0;
    bool Flag = false;

    static constexpr std::string_view FullName = "Quillfen.SampleStoData";
    static constexpr auto Fields() {
        return std::tuple{RecordField{"CurrentLevel", &SampleStoData::CurrentLevel},
                          RecordField{"AlterId", &SampleStoData::AlterId},
                          RecordField{"AnswerStateDict", &SampleStoData::AnswerStateDict},
                          RecordField{"AlterStateDict", &SampleStoData::AlterStateDict},
                          RecordField{"Name", &SampleStoData::Name},
                          RecordField{"Ticks", &SampleStoData::Ticks},
                          RecordField{"Flag", &SampleStoData::Flag}};
    }

    bool operator==(const SampleStoData&) const = default;
};

} // namespace Quillfen

namespace Quillfen::Test {

class StorageFixture : public QuillfenTest {
protected:
    StorageFixture() { StorageHelper::SetCloudStorage(cloud); }

    std::filesystem::path DataFolder() const { return Engine::Platform::PersistentDataPath(); }
    std::filesystem::path RecordPath(const std::string& user, const std::string& key) const {
        return DataFolder() / "Save" / user / key;
    }
    nlohmann::ordered_json LastEnvelope() const { return nlohmann::ordered_json::parse(cloud->LastUpload()); }
    // The writer is through with every save so far, and the main thread has heard of each.
    static void Settle() {
        StorageWriter::Drain();
        Engine::MainThread::RunPosted();
    }

    std::shared_ptr<LoggingCloudStorage> cloud = std::make_shared<LoggingCloudStorage>();
};

} // namespace Quillfen::Test
