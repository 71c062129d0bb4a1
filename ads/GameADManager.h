// GameADManager: the game's one door to the ads.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ads/AdScene.h"
#include "host/core/Callback.h"
#include "host/scene/Component.h"

// The game's one door to the ads: full-screen ads at the named placements, rewarded videos and
// their outcome, the banner's cycle, the player's consent. A component on the node "Main".
class GameADManager : public host::Component {
  public:
    using AwardVideoListener = host::Callback<const std::string&, bool>;

    static GameADManager* Instance();

    // Starts the ad layer and passes on the consent answer stored by an earlier run.
    void Initialize();

    // Shows an interstitial if one is ready (tagged "default"); otherwise nothing.
    void ShowInterstitial(const std::string& eventtype);
    // The banner shows for 25 s, hides for 5 s, and so on.
    void ShowBanner();
    void HideBanner();
    void HideBannerByLogic();

    bool HaveRewardState() const;
    // False, with nothing shown, when no video is ready; otherwise the outcome comes later to
    // the listeners of eventAwardVideoCallBack: (placement, true) when the reward is earned,
    // (placement, false) when the video closes, is skipped or fails.
    bool ShowAwardVideo(const std::string& eventtype);
    void RewardVideoCallBack(bool state);
    // eventAwardVideoCallBack: adding appends; removing drops the most recent equal listener.
    void AddAwardVideoListener(const AwardVideoListener& listener);
    void RemoveAwardVideoListener(const AwardVideoListener& listener);
    std::size_t AwardVideoListenerCount() const { return eventAwardVideoCallBack.size(); }

    // The player's answer on the consent screen, stored at once and passed to the ad layer.
    // Until there is an answer the ads are not personalised: consent counts as declined.
    void AcceptGdpr();
    void RejectGdpr();
    bool ConsentGranted() const { return _consentGranted; }

    bool isOpenAd() const { return _isopenad; }
    void SetIsOpenAd(bool open) { _isopenad = open; }
    // Whether the app's return to the foreground is only our own full-screen ad closing: that
    // is no return to the app, and brings no interstitial of its own.
    bool ResumeFollowsOwnAd() const;
    // A full-screen ad is up: the game under it takes no input.
    bool FullScreenAdUp() const;

    const std::string& CurEventType() const { return curEventType; }
    // What was asked for, in order, whether or not an ad could show: for tests and dumps. Only
    // the last kRequestsKept of each are kept, so an evening of games does not grow them.
    static constexpr std::size_t kRequestsKept = 64;
    const std::vector<std::string>& InterstitialRequests() const { return _interstitialRequests; }
    const std::vector<std::string>& AwardVideoRequests() const { return _awardVideoRequests; }
    bool BannerShown() const { return _bannerShown; }

    void Describe(host::Json& out) const override;

  protected:
    void OnCreated() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnQuit() override;
    void OnDestroyed() override;

  private:
    static constexpr const char* kAdCanvas = "/UIRoot/TopCanvas";

    void ShowSampleAds();
    void SampleAdScreenChanged();
    void Answer(bool granted);
    void ForwardConsent(bool granted);

    bool _isopenad = false;
    bool _consentGranted = false;
    bool _bannerShown = false;
    bool _pausedForOwnAd = false;
    bool _sampleAdsBuilt = false;  // or tried: a missing template says so once, as at the start
    std::string curEventType;
    std::vector<AwardVideoListener> eventAwardVideoCallBack;
    std::vector<std::string> _interstitialRequests;
    std::vector<std::string> _awardVideoRequests;
};
