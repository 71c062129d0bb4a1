// FaultyFiles: a file layer in memory that can lose power or fail its calls, as a disk does.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "host/data/FileLayer.h"

namespace reliability {

// Files in memory with a disk's durability: bytes written reach the disk only when their file
// is synced, and names created, renamed or removed only when their folder is (until then the
// folder's changes reach it in order, any number of them). The power can be cut at a chosen
// write or sync; Reboot then leaves only what a disk would hold, with each file's bytes written
// since its last sync dropped, cut to a random prefix or with their last block garbled. Calls
// can also fail with an errno, as on a full or read-only disk.
class FaultyFiles final : public host::FileLayer {
  public:
    enum class Call { Create, Write, Sync, Rename };

    explicit FaultyFiles(uint64_t seed) : random_(seed) {}

    // The power goes at the `n`-th write or sync from now (1 is the next); the call does not
    // finish, and every call after it fails with EIO until Reboot.
    void CutPowerAt(int n) { cutAt_ = writesAndSyncs_ + n; }
    bool PowerIsOff() const { return off_; }
    // What the disk holds after the cut, as the next start finds it; the power is back on.
    void Reboot();
    // Writes and syncs so far (folder syncs included), to choose a cut.
    int WritesAndSyncs() const { return writesAndSyncs_; }

    // Every call of `call`'s kind fails with `error` (0: none fails) until changed.
    void Fail(Call call, int error) { failures_[call] = error; }

    // A file's bytes as a reader would see them now; none when the name holds no file.
    std::optional<std::string> Contents(const std::filesystem::path& path) const;
    // A file written and synced, its name synced too, as if it had always been there.
    void Put(const std::filesystem::path& path, const std::string& bytes);
    // The names that hold a file now, sorted.
    std::vector<std::string> Names() const;
    // Each write that finished (with the file's whole text then) and each sync, in order, by the
    // name the file was opened as.
    struct Event {
        std::string name;
        bool sync = false;
        std::string bytes;
    };
    const std::vector<Event>& History() const { return history_; }

    host::FileFacts Look(const std::filesystem::path& path) override;
    std::optional<std::string> Read(const std::filesystem::path& path, host::FileTextError* error,
                                    std::size_t maxBytes) override;
    int Create(const std::filesystem::path& path, host::FileError& error) override;
    host::FileError Write(int handle, const std::string& bytes) override;
    host::FileError Sync(int handle) override;
    host::FileError Close(int handle) override;
    host::FileError Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    host::FileError Remove(const std::filesystem::path& path) override;
    host::FileError CreateFolders(const std::filesystem::path& folder) override;
    void SyncFolder(const std::filesystem::path& folder) override;

  private:
    struct File {
        std::string bytes;   // as a reader sees them
        std::string synced;  // as the disk holds them
    };
    // A change to a folder's names, not yet on disk: `to` now names what `from` named ("" for a
    // new file, its index in `file`); an empty `to` removes `from`.
    struct NameChange {
        std::string folder, from, to;
        size_t file = 0;
    };
    using NameMap = std::map<std::string, size_t>;  // name -> index in files_

    // Counts a write or sync; true when the power goes at it.
    bool PowerGoesNow();
    host::FileError Failure(Call call) const;
    static void Apply(NameMap& names, const NameChange& change);

    std::mt19937_64 random_;
    std::vector<File> files_;
    NameMap names_;   // as a reader sees them
    NameMap onDisk_;  // as the disk holds them
    std::vector<NameChange> pending_;
    std::map<int, std::pair<size_t, std::string>> open_;  // handle -> file, name opened as
    std::vector<Event> history_;
    std::map<Call, int> failures_;
    int nextHandle_ = 3;
    int writesAndSyncs_ = 0;
    int cutAt_ = 0;
    bool off_ = false;
};

}  // namespace reliability
