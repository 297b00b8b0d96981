/*
 * Draws one piece and passes its taps to its GameUI. Each entry point that touches the parts calls
 * Bind first, so an item can be initialised or shown without waiting for a creation hook. The item
 * keeps its own copy of the BoardPiece; SetState picks the layer and text from that copy. The two
 * Init methods set the data and the word but leave the layers as they are until Show or SetState
 * runs.
 */
#include "screens/PieceItem.h"

#include "audio/AudioManager.h"
#include "engine/Button.h"
#include "foundation/ZLog.h"
#include "screens/GameUI.h"

#include <algorithm>

namespace Quillfen {

void PieceItem::Bind() {
    // Bind runs on every Init, Show and SetState; without this guard each run would add another
    // listener and one tap would be reported several times.
    if (_bound) return;
    _bound = true;
    Engine::SceneObject& self = Object();
    _solidBgGo = self.Child(0);
    _ansBlankFgGo = self.Child(1);
    _ansRightBgGo = self.Child(2);
    _ansWrongBgGo = self.Child(3);
    if (!_ansWrongBgGo) ZLog::E(TAG, self.Path() + " lacks its four state layers");
    Engine::SceneObject* word = self.Find("_wordTMP");
    _wordTMP = word ? word->GetComponent<Engine::Label>() : nullptr;
    if (!_wordTMP) ZLog::E(TAG, self.Path() + " lacks _wordTMP with a label");
    if (auto* button = self.GetComponent<Engine::Button>()) {
        // The listener holds a Ref rather than a bare this, so a click that comes after the item
        // has gone does nothing.
        Engine::Ref<PieceItem> me(this);
        button->AddListener([me] {
            if (me) me->OnButtonClickEvent();
        });
    } else {
        ZLog::E(TAG, self.Path() + " has no button: it cannot be tapped");
    }
}

void PieceItem::InitChessWord(GameUI* ui, std::int32_t xIndex, std::int32_t yIndex, const std::string& wordStr,
                              std::int32_t wordIndex) {
    Bind();
    _holder = ui;
    _piece = BoardPiece{};
    _piece.TargetIndex = wordIndex;
    _piece.TargetWordStr = _piece.FilledWordStr = wordStr;
    if (_wordTMP) _wordTMP->SetText(wordStr);
    SetChessPosition(xIndex, yIndex);
}

void PieceItem::InitCandidateWord(GameUI* ui, const std::string& wordStr, std::int32_t wordIndex) {
    Bind();
    _holder = ui;
    _piece = BoardPiece{};
    _piece.State = PieceState::Candidate;
    _piece.TargetIndex = wordIndex;
    _piece.TargetWordStr = _piece.FilledWordStr = wordStr;
    if (_wordTMP) _wordTMP->SetText(wordStr);
}

void PieceItem::SetChessPosition(std::int32_t xIndex, std::int32_t yIndex) {
    // Whole board units, as the level generator lays the grid out.
    const int x = CellPitchX * xIndex + CellOffsetX;
    // Column 4, row 4 gives x = 76 * 4 + 51 = 355 and y = 80 * 4 - 693 = -373.
    const int y = CellPitchY * yIndex + CellOffsetY;
    Object().Rect().anchoredPosition = {static_cast<float>(x), static_cast<float>(y)};
}

Engine::Vec2 PieceItem::ShiftToMiddle(const std::vector<BoardPiece>& cells) {
    if (cells.empty()) return {};
    auto [left, right] = std::minmax_element(cells.begin(), cells.end(), [](const BoardPiece& a, const BoardPiece& b) { return a.PosX < b.PosX; });
    auto [low, high] = std::minmax_element(cells.begin(), cells.end(), [](const BoardPiece& a, const BoardPiece& b) { return a.PosY < b.PosY; });
    // The midpoint is taken in floats to keep half cells: columns 2 to 5 give 3.5, so the shift is
    // (4 - 3.5) * 76 = 38 units to the right.
    const float midX = (static_cast<float>(left->PosX) + static_cast<float>(right->PosX)) / 2;
    const float midY = (static_cast<float>(low->PosY) + static_cast<float>(high->PosY)) / 2;
    return {(GridMiddle - midX) * CellPitchX, (GridMiddle - midY) * CellPitchY};
}

void PieceItem::Show(const BoardPiece& piece) {
    Bind();
    // The copy comes before SetState, which reads FilledWordStr from it. The piece's grid position
    // is stored but does not move the object; SetChessPosition does that.
    _piece = piece;
    SetState(piece.State);
}

void PieceItem::SetState(PieceState state) {
    Bind();
    _piece.State = state;
    const bool plain = state == PieceState::Candidate || state == PieceState::Solid;
    if (_solidBgGo) _solidBgGo->SetActive(plain);
    if (_ansBlankFgGo) _ansBlankFgGo->SetActive(state == PieceState::AnsBlank);
    if (_ansRightBgGo) _ansRightBgGo->SetActive(state == PieceState::AnsRight);
    if (_ansWrongBgGo) _ansWrongBgGo->SetActive(state == PieceState::AnsWrong);
    // A blank cell only hides its text; FilledWordStr stays in the piece and shows again in
    // another state.
    if (_wordTMP) _wordTMP->SetText(state == PieceState::AnsBlank ? std::string() : _piece.FilledWordStr);
}

void PieceItem::OnButtonClickEvent() {
    AudioManager::PlaySound(AudioSoundCode::Click);
    if (_holder) _holder->OnPieceTapped(*this);
}

} // namespace Quillfen
