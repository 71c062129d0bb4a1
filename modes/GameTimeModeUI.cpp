// The time trial: its tray and drops, a move's eliminations and score, the countdown, the end.
#include "modes/GameTimeModeUI.h"

#include <cmath>
#include <string>

#include "ads/GameADManager.h"
#include "frame/Main.h"
#include "frame/MessageID.h"
#include "frame/Scheduler.h"
#include "host/runtime/Host.h"
#include "modes/BoardCommon.h"
#include "modes/BoardKeys.h"
#include "modes/Saturating.h"
#include "persistence/PlayerData.h"
#include "ui/GameOverUI.h"
#include "ui/UIManager.h"

namespace {
// Builds the frame callback for both OnShow's registration and StopCountDown's removal, so the two
// are bound to the same object and method.
host::Callback<> Updater(GameTimeModeUI* ui) {
    return host::Callback<>::Bind(ui, &GameTimeModeUI::OnUpdate);
}
}  // namespace

void GameTimeModeUI::OnInitialize(host::Node* uiRoot) {
    // The base goes first because it finds the buttons, layout and tray nodes used below. InitCom
    // in turn fills the cell map and the tray list before BoardKeys is set up with them.
    GameTimeModeUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
    InitCom();
    GameOverUI::LoadAhead();
    if (Tran_UIRoot) {
        Tran_UIRoot->AddComponent<BoardKeys>().Setup(_dragBlockItems, _maps, Btn_RollBackBtn,
                                                     nullptr);
    }
}

void GameTimeModeUI::BindingBtnEvent() {
    BoardCommon::BindClick(Btn_BackBtn, this, &GameTimeModeUI::BtnEvnt_BackBtn);
    BoardCommon::BindClick(Btn_RollBackBtn, this, &GameTimeModeUI::BtnEvnt_RollBackBtn);
}

void GameTimeModeUI::InitCom() {
    // Collected with the same MaxColumn that ExecuteGameLogic multiplies by to form a cell's key,
    // so the two must stay in step.
    if (Gobj_Layout) CommonFunction::CollectCells(*Gobj_Layout, MaxColumn, false, _maps);
    BoardCommon::BindTray(Gobj_BlockObj, this, _dragBlockItems);
    // Needs the tray bound first: the number of pieces asked for is the tray's size.
    SpawnBlock();
    RefreshCountDown();
}

void GameTimeModeUI::OnShow(const host::Payload&) {
    // Nothing of a trial is kept: coming back to the screen (from the menu or the result's
    // replay) is a new one.
    if (_currentSate != GamePlayState::None) ResetGame();
    // Frames arrive from here until the screen closes, but OnUpdate ignores them until a piece has
    // been placed.
    Scheduler::Instance().AddUpdator(Updater(this));
}

void GameTimeModeUI::OnClose() {
    StopCountDown();
}

void GameTimeModeUI::OnDestory() {
    StopCountDown();
}

void GameTimeModeUI::StopCountDown() {
    Scheduler::Instance().RemoveUpdator(Updater(this));
}

std::optional<std::vector<uint32_t>> GameTimeModeUI::NotificationRegister() {
    return std::vector<uint32_t>{MessageID::UI_GAME_RESET};
}

void GameTimeModeUI::NotificationHandle(uint32_t msgID, const host::Payload&) {
    if (msgID == MessageID::UI_GAME_RESET) ResetGame();
}

void GameTimeModeUI::ResetGame() {
    // Ready holds the clock just as None does, but it also tells the next OnShow that the screen
    // has been used and must be reset.
    _currentSate = GamePlayState::Ready;
    _currentCombo = 1;
    _currentScore = 0;
    CountDownTime = MAXCOUNTTIME;
    BoardCommon::ShowScore(Txt_ScoreText, 0);
    SetComboCunt(1);
    RefreshCountDown();
    for (const auto& [key, item] : _maps) item->ClearChesses();
    for (DragBlock* block : _dragBlockItems) {
        block->SetUsed(false);
        block->ClearCom();
    }
    // Comes last because the new pieces are drawn from the board and the score, which must already
    // be cleared.
    SpawnBlock();
}

void GameTimeModeUI::SpawnBlock() {
    const std::vector<RingsData> stacks = CommonFunction::RandomRingsData(
        _maps, _currentScore, static_cast<int>(_dragBlockItems.size()), 3);
    // Stops at the shorter of the two lists, so a slot without a generated stack is left as it
    // was.
    for (std::size_t i = 0; i < _dragBlockItems.size() && i < stacks.size(); ++i) {
        _dragBlockItems[i]->SetData(stacks[i].Data());
    }
}

void GameTimeModeUI::EventOnDrag(DragBlock* block) {
    if (!block) return;
    // Held when the time ran out, a piece takes no cell.
    if (_currentSate == GamePlayState::GameOver) {
        _hover.Release();
        return;
    }
    _hover.Follow(*block);
}

void GameTimeModeUI::EventOnPointerUp(DragBlock* block) {
    if (!block) return;
    // Let go before the state check, so the hover ends on both paths.
    ChessesItem* target = _hover.Release();
    if (_currentSate == GamePlayState::GameOver) {
        // A piece still in hand when the time ran out goes back to its slot, and the board
        // stays as the trial left it.
        block->UpEventCallback(false);
        return;
    }
    // A cancelled drop is passed on as no cell, which counts as not fitting.
    ExecuteGameLogic(block, block->DropCancelled() ? nullptr : target);
}

void GameTimeModeUI::ExecuteGameLogic(DragBlock* block, ChessesItem* item) {
    const RingsData placed = block->Data();
    const bool fits = placed.Count() > 0 && item && item->CheckCanPutOn(placed);
    if (fits) {
        // The clock starts with the first piece placed.
        if (_currentSate != GamePlayState::Playing) _currentSate = GamePlayState::Playing;
        item->PutOnDataToItem(placed);
        // The key is row by row: column 2 of row 1 gives 2 + 1 x 3 = 5.
        CheckMatch(item->Column + item->Row * MaxColumn, placed);
        RefreshBoard();
    }
    block->UpEventCallback(fits);
    // The refill comes before the end check, so that a spent tray is judged by its new pieces,
    // against the board as the move's eliminations left it.
    if (AllBlocksUsed()) SpawnBlock();
    if (CheckGameOver()) EndGame();
}

// Resolves one placement. The placed cell is tested on its own first, and if it eliminates, the
// line search is skipped. Either way the rings score at the combo held before this move, and the
// combo grows afterwards; sums and products saturate instead of overflowing.
void GameTimeModeUI::CheckMatch(int key, const RingsData& data) {
    auto found = _maps.find(key);
    if (found == _maps.end()) return;
    ChessesItem& item = *found->second;

    if (auto situ = CommonFunction::CheckEliminateSitu(item)) {
        const int n = item.ClearFromColor(situ->EliminateColor);
        // With a combo of 2, clearing 3 rings adds 6 points, and the combo then becomes 3.
        _currentScore = Saturating::Add(_currentScore, Saturating::Multiply(n, _currentCombo));
        RefreshScore();
        VibrateForElimination();
        _currentCombo = Saturating::Add(_currentCombo, 1);
        SetComboCunt(_currentCombo);
        return;
    }

    const std::vector<EliminateData> records =
        CommonFunction::CheckEliminateAllSides(MaxRowCount, _maps, key, data);
    if (records.empty()) {
        // A placement that eliminates nothing drops the combo straight back to 1, whatever it was.
        _currentCombo = 1;
        SetComboCunt(1);
        return;
    }
    // Each record holds the placed cell once, ahead of its lines.
    int rings = 0;
    for (const EliminateData& record : records) {
        for (ChessesItem* cell : record.ChessesItems) {
            rings += cell->ClearFromColor(record.EliminateColor);
        }
    }
    // Grows by one for each record, and is kept aside so the score below still uses the old combo.
    // Two records clearing 6 rings at combo 2 add 12 points and leave the combo at 4.
    const int combo = Saturating::Add(_currentCombo, static_cast<int>(records.size()));
    _currentScore = Saturating::Add(_currentScore, Saturating::Multiply(rings, _currentCombo));
    _currentCombo = combo;
    SetComboCunt(combo);
    RefreshScore();
    VibrateForElimination();
}

void GameTimeModeUI::SetComboCunt(int count) {
    if (!Txt_ComboText) return;
    // A combo of 1 multiplies nothing, so the text is hidden until it reaches 2.
    Txt_ComboText->GetNode().SetActive(count > 1);
    Txt_ComboText->SetText(BoardCommon::ComboText(count));
}

void GameTimeModeUI::VibrateForElimination() {
    BoardCommon::VibrateForElimination();
}

void GameTimeModeUI::RefreshScore() {
    BoardCommon::ShowScore(Txt_ScoreText, _currentScore);
}

void GameTimeModeUI::RefreshBoard() {
    for (const auto& [key, item] : _maps) item->RefreshColor();
}

bool GameTimeModeUI::AllBlocksUsed() const {
    return BoardCommon::TraySpent(_dragBlockItems);
}

bool GameTimeModeUI::CheckGameOver() const {
    return BoardCommon::NoPieceFits(_dragBlockItems, _maps);
}

// Reached when the time runs out or when no piece fits. The GameOver state then stops OnUpdate and
// makes later drops return to their slots, so neither can end the trial a second time.
void GameTimeModeUI::EndGame() {
    _hover.Release();  // a piece still held can no longer be placed
    SetGameOverInfo();
    _currentSate = GamePlayState::GameOver;
}

void GameTimeModeUI::SetGameOverInfo() {
    // The result stores a better score as the trial's best and celebrates it, as on the boards.
    UIManager::Instance().ShowGameUI(
        "GameOverUI",
        {_currentScore, PlayerData::Instance()->GetMaxScore(::GameMode::Time), ::GameMode::Time});
}

void GameTimeModeUI::BtnEvnt_BackBtn() {
    UIManager::Instance().CloseGameUI(NAME, {});
    if (Main* main = Main::Instance()) main->ChangeState("MenuState");
    if (GameADManager* ads = GameADManager::Instance()) {
        ads->ShowInterstitial(ModeFacts::BoardOf(::GameMode::Time).backPlacement);
    }
}

void GameTimeModeUI::OnUpdate() {
    if (_currentSate != GamePlayState::Playing) return;
    CountDownTime -= host::Host::Current().GetClock().DeltaTime();
    if (CountDownTime <= 0) {
        // Clamped so that a long frame can't leave a negative time: 0.2 s left minus a 1.5 s frame
        // would otherwise show -1.
        CountDownTime = 0;
        RefreshCountDown();
        EndGame();
        return;
    }
    RefreshCountDown();
}

void GameTimeModeUI::RefreshCountDown() {
    if (!Txt_CountDownText) return;
    // Rounded up, so 59.2 shows as 60 and 0.3 as 1, and 0 appears only once the time is out.
    Txt_CountDownText->SetText(std::to_string(static_cast<int>(std::ceil(CountDownTime))));
}
