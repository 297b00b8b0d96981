// The player's way through the levels and the board in play: the level, the question that
// replaced its main question, the answer state and the alternatives drawn at this level, and the
// wrong placements and hints taken on the way. The board in play is the current level's, or after
// PlayReplay a passed level's, or after PlayDaily a date's daily board, each kept beside it so that
// neither ever touches the current level's board. Stored per user under "Question" and saved after every change. Main thread only.
#pragma once

#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionDailyTableDataItem.h"
#include "game/DailyDate.h"
#include "data/QuestionMainTableDataItem.h"
#include "game/MissionStoData.h"
#include "game/QuestionRef.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class MissionManager : public StoredManager<MissionManager, MissionStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[MissionManager]";

    // What a placement adds to the counts of the board in play.
    enum class Placement { Right, Wrong, Hint };

    std::int32_t CurrentLevel() const { return _data.CurrentLevel; }
    std::int32_t AlterId() const { return _data.AlterId; }   // of the current level
    const std::map<std::string, std::int32_t>& AlterStateDict() const { return _data.AlterStateDict; }
    // Of the board in play:
    const std::map<std::string, std::int32_t>& AnswerStateDict() const;
    std::int32_t WrongPlacedNum() const;
    std::int32_t HintUsedNum() const;
    std::int32_t LevelInPlay() const { return _replayLevel.value_or(_data.CurrentLevel); }
    // The tray order of the board in play as last kept (empty: none kept); kept with one save when
    // it differs, and dropped with the answers whenever the board in play starts afresh.
    const std::vector<std::int32_t>& TrayOrder() const;
    void KeepTrayOrder(const std::vector<std::int32_t>& order);

    // Plays a passed level again (1 <= level < CurrentLevel; otherwise false, logged, and nothing
    // changes): the replay board kept for that level goes on, one of another level is dropped and
    // a fresh one saved. The current level's board stays as it is, to come back to.
    bool PlayReplay(std::int32_t level);
    void PlayCurrentLevel();                                  // the current level's board is in play again
    std::optional<std::int32_t> ReplayingLevel() const { return _replayLevel; }
    void PassReplay();   // the replay is won: its board is dropped and the current level's is in play

    // Plays the daily board of a date: the board kept for that date goes on, one of another date
    // is dropped and a fresh one saved; false (logged, nothing changes) when the daily table has
    // no board. The current level's board and a replay's stay as they are.
    bool PlayDaily(DailyDate date);
    std::optional<DailyDate> DailyInPlay() const { return _dailyDate; }
    void PassDaily();   // the daily board is won: it is dropped and the current level's is in play
    // The daily table's board of a date (days since its first date, wrapping); null without one.
    const QuestionDailyTableDataItem* GetDailyQuestion(DailyDate date) const;

    // Rows of the main question table; 0 while that table is not loaded (then counted again later).
    std::int32_t MaxQuestionCount();
    const QuestionMainTableDataItem* GetMainQuestionTableDataItemById(std::int32_t id) const;
    const QuestionAltTableDataItem* GetAlterQuestionTableDataItemById(std::int32_t id) const;
    const QuestionTableDataItem* GetQuestion(QuestionRef question) const;   // the row named, or null
    // Levels cycle through the main questions: level N + 1 plays question 1 again. Null when missing.
    const QuestionMainTableDataItem* GetMainQuestionTableDataItemByLevel(std::int32_t level);

    // Draws an alternative question not yet drawn at this level (all again once every one was)
    // and makes it the board in play with an empty answer state; the level's counts stay, so that
    // a swap never washes out the wrong placements that led to it. With no alternative question
    // to draw, or during a replay (which plays the level's main question), the board in play
    // stays as it is and false comes back.
    bool ResetToAlterQuestion();
    void PassLevel();   // next level, main question, empty maps and counts; a replay board stays
    // Into the board in play, with what the placement adds to its counts; one save.
    void PutDownPiece(std::int32_t candidatePieceIndex, std::int32_t chessPieceIndex,
                      Placement placement = Placement::Right);
    void PickUpPiece(std::int32_t chessPieceIndex);       // saves even when the cell was not filled
    bool IsCandidateFilled(std::int32_t candidateIndex) const;   // the candidate sits in its own cell

    void LoadData();   // a new player's first level is saved at once

private:
    friend StoredManager;
    MissionManager();
    // The replay board's parts, made the board of the level replayed first when a download or
    // another player's record brought one of another level.
    std::map<std::string, std::int32_t>& Answers();
    std::int32_t& WrongNum();
    std::int32_t& HintNum();
    void ClearReplayBoard();
    bool ReplayBoardIsTheLevels() const { return _replayLevel && _data.ReplayLevel == *_replayLevel; }
    bool DailyBoardIsTheDates() const { return _dailyDate && _data.DailyBoardDate == _dailyDate->Text(); }
    void ClearDailyBoard();

    std::optional<std::int32_t> _maxQuestionCount;   // counted once the main table is loaded
    std::optional<std::int32_t> _replayLevel;        // the passed level in play; none: the current one
    std::optional<DailyDate> _dailyDate;             // the date whose daily board is in play
};

} // namespace Quillfen
