// GameTimeModeUI: the time trial's screen and its own rules loop against a 60 s countdown.
#pragma once

#include <vector>

#include "board/CellHighlight.h"
#include "board/ChessesItem.h"
#include "board/CommonFunction.h"
#include "board/DragBlock.h"
#include "board/GameMode.h"
#include "modes/GameTimeModeUIBase.h"

// The time trial: the Classic board and tray against a 60 s countdown, with a rules loop of its
// own that resolves a move at once. Only its best score is kept ("TimeMaxScore", stored by the
// result screen); nothing of a trial is saved, and every entry to the screen after the first
// starts a new one.
class GameTimeModeUI : public GameTimeModeUIBase {
  public:
    static constexpr float MAXCOUNTTIME = 60;
    static constexpr const char* NAME = SCREEN;

    EUICanvas GetUICanvas() override { return EUICanvas::Middle; }
    void OnInitialize(host::Node* uiRoot) override;
    void OnShow(const host::Payload& paras) override;
    void OnClose() override;
    void OnDestory() override;
    std::optional<std::vector<uint32_t>> NotificationRegister() override;
    void NotificationHandle(uint32_t msgID, const host::Payload& content) override;

    void InitCom();
    void ResetGame();
    void SpawnBlock();
    void EventOnPointerDown(DragBlock*) {}
    // The cell under the held piece lights up, and the piece lands on the lit cell, as on the
    // other boards.
    void EventOnDrag(DragBlock* block);
    void EventOnPointerUp(DragBlock* block);
    void VibrateForElimination();
    void ExecuteGameLogic(DragBlock* block, ChessesItem* item);
    void CheckMatch(int key, const RingsData& data);
    void SetComboCunt(int count);
    void SetGameOverInfo();
    void BtnEvnt_BackBtn();
    void BtnEvnt_RollBackBtn() {}
    // The countdown's step, once a frame while the screen shows.
    void OnUpdate();

    // Read by tests, tools and the scene dump.
    int CurrentScore() const { return _currentScore; }
    int CurrentCombo() const { return _currentCombo; }
    float TimeLeft() const { return CountDownTime; }
    GamePlayState State() const { return _currentSate; }
    const CommonFunction::CellMap& Maps() const { return _maps; }
    const std::vector<DragBlock*>& Blocks() const { return _dragBlockItems; }

  private:
    void BindingBtnEvent();
    bool CheckGameOver() const;
    bool AllBlocksUsed() const;
    void EndGame();
    void RefreshScore();
    void RefreshCountDown();
    void RefreshBoard();
    void StopCountDown();

    std::vector<DragBlock*> _dragBlockItems;
    CommonFunction::CellMap _maps;
    int MaxRowCount = 3;
    int MaxColumn = 3;
    int _currentCombo = 1;
    int _currentScore = 0;
    GamePlayState _currentSate = GamePlayState::None;
    float CountDownTime = MAXCOUNTTIME;
    CellHighlight _hover;
};
