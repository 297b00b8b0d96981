// The data folder of an end-to-end run: where its records lie, a stored mission record, and the
// arguments of a headless run on it that reads its script from standard input.
#pragma once

#include "support/Process.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Quillfen::Test {

// --headless on data, seed 7, the clock at 2026-12-24 10:00, the script from standard input.
std::vector<std::string> ScriptedRunArgs(const TempDir& data);
std::filesystem::path RecordPath(const TempDir& data, const std::string& key);   // Save/user1/<key>
nlohmann::json ReadRecord(const TempDir& data, const std::string& key);          // that file, parsed
// The "Question" record: the level being played, its alternative and the board's saved answers.
void StoreMission(const TempDir& data, int level, int alterId = 0, const std::string& answers = "{}");

} // namespace Quillfen::Test
