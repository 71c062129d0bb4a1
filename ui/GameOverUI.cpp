// The result screen: its payload, scores, record sequence, folding, and both ways on.
#include "ui/GameOverUI.h"

#include <string>
#include <utility>
#include <vector>

#include "ads/GameADManager.h"
#include "board/CommonFunction.h"
#include "frame/GlobalConst.h"
#include "frame/Main.h"
#include "frame/MenuState.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

namespace {
host::Host& Host() {
    return host::Host::Current();
}
PlayerData& Data() {
    return *PlayerData::Instance();
}

void ReportBadParameter(int index, const char* what, const std::string& instead) {
    Host().GetLog().Warning("GameOverUI: parameter " + std::to_string(index) + " (" + what +
                            ") is missing or of the wrong type; showing " + instead);
}

// The mode passed as a mode, or as its number (scripts can pass only numbers and words).
const ::GameMode* ModeAt(const host::Payload& paras, ::GameMode& boxed) {
    if (const auto* mode = host::PayloadAt<::GameMode>(paras, 2)) return mode;
    const int* number = host::PayloadAt<int>(paras, 2);
    if (!number || *number < 0 || *number > static_cast<int>(::GameMode::Time)) return nullptr;
    boxed = static_cast<::GameMode>(*number);
    return &boxed;
}

struct Result {
    int score = 0;
    int maxScore = 0;
    ::GameMode mode = ::GameMode::None;
};

// A payload that is short or wrongly typed (a script's words) is filled from the
// player data, one log line per value taken from there.
Result ReadPayload(const host::Payload& paras) {
    Result result;
    ::GameMode boxed = ::GameMode::None;
    if (const ::GameMode* mode = ModeAt(paras, boxed)) {
        result.mode = *mode;
    } else {
        result.mode = Data().GetGameMode();
        ReportBadParameter(2, "mode", "the selected mode");
    }
    if (const int* score = host::PayloadAt<int>(paras, 0)) {
        result.score = *score;
    } else {
        result.score = Data().GetCurrentScore();
        ReportBadParameter(0, "final score", "the score of the player data");
    }
    if (const int* best = host::PayloadAt<int>(paras, 1)) {
        result.maxScore = *best;
    } else {
        result.maxScore = Data().GetMaxScore(result.mode);
        ReportBadParameter(1, "best score", "the stored best");
    }
    return result;
}
}  // namespace

void GameOverUI::LoadAhead() {
    host::ResourceLoader& loader = Host().Resources();
    loader.Prefetch(std::string(GlobalConst::PATH_UI) + NAME, host::AssetKind::Template);
    loader.Prefetch(std::string(GlobalConst::PATH_ANIMATOR) + "OpenGameOverUI",
                    host::AssetKind::AnimationClip);
    loader.Prefetch(std::string(GlobalConst::PATH_EFFECT) + GlobalConst::EFFECT_NEWHIGHSCORE,
                    host::AssetKind::Template);
}

void GameOverUI::OnInitialize(host::Node* uiRoot) {
    GameOverUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

std::vector<std::pair<UIButton*, void (GameOverUI::*)()>> GameOverUI::Buttons() const {
    return {
        {Btn_HideBtn, &GameOverUI::BtnEvnt_HideBtn},
        {Btn_MskObj, &GameOverUI::BtnEvnt_MskObj},
        {Btn_RestBtn, &GameOverUI::BtnEvnt_RestBtn},
        {Btn_CloseBtn, &GameOverUI::BtnEvnt_CloseBtn},
    };
}

void GameOverUI::BindingBtnEvent() {
    for (const auto& [button, handler] : Buttons()) {
        if (button) button->AddClickListener(host::Callback<>::Bind(this, handler));
    }
}

void GameOverUI::DoShowAnimation() {
    StopAnimations();
    isAni = true;
    // Without its clip the sequence below finds nothing playing and goes on at once, before
    // this showing's payload is read: it must not play the last showing's record.
    isNewRecored = false;
    if (UIAnimation) UIAnimation->Play("OpenGameOverUI");
    if (Main* main = Main::Instance()) {
        _showWait = Host().Sequences().Start(main->GetNode(), ShowAnimationComplete());
    } else {
        isAni = false;
    }
    SoundManager::Instance()->PlayerSound(GlobalConst::SOUND_GAME_OPENGAME, 1.0f);
}

void GameOverUI::OnShow(const host::Payload& paras) {
    const Result result = ReadPayload(paras);
    isHideMsk = true;
    SetHideObj();
    SetCurrentScore(result.score, result.maxScore);
    _currentGameMode = result.mode;
    SetMaxScore(result.score);
    // Hidden for as long as the result shows: the banner's cycle would bring it back in 5 s.
    // The next game's entry starts the cycle again.
    GameADManager* ads = GameADManager::Instance();
    ads->HideBanner();
    ads->HideBannerByLogic();
}

// The nodes go at the end of the frame; nothing of them may call into this object before.
void GameOverUI::OnDestory() {
    StopAnimations();
    for (const auto& [button, handler] : Buttons()) {
        if (button) button->RemoveClickListener(host::Callback<>::Bind(this, handler));
    }
}

void GameOverUI::StopAnimations() {
    Host().Sequences().Stop(_showWait);
    Host().Sequences().Stop(_recordSteps);
    host::TweenEngine& tweens = Host().Tweens();
    if (Gobj_ScoreTxt) tweens.KillByTarget(Gobj_ScoreTxt);
    if (Img_HintScoreTxt) tweens.KillByTarget(&Img_HintScoreTxt->GetNode());
    if (Txt_MaxScoreTxt) tweens.KillByTarget(&Txt_MaxScoreTxt->GetNode());
}

void GameOverUI::BtnEvnt_HideBtn() {
    if (isAni) return;
    isHideMsk = !isHideMsk;
    SetHideObj();
}

void GameOverUI::BtnEvnt_MskObj() {
    if (isAni) return;
    isHideMsk = !isHideMsk;
    SetHideObj();
}

void GameOverUI::BtnEvnt_RestBtn() {
    if (isAni) return;
    ResetGame();
}

void GameOverUI::BtnEvnt_CloseBtn() {
    if (isAni) return;
    ExitGame();
}

void GameOverUI::BtnEvnt_Back() {
    StopAnimations();
    ExitGame();
}

void GameOverUI::SetHideObj() {
    if (Gobj_MskObj) Gobj_MskObj->SetActive(!isHideMsk);
    if (Gobj_HideObj) Gobj_HideObj->SetActive(isHideMsk);
}

void GameOverUI::SetCurrentScore(int score, int maxScore) {
    if (Gobj_ScoreTxt) {
        Gobj_ScoreTxt->SetActive(true);
        Gobj_ScoreTxt->SetScale({1, 1});
    }
    if (Txt_CurrentScoreTxt) Txt_CurrentScoreTxt->SetText(std::to_string(score));
    if (Txt_MaxScoreTxt) {
        Txt_MaxScoreTxt->SetText(std::to_string(maxScore));
        Txt_MaxScoreTxt->GetNode().SetScale({1, 1});
    }
    if (Img_HintScoreTxt) {
        Img_HintScoreTxt->GetNode().SetScale({0, 0});
        Img_HintScoreTxt->GetNode().SetActive(false);
    }
    if (Gobj_Effect) {
        Gobj_Effect->SetActive(false);
        // Fireworks of an earlier showing wait out their time only while shown.
        for (std::size_t i = 0; i < Gobj_Effect->ChildCount(); ++i) {
            host::Node* child = Gobj_Effect->ChildAt(i);
            if (child->Name() == GlobalConst::EFFECT_NEWHIGHSCORE) child->Destroy();
        }
    }
    isNewRecored = score >= maxScore;
}

void GameOverUI::SetMaxScore(int score) {
    PlayerData& data = Data();
    if (data.GetMaxScore(_currentGameMode) < score) data.SetMaxScore(_currentGameMode, score);
}

void GameOverUI::ResetGame() {
    CloseBoardAndChangeState("GameState");
}

void GameOverUI::ExitGame() {
    CloseBoardAndChangeState(MenuState::StateName());
}

// Both ways out close the board first, so that the state change reopens it on a new game (or
// leaves it closed behind the menu), then destroy this screen: the next game over builds a
// fresh one. Nothing of this object may be touched after the last line.
void GameOverUI::CloseBoardAndChangeState(const char* stateName) {
    UIManager& ui = UIManager::Instance();
    ui.CloseGameUI(ModeFacts::BoardOf(_currentGameMode).screen, {});
    Data().SetGameState(GamePlayState::Ready);
    if (Main* main = Main::Instance()) main->ChangeState(stateName);
    ui.DestoryGameUI(NAME);
}

host::Sequence GameOverUI::ShowAnimationComplete() {
    while (UIAnimation && UIAnimation->IsPlaying()) co_await host::NextFrame{};
    if (Main* main = Main::Instance()) {
        _recordSteps = Host().Sequences().Start(main->GetNode(), SetGameOverUIInfo());
    }
}

host::Sequence GameOverUI::SetGameOverUIInfo() {
    if (!isNewRecored) {
        isAni = false;
        co_return;
    }
    co_await host::WaitSeconds{0.5f};
    SoundManager::Instance()->PlayerSound(GlobalConst::SOUN_EFFECT_NEWRECORD, 0.8f);
    host::TweenEngine& tweens = Host().Tweens();
    if (Gobj_ScoreTxt) tweens.Animate(*Gobj_ScoreTxt, host::NodeProperty::Scale, {0, 0}, 0.2f);
    co_await host::WaitSeconds{0.2f};

    if (Gobj_ScoreTxt) Gobj_ScoreTxt->SetActive(false);
    if (Img_HintScoreTxt) {
        host::Node& label = Img_HintScoreTxt->GetNode();
        label.SetActive(true);
        tweens.Animate(label, host::NodeProperty::Scale, {1, 1}, 0.2f);
    }
    if (Txt_MaxScoreTxt) {
        if (Txt_CurrentScoreTxt) Txt_MaxScoreTxt->SetText(Txt_CurrentScoreTxt->Text());
        host::Node* best = &Txt_MaxScoreTxt->GetNode();
        tweens.Animate(*best, host::NodeProperty::Scale, {2, 2}, 0.3f)
            .WithEase(host::EaseKind::OutBack)
            .WhenDone([best] {
                Host()
                    .Tweens()
                    .Animate(*best, host::NodeProperty::Scale, {1, 1}, 0.2f)
                    .WithEase(host::EaseKind::OutBack);
            });
    }
    co_await host::WaitSeconds{0.2f};

    if (Gobj_Effect) {
        Gobj_Effect->SetActive(true);
        CommonFunction::InstantiateGameObject(
            ResourceManager::Instance()->LoadEffectObj(GlobalConst::EFFECT_NEWHIGHSCORE).get(),
            Gobj_Effect);
    }
    isAni = false;
}
