// The tuning values of the global parameter table (the keys of GlobalParams.h), read once into integers.
// Made on first use, which comes after the tables have loaded; never refreshed afterwards.
// A key that is missing, given twice or not an integer is logged and its value reads 0.
#pragma once

#include "data/GlobalParams.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quillfen {

class GlobalParamManager {
public:
    static constexpr std::string_view TAG = "ZZ[GlobalParamManager]";

    static GlobalParamManager& Instance();

    std::int32_t Get(GlobalParam param) const { return _values[Index(param)]; }
    void Set(GlobalParam param, std::int32_t value) { _values[Index(param)] = value; }

    std::int32_t PowerDefaultNum() const { return Get(GlobalParam::PowerDefaultNum); }
    std::int32_t PowerRecoveryTime() const { return Get(GlobalParam::PowerRecoveryTime); }   // seconds
    std::int32_t PowerRecoveryNum() const { return Get(GlobalParam::PowerRecoveryNum); }
    std::int32_t PowerRecoveryLimit() const { return Get(GlobalParam::PowerRecoveryLimit); }
    std::int32_t PowerConsumeNumStage() const { return Get(GlobalParam::PowerConsumeNumStage); }
    std::int32_t PowerVideoNum() const { return Get(GlobalParam::PowerVideoNum); }
    std::int32_t GameAlterWrongAnswerNum() const { return Get(GlobalParam::GameAlterWrongAnswerNum); }
    std::int32_t GameHintPowerNum() const { return Get(GlobalParam::GameHintPowerNum); }   // power one hint costs

    void SetPowerDefaultNum(std::int32_t v) { Set(GlobalParam::PowerDefaultNum, v); }
    void SetPowerRecoveryTime(std::int32_t v) { Set(GlobalParam::PowerRecoveryTime, v); }
    void SetPowerRecoveryNum(std::int32_t v) { Set(GlobalParam::PowerRecoveryNum, v); }
    void SetPowerRecoveryLimit(std::int32_t v) { Set(GlobalParam::PowerRecoveryLimit, v); }
    void SetPowerConsumeNumStage(std::int32_t v) { Set(GlobalParam::PowerConsumeNumStage, v); }
    void SetPowerVideoNum(std::int32_t v) { Set(GlobalParam::PowerVideoNum, v); }
    void SetGameAlterWrongAnswerNum(std::int32_t v) { Set(GlobalParam::GameAlterWrongAnswerNum, v); }
    void SetGameHintPowerNum(std::int32_t v) { Set(GlobalParam::GameHintPowerNum, v); }

    // A decimal 32-bit integer: optional sign, digits, white space allowed around; else nothing.
    [[nodiscard]] static std::optional<std::int32_t> ParseValue(std::string_view text) { return ParseGlobalValue(text); }

    static void ResetForTest();   // the next Instance() reads the table again

private:
    GlobalParamManager();

    std::array<std::int32_t, kGlobalParams.size()> _values{};   // by GlobalParam; 0 until read
};

} // namespace Quillfen
