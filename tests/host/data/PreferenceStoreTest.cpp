#include "host/data/PreferenceStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() /
                  ("concentric_prefs_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "prefs.json";
        log_.AddListener([this](const LogEntry& entry) { entries_.push_back(entry); });
    }

    void TearDown() override { fs::remove_all(folder_); }

    std::vector<LogEntry> EntriesAt(LogLevel level) const {
        std::vector<LogEntry> out;
        for (const auto& e : entries_) {
            if (e.level == level) out.push_back(e);
        }
        return out;
    }

    fs::path folder_;
    fs::path file_;
    Log log_;
    std::vector<LogEntry> entries_;
};

TEST_F(PreferenceStoreTest, ValuesSurviveASaveAndReload) {
    const fs::path nested = folder_ / "a" / "b" / "prefs.json";  // Save creates the folders
    {
        PreferenceStore store(log_, nested);
        store.SetInt("Score", -3);
        store.SetFloat("Volume", 0.1f);
        store.SetString("Name", "\xE7\x8E\xA9\xE5\xAE\xB6 \"one\"");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore loaded(log_, nested);
    EXPECT_EQ(loaded.GetInt("Score"), -3);
    EXPECT_EQ(loaded.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(loaded.GetString("Name"), "\xE7\x8E\xA9\xE5\xAE\xB6 \"one\"");
    EXPECT_EQ(loaded.File(), nested);
    EXPECT_FALSE(fs::exists(nested.string() + ".tmp"));
    EXPECT_TRUE(entries_.empty());
}

TEST_F(PreferenceStoreTest, FileIsSortedPrettyAndDeterministic) {
    PreferenceStore first(log_, file_);
    first.SetString("Name", "x");
    first.SetFloat("Volume", 0.5f);
    first.SetInt("Score", 3);
    ASSERT_TRUE(first.Save());
    const std::string expected =
        "{\n"
        "  \"Name\": {\n"
        "    \"string\": \"x\"\n"
        "  },\n"
        "  \"Score\": {\n"
        "    \"int\": 3\n"
        "  },\n"
        "  \"Volume\": {\n"
        "    \"float\": 0.5\n"
        "  }\n"
        "}\n";
    EXPECT_EQ(ReadFile(file_), expected);
    EXPECT_EQ(first.ToJson(), Json::Parse(expected));

    // The same values set in another order, over an existing file, give the same bytes.
    const fs::path other = folder_ / "other.json";
    WriteFile(other, "{\"Old\": {\"int\": 1}}");
    PreferenceStore second(log_, other);
    second.DeleteAll();
    second.SetInt("Score", 3);
    second.SetFloat("Volume", 0.5f);
    second.SetString("Name", "x");
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(ReadFile(other), expected);
    EXPECT_FALSE(fs::exists(other.string() + ".tmp"));
}

TEST_F(PreferenceStoreTest, GettersFallBackOnMissingKeysAndOtherTypes) {
    PreferenceStore store(log_, "");
    store.SetInt("i", 1);
    store.SetFloat("f", 2.5f);
    store.SetString("s", "text");

    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetInt("f", 7), 7);
    EXPECT_EQ(store.GetInt("s", 7), 7);
    EXPECT_EQ(store.GetFloat("i", 9.5f), 9.5f);
    EXPECT_EQ(store.GetFloat("s", 9.5f), 9.5f);
    EXPECT_EQ(store.GetString("i", "fb"), "fb");
    EXPECT_EQ(store.GetString("f", "fb"), "fb");

    store.SetString("i", "now text");  // a set replaces the type
    EXPECT_EQ(store.GetInt("i", 7), 7);
    EXPECT_EQ(store.GetString("i"), "now text");
}

TEST_F(PreferenceStoreTest, KeysCanBeDeleted) {
    PreferenceStore store(log_, "");
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("b"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.ToJson().Dump(), "{}");
}

TEST_F(PreferenceStoreTest, MemoryOnlyStoreSavesNothing) {
    PreferenceStore store(log_, "");
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_TRUE(entries_.empty());
}

TEST_F(PreferenceStoreTest, UnusableFileIsMovedAside) {
    const char* cases[] = {
        "not json",
        "",
        "[1, 2]",
        "\"text\"",
        "{\"Score\": {\"int\": 3},}",
        "{\"Score\": {\"int\": 3}",
    };
    const fs::path aside = file_.string() + ".corrupt";
    WriteFile(aside, "an older corrupt file");
    for (const char* contents : cases) {
        entries_.clear();
        WriteFile(file_, contents);
        PreferenceStore store(log_, file_);
        EXPECT_FALSE(store.HasKey("Score")) << contents;
        EXPECT_FALSE(fs::exists(file_)) << contents;
        EXPECT_EQ(ReadFile(aside), contents);

        const auto errors = EntriesAt(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << contents;
        EXPECT_NE(errors[0].message.find(file_.string()), std::string::npos) << errors[0].message;
        EXPECT_NE(errors[0].message.find("moved it to '" + aside.string() + "'"), std::string::npos)
            << errors[0].message;

        // The next save writes a fresh file in its place.
        store.SetInt("Fresh", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(log_, file_).GetInt("Fresh"), 1);
        fs::remove(file_);
    }
}

// A platform that keeps the player's files elsewhere copies each file the store has finished
// with: the saved file, and both ends of a move aside.
TEST_F(PreferenceStoreTest, TheListenerHearsEachFileOnceItIsDone) {
    std::vector<std::pair<fs::path, std::string>> heard;
    const auto listen = [&](const fs::path& file) {
        heard.emplace_back(file, fs::exists(file) ? ReadFile(file) : "(gone)");
    };
    WriteFile(file_, "not json");
    PreferenceStore store(log_, file_, listen);
    const fs::path aside = file_.string() + ".corrupt";
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], (std::pair<fs::path, std::string>{aside, "not json"}));
    EXPECT_EQ(heard[1], (std::pair<fs::path, std::string>{file_, "(gone)"}));

    store.SetInt("Score", 3);
    ASSERT_TRUE(store.Save());
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].first, file_);
    EXPECT_NE(heard[2].second.find("\"Score\""), std::string::npos);

    // A save that fails is not heard.
    fs::remove(file_);
    fs::create_directory(file_);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PreferenceStoreTest, ParseErrorNamesThePlace) {
    WriteFile(file_, "{\n  \"a\" {\"int\": 1}\n}");
    PreferenceStore store(log_, file_);
    const auto errors = EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("line 2, column 7: expected ':'"), std::string::npos)
        << errors[0].message;
}

TEST_F(PreferenceStoreTest, BadMembersAreSkippedWithAWarning) {
    WriteFile(file_, R"({
  "Good": {"int": 5},
  "Text": {"int": "x"},
  "Big": {"int": 4294967296},
  "Fraction": {"int": 1.5},
  "Kind": {"bool": true},
  "Bare": 3,
  "Two": {"int": 1, "float": 2},
  "Empty": {},
  "Huge": {"float": 1e300},
  "NotNumber": {"float": "0.5"},
  "NotString": {"string": 3},
  "Volume": {"float": 0.25},
  "Name": {"string": "ok"}
})");
    PreferenceStore store(log_, file_);
    EXPECT_EQ(store.GetInt("Good"), 5);
    EXPECT_EQ(store.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store.GetString("Name"), "ok");
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_TRUE(EntriesAt(LogLevel::Error).empty());

    const char* skipped[] = {"Text", "Big",   "Fraction", "Kind",      "Bare",
                             "Two",  "Empty", "Huge",     "NotNumber", "NotString"};
    const auto warnings = EntriesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), std::size(skipped));
    for (size_t i = 0; i < warnings.size(); ++i) {
        EXPECT_FALSE(store.HasKey(skipped[i]));
        EXPECT_NE(warnings[i].message.find("'" + std::string(skipped[i]) + "'"), std::string::npos)
            << warnings[i].message;
        EXPECT_NE(warnings[i].message.find(file_.string()), std::string::npos);
    }
}

TEST_F(PreferenceStoreTest, FailedSaveReportsAndKeepsTheOldFile) {
    // The folder cannot be created where a regular file stands.
    WriteFile(folder_ / "blocker", "x");
    PreferenceStore blocked(log_, folder_ / "blocker" / "prefs.json");
    blocked.SetInt("a", 1);
    EXPECT_FALSE(blocked.Save());
    ASSERT_EQ(EntriesAt(LogLevel::Error).size(), 1u);
    EXPECT_NE(EntriesAt(LogLevel::Error)[0].message.find("blocker"), std::string::npos);

    // A folder where the temporary file would go makes the write fail; the old file stays whole.
    entries_.clear();
    WriteFile(file_, "{\"a\": {\"int\": 1}}");
    fs::create_directory(file_.string() + ".tmp");
    PreferenceStore store(log_, file_);
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(EntriesAt(LogLevel::Error).size(), 1u);
    EXPECT_EQ(PreferenceStore(log_, file_).GetInt("a"), 1);
}

}  // namespace
}  // namespace host
