// Following the store link: the ad layer told, the outcome awaited, a hint if it failed.
#include "ui/StoreLink.h"

#include <cstdint>
#include <string>
#include <utility>

#include "ads/GameADManager.h"
#include "board/CommonFunction.h"
#include "frame/Main.h"
#include "host/motion/Sequence.h"
#include "host/runtime/Host.h"
#include "persistence/PlayerData.h"
#include "ui/HintManager.h"

namespace {

using Outcome = host::UrlOpening::State;

// "No app here can open the store", a string id.
constexpr uint32_t kNoStoreHint = 50;

// Does nothing when there is no ad manager, so the link works without one.
void SetLeftForStore(bool left) {
    if (GameADManager* ads = GameADManager::Instance()) ads->SetIsOpenAd(left);
}

void NothingOpened(const host::UrlOpening& opening) {
    host::Host::Current().GetLog().Warning("MenuUI: no program opened the store page (" +
                                           opening.FailureReason() + ")");
    // Needed when the failure comes late, since FollowStoreLink has by then set the flag to true.
    SetLeftForStore(false);
    PlayerData* data = PlayerData::Instance();
    const EAppLanguage language = data ? data->CurrenLanguage() : EAppLanguage::English;
    HintManager::Instance().ShowHint(CommonFunction::GetConstString(kNoStoreHint, language));
}

// Takes the pointer by value, so the sequence itself keeps the opening alive across the frames it
// waits.
host::Sequence AwaitOutcome(std::shared_ptr<host::UrlOpening> opening) {
    while (opening->Poll() == Outcome::Pending) co_await host::NextFrame{};
    if (opening->Poll() == Outcome::Failed) NothingOpened(*opening);
}

}  // namespace

void FollowStoreLink(std::shared_ptr<host::UrlOpening> opening) {
    if (!opening) return;
    // Read once, so that the checks below judge the same state.
    const Outcome now = opening->Poll();
    if (now == Outcome::Failed) {
        NothingOpened(*opening);
        return;
    }
    // Set while the outcome may still be pending, because the store can take the foreground before
    // the answer comes; NothingOpened takes it back on a failure.
    SetLeftForStore(true);
    if (now == Outcome::Opened) return;
    if (Main* main = Main::Instance()) {
        host::Host::Current().Sequences().Start(main->GetNode(), AwaitOutcome(std::move(opening)));
    }
}
