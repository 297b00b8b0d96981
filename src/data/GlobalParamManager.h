// The tuning values of the global parameter table, read once into typed integers.
// Made on first use, which comes after the tables have loaded; never refreshed afterwards.
// A key that is missing, given twice or not an integer is logged and its value reads 0.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Quillfen {

class GlobalParamManager {
public:
    static constexpr std::string_view TAG = "ZZ[GlobalParamManager]";

    static GlobalParamManager& Instance();

    std::int32_t PowerDefaultNum() const { return _powerDefaultNum; }
    std::int32_t PowerRecoveryTime() const { return _powerRecoveryTime; }        // seconds
    std::int32_t PowerRecoveryNum() const { return _powerRecoveryNum; }
    std::int32_t PowerRecoveryLimit() const { return _powerRecoveryLimit; }
    std::int32_t PowerConsumeNumStage() const { return _powerConsumeNumStage; }
    std::int32_t PowerVideoNum() const { return _powerVideoNum; }
    std::int32_t GameAlterWrongAnswerNum() const { return _gameAlterWrongAnswerNum; }
    std::int32_t GameHintPowerNum() const { return _gameHintPowerNum; }   // power one hint on the board costs

    void SetPowerDefaultNum(std::int32_t v) { _powerDefaultNum = v; }
    void SetPowerRecoveryTime(std::int32_t v) { _powerRecoveryTime = v; }
    void SetPowerRecoveryNum(std::int32_t v) { _powerRecoveryNum = v; }
    void SetPowerRecoveryLimit(std::int32_t v) { _powerRecoveryLimit = v; }
    void SetPowerConsumeNumStage(std::int32_t v) { _powerConsumeNumStage = v; }
    void SetPowerVideoNum(std::int32_t v) { _powerVideoNum = v; }
    void SetGameAlterWrongAnswerNum(std::int32_t v) { _gameAlterWrongAnswerNum = v; }
    void SetGameHintPowerNum(std::int32_t v) { _gameHintPowerNum = v; }

    // A decimal 32-bit integer: optional sign, digits, white space allowed around; else nothing.
    [[nodiscard]] static std::optional<std::int32_t> ParseValue(std::string_view text);

    static void ResetForTest();   // the next Instance() reads the table again

private:
    GlobalParamManager();

    std::int32_t _powerDefaultNum = 0;
    std::int32_t _powerRecoveryTime = 0;
    std::int32_t _powerRecoveryNum = 0;
    std::int32_t _powerRecoveryLimit = 0;
    std::int32_t _powerConsumeNumStage = 0;
    std::int32_t _powerVideoNum = 0;
    std::int32_t _gameAlterWrongAnswerNum = 0;
    std::int32_t _gameHintPowerNum = 0;
};

} // namespace Quillfen
