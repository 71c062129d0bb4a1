// App helpers: opening the game's store page, and quitting.
#include "board/CommonFunction.h"
#include "host/runtime/Host.h"

std::shared_ptr<host::UrlOpening> CommonFunction::OpenAPPinMarket(const std::string& appid) {
    return host::Host::Current().OpenUrl("market://details?id=" + appid);
}

void CommonFunction::ExitGame() {
    host::Host::Current().Quit();
}
