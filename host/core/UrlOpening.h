// UrlOpening: how a link handed to the machine fares, polled without waiting.
#pragma once

#include <memory>
#include <string>

namespace host {

// How a link handed to the machine fares. Some platforms know at once; a desktop hands the link
// to an opener program and learns the outcome only when that program ends, frames later. Asked on
// the game's thread, and never waits.
class UrlOpening {
  public:
    enum class State { Pending, Opened, Failed };

    virtual ~UrlOpening() = default;
    // Pending until the outcome is known, then that outcome for good.
    virtual State Poll() = 0;
    // Why nothing opened the link, once Poll says Failed ("xdg-open exited with status 3"): for
    // the log.
    virtual std::string FailureReason() const = 0;

    // Outcomes known the moment the link is handed over.
    static std::shared_ptr<UrlOpening> Opened();
    static std::shared_ptr<UrlOpening> Failed(std::string reason);
};

}  // namespace host
