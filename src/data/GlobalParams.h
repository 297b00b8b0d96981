// The global parameters the game reads from "TableGlobal", declared once: each key, and the least
// value the game can play with. GlobalParamManager reads them by these keys; the content checker
// (tools/content) refuses a table that lacks one, gives it less, or writes a value this parse refuses.
#pragma once

#include "foundation/Fits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Quillfen {

enum class GlobalParam {
    PowerDefaultNum,           // a new player's power
    PowerRecoveryTime,         // seconds of one recovery period
    PowerRecoveryNum,          // power one period gives back
    PowerConsumeNumStage,      // power a level costs
    PowerRecoveryLimit,        // recovery over time stops at this much power
    PowerVideoNum,             // power a watched video gives
    GameAlterWrongAnswerNum,   // wrong placements before a board may be swapped
    GameHintPowerNum,          // power one hint on the board costs
};

struct GlobalParamDeclaration {
    GlobalParam param;
    std::string_view key;      // the row's Key
    std::int32_t least;        // the smallest Value the game can play with
};

// In the order the game reads them (and logs what it lacks).
inline constexpr std::array<GlobalParamDeclaration, 8> kGlobalParams{{
    {GlobalParam::PowerDefaultNum, "power_default_num", 1},
    {GlobalParam::PowerRecoveryTime, "power_recovery_time", 1},
    {GlobalParam::PowerRecoveryNum, "power_recovery_num", 1},
    {GlobalParam::PowerConsumeNumStage, "power_consume_num_stage", 1},
    {GlobalParam::PowerRecoveryLimit, "power_recovery_limit", 1},
    {GlobalParam::PowerVideoNum, "power_video_num", 1},
    {GlobalParam::GameAlterWrongAnswerNum, "game_alter_wrong_anwser_num", 1},
    {GlobalParam::GameHintPowerNum, "game_hint_power_num", 1},
}};

constexpr std::size_t Index(GlobalParam param) { return static_cast<std::size_t>(param); }

constexpr std::string_view KeyOf(GlobalParam param) {
    for (const GlobalParamDeclaration& d : kGlobalParams)
        if (d.param == param) return d.key;
    return {};
}

// A value as the table writes it: a decimal 32-bit integer, optional sign, white space allowed
// around; anything else is nothing.
constexpr std::optional<std::int32_t> ParseGlobalValue(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t i = 0, n = text.size();
    while (i < n && blank(text[i])) ++i;
    while (n > i && blank(text[n - 1])) --n;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == n) return std::nullopt;
    std::int64_t value = 0;
    for (; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        if (value > std::int64_t{1} << 31) return std::nullopt;   // past every 32-bit magnitude
    }
    if (negative) value = -value;
    if (!Fits<std::int32_t>(value)) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace Quillfen
