// QV_AdsPool: a pool of full-screen ad units in three queues.
#pragma once

#include <string>
#include <vector>

// A pool of full-screen ad units. Every unit sits in exactly one of three queues: waiting to be
// requested, loading, ready. Each fetch tick requests the head of the waiting queue; a unit that
// fails to load or has been shown goes back to the end of the waiting queue, so it is asked for
// again when its turn comes, with no back-off and no limit.
class QV_AdsPool {
  public:
    virtual ~QV_AdsPool() = default;

    virtual QV_AdsPool& Init(const std::vector<std::string>& adsUnits, float delayTime);
    // Asks the SDK for the head of the waiting queue.
    virtual void FetchAds() {}
    virtual void ShowAds();
    virtual bool IsAdsReady();

    // One fetch tick: at most one request, the head of the waiting queue then moves to loading.
    void AdsLoad();
    // The SDK could not load `unit`.
    void LoadFail(const std::string& unit);

    float IntervalTime = 15;  // seconds between two fetch ticks
    std::vector<std::string> Pool_Loading;
    std::vector<std::string> Pool_Ready;
    std::vector<std::string> Pool_WaitLoad;  // the head (first) is requested next

  protected:
    // Appends to the waiting queue every id the pool does not hold yet, in order.
    void AddUnits(const std::vector<std::string>& adsUnits);
    // The SDK loaded `unit`. A unit still waiting is taken as ready only when the SDK has it:
    // `askVideo` asks for a rewarded video; without it the load is taken as good.
    void Loaded(const std::string& unit, bool askVideo);
    // A unit of the ready queue was shown (or failed to show) and goes back to waiting; false when
    // it was not ready.
    bool Shown(const std::string& unit, bool isFail);

    static bool Holds(const std::vector<std::string>& queue, const std::string& unit);
    // Moves `unit` from `from` to the end of `to`.
    static void Move(std::vector<std::string>& from, std::vector<std::string>& to,
                     const std::string& unit);
};
