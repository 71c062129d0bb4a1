// SampleAdUI: what the simulated mediation SDK draws: full-screen sample ads and the banner.
#pragma once

#include "host/core/Callback.h"
#include "host/scene/Component.h"

namespace host {
class ButtonWidget;
class ImageWidget;
class Node;
class TextWidget;
}  // namespace host

namespace sdk {

class SimulatedMediationSdk;

// What the simulated mediation SDK has on screen, drawn on the canvas the app gives it (the
// game's top canvas): a full-screen sample interstitial (its close button once it may close) and
// a full-screen sample video (a countdown ring, Skip, then "Reward earned" and Close), both over
// everything, and the banner strip at the bottom centre, over the boards and the menu but under
// the overlays. The full-screen panels' background takes every touch, so the app under them gets
// none. Built on the host's widgets alone, from the template Prefabs/UI/SampleAdUI: an ad is no
// part of the app's screens.
class SampleAdUI : public host::Component {
  public:
    static constexpr const char* NAME = "SampleAdUI";
    static constexpr const char* TEMPLATE = "Prefabs/UI/SampleAdUI";

    // The overlay on `canvas`, made from Prefabs/UI/SampleAdUI on first call; null without a
    // canvas or a simulated SDK (a test that installed an SDK of its own).
    static SampleAdUI* Ensure(host::Node* canvas);

    // Called on a tap of Close or Skip before the SDK hears of it: where the app plays its
    // button click.
    host::Callback<> onButtonClick;

    void BtnEvnt_Close();
    void BtnEvnt_Skip();

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Bind();
    void Clicked() { onButtonClick(); }
    void Refresh();
    void ShowCountdown();
    // In front of everything while a full-screen ad is up; under the overlays for the banner.
    void TakeItsPlace();
    bool ShowsFullScreen() const;

    SimulatedMediationSdk* _sdk = nullptr;
    host::Node* Gobj_Banner = nullptr;
    host::Node* Gobj_Interstitial = nullptr;
    host::Node* Gobj_Interstitial_CloseIn = nullptr;
    host::TextWidget* Txt_Interstitial_Seconds = nullptr;
    host::ButtonWidget* Btn_Interstitial_Close = nullptr;
    host::Node* Gobj_Video = nullptr;
    host::ImageWidget* Img_Video_Ring = nullptr;
    host::TextWidget* Txt_Video_Seconds = nullptr;
    host::Node* Gobj_Video_Watch = nullptr;
    host::Node* Gobj_Video_RewardEarned = nullptr;
    host::Node* Gobj_Video_RewardIcon = nullptr;
    host::ButtonWidget* Btn_Video_Skip = nullptr;
    host::ButtonWidget* Btn_Video_Close = nullptr;
};

}  // namespace sdk
