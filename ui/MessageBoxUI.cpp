// The revive offer: its payload, scores, countdown, the answer, and its animations.
#include "ui/MessageBoxUI.h"

#include <algorithm>
#include <string>

#include "board/CommonFunction.h"
#include "frame/GlobalConst.h"
#include "frame/Main.h"
#include "frame/ResourceManager.h"
#include "frame/Scheduler.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "ui/UIManager.h"

namespace {
// Runs the revive offer as a chain of scale tweens: showing reads the payload, flattens the nodes
// and pops them in one after another, and only then do taps count and the countdown run. A tap,
// Decline or the end of the countdown leads into one closing chain, which closes the screen and
// then runs the chosen callback. Two flags steer this: raycastTarget says whether taps count, and
// isCloseing lets only the first closing through. OnShow sets both again for the next offer.
host::TweenEngine& Tweens() {
    return host::Host::Current().Tweens();
}

// Grows or shrinks a node's scale; a node the template lacks is skipped, its completion run at
// once so that the chain goes on.
void ScaleTo(host::Node* node, host::Vec2 scale, float seconds, host::EaseKind ease,
             host::Callback<> done = {}) {
    if (!node) {
        if (done) done();
        return;
    }
    auto tween = Tweens().Animate(*node, host::NodeProperty::Scale, scale, seconds).WithEase(ease);
    if (done) tween.WhenDone(std::move(done));
}

void SetScale(host::Node* node, host::Vec2 scale) {
    if (node) node->SetScale(scale);
}

void PlaySound(const char* name, float volume) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayerSound(name, volume);
}

// A callback slot of the payload: anything but a callback counts as none.
host::Callback<> CallbackAt(const host::Payload& paras, std::size_t index, const char* what) {
    if (const auto* callback = host::PayloadAt<host::Callback<>>(paras, index)) return *callback;
    host::Host::Current().GetLog().Warning(
        std::string("MessageBoxUI: the ") + what + " callback is missing or not a callback", "Zuq");
    return {};
}

// A bad score becomes 0 so that the box still opens. If it is the best score, SetData then takes a
// current score above 0 for a record.
int ScoreAt(const host::Payload& paras, std::size_t index, const char* what) {
    if (const int* score = host::PayloadAt<int>(paras, index)) return *score;
    host::Host::Current().GetLog().Warning(
        std::string("MessageBoxUI: the ") + what + " is missing or not a whole number; showing 0",
        "Zuq");
    return 0;
}
}  // namespace

namespace {
// The boxes and groups pop in and out with a small overshoot.
constexpr host::EaseKind kOutBack = host::EaseKind::OutBack;
}  // namespace

void MessageBoxUI::LoadAhead() {
    host::Host::Current().Resources().Prefetch(std::string(GlobalConst::PATH_UI) + NAME,
                                               host::AssetKind::Template);
}

void MessageBoxUI::OnInitialize(host::Node* uiRoot) {
    MessageBoxUIBase::OnInitialize(uiRoot);
    const std::pair<UIButton*, void (MessageBoxUI::*)()> buttons[] = {
        {Btn_BG, &MessageBoxUI::BtnEvnt_BG},
        {Btn_PlayAdsBtn, &MessageBoxUI::BtnEvnt_PlayAdsBtn},
    };
    for (const auto& [button, handler] : buttons) {
        // A missing button only takes away its tap; the countdown still closes the box.
        if (!button) continue;
        button->AddClickListener(host::Callback<>::Bind(this, handler));
        button->SetBtnSound("Close_UI", true);
    }
}

void MessageBoxUI::OnShow(const host::Payload& paras) {
    // A box kept from the last offer may still be celebrating.
    host::Host::Current().Sequences().Stop(_highScoreEffect);
    // One by one, so that any warnings come in the payload's order.
    const host::Callback<> confirm = CallbackAt(paras, 0, "confirm");
    const host::Callback<> cancel = CallbackAt(paras, 1, "cancel");
    const int maxScore = ScoreAt(paras, 2, "best score");
    const int currentScore = ScoreAt(paras, 3, "current score");
    // The order matters: SetData clears isCloseing and refills the countdown, InitCom sets the
    // scales that the opening grows from, and the opening blocks taps until it completes.
    SetData(confirm, cancel, maxScore, currentScore);
    InitCom();
    DoOpenAnimation();
}

void MessageBoxUI::OnClose() {
    StopUpdating();
    // While the box's own closing is under way its tweens are left to run, because the last one
    // delivers the answer.
    if (isCloseing) return;
    // Closed by someone else: the box stays where it is and chooses nothing later.
    isCloseing = true;
    raycastTarget = false;
    StopAnimations();
}

// The updator and the record effect both use this box, and the effect may run on Main's node,
// which does not go with the box, so both are stopped here.
void MessageBoxUI::OnDestory() {
    StopUpdating();
    host::Host::Current().Sequences().Stop(_highScoreEffect);
}

void MessageBoxUI::BtnEvnt_PlayAdsBtn() {
    // raycastTarget is false while the box opens and again from the moment it starts to close, so
    // a tap then does nothing.
    if (raycastTarget) DoCloseAnimation(true);
}

void MessageBoxUI::BtnEvnt_BG() {
    if (raycastTarget) DoCloseAnimation(false);
}

void MessageBoxUI::Decline() {
    if (isCloseing) return;
    // The opening stops where it is; its completion must not start the countdown.
    StopAnimations();
    DoCloseAnimation(false);
}

// Both slots are compared, since one callback may fill both. A drop during the closing still
// counts, because the slots are read only when the closing has finished.
void MessageBoxUI::DropAction(const host::Callback<>& action) {
    for (host::Callback<>* held : {&Confirm, &Cancel}) {
        if (*held == action) *held = {};
    }
}

void MessageBoxUI::SetData(const host::Callback<>& confirm, const host::Callback<>& cancel,
                           int maxScore, int currentScore) {
    Confirm = confirm;
    Cancel = cancel;
    isCloseing = false;
    // Kept for HighScoreEffect, which writes it over the old best that SetInfo shows first.
    _currentScore = currentScore;
    SetInfo(maxScore, currentScore);
    CountDownTime = MAXCOUNTDOWNTIME;
    if (Img_CountDown) Img_CountDown->fillAmount = 1;
    // Strictly above the best: with a best of 120, a score of 120 is no record and 121 is.
    isHighScore = maxScore < currentScore;
}

void MessageBoxUI::SetInfo(int maxScore, int currentScore) {
    if (Txt_HighScoreNum) Txt_HighScoreNum->SetText(std::to_string(maxScore));
    if (Txt_CurrentScoreNum) Txt_CurrentScoreNum->SetText(std::to_string(currentScore));
}

void MessageBoxUI::InitCom() {
    // The root keeps its width and loses only its height, so it unfolds; the groups start from
    // nothing in both directions.
    SetScale(Gobj_Root, {1, 0});
    for (host::Node* group : {Gobj_PlayAds, Gobj_CurrentScoreObj, Gobj_HighScoreObj, Gobj_HintObj})
        SetScale(group, {0, 0});
}

void MessageBoxUI::DoOpenAnimation() {
    raycastTarget = false;
    // The steps take 0.5 s for the root, 0.2 s for each score and 0.2 s for the last pair, so the
    // box is ready after 1.1 s. A missing node's step takes no time.
    ScaleTo(Gobj_Root, {1, 1}, 0.5f, kOutBack, [this] {
        ScaleTo(Gobj_HighScoreObj, {1, 1}, 0.2f, kOutBack, [this] {
            ScaleTo(Gobj_CurrentScoreObj, {1, 1}, 0.2f, kOutBack, [this] {
                ScaleTo(Gobj_HintObj, {1, 1}, 0.2f, kOutBack);
                // Starts together with the hint; only this tween carries the completion, so it
                // runs once.
                ScaleTo(Gobj_PlayAds, {1, 1}, 0.2f, kOutBack, [this] { OpenAnimationComplete(); });
            });
        });
    });
}

void MessageBoxUI::OpenAnimationComplete() {
    if (isHighScore) {
        // On Main, so that the sounds and the new best text finish whatever the box does.
        Main* main = Main::Instance();
        host::Node& owner = main ? main->GetNode() : *Tran_UIRoot;
        _highScoreEffect = host::Host::Current().Sequences().Start(owner, HighScoreEffect());
    }
    raycastTarget = true;
    // Added only now, so the opening takes nothing off the player's five seconds.
    Scheduler::Instance().AddUpdator(host::Callback<>::Bind(this, &MessageBoxUI::OnUpdate));
}

void MessageBoxUI::OnUpdate() {
    // The frame that uses up the time still returns here, and the next one declines. With 0.01 s
    // left and a frame of 0.016 s the time falls to -0.006, which the ring shows as 0.
    if (CountDownTime > 0) {
        CountDownTime -= host::Host::Current().GetClock().DeltaTime();
        if (Img_CountDown)
            Img_CountDown->fillAmount = std::max(0.0f, CountDownTime / MAXCOUNTDOWNTIME);
        return;
    }
    StopUpdating();
    if (raycastTarget) DoCloseAnimation(false);
}

void MessageBoxUI::DoCloseAnimation(bool state) {
    // The first closing decides the answer; a later call, whatever its state, is ignored.
    if (isCloseing) return;
    raycastTarget = false;
    isCloseing = true;
    StopUpdating();
    ScaleTo(Gobj_HintObj, {0, 0}, 0.1f, kOutBack, [this, state] {
        ScaleTo(Gobj_PlayAds, {0, 0}, 0.1f, kOutBack, [this, state] {
            ScaleTo(Gobj_CurrentScoreObj, {0, 0}, 0.1f, kOutBack, [this, state] {
                ScaleTo(Gobj_HighScoreObj, {0, 0}, 0.1f, kOutBack);
                // Shrinks along with the best score, after three steps of 0.1 s, so the answer
                // comes about 0.7 s after the choice.
                ScaleTo(Gobj_Root, {1, 0}, 0.4f, host::EaseKind::OutQuad,
                        [this, state] { OnCloseAnimationComplete(state); });
            });
        });
    });
}

void MessageBoxUI::OnCloseAnimationComplete(bool state) {
    // Closed before the callback runs: if the callback showed the next offer first, this call
    // would close that one.
    UIManager::Instance().CloseGameUI(NAME, {});
    // Through a copy: the callback may show the next offer, which resets this box.
    host::Callback<> chosen = state ? Confirm : Cancel;
    chosen();
}

host::Sequence MessageBoxUI::HighScoreEffect() {
    PlaySound("Boom", 0.8f);
    // Without the effect asset the sounds and the new best still follow.
    if (auto effect = ResourceManager::Instance()->LoadEffectObj("eff_Adsnewhighscore"))
        CommonFunction::InstantiateGameObject(effect.get(), Gobk_EffectObj);
    co_await host::WaitSeconds{0.2f};
    PlaySound("NewRecord", 0.8f);
    if (Txt_HighScoreNum) {
        Txt_HighScoreNum->SetText(std::to_string(_currentScore));
        host::Node* best = &Txt_HighScoreNum->GetNode();
        ScaleTo(best, {2, 2}, 0.3f, host::EaseKind::OutBack, [best] {
            ScaleTo(best, {1, 1}, 0.2f, host::EaseKind::OutBack);
        });
    }
    // As long as the growth to double size above, so the cheer comes as the number starts to
    // shrink back.
    co_await host::WaitSeconds{0.3f};
    PlaySound("Cheer", 0.6f);
}

// Lists the nodes that the opening and closing chains scale; one added to those chains must be
// added here too. The best score's text is not among them, so its own pop goes on.
void MessageBoxUI::StopAnimations() {
    for (host::Node* node :
         {Gobj_Root, Gobj_HighScoreObj, Gobj_CurrentScoreObj, Gobj_HintObj, Gobj_PlayAds}) {
        if (node) Tweens().KillByTarget(node);
    }
}

// An equal Bind of the same object and method names the updator, so no handle is kept. It is also
// called when none was added, as on a decline during the opening.
void MessageBoxUI::StopUpdating() {
    Scheduler::Instance().RemoveUpdator(host::Callback<>::Bind(this, &MessageBoxUI::OnUpdate));
}
