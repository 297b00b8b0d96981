// A mission-like record and a fixture with a fresh data folder and a recording cloud target.
#pragma once

#include "engine/Platform.h"
#include "host/UserManager.h"
#include "storage/LoggingCloudStorage.h"
#include "storage/StorageHelper.h"
#include "support/Process.h"
#include "support/QuillfenTest.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Quillfen::Test {

struct SampleStoData {
    int CurrentLevel = 1;
    int AlterId = 0;
    std::map<std::string, int> AnswerStateDict;
    std::map<std::string, int> AlterStateDict;
    std::string Name;
    long long Ticks = 0;
    bool Flag = false;

    bool operator==(const SampleStoData&) const = default;
};

inline void to_json(nlohmann::ordered_json& j, const SampleStoData& d) {
    j = nlohmann::ordered_json{{"CurrentLevel", d.CurrentLevel}, {"AlterId", d.AlterId},
                               {"AnswerStateDict", d.AnswerStateDict}, {"AlterStateDict", d.AlterStateDict},
                               {"Name", d.Name}, {"Ticks", d.Ticks}, {"Flag", d.Flag}};
}

inline void from_json(const nlohmann::ordered_json& j, SampleStoData& d) {
    auto take = [&](const char* key, auto& field) {
        if (auto it = j.find(key); it != j.end()) it->get_to(field);
    };
    take("CurrentLevel", d.CurrentLevel);
    take("AlterId", d.AlterId);
    take("AnswerStateDict", d.AnswerStateDict);
    take("AlterStateDict", d.AlterStateDict);
    take("Name", d.Name);
    take("Ticks", d.Ticks);
    take("Flag", d.Flag);
}

class StorageFixture : public QuillfenTest {
protected:
    StorageFixture() { StorageHelper::SetCloudStorage(cloud); }

    std::filesystem::path DataFolder() const { return Engine::Platform::PersistentDataPath(); }
    std::filesystem::path RecordPath(const std::string& user, const std::string& key) const {
        return DataFolder() / "Save" / user / key;
    }
    nlohmann::ordered_json LastEnvelope() const { return nlohmann::ordered_json::parse(cloud->LastUpload()); }

    std::shared_ptr<LoggingCloudStorage> cloud = std::make_shared<LoggingCloudStorage>();
};

} // namespace Quillfen::Test
