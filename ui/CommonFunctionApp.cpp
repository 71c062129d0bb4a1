/*
 * Passes opening an app's market page and quitting on to the running host.
 */
#include "board/CommonFunction.h"
#include "host/runtime/Host.h"

bool CommonFunction::OpenAPPinMarket(const std::string& appid) {
    return host::Host::Current().OpenUrl("market://details?id=" + appid);
}

void CommonFunction::ExitGame() {
    host::Host::Current().Quit();
}
