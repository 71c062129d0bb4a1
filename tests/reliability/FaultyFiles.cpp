// A file layer in memory that loses power or fails its calls (FaultyFiles.h).
#include "tests/reliability/FaultyFiles.h"

#include <cerrno>

namespace reliability {

namespace fs = std::filesystem;

namespace {

// Normalising is purely textual, so "data/./save" and "data/save" reach the same entry, while a
// relative and an absolute spelling of one file stay two names.
std::string Key(const fs::path& path) {
    return path.lexically_normal().string();
}

// SyncFolder matches pending changes by this key. A bare file name has no parent, so its changes
// wait under ".".
std::string FolderKey(const fs::path& path) {
    return Key(path.has_parent_path() ? path.parent_path() : ".");
}

host::FileError Error(int code) {
    return {code};
}

// The disk's block: a torn write garbles up to this many bytes at the end of a file.
constexpr size_t kBlock = 512;

}  // namespace

// The count goes up before the comparison: after 5 calls CutPowerAt(1) sets cutAt_ to 6, and the
// next call reaches it. A cutAt_ of 0 is therefore no cut at all. Callers return early while the
// power is off, so failed calls are not counted.
bool FaultyFiles::PowerGoesNow() {
    ++writesAndSyncs_;
    if (writesAndSyncs_ == cutAt_) off_ = true;
    return off_;
}

// A lost power outranks the errors set with Fail, so the caller sees EIO whatever was chosen for
// that kind of call.
host::FileError FaultyFiles::Failure(Call call) const {
    if (off_) return Error(EIO);
    const auto it = failures_.find(call);
    return it == failures_.end() || it->second == 0 ? host::FileError{} : Error(it->second);
}

// The same change is played twice: on names_ when the call is made, and on onDisk_ when its folder
// is synced or a reboot lets it through.
void FaultyFiles::Apply(NameMap& names, const NameChange& change) {
    if (change.from.empty()) {
        names[change.to] = change.file;
        return;
    }
    const auto it = names.find(change.from);
    // The disk's map can lack the source, for instance when a file was created in one folder, not
    // yet synced, and renamed into another that was. The change then has nothing to move.
    if (it == names.end()) return;
    // The index is copied out first because erase invalidates the iterator.
    const size_t file = it->second;
    names.erase(it);
    if (!change.to.empty()) names[change.to] = file;
}

void FaultyFiles::Reboot() {
    for (File& file : files_) {
        // A file with nothing unsynced is left whole and draws no random number.
        if (file.bytes == file.synced) continue;
        switch (random_() % 3) {
            case 0:  // what was not synced is lost
                file.bytes = file.synced;
                break;
            case 1:  // some of it reached the disk
                // The length runs from 0 to the full size: 10 bytes give 11 possible cuts. The cut
                // can fall inside bytes that were synced earlier.
                file.bytes.resize(random_() % (file.bytes.size() + 1));
                break;
            default: {  // its last block was torn
                // Start of the last block: 1000 bytes give 999 / 512 * 512 = 512, so bytes 512 to
                // 999 are garbled. Taking one off first makes exactly 512 bytes start at 0 instead
                // of past the end.
                const size_t from =
                    file.bytes.empty() ? 0 : (file.bytes.size() - 1) / kBlock * kBlock;
                for (size_t i = from; i < file.bytes.size(); ++i) {
                    file.bytes[i] = static_cast<char>(random_());
                }
            }
        }
        // Whatever survived is now the durable state, so a second reboot straight after changes
        // nothing.
        file.synced = file.bytes;
    }
    // The folders' changes since their last sync reached the disk in order, some of them.
    const size_t kept = random_() % (pending_.size() + 1);
    // Only a prefix is applied: with 3 pending changes, 0 to 3 of them land, and a later one does
    // not land without those before it.
    for (size_t i = 0; i < kept; ++i) Apply(onDisk_, pending_[i]);
    pending_.clear();
    names_ = onDisk_;
    // Handles from before the cut now answer EBADF. Errors set with Fail, the history and the call
    // count carry on.
    open_.clear();
    off_ = false;
    cutAt_ = 0;
}

std::optional<std::string> FaultyFiles::Contents(const fs::path& path) const {
    const auto it = names_.find(Key(path));
    if (it == names_.end()) return std::nullopt;
    return files_[it->second].bytes;
}

// A fresh entry is added even when the name exists, so a handle opened earlier keeps writing to
// the old one.
void FaultyFiles::Put(const fs::path& path, const std::string& bytes) {
    files_.push_back({bytes, bytes});
    names_[Key(path)] = onDisk_[Key(path)] = files_.size() - 1;
}

std::vector<std::string> FaultyFiles::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, file] : names_) names.push_back(name);
    return names;
}

host::FileFacts FaultyFiles::Look(const fs::path& path) {
    host::FileFacts facts;
    if (names_.count(Key(path))) {
        facts.exists = true;
        facts.target = host::FileFacts::Kind::File;
    }
    return facts;
}

// A file of exactly maxBytes is still read. The error is written only on failure and may be null.
std::optional<std::string> FaultyFiles::Read(const fs::path& path, host::FileTextError* error,
                                             std::size_t maxBytes) {
    std::optional<std::string> bytes = Contents(path);
    host::FileTextError why;
    if (!bytes) {
        why = {ENOENT, false, "No such file or directory"};
    } else if (bytes->size() > maxBytes) {
        why = {0, true, "larger than " + std::to_string(maxBytes) + " bytes"};
        bytes.reset();
    }
    if (!bytes && error) *error = why;
    return bytes;
}

int FaultyFiles::Create(const fs::path& path, host::FileError& error) {
    error = Failure(Call::Create);
    if (error) return -1;
    const std::string name = Key(path);
    auto it = names_.find(name);
    if (it == names_.end()) {
        files_.push_back({});
        const NameChange change{FolderKey(path), "", name, files_.size() - 1};
        Apply(names_, change);
        pending_.push_back(change);
        it = names_.find(name);
    } else {
        // Only the reader's bytes are emptied. The synced copy keeps the old text until Sync, so a
        // cut before then can bring it back.
        files_[it->second].bytes.clear();
    }
    open_[nextHandle_] = {it->second, name};
    return nextHandle_++;
}

host::FileError FaultyFiles::Write(int handle, const std::string& bytes) {
    if (const host::FileError failed = Failure(Call::Write)) return failed;
    const auto it = open_.find(handle);
    if (it == open_.end()) return Error(EBADF);
    // Cut in the middle, the write still leaves its bytes for Reboot to drop, cut or garble.
    File& file = files_[it->second.first];
    // The bytes are appended before the power check, so a cut write leaves something for Reboot to
    // damage, though it is not in the history.
    file.bytes += bytes;
    if (PowerGoesNow()) return Error(EIO);
    history_.push_back({it->second.second, false, file.bytes});
    return {};
}

host::FileError FaultyFiles::Sync(int handle) {
    if (const host::FileError failed = Failure(Call::Sync)) return failed;
    const auto it = open_.find(handle);
    if (it == open_.end()) return Error(EBADF);
    // The check comes before the copy, so a sync cut short makes nothing durable.
    if (PowerGoesNow()) return Error(EIO);
    File& file = files_[it->second.first];
    file.synced = file.bytes;
    history_.push_back({it->second.second, true, file.bytes});
    return {};
}

// Closing does not sync: bytes still unsynced stay at the mercy of a reboot.
host::FileError FaultyFiles::Close(int handle) {
    if (off_) return Error(EIO);
    return open_.erase(handle) ? host::FileError{} : Error(EBADF);
}

// The change waits on the target's folder, so syncing only the source's folder does not make it
// durable. A file already under the new name is replaced in the map, and open handles keep their
// file.
host::FileError FaultyFiles::Rename(const fs::path& from, const fs::path& to) {
    if (const host::FileError failed = Failure(Call::Rename)) return failed;
    if (!names_.count(Key(from))) return Error(ENOENT);
    const NameChange change{FolderKey(to), Key(from), Key(to)};
    Apply(names_, change);
    pending_.push_back(change);
    return {};
}

host::FileError FaultyFiles::Remove(const fs::path& path) {
    if (off_) return Error(EIO);
    // Removing a name that holds no file succeeds and leaves nothing pending.
    if (!names_.count(Key(path))) return {};
    const NameChange change{FolderKey(path), Key(path), ""};
    Apply(names_, change);
    pending_.push_back(change);
    return {};
}

host::FileError FaultyFiles::CreateFolders(const fs::path&) {
    return off_ ? Error(EIO) : host::FileError{};
}

void FaultyFiles::SyncFolder(const fs::path& folder) {
    // A cut here leaves the folder's changes all pending, and the caller is not told, as nothing
    // is returned.
    if (off_ || PowerGoesNow()) return;
    const std::string key = Key(folder);
    std::vector<NameChange> rest;
    for (const NameChange& change : pending_) {
        if (change.folder == key) {
            Apply(onDisk_, change);
        } else {
            // Other folders' changes keep their order, which Reboot relies on when it applies a
            // prefix.
            rest.push_back(change);
        }
    }
    pending_ = std::move(rest);
}

}  // namespace reliability
