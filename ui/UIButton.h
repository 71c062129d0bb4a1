// UIButton: the game's button, with a click sound and an optional cooldown.
#pragma once

#include <string>

#include "host/core/Callback.h"
#include "host/widgets/ButtonWidget.h"

// The game's button: a click sound, an optional click cooldown, hover and press callbacks.
// The sound and the cooldown are attached when the button is made, so on a click they run
// before the handlers the screens attach later.
class UIButton : public host::ButtonWidget {
  public:
    static constexpr const char* DEFAULT_BTN_SOUND = "click";

    host::Callback<bool> onHover;
    host::Callback<bool> onPress;

    void SetBtnNeedSound(bool need);
    void SetBtnSound(const std::string& name, bool need);
    void AddSoundListener() { SetBtnNeedSound(true); }
    void RemoveSoundListener() { SetBtnNeedSound(false); }
    void PlaySound();

    float CDTimer() const { return _cdTimer; }
    void SetCDTimer(float v);
    void CDControl();
    void EnableBtnClick();

    const std::string& BtnSound() const { return _btnSound; }

    // Template fields: "_btnSound", "_cdTimer", and those of a plain button.
    std::string _btnSound = "Jump_UI";
    float _cdTimer = 0;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnPointerEnter(const host::PointerData& data) override;
    void OnPointerExit(const host::PointerData& data) override;
    void OnPointerDown(const host::PointerData& data) override;
    void OnPointerUp(const host::PointerData& data) override;

  private:
    host::Callback<> SoundHandler() { return host::Callback<>::Bind(this, &UIButton::PlaySound); }
    host::Callback<> CDHandler() { return host::Callback<>::Bind(this, &UIButton::CDControl); }
    host::Callback<> EnableHandler() {
        return host::Callback<>::Bind(this, &UIButton::EnableBtnClick);
    }
    void SetReceivesTouches(bool on);

    bool _hasAddListener = false;
};
