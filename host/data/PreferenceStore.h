// PreferenceStore: int, float and string values by key, kept in a JSON file with a backup.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "host/core/Callback.h"
#include "host/core/Log.h"
#include "host/data/FileLayer.h"
#include "host/data/Json.h"

namespace host {

// Int, float and string values by key, kept in a JSON file:
//   {"Name": {"string": "x"}, "Score": {"int": 3}, "Volume": {"float": 0.5}}
// Keys are sorted so that the same values always give the same bytes. Each save keeps the
// previous complete file as "<file>.bak"; a file that cannot be used is moved aside and the
// backup loaded instead (host/data/README.md has the rules).
class PreferenceStore {
  public:
    // Far above anything the game writes; a file past either limit is refused like a damaged one.
    static constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxKeys = 50000;

    // Hears each file the store has written, renamed, moved aside or removed, once it is done.
    using FileListener = Callback<const std::filesystem::path&>;

    // Loads `file` at once when it exists. An empty path keeps values in memory only. Every file
    // call goes through `files`.
    PreferenceStore(Log& log, std::filesystem::path file, FileListener listener = {},
                    FileLayer& files = PosixFiles());

    // Each getter gives the fallback when the key is missing or holds another type.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    // A set replaces whatever the key held, whatever its type.
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Holds exactly the members of `root` (the file's shape), as if the file had held them;
    // nothing is saved. Members it cannot use are logged and skipped, as on load.
    void Replace(const Json& root);

    // Writes the file whole or not at all (through "<file>.tmp" and a rename), creating its folder,
    // and keeps the file it replaces as "<file>.bak" the same way. Returns false and logs one
    // error line on failure (a full or read-only disk, say), leaving both files as they were:
    // also when the values would pass a limit, and when the present file exists but may not be
    // read (it is not ours to replace). With no file it does nothing and succeeds.
    bool Save();

    const std::filesystem::path& File() const { return file_; }

    // The same shape as the file.
    Json ToJson() const;

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void RemoveStaleTemporaries();
    void MoveAside(const std::string& reason);
    // Loads the members of `root`, logging `notes` and every member it skips.
    void Take(const Json& root, const std::vector<std::string>& notes,
              const std::filesystem::path& from);
    void Told(const std::filesystem::path& file) const;

    Log& log_;
    FileLayer& files_;
    std::filesystem::path file_;
    FileListener fileListener_;
    std::map<std::string, Value> values_;
};

}  // namespace host
