// The stored mission record ("Question"): the level in play, the alternative question that
// replaced its main question (0: none), the board's answer state and the alternatives drawn, the
// wrong placements and hints the level took so far (its stars), and the board of a passed level
// being played again (its level, 0 for none, answer state and counts) beside the level's own; each
// board's tray order (the candidates' home cells, slot by slot; empty: drawn when the board opens).
#pragma once

#include "foundation/RecordField.h"

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Quillfen {

struct MissionStoData {
    std::int32_t CurrentLevel = 1;
    std::int32_t AlterId = 0;
    std::map<std::string, std::int32_t> AnswerStateDict;   // blank cell index -> candidate (its home cell index)
    std::map<std::string, std::int32_t> AlterStateDict;    // alternative question Id -> 1
    std::int32_t WrongPlacedNum = 0;                       // wrong placements on this level's boards
    std::int32_t HintUsedNum = 0;                          // hints taken on them
    std::int32_t ReplayLevel = 0;                          // the passed level of the replay board; 0: none
    std::map<std::string, std::int32_t> ReplayAnswerStateDict;
    std::int32_t ReplayWrongPlacedNum = 0;
    std::int32_t ReplayHintUsedNum = 0;
    std::vector<std::int32_t> TrayOrder;         // candidate (its home cell index) of each tray slot
    std::vector<std::int32_t> ReplayTrayOrder;
    std::string DailyBoardDate;                            // "2027-01-03"; empty: no daily board
    std::map<std::string, std::int32_t> DailyAnswerStateDict;
    std::int32_t DailyWrongPlacedNum = 0;
    std::int32_t DailyHintUsedNum = 0;
    std::vector<std::int32_t> DailyTrayOrder;

    static constexpr std::string_view FullName = "Quillfen.MissionStoData";
    static constexpr auto Fields() {
        // Levels start at 1 and alternative Ids are positive; an answer entry the board cannot use
        // is dropped by the board, not by the reader, so that the level itself is never lost.
        // The counts and the replay board came later: a bad one of them costs nothing else.
        constexpr std::int64_t BigInt = std::numeric_limits<std::int32_t>::max();
        return std::tuple{RecordField{"CurrentLevel", &MissionStoData::CurrentLevel, 1, BigInt},
                          RecordField{"AlterId", &MissionStoData::AlterId, 0, BigInt},
                          RecordField{"AnswerStateDict", &MissionStoData::AnswerStateDict},
                          RecordField{"AlterStateDict", &MissionStoData::AlterStateDict},
                          AddedField("WrongPlacedNum", &MissionStoData::WrongPlacedNum, 0, BigInt),
                          AddedField("HintUsedNum", &MissionStoData::HintUsedNum, 0, BigInt),
                          AddedField("ReplayLevel", &MissionStoData::ReplayLevel, 0, BigInt),
                          AddedField("ReplayAnswerStateDict", &MissionStoData::ReplayAnswerStateDict),
                          AddedField("ReplayWrongPlacedNum", &MissionStoData::ReplayWrongPlacedNum, 0, BigInt),
                          AddedField("ReplayHintUsedNum", &MissionStoData::ReplayHintUsedNum, 0, BigInt),
                          AddedField("TrayOrder", &MissionStoData::TrayOrder, 0, BigInt),
                          AddedField("ReplayTrayOrder", &MissionStoData::ReplayTrayOrder, 0, BigInt),
                          AddedField("DailyBoardDate", &MissionStoData::DailyBoardDate),
                          AddedField("DailyAnswerStateDict", &MissionStoData::DailyAnswerStateDict),
                          AddedField("DailyWrongPlacedNum", &MissionStoData::DailyWrongPlacedNum, 0, BigInt),
                          AddedField("DailyHintUsedNum", &MissionStoData::DailyHintUsedNum, 0, BigInt),
                          AddedField("DailyTrayOrder", &MissionStoData::DailyTrayOrder, 0, BigInt)};
    }

    friend bool operator==(const MissionStoData&, const MissionStoData&) = default;
};

} // namespace Quillfen
