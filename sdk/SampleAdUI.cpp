// Binding and refreshing the sample ads on screen: interstitial, video countdown, banner.
#include "sdk/SampleAdUI.h"

#include <cmath>
#include <string>

#include "host/runtime/Host.h"
#include "host/scene/Template.h"
#include "host/widgets/ButtonWidget.h"
#include "host/widgets/ImageWidget.h"
#include "host/widgets/TextWidget.h"
#include "sdk/SimulatedMediationSdk.h"

namespace sdk {

namespace {
constexpr const char* kTag = "MediationSdk";

// A missing node costs one error line and gives null. The code that uses the bound members tests
// them for null, so a template lacking a part still shows the rest.
host::Node* BindNode(host::Node* root, const char* path) {
    host::Node* node = root->Find(path);
    if (!node) {
        host::Host::Current().GetLog().Error(
            std::string(SampleAdUI::NAME) + ": the template has no node at \"" + path + "\"", kTag);
    }
    return node;
}

// Like BindNode, but for a component: a missing node and a node without a T both give null and the
// same error line.
template <class T>
T* BindComponent(host::Node* root, const char* path) {
    host::Node* node = root->Find(path);
    T* found = node ? node->GetComponent<T>() : nullptr;
    if (!found) {
        host::Host::Current().GetLog().Error(std::string(SampleAdUI::NAME) +
                                                 ": the template has no " +
                                                 host::SimpleTypeName<T>() + " at \"" + path + "\"",
                                             kTag);
    }
    return found;
}
}  // namespace

// Returns the canvas's existing ad UI or builds one from the template. Null means there is no
// canvas, a test's binding is in use, or the template could not be loaded or built.
SampleAdUI* SampleAdUI::Ensure(host::Node* canvas) {
    if (!canvas) return nullptr;
    // Found by the name that SetName gives the root below. If the two names differed, each call
    // would build another copy.
    if (host::Node* made = canvas->FindChild(NAME)) return made->GetComponent<SampleAdUI>();
    // Besides ruling out an installed binding, this call creates the simulated SDK when none is
    // running, so that OnCreated can find it; FindSimulatedMediation there never creates one.
    if (!SimulatedMediation()) return nullptr;
    host::Host& h = host::Host::Current();
    auto asset = std::dynamic_pointer_cast<const host::JsonAsset>(
        h.Resources().Load(TEMPLATE, host::AssetKind::Template));
    if (!asset) {
        h.GetLog().Error(std::string(TEMPLATE) + " is missing: no sample ads on screen", kTag);
        return nullptr;
    }
    host::Node* root = host::InstantiateTemplate(*asset->Shape(), std::string(TEMPLATE) + ".json",
                                                 *canvas, h.Components(), h.GetLog());
    if (!root) return nullptr;
    root->SetName(NAME);
    // Anchors at opposite corners with no extra size stretch the root over the whole canvas.
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    return &root->AddComponent<SampleAdUI>();
}

void SampleAdUI::OnCreated() {
    // Bind comes first because Refresh and TakeItsPlace work through the pointers it fills. The
    // Refresh below then picks up an ad that was already on screen before the subscription.
    Bind();
    _sdk = FindSimulatedMediation();
    if (_sdk) _sdk->OnScreenChanged.Subscribe(host::Callback<>::Bind(this, &SampleAdUI::Refresh));
    Refresh();
    // Made when an ad first shows, it is in its place before that frame is drawn.
    TakeItsPlace();
}

// The stored pointer is compared with the SDK found now before it is followed, since it may point
// to an object that is already gone.
void SampleAdUI::OnDestroyed() {
    // The SDK may have gone first, when the host shuts down.
    if (_sdk && _sdk == FindSimulatedMediation()) {
        // Names the same object and method as the subscription in OnCreated, which is how the
        // listener to remove is identified.
        _sdk->OnScreenChanged.Unsubscribe(host::Callback<>::Bind(this, &SampleAdUI::Refresh));
    }
}

void SampleAdUI::Bind() {
    host::Node* root = &GetNode();
    Gobj_Banner = BindNode(root, "Banner");
    Gobj_Interstitial = BindNode(root, "Interstitial");
    Gobj_Interstitial_CloseIn = BindNode(root, "Interstitial/Panel/CloseIn");
    Txt_Interstitial_Seconds =
        BindComponent<host::TextWidget>(root, "Interstitial/Panel/CloseIn/Seconds");
    Btn_Interstitial_Close = BindComponent<host::ButtonWidget>(root, "Interstitial/Panel/Close");
    Gobj_Video = BindNode(root, "Video");
    Img_Video_Ring = BindComponent<host::ImageWidget>(root, "Video/Panel/Ring");
    Txt_Video_Seconds = BindComponent<host::TextWidget>(root, "Video/Panel/Seconds");
    Gobj_Video_Watch = BindNode(root, "Video/Panel/Watch");
    Gobj_Video_RewardEarned = BindNode(root, "Video/Panel/RewardEarned");
    Gobj_Video_RewardIcon = BindNode(root, "Video/Panel/RewardIcon");
    Btn_Video_Skip = BindComponent<host::ButtonWidget>(root, "Video/Panel/Skip");
    Btn_Video_Close = BindComponent<host::ButtonWidget>(root, "Video/Panel/Close");

    // The click first, then the answer, as on the app's own buttons.
    const auto click = host::Callback<>::Bind(this, &SampleAdUI::Clicked);
    const auto close = host::Callback<>::Bind(this, &SampleAdUI::BtnEvnt_Close);
    // This loop adds the click listener to all three buttons before any of them gets its answer
    // below, which keeps the order stated above.
    for (host::ButtonWidget* b : {Btn_Interstitial_Close, Btn_Video_Close, Btn_Video_Skip}) {
        if (b) b->AddClickListener(click);
    }
    if (Btn_Interstitial_Close) Btn_Interstitial_Close->AddClickListener(close);
    if (Btn_Video_Close) Btn_Video_Close->AddClickListener(close);
    if (Btn_Video_Skip) {
        Btn_Video_Skip->AddClickListener(host::Callback<>::Bind(this, &SampleAdUI::BtnEvnt_Skip));
    }
    // The backgrounds are buttons with no listener: they only keep touches from the app, silently.
    for (const char* bg : {"Interstitial/BG", "Video/BG"})
        BindComponent<host::ButtonWidget>(root, bg);
}

void SampleAdUI::BtnEvnt_Close() {
    if (_sdk) _sdk->CloseAd();
}

void SampleAdUI::BtnEvnt_Skip() {
    if (_sdk) _sdk->SkipVideo();
}

// Judges by the nodes' own active flags, so it tells what the last Refresh put on screen. A node
// missing from the template counts as not shown.
bool SampleAdUI::ShowsFullScreen() const {
    return (Gobj_Interstitial && Gobj_Interstitial->ActiveSelf()) ||
           (Gobj_Video && Gobj_Video->ActiveSelf());
}

void SampleAdUI::Refresh() {
    // Stands in when there is no SDK. It is a named local because `ad` is a reference that may
    // point to it until the function ends.
    const SampleAdScreen none;
    const SampleAdScreen& ad = _sdk ? _sdk->AdOnScreen() : none;
    const bool interstitial = ad.kind == SampleAdKind::Interstitial;
    const bool video = ad.kind == SampleAdKind::RewardedVideo;
    if (Gobj_Interstitial) Gobj_Interstitial->SetActive(interstitial);
    // The countdown and the close button exclude each other: the first shows until the ad is
    // closable, the second from then on.
    if (Gobj_Interstitial_CloseIn) Gobj_Interstitial_CloseIn->SetActive(!ad.closable);
    if (Btn_Interstitial_Close) Btn_Interstitial_Close->GetNode().SetActive(ad.closable);
    if (Gobj_Video) Gobj_Video->SetActive(video);
    // The reward flips the video panel as a whole: before it, the watch hint and the skip button;
    // after it, the earned note, the icon and the close button.
    if (Gobj_Video_Watch) Gobj_Video_Watch->SetActive(!ad.rewardEarned);
    if (Gobj_Video_RewardEarned) Gobj_Video_RewardEarned->SetActive(ad.rewardEarned);
    if (Gobj_Video_RewardIcon) Gobj_Video_RewardIcon->SetActive(ad.rewardEarned);
    if (Btn_Video_Skip) Btn_Video_Skip->GetNode().SetActive(!ad.rewardEarned);
    if (Btn_Video_Close) Btn_Video_Close->GetNode().SetActive(ad.rewardEarned);

    const auto banners = _sdk ? _sdk->VisibleBanners() : std::vector<SampleBanner>{};
    if (Gobj_Banner) {
        Gobj_Banner->SetActive(!banners.empty());
        if (!banners.empty()) {
            // There is a single strip, so the first visible banner alone decides its edge and
            // height.
            const bool top = banners.front().position == BannerPosition::TopCenter;
            const host::Vec2 edge{0.5f, top ? 1.0f : 0.0f};
            // Anchors and pivot share one point, (0.5, 1) for the top or (0.5, 0) for the bottom,
            // so the strip lies against that edge and grows inwards with its height. Its width
            // stays as the template gave it.
            Gobj_Banner->SetAnchors(edge, edge);
            Gobj_Banner->SetPivot(edge);
            Gobj_Banner->SetSizeDelta({Gobj_Banner->SizeDelta().x, banners.front().height});
        }
    }
    // Fills in the numbers at once, so a newly shown ad does not start with the text left from the
    // template or the ad before.
    ShowCountdown();
}

void SampleAdUI::ShowCountdown() {
    if (!_sdk) return;
    const SampleAdScreen& ad = _sdk->AdOnScreen();
    // Rounded up, so 4.2 seconds left reads 5, and 0 appears only when the time has run out.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(ad.secondsLeft)));
    if (ad.kind == SampleAdKind::Interstitial && Txt_Interstitial_Seconds) {
        Txt_Interstitial_Seconds->SetText(seconds);
    }
    if (ad.kind == SampleAdKind::RewardedVideo) {
        // The full length comes from the current settings: with videoSeconds at 5 and 2 seconds
        // left the ring is filled to 0.4. The settings allow a length of 0, hence the test before
        // the division.
        const float total = _sdk->Settings().videoSeconds;
        if (Txt_Video_Seconds) Txt_Video_Seconds->SetText(ad.rewardEarned ? "" : seconds);
        // The ring drains with the time left and closes again around the reward.
        if (Img_Video_Ring) {
            Img_Video_Ring->fillAmount = ad.rewardEarned ? 1
                                         : total > 0     ? ad.secondsLeft / total
                                                         : 0;
        }
    }
}

// The time left is read anew each frame without a full Refresh. The place is checked each frame
// too, because screens opened or closed since then may have changed the order of the siblings.
void SampleAdUI::OnFrame() {
    ShowCountdown();
    TakeItsPlace();
}

void SampleAdUI::TakeItsPlace() {
    // A full-screen ad stays in front of everything, screens shown after it included. The
    // banner strip goes with the game's own screens: behind every overlay of the top canvas, so
    // that a box's dimming covers it as it covers the board, and over the boards and the menu.
    host::Node* parent = GetNode().Parent();
    if (!parent) return;
    // Later siblings are drawn in front, so the last index is the front and 0 the back.
    const int last = static_cast<int>(parent->ChildCount()) - 1;
    if (ShowsFullScreen()) {
        // Moves only when not already in front, so the sibling order is not touched every frame.
        // With neither a full-screen ad nor a banner showing, the node stays where it is.
        if (GetNode().SiblingIndex() != last) GetNode().SetAsLastSibling();
    } else if (Gobj_Banner && Gobj_Banner->ActiveSelf() && GetNode().SiblingIndex() != 0) {
        GetNode().SetSiblingIndex(0);
    }
}

}  // namespace sdk
