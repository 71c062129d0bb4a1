/*
 * Runs PreferenceStore against real files: what a save writes, what a load accepts, and what
 * happens to damaged, missing or unreadable files. Most tests put bytes on disk, construct a
 * store, which loads at once, then check its values, the files beside it and the lines it logged.
 * Set calls change memory only and reach the disk at Save, so checks of what was saved open the
 * file with a second store or read its bytes. Log lines from every store in a test gather in one
 * list, which is cleared before a step whose lines are counted on their own.
 */
#include "host/data/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk for exact comparison. A file that cannot be
// opened gives an empty string, the same as an empty file, so tests that care about the difference
// ask fs::exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. The stream closes on return, so the text is flushed before a
// store constructed on the next line reads it. The parent folder must already exist.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Gives each test its own folder and log. The stores are locals of the test bodies, so they are
// destroyed before the log they refer to.
class PreferenceStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep tests that run at the same time in separate
        // folders. Process ids are reused, so a folder left by a run that died is cleared before
        // it is created again.
        folder_ = fs::temp_directory_path() /
                  ("concentric_prefs_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "prefs.json";
        log_.AddListener([this](const LogEntry& entry) { entries_.push_back(entry); });
    }

    void TearDown() override { fs::remove_all(folder_); }

    // Returns copies in the order they were logged, so an index counts within one level, and the
    // result stays valid after entries_ is cleared.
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
        // 0.1f has no exact binary form, so the exact comparison after the reload passes only if
        // enough digits were written to give the same float back. The name adds bytes outside
        // ASCII and quotes that JSON must escape.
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
    // Neither the first start without a file nor a clean save and reload logs a line, not even at
    // Info.
    EXPECT_TRUE(entries_.empty());
}

TEST_F(PreferenceStoreTest, FileIsSortedPrettyAndDeterministic) {
    PreferenceStore first(log_, file_);
    first.SetString("Name", "x");
    first.SetFloat("Volume", 0.5f);
    first.SetInt("Score", 3);
    ASSERT_TRUE(first.Save());
    // The keys were set as Name, Volume, Score but are written in sorted order, each wrapped in an
    // object that names its type. That wrapper lets a reload tell an int from a float.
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
    // The store has loaded Old from the existing file. Without this call Old would be saved along
    // with the new keys and the bytes would differ.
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

    // A getter does not convert between types: the float 2.5 read as an int gives the fallback 7,
    // not 2, and the int 1 read as a float gives 9.5, not 1.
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
    // Having no file to write counts as success, so a caller need not treat this kind of store as
    // a failed save.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.File().empty());
    EXPECT_TRUE(fs::is_empty(folder_));
    EXPECT_TRUE(entries_.empty());
}

// Whatever is wrong with the main file, it is kept aside under the next free number and the
// backup's values are loaded in its place.
TEST_F(PreferenceStoreTest, UnusableFileIsSetAsideAndTheBackupLoaded) {
    // The loop includes kMaxKeys itself, so it writes k0 to k50000, one key over the limit of
    // 50000. At about 19 bytes a key the text stays under 1 MB, well below the file size limit, so
    // the key count is what gets it refused.
    const std::string manyKeys = [] {
        std::string text = "{";
        for (size_t i = 0; i <= PreferenceStore::kMaxKeys; ++i) {
            text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":{\"int\":1}";
        }
        return text + "}";
    }();
    struct Case {
        const char* name;
        // Puts the unusable thing at the given path. It is a function because a folder, a pipe or
        // a link cannot be described by file contents alone.
        std::function<void(const fs::path&)> make;
        const char* why;
    };
    const auto contents = [](std::string text) {
        // The text is captured by value because the returned lambda outlives the call that made
        // it.
        return [text](const fs::path& file) { WriteFile(file, text); };
    };
    // The order matters: the case at index i must end up under the aside number i + 1, and the
    // text of the first case is read back at the end. The too large case is one byte over the
    // limit. The pipe has no writer, so a plain open for reading would block; the store has to
    // look at the kind of file first.
    const Case cases[] = {
        {"garbage", contents("not json"), "not valid JSON"},
        {"empty", contents(""), "not valid JSON"},
        {"array", contents("[1, 2]"), "root is not an object"},
        {"trailing comma", contents("{\"Score\": {\"int\": 3},}"), "not valid JSON"},
        {"too large", contents(std::string(PreferenceStore::kMaxFileBytes + 1, ' ')),
         "larger than the limit of 4194304 bytes"},
        {"too many keys", contents(manyKeys), "more than the limit of 50000"},
        {"folder", [](const fs::path& file) { fs::create_directories(file / "inside"); },
         "it is a folder"},
        {"pipe", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         "not a regular file"},
        {"dangling link",
         [](const fs::path& file) { fs::create_symlink(file.string() + ".gone", file); },
         "symbolic link to nothing"},
    };
    // A folder standing at the first aside name is passed over, never emptied.
    const fs::path blockingFolder = file_.string() + ".corrupt";
    // The inner folder makes it visible if the blocking folder were emptied or replaced. With the
    // plain .corrupt name taken, the first free name is .corrupt.1.
    fs::create_directories(blockingFolder / "kept");
    // One backup serves all the cases, because nothing in the loop saves and loading does not
    // change it.
    WriteFile(file_.string() + ".bak", "{\"Best\": {\"int\": 7}}");

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        // Lines pile up over the whole test, while the counts below are for one case.
        entries_.clear();
        c.make(file_);
        PreferenceStore store(log_, file_);
        EXPECT_EQ(store.GetInt("Best"), 7) << c.name;
        // symlink_status looks at the link itself. A plain exists follows it and would report a
        // dangling link as absent even if it still stood there. The name must be free again before
        // the next case is made.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file_))) << c.name;
        // Index 0 gives .corrupt.1 and index 8 gives .corrupt.9, so a number that was skipped or
        // used twice fails here.
        const fs::path aside = file_.string() + ".corrupt." + std::to_string(i + 1);
        EXPECT_TRUE(fs::exists(fs::symlink_status(aside))) << c.name;

        const auto errors = EntriesAt(LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_NE(errors[0].message.find(c.why), std::string::npos) << errors[0].message;
        EXPECT_NE(errors[0].message.find("moved it to '" + aside.string() + "'"), std::string::npos)
            << errors[0].message;
        const auto warnings = EntriesAt(LogLevel::Warning);
        ASSERT_EQ(warnings.size(), 1u) << c.name;
        EXPECT_NE(warnings[0].message.find("loaded the backup"), std::string::npos);
    }
    EXPECT_TRUE(fs::is_directory(blockingFolder / "kept"));
    EXPECT_EQ(ReadFile(file_.string() + ".corrupt.1"), "not json");  // never overwritten

    // The next save writes a fresh file, and the backup is left for it to replace later.
    PreferenceStore store(log_, file_);
    store.SetInt("Best", 8);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferenceStore(log_, file_).GetInt("Best"), 8);
    EXPECT_EQ(PreferenceStore(log_, file_.string() + ".bak").GetInt("Best"), 7);
}

TEST_F(PreferenceStoreTest, OnlyWhenBothFilesAreUnusableDoesItStartEmpty) {
    WriteFile(file_, "not json");
    WriteFile(file_.string() + ".bak", "nor this");
    PreferenceStore store(log_, file_);
    EXPECT_FALSE(store.HasKey("Best"));
    const auto errors = EntriesAt(LogLevel::Error);
    // In order: the main file is unusable, the backup is unusable, and the store starts empty.
    // Unlike the main file, the bad backup stays where it is.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[1].message.find("backup"), std::string::npos) << errors[1].message;
    EXPECT_NE(errors[2].message.find("Starting with no preferences"), std::string::npos);
    EXPECT_EQ(ReadFile(file_.string() + ".bak"), "nor this");  // the next save may replace it

    // A first start, with neither file, says nothing.
    entries_.clear();
    PreferenceStore fresh(log_, folder_ / "new" / "prefs.json");
    EXPECT_TRUE(entries_.empty());
}

TEST_F(PreferenceStoreTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    const fs::path backup = file_.string() + ".bak";
    std::vector<fs::path> heard;
    PreferenceStore store(log_, file_, [&](const fs::path& file) { heard.push_back(file); });
    store.SetInt("Best", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(backup));  // nothing to keep yet
    const std::string first = ReadFile(file_);

    store.SetInt("Best", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(backup), first);
    EXPECT_EQ(PreferenceStore(log_, file_).GetInt("Best"), 2);
    // The first save reports only the main file. The second reports the backup before the main
    // file, so the previous save is already kept by the time the new one takes its place.
    EXPECT_EQ(heard, (std::vector<fs::path>{file_, backup, file_}));
    for (const char* temp : {".tmp", ".bak.tmp"}) EXPECT_FALSE(fs::exists(file_.string() + temp));

    // A main file damaged since it was loaded does not replace the good backup.
    WriteFile(file_, "{\"Best\": {\"int\": 2");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadFile(backup), first);

    // The main file missing, the backup stands in, with a line.
    fs::remove(file_);
    entries_.clear();
    // The answer is 1, not 2, because the backup was last replaced by the second save, with the
    // contents of the first.
    EXPECT_EQ(PreferenceStore(log_, file_).GetInt("Best"), 1);
    ASSERT_EQ(EntriesAt(LogLevel::Warning).size(), 1u);
    EXPECT_NE(EntriesAt(LogLevel::Warning)[0].message.find("is missing: loaded the backup"),
              std::string::npos);
}

// The backup is the last complete save, so it wins over a cut main file; with no usable backup
// the keys that were whole before the cut are better than none.
TEST_F(PreferenceStoreTest, CutShortFileGivesWayToTheBackupElseKeepsItsWholeKeys) {
    PreferenceStore store(log_, file_);
    store.SetInt("A", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("B", 2);
    store.SetInt("C", 3);
    ASSERT_TRUE(store.Save());
    const std::string whole = ReadFile(file_);
    // Keys are sorted, so the cut falls just inside C's object: A and B are complete and C has no
    // value. The backup, made by the second save, holds only A.
    const std::string cut = whole.substr(0, whole.find("\"int\": 3"));

    WriteFile(file_, cut);
    PreferenceStore withBackup(log_, file_);
    EXPECT_EQ(withBackup.GetInt("A"), 1);
    // B was whole in the cut file, so its absence shows that the backup replaced the cut file's
    // keys and was not merged with them.
    EXPECT_FALSE(withBackup.HasKey("B"));
    EXPECT_TRUE(fs::exists(file_.string() + ".corrupt"));

    fs::remove(file_.string() + ".bak");
    // The load above moved the cut file aside, so it has to be written again. This second one goes
    // to .corrupt.1, as .corrupt is now taken.
    WriteFile(file_, cut);
    entries_.clear();
    PreferenceStore alone(log_, file_);
    EXPECT_EQ(alone.GetInt("A"), 1);
    EXPECT_EQ(alone.GetInt("B"), 2);
    EXPECT_FALSE(alone.HasKey("C"));
    EXPECT_TRUE(fs::exists(file_.string() + ".corrupt.1"));
    const auto warnings = EntriesAt(LogLevel::Warning);
    ASSERT_FALSE(warnings.empty());
    EXPECT_NE(warnings[0].message.find("Kept the 2 keys complete before the cut"),
              std::string::npos)
        << warnings[0].message;
}

TEST_F(PreferenceStoreTest, StaleTemporaryFilesAreRemovedAtStart) {
    WriteFile(file_, "{\"A\": {\"int\": 1}}");
    WriteFile(file_.string() + ".tmp", "{\"A\": {\"in");
    WriteFile(file_.string() + ".bak.tmp", "{");
    std::vector<fs::path> heard;
    // The listener hears about removed temporary files too, so a copy kept elsewhere can drop them
    // as well. A comes from the main file; the half-written temporary files are not used.
    PreferenceStore store(log_, file_, [&](const fs::path& file) { heard.push_back(file); });
    EXPECT_EQ(store.GetInt("A"), 1);
    for (const char* temp : {".tmp", ".bak.tmp"}) {
        EXPECT_FALSE(fs::exists(file_.string() + temp)) << temp;
        EXPECT_NE(std::find(heard.begin(), heard.end(), file_.string() + temp), heard.end());
    }
    const auto infos = EntriesAt(LogLevel::Info);
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_NE(infos[0].message.find("stale temporary file '" + file_.string() + ".tmp'"),
              std::string::npos)
        << infos[0].message;
}

TEST_F(PreferenceStoreTest, OneDamagedValueSkipsOnlyItsKey) {
    WriteFile(file_, R"({
  "Best": {"int": 5},
  "Twice": {"int": 1},
  "Twice": {"int": 2},
  "Lone": {"string": "\ud800"},
  "Huge": {"float": 1e400},
  "Deep": {"int": )" + std::string(300, '[') +
                         std::string(300, ']') + R"(},
  "Name": {"string": "ok"}
})");
    PreferenceStore store(log_, file_);
    EXPECT_EQ(store.GetInt("Best"), 5);
    EXPECT_EQ(store.GetInt("Twice"), 2);
    EXPECT_EQ(store.GetString("Name"), "ok");
    EXPECT_FALSE(store.HasKey("Lone"));
    EXPECT_FALSE(store.HasKey("Huge"));
    EXPECT_FALSE(store.HasKey("Deep"));
    // Damage confined to single keys does not make the file unusable: it stays in place, nothing
    // is logged as an error, and the backup is not called on.
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_TRUE(EntriesAt(LogLevel::Error).empty());
    const auto warnings = EntriesAt(LogLevel::Warning);
    // Four warnings for three lost keys: Twice is warned about as a duplicate but keeps its value.
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].message.find("duplicate key \"Twice\" at line 4"), std::string::npos);
    EXPECT_NE(warnings[1].message.find("skipped key \"Lone\": unpaired surrogate"),
              std::string::npos);
    EXPECT_NE(warnings[2].message.find("skipped key \"Huge\": number out of range"),
              std::string::npos);
    EXPECT_NE(warnings[3].message.find("skipped key \"Deep\": nesting deeper than 256 levels"),
              std::string::npos);
}

// Refused saves leave both files as they were, so what is on disk always loads.
TEST_F(PreferenceStoreTest, SavesPastALimitAreRefused) {
    PreferenceStore store(log_, file_);
    store.SetInt("Best", 1);
    ASSERT_TRUE(store.Save());
    const std::string before = ReadFile(file_);

    // The value alone is as long as the whole file may be, so the key, quotes and braces around it
    // push the text over the limit.
    store.SetString("Long", std::string(PreferenceStore::kMaxFileBytes, 'x'));
    EXPECT_FALSE(store.Save());
    store.DeleteKey("Long");
    // Keys 0 to 49999 join Best, which makes 50001, one too many. Long had to be deleted first, or
    // the save would still be over the size limit too.
    for (size_t i = 0; i < PreferenceStore::kMaxKeys; ++i) store.SetInt(std::to_string(i), 0);
    EXPECT_FALSE(store.Save());

    const auto errors = EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].message.find("bytes are more than the limit"), std::string::npos);
    EXPECT_NE(errors[1].message.find("50001 keys are more than the limit"), std::string::npos);
    EXPECT_EQ(ReadFile(file_), before);
    // A save that went through would have made the first save the backup. Its absence shows that
    // the limits are checked before either file is touched.
    EXPECT_FALSE(fs::exists(file_.string() + ".bak"));
}

// A file the player may not read is not ours to judge or replace: it stays, the backup is
// loaded, and saves fail with a line until it can be read again.
TEST_F(PreferenceStoreTest, UnreadableForPermissionIsReportedAndLeftAlone) {
    WriteFile(file_, "{\"Best\": {\"int\": 9}}");
    WriteFile(file_.string() + ".bak", "{\"Best\": {\"int\": 7}}");
    fs::permissions(file_, fs::perms::none);
    // The folder is opened to everyone so that the changed user can still reach and write in it.
    // The file's own permissions are then the only obstacle.
    fs::permissions(folder_, fs::perms::all);
    // The block runs in a child process, so giving up root does not affect the other tests. The
    // child's expectations could not reach the parent, so the result travels as the exit code: 0
    // for success, 1 for a failed check, 2 if the user could not be changed.
    EXPECT_EXIT(
        {
            // Permissions do not bind root, so the check runs as nobody.
            if (::geteuid() == 0 && ::setuid(65534) != 0) std::_Exit(2);
            std::vector<LogEntry> entries;
            log_.AddListener([&](const LogEntry& entry) { entries.push_back(entry); });
            PreferenceStore store(log_, file_);
            bool ok = store.GetInt("Best") == 7 && fs::exists(file_) &&
                      !fs::exists(file_.string() + ".corrupt");
            ok =
                ok && !entries.empty() &&
                entries[0].message.find("may not be read (Permission denied)") != std::string::npos;
            store.SetInt("Best", 8);
            ok = ok && !store.Save() &&
                 entries.back().message.find("Could not save") != std::string::npos;
            std::_Exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
    // 9 is the original value. The backup's 7 or the refused save's 8 would mean that the
    // unreadable file had been replaced.
    EXPECT_EQ(PreferenceStore(log_, file_).GetInt("Best"), 9);
}

// A platform that keeps the player's files elsewhere copies each file the store has finished
// with: the saved file, and both ends of a move aside.
TEST_F(PreferenceStoreTest, TheListenerHearsEachFileOnceItIsDone) {
    std::vector<std::pair<fs::path, std::string>> heard;
    const auto listen = [&](const fs::path& file) {
        // The file is read during the call, so the pair records what a platform copying it at that
        // moment would get. The marker keeps a removed file apart from an empty one, which
        // ReadFile alone cannot do.
        heard.emplace_back(file, fs::exists(file) ? ReadFile(file) : "(gone)");
    };
    WriteFile(file_, "not json");
    PreferenceStore store(log_, file_, listen);
    const fs::path aside = file_.string() + ".corrupt";
    ASSERT_EQ(heard.size(), 2u);
    // The new name is heard before the old one is reported gone, so a copy made elsewhere has the
    // set-aside bytes before it drops the original.
    EXPECT_EQ(heard[0], (std::pair<fs::path, std::string>{aside, "not json"}));
    EXPECT_EQ(heard[1], (std::pair<fs::path, std::string>{file_, "(gone)"}));

    store.SetInt("Score", 3);
    ASSERT_TRUE(store.Save());
    // One more call, not two: the main file had been moved aside, so this save had nothing to keep
    // as a backup.
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].first, file_);
    EXPECT_NE(heard[2].second.find("\"Score\""), std::string::npos);

    // A save that fails is not heard.
    fs::remove(file_);
    // A file cannot take the place of a folder, so the save must fail.
    fs::create_directory(file_);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PreferenceStoreTest, ParseErrorNamesThePlace) {
    WriteFile(file_, "{\n  \"a\" {\"int\": 1}\n}");
    PreferenceStore store(log_, file_);
    const auto errors = EntriesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);  // then: no backup either, so no preferences
    EXPECT_NE(errors[0].message.find("line 2, column 7: expected ':'"), std::string::npos)
        << errors[0].message;
}

TEST_F(PreferenceStoreTest, BadMembersAreSkippedWithAWarning) {
    // Values that do not fit their type are dropped, not adjusted: 4294967296 is 2 to the 32nd and
    // exceeds an int, 1.5 is not rounded, and 1e300 fits a double but not a float. Two names two
    // types, and neither is preferred.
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

    // Listed in file order, because warning i is matched with name i below. A new bad member has
    // to go into both places at the same position.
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
    // This counts the load as well as the save, so a path that runs through a regular file is
    // treated at start like a missing file, without an error.
    ASSERT_EQ(EntriesAt(LogLevel::Error).size(), 1u);
    EXPECT_NE(EntriesAt(LogLevel::Error)[0].message.find("blocker"), std::string::npos);

    // A folder where the temporary file would go makes the write fail; the old file stays whole.
    entries_.clear();
    WriteFile(file_, "{\"a\": {\"int\": 1}}");
    // The start removes stale temporary files but must leave this folder standing, or the save
    // would have a free name to write to and would succeed.
    fs::create_directory(file_.string() + ".tmp");
    PreferenceStore store(log_, file_);
    store.SetInt("a", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(EntriesAt(LogLevel::Error).size(), 1u);
    // The store still holds 2 in memory, so only a fresh load shows that the file on disk kept 1.
    EXPECT_EQ(PreferenceStore(log_, file_).GetInt("a"), 1);
}

}  // namespace
}  // namespace host
