// The editors' file and path helpers on this system: the parts of a path, filters,
// versions, typed paths (kept as typed: no drive letters made up), relative and
// absolute paths with their case kept, exact comparison, and temporary folders and
// files made without a race on their names and without changing the working folder.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "zsframework/FileHelpers.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZStudio::fileBaseName;
using ZStudio::fileExtension;

// Turns the framework's string into a std::string, so the expectations compare contents and print
// readable text when they fail.
std::string text(const ZUtils::String& value)
{
    return value.utf8();
}

TEST(FileHelpers, SplitsPathsIntoTheirParts)
{
    // Only what follows the last dot counts as the extension, and it comes back in lower case. The
    // base name keeps its case and its earlier dots: "b.TAR.GZ" gives "gz" and "b.TAR".
    EXPECT_EQ(text(fileExtension("a/b.TAR.GZ")), "gz");
    EXPECT_EQ(text(fileBaseName("a/b.TAR.GZ")), "b.TAR");
    ZUtils::String base, name, extension, folder;
    ZStudio::splitPath("work/Maps/Level.One.z2", &base, &name, &extension, &folder);
    EXPECT_EQ(text(base), "Level.One");
    EXPECT_EQ(text(name), "Level.One.z2");
    EXPECT_EQ(text(extension), "z2");
    EXPECT_EQ(text(folder), "work/Maps");
    // Null skips a part the caller doesn't want. The extension still holds "z2" from the call
    // before, so the empty result shows that it is overwritten even when the path has none.
    ZStudio::splitPath("plain", nullptr, &name, &extension, nullptr);
    EXPECT_EQ(text(name), "plain");
    EXPECT_EQ(text(extension), "");
}

TEST(FileHelpers, ReadsFiltersVersionsAndTypedPaths)
{
    // A filter yields an extension only if it ends in one bracketed pattern with a concrete
    // extension. A wildcard, a second pattern, text after the bracket or an empty filter gives an
    // empty string.
    const struct {
        const char* filter;
        const char* extension;
    } filters[] = {{"Images (*.png)", "png"},
                   {"All (*.*)", ""},
                   {"Images (*.png *.jpg)", ""},
                   {"", ""},
                   {"Databases (*.z2) trailing", ""}};
    for (const auto& c : filters)
        EXPECT_EQ(text(ZStudio::filterExtension(c.filter)), c.extension) << c.filter;

    // A part that isn't a number reads as 0, so "x.4" gives 0 and 4. Without a dot nothing is
    // read: "7" gives 0 and 0, not 7 and 0.
    const struct {
        const char* text;
        uint32_t major, minor;
    } versions[] = {{"2.31", 2, 31}, {"7", 0, 0}, {"x.4", 0, 4}, {"", 0, 0}};
    for (const auto& c : versions) {
        // Starting from 99 proves that both outputs are written, even for an empty text.
        uint32_t major = 99, minor = 99;
        ZStudio::parseVersion(c.text, &major, &minor);
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
    }
    // Both outputs may be null; the call only has to return.
    ZStudio::parseVersion("1.2", nullptr, nullptr);

    // Blanks around the name are trimmed. The default extension is added in lower case and only if
    // the name has none, so "notes.TXT" keeps its own while "notes" with "TXT" becomes
    // "notes.txt". An empty default adds nothing.
    const struct {
        const char* typed;
        const char* extension;
        const char* normal;
    } typed[] = {{"  notes.TXT ", "txt", "notes.TXT"},
                 {"notes", "txt", "notes.txt"},
                 {"notes", "TXT", "notes.txt"},
                 // Paths stay as typed: these name folders of this system.
                 {"//d/work/x", "", "//d/work/x"},
                 {"/cygdrive/e/data/y", "", "/cygdrive/e/data/y"},
                 {"/Work/Mixed Case/Notes", "", "/Work/Mixed Case/Notes"}};
    for (const auto& c : typed) {
        ZUtils::String path(c.typed);
        ZStudio::normalizePath(path, c.extension);
        EXPECT_EQ(text(path), c.normal) << c.typed;
    }
}

TEST(FileHelpers, MakesPathsRelativeAndAbsoluteKeepingTheirCase)
{
    ZTest::TempFolder folder;
    // Only the base folder is created. Work/A/B.txt doesn't exist, so the conversions can't depend
    // on the target being there.
    std::filesystem::create_directories(folder / "Work/C");
    const std::string base = folder / "Work/C";
    ZUtils::String path((folder / "Work/A/B.txt").c_str());
    // From Work/C the way leads up one level to Work and down into A, which gives "../A/B.txt".
    // The next call reverses it on the same string, folding the ".." away again.
    ZStudio::makeRelative(path, base.c_str());
    EXPECT_EQ(text(path), "../A/B.txt");
    ZStudio::makeAbsolute(path, base.c_str());
    EXPECT_EQ(text(path), folder / "Work/A/B.txt");
    // Against a file the base is the file's folder.
    ZUtils::String sibling("Other/Map.Z2");
    ZStudio::makeAbsolute(sibling, (folder / "Work/C/scene.z2").c_str());
    EXPECT_EQ(text(sibling), folder / "Work/C/Other/Map.Z2");
    // A path that is already absolute ignores the base.
    ZUtils::String absolute("/etc/passwd");
    ZStudio::makeAbsolute(absolute, base.c_str());
    EXPECT_EQ(text(absolute), "/etc/passwd");
}

TEST(FileHelpers, ComparesPathsExactly)
{
    ZTest::TempFolder folder;
    // The two names differ only in case and must be separate files, so this test needs a
    // case-sensitive file system.
    std::ofstream(folder / "a.txt") << "a";
    std::ofstream(folder / "A.txt") << "A";
    std::filesystem::create_symlink(folder / "a.txt", folder / "link.txt");
    EXPECT_FALSE(ZStudio::samePath((folder / "a.txt").c_str(), (folder / "A.txt").c_str()));
    // A link and its target count as the same path, as do two spellings of one file, such as
    // "./a.txt" and "a.txt".
    EXPECT_TRUE(ZStudio::samePath((folder / "a.txt").c_str(), (folder / "link.txt").c_str()));
    EXPECT_TRUE(ZStudio::samePath((folder / "a.txt").c_str(), (folder / "./a.txt").c_str()));
    EXPECT_TRUE(ZStudio::fileTest((folder / "a.txt").c_str(), 3));
    EXPECT_FALSE(ZStudio::fileTest(folder.path().c_str(), 3));
    EXPECT_FALSE(ZStudio::fileTest((folder / "missing").c_str(), 0));
    // The file exists, so the false result comes from the mode alone.
    EXPECT_FALSE(ZStudio::fileTest((folder / "a.txt").c_str(), 9));
    // Creates the missing parents x and x/y as well. The move below needs x to exist, so this must
    // come first.
    EXPECT_TRUE(ZStudio::makePath((folder / "x/y/z").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "x/y/z"));
    EXPECT_TRUE(ZStudio::moveFile((folder / "A.txt").c_str(), (folder / "x/B.txt").c_str()));
    EXPECT_TRUE(ZStudio::removeFile((folder / "x/B.txt").c_str()));
    EXPECT_FALSE(ZStudio::fileTest((folder / "x/B.txt").c_str(), 0));
}

TEST(FileHelpers, MakesTemporaryFilesWithoutChangingTheWorkingFolder)
{
    ZTest::TempFolder folder;
    std::filesystem::create_directories(folder / "temp");
    // TEMP names a folder that doesn't exist, so it must be passed over in favour of TEMPDIR.
    ZTest::ScopedEnvironment temp("TEMP", folder / "missing");
    ZTest::ScopedEnvironment tempDir("TEMPDIR", folder / "temp");
    EXPECT_EQ(text(ZStudio::tempDirectory()), folder / "temp");

    const std::filesystem::path before = std::filesystem::current_path();
    // Each call creates its file, not just a name, which is why a second call can't return the
    // same one.
    const std::string first = text(ZStudio::toolsTempFileName());
    const std::string second = text(ZStudio::toolsTempFileName());
    EXPECT_EQ(std::filesystem::current_path(), before);
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    // With a start position of 0, rfind looks only at the beginning, which makes this a prefix
    // test.
    EXPECT_EQ(first.rfind(folder / "temp/zstudio/", 0), 0u) << first;
    EXPECT_TRUE(std::filesystem::is_regular_file(first));
    struct stat status {};
    ASSERT_EQ(stat((folder / "temp/zstudio").c_str(), &status), 0);
    // The mask 077 covers all permission bits of group and others. A mode of 0700 leaves 0 and
    // passes, while 0755 leaves 055 and fails.
    EXPECT_EQ(status.st_mode & 077, 0u);

    ZTest::LogRecorder log;
    // An empty folder name and a missing folder both give an empty name and log one message each,
    // hence the count of two below.
    EXPECT_EQ(text(ZStudio::tempFileName("")), "");
    EXPECT_EQ(text(ZStudio::tempFileName((folder / "missing").c_str())), "");
    EXPECT_EQ(log.count("Can't create temporary file."), 2u);
}

TEST(FileHelpers, AToolsFolderOfSomeoneElsesIsNotUsed)
{
    ZTest::TempFolder folder;
    std::filesystem::create_directories(folder / "temp/elsewhere");
    // A link planted where the tools' folder would be.
    std::filesystem::create_directory_symlink(folder / "temp/elsewhere", folder / "temp/zstudio");
    ZTest::ScopedEnvironment temp("TEMP", folder / "temp");
    const std::string tools = text(ZStudio::toolsTempDirectory());
    // The linked folder is refused and a sibling whose name starts with "zstudio-" is used
    // instead.
    EXPECT_NE(tools, folder / "temp/zstudio");
    EXPECT_EQ(tools.rfind(folder / "temp/zstudio-", 0), 0u) << tools;
    const std::string file = text(ZStudio::tempFileName(tools.c_str()));
    // Checked after a file has been made, so an empty folder proves that nothing was written
    // through the link.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "temp/elsewhere"));
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

} // namespace
