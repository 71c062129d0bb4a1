// The main menu: mode pages, best score, Start, reset, sound, store link, animations.
#include "ui/MenuUI.h"

#include <algorithm>
#include <string>

#include "board/CommonFunction.h"
#include "frame/GameState.h"
#include "frame/Main.h"
#include "frame/MessageCenter.h"
#include "frame/MessageID.h"
#include "frame/ResourceManager.h"
#include "frame/SoundManager.h"
#include "host/runtime/Host.h"
#include "host/widgets/ImageWidget.h"
#include "persistence/ModeFacts.h"
#include "persistence/PlayerData.h"
#include "ui/HintManager.h"
#include "ui/RingsPicture.h"
#include "ui/StoreLink.h"
#include "ui/UIManager.h"

namespace {
// Runs the main menu: ties the buttons to their handlers, keeps the page view and the stored game
// mode in step, and shows that mode's best score. A turned page goes through OnPageChanged into
// PlayerData, and a mode change reported by PlayerData comes back through OnGameModeChanged, which
// moves the view; ModeFacts maps between modes and pages. Listeners are bound in OnInitialize,
// while OnShow refreshes what is displayed through Initialize. OnDestory withdraws callbacks that
// other objects hold.
PlayerData& Data() {
    return *PlayerData::Instance();
}
// Gives null both for a missing button and for one whose node has no image, so callers need a
// single check.
host::ImageWidget* ImageOf(UIButton* button) {
    return button ? button->GetNode().GetComponent<host::ImageWidget>() : nullptr;
}
}  // namespace

void MenuUI::OnInitialize(host::Node* uiRoot) {
    MenuUIBase::OnInitialize(uiRoot);
    BindingBtnEvent();
}

void MenuUI::BindingBtnEvent() {
    const std::pair<UIButton*, void (MenuUI::*)()> buttons[] = {
        {Btn_StartGameBtn, &MenuUI::BtnEvnt_StartGameBtn},
        {Btn_RestBtn, &MenuUI::BtnEvnt_RestBtn},
        {Btn_SoundBtn, &MenuUI::BtnEvnt_SoundBtn},
        {Btn_StarBtn, &MenuUI::BtnEvnt_StarBtn},
        {Btn_IncBtn, &MenuUI::BtnEvent_IncBtn},
        {Btn_DecBtn, &MenuUI::BtnEvent_DecBtn},
        {Btn_HelpBtn, &MenuUI::BtnEvnt_HelpBtn},
        {Btn_GameModesBtn, &MenuUI::BtnEvnt_GameModesBtn},
    };
    // A button the template lacks is skipped, and the others are still bound.
    for (const auto& [button, handler] : buttons) {
        if (button) button->AddClickListener(host::Callback<>::Bind(this, handler));
    }
    if (PGV_PageView)
        PGV_PageView->OnPageChange = host::Callback<int>::Bind(this, &MenuUI::OnPageChanged);
}

void MenuUI::OnShow(const host::Payload&) {
    Initialize();
}

// Withdraws what could otherwise call into this menu after it is gone: the sequence waiting for
// the close animation, the reset action given to HintManager and the mode callback in PlayerData.
void MenuUI::OnDestory() {
    host::Host::Current().Sequences().Stop(_closeWait);
    HintManager::Instance().ForgetAction(host::Callback<>::Bind(this, &MenuUI::ResetConfirmed));
    PlayerData* data = PlayerData::Instance();
    // The slot holds one callback, so it is cleared only while it still holds this menu's own; one
    // set by someone else since then stays.
    if (data && data->ChangeGameMode ==
                    host::Callback<::GameMode>::Bind(this, &MenuUI::OnGameModeChanged)) {
        data->ChangeGameMode = {};
    }
}

void MenuUI::DoShowAnimation() {
    if (UIAnimation) UIAnimation->Play("OpenMenuUI");
    SoundManager::Instance()->PlayerSound("sss", 1.0f);
}

void MenuUI::DoCloseAnimation(const host::Callback<>& callback) {
    if (UIAnimation) UIAnimation->Play("CloseMenuUI");
    SoundManager::Instance()->PlayerSound("sss", 1.0f);
    if (!callback) return;
    // The wait runs on Main's node, so it does not depend on the menu's own node. With no Main
    // there is nothing to run it on, and the callback is called at once, without waiting for the
    // animation.
    Main* main = Main::Instance();
    if (!main) {
        callback();
        return;
    }
    _closeWait =
        host::Host::Current().Sequences().Start(main->GetNode(), WaitCloseAnimation(callback));
}

// Looks once a frame whether the animation still plays, then runs the callback; with no animation
// it does so without waiting. The callback is taken by value because the coroutine needs its own
// copy across the frames.
host::Sequence MenuUI::WaitCloseAnimation(host::Callback<> callback) {
    while (UIAnimation && UIAnimation->IsPlaying()) co_await host::NextFrame{};
    callback();
}

void MenuUI::OnChangeLanguage(EAppLanguage) {
    SetUIImagByLanguage();
}

// Besides the menu-state id (which nothing sends), the palette switch: the rings on the
// pages are redrawn as the mode-selection panel over the menu flips it.
std::optional<std::vector<uint32_t>> MenuUI::NotificationRegister() {
    return std::vector<uint32_t>{MessageID::UI_GAME_ENTERMENUSTATE,
                                 MessageID::UI_GAME_CHANGE_COLORMODE};
}

void MenuUI::NotificationHandle(uint32_t msgID, const host::Payload&) {
    if (msgID == MessageID::UI_GAME_CHANGE_COLORMODE) RefreshRingPictures();
}

// The change of state is handed over as the close callback instead of being made here. The lambda
// captures nothing, so it does not depend on the menu that is closing.
void MenuUI::BtnEvnt_StartGameBtn() {
    UIManager::Instance().CloseGameUI(
        NAME, [] { Main::Instance()->ChangeState(GameState::StateName()); });
}

void MenuUI::BtnEvnt_RestBtn() {
    // Nothing is reset yet; ResetConfirmed does that when the action is run. OnDestory builds the
    // same binding to have it forgotten, so the two must stay alike.
    HintManager::Instance().ResetTheGame(host::Callback<>::Bind(this, &MenuUI::ResetConfirmed));
}

void MenuUI::ResetConfirmed() {
    MessageCenter::Instance().NotifyObserver(MessageID::UI_GAME_RESET, {});
    // Has to come before SetRestBtnState, which reads this state: Ready is not Playing, so the
    // reset button goes off.
    Data().SetGameState(GamePlayState::Ready);
    SetRestBtnState();
}

void MenuUI::BtnEvnt_HelpBtn() {
    UIManager::Instance().ShowGameUI("HowToPlayUI", {});
}

void MenuUI::BtnEvnt_GameModesBtn() {
    UIManager::Instance().ShowGameUI("GameModeUI", {});
}

void MenuUI::BtnEvnt_SoundBtn() {
    SoundManager& sound = *SoundManager::Instance();
    sound.SetMusicMute(!sound.IsMute());
    SetSoundBtnState();
}

void MenuUI::BtnEvnt_StarBtn() {
    // Coming back from the store is no reason for an interstitial; when nothing takes the link
    // the player is told, and a later resume still may show one.
    FollowStoreLink(CommonFunction::OpenAPPinMarket(host::Host::ApplicationIdentifier()));
}

void MenuUI::BtnEvent_IncBtn() {
    // The page number is not checked here; SetIncAndDecBtnState switches off the arrow that would
    // lead past an end.
    if (PGV_PageView) PGV_PageView->GoToPageBySmooting(PGV_PageView->CurrentPage() + 1);
}

void MenuUI::BtnEvent_DecBtn() {
    if (PGV_PageView) PGV_PageView->GoToPageBySmooting(PGV_PageView->CurrentPage() - 1);
}

// The order matters. The page view is set up before its pages are asked for, and
// SelectThePageOnShow may replace the stored mode, so it runs before the steps that read that mode
// for the score and the page.
void MenuUI::Initialize() {
    if (PGV_PageView) PGV_PageView->InitCom();
    Data().ChangeGameMode = host::Callback<::GameMode>::Bind(this, &MenuUI::OnGameModeChanged);
    SelectThePageOnShow();
    SetGameMode(Data().GetGameMode());
    SetSoundBtnState();
    SetUIImagByLanguage();
    SetCurrentPage();
    SetRestBtnState();
    RefreshRingPictures();
}

void MenuUI::SetGameMode(::GameMode mode) {
    const int score = Data().GetMaxScore(mode);
    if (!Txt_MaxScoreTxt) return;
    Txt_MaxScoreTxt->SetText(std::to_string(score));
    host::Node& text = Txt_MaxScoreTxt->GetNode();
    host::TweenEngine& tweens = host::Host::Current().Tweens();
    // The score grows to one and a half times its size in 0.1 seconds, and the end of that tween
    // starts a second one back to 1. Starting both at once would have them work against each other
    // on the same scale.
    tweens.Animate(text, host::NodeProperty::Scale, {1.5f, 1.5f}, 0.1f)
        .WithEase(host::EaseKind::OutBack)
        .WhenDone([&text] {
            host::Host::Current()
                .Tweens()
                .Animate(text, host::NodeProperty::Scale, {1, 1}, 0.1f)
                .WithEase(host::EaseKind::OutBack);
        });
}

void MenuUI::OnGameModeChanged(::GameMode mode) {
    SetGameMode(mode);
    // A mode picked elsewhere (the mode-selection panel, a start from the command line) brings
    // its page into view; a value with no page leaves the view as it is.
    if (HasPage(mode)) SetCurrentPage();
}

// A mode without facts and a mode whose page lies outside the view both count as having no page.
// With three boundaries, pages 0 to 2 pass and page 3 does not.
bool MenuUI::HasPage(::GameMode mode) const {
    const ModeFacts* facts = ModeFacts::Find(mode);
    const int page = facts ? facts->menuPage : ModeFacts::kNoMenuPage;
    return PGV_PageView && page >= 0 && page < static_cast<int>(PGV_PageView->Boundaries().size());
}

// When the stored mode has no page, the mode of the page in view is stored instead, so that the
// score belongs to the page the player sees. A stored mode that has a page is left alone.
void MenuUI::SelectThePageOnShow() {
    // Without pages (a broken template) there is nothing on show to go by.
    if (!PGV_PageView || PGV_PageView->Boundaries().empty() || HasPage(Data().GetGameMode())) {
        return;
    }
    // Before the first page is reported the view stands at its start, on the first page.
    const int shown = std::max(PGV_PageView->CurrentPage(), 0);
    if (const ModeFacts* facts = ModeFacts::FindByMenuPage(shown)) Data().SetGameMode(facts->mode);
}

void MenuUI::SetSoundBtnState() {
    host::ImageWidget* image = ImageOf(Btn_SoundBtn);
    if (!image) return;
    image->SetSprite(ResourceManager::Instance()->LoadSprite(
        SoundManager::Instance()->IsMute() ? "SoundClose" : "SoundOpen"));
}

void MenuUI::SetUIImagByLanguage() {
    host::ImageWidget* image = ImageOf(Btn_GameModesBtn);
    if (!image) return;
    image->SetSprite(ResourceManager::Instance()->LoadSprite(
        Data().CurrenLanguage() == EAppLanguage::Chinese ? "GameMode_CN" : "GameMode"));
    // Takes its size from the sprite, so it has to follow SetSprite.
    image->SetNativeSize();
}

void MenuUI::SetCurrentPage() {
    const ModeFacts* facts = ModeFacts::Find(Data().GetGameMode());
    if (PGV_PageView)
        PGV_PageView->SetCurrentPage(facts ? facts->menuPage : ModeFacts::kNoMenuPage);
}

// The mode is stored first because SetPageInfo reads it back from PlayerData and is not given the
// index. A page that no mode claims leaves the stored mode, and so the score and arrows, as they
// were.
void MenuUI::OnPageChanged(int index) {
    if (const ModeFacts* facts = ModeFacts::FindByMenuPage(index)) Data().SetGameMode(facts->mode);
    SetPageInfo();
}

void MenuUI::SetPageInfo() {
    SetIncAndDecBtnState();
    SetGameMode(Data().GetGameMode());
}

void MenuUI::SetIncAndDecBtnState() {
    // No way back from the first page, nor on from the last.
    const ModeFacts* facts = ModeFacts::Find(Data().GetGameMode());
    // The page comes from the stored mode, not from the page view, so the mode must be up to date
    // before this is called.
    const int page = facts ? facts->menuPage : ModeFacts::kNoMenuPage;
    if (Btn_DecBtn) Btn_DecBtn->interactable = page != 0;
    // The next page counts as present when some mode claims it: on page 1 the arrow stays on if a
    // mode has page 2.
    if (Btn_IncBtn) Btn_IncBtn->interactable = ModeFacts::FindByMenuPage(page + 1) != nullptr;
    SetRestBtnState();
}

// Reads the state at the moment of the call and does not follow it, so code that changes the state
// while the menu is up has to call this afterwards, as ResetConfirmed does.
void MenuUI::SetRestBtnState() {
    if (Btn_RestBtn) Btn_RestBtn->interactable = Data().GetGameState() == GamePlayState::Playing;
}

void MenuUI::RefreshRingPictures() {
    // The root is null until OnInitialize has run, and there are no pictures to redraw before
    // that.
    if (!Tran_UIRoot) return;
    for (RingsPicture* picture : Tran_UIRoot->GetComponentsInChildren<RingsPicture>(true)) {
        picture->Refresh();
    }
}
