// GdprConsent: the player's answer on the consent screen, as stored under "GDPRConsent".
#pragma once

// Until it is given the ad layer treats consent as declined.
enum class GdprConsent { NotAnswered = 0, Accepted = 1, Declined = 2 };
