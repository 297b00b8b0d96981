#include "data/GlobalParamManager.h"

#include "data/GlobalTableDataItem.h"
#include "data/TableManager.h"
#include "engine/ResetRegistry.h"
#include "foundation/ZLog.h"

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>

namespace Quillfen {

namespace {

std::unique_ptr<GlobalParamManager>& s_instance() {
    static std::unique_ptr<GlobalParamManager> instance;
    return instance;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

} // namespace

GlobalParamManager& GlobalParamManager::Instance() {
    auto& instance = s_instance();
    if (!instance) {
        static const Engine::ResetRegistry::Entry reset(&GlobalParamManager::ResetForTest);
        instance.reset(new GlobalParamManager());
    }
    return *instance;
}

void GlobalParamManager::ResetForTest() { s_instance().reset(); }

std::optional<std::int32_t> GlobalParamManager::ParseValue(std::string_view text) {
    std::size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    while (n > i && IsBlank(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

GlobalParamManager::GlobalParamManager() {
    if (!TableManager::IsTableLoaded<GlobalTableDataItem>()) {
        ZLog::E(TAG, "global table not loaded; every parameter reads 0");
        return;
    }
    std::unordered_map<std::string, const GlobalTableDataItem*> byKey;
    for (const GlobalTableDataItem& row : TableManager::GetTableDict<GlobalTableDataItem>()) {
        if (!byKey.emplace(row.Key, &row).second)
            ZLog::E(TAG, "key " + row.Key + " is given twice; row Id " + std::to_string(row.Id) + " ignored");
    }
    auto read = [&](std::string_view key, std::int32_t& field) {
        const auto it = byKey.find(std::string(key));
        if (it == byKey.end()) {
            ZLog::E(TAG, "key " + std::string(key) + " is missing; it reads 0");
            return;
        }
        const std::optional<std::string>& value = it->second->Value;
        if (!value) return;   // a row without a value reads 0
        if (const std::optional<std::int32_t> number = ParseValue(*value)) {
            field = *number;
        } else {
            ZLog::E(TAG, "key " + std::string(key) + ": value \"" + *value + "\" is not an integer; it reads 0");
        }
    };
    read("power_default_num", _powerDefaultNum);
    read("power_recovery_time", _powerRecoveryTime);
    read("power_recovery_num", _powerRecoveryNum);
    read("power_consume_num_stage", _powerConsumeNumStage);
    read("power_recovery_limit", _powerRecoveryLimit);
    read("power_video_num", _powerVideoNum);
    read("game_alter_wrong_anwser_num", _gameAlterWrongAnswerNum);
    read("game_hint_power_num", _gameHintPowerNum);
}

} // namespace Quillfen
