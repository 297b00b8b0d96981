/*
 * Runs a puzzle in which characters from a tray fill the blank cells of a board. InitChess builds
 * the cells from a table question, InitCandidates deals the tray and opens the blanks,
 * InitAnswerState puts saved answers back and InitCursor selects a cell; they depend on each other
 * in that order. From then on taps and hints end in Place and PickUpPiece, which keep cell states,
 * the tray's Shown flags and MissionManager in step. A candidate is known by its home index: a
 * cell's index for a blank's character, the cell count or more for a decoy.
 */
#include "game/GameBoard.h"

#include "engine/Random.h"
#include "foundation/ZLog.h"
#include "game/MissionManager.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

namespace Quillfen {

namespace {

// A cell key as the record writes it: plain decimal digits of a 32-bit number.
std::optional<std::int32_t> ReadCellKey(const std::string& key) {
    std::int32_t value = 0;
    const char* end = key.data() + key.size();
    // from_chars would read "-1" as a number, so a sign is refused first. The test after it
    // refuses a number beyond 32 bits and leftover text, as in "12a".
    if (key.empty() || key[0] == '-' || key[0] == '+') return std::nullopt;
    const auto [at, ec] = std::from_chars(key.data(), end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

// Why the question cannot make a board, or an empty text when it can.
std::string Fault(const QuestionTableDataItem& q) {
    // InitChess reads the three lists with one index, so their lengths must match.
    if (q.Posx.size() != q.Posy.size() || q.Posx.size() != q.Word.size())
        return "Posx, Posy and Word have " + std::to_string(q.Posx.size()) + ", " + std::to_string(q.Posy.size()) +
               " and " + std::to_string(q.Word.size()) + " entries";
    std::set<std::int32_t> seen;
    for (std::int32_t a : q.Answer) {
        if (a < 0 || static_cast<std::size_t>(a) >= q.Word.size())
            return "Answer names cell " + std::to_string(a) + " of " + std::to_string(q.Word.size());
        // A repeated cell would put two candidates with one home index into the tray, and
        // _candidateSlot can point to only one of them.
        if (!seen.insert(a).second) return "Answer names cell " + std::to_string(a) + " twice";
    }
    return {};
}

} // namespace

bool GameBoard::InitChess(const QuestionTableDataItem* question, std::string questionName) {
    // Stays false until the whole board is built; InitCandidates, InitAnswerState, InitCursor and
    // FindHint do nothing without it.
    _built = false;
    _questionName = std::move(questionName);
    _answerIndexList.clear();
    _decoys.clear();
    _tray.clear();
    _candidateSlot.clear();
    _cursor.reset();
    if (!question) {
        _cells.clear();
        return false;
    }
    if (const std::string fault = Fault(*question); !fault.empty()) {
        // Nothing of a board that could read outside its lists is built.
        ZLog::E(TAG, "表配错了; question " + _questionName + ": " + fault);
        _cells.clear();
        return false;
    }
    const std::size_t n = question->Word.size();
    // Rebuilding keeps what each cell last held, as a cell object kept on screen would.
    std::vector<std::int32_t> fillIndex(n, -1);
    // Read before assign wipes the old cells; min covers a new board larger or smaller than the
    // old one.
    for (std::size_t i = 0; i < std::min(n, _cells.size()); ++i) fillIndex[i] = _cells[i].FillIndex;
    _cells.assign(n, BoardPiece{});
    for (std::size_t i = 0; i < n; ++i) {
        BoardPiece& cell = _cells[i];
        // Cells start as fixed characters, and InitCandidates opens those that get a tray slot.
        cell.State = PieceState::Solid;
        cell.TargetIndex = static_cast<std::int32_t>(i);
        cell.TargetWordStr = cell.FilledWordStr = question->Word[i];
        cell.FillIndex = fillIndex[i];
        cell.PosX = question->Posx[i];
        cell.PosY = question->Posy[i];
    }
    _answerIndexList = question->Answer.ToVector();
    // Holds the board's characters first and then takes in the accepted decoys, so one failed
    // insert means either on the board or repeated.
    std::set<std::string, std::less<>> seen;
    for (std::string_view word : question->Word) seen.emplace(word);
    for (std::size_t k = 0; k < question->Decoy.size(); ++k) {
        const std::string decoy(question->Decoy[k]);
        // A decoy equal to a cell's character would be right there, and an empty one shows nothing.
        if (decoy.empty() || !seen.insert(decoy).second) {
            ZLog::W(TAG, "question " + _questionName + ": decoy " + std::to_string(k) + " \"" + decoy +
                             "\" is empty, repeated or on the board; left out");
            continue;
        }
        // The number uses the decoy's place in the table, so leaving one out does not shift the
        // others: with 20 cells and the second of three decoys dropped, the rest are 20 and 22.
        _decoys.emplace_back(static_cast<std::int32_t>(n + k), decoy);
    }
    _built = true;
    return true;
}

// The slots needed to offer a candidate for each answer cell and, if asked, each accepted decoy.
std::size_t GameBoard::TrayNeeds(bool withDecoys) const {
    return _answerIndexList.size() + (withDecoys ? _decoys.size() : 0);
}

bool GameBoard::HoldsDecoy(const std::map<std::string, std::int32_t>& answerStateDict) const {
    // The values are candidates' home indexes, while the keys name cells and do not matter here.
    for (const auto& [key, candidate] : answerStateDict)
        for (const auto& [index, word] : _decoys)
            if (candidate == index) return true;
    return false;
}

// Checks an order against the tray InitCandidates would deal with the same arguments, and returns
// what is wrong or an empty text.
std::string GameBoard::TrayOrderFault(const std::vector<std::int32_t>& order, std::size_t traySlots,
                                      bool withDecoys) const {
    const std::size_t blanks = std::min(traySlots, _answerIndexList.size());
    // With 8 slots, 6 blanks and 4 decoys, 2 decoys fit and the order must have 8 entries.
    const std::size_t decoys = withDecoys ? std::min(traySlots - blanks, _decoys.size()) : 0;
    if (order.size() != blanks + decoys)
        return "has " + std::to_string(order.size()) + " slots, the tray " + std::to_string(blanks + decoys);
    std::set<std::int32_t> seen;
    // Once the length fits and no entry repeats, a blank can only be missing because a decoy took
    // its slot, so counting the blanks is enough to notice it.
    std::size_t blanksSeen = 0;
    for (std::int32_t a : order) {
        if (!seen.insert(a).second) return "names candidate " + std::to_string(a) + " twice";
        const bool blank = std::find(_answerIndexList.begin(), _answerIndexList.end(), a) != _answerIndexList.end();
        const bool decoy = withDecoys && std::any_of(_decoys.begin(), _decoys.end(),
                                                     [a](const auto& d) { return d.first == a; });
        if (!blank && !decoy) return "names candidate " + std::to_string(a) + ", none of this tray's";
        blanksSeen += blank ? 1 : 0;
    }
    // Decoys only take the slots the blanks leave.
    if (blanksSeen != blanks) return "leaves out a blank's candidate for a decoy";
    return {};
}

// Gives home indexes in slot order, the form InitCandidates takes back as keptOrder.
std::vector<std::int32_t> GameBoard::TrayOrder() const {
    std::vector<std::int32_t> order;
    order.reserve(_tray.size());
    for (const BoardPiece& c : _tray) order.push_back(c.TargetIndex);
    return order;
}

// Deals the tray by giving each candidate a random number and sorting by it. Needs a board from
// InitChess; the answer cells that get a slot turn into blanks here.
void GameBoard::InitCandidates(std::size_t traySlots, bool withDecoys, const std::vector<std::int32_t>& keptOrder) {
    _tray.clear();
    _candidateSlot.clear();
    if (!_built) return;
    std::vector<std::pair<float, std::int32_t>> order;
    order.reserve(_answerIndexList.size());
    for (std::int32_t a : _answerIndexList) order.emplace_back(Engine::Random::Value(), a);
    const auto byDraw = [](const auto& l, const auto& r) { return l.first < r.first; };
    std::stable_sort(order.begin(), order.end(), byDraw);
    // Blanks beyond the tray's slots get no candidate and stay fixed characters; decoys take only
    // the slots the blanks leave, and are drawn after them, so a classic tray draws as it always did.
    order.resize(std::min(traySlots, order.size()));
    if (withDecoys) {
        for (const auto& [index, word] : _decoys) {
            // Drawn before the slot test, so the count of random numbers used does not depend on
            // how many decoys fit.
            const float draw = Engine::Random::Value();
            if (order.size() < traySlots) order.emplace_back(draw, index);
        }
        // Mixes the decoys in among the blanks; otherwise they would stand together at the end of
        // the tray.
        std::stable_sort(order.begin(), order.end(), byDraw);
    }
    // A kept order replaces the draw, which is still made so that every later draw stays the same.
    if (!keptOrder.empty()) {
        // An order that fits is used as it is. One that does not is tested again with withDecoys
        // reversed and room for its whole length, which tells a changed tray mode (a debug line)
        // from a bad record (a warning). In both of those cases the draw stands.
        if (const std::string fault = TrayOrderFault(keptOrder, traySlots, withDecoys); fault.empty()) {
            order.clear();
            // The zeros only fill the pair, since nothing sorts the list after this.
            for (std::int32_t a : keptOrder) order.emplace_back(0.0f, a);
        } else if (TrayOrderFault(keptOrder, std::max(traySlots, keptOrder.size()), !withDecoys).empty()) {
            // Kept before the tray mode changed: the mode holds for the board opened after it.
            ZLog::D(TAG, "the tray of question " + _questionName + " was kept in the other tray mode; drawn afresh");
        } else {
            ZLog::W(TAG, "the kept tray order of question " + _questionName + " " + fault + "; drawn afresh");
        }
    }
    const auto cellCount = static_cast<std::int32_t>(_cells.size());
    for (const auto& [draw, a] : order) {
        BoardPiece candidate;
        candidate.State = PieceState::Candidate;
        candidate.TargetIndex = a;
        // Decoys are numbered from the cell count up, so the index alone tells them apart and
        // _cells is not read with a decoy's index.
        candidate.IsDecoy = a >= cellCount;
        if (candidate.IsDecoy) {
            for (const auto& [index, word] : _decoys)
                if (index == a) candidate.TargetWordStr = candidate.FilledWordStr = word;
        } else {
            candidate.TargetWordStr = candidate.FilledWordStr = _cells[a].TargetWordStr;
            // Done only for candidates that got a slot, so a blank can be opened only when its own
            // character is in the tray.
            _cells[a].State = PieceState::AnsBlank;
        }
        // The size before the push is the slot this candidate is about to take.
        _candidateSlot[a] = _tray.size();
        _tray.push_back(std::move(candidate));
    }
}

// Puts saved answers back, cell index to candidate home index. It runs after InitCandidates
// because it accepts only blank cells and candidates still shown in the tray. A bad entry is
// skipped by itself and the others still count.
void GameBoard::InitAnswerState(const std::map<std::string, std::int32_t>& answerStateDict) {
    if (!_built) return;
    for (const auto& [key, candidateIndex] : answerStateDict) {
        const std::optional<std::int32_t> cellIndex = ReadCellKey(key);
        BoardPiece* cell = cellIndex ? CellAt(*cellIndex) : nullptr;
        BoardPiece* candidate = FindCandidate(candidateIndex);
        // An edited or old record, or a changed table: the entry is left out and the board opens.
        std::string why;
        if (!cell || cell->State != PieceState::AnsBlank) why = "names no blank cell";
        else if (!candidate) why = "names no candidate";
        else if (!candidate->Shown) why = "names a candidate that sits in another cell";
        if (!why.empty()) {
            ZLog::E(TAG, "answer state " + key + ":" + std::to_string(candidateIndex) + " " + why +
                             " of question " + _questionName + "; left out");
            continue;
        }
        cell->FillIndex = candidate->TargetIndex;
        cell->FilledWordStr = candidate->TargetWordStr;
        // Judged by character and not by index, so another candidate with the same character is
        // right here too, as it is in Place.
        cell->State = cell->FilledWordStr == cell->TargetWordStr ? PieceState::AnsRight : PieceState::AnsWrong;
        // Hiding it makes a later entry that names the same candidate fail the Shown test.
        candidate->Shown = false;
    }
}

// The search begins after cell 0, so cell 0 is selected only when no other cell is blank, or when
// it is the first wrong one on a board without blanks.
void GameBoard::InitCursor() { _cursor = _built ? FindNextChessPiece(0) : std::nullopt; }

// Finds the next blank going round the board, and only when there is none the first wrong cell
// from the start. With 5 cells and fromIndex 3 the blanks are looked for in the order 4, 0, 1, 2,
// 3. No result means that no cell is blank or wrong, which IsWon relies on.
std::optional<std::int32_t> GameBoard::FindNextChessPiece(std::int32_t fromIndex) const {
    const auto n = static_cast<std::int32_t>(_cells.size());
    if (n == 0) return std::nullopt;
    // An index outside the board is brought to its nearest end before the remainder is taken.
    const std::int32_t from = std::clamp(fromIndex, 0, n - 1);
    for (std::int32_t step = 1; step <= n; ++step) {
        const std::int32_t i = (from + step) % n;   // fromIndex itself comes last
        if (_cells[i].State == PieceState::AnsBlank) return i;
    }
    for (std::int32_t i = 0; i < n; ++i)
        if (_cells[i].State == PieceState::AnsWrong) return i;
    return std::nullopt;
}

bool GameBoard::IsWon() const { return _built && !FindNextChessPiece(0); }

GameBoard::TapResult GameBoard::TapCell(std::int32_t index) {
    BoardPiece* cell = CellAt(index);
    if (!cell) return {};
    switch (cell->State) {
    case PieceState::Solid: ZLog::D(PieceTAG, "固定，点击无用"); return {};
    case PieceState::AnsRight: ZLog::D(PieceTAG, "正确答案，点击无用"); return {};
    case PieceState::AnsWrong: {
        TapResult result = PickUpPiece(index);
        // PickUpPiece returns early without selecting when it finds no candidate to return, so the
        // tapped cell is selected here in either case.
        _cursor = index;
        return result;
    }
    case PieceState::AnsBlank: _cursor = index; return {TapKind::Selected, index};
    case PieceState::Candidate: break;
    }
    return {};
}

GameBoard::TapResult GameBoard::TapCandidate(std::int32_t homeIndex) {
    const BoardPiece* candidate = FindCandidate(homeIndex);
    // A hidden candidate already sits in a cell and cannot be placed a second time.
    if (!candidate || !candidate->Shown) return {};
    return PutDownPiece(homeIndex);
}

GameBoard::TapResult GameBoard::PutDownPiece(std::int32_t homeIndex) { return Place(homeIndex, false); }

// Puts a candidate into the cursor's cell for taps and hints alike; hint only changes how a right
// placement is reported to MissionManager. Without a cursor or a matching candidate nothing
// changes.
GameBoard::TapResult GameBoard::Place(std::int32_t homeIndex, bool hint) {
    BoardPiece* candidate = FindCandidate(homeIndex);
    BoardPiece* cell = _cursor ? CellAt(*_cursor) : nullptr;
    if (!candidate || !cell) return {};
    const std::int32_t c = candidate->TargetIndex;
    // Equal characters are interchangeable: if cells 2 and 9 need the same one, candidate 9 is
    // right in cell 2. A decoy is wrong whatever its text.
    const bool right =
        !candidate->IsDecoy && (c == cell->TargetIndex || candidate->FilledWordStr == cell->TargetWordStr);
    MissionManager& mission = MissionManager::Instance();
    using Placement = MissionManager::Placement;
    // Reported before IsCandidateFilled is asked below, so that question comes after the new
    // placement.
    mission.PutDownPiece(c, cell->TargetIndex, !right ? Placement::Wrong : hint ? Placement::Hint : Placement::Right);
    candidate->Shown = false;

    // The character the cell held goes back to the tray, but only when it still held one: after a
    // pick-up FillIndex still names the candidate taken out, which may sit in another cell by now.
    const std::int32_t p = cell->FillIndex;
    if (cell->State == PieceState::AnsWrong) {
        BoardPiece* prev = FindCandidate(p);
        // A candidate replacing itself must stay hidden, hence the comparison with candidate.
        if (prev && prev != candidate && !mission.IsCandidateFilled(p)) prev->Shown = true;
    }
    cell->FillIndex = c;
    cell->FilledWordStr = candidate->FilledWordStr;

    TapResult result{TapKind::Right, cell->TargetIndex};
    if (right) {
        cell->State = PieceState::AnsRight;
        _cursor = FindNextChessPiece(c);
        // No next cell means nothing is left blank or wrong, which is the win.
        result.won = !_cursor;
        return result;
    }
    result.kind = TapKind::Wrong;
    // The cursor stays on the wrong cell, so the next candidate tapped replaces this one.
    cell->State = PieceState::AnsWrong;
    // Starts over once the limit is reported: with a limit of 3, the third and the sixth wrong
    // placement report it.
    if (++_wrongCount >= _wrongLimit) {
        _wrongCount = 0;
        result.wrongLimit = true;
    }
    return result;
}

// Returns a cell's candidate to the tray and selects the emptied cell. FillIndex and FilledWordStr
// keep their old values, so State alone tells that the cell is empty.
GameBoard::TapResult GameBoard::PickUpPiece(std::int32_t cellIndex) {
    BoardPiece* cell = CellAt(cellIndex);
    if (!cell) return {};
    if (cell->FillIndex == -1) {
        ZLog::E(TAG, "目标棋子没有被填入");
        return {};
    }
    BoardPiece* candidate = FindCandidate(cell->FillIndex);
    if (!candidate) {
        ZLog::E(TAG, "拾取的棋子于候选棋子不匹配");
        return {};
    }
    MissionManager::Instance().PickUpPiece(cell->TargetIndex);
    candidate->Shown = true;
    cell->State = PieceState::AnsBlank;
    _cursor = cellIndex;
    return {TapKind::PickedUp, cellIndex};
}

// Looks for a candidate that is right for the cursor's cell without changing anything. The cell's
// own candidate comes first, then a shown one with the same character, then one sitting wrongly in
// another cell, which is returned with that cell's index.
std::optional<GameBoard::HintSource> GameBoard::FindHint() const {
    if (!_built || !_cursor || IsWon()) return std::nullopt;
    const BoardPiece& cell = _cells.at(*_cursor);
    if (cell.State != PieceState::AnsBlank && cell.State != PieceState::AnsWrong) return std::nullopt;
    auto fits = [&](const BoardPiece& c) {
        return !c.IsDecoy && (c.TargetIndex == cell.TargetIndex || c.TargetWordStr == cell.TargetWordStr);
    };
    // Preferring the cell's own candidate leaves equal characters in the tray for their own cells.
    if (const BoardPiece* own = Candidate(cell.TargetIndex); own && own->Shown) return HintSource{own->TargetIndex, {}};
    for (const BoardPiece& c : _tray)
        if (c.Shown && fits(c)) return HintSource{c.TargetIndex, {}};
    // A right candidate out of the tray sits in a cell: a right one keeps it, a wrong one gives it up.
    for (const BoardPiece& other : _cells) {
        // Testing for AnsWrong also skips blank cells, whose FillIndex may still name a candidate
        // taken out earlier.
        if (other.State != PieceState::AnsWrong || other.TargetIndex == cell.TargetIndex) continue;
        const BoardPiece* c = Candidate(other.FillIndex);
        if (c && !c->Shown && fits(*c)) return HintSource{c->TargetIndex, other.TargetIndex};
    }
    return std::nullopt;
}

GameBoard::TapResult GameBoard::Hint() {
    const std::optional<HintSource> source = FindHint();
    if (!source) return {};
    // FindHint gives a source only while a cell is selected, so the cursor can be read here.
    const std::int32_t target = *_cursor;
    if (source->takenBackFrom) {
        // Taking it back first shows the candidate in the tray again and reports the emptied cell;
        // Place then hides it in its new cell.
        PickUpPiece(*source->takenBackFrom);
        _cursor = target;   // the pick-up selected the cell it emptied
    }
    return Place(source->candidate, true);
}

// Returns null for an index that has no tray slot. The pointer goes into _tray, so it holds only
// until the tray is dealt again.
const BoardPiece* GameBoard::Candidate(std::int32_t homeIndex) const {
    const auto it = _candidateSlot.find(homeIndex);
    return it == _candidateSlot.end() ? nullptr : &_tray[it->second];
}

BoardPiece* GameBoard::FindCandidate(std::int32_t homeIndex) {
    // Casting const away is allowed because this method runs on a non-const board.
    return const_cast<BoardPiece*>(std::as_const(*this).Candidate(homeIndex));
}

BoardPiece* GameBoard::CellAt(std::int32_t index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= _cells.size()) return nullptr;
    return &_cells[index];
}

} // namespace Quillfen
