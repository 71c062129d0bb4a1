// Settings of the product: the privacy contact address.
#pragma once

// Settings of the product, kept in one place.

// Where players send requests about their personal data; the privacy texts give it.
inline constexpr const char* kPrivacyContact = "privacy@concentric.example";
