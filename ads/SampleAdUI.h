#pragma once

#include "host/scene/Component.h"

namespace host {
class ImageWidget;
class Node;
class TextWidget;
}  // namespace host
namespace sdk {
class SimulatedMediationSdk;
}
class UIButton;

// What the simulated mediation SDK has on screen, drawn by the game on the top canvas: a
// full-screen sample interstitial (its close button once it may close) and a full-screen sample
// video (a countdown ring, Skip, then "Reward earned" and Close), both over everything, and the
// banner strip at the bottom centre, over the boards and the menu but under the overlays. The
// full-screen panels' background takes every touch, so the game under them gets none. Not a
// screen of the screen manager: an ad is no part of the game's screens.
class SampleAdUI : public host::Component {
  public:
    static constexpr const char* NAME = "SampleAdUI";

    // The overlay on the top canvas, made from Prefabs/UI/SampleAdUI on first call; null without
    // a top canvas or a simulated SDK (a test that installed an SDK of its own).
    static SampleAdUI* Ensure();

    void BtnEvnt_Close();
    void BtnEvnt_Skip();

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    void Bind();
    void Refresh();
    void ShowCountdown();
    bool ShowsFullScreen() const;

    sdk::SimulatedMediationSdk* _sdk = nullptr;
    host::Node* Gobj_Banner = nullptr;
    host::Node* Gobj_Interstitial = nullptr;
    host::Node* Gobj_Interstitial_CloseIn = nullptr;
    host::TextWidget* Txt_Interstitial_Seconds = nullptr;
    UIButton* Btn_Interstitial_Close = nullptr;
    host::Node* Gobj_Video = nullptr;
    host::ImageWidget* Img_Video_Ring = nullptr;
    host::TextWidget* Txt_Video_Seconds = nullptr;
    host::Node* Gobj_Video_Watch = nullptr;
    host::Node* Gobj_Video_RewardEarned = nullptr;
    host::Node* Gobj_Video_RewardIcon = nullptr;
    UIButton* Btn_Video_Skip = nullptr;
    UIButton* Btn_Video_Close = nullptr;
};
