// One board cell or tray candidate on screen: it shows what the board model says of its piece
// (one of four background layers, the character) and hands its taps to the GameUI it belongs to.
// The four layers are the object's first four children; the label is its child "_wordTMP".
#pragma once

#include "engine/Component.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"
#include "game/GameBoard.h"
#include "game/PieceState.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class GameUI;

class PieceItem : public Engine::Component {
public:
    static constexpr std::string_view TAG = "ZZ[PieceItem]";
    static constexpr int CellPitchX = 76, CellOffsetX = 51;    // board units per grid column, and the margin
    static constexpr int CellPitchY = 80, CellOffsetY = -693;  // per grid row (y up), from the board's top
    // The grid column and row at the middle of the board's panel: the grid has nine of each.
    static constexpr float GridMiddle = 4;
    // How far the cells must move, in board units, for the grid rectangle they take to sit in the
    // middle of the panel; none for no cells.
    static Engine::Vec2 ShiftToMiddle(const std::vector<BoardPiece>& cells);

    // Makes the object a cell at grid (xIndex, yIndex), or a candidate; both show the word.
    void InitChessWord(GameUI* ui, std::int32_t xIndex, std::int32_t yIndex, const std::string& wordStr,
                       std::int32_t wordIndex);
    void InitCandidateWord(GameUI* ui, const std::string& wordStr, std::int32_t wordIndex);
    void SetChessPosition(std::int32_t xIndex, std::int32_t yIndex);
    // Takes the model's piece: its state, what it shows and what it holds.
    void Show(const BoardPiece& piece);

    PieceState State() const { return _piece.State; }
    void SetState(PieceState state);
    std::int32_t TargetIndex() const { return _piece.TargetIndex; }
    const std::string& TargetWordStr() const { return _piece.TargetWordStr; }
    const std::string& FilledWordStr() const { return _piece.FilledWordStr; }
    std::int32_t FillIndex() const { return _piece.FillIndex; }
    GameUI* Holder() const { return _holder; }

    void OnButtonClickEvent();   // the tap handler of every cell and candidate

private:
    void Bind();   // finds the layers and the label and hooks the button, once

    GameUI* _holder = nullptr;
    BoardPiece _piece;
    Engine::Label* _wordTMP = nullptr;
    Engine::SceneObject* _solidBgGo = nullptr;
    Engine::SceneObject* _ansBlankFgGo = nullptr;
    Engine::SceneObject* _ansRightBgGo = nullptr;
    Engine::SceneObject* _ansWrongBgGo = nullptr;
    bool _bound = false;
};

} // namespace Quillfen
