// The file calls on a real folder: what each makes, and the errno and text of each failure.
#include "host/core/FileCalls.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using host::FileKind;

class FileCallsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        // Clearing it first removes what an interrupted run with the same id may have left.
        dir = fs::temp_directory_path() / ("concentric-filecalls-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Touch(const fs::path& path) {
        // Mode "wb" creates the file empty, or empties one that exists. A failed open is not
        // reported here and shows only in the checks that follow.
        if (std::FILE* out = std::fopen(path.c_str(), "wb")) std::fclose(out);
    }

    fs::path dir;
};

TEST_F(FileCallsTest, FoldersAreMadeWithEveryMissingParentAndAFileInTheWayIsTheCallsError) {
    // A FileError is true when something failed, so EXPECT_FALSE means success. The trailing slash
    // must not count as one more, nameless folder.
    EXPECT_FALSE(host::CreateFolders(dir / "a/b/c/"));
    EXPECT_EQ(host::KindOf(dir / "a/b/c"), FileKind::Folder);
    EXPECT_FALSE(host::CreateFolders(dir / "a/b"));  // there already

    Touch(dir / "file");
    struct Case {
        const char* name;
        int code;
    };
    // The file stands once as the last name of the path and once as a parent. Both must give
    // ENOTDIR, although a plain mkdir on an existing file reports EEXIST.
    for (const Case& c : {Case{"file", ENOTDIR}, Case{"file/below", ENOTDIR}}) {
        const host::FileError error = host::CreateFolders(dir / c.name);
        EXPECT_EQ(error.code, c.code) << c.name;
        EXPECT_EQ(error.Text(), std::strerror(c.code)) << c.name;
    }
}

TEST_F(FileCallsTest, RemovingANameThatHoldsNothingIsNoErrorButRenamingItIs) {
    EXPECT_FALSE(host::RemoveFile(dir / "missing"));
    const host::FileError renamed = host::RenameFile(dir / "missing", dir / "other");
    EXPECT_EQ(renamed.code, ENOENT);
    EXPECT_EQ(renamed.Text(), "No such file or directory");

    Touch(dir / "x.tmp");
    EXPECT_FALSE(host::RenameFile(dir / "x.tmp", dir / "x"));
    // Both names are looked at after the rename, since a copy that left x.tmp behind would pass a
    // check of the new name alone.
    EXPECT_EQ(host::KindOf(dir / "x.tmp"), FileKind::None);
    EXPECT_EQ(host::KindOf(dir / "x"), FileKind::File);
    EXPECT_FALSE(host::RemoveFile(dir / "x"));
    EXPECT_EQ(host::KindOf(dir / "x"), FileKind::None);

    fs::create_directories(dir / "full/inside");
    // A folder is removed only when empty: full still holds inside, so the call is refused and
    // nothing below it is deleted.
    EXPECT_EQ(host::RemoveFile(dir / "full").code, ENOTEMPTY);
    EXPECT_FALSE(host::RemoveFile(dir / "full/inside"));  // an empty folder goes
    EXPECT_EQ(host::KindOf(dir / "full/inside"), FileKind::None);
}

TEST_F(FileCallsTest, KindsFollowLinksAndAFolderListsItsNamesOnly) {
    fs::create_directories(dir / "folder");
    Touch(dir / "folder/one.json");
    Touch(dir / "folder/two");
    fs::create_directory_symlink(dir / "folder", dir / "link");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_EQ(host::KindOf(dir / "link"), FileKind::Folder);
    // KindOf reports what a link leads to, not the link itself, so one whose target does not exist
    // counts as None although the link is there.
    EXPECT_EQ(host::KindOf(dir / "dangling"), FileKind::None);
    EXPECT_TRUE(host::IsFile(dir / "link/one.json"));
    EXPECT_FALSE(host::IsFolder(dir / "link/one.json"));

    std::vector<std::string> names = host::FolderNames(dir / "link");
    // A folder lists its entries in no fixed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"one.json", "two"}));
    // A missing folder gives the same empty list as an empty one; a caller who must tell them
    // apart can ask KindOf.
    EXPECT_TRUE(host::FolderNames(dir / "missing").empty());
}

}  // namespace
