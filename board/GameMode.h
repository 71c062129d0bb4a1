// GameMode and GamePlayState: the game's modes and the states of a game.
#pragma once

enum class GameMode { None = 0, Classic = 1, Double = 2, OneRing = 3, Time = 4 };

enum class GamePlayState { None = 0, Ready = 1, Pause = 2, Playing = 3, GameOver = 4 };
