// EAppLanguage: a language for the game's texts: the default, Chinese or English.
#pragma once

enum class EAppLanguage { Default = 0, Chinese = 1, English = 2 };
