/*
 * Holds the player's progress and choices in memory and moves them to and from the preference
 * store. LoadData fills the members from plain keys, which belong to the selected mode, and
 * SaveData writes them back when the app pauses. Changing the mode puts the running values aside
 * under keys that start with the old mode's word, then takes up those of the new one. Reads go
 * through a range that clamps or keeps a value outside it; writes change the store's entries, and
 * SaveData and the two consent savers then call the store's Save.
 */
#include "persistence/PlayerData.h"

#include <limits>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "host/data/Json.h"
#include "persistence/BoardSnapshot.h"
#include "persistence/SavedInt.h"

namespace {
using SavedInt::OutOfRange;

// What the game can take from the file. Scores, counts and the combo feed sums and loops, so
// they are clamped; an unknown mode, state or switch is kept, for its readers answer it with
// their defaults.
constexpr SavedInt::Range kScore{0, std::numeric_limits<int>::max(), OutOfRange::Clamp};
// A combo saved as -4 is read as 0, and one above kMaxCombo as kMaxCombo.
constexpr SavedInt::Range kCombo{0, PlayerData::kMaxCombo, OutOfRange::Clamp};
constexpr SavedInt::Range kCount{0, PlayerData::kMaxCount, OutOfRange::Clamp};
// The upper bound is the enumerator Time, so a mode numbered above it would count as out of range
// here.
constexpr SavedInt::Range kMode{0, static_cast<int>(::GameMode::Time), OutOfRange::Keep};
constexpr SavedInt::Range kState{0, static_cast<int>(GamePlayState::GameOver), OutOfRange::Keep};
constexpr SavedInt::Range kSwitch{0, 1, OutOfRange::Keep};
// An unknown answer such as 7 stays in the member as read, and GetGDPRConsent reports it as
// NotAnswered.
constexpr SavedInt::Range kConsent{0, static_cast<int>(GdprConsent::Declined), OutOfRange::Keep};

host::PreferenceStore& Store() {
    return host::Host::Current().Prefs();
}
using SavedInt::Read;
// Sets the entry without calling the store's Save; callers that need the value kept at once do
// that themselves.
void Write(const std::string& key, int value) {
    Store().SetInt(key, value);
}
}  // namespace

void PlayerData::SetGameMode(::GameMode mode) {
    // Choosing the current mode again changes nothing: no values are parked, and ChangeGameMode is
    // not called.
    if (mode == _gameMode) return;
    // Both helpers build their keys from _gameMode, so parking comes before the assignment and
    // taking after it. Going from Classic to Double writes "Classic_CurrentScore" and then reads
    // "Double_CurrentScore". ChangeGameMode comes last, when the members already hold the new
    // mode's values.
    ParkRunningGame();
    _gameMode = mode;
    TakeParkedGame();
    ChangeGameMode(mode);
}

// Each mode keeps its own game: the running values of the mode left are put aside under its
// word (its board first, while it is still the selected one), and those of the mode chosen come
// back, so paging through the menu never loses a game.
void PlayerData::ParkRunningGame() {
    // The board is written on three conditions: a save callback is set, the board it covers
    // belongs to the mode being left, and that game is under way.
    if (SaveDataMsg && SaveDataMode == _gameMode && _gamePlayState == GamePlayState::Playing) {
        SaveDataMsg();
    }
    const std::string word = BoardSnapshot::ModeWord(_gameMode) + "_";
    // The values are written after the callback above, since settling a move there can still
    // change the score and the combo. Best scores are not parked, as each mode has a member and a
    // key of its own for them.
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
    // The fallbacks are what a new game starts with: state Ready, 3 undos, 5 refreshes, no score.
    // The 3 and the 5 also stand in LoadBackSpaceCount and LoadRecoveryCount, and the two places
    // have to agree.
    _gamePlayState = static_cast<GamePlayState>(
        Read((word + "GamePlayerState"), static_cast<int>(GamePlayState::Ready), kState));
    _backSpaceCount = Read((word + "BackSpaceCount"), 3, kCount);
    _currentCombo = Read((word + "CurrentCombo"), 0, kCombo);
    _currentScore = Read((word + "CurrentScore"), 0, kScore);
    _recoveryCount = Read((word + "RecoveryCount"), 5, kCount);
    _dieCount = Read((word + "DieCount"), 0, kCount);
}

// Asks the host again on each call and keeps the answer in the member; the three Chinese variants
// become one, and any other language becomes English.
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

// Reads the plain keys, which hold the running values of the mode selected at the last save. Games
// parked for other modes stay in the store until SetGameMode takes them up.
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

void PlayerData::LoadGameMode() {
    _gameMode = static_cast<::GameMode>(Read("GameMode", 1, kMode));
}
void PlayerData::LoadGamePlayState() {
    _gamePlayState = static_cast<GamePlayState>(Read("GamePlayerState", 0, kState));
}
void PlayerData::LoadBackSpaceCount() {
    // Without a stored entry the player has 3 undos; a negative one is clamped to 0.
    _backSpaceCount = Read("BackSpaceCount", 3, kCount);
}
void PlayerData::LoadCurrentCombo() {
    _currentCombo = Read("CurrentCombo", 0, kCombo);
}
void PlayerData::LoadCurrentScore() {
    _currentScore = Read("CurrentScore", 0, kScore);
}
void PlayerData::LoadRecoveryCount() {
    _recoveryCount = Read("RecoveryCount", 5, kCount);
}
void PlayerData::LoadClassicMaxScore() {
    _classic_Max_Score = Read("ClassicMaxScore", 0, kScore);
}
void PlayerData::LoadDoubleMaxScore() {
    _double_Max_Score = Read("DoubleMaxScore", 0, kScore);
}
void PlayerData::LoadOneMaxScore() {
    _one_Max_Score = Read("OneMaxScore", 0, kScore);
}
void PlayerData::LoadColorMode() {
    // A stored value other than 0 or 1 is kept as it is, so readers have to cope with it.
    _colorMode = Read("ColorMode", 0, kSwitch);
}
void PlayerData::LoadDieCount() {
    _dieCount = Read("DieCount", 0, kCount);
}
void PlayerData::LoadOpenGDPR() {
    _isOpenGDPR = Read("_isOpenGDPR", 0, kSwitch);
}
void PlayerData::LoadGDPRConsent() {
    _gdprConsent = Read("GDPRConsent", 0, kConsent);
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
// Writes the entry alone, so that SaveData can gather its values and call the store's Save once at
// the end.
void PlayerData::WriteOpenGDPR() {
    Write("_isOpenGDPR", _isOpenGDPR);
}
// For a change that should be kept at once, without waiting for the next full save.
void PlayerData::SaveOpenGDPR() {
    WriteOpenGDPR();
    Store().Save();
}
void PlayerData::WriteGDPRConsent() {
    Write("GDPRConsent", _gdprConsent);
}
// Stores the consent answer and saves straight away, so it does not depend on the app being paused
// later.
void PlayerData::SaveGDPRConsent() {
    WriteGDPRConsent();
    Store().Save();
}

GdprConsent PlayerData::GetGDPRConsent() const {
    // The member is a plain int that may hold an unknown number, so known answers are matched one
    // by one instead of casting it.
    switch (_gdprConsent) {
        case static_cast<int>(GdprConsent::Accepted):
            return GdprConsent::Accepted;
        case static_cast<int>(GdprConsent::Declined):
            return GdprConsent::Declined;
        default:
            return GdprConsent::NotAnswered;
    }
}

// Reports the values in memory under the names of their plain store keys. They may be newer than
// the store, and the consent is the raw number, not the answer GetGDPRConsent would give.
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
    // Saves on the way into the background, where the system may end the app without further
    // notice; coming back needs no work here.
    if (paused) SaveData();
}

// The map's key is not used: a cell writes itself. The snapshot's keys start with the selected
// mode's word, so this has to run while the board's own mode is still selected.
void PlayerData::SaveMapsInfo(const std::map<int, ChessesItem*>& maps) {
    for (const auto& [key, cell] : maps) {
        (void)key;
        // Null entries are skipped, so a board with gaps can still be saved.
        if (cell) cell->Save();
    }
}

void PlayerData::LoadMpasInfo(const std::map<int, ChessesItem*>& maps) {
    for (const auto& [key, cell] : maps) {
        (void)key;
        if (cell) cell->Load();
    }
}

// Pieces write themselves as the cells do, and null ones are passed over.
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
    // Before PlayerData exists the answer is English, whatever the device is set to.
    return data ? data->CurrenLanguage() : EAppLanguage::English;
}
