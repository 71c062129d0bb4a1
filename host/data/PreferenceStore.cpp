#include "host/data/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

#include "host/core/FileText.h"

namespace host {

namespace {

const char kTag[] = "prefs";

std::string Quoted(const std::filesystem::path& path) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + string in release builds.
    std::string quoted(1, '\'');
    quoted += path.string();
    quoted += '\'';
    return quoted;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// Why a member cannot be loaded, or empty when `out` was filled.
std::string ReadMember(const Json& entry, std::variant<int, float, std::string>& out) {
    if (!entry.IsObject() || entry.Size() != 1) {
        return "expected an object with one member naming the type";
    }
    const auto& [type, value] = entry.Members().front();
    if (type == "int") {
        if (!value.IsInteger()) return "\"int\" needs a whole number";
        const int64_t v = value.AsInt();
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

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(Log& log, std::filesystem::path file, FileListener listener)
    : log_(log), file_(std::move(file)), fileListener_(std::move(listener)) {
    if (!file_.empty()) Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;

    std::optional<std::string> read;
    if (std::filesystem::is_regular_file(file_, ec)) read = ReadFileText(file_);
    if (!read) {
        MoveAside("it could not be read");
        return;
    }
    const std::string& text = *read;
    std::string error;
    const std::optional<Json> root = Json::Parse(text, &error);
    if (!root) {
        MoveAside("it is not valid JSON (" + error + ")");
        return;
    }
    if (!root->IsObject()) {
        MoveAside("its root is not an object");
        return;
    }
    for (const auto& [key, entry] : root->Members()) {
        Value value;
        const std::string problem = ReadMember(entry, value);
        if (problem.empty()) {
            values_[key] = std::move(value);
        } else {
            log_.Warning(
                "Preferences file " + Quoted(file_) + ": skipped key '" + key + "': " + problem,
                kTag);
        }
    }
}

void PreferenceStore::MoveAside(const std::string& reason) {
    const std::filesystem::path aside = WithSuffix(file_, ".corrupt");
    std::error_code ec;
    // A folder left at the aside name would block the rename.
    if (std::filesystem::is_directory(aside, ec)) std::filesystem::remove_all(aside, ec);
    ec.clear();
    std::filesystem::rename(file_, aside, ec);
    std::string message = "Preferences file " + Quoted(file_) + " ignored because " + reason;
    if (ec) {
        message += "; could not move it to " + Quoted(aside) + ": " + ec.message();
    } else {
        message += "; moved it to " + Quoted(aside);
    }
    log_.Error(message + ". Starting with no preferences.", kTag);
    if (!ec && fileListener_) {
        fileListener_(aside);
        fileListener_(file_);
    }
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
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

Json PreferenceStore::ToJson() const {
    Json root = Json::MakeObject();
    for (const auto& [key, value] : values_) {
        Json entry = Json::MakeObject();
        if (const int* i = std::get_if<int>(&value)) {
            entry.Set("int", *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            entry.Set("float", *f);
        } else {
            entry.Set("string", std::get<std::string>(value));
        }
        root.Set(key, std::move(entry));
    }
    return root;
}

bool PreferenceStore::Save() {
    if (file_.empty()) return true;

    const auto fail = [this](const std::string& what, const std::string& why) {
        log_.Error("Could not save preferences to " + Quoted(file_) + ": " + what + ": " + why,
                   kTag);
        return false;
    };

    std::error_code ec;
    if (file_.has_parent_path()) {
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec) return fail("creating " + Quoted(file_.parent_path()), ec.message());
    }

    const std::string text = ToJson().Dump(2) + "\n";
    const std::filesystem::path temp = WithSuffix(file_, ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return fail("opening " + Quoted(temp), std::strerror(errno));

    // The old file stays untouched until the new one is complete on disk.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = !written ? writeError : errno;
        std::filesystem::remove(temp, ec);
        return fail("writing " + Quoted(temp), std::strerror(error));
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        return fail("renaming " + Quoted(temp), why);
    }
    // Best effort: make the rename itself durable. Some file systems cannot open folders.
    const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
    const int dirFd = ::open(folder.c_str(), O_RDONLY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    if (fileListener_) fileListener_(file_);
    return true;
}

}  // namespace host
