#pragma once

#include <string>
#include <vector>

#include "host/Component.h"

// The game's ad placements, a component on the node "Main". Until the ad pools exist it shows
// nothing; it remembers the banner's visibility and the interstitials asked for, in order.
class GameADManager : public host::Component {
  public:
    static GameADManager* Instance();

    // Takes up the consent answer stored by an earlier run.
    void Initialize();
    void ShowBanner() { _bannerShown = true; }
    void HideBanner() { _bannerShown = false; }
    void ShowInterstitial(const std::string& eventtype) {
        _interstitialRequests.push_back(eventtype);
    }

    // No rewarded video is ever ready until the ad pools exist.
    bool HaveRewardState() const { return false; }
    bool ShowAwardVideo(const std::string& eventtype) {
        _awardVideoRequests.push_back(eventtype);
        return false;
    }

    // The player's answer on the consent screen, stored at once. Until there is an answer the
    // ads are not personalised: consent counts as declined.
    void AcceptGdpr();
    void RejectGdpr();
    bool ConsentGranted() const { return _consentGranted; }

    bool isOpenAd() const { return _isopenad; }
    void SetIsOpenAd(bool open) { _isopenad = open; }

    bool BannerShown() const { return _bannerShown; }
    const std::vector<std::string>& InterstitialRequests() const { return _interstitialRequests; }
    const std::vector<std::string>& AwardVideoRequests() const { return _awardVideoRequests; }

    // Shows the consent in scene dumps.
    void Describe(host::Json& out) const override;

  protected:
    void OnCreated() override;
    void OnQuit() override;
    void OnDestroyed() override;

  private:
    void Answer(bool granted);

    bool _isopenad = false;
    bool _consentGranted = false;
    bool _bannerShown = false;
    std::vector<std::string> _interstitialRequests;
    std::vector<std::string> _awardVideoRequests;
};
