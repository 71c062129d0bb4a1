#include "persistence/PlayerData.h"

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "host/data/Json.h"
#include "persistence/BoardSnapshot.h"

namespace {
host::PreferenceStore& Store() {
    return host::Host::Current().Prefs();
}
int Read(const std::string& key, int fallback) {
    return Store().GetInt(key, fallback);
}
void Write(const std::string& key, int value) {
    Store().SetInt(key, value);
}
}  // namespace

void PlayerData::SetGameMode(::GameMode mode) {
    if (mode == _gameMode) return;
    ParkRunningGame();
    _gameMode = mode;
    TakeParkedGame();
    ChangeGameMode(mode);
}

// Each mode keeps its own game: the running values of the mode left are put aside under its
// word (its board first, while it is still the selected one), and those of the mode chosen come
// back, so paging through the menu never loses a game.
void PlayerData::ParkRunningGame() {
    if (SaveDataMsg && SaveDataMode == _gameMode && _gamePlayState == GamePlayState::Playing) {
        SaveDataMsg();
    }
    const std::string word = BoardSnapshot::ModeWord(_gameMode) + "_";
    Write((word + "GamePlayerState"), static_cast<int>(_gamePlayState));
    Write((word + "BackSpaceCount"), _backSpaceCount);
    Write((word + "CurrentCombo"), _currentCombo);
    Write((word + "CurrentScore"), _currentScore);
    Write((word + "RecoveryCount"), _recoveryCount);
    Write((word + "DieCount"), _dieCount);
}

// A mode with nothing put aside starts afresh.
void PlayerData::TakeParkedGame() {
    const std::string word = BoardSnapshot::ModeWord(_gameMode) + "_";
    _gamePlayState = static_cast<GamePlayState>(
        Read((word + "GamePlayerState"), static_cast<int>(GamePlayState::Ready)));
    _backSpaceCount = Read((word + "BackSpaceCount"), 3);
    _currentCombo = Read((word + "CurrentCombo"), 0);
    _currentScore = Read((word + "CurrentScore"), 0);
    _recoveryCount = Read((word + "RecoveryCount"), 5);
    _dieCount = Read((word + "DieCount"), 0);
}

EAppLanguage PlayerData::CurrenLanguage() {
    switch (host::Host::Current().Language()) {
        case host::SystemLanguage::Chinese:
        case host::SystemLanguage::ChineseSimplified:
        case host::SystemLanguage::ChineseTraditional:
            _currenLanguage = EAppLanguage::Chinese;
            break;
        default:
            _currenLanguage = EAppLanguage::English;
            break;
    }
    return _currenLanguage;
}

void PlayerData::LoadData() {
    LoadGameMode();
    LoadGamePlayState();
    LoadBackSpaceCount();
    LoadCurrentCombo();
    LoadCurrentScore();
    LoadRecoveryCount();
    LoadClassicMaxScore();
    LoadDoubleMaxScore();
    LoadOneMaxScore();
    LoadColorMode();
    LoadDieCount();
    LoadOpenGDPR();
    LoadGDPRConsent();
}

void PlayerData::SaveData() {
    // The last board shown may belong to another mode than the one now selected: that board
    // was put aside with its mode, and is not written under the selected mode's keys. Otherwise
    // the board goes first: settling a move still under way changes the score and the combo.
    if (SaveDataMode == _gameMode) SaveDataMsg();
    SaveGameMode();
    SaveGamePlayState();
    SaveBackSpaceCount();
    SaveCurrentCombo();
    SaveCurrentScore();
    SaveRecoveryCount();
    SaveClassicMaxScore();
    SaveDoubleMaxScore();
    SaveOneMaxScore();
    SaveDieCount();
    SaveColorMode();
    WriteOpenGDPR();
    WriteGDPRConsent();
    Store().Save();  // the board snapshot above went into the same store
}

// Values from the store are used as they are, even when out of range: the readers of each value
// (mode screens, palettes) answer unknown values with their defaults.
void PlayerData::LoadGameMode() {
    _gameMode = static_cast<::GameMode>(Read("GameMode", 1));
}
void PlayerData::LoadGamePlayState() {
    _gamePlayState = static_cast<GamePlayState>(Read("GamePlayerState", 0));
}
void PlayerData::LoadBackSpaceCount() {
    _backSpaceCount = Read("BackSpaceCount", 3);
}
void PlayerData::LoadCurrentCombo() {
    _currentCombo = Read("CurrentCombo", 0);
}
void PlayerData::LoadCurrentScore() {
    _currentScore = Read("CurrentScore", 0);
}
void PlayerData::LoadRecoveryCount() {
    _recoveryCount = Read("RecoveryCount", 5);
}
void PlayerData::LoadClassicMaxScore() {
    _classic_Max_Score = Read("ClassicMaxScore", 0);
}
void PlayerData::LoadDoubleMaxScore() {
    _double_Max_Score = Read("DoubleMaxScore", 0);
}
void PlayerData::LoadOneMaxScore() {
    _one_Max_Score = Read("OneMaxScore", 0);
}
void PlayerData::LoadColorMode() {
    _colorMode = Read("ColorMode", 0);
}
void PlayerData::LoadDieCount() {
    _dieCount = Read("DieCount", 0);
}
void PlayerData::LoadOpenGDPR() {
    _isOpenGDPR = Read("_isOpenGDPR", 0);
}
void PlayerData::LoadGDPRConsent() {
    _gdprConsent = Read("GDPRConsent", 0);
}

void PlayerData::SaveGameMode() {
    Write("GameMode", static_cast<int>(_gameMode));
}
void PlayerData::SaveGamePlayState() {
    Write("GamePlayerState", static_cast<int>(_gamePlayState));
}
void PlayerData::SaveBackSpaceCount() {
    Write("BackSpaceCount", _backSpaceCount);
}
void PlayerData::SaveCurrentCombo() {
    Write("CurrentCombo", _currentCombo);
}
void PlayerData::SaveCurrentScore() {
    Write("CurrentScore", _currentScore);
}
void PlayerData::SaveRecoveryCount() {
    Write("RecoveryCount", _recoveryCount);
}
void PlayerData::SaveClassicMaxScore() {
    Write("ClassicMaxScore", _classic_Max_Score);
}
void PlayerData::SaveDoubleMaxScore() {
    Write("DoubleMaxScore", _double_Max_Score);
}
void PlayerData::SaveOneMaxScore() {
    Write("OneMaxScore", _one_Max_Score);
}
void PlayerData::SaveDieCount() {
    Write("DieCount", _dieCount);
}
void PlayerData::SaveColorMode() {
    Write("ColorMode", _colorMode);
}
void PlayerData::WriteOpenGDPR() {
    Write("_isOpenGDPR", _isOpenGDPR);
}
void PlayerData::SaveOpenGDPR() {
    WriteOpenGDPR();
    Store().Save();
}
void PlayerData::WriteGDPRConsent() {
    Write("GDPRConsent", _gdprConsent);
}
void PlayerData::SaveGDPRConsent() {
    WriteGDPRConsent();
    Store().Save();
}

GdprConsent PlayerData::GetGDPRConsent() const {
    switch (_gdprConsent) {
        case static_cast<int>(GdprConsent::Accepted):
            return GdprConsent::Accepted;
        case static_cast<int>(GdprConsent::Declined):
            return GdprConsent::Declined;
        default:
            return GdprConsent::NotAnswered;
    }
}

void PlayerData::Describe(host::Json& out) const {
    out.Set("GameMode", static_cast<int>(_gameMode));
    out.Set("GamePlayerState", static_cast<int>(_gamePlayState));
    out.Set("BackSpaceCount", _backSpaceCount);
    out.Set("CurrentCombo", _currentCombo);
    out.Set("CurrentScore", _currentScore);
    out.Set("RecoveryCount", _recoveryCount);
    out.Set("ClassicMaxScore", _classic_Max_Score);
    out.Set("DoubleMaxScore", _double_Max_Score);
    out.Set("OneMaxScore", _one_Max_Score);
    out.Set("ColorMode", _colorMode);
    out.Set("DieCount", _dieCount);
    out.Set("_isOpenGDPR", _isOpenGDPR);
    out.Set("GDPRConsent", _gdprConsent);
}

void PlayerData::OnAppPause(bool paused) {
    if (paused) SaveData();
}

void PlayerData::SaveMapsInfo(const std::map<int, ChessesItem*>& maps) {
    for (const auto& [key, cell] : maps) {
        (void)key;
        if (cell) cell->Save();
    }
}

void PlayerData::LoadMpasInfo(const std::map<int, ChessesItem*>& maps) {
    for (const auto& [key, cell] : maps) {
        (void)key;
        if (cell) cell->Load();
    }
}

void PlayerData::SaveBlockInfo(const std::vector<DragBlock*>& pieces) {
    for (DragBlock* piece : pieces) {
        if (piece) piece->Save();
    }
}

void PlayerData::LoadBlockInfo(const std::vector<DragBlock*>& pieces) {
    for (DragBlock* piece : pieces) {
        if (piece) piece->Load();
    }
}

EAppLanguage DeviceLanguage() {
    PlayerData* data = PlayerData::Instance();
    return data ? data->CurrenLanguage() : EAppLanguage::English;
}
