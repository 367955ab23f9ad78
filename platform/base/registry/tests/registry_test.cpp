/*
 * Exercises the file-backed registry through its public calls, mixing handles in the test process
 * with child processes that read or change the same file. A usual test writes through a key, then
 * reads back through another handle or in a child, so that the value must have gone through the
 * file. Children report by exit code, since a failed expectation recorded in their own memory
 * would not reach the parent. Later tests block the lock file, cap the file size or install the
 * hook that runs before the file is replaced, then check that file and visible values still agree.
 * Batches, in-memory changes and held changes are tested by when, and whether, the file changes.
 */
#include "zregistry/Registry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RegistryTestFolder.h"
#include "ztest/ChildProcess.h"

using ZRegistry::Key;
using ZTest::exitStatusInChild;
using ZRegistry::Status;
using ZRegistry::ValueType;

namespace {

// Each test gets a fresh fixture object, so one test's keys do not reach the next through these
// members.
class Registry : public ::testing::Test {
protected:
    // Declared before root, so the folder is set up before the key is constructed and is torn down
    // after it. The registry file lies below this folder's path.
    RegistryTestFolder folder;
    // A default-constructed key stands for the registry's root. The children write Key() for the
    // same thing.
    Key root;

    // Uses EXPECT because a gtest ASSERT can only return from a void function. After a failure the
    // test goes on with whatever the key then holds.
    Key create(const char* path)
    {
        Key key;
        EXPECT_EQ(Status::Ok, root.create(path, key));
        return key;
    }
};

} // namespace

TEST_F(Registry, ValuesRoundTripThroughTheFileOfAnotherProcess)
{
    // Mixes characters that a line-based text file with quoted strings must escape with a two-byte
    // UTF-8 letter. The space after each hex escape matters: without it, the d and e of "del"
    // would be read as further hex digits.
    const std::string awkward = "quote \" backslash \\ tab \t cr \r nl \n bell \x07 del \x7f utf8 \xc3\xa9 end";
    EXPECT_EQ(0, exitStatusInChild([&] {
                  Key key;
                  // The child makes the key and its values; the parent has not touched the
                  // registry yet, so what it reads below can only come from the file.
                  if (Key().create("Software\\CorvaneSoft\\ZSDK\\Log", key) != Status::Ok ||
                      key.setDWord("Level", 4294967295u) != Status::Ok ||
                      key.setString("Logger", awkward) != Status::Ok ||
                      key.setString("", "default value") != Status::Ok)
                      ::_exit(1);
              }));
    Key key;
    ASSERT_EQ(Status::Ok, root.open("Software\\CorvaneSoft\\ZSDK\\Log", key));
    EXPECT_EQ("Software\\CorvaneSoft\\ZSDK\\Log", key.path());
    EXPECT_EQ("Log", key.name());
    uint32_t level = 0;
    std::string logger, unnamed;
    EXPECT_EQ(Status::Ok, key.getDWord("Level", level));
    // 4294967295 is the largest 32-bit value, so a reader that went through a signed 32-bit number
    // would fail here.
    EXPECT_EQ(4294967295u, level);
    EXPECT_EQ(Status::Ok, key.getString("Logger", logger));
    EXPECT_EQ(awkward, logger);
    EXPECT_EQ(Status::Ok, key.getString("", unnamed));
    EXPECT_EQ("default value", unnamed);

    // And the other way: a change here is seen by a new process.
    ASSERT_EQ(Status::Ok, key.setDWord("Level", 7));
    EXPECT_EQ(0, exitStatusInChild([] {
                  Key log;
                  uint32_t value = 0;
                  // The lower-case path and value name also show that lookup ignores case in a
                  // process that did not create them.
                  if (Key().open("software\\corvanesoft\\zsdk\\log", log) != Status::Ok ||
                      log.getDWord("level", value) != Status::Ok || value != 7)
                      ::_exit(1);
              }));
}

TEST_F(Registry, NamesIgnoreCaseAndKeepTheCaseFirstWritten)
{
    Key first = create("Software\\CorvaneSoft");
    Key again;
    bool existed = false;
    // One trailing backslash is accepted, and the differently cased path leads to the existing key
    // instead of making a second one.
    ASSERT_EQ(Status::Ok, root.create("SOFTWARE\\corvanesoft\\", again, &existed));
    EXPECT_TRUE(existed);
    EXPECT_EQ("Software\\CorvaneSoft", again.path());

    ASSERT_EQ(Status::Ok, first.setDWord("Level", 1));
    // Both handles name one key, so this overwrites the value set through the other handle: 1
    // becomes 2, and the name stays "Level".
    ASSERT_EQ(Status::Ok, again.setDWord("LEVEL", 2));
    std::string name;
    ValueType type;
    ASSERT_EQ(Status::Ok, first.enumValue(0, name, &type));
    EXPECT_EQ("Level", name);
    EXPECT_EQ(ValueType::DWord, type);
    // Index 1 is already past the end, which proves that "LEVEL" did not become a second value.
    EXPECT_EQ(Status::NoMoreItems, first.enumValue(1, name));
    uint32_t value = 0;
    EXPECT_EQ(Status::Ok, first.getDWord("level", value));
    EXPECT_EQ(2u, value);
}

TEST_F(Registry, EachTypeIsReadOnlyWithItsOwnOperation)
{
    Key key = create("Types");
    ASSERT_EQ(Status::Ok, key.setDWord("Number", 42));
    ASSERT_EQ(Status::Ok, key.setString("Text", "42"));
    std::string text;
    uint32_t number = 0;
    // A value of the other type gives WrongType, distinct from NotFound for a missing name.
    // Nothing is converted, even though the text "42" would parse as a number.
    EXPECT_EQ(Status::WrongType, key.getString("Number", text));
    EXPECT_EQ(Status::WrongType, key.getDWord("Text", number));
    EXPECT_EQ(Status::NotFound, key.getDWord("Missing", number));
    ValueType type;
    ASSERT_EQ(Status::Ok, key.valueType("text", type));
    EXPECT_EQ(ValueType::String, type);

    // Setting the other type replaces the value in place.
    ASSERT_EQ(Status::Ok, key.setString("Number", "now text"));
    EXPECT_EQ(Status::Ok, key.getString("Number", text));
    EXPECT_EQ("now text", text);
}

TEST_F(Registry, EnumerationOrderIsStable)
{
    Key parent = create("Order");
    // The children are made out of order and in mixed case, so neither creation order nor plain
    // byte order would give the expected list.
    for (const char* child : {"beta", "Alpha", "gamma", "ALPHA2"})
        create((std::string("Order\\") + child).c_str());
    for (const char* value : {"z", "a", "m"})
        ASSERT_EQ(Status::Ok, parent.setString(value, value));

    auto listSubKeys = [&] {
        std::vector<std::string> names;
        std::string name;
        // The loop ends at the first status other than Ok, so an error also ends it. The
        // comparison with the expected names then fails on the shortened list.
        for (uint32_t i = 0; parent.enumSubKey(i, name) == Status::Ok; ++i)
            names.push_back(name);
        return names;
    };
    // Keys come back sorted without regard to case. In byte order "ALPHA2" would precede "Alpha",
    // because 'L' is 0x4C and 'l' is 0x6C.
    const std::vector<std::string> expectedKeys = {"Alpha", "ALPHA2", "beta", "gamma"};
    EXPECT_EQ(expectedKeys, listSubKeys());

    // A change rewrites the file; the order read back from it is the same.
    ASSERT_EQ(Status::Ok, parent.deleteValue("a"));
    EXPECT_EQ(expectedKeys, listSubKeys());
    std::vector<std::string> values;
    std::string name;
    for (uint32_t i = 0; parent.enumValue(i, name) == Status::Ok; ++i)
        values.push_back(name);
    // Values, unlike keys, keep the order in which they were first set: z, a, m without a leaves
    // z, m, where sorting would give m, z.
    EXPECT_EQ((std::vector<std::string>{"z", "m"}), values);
    EXPECT_EQ(Status::NotFound, parent.deleteValue("a"));
}

TEST_F(Registry, DeletingATreeRemovesEverythingBelowAndInvalidatesItsHandles)
{
    // One call makes the missing levels on the way, so Tree and Branch exist as well.
    Key leaf = create("Tree\\Branch\\Leaf");
    ASSERT_EQ(Status::Ok, leaf.setDWord("x", 1));
    Key tree;
    ASSERT_EQ(Status::Ok, root.open("Tree", tree));
    // The name is relative to the handle and ignores case. Branch goes together with Leaf below
    // it.
    ASSERT_EQ(Status::Ok, tree.deleteTree("branch"));
    Key found;
    EXPECT_EQ(Status::NotFound, root.open("Tree\\Branch", found));
    uint32_t value;
    // A handle that outlives its key reports KeyDeleted, not NotFound, so a caller can tell a lost
    // key from a missing value. The set that follows must not bring the key back.
    EXPECT_EQ(Status::KeyDeleted, leaf.getDWord("x", value));
    EXPECT_EQ(Status::KeyDeleted, leaf.setDWord("x", 2));
    EXPECT_EQ(Status::NotFound, tree.deleteTree("Branch"));
    EXPECT_EQ(Status::InvalidName, tree.deleteTree(""));
    std::string name;
    // Only the named subkey went: the Tree handle still works and simply has no children left.
    EXPECT_EQ(Status::NoMoreItems, tree.enumSubKey(0, name));
}

TEST_F(Registry, MalformedPathsAndOverlongNamesAreRefused)
{
    Key key;
    // An empty level between two separators is refused, and so is a leading separator. Only the
    // trailing one is tolerated, as the test of name case shows.
    EXPECT_EQ(Status::InvalidName, root.create("a\\\\b", key));
    EXPECT_EQ(Status::InvalidName, root.create("\\a", key));
    // The two lengths fix the limit of one key name: 256 characters are refused and 255 accepted.
    // The key made by the second call then serves to try an overlong value name.
    EXPECT_EQ(Status::InvalidName, root.create(std::string(256, 'k'), key));
    EXPECT_EQ(Status::Ok, root.create(std::string(255, 'k'), key));
    EXPECT_EQ(Status::InvalidName, key.setDWord(std::string(16384, 'v'), 1));
    Key opened;
    EXPECT_EQ(Status::Ok, root.open("", opened));
    EXPECT_EQ("", opened.path());
}

// A key path of n levels, each named `level`.
std::string deepPath(size_t n, const std::string& level)
{
    // Starts with the first level, so the loop adds n - 1 more: 3 and "k" give k\k\k. An n of 0
    // still gives one level.
    std::string path = level;
    for (size_t i = 1; i < n; ++i)
        path += "\\" + level;
    return path;
}

TEST_F(Registry, KeysDeeperThanTheLimitAreRefusedAndSkippedInTheFile)
{
    Key key;
    EXPECT_EQ(Status::InvalidName, root.create(deepPath(ZRegistry::maxKeyDepth + 1, "k"), key));
    // Stops one level short of the limit, leaving room for exactly one more. Below it "a\b" would
    // reach maxKeyDepth + 1 and is refused, while "a" lands on the limit and is accepted.
    ASSERT_EQ(Status::Ok, root.create(deepPath(ZRegistry::maxKeyDepth - 1, "k"), key));
    Key deeper;
    EXPECT_EQ(Status::InvalidName, key.create("a\\b", deeper)) << "the depth counts from the root";
    ASSERT_EQ(Status::Ok, key.create("a", deeper));
    ASSERT_EQ(Status::Ok, deeper.setDWord("Deepest", 2));

    // A file naming a key far deeper than the limit: that key and its values are
    // skipped; the rest is read and written back without the depth ever reaching the
    // call stack.
    const std::string file = ZRegistry::registryFilePath();
    // The existing text is kept and added to, so the deepest legal key must survive the same read
    // and rewrite as the oversized one.
    std::string text = ZTest::readText(file);
    text += "key";
    for (int i = 0; i < 200000; ++i)
        text += " \"d\"";
    // Value lines belong to the key line before them: "Deep" must vanish with the 200,000-level
    // key, and "Name" must still land in Software.
    text += "\ndword \"Deep\" 1\nkey \"Software\"\nsz \"Name\" \"kept\"\n";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the child reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    EXPECT_EQ(0, exitStatusInChild([] {
                  Key software;
                  // Setting a value makes the child write the whole registry back, so the checks
                  // below read what survived the rewrite, not the text added by hand.
                  if (Key().open("Software", software) != Status::Ok ||
                      software.setString("Other", "written") != Status::Ok)
                      ::_exit(1);
              }));
    Key software;
    ASSERT_EQ(Status::Ok, root.open("Software", software));
    std::string value;
    EXPECT_EQ(Status::Ok, software.getString("Name", value));
    EXPECT_EQ("kept", value);
    EXPECT_EQ(Status::Ok, software.getString("Other", value));
    Key opened;
    // The oversized key is dropped as a whole; no shortened chain of its first levels is left
    // behind.
    EXPECT_EQ(Status::NotFound, root.open("d", opened));
    ASSERT_EQ(Status::Ok, root.open(deepPath(ZRegistry::maxKeyDepth - 1, "k") + "\\a", opened));
    uint32_t deepest = 0;
    EXPECT_EQ(Status::Ok, opened.getDWord("Deepest", deepest));
    EXPECT_EQ(2u, deepest);
}

TEST_F(Registry, TheFileIsPrivateAndReadsCreateNothing)
{
    Key key;
    EXPECT_EQ(Status::NotFound, root.open("Software", key));
    const std::string file = ZRegistry::registryFilePath();
    EXPECT_EQ(folder.path() + "/zregistry/user.reg", file);
    // Neither the failed open nor the request for the path may create the folder. Only the write
    // below does.
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/zregistry"));

    ASSERT_EQ(Status::Ok, create("Software").setString("Name", "value"));
    struct stat info;
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    // The mask drops the file-type bits. Only the owner may read or write the file, and only the
    // owner may enter its folder.
    EXPECT_EQ(0600u, info.st_mode & 0777);
    ASSERT_EQ(0, ::stat((folder.path() + "/zregistry").c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);
}

TEST_F(Registry, AFailedWriteIsReportedAndChangesNothing)
{
    Key key = create("Software");
    ASSERT_EQ(Status::Ok, key.setDWord("Kept", 1));
    // A child whose file-size limit is below the registry's size cannot write it.
    EXPECT_EQ(0, exitStatusInChild([&] {
                  ::signal(SIGXFSZ, SIG_IGN);
                  // Limits are per process, so only the child is affected. With SIGXFSZ ignored, a
                  // write past 16 bytes fails with an error instead of killing the child; the
                  // 100-character string alone exceeds that.
                  const rlimit limit = {16, 16};
                  ::setrlimit(RLIMIT_FSIZE, &limit);
                  uint32_t value = 0;
                  if (key.setString("Lost", std::string(100, 'x')) != Status::WriteFailed)
                      ::_exit(1);
                  // The failed change must also be gone from the child's own view, while the
                  // earlier value stays readable. The exit codes 1 and 2 tell the two failures
                  // apart.
                  if (key.getDWord("Lost", value) != Status::NotFound || key.getDWord("Kept", value) != Status::Ok)
                      ::_exit(2);
              }));
    std::string text;
    EXPECT_EQ(Status::NotFound, key.getString("Lost", text));
}

// Without the lock, a write could interleave with another process's and lose its
// change: when the lock file cannot be opened the write fails and changes nothing.
TEST_F(Registry, AWriteWithoutTheLockFails)
{
    Key key = create("Software");
    ASSERT_EQ(Status::Ok, key.setDWord("Kept", 1));
    const std::string file = ZRegistry::registryFilePath();
    const std::string before = ZTest::readText(file);
    // A folder in the lock file's place cannot be opened for writing.
    std::filesystem::remove(file + ".lock");
    // create_directory returns true only when it made the folder, so this confirms that the lock
    // file's place is really taken.
    ASSERT_TRUE(std::filesystem::create_directory(file + ".lock"));

    // A new value, a changed value, a new key and a deletion are tried in turn, since each must
    // fail on its own for lack of the lock.
    EXPECT_EQ(Status::WriteFailed, key.setDWord("Lost", 2));
    EXPECT_EQ(Status::WriteFailed, key.setDWord("Kept", 3));
    Key child;
    EXPECT_EQ(Status::WriteFailed, key.create("Child", child));
    EXPECT_EQ(Status::WriteFailed, root.deleteTree("Software"));
    EXPECT_EQ(before, ZTest::readText(file));
    uint32_t value = 0;
    // The unchanged file is not enough: this process must not go on seeing a change it was told
    // had failed.
    EXPECT_EQ(Status::NotFound, key.getDWord("Lost", value));
    EXPECT_EQ(Status::Ok, key.getDWord("Kept", value));
    EXPECT_EQ(1u, value);
    EXPECT_EQ(Status::NotFound, key.open("Child", child));
    // A call that changes nothing needs no write.
    bool existed = false;
    EXPECT_EQ(Status::Ok, root.create("Software", child, &existed));
    EXPECT_TRUE(existed);
}

TEST_F(Registry, AWriterKilledBeforeTheRenameLeavesTheOldFileIntact)
{
    Key key = create("Software\\CorvaneSoft\\ZSDK");
    ASSERT_EQ(Status::Ok, key.setDWord("DebugBreak", 1));
    const std::string before = ZTest::readText(ZRegistry::registryFilePath());

    const int outcome = exitStatusInChild([&] {
        // Installed in the child only, so the parent's writes are unaffected. The hook runs when
        // the new contents are about to replace the file.
        ZRegistry::setBeforeReplaceHook([](const char*) { ::raise(SIGKILL); });
        // The child is killed inside this call and does not reach the next one. If the hook did
        // not run, the child would end normally and the outcome would not be the signal.
        key.setDWord("DebugBreak", 0);
        key.setString("Half", "written");
    });
    // Death by a signal is reported as the negated signal number, which keeps it apart from
    // ordinary exit codes.
    EXPECT_EQ(-SIGKILL, outcome);

    EXPECT_EQ(before, ZTest::readText(ZRegistry::registryFilePath()));
    uint32_t value = 0;
    EXPECT_EQ(Status::Ok, key.getDWord("DebugBreak", value));
    EXPECT_EQ(1u, value);
    std::string text;
    EXPECT_EQ(Status::NotFound, key.getString("Half", text));
}

namespace {

// Kept at namespace scope because the hook is a plain function with no object of its own to count
// in.
std::atomic<int> fileWrites{0};

void countWrite(const char*)
{
    ++fileWrites;
}

// Counts the file's rewrites while it lives.
struct WriteCounter {
    // The count and the hook are shared by the whole process, so only one counter may live at a
    // time: a second would reset the first one's count, and its end would remove the hook.
    WriteCounter()
    {
        // Reset before the hook is installed, so writes made before this object existed are not
        // counted.
        fileWrites = 0;
        ZRegistry::setBeforeReplaceHook(countWrite);
    }
    ~WriteCounter() { ZRegistry::setBeforeReplaceHook(nullptr); }
    int writes() const { return fileWrites; }
};

} // namespace

TEST_F(Registry, SettingAValueItAlreadyHoldsWritesNothing)
{
    Key key = create("Software");
    ASSERT_EQ(Status::Ok, key.setDWord("Level", 3));
    ASSERT_EQ(Status::Ok, key.setString("Logger", "console"));
    // Created after the two setup writes, so the count starts at zero for the repeated ones.
    WriteCounter counter;
    EXPECT_EQ(Status::Ok, key.setDWord("Level", 3));
    EXPECT_EQ(Status::Ok, key.setString("Logger", "console"));
    EXPECT_EQ(0, counter.writes());
    // Another type or another value is a change.
    EXPECT_EQ(Status::Ok, key.setString("Level", "3"));
    EXPECT_EQ(Status::Ok, key.setString("Logger", "file"));
    // Turning the number 3 into the text "3" counts as a change by its type alone, and the new
    // logger name by its value: one write each outside a batch.
    EXPECT_EQ(2, counter.writes());
}

// A program's start-up makes many keys (one per log category, with two values each):
// in a batch they are written once, when the batch closes.
TEST_F(Registry, ABatchWritesItsChangesOnceWhenItCloses)
{
    WriteCounter counter;
    const std::string file = ZRegistry::registryFilePath();
    {
        ZRegistry::Batch outer;
        for (int i = 0; i < 38; ++i) {
            // Closing an inner batch writes nothing while the outer one is open. The 38 rounds
            // make 38 keys and 76 values, 114 calls, and still lead to a single write.
            ZRegistry::Batch inner;
            const Key category = create(("Software\\Log\\Category\\c" + std::to_string(i)).c_str());
            EXPECT_EQ(Status::Ok, category.setDWord("level", 3));
            EXPECT_EQ(Status::Ok, category.setDWord("verbosity", 0));
        }
        EXPECT_EQ(0, counter.writes());
        EXPECT_FALSE(std::filesystem::exists(file));
        // This process sees its changes before they are written.
        Key category;
        uint32_t level = 0;
        // c37 is the key made in the last round; it is found although the file does not exist yet.
        ASSERT_EQ(Status::Ok, root.open("Software\\Log\\Category\\c37", category));
        EXPECT_EQ(Status::Ok, category.getDWord("level", level));
        EXPECT_EQ(3u, level);
        EXPECT_EQ(Status::Ok, outer.commit());
        EXPECT_EQ(Status::Ok, outer.commit()); // closes once
    }
    // Checked after the scope has ended, so it also proves that the destructor does not write
    // again after an explicit commit.
    EXPECT_EQ(1, counter.writes());
    struct stat info;
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0600u, info.st_mode & 0777);
    EXPECT_EQ(0, exitStatusInChild([] {
                  Key category;
                  // Starts at 1 so that the expected 0 can only come from the registry.
                  uint32_t verbosity = 1;
                  if (Key().open("Software\\Log\\Category\\c20", category) != Status::Ok ||
                      category.getDWord("verbosity", verbosity) != Status::Ok || verbosity != 0)
                      ::_exit(1);
              }));
    // A batch that changes nothing writes nothing and makes no folder.
    std::filesystem::remove_all(folder.path() + "/zregistry");
    {
        ZRegistry::Batch idle;
        Key key;
        EXPECT_EQ(Status::NotFound, root.open("Software", key));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/zregistry"));
}

TEST_F(Registry, ABatchWithoutTheLockRefusesItsChanges)
{
    Key key = create("Software");
    const std::string file = ZRegistry::registryFilePath();
    std::filesystem::remove(file + ".lock");
    ASSERT_TRUE(std::filesystem::create_directory(file + ".lock"));
    ZRegistry::Batch batch;
    // The refusal comes at the change itself, not at the commit, so the caller learns which change
    // was lost.
    EXPECT_EQ(Status::WriteFailed, key.setDWord("Lost", 2));
    uint32_t value = 0;
    EXPECT_EQ(Status::NotFound, key.getDWord("Lost", value));
    // The refused change was not queued, so the batch has nothing to write and closes without an
    // error.
    EXPECT_EQ(Status::Ok, batch.commit());
}

// A process that keeps its changes in memory sees them itself, in batches too, and
// writes neither the file nor the lock file; the other processes never see them.
TEST_F(Registry, ChangesKeptInMemoryAreSeenButNeverWritten)
{
    Key key = create("Software");
    ASSERT_EQ(Status::Ok, key.setDWord("Kept", 1));
    const std::string file = ZRegistry::registryFilePath();
    // Earlier writes may have left a lock file. With it removed, finding one at the end would mean
    // that the child had taken the lock.
    std::filesystem::remove(file + ".lock");
    const auto contents = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = contents();
    EXPECT_EQ(0, exitStatusInChild([&] {
                  // Called in the child, so the setting ends with it and the parent keeps working
                  // on the file.
                  ZRegistry::keepChangesInMemory();
                  Key made;
                  uint32_t value = 0;
                  if (key.setDWord("Kept", 2) != Status::Ok || Key().create("Software\\New", made) != Status::Ok)
                      ::_exit(1);
                  {
                      ZRegistry::Batch batch;
                      // The commit reports Ok although nothing reaches the file: in this mode,
                      // success means that the process itself sees the change.
                      if (made.setString("Text", "in memory") != Status::Ok || batch.commit() != Status::Ok)
                          ::_exit(2);
                  }
                  std::string text;
                  if (key.getDWord("Kept", value) != Status::Ok || value != 2 ||
                      made.getString("Text", text) != Status::Ok || text != "in memory")
                      ::_exit(3);
              }));
    EXPECT_EQ(contents(), before);
    EXPECT_FALSE(std::filesystem::exists(file + ".lock"));
    uint32_t value = 0;
    EXPECT_EQ(Status::Ok, key.getDWord("Kept", value));
    EXPECT_EQ(1u, value);
    Key absent;
    EXPECT_EQ(Status::NotFound, root.open("Software\\New", absent));
}

// Held changes are seen by the process at once and reach the file only when written,
// made again on the file as it is then, in one write.
TEST_F(Registry, HeldChangesAreWrittenWhenAskedAndOnlyThen)
{
    Key key = create("Software");
    ASSERT_EQ(Status::Ok, key.setDWord("Kept", 1));
    ASSERT_EQ(Status::Ok, key.setDWord("Dropped", 1));
    const std::string file = ZRegistry::registryFilePath();
    EXPECT_EQ(0, exitStatusInChild([&] {
                  // From here the child's changes stay in its memory until writeHeldChanges. An
                  // overwrite, a deletion, a new key and a new value are held together.
                  ZRegistry::holdChanges();
                  Key made;
                  uint32_t value = 0;
                  if (key.setDWord("Kept", 2) != Status::Ok || key.deleteValue("Dropped") != Status::Ok ||
                      Key().create("Software\\New", made) != Status::Ok || made.setString("Text", "held") != Status::Ok)
                      ::_exit(1);
                  if (key.getDWord("Kept", value) != Status::Ok || value != 2)
                      ::_exit(2);
                  // Nothing on the file yet.
                  std::ifstream in(file, std::ios::binary);
                  // The extra parentheses around the first iterator are needed: without them the
                  // line would declare a function instead of a string.
                  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                  // The names are searched with their quotes, as the file stores them. "New" must
                  // be absent and "Dropped" still present, so neither the addition nor the
                  // deletion has been written early.
                  if (written.find("\"New\"") != std::string::npos || written.find("\"Dropped\"") == std::string::npos)
                      ::_exit(3);
                  if (ZRegistry::writeHeldChanges() != Status::Ok)
                      ::_exit(4);
              }));
    uint32_t value = 0;
    EXPECT_EQ(Status::Ok, key.getDWord("Kept", value));
    EXPECT_EQ(2u, value);
    // A held deletion is carried out on the file too, not only the values that were set.
    EXPECT_EQ(Status::NotFound, key.getDWord("Dropped", value));
    Key made;
    std::string text;
    ASSERT_EQ(Status::Ok, root.open("Software\\New", made));
    EXPECT_EQ(Status::Ok, made.getString("Text", text));
    EXPECT_EQ("held", text);
}
