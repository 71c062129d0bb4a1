// RunUrlOpener: hands a link to the desktop's opener program and learns how it fared.
#pragma once

#include <memory>
#include <string>

#include "host/core/UrlOpening.h"

namespace platform {

// Runs `program url` as a child of the game's own, without a shell, and learns from the child's
// exit status whether it opened the link: status 0 is opened, anything else (xdg-open's 3, "no
// method available", say) is not. The status is asked for without waiting, each time the opening
// is polled. A program that cannot be started fails at once.
std::shared_ptr<host::UrlOpening> RunUrlOpener(const std::string& program, const std::string& url);

}  // namespace platform
