// Links whose outcomes are taken in between frames (FrameLinks.h).
#include "apps/script/FrameLinks.h"

class FrameLinks::Link final : public host::UrlOpening {
  public:
    explicit Link(std::shared_ptr<host::UrlOpening> inner) : inner_(std::move(inner)) {}

    State Poll() override { return state_; }
    std::string FailureReason() const override { return inner_->FailureReason(); }

    // True once the outcome is known; from then on the game sees it.
    bool Settle() {
        state_ = inner_->Poll();
        return state_ != State::Pending;
    }

  private:
    std::shared_ptr<host::UrlOpening> inner_;
    State state_ = State::Pending;
};

std::shared_ptr<host::UrlOpening> FrameLinks::OpenUrl(const std::string& url) {
    pending_.push_back(std::make_shared<Link>(inner_.OpenUrl(url)));
    return pending_.back();
}

std::vector<bool> FrameLinks::Settle() {
    std::vector<bool> outcomes;
    // Oldest first, and each only once the ones before it have settled: the runner answers
    // its links in the order they were opened.
    while (!pending_.empty() && pending_.front()->Settle()) {
        outcomes.push_back(pending_.front()->Poll() == host::UrlOpening::State::Opened);
        pending_.erase(pending_.begin());
    }
    return outcomes;
}
