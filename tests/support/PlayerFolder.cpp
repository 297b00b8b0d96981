/*
 * Builds the arguments and record files of a run on a temporary data folder; reading and storing
 * both go through RecordPath, so they meet at the same file.
 */
#include "support/PlayerFolder.h"

namespace Quillfen::Test {

std::vector<std::string> ScriptedRunArgs(const TempDir& data) {
    return {"--headless", "--data-dir", data.Str(), "--seed", "7", "--now", "2026-12-24T10:00:00", "--script", "-"};
}

std::filesystem::path RecordPath(const TempDir& data, const std::string& key) {
    return data.Path() / "Save" / "user1" / key;
}

nlohmann::json ReadRecord(const TempDir& data, const std::string& key) {
    return nlohmann::json::parse(ReadFile(RecordPath(data, key)));
}

void StoreMission(const TempDir& data, int level, int alterId, const std::string& answers) {
    // answers goes in as raw JSON, so it must be an object's text: level 3 with the defaults
    // stores {"CurrentLevel":3,"AlterId":0,"AnswerStateDict":{},"AlterStateDict":{}}.
    WriteFile(RecordPath(data, "Question"), R"({"CurrentLevel":)" + std::to_string(level) + R"(,"AlterId":)" +
                                                std::to_string(alterId) + R"(,"AnswerStateDict":)" + answers +
                                                R"(,"AlterStateDict":{}})");
}

} // namespace Quillfen::Test
