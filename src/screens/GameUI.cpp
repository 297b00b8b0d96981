#include "screens/GameUI.h"

#include "screens/IdiomMeaningUI.h"

#include "audio/AudioManager.h"
#include "data/GlobalParamManager.h"
#include "engine/Button.h"
#include "engine/FocusNavigation.h"
#include "engine/Platform.h"
#include "foundation/TextFormat.h"
#include "foundation/ZLog.h"
#include "game/BoardKeys.h"
#include "game/LevelWin.h"
#include "game/MissionManager.h"
#include "game/PowerManager.h"
#include "game/StatsManager.h"
#include "host/KoSdkMgr.h"
#include "host/StatisticUtils.h"
#include "screens/IdiomMeaningUI.h"
#include "screens/DailyUI.h"
#include "screens/ResultUI.h"
#include "storage/SettingManager.h"
#include "ui/UIBackKey.h"
#include "ui/UIExtraParam.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"

#include <algorithm>

namespace Quillfen {

void GameUI::ReadSettings(const nlohmann::json& settings) {
    if (auto it = settings.find("wrongCountFormat"); it != settings.end() && it->is_string())
        _wrongCountFormat = it->get<std::string>();
    if (auto it = settings.find("hintCostFormat"); it != settings.end() && it->is_string())
        _hintCostFormat = it->get<std::string>();
    ReadText(settings, "_hintFailTip", _hintFailTip);
    ReadText(settings, "_replayTitleFormat", _replayTitleFormat);
    ReadText(settings, "_dailyTitleFormat", _dailyTitleFormat);
}

void GameUI::OnUIAwake() {
    _titleLevelTMP = FindNodeComponent<Engine::Label>("_titleLevelTMP");
    _chessPieceContainer = FindNode("_chessPieceContainer");
    _candidateContainer = FindNode("_candidateContainer");
    _cursorRectTransform = FindNode("_cursorRectTransform");
    _bottomWithdrawBarGO = FindNode("_bottomWithdrawBarGO");
    _wrongCountTMP = FindNodeComponent<Engine::Label>("_wrongCountTMP");
    _boardErrorGO = FindNode("_boardErrorGO");
    _hintCostTMP = FindNodeComponent<Engine::Label>("_hintCostTMP");
    _hintButton = FindNode("HintButton");
    if (_chessPieceContainer) _boardAt = _chessPieceContainer->Rect().anchoredPosition;
    if (_cursorRectTransform && _cursorRectTransform->Parent())
        _cursorLayerAt = _cursorRectTransform->Parent()->Rect().anchoredPosition;
    if (_chessPieceContainer)
        for (std::size_t i = 0; i < _chessPieceContainer->ChildCount(); ++i)
            if (auto* piece = _chessPieceContainer->Child(i)->GetComponent<PieceItem>()) _pieceItemList.push_back(piece);
    _usualSlots = SlotsOf(_candidateContainer);
    if (_candidateContainer && _usualSlots.empty()) ZLog::E(TAG, "the tray of the template has no candidate slots");
    // The wide tray is optional: without it decoys take only the room the usual tray leaves.
    if (Engine::SceneObject* wide = Object().FindBelow("_wideCandidateContainer")) {
        _wideCandidateContainer = wide;
        _wideSlots = SlotsOf(wide);
    }
    _candidateSlots = _usualSlots;
}

std::vector<PieceItem*> GameUI::SlotsOf(Engine::SceneObject* container) {
    std::vector<PieceItem*> slots;
    if (container)
        for (std::size_t i = 0; i < container->ChildCount(); ++i)
            if (auto* piece = container->Child(i)->GetComponent<PieceItem>()) slots.push_back(piece);
    return slots;
}

void GameUI::ChooseTray(std::size_t need) {
    const bool wide = need > _usualSlots.size() && _wideSlots.size() > _usualSlots.size();
    _candidateSlots = wide ? _wideSlots : _usualSlots;
    if (_candidateContainer) _candidateContainer->SetActive(!wide);
    if (_wideCandidateContainer) _wideCandidateContainer->SetActive(wide);
}

void GameUI::OnUIOpen() {
    UIBase::OnUIOpen();
    InitGame();
}

void GameUI::OnButtonClickEvent(int arg) {
    UIBase::OnButtonClickEvent(arg);
    switch (arg) {
    case HomeArg:
        UIHelper::OpenUI(UINameCode::HomeUI);
        DestroySelf();
        break;
    case HelpArg: UIHelper::OpenUI(UINameCode::GameHelpUI); break;
    case WithdrawArg: KoSdkMgr::OpenWithdraw(); break;
    case HintArg: TakeHint(); break;
    default: break;
    }
}

bool GameUI::OnKey(Engine::Key key, bool buttonFocused) {
    if (!_board.IsBuilt()) return false;
    if (Engine::Keyboard::PlaceInRow(key)) {
        std::vector<float> heights;
        for (const PieceItem* slot : _candidateSlots) heights.push_back(slot->Object().Rect().anchoredPosition.y);
        const std::optional<std::size_t> slot = BoardKeys::TraySlot(key, BoardKeys::RowLengths(heights));
        const std::vector<BoardPiece>& tray = _board.Tray();
        // A slot without a candidate, or one whose candidate sits in a cell: nothing happens.
        if (slot && *slot < tray.size() && tray[*slot].Shown) PressPiece(_candidateSlots[*slot]);
        return true;
    }
    const std::optional<std::int32_t> cursor = _board.Cursor();
    PieceItem* cursorCell = cursor ? CellItem(*cursor) : nullptr;
    if (key == Engine::Key::BackSpace) {
        if (cursorCell && cursorCell->State() == PieceState::AnsWrong) PressPiece(cursorCell);
        return true;
    }
    if (buttonFocused) return false;
    if (key == Engine::Key::Return) return PressPiece(cursorCell);
    const BoardKeys::Move move = BoardKeys::MoveCursor(_board.Cells(), cursor, key);
    const bool tab = key == Engine::Key::Tab || key == Engine::Key::ShiftTab;
    if (tab && (move.wrapped || !move.cell)) return false;   // on round to the screen's buttons
    if (move.cell) {
        _board.SetCursor(move.cell);
        ShowPieces();
    }
    return tab || Engine::FocusNavigation::DirectionOf(key).has_value();   // at an edge the cursor stays
}

bool GameUI::TakeKeyFocus(Engine::Key key) {
    if (!_board.IsBuilt()) return false;
    // Tab enters the board at its first open cell, Shift+Tab at its last; an arrow where the cursor is.
    const bool tab = key == Engine::Key::Tab || key == Engine::Key::ShiftTab;
    const BoardKeys::Move move = BoardKeys::MoveCursor(_board.Cells(), tab ? std::nullopt : _board.Cursor(), key);
    if (tab && move.cell) {
        _board.SetCursor(move.cell);
        ShowPieces();
    }
    return move.cell.has_value() || (!tab && _board.Cursor().has_value());
}

bool GameUI::PressPiece(PieceItem* piece) {
    Engine::Button* button = piece ? piece->Object().GetComponent<Engine::Button>() : nullptr;
    return button && button->Press();
}

void GameUI::OpenDaily(DailyDate date, std::function<void()> onOpen) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<std::string>(std::string(DailyDateKey), date.Text());
    UIHelper::OpenUI(UINameCode::GameUI, bag, std::move(onOpen));
}

void GameUI::OpenReplay(std::int32_t level, std::function<void()> onOpen) {
    UIExtraParam* bag = UIExtraParam::GetInstance();
    bag->PutExtra<int>(std::string(ReplayLevelKey), level);
    UIHelper::OpenUI(UINameCode::GameUI, bag, std::move(onOpen));
}

void GameUI::InitGame() {
    MissionManager& mission = MissionManager::Instance();
    // Opened without a replay's level, the board is the current level's, whatever was played before.
    const UIExtraParam* bag = ExtraParam();
    const std::string* daily = bag ? bag->FindExtra<std::string>(std::string(DailyDateKey)) : nullptr;
    const std::optional<DailyDate> dailyDate = daily ? DailyDate::Parse(*daily) : std::nullopt;
    if (const int* replay = bag ? bag->FindExtra<int>(std::string(ReplayLevelKey)) : nullptr) {
        if (!mission.PlayReplay(*replay)) mission.PlayCurrentLevel();
    } else if (dailyDate) {
        if (!mission.PlayDaily(*dailyDate)) mission.PlayCurrentLevel();
    } else {
        if (daily) ZLog::E(TAG, "\"" + *daily + "\" is no date: the current level opens");
        mission.PlayCurrentLevel();
    }
    _level = mission.LevelInPlay();
    _replay = mission.ReplayingLevel().has_value();
    _daily = mission.DailyInPlay();
    _dailySeconds = 0;
    if (_titleLevelTMP) {
        if (_daily) {
            _titleLevelTMP->SetText(TextFormat::Format(_dailyTitleFormat, {std::to_string(_daily->Month()),
                                                                           std::to_string(_daily->DayOfMonth())}));
        } else {
            const std::string_view title = _replay && !_replayTitleFormat.empty() ? _replayTitleFormat : TitleFormat;
            _titleLevelTMP->SetText(TextFormat::Format(title, {std::to_string(_level)}));
        }
    }
    // A replay or a daily board offers no swap, so it shows no count towards one.
    if (_wrongCountTMP) _wrongCountTMP->Object().SetActive(!_replay && !_daily);
    _gameBeginTicks = Engine::Clock::Now();
    if (!_replay && !_daily) StatisticUtils::ReportMissionBegin(_level);
    _board.SetWrongLimit(GlobalParamManager::Instance().GameAlterWrongAnswerNum());
    InitWithdrawBottomBar();
    InitChess();
    InitCandidates();
    InitAnswerState();
    InitCursor();
}

void GameUI::InitWithdrawBottomBar() {
    if (_bottomWithdrawBarGO) _bottomWithdrawBarGO->SetActive(false);
}

const QuestionTableDataItem* GameUI::ChooseQuestion(QuestionRef& ref) const {
    MissionManager& mission = MissionManager::Instance();
    if (_daily) {
        const QuestionDailyTableDataItem* row = mission.GetDailyQuestion(*_daily);
        ref = QuestionRef::Daily(row ? row->Id : 0);
        return row;
    }
    // A replay plays the level's main question; a replacement belongs to the current level only.
    if (const std::int32_t alterId = _replay ? 0 : mission.AlterId(); alterId != 0) {
        if (const QuestionAltTableDataItem* alt = mission.GetAlterQuestionTableDataItemById(alterId)) {
            ref = QuestionRef::Alt(alt->Id);
            return alt;
        }
        // A table changed under a saved replacement: the level's own question keeps the game going.
        ZLog::E(TAG, "替换表格为空; alterId = " + std::to_string(alterId));
    }
    const QuestionMainTableDataItem* main = mission.GetMainQuestionTableDataItemByLevel(_level);
    if (!main) {
        ZLog::E(TAG, "no main question for level " + std::to_string(_level) + " among " +
                         std::to_string(mission.MaxQuestionCount()) + " rows; the board stays empty");
        ref = QuestionRef::Main(0);
        return nullptr;
    }
    ref = QuestionRef::Main(main->Id);
    return main;
}

void GameUI::InitChess() {
    QuestionRef ref;
    const QuestionTableDataItem* question = ChooseQuestion(ref);
    if (!_board.InitChess(question, ref.Name()) && question && !_replay && !_daily &&
        MissionManager::Instance().AlterId() != 0) {
        // A badly formed replacement: the level's own question instead, as for a missing one.
        const QuestionMainTableDataItem* main = MissionManager::Instance().GetMainQuestionTableDataItemByLevel(_level);
        _board.InitChess(main, QuestionRef::Main(main ? main->Id : 0).Name());
    }
    const std::vector<BoardPiece>& cells = _board.Cells();
    // More cells are copies of the board's first child, as the template made it.
    while (_pieceItemList.size() < cells.size()) {
        Engine::SceneObject* model = _pieceItemList.empty() ? nullptr : &_pieceItemList.front()->Object();
        Engine::SceneObject* copy = model ? model->Origin().Instantiate(_chessPieceContainer) : nullptr;
        PieceItem* piece = copy ? copy->GetComponent<PieceItem>() : nullptr;
        if (!piece) {
            Engine::SceneObject::Destroy(copy);
            ZLog::E(TAG, "the board's first child is no cell to copy: " + std::to_string(cells.size()) + " cells, " +
                             std::to_string(_pieceItemList.size()) + " shown");
            break;
        }
        _pieceItemList.push_back(piece);
    }
    for (std::size_t i = 0; i < _pieceItemList.size(); ++i) {
        PieceItem* piece = _pieceItemList[i];
        const bool used = i < cells.size();
        piece->Object().SetActive(used);
        if (used)
            piece->InitChessWord(this, cells[i].PosX, cells[i].PosY, cells[i].TargetWordStr,
                                 static_cast<std::int32_t>(i));
    }
    CentreBoard();
    if (_boardErrorGO) _boardErrorGO->SetActive(!_board.IsBuilt());
}

void GameUI::CentreBoard() {
    const Engine::Vec2 shift = PieceItem::ShiftToMiddle(_board.Cells());
    if (_chessPieceContainer) _chessPieceContainer->Rect().anchoredPosition = {_boardAt.x + shift.x, _boardAt.y + shift.y};
    if (_cursorRectTransform && _cursorRectTransform->Parent())
        _cursorRectTransform->Parent()->Rect().anchoredPosition = {_cursorLayerAt.x + shift.x, _cursorLayerAt.y + shift.y};
}

void GameUI::InitCandidates() {
    // The mode applies to every board built from now on; a saved board with a decoy in a cell keeps
    // its decoys whatever the mode, so that it opens as it was left.
    const bool withDecoys = SettingManager::TrayMode() == TrayMode::Decoys ||
                            _board.HoldsDecoy(MissionManager::Instance().AnswerStateDict());
    ChooseTray(_board.TrayNeeds(withDecoys));
    MissionManager& mission = MissionManager::Instance();
    _board.InitCandidates(_candidateSlots.size(), withDecoys, mission.TrayOrder());
    // Kept with the board, so that a board opened again shows its tray as it was left.
    if (_board.IsBuilt()) mission.KeepTrayOrder(_board.TrayOrder());
    const std::vector<BoardPiece>& tray = _board.Tray();
    for (std::size_t k = 0; k < _candidateSlots.size(); ++k)
        if (k < tray.size()) _candidateSlots[k]->InitCandidateWord(this, tray[k].TargetWordStr, tray[k].TargetIndex);
    ShowPieces();
}

void GameUI::InitAnswerState() {
    _board.InitAnswerState(MissionManager::Instance().AnswerStateDict());
    ShowPieces();
}

void GameUI::InitCursor() {
    _board.InitCursor();
    ShowPieces();
    // A board restored with every blank right is won on opening.
    if (_board.IsWon()) WinGame();
}

void GameUI::ShowPieces() {
    const std::vector<BoardPiece>& cells = _board.Cells();
    for (std::size_t i = 0; i < cells.size() && i < _pieceItemList.size(); ++i) _pieceItemList[i]->Show(cells[i]);
    const std::vector<BoardPiece>& tray = _board.Tray();
    for (std::size_t k = 0; k < _candidateSlots.size(); ++k) {
        PieceItem* slot = _candidateSlots[k];
        const bool inTray = k < tray.size() && tray[k].Shown;
        slot->Object().SetActive(inTray);
        if (k < tray.size()) slot->Show(tray[k]);
    }
    const std::optional<std::int32_t> cursor = _board.Cursor();
    SetCursorToPiecePosition(cursor ? CellItem(*cursor) : nullptr);
    // Written into the labels' own text, so that a tap makes no new string.
    if (_hintCostTMP) TextFormat::FormatInto(_hintCostTMP->text, _hintCostFormat, {std::to_string(HintCost())});
    if (_wrongCountTMP)
        TextFormat::FormatInto(_wrongCountTMP->text, _wrongCountFormat,
                               {std::to_string(_board.WrongCount()),
                                std::to_string(GlobalParamManager::Instance().GameAlterWrongAnswerNum())});
}

void GameUI::OnPieceTapped(PieceItem& piece) {
    const bool isCandidate = piece.State() == PieceState::Candidate;
    ActOn(isCandidate ? _board.TapCandidate(piece.TargetIndex()) : _board.TapCell(piece.TargetIndex()));
}

std::int32_t GameUI::HintCost() {
    const GlobalParamManager& params = GlobalParamManager::Instance();
    if (params.GameHintPowerNum() >= 1) return params.GameHintPowerNum();
    // A table without a playable hint cost (the checker refuses one): a hint costs what a level does,
    // and never nothing.
    return std::max(1, params.PowerConsumeNumStage());
}

GameUI::HintPayment GameUI::HintPaymentFor(bool canReveal, std::int32_t power, std::int32_t cost,
                                           std::int32_t levelCost) {
    if (!canReveal) return HintPayment::Nothing;
    return std::int64_t{power} >= std::int64_t{cost} + std::max(0, levelCost) ? HintPayment::Power : HintPayment::Video;
}

void GameUI::Update(float dt) {
    UIHelper::ShowWaiting(_hintButton, KoSdkMgr::IsWaiting(HintReward));
    // A board's time runs while the player sees it: not under a dialog, not while the window is
    // out of sight, and in game time, so that a scripted run counts the same every time.
    if (_level < 1 || _board.Cells().empty() || _board.IsWon() || Engine::Platform::InBackground()) return;
    const UIBase* front = UIManager::FindFromTop(UIBackKey::FirstPageLayer, UIBackKey::LastDialogLayer,
                                                 [](UIBase& /*screen*/) { return true; });
    if (front != this) return;
    // A daily board's time is its own: it is no level's, and its share text tells it.
    if (_daily) _dailySeconds += dt;
    else StatsManager::Instance().TimeBoard(_level, _replay, dt);
}

void GameUI::OnUIDestroy() { StatsManager::KeepClockIfMade(); }

void GameUI::OnApplicationQuit() { StatsManager::KeepClockIfMade(); }

void GameUI::TakeHint() {
    // One video, one hint: a press while it plays would ask the host for a second.
    if (KoSdkMgr::IsWaiting(HintReward)) {
        ZLog::D(TAG, "hint: its video waits for the host's answer, ignored");
        return;
    }
    const std::int32_t cost = HintCost();
    PowerManager& power = PowerManager::Instance();
    // A daily board costs no power, so a hint need leave none for it.
    const std::int32_t levelCost = _daily ? 0 : GlobalParamManager::Instance().PowerConsumeNumStage();
    switch (HintPaymentFor(_board.FindHint().has_value(), power.Data().Num, cost, levelCost)) {
    case HintPayment::Nothing: ZLog::D(TAG, "hint: no open cell under the cursor, nothing charged"); return;
    case HintPayment::Power:
        power.DecreaseNum(cost);
        RevealHint();
        return;
    case HintPayment::Video: {
        // The reveal waits for the video's success; a board closed meanwhile has nothing to reveal.
        Engine::Ref<GameUI> self(this);
        KoSdkMgr::OpenVideoAd(
            [self] {
                if (self) self->RevealHint();
            },
            {std::string(HintReward), UIHelper::FailTip(_hintFailTip)});
        return;
    }
    }
}

void GameUI::RevealHint() {
    if (!_board.FindHint()) {
        ZLog::W(TAG, "hint: the board changed before the reveal, nothing to reveal now");
        return;
    }
    ActOn(_board.Hint());
}

void GameUI::ActOn(const GameBoard::TapResult& result) {
    ShowPieces();
    PieceItem* cell = CellItem(result.cell);
    switch (result.kind) {
    case GameBoard::TapKind::Right:
        AudioManager::PlaySound(AudioSoundCode::Right);
        if (cell) PlayClickEffect(*cell);
        if (result.won) WinGame();
        break;
    case GameBoard::TapKind::Wrong:
        AudioManager::PlaySound(AudioSoundCode::Wrong);
        if (result.wrongLimit) LoseAndTryResetGame();
        break;
    case GameBoard::TapKind::PickedUp:
        if (cell) PlayClickEffect(*cell);
        break;
    case GameBoard::TapKind::Selected:
    case GameBoard::TapKind::Nothing: break;
    }
}

void GameUI::SetCursorToPiecePosition(PieceItem* piece) {
    if (!_cursorRectTransform) return;
    _cursorRectTransform->SetActive(piece != nullptr);
    // The marker's layer shares the board's coordinates, so the cell's position is the marker's.
    if (piece) _cursorRectTransform->Rect().anchoredPosition = piece->Object().Rect().anchoredPosition;
}

void GameUI::WinGame() {
    const auto seconds = static_cast<int>((Engine::Clock::Now() - _gameBeginTicks) / Engine::TicksPerSecond);
    if (!_replay && !_daily) StatisticUtils::ReportMissionFinish(MissionManager::Instance().CurrentLevel(), seconds);
    // Passed, charged, banked and starred in one save before the result screen opens a frame later.
    const LevelWin::Settled settled = LevelWin::Settle(IdiomMeaningUI::IdiomsOf(_board.QuestionName()));
    // A daily board's result is the daily screen's: the calendar with the date marked and the share.
    UIExtraParam* bag = settled.dailyDate ? DailyUI::WinParam(settled, static_cast<int>(_dailySeconds), _board.QuestionName())
                                          : ResultUI::WinParam(settled, _board.QuestionName());
    Engine::Ref<GameUI> self(this);
    UIHelper::OpenUI(settled.dailyDate ? UINameCode::DailyUI : UINameCode::ResultUI, bag, [self] {
        if (self) self->DestroySelf();
    });
}

void GameUI::LoseAndTryResetGame() {
    if (_daily) {
        ZLog::D(TAG, "the wrong limit on the daily board of " + _daily->Text() + ": no swap");
        return;
    }
    // A replay plays the level's own question to the end: no swap is offered.
    if (_replay) {
        ZLog::D(TAG, "the wrong limit in a replay of level " + std::to_string(_level) + ": no swap");
        return;
    }
    StatisticUtils::ReportMissionReplace(MissionManager::Instance().CurrentLevel());
    UIHelper::OpenUI(UINameCode::QuestionReplaceUI);
}

void GameUI::PlayClickEffect(PieceItem& chessPiece) { ZLog::D(TAG, chessPiece.Object().Name()); }

PieceItem* GameUI::CellItem(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _board.Cells().size() ||
        static_cast<std::size_t>(index) >= _pieceItemList.size())
        return nullptr;
    return _pieceItemList[index];
}

PieceItem* GameUI::SlotItem(std::size_t slot) const {
    const std::vector<BoardPiece>& tray = _board.Tray();
    return slot < tray.size() && slot < _candidateSlots.size() && tray[slot].Shown ? _candidateSlots[slot] : nullptr;
}

PieceItem* GameUI::CandidateItem(std::int32_t homeIndex) const {
    const std::vector<BoardPiece>& tray = _board.Tray();
    for (std::size_t k = 0; k < tray.size() && k < _candidateSlots.size(); ++k)
        if (tray[k].TargetIndex == homeIndex) return tray[k].Shown ? _candidateSlots[k] : nullptr;
    return nullptr;
}

} // namespace Quillfen
