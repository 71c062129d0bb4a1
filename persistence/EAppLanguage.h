/*
 * Names the app's languages; PlayerData's detection answers Chinese or English.
 */
#pragma once

enum class EAppLanguage { Default = 0, Chinese = 1, English = 2 };
