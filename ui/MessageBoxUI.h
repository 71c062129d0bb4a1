// MessageBoxUI: the revive offer at the end of a game.
#pragma once

#include "host/core/Callback.h"
#include "host/motion/Sequence.h"
#include "ui/MessageBoxUIBase.h"

// The revive offer at the end of a game: the best and the current score, and a video button
// ringed by a 5 s countdown. The button accepts; the background or the end of the countdown
// declines. The box shrinks away, closes, and only then runs the one chosen callback.
class MessageBoxUI : public MessageBoxUIBase {
  public:
    static constexpr const char* NAME = "MessageBoxUI";

    // Reads its template in the background, so the frame that offers the revive only copies it.
    static void LoadAhead();

    void OnInitialize(host::Node* uiRoot) override;
    // [confirm callback, cancel callback, best score, current score].
    void OnShow(const host::Payload& paras) override;
    void OnClose() override;
    void OnDestory() override;

    void BtnEvnt_PlayAdsBtn();
    void BtnEvnt_BG();
    // The game's way to decline the offer (its back key): the background tap's path, taken
    // also while the box is still opening. Nothing while it is closing.
    void Decline();
    // An action whose object is going (the board that made the offer): the box no longer runs
    // it.
    void DropAction(const host::Callback<>& action);

    void SetData(const host::Callback<>& confirm, const host::Callback<>& cancel, int maxScore,
                 int currentScore);
    void SetInfo(int maxScore, int currentScore);
    void InitCom();
    void DoOpenAnimation();
    void OpenAnimationComplete();
    void OnUpdate();
    // `state` true: the confirm path.
    void DoCloseAnimation(bool state);
    void OnCloseAnimationComplete(bool state);
    using MessageBoxUIBase::DoCloseAnimation;

    float CountDownTime = 5.0f;
    static constexpr float MAXCOUNTDOWNTIME = 5.0f;

  private:
    host::Sequence HighScoreEffect();
    void StopUpdating();
    // Ends the opening or closing where it is: neither completes.
    void StopAnimations();

    host::Callback<> Confirm;
    host::Callback<> Cancel;
    bool isCloseing = false;
    bool isHighScore = false;
    bool raycastTarget = true;
    int _currentScore = 0;
    host::SequenceHandle _highScoreEffect;
};
