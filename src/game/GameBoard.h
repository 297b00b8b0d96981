// The puzzle board's rules without its drawing: cells, tray candidates, the cursor and the wrong
// count, driven by taps. Every placement and removal goes to MissionManager at once (and is saved
// there, with the wrong placements and hints the level's stars count). GameUI builds one, mirrors it into its PieceItem objects and acts on the tap results
// (sounds, the result and replacement screens). Main thread only.
#pragma once

#include "data/QuestionTableDataItem.h"
#include "game/PieceState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Quillfen {

// One cell or candidate. A candidate's TargetIndex is its home cell, the cell whose character it
// carries; a decoy, which belongs to no cell, is known by an index past the cells: the number of
// cells plus its place in the question's Decoy list, as the mission record stores it.
struct BoardPiece {
    PieceState State = PieceState::Solid;
    std::int32_t TargetIndex = -1;
    std::string TargetWordStr;        // its own character
    std::string FilledWordStr;        // the character it shows when not blank
    std::int32_t FillIndex = -1;      // the candidate last put into this cell; -1 for none yet
    std::int32_t PosX = 0, PosY = 0;  // grid column and row (cells only)
    bool Shown = true;                // a candidate in the tray; false while it sits in a cell
    bool IsDecoy = false;             // a tray character of no cell: never right, never a hint
};

class GameBoard {
public:
    static constexpr std::string_view TAG = "ZZ[GameUI]";           // the board screen's lines
    static constexpr std::string_view PieceTAG = "ZZ[PieceItem]";   // lines of a tapped piece

    enum class TapKind {
        Nothing,    // the tap changed nothing
        Selected,   // the cursor moved to a blank cell
        PickedUp,   // a wrong character went back to the tray
        Right,      // a candidate was put into the selected cell rightly
        Wrong,      // ... or wrongly
    };
    struct TapResult {
        TapKind kind = TapKind::Nothing;
        std::int32_t cell = -1;     // the cell the tap acted on
        bool won = false;           // no cell is blank or wrong any more
        bool wrongLimit = false;    // the wrong count reached the limit (and went back to 0)
    };

    // The build steps, in this order. InitChess takes the question's cells and decoys; false
    // (logged, and the board left empty) when the question is missing or badly formed; a decoy that
    // is empty, repeated or stands on the board is logged and left out. `questionName` names it in
    // log lines ("main:3"). InitCandidates fills up to traySlots candidates in a random order, the
    // blanks' own first and then, with decoys, the decoys (the classic tray draws as it always did),
    // or in keptOrder (a board's TrayOrder before) when that is an order of such a tray: as many
    // blanks' candidates as the slots take, then decoys in the slots left, each once; a kept order
    // that is not (a damaged one, or one kept in the other tray mode) is logged and the draw stands. InitAnswerState restores a saved answer state (entries the board cannot use are logged and
    // left out), InitCursor selects the first blank.
    bool InitChess(const QuestionTableDataItem* question, std::string questionName);
    void InitCandidates(std::size_t traySlots, bool withDecoys = false, const std::vector<std::int32_t>& keptOrder = {});
    void InitAnswerState(const std::map<std::string, std::int32_t>& answerStateDict);
    void InitCursor();
    // Candidates the tray would hold with unlimited slots: the blanks', and the decoys when asked.
    std::size_t TrayNeeds(bool withDecoys) const;
    // Whether a saved answer state puts one of this board's decoys into a cell (after InitChess).
    bool HoldsDecoy(const std::map<std::string, std::int32_t>& answerStateDict) const;

    TapResult TapCell(std::int32_t index);            // by the cell's state
    TapResult TapCandidate(std::int32_t homeIndex);   // a shown candidate goes into the selected cell
    TapResult PutDownPiece(std::int32_t homeIndex);
    TapResult PickUpPiece(std::int32_t cellIndex);

    // A hint: the right candidate for the cursor cell, found in the tray (the cell's own first, else
    // one with its character) or else in a cell it fills wrongly, from which it is taken back first;
    // never a decoy.
    // None when nothing can be revealed: no board, a won board, no cursor or one on a settled cell.
    struct HintSource {
        std::int32_t candidate = -1;                // the candidate's home cell
        std::optional<std::int32_t> takenBackFrom;  // the wrong cell it sits in, if not in the tray
    };
    std::optional<HintSource> FindHint() const;
    // Puts the hint's candidate into the cursor cell through PickUpPiece and PutDownPiece, as taps
    // would (each recorded by MissionManager, the placement counted as a hint); Nothing when
    // FindHint finds none.
    TapResult Hint();

    // The next cell to select after fromIndex: a blank after it (wrapping round, fromIndex last),
    // else the first wrong cell, else none (every blank is filled rightly).
    std::optional<std::int32_t> FindNextChessPiece(std::int32_t fromIndex) const;
    void SetCursor(std::optional<std::int32_t> cell) { _cursor = cell; }
    std::optional<std::int32_t> Cursor() const { return _cursor; }
    bool IsWon() const;   // built, and no cell blank or wrong

    int WrongCount() const { return _wrongCount; }
    void SetWrongLimit(int limit) { _wrongLimit = limit; }   // wrong placements that reach the limit

    bool IsBuilt() const { return _built; }
    const std::string& QuestionName() const { return _questionName; }
    const std::vector<BoardPiece>& Cells() const { return _cells; }       // entry i has TargetIndex i
    const std::vector<BoardPiece>& Tray() const { return _tray; }         // slots in use, in order
    std::vector<std::int32_t> TrayOrder() const;                          // their candidates' home cells
    const BoardPiece* Candidate(std::int32_t homeIndex) const;           // by home cell, or null

private:
    // Puts the candidate into the cursor cell; the mission counts it as a wrong placement, a hint
    // (a right one the hint made) or neither.
    TapResult Place(std::int32_t homeIndex, bool hint);
    BoardPiece* FindCandidate(std::int32_t homeIndex);
    // Why a kept order is no order of the tray InitCandidates would fill, or an empty text.
    std::string TrayOrderFault(const std::vector<std::int32_t>& order, std::size_t traySlots, bool withDecoys) const;
    BoardPiece* CellAt(std::int32_t index);

    bool _built = false;
    std::string _questionName;
    std::vector<std::int32_t> _answerIndexList;
    std::vector<std::pair<std::int32_t, std::string>> _decoys;   // (index past the cells, character)
    std::vector<BoardPiece> _cells;
    std::vector<BoardPiece> _tray;
    std::unordered_map<std::int32_t, std::size_t> _candidateSlot;   // home cell -> tray slot
    std::optional<std::int32_t> _cursor;
    int _wrongCount = 0;
    int _wrongLimit = 0;
};

} // namespace Quillfen
