// FollowStoreLink: the menu's store link followed to its outcome.
#pragma once

#include <memory>

#include "host/core/UrlOpening.h"

// Follows the menu's store link to its outcome. The store is expected to take the foreground, and
// coming back from it is no reason for an interstitial, so the ad layer is told the player has
// left (isOpenAd). A link that nothing opens (a desktop without a program for market: links, any
// browser) leaves the player where they were: a hint says so in their language, one warning goes
// to the log, and isOpenAd stays, or goes back to, false. A desktop's opener answers only when it
// ends, frames later; the answer is awaited in a sequence on Main, which outlives the menu.
void FollowStoreLink(std::shared_ptr<host::UrlOpening> opening);
