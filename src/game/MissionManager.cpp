/*
 * Keeps the player's levels and boards, and routes reads and writes to the one board in play. Two
 * members outside the saved record pick it: _dailyDate, tested first, then _replayLevel, and with
 * neither set the current level's own fields serve. PlayReplay and PlayDaily set one and reset the
 * other, so at most one is set. Const readers show an empty board when the stored one carries
 * another date or level, while writers go through Answers(), which first restarts such a board.
 * The private helpers change the record without saving; the public method that called them saves
 * once at its end.
 */
#include "game/MissionManager.h"

#include "data/TableManager.h"
#include "engine/Random.h"
#include "foundation/ZLog.h"
#include "storage/LocalStorageKeys.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace Quillfen {

MissionManager::MissionManager() : StoredManager(LocalStorageKeys::QuestionStoKey) {}

void MissionManager::LoadData() {
    if (!LoadRecord()) SaveData();
}

// Nothing is cached until the table is loaded, so an early call does not fix the count at 0. Once
// counted, the number stays for the life of the manager.
std::int32_t MissionManager::MaxQuestionCount() {
    if (!_maxQuestionCount && TableManager::IsTableLoaded<QuestionMainTableDataItem>()) {
        const std::size_t rows = TableManager::GetTableDict<QuestionMainTableDataItem>().Count();
        _maxQuestionCount = static_cast<std::int32_t>(
            std::min<std::size_t>(rows, std::numeric_limits<std::int32_t>::max()));
    }
    return _maxQuestionCount.value_or(0);
}

const QuestionMainTableDataItem* MissionManager::GetMainQuestionTableDataItemById(std::int32_t id) const {
    return TableManager::GetTableItem<QuestionMainTableDataItem>(id);
}

const QuestionAltTableDataItem* MissionManager::GetAlterQuestionTableDataItemById(std::int32_t id) const {
    return TableManager::GetTableItem<QuestionAltTableDataItem>(id);
}

// Ids are looked up in the table the reference names, and any table value other than Alt or Daily
// falls through to the main one.
const QuestionTableDataItem* MissionManager::GetQuestion(QuestionRef question) const {
    if (question.table == QuestionRef::Table::Alt) return GetAlterQuestionTableDataItemById(question.id);
    if (question.table == QuestionRef::Table::Daily) return TableManager::GetTableItem<QuestionDailyTableDataItem>(question.id);
    return GetMainQuestionTableDataItemById(question.id);
}

const QuestionMainTableDataItem* MissionManager::GetMainQuestionTableDataItemByLevel(std::int32_t level) {
    const std::int32_t n = MaxQuestionCount();
    if (n == 0) return nullptr;   // no main questions: nothing to cycle through
    // Ids are expected to run from 1 to n without gaps. With n = 500, level 499 gives 499, level
    // 500 gives 0 and is turned into 500, and level 501 gives 1.
    std::int32_t id = level % n;
    if (id == 0) id = n;
    return GetMainQuestionTableDataItemById(id);
}

namespace {

// The row with the largest of one fresh draw per row; ties keep file order.
const QuestionAltTableDataItem* DrawOne(const std::vector<const QuestionAltTableDataItem*>& rows) {
    const QuestionAltTableDataItem* drawn = nullptr;
    // Lower than a draw of 0, so even then the first row is taken; the caller uses the result
    // without a null check.
    float best = -1;
    for (const QuestionAltTableDataItem* row : rows) {
        const float r = Engine::Random::Value();
        if (r > best) {
            best = r;
            drawn = row;
        }
    }
    return drawn;
}

} // namespace

bool MissionManager::ResetToAlterQuestion() {
    // Both refusals come before any change: the code below writes the current level's fields
    // directly, not through Answers(), so it would alter a board that is not in play.
    if (_dailyDate) {
        ZLog::E(TAG, "[ResetToAlterQuestion] the daily board of " + _dailyDate->Text() + " is in play; no replacement");
        return false;
    }
    if (_replayLevel) {
        ZLog::E(TAG, "[ResetToAlterQuestion] level " + std::to_string(*_replayLevel) +
                         " is played again on its main question; no replacement");
        return false;
    }
    // `all` takes the rows that fit the difficulty, `kept` those of them not yet drawn at this
    // level. An empty `all` therefore means an empty `kept` too, which is why it is tested only in
    // the else branch.
    std::vector<const QuestionAltTableDataItem*> all, kept;
    if (TableManager::IsTableLoaded<QuestionAltTableDataItem>()) {
        // A replacement is as hard as the board it replaces: the tables tie a difficulty band to the
        // number of idioms a board crosses. Without a row of that band, any alternative will do.
        const QuestionMainTableDataItem* main = GetMainQuestionTableDataItemByLevel(_data.CurrentLevel);
        const std::size_t band = main ? main->Idiom.size() : 0;
        auto ofBand = [band](const QuestionAltTableDataItem& row) { return band == 0 || row.Idiom.size() == band; };
        const auto& rows = TableManager::GetTableDict<QuestionAltTableDataItem>();
        // For a main question of 4 idioms, alternatives of 4 are the only ones used if there are
        // any; if the table holds just 3s and 5s, all of its rows stay in the draw.
        const bool bandHasRows = std::any_of(rows.begin(), rows.end(), ofBand);
        for (const QuestionAltTableDataItem& row : rows) {
            if (bandHasRows && !ofBand(row)) continue;
            all.push_back(&row);
            if (!_data.AlterStateDict.contains(std::to_string(row.Id))) kept.push_back(&row);
        }
    }
    ZLog::D(TAG, "[ResetToAlterQuestion] 剩余可用" + std::to_string(kept.size()));
    const QuestionAltTableDataItem* drawn = nullptr;
    if (!kept.empty()) {
        drawn = DrawOne(kept);
    } else {
        ZLog::D(TAG, "[ResetToAlterQuestion] 抽光了");
        if (all.empty()) {
            // Nothing to replace the board with: the board in play stays whole.
            ZLog::E(TAG, "[ResetToAlterQuestion] no alternative question to draw; the board in play stays");
            return false;
        }
        // Cleared only once a row is sure to be found, so a failed call loses no history. If the
        // fitting rows are 7 and 9 and both were drawn, both are open again, including the one in
        // play until now.
        _data.AlterStateDict.clear();
        drawn = DrawOne(all);
    }
    // Answers and tray slots are cell indexes of the old board and mean nothing on the new one.
    _data.AnswerStateDict.clear();
    _data.TrayOrder.clear();
    // Entered after the possible clear above, so that the next draw leaves this row out.
    _data.AlterStateDict[std::to_string(drawn->Id)] = 1;
    _data.AlterId = drawn->Id;
    SaveData();
    return true;
}

// Works on the current level's fields whichever board is in play, and leaves _replayLevel and
// _dailyDate as they are. At the largest level number the board is still emptied.
void MissionManager::PassLevel() {
    // The stored level is at most the largest 32-bit number; it stays there rather than wrap.
    if (_data.CurrentLevel < std::numeric_limits<std::int32_t>::max()) ++_data.CurrentLevel;
    _data.AlterId = 0;
    _data.AnswerStateDict.clear();
    _data.TrayOrder.clear();
    _data.AlterStateDict.clear();
    _data.WrongPlacedNum = 0;
    _data.HintUsedNum = 0;
    SaveData();
}

// A second placement in the same cell replaces the first answer, but the counts only go up.
// Answers() runs first, so a board that has to restart has its counts at zero before this
// placement is added.
void MissionManager::PutDownPiece(std::int32_t candidatePieceIndex, std::int32_t chessPieceIndex, Placement placement) {
    Answers()[std::to_string(chessPieceIndex)] = candidatePieceIndex;
    // Counted at most up to the largest number the record keeps.
    auto count = [](std::int32_t& n) { n += n < std::numeric_limits<std::int32_t>::max() ? 1 : 0; };
    if (placement == Placement::Wrong) count(WrongNum());
    if (placement == Placement::Hint) count(HintNum());
    SaveData();
}

void MissionManager::PickUpPiece(std::int32_t chessPieceIndex) {
    Answers().erase(std::to_string(chessPieceIndex));
    SaveData();
}

// Key and value must both be the candidate's home cell. For candidate 12, the entry "12" -> 12 is
// true; "12" -> 5 is false, and so is "5" -> 12 alone, although the candidate is then on the
// board.
bool MissionManager::IsCandidateFilled(std::int32_t candidateIndex) const {
    const std::map<std::string, std::int32_t>& answers = AnswerStateDict();
    const auto it = answers.find(std::to_string(candidateIndex));
    return it != answers.end() && it->second == candidateIndex;
}

// ---- the board in play ----

const std::map<std::string, std::int32_t>& MissionManager::AnswerStateDict() const {
    // Static because a reference is returned and must outlive the call.
    static const std::map<std::string, std::int32_t> none;
    if (_dailyDate) return DailyBoardIsTheDates() ? _data.DailyAnswerStateDict : none;
    if (!_replayLevel) return _data.AnswerStateDict;
    return ReplayBoardIsTheLevels() ? _data.ReplayAnswerStateDict : none;
}

std::int32_t MissionManager::WrongPlacedNum() const {
    if (_dailyDate) return DailyBoardIsTheDates() ? _data.DailyWrongPlacedNum : 0;
    if (!_replayLevel) return _data.WrongPlacedNum;
    return ReplayBoardIsTheLevels() ? _data.ReplayWrongPlacedNum : 0;
}

std::int32_t MissionManager::HintUsedNum() const {
    if (_dailyDate) return DailyBoardIsTheDates() ? _data.DailyHintUsedNum : 0;
    if (!_replayLevel) return _data.HintUsedNum;
    return ReplayBoardIsTheLevels() ? _data.ReplayHintUsedNum : 0;
}

const std::vector<std::int32_t>& MissionManager::TrayOrder() const {
    static const std::vector<std::int32_t> none;
    if (_dailyDate) return DailyBoardIsTheDates() ? _data.DailyTrayOrder : none;
    if (!_replayLevel) return _data.TrayOrder;
    return ReplayBoardIsTheLevels() ? _data.ReplayTrayOrder : none;
}

void MissionManager::KeepTrayOrder(const std::vector<std::int32_t>& order) {
    // Compared with the order as read, so an empty order for a board of another date or level
    // returns here without restarting it.
    if (order == TrayOrder()) return;
    Answers();   // a replay board of another level (a daily board of another date) gives way first
    (_dailyDate ? _data.DailyTrayOrder : _replayLevel ? _data.ReplayTrayOrder : _data.TrayOrder) = order;
    SaveData();
}

// Leaves ReplayLevel to the caller, unlike ClearDailyBoard, which empties the date as well.
void MissionManager::ClearReplayBoard() {
    _data.ReplayAnswerStateDict.clear();
    _data.ReplayWrongPlacedNum = 0;
    _data.ReplayHintUsedNum = 0;
    _data.ReplayTrayOrder.clear();
}

std::map<std::string, std::int32_t>& MissionManager::Answers() {
    if (_dailyDate) {
        if (!DailyBoardIsTheDates()) {
            ZLog::W(TAG, "the daily board of " + _data.DailyBoardDate + " came with the record; the board of " +
                             _dailyDate->Text() + " is in play and starts afresh");
            // Has to come before the date is set, since it clears the date too.
            ClearDailyBoard();
            _data.DailyBoardDate = _dailyDate->Text();
        }
        return _data.DailyAnswerStateDict;
    }
    if (!_replayLevel) return _data.AnswerStateDict;
    if (!ReplayBoardIsTheLevels()) {
        ZLog::W(TAG, "the replay board of level " + std::to_string(_data.ReplayLevel) + " came with the record; level " +
                         std::to_string(*_replayLevel) + " is in play and starts a board of its own");
        _data.ReplayLevel = *_replayLevel;
        ClearReplayBoard();
    }
    return _data.ReplayAnswerStateDict;
}

std::int32_t& MissionManager::WrongNum() {
    if (_dailyDate) {
        // Called for its restart alone: without it the count could be raised on another date's
        // board and then wiped with it.
        Answers();
        return _data.DailyWrongPlacedNum;
    }
    if (!_replayLevel) return _data.WrongPlacedNum;
    Answers();
    return _data.ReplayWrongPlacedNum;
}

std::int32_t& MissionManager::HintNum() {
    if (_dailyDate) {
        Answers();
        return _data.DailyHintUsedNum;
    }
    if (!_replayLevel) return _data.HintUsedNum;
    Answers();
    return _data.ReplayHintUsedNum;
}

bool MissionManager::PlayReplay(std::int32_t level) {
    // With the current level at 8, levels 1 to 7 are accepted, 0 and 8 refused.
    if (level < 1 || level >= _data.CurrentLevel) {
        ZLog::E(TAG, "PlayReplay; level " + std::to_string(level) + " is not passed (the current level is " +
                         std::to_string(_data.CurrentLevel) + "); nothing changes");
        return false;
    }
    _dailyDate.reset();
    _replayLevel = level;
    // Compares with _replayLevel, so that must be set first. A match changes nothing in the record
    // and needs no save.
    if (ReplayBoardIsTheLevels()) return true;
    _data.ReplayLevel = level;
    ClearReplayBoard();
    SaveData();
    return true;
}

// Stored replay and daily boards are kept, so either can be resumed later; the record is unchanged
// and is not saved.
void MissionManager::PlayCurrentLevel() {
    _replayLevel.reset();
    _dailyDate.reset();
}

const QuestionDailyTableDataItem* MissionManager::GetDailyQuestion(DailyDate date) const {
    if (!TableManager::IsTableLoaded<QuestionDailyTableDataItem>()) return nullptr;
    const std::size_t rows = TableManager::GetTableDict<QuestionDailyTableDataItem>().Count();
    if (rows == 0) return nullptr;
    // The index counts from 0 and the ids from 1: with 365 rows, index 0 is row 1 and index 364 is
    // row 365.
    const std::int64_t id = date.BoardIndex(static_cast<std::int64_t>(rows)) + 1;
    return TableManager::GetTableItem<QuestionDailyTableDataItem>(static_cast<std::int32_t>(id));
}

void MissionManager::ClearDailyBoard() {
    _data.DailyBoardDate.clear();
    _data.DailyAnswerStateDict.clear();
    _data.DailyWrongPlacedNum = 0;
    _data.DailyHintUsedNum = 0;
    _data.DailyTrayOrder.clear();
}

bool MissionManager::PlayDaily(DailyDate date) {
    // Checked before either selector changes, so a refusal leaves the board in play as it was.
    if (!GetDailyQuestion(date)) {
        ZLog::E(TAG, "PlayDaily; no daily board for " + date.Text() + "; nothing changes");
        return false;
    }
    _replayLevel.reset();
    _dailyDate = date;
    if (DailyBoardIsTheDates()) return true;
    ClearDailyBoard();
    _data.DailyBoardDate = date.Text();
    SaveData();
    return true;
}

// Take the daily counts before this call: afterwards WrongPlacedNum() and HintUsedNum() answer for
// the current level.
void MissionManager::PassDaily() {
    if (!_dailyDate) {
        ZLog::E(TAG, "PassDaily; no daily board is in play");
        return;
    }
    _dailyDate.reset();
    ClearDailyBoard();
    SaveData();
}

void MissionManager::PassReplay() {
    if (!_replayLevel) {
        ZLog::E(TAG, "PassReplay; no level is played again");
        return;
    }
    _replayLevel.reset();
    // PlayReplay accepts levels from 1 up, so 0 matches none of them and a later replay of this
    // same level starts afresh.
    _data.ReplayLevel = 0;
    ClearReplayBoard();
    SaveData();
}

} // namespace Quillfen
