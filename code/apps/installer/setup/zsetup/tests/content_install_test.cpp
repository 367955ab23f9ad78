// The end of an installation, in-process: the content archive unpacked into the folder
// (plain files and folders only, nothing outside it), the installed files readable by
// everyone, a stopped installation leaving nothing behind, the staging folders of
// installers that no longer run removed, the desktop entry's folder escaped so that it
// reads back as itself, and SIGTERM turned into a call of the installer's own.
#include <QCoreApplication>
#include <QTest>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ContentArchive.h"
#include "ContentInstall.h"
#include "DesktopEntry.h"
#include "TerminationWatch.h"
#include "ztest/TestSupport.h"

namespace fs = std::filesystem;
using namespace ZSetupApp;

namespace {

// A tar member: its name, its type ('0' file, '5' folder, '2' link), mode and bytes.
struct Member {
    std::string name;
    char type = '0';
    unsigned mode = 0644;
    std::string bytes = {};
};

// Lays the members out as a tar reader expects: a 512-byte header, the bytes filled up to a whole
// block, and two zero blocks as the end mark. Names and types go in unchecked, so that a test can
// also make archives that must be refused.
std::string tarOf(const std::vector<Member>& members)
{
    std::string tar;
    for (const Member& member : members) {
        std::string header(512, '\0');
        member.name.copy(header.data(), std::min<size_t>(member.name.size(), 100));
        // Numbers are octal text: seven digits and the closing zero fill the 8-byte mode field,
        // eleven and a zero the 12-byte size field.
        std::snprintf(header.data() + 100, 8, "%07o", member.mode);
        std::snprintf(header.data() + 124, 12, "%011zo", member.bytes.size());
        header[156] = member.type;
        // Eight bytes take in the literal's closing zero, which completes the GNU form of the
        // magic and version.
        std::memcpy(header.data() + 257, "ustar  ", 8);
        // The checksum is summed with its own field read as blanks, so this comes after the other
        // fields are set and before the sum.
        std::memset(header.data() + 148, ' ', 8);
        unsigned sum = 0;
        for (char c : header)
            sum += static_cast<uint8_t>(c);
        std::snprintf(header.data() + 148, 8, "%06o", sum);
        // A member of 5 bytes gets 507 zeros; the outer remainder keeps one of exactly 512 bytes
        // from getting a further block.
        tar += header + member.bytes + std::string((512 - member.bytes.size() % 512) % 512, '\0');
    }
    return tar + std::string(1024, '\0');
}

// The permission bits without the file type; a missing path gives 0, which matches none of the
// modes expected below.
unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Gives each test a temporary folder of its own that holds the download, the programs, the desktop
// entries and the target. request() only names download.part, so archive() has to write it before
// installContent() runs.
class ContentInstallTest : public ::testing::Test {
protected:
    // Settings of an archive content, with the archive written as the downloaded file.
    SetupSettings archive(const std::vector<Member>& members)
    {
        ZTest::writeText(folder / "download.part", tarOf(members));
        SetupSettings settings;
        settings.contentFile = "product.tar";
        settings.launch = "bin/start";
        settings.icon = "share/icon.png";
        return settings;
    }
    InstallRequest request(const fs::path& target)
    {
        InstallRequest made;
        made.target = target;
        made.programsFolder = folder / "programs";
        made.content = folder / "download.part";
        made.applications = folder / "applications";
        return made;
    }

    ZTest::TempFolder folder;
};

TEST_F(ContentInstallTest, anArchiveIsUnpackedIntoAFolderEveryoneReads)
{
    // The members' modes shut out everyone but the owner, and so does the umask set next, yet 0755
    // and 0644 are expected below: the result must depend on neither. "data" and "share" have no
    // folder member, so they have to be made on the way to their files, and "./" must not end up
    // in the path.
    SetupSettings settings = archive({{"bin/", '5', 0700, ""},
                                      {"bin/start", '0', 0700, "#!/bin/sh\n"},
                                      {"./data/world.z2", '0', 0600, "world"},
                                      {"share/icon.png", '0', 0600, "png"}});
    ::umask(077);
    std::string error;
    const fs::path target = folder / "halvoran";
    ASSERT_TRUE(installContent(request(target), settings, error)) << error;
    ::umask(022);
    EXPECT_EQ(ZTest::readText(target / "data/world.z2"), "world");
    EXPECT_EQ(modeOf(target), 0755u);
    EXPECT_EQ(modeOf(target / "bin"), 0755u);
    // The start program keeps its execute right and gains it for everyone, while plain data gets
    // 0644.
    EXPECT_EQ(modeOf(target / "bin/start"), 0755u);
    EXPECT_EQ(modeOf(target / "data/world.z2"), 0644u);
    EXPECT_EQ(modeOf(target / "start.desktop"), 0644u);
    EXPECT_FALSE(fs::exists(target / "data/product.tar")) << "the archive is unpacked, not kept";
    // The entry takes its file name from launch: "bin/start" gives start.desktop, in the
    // applications folder as well as in the target.
    const std::string entry = ZTest::readText(folder / "applications/start.desktop");
    EXPECT_NE(entry.find("Exec=\"" + (target / "bin/start").string() + "\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Icon=" + (target / "share/icon.png").string() + "\n"), std::string::npos) << entry;
}

TEST_F(ContentInstallTest, membersNamedOutsideTheFolderOrOfOtherKindsRefuseTheArchive)
{
    // The cut archive has to stay last, as the loop picks it by its position; its member is an
    // ordinary one until the file is shortened.
    const std::vector<std::vector<Member>> refused = {
        {{"../escaped", '0', 0644, "x"}}, {{"data/../../escaped", '0', 0644, "x"}}, {{"/tmp/escaped", '0', 0644, "x"}},
        {{"data/link", '2', 0777, ""}},   {{"data/cut", '0', 0644, "x"}},
    };
    for (size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(refused[i][0].name);
        SetupSettings settings = archive(refused[i]);
        if (i == refused.size() - 1) {
            // The archive ends inside its member.
            std::string bytes = ZTest::readText(folder / "download.part");
            // 600 bytes are the 512-byte header and 88 bytes of the block after it, so the block
            // is incomplete although the member's single byte is there.
            ZTest::writeText(folder / "download.part", bytes.substr(0, 600));
        }
        std::string error;
        // Every case has its own parent folder, t0, t1 and so on, so whatever is found there later
        // comes from this archive alone. A member that climbed out with ".." would show up there
        // too.
        const fs::path target = fs::path(folder / ("t" + std::to_string(i))) / "halvoran";
        EXPECT_FALSE(installContent(request(target), settings, error));
        EXPECT_NE(error.find("is damaged"), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(target));
        EXPECT_TRUE(fs::is_empty(target.parent_path())) << "a staging folder left behind";
        EXPECT_FALSE(fs::exists(folder / "escaped"));
    }
}

TEST_F(ContentInstallTest, aStoppedInstallationLeavesNothingAndStaleStagingIsRemoved)
{
    // The content is 3 MiB, and the stop flag is already set when the installation begins.
    SetupSettings settings = archive({{"data/world.z2", '0', 0644, std::string(3 << 20, 'w')}});
    std::atomic<bool> stop{true};
    InstallRequest stopped = request(folder / "halvoran");
    stopped.stop = &stop;
    std::string error;
    EXPECT_FALSE(installContent(stopped, settings, error));
    // Staging folders lie beside the target, named after it and the installer's process id, so the
    // whole parent folder is searched for the prefix.
    for (const auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".halvoran.zsetup-"), std::string::npos) << entry.path();

    // A killed installer's staging folder (its process gone), a running one's, an
    // unrelated folder.
    pid_t gone = fork();
    // _exit ends the child without running the test program's own exit handlers a second time.
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    // Until it is waited for, an ended child still holds its process id and could pass for a
    // running one.
    waitpid(gone, nullptr, 0);
    const fs::path dead = folder / (".halvoran.zsetup-" + std::to_string(gone) + "-abc123");
    // The test's own process id stands for an installer that is still at work.
    const fs::path alive = folder / (".halvoran.zsetup-" + std::to_string(getpid()) + "-def456");
    fs::create_directories(dead / "data");
    ZTest::writeText(dead / "data/world.z2", "half");
    fs::create_directories(alive);
    // This folder belongs to a target of another name, so it must stay whatever has become of its
    // process.
    fs::create_directories(folder / ".other.zsetup-1-x");
    removeStaleStaging(folder / "halvoran");
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(folder / ".other.zsetup-1-x"));
}

TEST(DesktopEntryText, everyFolderNameReadsBackAsItselfOrIsRefused)
{
    // These names hold the characters with a meaning in an Exec line: quotes, "$", backquotes,
    // backslashes, blanks and "%", which starts a field code.
    for (const std::string folder : {"/home/a/halvoran", "/home/a/My \"Games\" $HOME `id` 100%/halvoran",
                                     "/home/a/back\\slash/it's here", "/home/a/%f %u %%"}) {
        SCOPED_TRACE(folder);
        DesktopEntry entry{"Halvoran", folder + "/bin/halvoran", folder, folder + "/share/halvoran.png"};
        const std::string text = entry.text();
        std::vector<std::string> lines;
        // Only text closed by a line break counts as a line, so a last line without one would be
        // missing from the keys.
        for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
            lines.push_back(text.substr(at, end - at));
        std::vector<std::string> keys;
        std::string exec, path;
        for (const std::string& line : lines) {
            // A line without "=" is kept whole, which is how "[Desktop Entry]" gets into the list.
            keys.push_back(line.substr(0, line.find('=')));
            if (line.rfind("Exec=", 0) == 0)
                exec = line.substr(5);
            if (line.rfind("Path=", 0) == 0)
                path = line.substr(5);
        }
        // Comparing the full list in order also shows any line that a folder name managed to add.
        EXPECT_EQ(keys, (std::vector<std::string>{"[Desktop Entry]", "Type", "Name", "Exec", "Path", "Icon", "Terminal",
                                                  "Categories"}));
        // The command must read back as one argument; a blank left unquoted would split it in two.
        EXPECT_EQ(DesktopEntry::execArguments(exec), std::vector<std::string>{folder + "/bin/halvoran"});
        std::string pathRead;
        // Undoes the escaping of a plain value: a backslash is dropped and the character after it
        // taken as it is, so two backslashes become one.
        for (size_t i = 0; i < path.size(); ++i)
            pathRead += path[i] == '\\' ? path[++i] : path[i];
        EXPECT_EQ(pathRead, folder);
    }
    EXPECT_TRUE(DesktopEntry::writable("/home/a/My \"Games\" $HOME"));
    // A line break in a name would let the rest of it pass as a key of its own, here a second
    // Exec.
    for (const std::string refused : {"/home/a/line\nExec=/bin/false", "/home/a/tab\there", "/home/a/cr\r"})
        EXPECT_FALSE(DesktopEntry::writable(refused)) << refused;
}

TEST_F(ContentInstallTest, aFolderWithALineBreakIsRefusedWithAMessage)
{
    SetupSettings settings = archive({{"bin/start", '0', 0755, "#!/bin/sh\n"}});
    std::string error;
    // The refusal has to come before anything is written for the desktop, hence the check that no
    // applications folder appeared.
    EXPECT_FALSE(installContent(request(folder / "line\nExec=/bin/false"), settings, error));
    EXPECT_NE(error.find("control character"), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(folder / "applications"));
}

TEST(TerminationWatchTest, aTerminationSignalBecomesACallOnTheEventLoop)
{
    int asked = 0;
    {
        // The watch must exist before the signal is sent, since SIGTERM would otherwise end the
        // test program.
        TerminationWatch watch([&] { ++asked; });
        ::kill(::getpid(), SIGTERM);
        // qWait runs the event loop, without which the notifier never fires. The loop stops at the
        // first call and gives up after 2000 waits of 10 ms, about 20 seconds.
        for (int i = 0; i < 2000 && asked == 0; ++i)
            QTest::qWait(10);
        EXPECT_EQ(asked, 1);
    }
}

} // namespace

// The installed product's start (bin/halvoran-start) on stand-ins of its server and its
// explorer: the world by default, the demo planet's clips and content for the demo
// planet's database (the screen saver's other content), each server given the folders
// of the database the explorer opens.
TEST(InstalledStart, servesTheWorldOfTheDatabaseTheExplorerOpens)
{
    ZTest::TempFolder root;
    fs::create_directories(root / "bin");
    // The script is found relative to the working folder, so the test has to run from the folder
    // that holds tools/.
    fs::copy_file("tools/halvoran-start", root / "bin/halvoran-start");
    ZTest::writeText(
        root / "bin/zdemoplanet_server",
        "#!/bin/sh\necho \"$1 $3\" > \"$(dirname \"$0\")/served\"\necho serving 127.0.0.1:1\nexec sleep 30\n");
    ZTest::writeText(root / "bin/halvoran", "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/opened\"\n");
    for (const char* program : {"halvoran-start", "zdemoplanet_server", "halvoran"})
        ASSERT_EQ(chmod((root / "bin/" + program).c_str(), 0755), 0);
    // Points the user's state folder into the temporary one, so that the run leaves the real one
    // alone.
    ZTest::ScopedEnvironment state{"XDG_STATE_HOME", root / "state"};
    // Each case gives the script's arguments, the content folder to be served and the explorer's
    // expected command line. With no arguments the script itself has to add --database=world.
    const struct {
        std::vector<std::string> arguments;
        std::string served;
        std::string opened;
    } cases[] = {{{}, "world", "--database=world\n"},
                 {{"--database=halvoran", "--screensaver"}, "demoplanet", "--database=halvoran --screensaver\n"},
                 {{"--database=world", "--screensaver"}, "world", "--database=world --screensaver\n"}};
    for (const auto& c : cases) {
        // The quotes keep a temporary path with blanks in one piece; the arguments are added bare,
        // as none of them needs quoting.
        std::string command = "'" + std::string(root / "bin/halvoran-start") + "'";
        for (const std::string& argument : c.arguments)
            command += " " + argument;
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        // For "world" the line reads root/world/clips and root/world/content, which ties both
        // folders to the same database.
        EXPECT_EQ(ZTest::readText(root / "bin/served"), root / c.served + "/clips " + root / c.served + "/content\n");
        EXPECT_EQ(ZTest::readText(root / "bin/opened"), c.opened);
    }
    // A server that has ended by the time the explorer does (bash has then let go of its
    // coprocess's variables): the explorer's status still comes back.
    ZTest::writeText(
        root / "bin/zdemoplanet_server",
        "#!/bin/sh\necho \"$1 $3\" > \"$(dirname \"$0\")/served\"\necho serving 127.0.0.1:1\nexec sleep 0.05\n");
    // The explorer outlives the server, 0.5 against 0.05 seconds, and its status 3 differs from
    // that of a plain success.
    ZTest::writeText(root / "bin/halvoran", "#!/bin/sh\nsleep 0.5\nexit 3\n");
    const std::string command = "'" + std::string(root / "bin/halvoran-start") + "'";
    // system() returns a wait status, from which WEXITSTATUS takes the script's own exit code.
    for (int run = 0; run < 5; ++run)
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 3) << command;
}
