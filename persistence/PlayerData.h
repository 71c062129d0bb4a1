// PlayerData: the player's settings, best scores and running games, saved in the preference store.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "board/GameMode.h"
#include "frame/MonoSingleton.h"
#include "host/core/Callback.h"
#include "persistence/EAppLanguage.h"
#include "persistence/GdprConsent.h"
#include "persistence/SavedInt.h"

class ChessesItem;
class DragBlock;

// The player's settings and progress, in memory; written to the preference store when the app
// is paused and when the player confirms leaving, read once at start-up.
class PlayerData : public MonoSingleton<PlayerData> {
  public:
    // The largest combo and count (undos, refreshes, revives) taken from the file: far above
    // what play reaches, low enough for their texts and the streaks a combo draws.
    static constexpr int kMaxCombo = 999;
    static constexpr int kMaxCount = 99;

    // One value kept in the preference store: its key, what a missing or unreadable key gives,
    // the range it is read in, whether each mode keeps its own copy of it under "{word}_{key}"
    // (the running game's values, put aside while another mode is selected), and the member it
    // fills, as a whole number.
    struct SavedField {
        const char* key;
        int fallback;
        SavedInt::Range range;
        bool perMode;
        int (*get)(const PlayerData&);
        void (*set)(PlayerData&, int);
    };
    // Every stored value, in the order they are loaded, saved and described.
    static std::span<const SavedField> SavedFields();

    // Told when the selected mode changes.
    host::Callback<::GameMode> ChangeGameMode;
    // Run at the end of SaveData: the last shown mode screen saves its board through it.
    host::Callback<> SaveDataMsg;
    // The mode of the screen that set SaveDataMsg; its board is saved only while that mode is
    // the selected one.
    ::GameMode SaveDataMode = ::GameMode::None;

    void Initialize() { LoadData(); }
    void LoadData();
    void SaveData();

    // The board snapshot of the running game (cells by key, tray pieces in order).
    void SaveMapsInfo(const std::map<int, ChessesItem*>& maps);
    void LoadMpasInfo(const std::map<int, ChessesItem*>& maps);
    void SaveBlockInfo(const std::vector<DragBlock*>& pieces);
    void LoadBlockInfo(const std::vector<DragBlock*>& pieces);

    ::GameMode GetGameMode() const { return _gameMode; }
    void SetGameMode(::GameMode mode);
    GamePlayState GetGameState() const { return _gamePlayState; }
    void SetGameState(GamePlayState state) { _gamePlayState = state; }
    int GetBackSpacedCount() const { return _backSpaceCount; }
    void SetBackSpacedCount(int v) { _backSpaceCount = v; }
    int GetCurrentCombo() const { return _currentCombo; }
    void SetCurrentCombo(int v) { _currentCombo = v; }
    int GetCurrentScore() const { return _currentScore; }
    void SetCurrentScore(int v) { _currentScore = v; }
    int GetRecoryCount() const { return _recoveryCount; }
    void SetRecoryCount(int v) { _recoveryCount = v; }
    int GetClassicMaxScore() const { return _classic_Max_Score; }
    void SetClassicMaxScore(int v) { _classic_Max_Score = v; }
    int GetDoubleMaxScore() const { return _double_Max_Score; }
    void SetDoubleMaxScore(int v) { _double_Max_Score = v; }
    int GetOneMaxScore() const { return _one_Max_Score; }
    void SetOneMaxScore(int v) { _one_Max_Score = v; }
    // The best score stored for `mode` (the board that plays it: Classic's for a value outside
    // the modes). The time trial's is reached only this way.
    int GetMaxScore(::GameMode mode) const;
    void SetMaxScore(::GameMode mode, int score);
    int GetColorMode() const { return _colorMode; }
    void SetColorMode(int v) { _colorMode = v; }
    int GetDieCount() const { return _dieCount; }
    void SetDieCount(int v) { _dieCount = v; }
    bool IsOpenGDPR() const { return _isOpenGDPR > 0; }
    void SetIsOpenGDPR(bool open) { _isOpenGDPR = open ? 1 : 0; }
    // The answer as stored; a value that is no answer (an unknown number) reads as none.
    GdprConsent GetGDPRConsent() const;
    void SetGDPRConsent(GdprConsent consent) { _gdprConsent = static_cast<int>(consent); }

    // Follows the system language at every read: Chinese for the three Chinese variants.
    EAppLanguage CurrenLanguage();
    void SetCurrenLanguage(EAppLanguage language) { _currenLanguage = language; }

    void LoadGameMode();
    void LoadGamePlayState();
    void LoadBackSpaceCount();
    void LoadCurrentCombo();
    void LoadCurrentScore();
    void LoadRecoveryCount();
    void LoadClassicMaxScore();
    void LoadDoubleMaxScore();
    void LoadOneMaxScore();
    void LoadColorMode();
    void LoadDieCount();
    void LoadOpenGDPR();
    void LoadGDPRConsent();

    void SaveGameMode();
    void SaveGamePlayState();
    void SaveBackSpaceCount();
    void SaveCurrentCombo();
    void SaveCurrentScore();
    void SaveRecoveryCount();
    void SaveClassicMaxScore();
    void SaveDoubleMaxScore();
    void SaveOneMaxScore();
    void SaveDieCount();
    void SaveColorMode();
    // Also writes the store's file, since the consent flag is saved on its own at once.
    void SaveOpenGDPR();
    // The same for the consent answer, written the moment the player gives it.
    void SaveGDPRConsent();

    // The values under their preference keys, for scene dumps.
    void Describe(host::Json& out) const override;

  protected:
    void OnAppPause(bool paused) override;

  private:
    // The rows of SavedFields(), in its order.
    enum Field : std::size_t {
        kGameMode,
        kGamePlayState,
        kBackSpaceCount,
        kCurrentCombo,
        kCurrentScore,
        kRecoveryCount,
        kClassicMaxScore,
        kDoubleMaxScore,
        kOneMaxScore,
        kTimeMaxScore,
        kColorMode,
        kDieCount,
        kOpenGDPR,
        kGDPRConsent,
        kFieldCount
    };
    static const SavedField& Row(Field field) { return SavedFields()[field]; }
    void Load(Field field);
    void Save(Field field);
    void WriteOpenGDPR();
    void WriteGDPRConsent();
    void ParkRunningGame();
    void TakeParkedGame();

    int _classic_Max_Score = 0;
    int _double_Max_Score = 0;
    int _one_Max_Score = 0;
    int _time_Max_Score = 0;
    ::GameMode _gameMode = ::GameMode::Classic;
    GamePlayState _gamePlayState = GamePlayState::None;
    EAppLanguage _currenLanguage = EAppLanguage::Default;
    int _backSpaceCount = 0;
    int _currentCombo = 0;
    int _currentScore = 0;
    int _recoveryCount = 0;
    int _dieCount = 0;
    int _colorMode = 0;
    int _isOpenGDPR = 0;
    int _gdprConsent = 0;  // a GdprConsent
};

// The language the device asks for (English when there is no player data to ask).
EAppLanguage DeviceLanguage();
