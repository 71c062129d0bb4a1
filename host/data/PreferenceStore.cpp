// The preference file: loading with its backup, values by key, and saving safely.
#include "host/data/PreferenceStore.h"

#include <cerrno>
#include <cmath>
#include <limits>
#include <utility>

namespace host {

namespace fs = std::filesystem;

namespace {

// Keeps typed values in a map and moves them between that map and a JSON file with a backup beside
// it. Loading runs once, from the constructor: stale temporaries go first, then the main file is
// tried, then its backup, and last whatever came before a cut in either. Getters and setters touch
// the map alone, so nothing reaches the disk until Save, which writes a temporary file and renames
// it into place. Load and Save apply the same limits on keys and bytes, and both report changed
// files to the listener.
const char kTag[] = "prefs";
// A load logs at most this many skipped keys one by one, then how many more there were.
constexpr size_t kMaxSkipLines = 20;

std::string Quoted(const fs::path& path) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + string in release builds.
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

// Appends to the name itself, with no separator and without replacing the extension: "prefs.json"
// with ".bak" gives "prefs.json.bak", in the same folder.
fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

bool IsPermissionError(int code) {
    return code == EACCES || code == EPERM;
}

// What one look at a preferences file (the main one or its backup) found.
struct Reading {
    // Load treats these differently: a Bad main file is moved aside, a Denied one stays where it
    // is, and a Missing one is no error in itself.
    enum class State { Missing, Good, Denied, Bad };
    State state = State::Missing;
    std::string why;  // for Denied and Bad
    Json root;        // when Good, or Bad but cut short: the members before the cut
    // Set together with Bad, when `root` still holds usable members. Load checks this flag, not
    // the state, when it looks for something to salvage.
    bool cutShort = false;
    std::vector<std::string> notes;
};

// Leaves `root` empty and `cutShort` false, so a refused file is not a candidate for salvage.
Reading Refused(Reading::State state, std::string why) {
    Reading r;
    r.state = state;
    r.why = std::move(why);
    return r;
}

// Goes from the cheapest test to the dearest: what kind of thing the name is, then the size-capped
// read, then the parse, then the root's type and key count. The first test that fails gives the
// reason; a file that passes them may still hold members that ReadMember rejects one by one.
Reading ReadPrefsFile(FileLayer& files, const fs::path& file) {
    const FileFacts facts = files.Look(file);
    if (!facts.exists) return {};
    // A dangling link counts as existing but has no target kind, so it is told apart here to get
    // its own reason instead of "not a regular file".
    if (facts.link && facts.target == FileFacts::Kind::None) {
        return Refused(Reading::State::Bad,
                       "it is a symbolic link to nothing (" + Quoted(facts.linkTarget) + ")");
    }
    if (facts.target == FileFacts::Kind::Folder) {
        return Refused(Reading::State::Bad, "it is a folder");
    }
    // A pipe or device could block the start or never end.
    if (facts.target != FileFacts::Kind::File) {
        return Refused(Reading::State::Bad, "it is not a regular file");
    }

    FileTextError error;
    const std::optional<std::string> text =
        files.Read(file, &error, PreferenceStore::kMaxFileBytes);
    if (!text && error.tooLarge) {
        return Refused(Reading::State::Bad, "it is larger than the limit of " +
                                                std::to_string(PreferenceStore::kMaxFileBytes) +
                                                " bytes");
    }
    // Kept apart from other read errors because the contents may be perfectly good: Load must not
    // move such a file aside, and Save refuses to replace it.
    if (!text && IsPermissionError(error.code)) {
        return Refused(Reading::State::Denied, "it may not be read (" + error.message + ")");
    }
    if (!text) return Refused(Reading::State::Bad, "it could not be read (" + error.message + ")");

    Json::Recovery recovery;
    std::string parseError;
    std::optional<Json> root = Json::ParseRecovering(*text, recovery, &parseError);
    if (!root) return Refused(Reading::State::Bad, "it is not valid JSON (" + parseError + ")");
    if (!root->IsObject()) return Refused(Reading::State::Bad, "its root is not an object");
    // The limit itself is accepted: 50000 keys load and 50001 do not. Save compares the same way,
    // so a store at the limit can be read back.
    if (root->Size() > PreferenceStore::kMaxKeys) {
        return Refused(Reading::State::Bad, "it holds " + std::to_string(root->Size()) +
                                                " keys, more than the limit of " +
                                                std::to_string(PreferenceStore::kMaxKeys));
    }
    Reading r;
    r.state = Reading::State::Good;
    r.root = std::move(*root);
    r.notes = std::move(recovery.notes);
    // A cut file is Bad, so a whole backup is preferred to it, but its members stay in `root` in
    // case there is no such backup.
    if (recovery.cutShort) {
        r.state = Reading::State::Bad;
        r.why = "it is cut short (" + parseError + ")";
        r.cutShort = true;
    }
    return r;
}

// Why a member cannot be loaded, or empty when `out` was filled.
std::string ReadMember(const Json& entry, std::variant<int, float, std::string>& out) {
    // Exactly one member, so the type is never in doubt: {"int": 3} passes, while {} and {"int":
    // 3, "float": 3} are refused. The size test also makes front() below valid.
    if (!entry.IsObject() || entry.Size() != 1) {
        return "expected an object with one member naming the type";
    }
    const auto& [type, value] = entry.Members().front();
    if (type == "int") {
        if (!value.IsInteger()) return "\"int\" needs a whole number";
        const int64_t v = value.AsInt();
        // Compared as 64-bit before narrowing: 2147483647 is kept, 2147483648 is refused instead
        // of wrapping to a negative number.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
            return "\"int\" value out of 32-bit range";
        }
        out = static_cast<int>(v);
    } else if (type == "float") {
        if (!value.IsNumber()) return "\"float\" needs a number";
        if (std::fabs(value.AsNumber()) > std::numeric_limits<float>::max()) {
            return "\"float\" value out of range";
        }
        out = value.AsFloat();
    } else if (type == "string") {
        if (!value.IsString()) return "\"string\" needs a string";
        out = value.AsString();
    } else {
        return "unknown type \"" + type + "\"";
    }
    return {};
}

// Writes `text` to `temp` and flushes it to disk. Empty on success, else what failed; the
// temporary file does not outlive a failure.
std::string WriteSynced(FileLayer& files, const fs::path& temp, const std::string& text) {
    FileError opened;
    const int handle = files.Create(temp, opened);
    if (opened) return "opening " + Quoted(temp) + ": " + opened.Text();
    FileError written = files.Write(handle, text);
    // Sync is tried only after a good write, so `written` holds the first of the two failures.
    if (!written) written = files.Sync(handle);
    // Closed on both paths so the handle is not leaked. A failed close also counts as a failed
    // write, and the earlier error is the one reported when both occur.
    const FileError closed = files.Close(handle);
    if (written || closed) {
        files.Remove(temp);
        return "writing " + Quoted(temp) + ": " + (written ? written : closed).Text();
    }
    return {};
}

// Renames the written `temp` to `file`; as WriteSynced.
std::string RenameOver(FileLayer& files, const fs::path& temp, const fs::path& file) {
    const FileError renamed = files.Rename(temp, file);
    if (!renamed) return {};
    files.Remove(temp);
    return "renaming " + Quoted(temp) + ": " + renamed.Text();
}

// A bare file name has an empty parent path; "." stands for the current folder, so that SyncFolder
// gets a real one.
fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : ".";
}

}  // namespace

// Load runs in the body, after the members are set, because it logs, uses the file layer and may
// call the listener. The listener can therefore be called before the constructor has returned.
PreferenceStore::PreferenceStore(Log& log, fs::path file, FileListener listener, FileLayer& files)
    : log_(log), files_(files), file_(std::move(file)), fileListener_(std::move(listener)) {
    if (!file_.empty()) Load();
}

void PreferenceStore::Told(const fs::path& file) const {
    if (fileListener_) fileListener_(file);
}

// Uses the first source that works and returns. A loaded backup is not copied to the main name:
// that name stays empty after a missing or moved file until the next Save, which then finds
// nothing to back up and leaves the ".bak" file alone.
void PreferenceStore::Load() {
    RemoveStaleTemporaries();
    const Reading main = ReadPrefsFile(files_, file_);
    if (main.state == Reading::State::Good) {
        Take(main.root, main.notes, file_);
        return;
    }
    // Done before the backup is read, so the damaged file is out of the way and a later save does
    // not replace it.
    if (main.state == Reading::State::Bad) MoveAside(main.why);
    if (main.state == Reading::State::Denied) {
        log_.Error("Preferences file " + Quoted(file_) + " ignored because " + main.why +
                       "; left as it is, and saves will not replace it while it cannot be read.",
                   kTag);
    }

    const fs::path backupFile = WithSuffix(file_, ".bak");
    const Reading backup = ReadPrefsFile(files_, backupFile);
    if (backup.state == Reading::State::Good) {
        // When the main file was bad or denied, an error naming it has just been logged, so the
        // warning merely continues from it.
        const std::string what = main.state == Reading::State::Missing
                                     ? "Preferences file " + Quoted(file_) + " is missing"
                                     : "In its place";
        log_.Warning(what + ": loaded the backup " + Quoted(backupFile) + ".", kTag);
        Take(backup.root, backup.notes, backupFile);
        return;
    }
    if (backup.state != Reading::State::Missing) {
        log_.Error(
            "Preferences backup " + Quoted(backupFile) + " ignored because " + backup.why + ".",
            kTag);
    }
    // Neither is whole: what was complete before a cut is better than nothing.
    for (const Reading* cut : {&main, &backup}) {
        // The main file is looked at first, so its salvaged members win over the backup's. The two
        // are not merged, since the loop returns after one Take.
        if (!cut->cutShort) continue;
        const fs::path& from = cut == &main ? file_ : backupFile;
        log_.Warning("Kept the " + std::to_string(cut->root.Size()) +
                         " keys complete before the cut in " + Quoted(from) + ".",
                     kTag);
        Take(cut->root, cut->notes, from);
        return;
    }
    // With both files missing, as on a first start, nothing is logged: the empty store is then the
    // expected result.
    if (main.state != Reading::State::Missing || backup.state != Reading::State::Missing) {
        log_.Error("Starting with no preferences: neither " + Quoted(file_) + " nor its backup " +
                       "could be used.",
                   kTag);
    }
}

// Left by a save that was killed half-way; the files they would have replaced are still whole.
void PreferenceStore::RemoveStaleTemporaries() {
    for (const char* suffix : {".tmp", ".bak.tmp"}) {
        const fs::path temp = WithSuffix(file_, suffix);
        const FileFacts facts = files_.Look(temp);
        // A real folder at the name is left alone, but a link is removed even when it points to a
        // folder.
        if (!facts.exists || (!facts.link && facts.target == FileFacts::Kind::Folder)) continue;
        const FileError ec = files_.Remove(temp);
        // A temporary that cannot be removed costs a warning and no more; the load goes on with
        // the files that matter.
        if (ec) {
            log_.Warning(
                "Could not remove the stale temporary file " + Quoted(temp) + ": " + ec.Text(),
                kTag);
            continue;
        }
        log_.Info("Removed the stale temporary file " + Quoted(temp) + " of an unfinished save.",
                  kTag);
        Told(temp);
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    // Each damaged file is kept under the first free number, so none is ever overwritten; a
    // folder or anything else at a name just takes that number.
    constexpr int kMaxAside = 10000;
    FileError ec;
    fs::path aside;
    // Tries ".corrupt", ".corrupt.1" and so on up to ".corrupt.9999", which makes 10000 names, and
    // stops at the first that does not exist.
    for (int n = 0; n < kMaxAside && aside.empty(); ++n) {
        const fs::path candidate =
            WithSuffix(file_, n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n));
        if (!files_.Look(candidate).exists) aside = candidate;
    }
    std::string message = "Preferences file " + Quoted(file_) + " ignored because " + reason;
    if (aside.empty()) {
        message += "; could not move it aside: " + std::to_string(kMaxAside) + " names are taken";
    } else {
        ec = files_.Rename(file_, aside);
        if (ec) {
            message += "; could not move it to " + Quoted(aside) + ": " + ec.Text();
        } else {
            message += "; moved it to " + Quoted(aside);
        }
    }
    log_.Error(message + ".", kTag);
    // `ec` is also clear when no free name was found and no rename was tried, so `aside` has to be
    // tested too. The listener hears both names: one file appeared and the other is gone.
    if (!aside.empty() && !ec) {
        Told(aside);
        Told(file_);
    }
}

// Adds to the map without clearing it: Load relies on the map being empty, and Replace empties it
// first. A bad member is skipped on its own and does not stop the rest.
void PreferenceStore::Take(const Json& root, const std::vector<std::string>& notes,
                           const fs::path& from) {
    size_t lines = 0;
    size_t unsaid = 0;
    const auto warn = [&](const std::string& what) {
        // Parser notes and skipped keys share this count. With 25 problems, the first 20 get their
        // own line and the last line reports 5 more.
        if (lines++ < kMaxSkipLines) {
            log_.Warning("Preferences file " + Quoted(from) + ": " + what, kTag);
        } else {
            ++unsaid;
        }
    };
    for (const std::string& note : notes) warn(note);
    for (const auto& [key, entry] : root.Members()) {
        Value value;
        const std::string problem = ReadMember(entry, value);
        if (problem.empty()) {
            values_[key] = std::move(value);
        } else {
            warn("skipped key '" + key + "': " + problem);
        }
    }
    if (unsaid > 0) {
        log_.Warning("Preferences file " + Quoted(from) + ": " + std::to_string(unsaid) +
                         " more problems like those above.",
                     kTag);
    }
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null for another type, and nothing is converted: a key holding the float 3
    // yields the fallback here, as an int does in GetFloat.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

// Like the other setters, changes the map alone and checks no limit; Save is where too many keys
// are refused.
void PreferenceStore::SetInt(const std::string& key, int value) {
    values_[key] = value;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    values_[key] = value;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    values_[key] = value;
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    values_.erase(key);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

void PreferenceStore::Replace(const Json& root) {
    // Cleared first because Take only adds or overwrites; otherwise keys absent from `root` would
    // survive.
    values_.clear();
    Take(root, {}, "(given)");
}

// Writes the shape ReadMember accepts, one type name per entry, so an int 3 and a float 3 come
// back as different types. The members follow the map's sorted order.
Json PreferenceStore::ToJson() const {
    std::vector<std::pair<std::string, Json>> members;
    members.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        Json entry = Json::MakeObject();
        if (const int* i = std::get_if<int>(&value)) {
            entry.Set("int", *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entry.Set("float", *f);
        } else {
            entry.Set("string", std::get<std::string>(value));
        }
        members.emplace_back(key, std::move(entry));
    }
    return Json::MakeObject(std::move(members));
}

bool PreferenceStore::Save() {
    if (file_.empty()) return true;

    // Logs and returns false, so each failing step below can leave with a single return.
    const auto fail = [this](const std::string& why) {
        log_.Error("Could not save preferences to " + Quoted(file_) + ": " + why, kTag);
        return false;
    };

    // What the next load would refuse is not written: the files on disk stay loadable.
    if (values_.size() > kMaxKeys) {
        return fail(std::to_string(values_.size()) + " keys are more than the limit of " +
                    std::to_string(kMaxKeys));
    }
    // The whole text is built and measured before a file is touched; the final newline counts
    // towards the byte limit.
    const std::string text = ToJson().Dump(2) + "\n";
    if (text.size() > kMaxFileBytes) {
        return fail(std::to_string(text.size()) + " bytes are more than the limit of " +
                    std::to_string(kMaxFileBytes));
    }

    if (file_.has_parent_path()) {
        const FileError ec = files_.CreateFolders(file_.parent_path());
        if (ec) return fail("creating " + Quoted(file_.parent_path()) + ": " + ec.Text());
    }

    FileTextError readError;
    std::optional<std::string> present;
    if (files_.Look(file_).target == FileFacts::Kind::File) {
        present = files_.Read(file_, &readError, kMaxFileBytes);
    }
    // A missing file leaves `present` empty without a permission error, so a first save passes.
    // Other read failures pass as well, and the save goes on without making a new backup.
    if (!present && IsPermissionError(readError.code)) {
        return fail("the present file may not be read (" + readError.message +
                    "), so it is left as it is");
    }

    // The new text is on disk before any name changes, so a save that cannot be written (a full
    // or read-only disk) leaves both files as they were. Then the present file, when it still
    // reads whole, is copied the same way to become the backup (a cut or unreadable one is not
    // worth keeping over the backup there is). The renames come last, the main file's first:
    // at every moment both names hold complete files.
    const fs::path temp = WithSuffix(file_, ".tmp");
    std::string failed = WriteSynced(files_, temp, text);
    if (!failed.empty()) return fail(failed);

    const fs::path backupTemp = WithSuffix(file_, ".bak.tmp");
    std::string backupFailed;
    bool backupWritten = false;
    if (present) {
        Json::Recovery recovery;
        const std::optional<Json> root = Json::ParseRecovering(*present, recovery);
        // The present file's own bytes are copied, not the parsed values, so members this store
        // skipped at load survive in the backup.
        if (root && root->IsObject() && !recovery.cutShort) {
            backupFailed = WriteSynced(files_, backupTemp, *present);
            backupWritten = backupFailed.empty();
        }
    }

    failed = RenameOver(files_, temp, file_);
    if (!failed.empty()) {
        // RenameOver has already removed its own temporary; the backup's must go too, leaving the
        // old main file and old backup as they were.
        if (backupWritten) files_.Remove(backupTemp);
        return fail(failed);
    }
    const fs::path backup = WithSuffix(file_, ".bak");
    // If the process dies before this rename, the main file is new, ".bak" is the older backup,
    // and the next load removes the left-over ".bak.tmp".
    if (backupWritten) backupFailed = RenameOver(files_, backupTemp, backup);
    // Comes after the renames so that one folder sync covers both.
    files_.SyncFolder(FolderOf(file_));
    if (backupWritten && backupFailed.empty()) Told(backup);
    // Holds a failure from either writing or renaming the backup. The new main file is already in
    // place, so this is a warning and the save still succeeds.
    if (!backupFailed.empty()) {
        log_.Warning("Could not keep a backup of " + Quoted(file_) + ": " + backupFailed +
                         "; saved without one.",
                     kTag);
    }
    Told(file_);
    return true;
}

}  // namespace host
