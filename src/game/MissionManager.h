// The player's way through the levels and the board in play: the level, the question that
// replaced its main question, the answer state and the alternatives drawn at this level.
// Stored per user under "Question" and saved after every change. Main thread only.
#pragma once

#include "data/QuestionAltTableDataItem.h"
#include "data/QuestionMainTableDataItem.h"
#include "game/MissionStoData.h"
#include "game/QuestionRef.h"
#include "storage/StoredManager.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quillfen {

class MissionManager : public StoredManager<MissionManager, MissionStoData> {
public:
    static constexpr std::string_view TAG = "ZZ[MissionManager]";

    std::int32_t CurrentLevel() const { return _data.CurrentLevel; }
    std::int32_t AlterId() const { return _data.AlterId; }
    const std::map<std::string, std::int32_t>& AnswerStateDict() const { return _data.AnswerStateDict; }
    const std::map<std::string, std::int32_t>& AlterStateDict() const { return _data.AlterStateDict; }

    // Rows of the main question table; 0 while that table is not loaded (then counted again later).
    std::int32_t MaxQuestionCount();
    const QuestionMainTableDataItem* GetMainQuestionTableDataItemById(std::int32_t id) const;
    const QuestionAltTableDataItem* GetAlterQuestionTableDataItemById(std::int32_t id) const;
    const QuestionTableDataItem* GetQuestion(QuestionRef question) const;   // the row named, or null
    // Levels cycle through the main questions: level N + 1 plays question 1 again. Null when missing.
    const QuestionMainTableDataItem* GetMainQuestionTableDataItemByLevel(std::int32_t level);

    // Draws an alternative question not yet drawn at this level (all again once every one was)
    // and makes it the board in play with an empty answer state. With no alternative question to
    // draw, the board in play stays as it is and false comes back.
    bool ResetToAlterQuestion();
    void PassLevel();                                     // next level, main question, empty maps
    void PutDownPiece(std::int32_t candidatePieceIndex, std::int32_t chessPieceIndex);
    void PickUpPiece(std::int32_t chessPieceIndex);       // saves even when the cell was not filled
    bool IsCandidateFilled(std::int32_t candidateIndex) const;   // the candidate sits in its own cell

    void LoadData();   // a new player's first level is saved at once

private:
    friend StoredManager;
    MissionManager();

    std::optional<std::int32_t> _maxQuestionCount;   // counted once the main table is loaded
};

} // namespace Quillfen
