// The puzzle board screen (code 11): builds the level's question into a GameBoard, mirrors it into
// PieceItem cells and tray candidates, and acts on every tap (sounds, the result screen on a win,
// the replacement offer at the wrong limit). A question it cannot build shows the template's
// notice instead of a board; the home button always leads home. The hint button (3) reveals the
// cursor cell's character for power, or for a rewarded video when power is short; never for money.
// While its video waits for the host the hint button shows the wait and takes no press.
// In the tray mode with decoys the question's decoys join the tray (also when a saved board holds
// one in a cell), in the template's wide tray when the usual one is too small for them.
// Opened with "ReplayLevel" (OpenReplay) it plays that passed level again on its main question,
// with its own saved board and no swap offer; opened with "DailyDate" (OpenDaily) the daily board of
// that date, for no power, with its own saved board and no swap offer, its win leading to the daily
// screen; opened without either, the current level.
#pragma once

#include "engine/Label.h"
#include "engine/SceneObject.h"
#include "engine/WallClock.h"
#include "game/DailyDate.h"
#include "game/GameBoard.h"
#include "game/QuestionRef.h"
#include "screens/PieceItem.h"
#include "ui/UIBase.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Quillfen {

class GameUI : public UIBase {
public:
    static constexpr std::string_view TAG = "ZZ[GameUI]";
    static constexpr int HomeArg = 0, HelpArg = 1, WithdrawArg = 2, HintArg = 3;   // its buttons
    static constexpr std::string_view TitleFormat = "第{0}关";
    static constexpr std::string_view HintReward = "HintVideo";   // the name its video waits under
    static constexpr std::string_view ReplayLevelKey = "ReplayLevel";
    static constexpr std::string_view DailyDateKey = "DailyDate";

    // Opens the board on a passed level played again; onOpen once it is open.
    static void OpenReplay(std::int32_t level, std::function<void()> onOpen);
    // Opens the board on the daily board of a date; onOpen once it is open.
    static void OpenDaily(DailyDate date, std::function<void()> onOpen);

    void ReadSettings(const nlohmann::json& settings) override;   // formats, "_hintFailTip", "_replayTitleFormat"
    void OnUIAwake() override;
    // The hint button shows whether its video waits; the board's time runs while it is in front.
    void Update(float dt) override;
    // The board going unfinished (left, or the run ending) keeps its time for the next time it shows.
    void OnUIDestroy() override;
    void OnApplicationQuit() override;
    void OnUIOpen() override;
    void OnButtonClickEvent(int arg) override;
    // The board's keys: the tray keys pick a candidate and BackSpace takes a wrong character back;
    // while no button holds the focus the arrows and Tab move the cursor (BoardKeys) and Return
    // taps the cursor's cell. Tab round the board's end gives the focus to the buttons.
    bool OnKey(Engine::Key key, bool buttonFocused) override;
    bool TakeKeyFocus(Engine::Key key) override;   // the cursor takes the focus back from the buttons

    void InitGame();
    void InitWithdrawBottomBar();
    void InitChess();
    void InitCandidates();
    void InitAnswerState();
    void InitCursor();

    void OnPieceTapped(PieceItem& piece);   // from the piece's tap handler, after its click sound
    void SetCursorToPiecePosition(PieceItem* piece);
    void WinGame();
    void LoseAndTryResetGame();
    void PlayClickEffect(PieceItem& chessPiece);

    // How a hint is paid: not at all when nothing can be revealed (nothing happens then), with the
    // cost in power while the player has that much beside the level's own cost (charged when the
    // board is won, so a hint never leaves the level unpaid), else with a rewarded video.
    enum class HintPayment { Nothing, Power, Video };
    static HintPayment HintPaymentFor(bool canReveal, std::int32_t power, std::int32_t cost, std::int32_t levelCost);
    static std::int32_t HintCost();   // "game_hint_power_num"; below 1, a level's cost (at least 1)
    void TakeHint();                  // the hint button: pays, then reveals (after the video: when it ends)
    void RevealHint();                // the right character into the cursor cell, as a tap puts it

    const GameBoard& Board() const { return _board; }
    std::int32_t Level() const { return _level; }               // the level the board was built for
    bool IsReplay() const { return _replay; }                    // a passed level played again
    std::optional<DailyDate> Daily() const { return _daily; }   // the date of a daily board
    PieceItem* CellItem(std::int32_t index) const;              // the cell object, or null
    PieceItem* CandidateItem(std::int32_t homeIndex) const;     // the candidate in the tray, or null
    PieceItem* SlotItem(std::size_t slot) const;                // the tray slot in use, shown, or null
    std::size_t TraySlotCount() const { return _candidateSlots.size(); }   // slots of the tray in use

private:
    void ShowPieces();   // every cell, candidate, the cursor and the wrong count as the model has them
    void ActOn(const GameBoard::TapResult& result);   // shows the board, then sounds, win or replacement
    static bool PressPiece(PieceItem* piece);   // as a tap would; false without one
    const QuestionTableDataItem* ChooseQuestion(QuestionRef& ref) const;   // the row and its name
    // The tray for `need` candidates: the usual one when they fit, else the larger one; shown alone.
    void ChooseTray(std::size_t need);
    static std::vector<PieceItem*> SlotsOf(Engine::SceneObject* container);
    // Moves the cells and the cursor's layer, which share the board's coordinates, so that the
    // board built sits in the middle of its panel whatever part of the grid it takes.
    void CentreBoard();

    Engine::Label* _titleLevelTMP = nullptr;
    Engine::SceneObject* _chessPieceContainer = nullptr;
    Engine::SceneObject* _candidateContainer = nullptr;
    Engine::SceneObject* _wideCandidateContainer = nullptr;   // optional: the tray with room for decoys
    Engine::SceneObject* _cursorRectTransform = nullptr;
    Engine::Vec2 _boardAt, _cursorLayerAt;   // the cells' and the cursor layer's places in the template
    Engine::SceneObject* _bottomWithdrawBarGO = nullptr;
    Engine::Label* _wrongCountTMP = nullptr;
    Engine::SceneObject* _boardErrorGO = nullptr;
    std::string _wrongCountFormat = "{0}/{1}";
    Engine::Label* _hintCostTMP = nullptr;
    std::string _hintCostFormat = "{0}";
    Engine::SceneObject* _hintButton = nullptr;
    std::string _hintFailTip;
    std::string _replayTitleFormat;   // "{0}" the level
    std::string _dailyTitleFormat = "{0}/{1}";   // "{0}" the month, "{1}" the day

    GameBoard _board;
    std::vector<PieceItem*> _pieceItemList;     // cell objects in board order (shown or hidden)
    std::vector<PieceItem*> _candidateSlots;    // the slots of the tray in use, in template order
    std::vector<PieceItem*> _usualSlots;        // of _candidateContainer
    std::vector<PieceItem*> _wideSlots;         // of _wideCandidateContainer
    std::int32_t _level = 0;
    bool _replay = false;
    std::optional<DailyDate> _daily;
    double _dailySeconds = 0;   // game time the daily board was in front
    Engine::Ticks _gameBeginTicks = 0;
};

} // namespace Quillfen
