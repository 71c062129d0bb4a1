// The consent screen's privacy texts, in English and Chinese.
#pragma once

#include <string>

// The consent screen's privacy texts, each giving `contact` as the address for requests.
std::string GdprEnglishText(const std::string& contact);
std::string GdprChineseText(const std::string& contact);
