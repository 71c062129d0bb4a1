// GameOverUI: the result of a game over its board.
#pragma once

#include <utility>
#include <vector>

#include "board/GameMode.h"
#include "host/motion/Sequence.h"
#include "ui/GameOverUIBase.h"

// The result of a game over its board: the final and the best score, a record sequence with
// fireworks when the best was reached, the panel folded away to look at the board, and two ways
// on: the same mode again, or the menu. Payload: (final score, the mode's stored best, mode).
class GameOverUI : public GameOverUIBase {
  public:
    static constexpr const char* NAME = "GameOverUI";

    // Reads its template, its opening clip and the record's effect in the background, so the
    // frame that ends a game only copies them.
    static void LoadAhead();

    void OnInitialize(host::Node* uiRoot) override;
    void DoShowAnimation() override;
    void OnShow(const host::Payload& paras) override;
    void OnDestory() override;

    void BtnEvnt_HideBtn();
    void BtnEvnt_MskObj();
    void BtnEvnt_RestBtn();
    void BtnEvnt_CloseBtn();
    // The back key over the result: the same way out as the menu button, even while the panel
    // still animates, so a new game follows instead of the ended one coming back.
    void BtnEvnt_Back();

    bool IsHideMsk() const { return isHideMsk; }
    bool IsNewRecord() const { return isNewRecored; }
    bool IsAnimating() const { return isAni; }
    ::GameMode CurrentGameMode() const { return _currentGameMode; }

  private:
    std::vector<std::pair<UIButton*, void (GameOverUI::*)()>> Buttons() const;
    void BindingBtnEvent();
    void SetHideObj();
    void SetCurrentScore(int score, int maxScore);
    void SetMaxScore(int score);
    void ResetGame();
    void ExitGame();
    void CloseBoardAndChangeState(const char* stateName);
    void StopAnimations();
    host::Sequence ShowAnimationComplete();
    host::Sequence SetGameOverUIInfo();

    bool isHideMsk = true;
    ::GameMode _currentGameMode = ::GameMode::None;
    bool isNewRecored = false;
    bool isAni = true;
    host::SequenceHandle _showWait;
    host::SequenceHandle _recordSteps;
};
