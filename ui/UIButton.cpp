// The game's button: its click sound, its cooldown, and its hover and press callbacks.
#include "ui/UIButton.h"

#include "frame/Scheduler.h"
#include "frame/SoundManager.h"
#include "host/widgets/ImageWidget.h"

// Attaches the button's own click listeners, sound first and then the cooldown if _cdTimer is
// above 0, and takes them off in OnDestroyed. With a cooldown, a click runs CDControl, which stops
// the image from receiving touches and starts a timer that ends in EnableBtnClick. Handlers are
// bound anew at each use, so removal relies on equal bindings matching.
void UIButton::OnCreated() {
    ButtonWidget::OnCreated();
    AddSoundListener();
    if (_cdTimer > 0) AddClickListener(CDHandler());
}

void UIButton::OnDestroyed() {
    RemoveSoundListener();
    if (_cdTimer > 0) RemoveClickListener(CDHandler());
    // The timer is bound to this button and must not outlive it. The scheduler is reached only
    // while a host is current, as at shutdown it may already be gone.
    if (host::Host::HasCurrent()) Scheduler::Instance().RemoveTimer(EnableHandler());
    ButtonWidget::OnDestroyed();
}

void UIButton::SetBtnNeedSound(bool need) {
    if (need) {
        // The flag keeps repeated calls from adding a second listener, which would play the sound
        // twice per click.
        if (!_hasAddListener) AddClickListener(SoundHandler());
        _hasAddListener = true;
    } else {
        if (_hasAddListener) RemoveClickListener(SoundHandler());
        _hasAddListener = false;
    }
}

void UIButton::SetBtnSound(const std::string& name, bool need) {
    if (!name.empty()) _btnSound = name;
    SetBtnNeedSound(need);
}

void UIButton::PlaySound() {
    if (_btnSound.empty()) _btnSound = DEFAULT_BTN_SOUND;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick(_btnSound);
}

void UIButton::SetCDTimer(float v) {
    // Compares with the old value, so _cdTimer is set last: 0 to 2 adds the listener, 2 to 5
    // changes only the length, 5 to 0 removes it.
    if (v > 0 && _cdTimer <= 0) AddClickListener(CDHandler());
    if (v <= 0 && _cdTimer > 0) RemoveClickListener(CDHandler());
    _cdTimer = v;
}

void UIButton::SetReceivesTouches(bool on) {
    if (host::ImageWidget* image = GetNode().GetComponent<host::ImageWidget>()) {
        image->raycastTarget = on;
    }
}

void UIButton::CDControl() {
    SetReceivesTouches(false);
    Scheduler& scheduler = Scheduler::Instance();
    // Drops a timer still pending, so the new cooldown runs its full length.
    scheduler.RemoveTimer(EnableHandler());
    scheduler.AddTimer(_cdTimer, false, EnableHandler());
}

void UIButton::EnableBtnClick() {
    SetReceivesTouches(true);
}

void UIButton::OnPointerEnter(const host::PointerData& data) {
    ButtonWidget::OnPointerEnter(data);
    onHover(true);
}

void UIButton::OnPointerExit(const host::PointerData& data) {
    ButtonWidget::OnPointerExit(data);
    onHover(false);
}

void UIButton::OnPointerDown(const host::PointerData& data) {
    ButtonWidget::OnPointerDown(data);
    onPress(true);
}

void UIButton::OnPointerUp(const host::PointerData& data) {
    ButtonWidget::OnPointerUp(data);
    onPress(false);
}
