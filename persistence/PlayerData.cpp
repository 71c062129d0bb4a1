// Player data: its fields loaded and saved, each mode's game put aside, the device language.
#include "persistence/PlayerData.h"

#include <iterator>
#include <limits>
#include <string_view>
#include <type_traits>

#include "board/ChessesItem.h"
#include "board/DragBlock.h"
#include "host/data/Json.h"
#include "persistence/BoardSnapshot.h"
#include "persistence/ModeFacts.h"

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

// A member of the player data as the whole number it is stored as.
template <auto Member>
int GetField(const PlayerData& data) {
    return static_cast<int>(data.*Member);
}
template <auto Member>
void SetField(PlayerData& data, int value) {
    data.*Member = static_cast<std::remove_reference_t<decltype(data.*Member)>>(value);
}
template <auto Member>
constexpr PlayerData::SavedField Saved(const char* key, int fallback, SavedInt::Range range,
                                       bool perMode) {
    return {key, fallback, range, perMode, &GetField<Member>, &SetField<Member>};
}

std::string PerModeKey(::GameMode mode, const PlayerData::SavedField& field) {
    return BoardSnapshot::ModeWord(mode) + "_" + field.key;
}
}  // namespace

std::span<const PlayerData::SavedField> PlayerData::SavedFields() {
    // A missing play state, the selected mode's or one put aside, is a fresh game: Ready, as
    // the menu's Start and a new deal leave it. On a first start it leads to the menu, as every
    // state but Playing does, and the first board shown is dealt afresh.
    static constexpr int kFresh = static_cast<int>(GamePlayState::Ready);
    static const SavedField fields[] = {
        Saved<&PlayerData::_gameMode>("GameMode", static_cast<int>(::GameMode::Classic), kMode,
                                      false),
        Saved<&PlayerData::_gamePlayState>("GamePlayerState", kFresh, kState, true),
        Saved<&PlayerData::_backSpaceCount>("BackSpaceCount", 3, kCount, true),
        Saved<&PlayerData::_currentCombo>("CurrentCombo", 0, kCombo, true),
        Saved<&PlayerData::_currentScore>("CurrentScore", 0, kScore, true),
        Saved<&PlayerData::_recoveryCount>("RecoveryCount", 5, kCount, true),
        Saved<&PlayerData::_classic_Max_Score>("ClassicMaxScore", 0, kScore, false),
        Saved<&PlayerData::_double_Max_Score>("DoubleMaxScore", 0, kScore, false),
        Saved<&PlayerData::_one_Max_Score>("OneMaxScore", 0, kScore, false),
        Saved<&PlayerData::_time_Max_Score>("TimeMaxScore", 0, kScore, false),
        Saved<&PlayerData::_colorMode>("ColorMode", 0, kSwitch, false),
        Saved<&PlayerData::_dieCount>("DieCount", 0, kCount, true),
        Saved<&PlayerData::_isOpenGDPR>("_isOpenGDPR", 0, kSwitch, false),
        Saved<&PlayerData::_gdprConsent>("GDPRConsent", 0, kConsent, false),
    };
    static_assert(std::size(fields) == kFieldCount);
    return fields;
}

void PlayerData::Load(Field field) {
    const SavedField& row = Row(field);
    row.set(*this, SavedInt::Read(row.key, row.fallback, row.range));
}

void PlayerData::Save(Field field) {
    const SavedField& row = Row(field);
    Store().SetInt(row.key, row.get(*this));
}

namespace {
// The row under the best-score key of the board that plays `mode`.
const PlayerData::SavedField* BestOf(::GameMode mode) {
    const char* key = ModeFacts::BoardOf(mode).bestKey;
    for (const PlayerData::SavedField& field : PlayerData::SavedFields()) {
        if (std::string_view(field.key) == key) return &field;
    }
    return nullptr;
}
}  // namespace

int PlayerData::GetMaxScore(::GameMode mode) const {
    const SavedField* best = BestOf(mode);
    return best ? best->get(*this) : 0;
}

void PlayerData::SetMaxScore(::GameMode mode, int score) {
    if (const SavedField* best = BestOf(mode)) best->set(*this, score);
}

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
    if (SaveDataMsg && SaveDataMode == _gameMode && _gamePlayState == GamePlayState::Playing) {
        SaveDataMsg();
    }
    for (const SavedField& field : SavedFields()) {
        if (field.perMode) Store().SetInt(PerModeKey(_gameMode, field), field.get(*this));
    }
}

// A mode with nothing put aside starts afresh.
void PlayerData::TakeParkedGame() {
    for (const SavedField& field : SavedFields()) {
        if (!field.perMode) continue;
        field.set(*this, SavedInt::Read(PerModeKey(_gameMode, field), field.fallback, field.range));
    }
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

void PlayerData::LoadData() {
    for (const SavedField& field : SavedFields()) {
        field.set(*this, SavedInt::Read(field.key, field.fallback, field.range));
    }
}

void PlayerData::SaveData() {
    // The last board shown may belong to another mode than the one now selected: that board
    // was put aside with its mode, and is not written under the selected mode's keys. Otherwise
    // the board goes first: settling a move still under way changes the score and the combo.
    if (SaveDataMode == _gameMode) SaveDataMsg();
    for (const SavedField& field : SavedFields()) Store().SetInt(field.key, field.get(*this));
    Store().Save();  // the board snapshot above went into the same store
}

void PlayerData::LoadGameMode() {
    Load(kGameMode);
}
void PlayerData::LoadGamePlayState() {
    Load(kGamePlayState);
}
void PlayerData::LoadBackSpaceCount() {
    Load(kBackSpaceCount);
}
void PlayerData::LoadCurrentCombo() {
    Load(kCurrentCombo);
}
void PlayerData::LoadCurrentScore() {
    Load(kCurrentScore);
}
void PlayerData::LoadRecoveryCount() {
    Load(kRecoveryCount);
}
void PlayerData::LoadClassicMaxScore() {
    Load(kClassicMaxScore);
}
void PlayerData::LoadDoubleMaxScore() {
    Load(kDoubleMaxScore);
}
void PlayerData::LoadOneMaxScore() {
    Load(kOneMaxScore);
}
void PlayerData::LoadColorMode() {
    Load(kColorMode);
}
void PlayerData::LoadDieCount() {
    Load(kDieCount);
}
void PlayerData::LoadOpenGDPR() {
    Load(kOpenGDPR);
}
void PlayerData::LoadGDPRConsent() {
    Load(kGDPRConsent);
}

void PlayerData::SaveGameMode() {
    Save(kGameMode);
}
void PlayerData::SaveGamePlayState() {
    Save(kGamePlayState);
}
void PlayerData::SaveBackSpaceCount() {
    Save(kBackSpaceCount);
}
void PlayerData::SaveCurrentCombo() {
    Save(kCurrentCombo);
}
void PlayerData::SaveCurrentScore() {
    Save(kCurrentScore);
}
void PlayerData::SaveRecoveryCount() {
    Save(kRecoveryCount);
}
void PlayerData::SaveClassicMaxScore() {
    Save(kClassicMaxScore);
}
void PlayerData::SaveDoubleMaxScore() {
    Save(kDoubleMaxScore);
}
void PlayerData::SaveOneMaxScore() {
    Save(kOneMaxScore);
}
void PlayerData::SaveDieCount() {
    Save(kDieCount);
}
void PlayerData::SaveColorMode() {
    Save(kColorMode);
}
void PlayerData::WriteOpenGDPR() {
    Save(kOpenGDPR);
}
void PlayerData::SaveOpenGDPR() {
    WriteOpenGDPR();
    Store().Save();
}
void PlayerData::WriteGDPRConsent() {
    Save(kGDPRConsent);
}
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

void PlayerData::Describe(host::Json& out) const {
    for (const SavedField& field : SavedFields()) out.Set(field.key, field.get(*this));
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
