// Link openings whose outcome is known at once: opened or failed (UrlOpening.h).
#include "host/core/UrlOpening.h"

#include <utility>

namespace host {

namespace {
class Settled final : public UrlOpening {
  public:
    Settled(State state, std::string reason) : state_(state), reason_(std::move(reason)) {}
    State Poll() override { return state_; }
    std::string FailureReason() const override { return reason_; }

  private:
    State state_;
    std::string reason_;
};
}  // namespace

std::shared_ptr<UrlOpening> UrlOpening::Opened() {
    return std::make_shared<Settled>(State::Opened, std::string());
}

std::shared_ptr<UrlOpening> UrlOpening::Failed(std::string reason) {
    return std::make_shared<Settled>(State::Failed, std::move(reason));
}

}  // namespace host
