// The volume: allocation, replacement, named elements, commits, the checks and the
// recovery of a volume read back, and commits interrupted at every point.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <map>
#include <string>

#include "Volume.h"
#include "VolumeTestMedia.h"
#include "zio/BinaryCodec.h"
#include "zio/URIManager.h"
#include "zstore/StoreResults.h"

using namespace ZStore;
using namespace ZStore::VolumeFormat;
using VolumeTest::FileMedium;

namespace {

// Wraps the bytes in a stream that a volume can read as an element's payload. Empty input skips
// the write and gives an empty stream.
ZIO::CDataStream dataOf(const std::string& bytes)
{
    ZIO::CDataStream data;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(data.get());
    uint32_t written = 0;
    if (!bytes.empty())
        out->write(bytes.data(), uint32_t(bytes.size()), &written, true);
    data->close();
    return data;
}

// A read may deliver less than asked for, so the loop goes on until the size is reached. A failure
// or a read of zero bytes ends it, and the result is cut to what arrived, so a short element shows
// up as a mismatch in the comparison.
std::string readAll(ZIO::ReadStream* in, uint32_t size)
{
    std::string bytes(size, '\0');
    uint32_t got = 0;
    while (got < size) {
        uint32_t count = 0;
        if (ZUtils::failed(in->read(bytes.data() + got, size - got, &count, true)) || count == 0)
            break;
        got += count;
    }
    bytes.resize(got);
    return bytes;
}

// Every failure to open gives "<missing>", whether the name is absent or its element is refused.
// Tests that need to tell these apart call openNamedElement() themselves.
std::string readNamed(Volume& volume, const char* name)
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    uint32_t size = 0;
    if (ZUtils::failed(volume.openNamedElement(name, in.put(), &size)))
        return "<missing>";
    return readAll(in.get(), size);
}

// Looks at the file and not at the volume, so it shows what has reached the medium. It takes the
// position of the header, while volume positions point at the payload 8 bytes later; callers
// therefore pass pos - 8. A file too short for the header gives a default one.
ElementHeader headerAt(const std::string& path, uint64_t elementPos)
{
    std::vector<uint8_t> bytes = VolumeTest::readFile(path);
    if (bytes.size() < elementPos + 8)
        return {};
    return ElementHeader::load(bytes.data() + elementPos);
}

// Writes a volume header stream with the given fields over bytes 8 onward.
void writeHeaderFields(const std::string& path, uint32_t magic, uint32_t major, uint32_t minor, uint32_t infoSize,
                       uint64_t infoPos)
{
    ZIO::CDataStream data;
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> out;
    out.query(data.get());
    ASSERT_EQ(codec->beginWrite(out.get()), ZUtils::kSuccess);
    // The codec takes the address of each value, so the zeros for the root table fields need
    // variables of their own.
    uint64_t zero64 = 0;
    uint32_t zero32 = 0;
    // The order of these calls is the stored layout, so it has to stay as it is for the volume to
    // read the fields back.
    codec->codeUInt32("magic", &magic);
    codec->codeUInt32("versionMajor", &major);
    codec->codeUInt32("versionMinor", &minor);
    codec->codeUInt32("infoSize", &infoSize);
    codec->codeUInt64("infoPos", &infoPos);
    codec->codeUInt32("rootTableSize", &zero32);
    codec->codeUInt64("rootTablePos", &zero64);
    codec->syncLevel();
    data->close();
    // The first 8 bytes are the element header and stay as they were, so opening gets past it and
    // judges the fields themselves.
    VolumeTest::patchFile(path, 8, data->data(), data->available());
}

// A committed volume with named elements "a" to "d"; "b" is then rewritten (its old
// element flagged freed) and the volume committed again.
std::string makeSampleVolume(const std::string& name)
{
    std::string path = VolumeTest::freshPath(name);
    Volume volume;
    // This function returns a value, and the ASSERT macros work only in functions returning void;
    // that is why the checks here are EXPECT.
    EXPECT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
    for (const char* key : {"a", "b", "c", "d"})
        EXPECT_EQ(volume.writeNamedElement(dataOf(std::string(300, key[0])).get(), key, kObjectType), ZUtils::kSuccess);
    EXPECT_EQ(volume.commit(), ZUtils::kSuccess);
    // "b" was committed just above, so the rewrite goes to a new place. The second commit releases
    // the old element, which gives the sample both freed and live elements.
    EXPECT_EQ(volume.writeNamedElement(dataOf(std::string(500, 'B')).get(), "b", kObjectType), ZUtils::kSuccess);
    EXPECT_EQ(volume.commit(), ZUtils::kSuccess);
    return path;
}

} // namespace

TEST(Volume, NewVolumeIsWrittenOnlyByCommitAndReadsBack)
{
    std::string path = VolumeTest::freshPath("new");
    {
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
        uint64_t length = 13;
        // The first 1024 bytes belong to the volume header, so the first element starts right
        // behind them. The 13 bytes become an element of 24, which moves the limit to 1048.
        EXPECT_EQ(volume.allocate(&length), 1024u);
        EXPECT_EQ(length, 24u);
        EXPECT_EQ(volume.limit(), 1048u);
        ASSERT_EQ(volume.writeNamedElement(dataOf("first").get(), "zeta", kObjectType), ZUtils::kSuccess);
        ASSERT_EQ(volume.writeNamedElement(dataOf("second").get(), "alpha", kIndexType), ZUtils::kSuccess);
        // headerAt() gives a type word of 0 for a file that is still too short as well as for
        // zeroed bytes, so either state passes.
        EXPECT_EQ(headerAt(path, 0).typeWord, 0u) << "nothing reaches offset 0 before the commit";
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
        EXPECT_EQ(headerAt(path, 0).typeWord, kElementMarker | kVolumeHeaderType);
        EXPECT_EQ(headerAt(path, 0).length, 1024u);
    }
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readNamed(volume, "zeta"), "first");
    EXPECT_EQ(readNamed(volume, "alpha"), "second");
    ASSERT_EQ(volume.rootTable().size(), 2u);
    // "alpha" stands first although "zeta" was written first: the table's order is not the order
    // of writing.
    EXPECT_STREQ(volume.rootTable()[0].name(), "alpha");
    ZUtils::Ptr<ZIO::ReadStream> in;
    EXPECT_EQ(volume.openNamedElement("missing", in.put()), kNothingFound);
    EXPECT_EQ(volume.commit(), ZUtils::kFailure) << "read-only";
    // Where commit() refuses a read-only volume, commitIfWritable() treats it as having nothing to
    // do and succeeds.
    EXPECT_EQ(volume.commitIfWritable(), ZUtils::kSuccess);
    EXPECT_EQ(volume.writeNamedElement(dataOf("x").get(), "x", kObjectType), ZUtils::kFailure);
}

TEST(Volume, OpenRefusals)
{
    std::string missing = VolumeTest::freshPath("missing");
    Volume readOnly;
    // Mode 0 opens for reading only and does not create a volume, so a missing file is reported.
    // Mode 1 on a fresh path starts a new one.
    EXPECT_EQ(readOnly.open(FileMedium::make(missing).get(), 0), kNothingFound);
    EXPECT_FALSE(readOnly.isOpen());

    std::string path = makeSampleVolume("refusals");
    Volume twice;
    ASSERT_EQ(twice.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
    // An open volume refuses a second open(), even for the same file and mode.
    EXPECT_EQ(twice.open(FileMedium::make(path).get(), 0), ZUtils::kFailure);

    // Each row departs in one field from the set kVolumeMagic, 2, 0, 40, 2048, so a refusal points
    // at that field.
    struct Case {
        const char* what;
        uint32_t magic, major, minor, infoSize;
        uint64_t infoPos;
    } cases[] = {
        {"magic differs", 0x12345678, 2, 0, 40, 2048},
        {"version 2.001", kVolumeMagic, 2, 1, 40, 2048},
        {"infoPos 0", kVolumeMagic, 2, 0, 40, 0},
        {"infoSize 0", kVolumeMagic, 2, 0, 0, 2048},
    };
    for (const Case& c : cases) {
        // The patch changes the file for good, so every case gets a newly built volume.
        std::string bad = makeSampleVolume("refused");
        writeHeaderFields(bad, c.magic, c.major, c.minor, c.infoSize, c.infoPos);
        Volume volume;
        // Opened for writing on purpose: a header that fails its checks must be refused and not be
        // taken for a new volume to be started over.
        EXPECT_EQ(volume.open(FileMedium::make(bad).get(), 1), kMalformedData) << c.what;
        EXPECT_FALSE(volume.isOpen()) << c.what;
    }

    std::string garbage = VolumeTest::freshPath("garbage");
    {
        int fd = ::open(garbage.c_str(), O_CREAT | O_WRONLY, 0600);
        std::string bytes(2048, 'x');
        ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        ::close(fd);
    }
    Volume volume;
    // Only failure is expected, not a particular code, because the error may come from reading the
    // stream and not from a check of the fields.
    EXPECT_TRUE(ZUtils::failed(volume.open(FileMedium::make(garbage).get(), 1))) << "no stream at offset 8";
}

TEST(Volume, ReplacementStaysInPlaceOnlyForUncommittedElements)
{
    std::string path = VolumeTest::freshPath("replace");
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
    // Position 0 stands for "no element yet": replaceElement() then writes a new one and puts its
    // position here.
    uint64_t pos = 0;
    ASSERT_EQ(volume.replaceElement(dataOf(std::string(100, 'a')).get(), &pos, kObjectType), ZUtils::kSuccess);
    uint64_t first = pos;
    EXPECT_EQ(headerAt(path, first - 8).length, 112u);
    // 100 bytes were padded to 104, which with the header makes 112. A payload of 104 needs the
    // same 112 and therefore fits exactly.
    ASSERT_EQ(volume.replaceElement(dataOf(std::string(104, 'b')).get(), &pos, kObjectType), ZUtils::kSuccess);
    EXPECT_EQ(pos, first) << "fits, and was never committed";
    EXPECT_EQ(headerAt(path, first - 8).length, 112u);
    // One byte more is padded to 112 and needs 120 with its header, which no longer fits, so the
    // element moves and the first place is released.
    ASSERT_EQ(volume.replaceElement(dataOf(std::string(105, 'c')).get(), &pos, kObjectType), ZUtils::kSuccess);
    EXPECT_NE(pos, first);
    EXPECT_EQ(headerAt(path, pos - 8).length, 120u);

    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    EXPECT_EQ(headerAt(path, first - 8).typeWord, kElementMarker | kObjectType | kFreedFlag)
        << "released elements are flagged once the commit is written";

    // A committed element is never overwritten: even a same-size rewrite moves.
    uint64_t committed = pos;
    ASSERT_EQ(volume.replaceElement(dataOf(std::string(105, 'd')).get(), &pos, kObjectType), ZUtils::kSuccess);
    EXPECT_NE(pos, committed);
    // The old element stays unflagged until the next commit, because the header on the medium
    // still leads to it. After an interruption at this point it would be the valid one.
    EXPECT_EQ(headerAt(path, committed - 8).typeWord, kElementMarker | kObjectType);
    ASSERT_EQ(volume.removeElement(pos), ZUtils::kSuccess);
}

TEST(Volume, ReleasedSpaceIsReusedOnlyAfterTheCommit)
{
    std::string path = VolumeTest::freshPath("reuse");
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
    uint64_t big = 0;
    // The payload of 1000 is already a multiple of 8, so the element takes 1008 bytes from big -
    // 8.
    ASSERT_EQ(volume.writeNewElement(dataOf(std::string(1000, 'x')).get(), &big, kObjectType), ZUtils::kSuccess);
    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);

    ASSERT_EQ(volume.removeElement(big), ZUtils::kSuccess);
    uint64_t during = 0;
    ASSERT_EQ(volume.writeNewElement(dataOf(std::string(100, 'y')).get(), &during, kObjectType), ZUtils::kSuccess);
    // Overwriting the removed element now would destroy data that a reopened volume still needs if
    // this session never commits.
    EXPECT_GT(during, big + 1000) << "the removed element is still what the committed header reaches";

    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    // The released range covers the header too: it begins 8 bytes before the payload position and
    // is 1008 long.
    EXPECT_TRUE(volume.freeSpace().contains(big - 8, big - 8 + 1008));
    uint64_t after = 0;
    ASSERT_EQ(volume.writeNewElement(dataOf(std::string(100, 'z')).get(), &after, kObjectType), ZUtils::kSuccess);
    // The new element needs only 112 of the 1008 bytes and is cut from the start of the range, so
    // its payload lands exactly where the removed one began.
    EXPECT_EQ(after, big) << "first fit takes the space released before the commit";
}

TEST(Volume, FreeSpaceAndNamesSurviveReopening)
{
    std::string path = makeSampleVolume("reopen");
    // Kept outside the block so that the values outlive the first volume and can be compared with
    // those of the second.
    FreeSpace before;
    uint64_t limit = 0;
    {
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
        before = volume.freeSpace();
        limit = volume.limit();
        EXPECT_FALSE(before.empty()) << "the first 'b' and the first free-space record were released";
        // The current free-space record is not free space.
        EXPECT_FALSE(before.contains(volume.infoPos() - 8, volume.infoPos()));
    }
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
    // The first volume was opened for writing but never committed, so opening and closing alone
    // must leave free space and limit unchanged.
    EXPECT_EQ(volume.freeSpace().ranges(), before.ranges());
    EXPECT_EQ(volume.limit(), limit);
    EXPECT_EQ(readNamed(volume, "b"), std::string(500, 'B'));
    EXPECT_EQ(readNamed(volume, "d"), std::string(300, 'd'));
}

TEST(Volume, CorruptElementsAreRefusedOrRecovered)
{
    // The free-space record's type word zeroed: the free set is rebuilt from the freed
    // flags and nothing is appended inside the file.
    {
        std::string path = makeSampleVolume("recover");
        FreeSpace flagged;
        uint64_t infoPos = 0;
        {
            Volume volume;
            ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
            infoPos = volume.infoPos();
        }
        std::vector<uint8_t> bytes = VolumeTest::readFile(path);
        // Walks the file by itself, from the first element behind the volume header to the end,
        // using each header's length as the step. This gives an expected free set that does not
        // depend on the volume's own recovery.
        for (uint64_t pos = 1024; pos + 8 < bytes.size();) {
            ElementHeader header = ElementHeader::load(bytes.data() + pos);
            ASSERT_TRUE(header.valid());
            if (header.typeWord & kFreedFlag)
                flagged.add(pos, pos + header.length);
            pos += header.length;
        }
        ASSERT_FALSE(flagged.empty());
        uint32_t zero = 0;
        // Only the 4 bytes of the type word are cleared and the length after them stays. The
        // record then fails its check, which forces the rebuild on the next open.
        VolumeTest::patchFile(path, infoPos - 8, &zero, 4);
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
        EXPECT_EQ(volume.freeSpace().ranges(), flagged.ranges());
        // The limit is where new elements are appended. Were it below the file size, the next
        // write could overwrite live elements.
        EXPECT_GE(volume.limit(), bytes.size());
        EXPECT_EQ(readNamed(volume, "c"), std::string(300, 'c'));
    }
    // A length below 8 ends the walk (it would never advance).
    {
        std::string path = makeSampleVolume("short");
        uint64_t infoPos = 0;
        {
            Volume volume;
            ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
            infoPos = volume.infoPos();
        }
        uint32_t zero = 0;
        // The record has to be broken here as well, since the walk over the elements is made only
        // when the free space cannot be read.
        VolumeTest::patchFile(path, infoPos - 8, &zero, 4);
        uint32_t shortLength = 4;
        // Offset 4 in an element header is the length. The element at 1024 is the first of the
        // walk, so the damage stops it at once.
        VolumeTest::patchFile(path, 1024 + 4, &shortLength, 4);
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
        // Freed elements exist further on, but the walk never gets there. Their space is simply
        // not reused, which costs room and no data.
        EXPECT_TRUE(volume.freeSpace().empty());
        // With the walk cut short, the size of the file is what keeps new elements behind the
        // existing ones.
        EXPECT_EQ(volume.limit(), VolumeTest::readFile(path).size());
    }
    // A root table that fails its check leaves a volume without names; a named element
    // with a bad type word is refused when opened.
    {
        std::string path = makeSampleVolume("roottable");
        uint64_t rootPos = 0, cPos = 0;
        {
            Volume volume;
            ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
            rootPos = volume.rootTablePos();
            // findNamed() gives the payload position, so the patches below go back 8 bytes to
            // reach the type word.
            volume.findNamed("c", &cPos, nullptr);
        }
        uint32_t badType = 0x12340003;
        // "c" is damaged and checked before the root table is. Once the table is lost, the element
        // can no longer be opened by name.
        VolumeTest::patchFile(path, cPos - 8, &badType, 4);
        {
            Volume volume;
            ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
            ZUtils::Ptr<ZIO::ReadStream> in;
            EXPECT_EQ(volume.openNamedElement("c", in.put()), kMalformedData);
            // A size that reaches past the end of the file gives kFailure, while a bad header
            // gives kMalformedData.
            EXPECT_EQ(volume.openElement(cPos, 300000000, in.put()), ZUtils::kFailure) << "beyond the file";
        }
        VolumeTest::patchFile(path, rootPos - 8, &badType, 4);
        Volume volume;
        // Opening still succeeds: losing the names is not treated as losing the volume.
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 0), ZUtils::kSuccess);
        EXPECT_TRUE(volume.rootTable().empty());
    }
}

// The script of the crash test: commit k writes or rewrites named elements of sizes
// that make some rewrites fit and others move, and removes one element.
namespace {

// The script numbers its commits from 0 to 5. The number 6 is then free for the extra session made
// after each interruption.
constexpr int kCommits = 6;

// Size and letter both follow from commit and element, so content can be traced to its commit.
// Commit 1, element 2 gives 200 + (37 + 22) % 60 = 259 times 'h'.
std::string contentOf(int commit, int element)
{
    // Sizes stay within 60 bytes of each other, so many rewrites would fit in place.
    return std::string(size_t(200 + (commit * 37 + element * 11) % 60), char('a' + (commit * 5 + element) % 26));
}

// Writes one session's changes and leaves the commit to the caller. Results are ignored here; a
// failed step shows when the contents are compared afterwards.
void runSession(Volume& volume, int commit)
{
    for (int element = 0; element < 4; ++element) {
        std::string name = "e" + std::to_string(element);
        volume.writeNamedElement(dataOf(contentOf(commit, element)).get(), name.c_str(), kObjectType);
    }
    std::string extra = "f" + std::to_string(commit);
    volume.writeNamedElement(dataOf(contentOf(commit, 9)).get(), extra.c_str(), kObjectType);
    // The extra element of the previous session is removed, so one "f" name is left after each
    // commit. Session 0 has no predecessor.
    if (commit >= 1) {
        uint64_t pos = 0;
        std::string old = "f" + std::to_string(commit - 1);
        // removeElement() works by position, so the name has to be looked up first.
        volume.findNamed(old.c_str(), &pos, nullptr);
        volume.removeElement(pos);
    }
}

// The whole state after a commit is five names: "e0" to "e3" as this commit wrote them, and its
// own "f". After commit 2 that includes "f2" and no longer "f1".
std::map<std::string, std::string> expectedAfter(int commit)
{
    std::map<std::string, std::string> state;
    for (int element = 0; element < 4; ++element)
        state["e" + std::to_string(element)] = contentOf(commit, element);
    state["f" + std::to_string(commit)] = contentOf(commit, 9);
    return state;
}

// Takes the names from the root table, so a name left over or lost makes the map differ from
// expectedAfter().
std::map<std::string, std::string> contentsOf(Volume& volume)
{
    std::map<std::string, std::string> state;
    for (const Volume::RootEntry& entry : volume.rootTable())
        state[entry.name()] = readNamed(volume, entry.name());
    return state;
}

// Runs the script in a child killed at its `killAt`-th write; returns the number of
// commits it completed.
int runChild(const std::string& path, uint64_t killAt)
{
    const auto run = VolumeTest::runInChild(killAt, [&](const VolumeTest::CommitReport& report) {
        // Every commit opens the volume anew, so the interruptions also hit volumes that were just
        // read back and not only one long session.
        for (int commit = 0; commit < kCommits; ++commit) {
            Volume volume;
            // The exit codes 2 and 3 separate a failed open from a failed commit. _exit() ends the
            // child without running the exit handlers it shares with the test process.
            if (ZUtils::failed(volume.open(FileMedium::make(path).get(), 1)))
                _exit(2);
            runSession(volume, commit);
            if (ZUtils::failed(volume.commit()))
                _exit(3);
            // Reported only after commit() has returned, so the count can lag one behind the
            // medium but never run ahead of it.
            report.done(commit);
        }
        return 0;
    });
    // A killAt of 0 means that no kill is wanted, so the child must finish normally. Otherwise a
    // normal end is accepted too, because the chosen write may lie beyond the last one made.
    if (killAt == 0)
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    else
        EXPECT_TRUE(WIFSIGNALED(run.status) || (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0));
    return run.committed;
}

} // namespace

TEST(VolumeCrash, EveryInterruptedCommitReopensToACommittedState)
{
    // One undisturbed run counts the writes of the script.
    std::string path = VolumeTest::freshPath("crash_count");
    const auto counted = VolumeTest::runInChild(0, [&](const VolumeTest::CommitReport&) {
        for (int commit = 0; commit < kCommits; ++commit) {
            Volume volume;
            volume.open(FileMedium::make(path).get(), 1);
            runSession(volume, commit);
            volume.commit();
        }
        // The count travels as the child's exit status, which has only 8 bits, so it is capped at
        // 250. With more writes than that, the loop below would cover just the first 251.
        return int(FileMedium::writesDone() > 250 ? 250 : FileMedium::writesDone());
    });
    ASSERT_TRUE(WIFEXITED(counted.status));
    int writes = WEXITSTATUS(counted.status);
    // Guards the loop below: with a count near zero the test would pass while hardly interrupting
    // anything.
    ASSERT_GT(writes, 20);

    // The extra round at writes + 1 lets the script run to its end when the count was not capped,
    // so the undisturbed result is checked the same way.
    for (int killAt = 1; killAt <= writes + 1; ++killAt) {
        SCOPED_TRACE("killed at write " + std::to_string(killAt));
        std::string crashed = VolumeTest::freshPath("crash");
        int committed = runChild(crashed, uint64_t(killAt));
        Volume volume;
        // Opened for reading only, so the check sees the file as the kill left it and adds nothing
        // to it.
        ZUtils::Result opened = volume.open(FileMedium::make(crashed).get(), 0);
        // Failing to open is excused only while no commit was reported. If the volume does open,
        // it must already hold the complete state of commit 0.
        if (committed == 0 && ZUtils::failed(opened))
            continue; // the first commit never completed: there is no volume yet
        ASSERT_EQ(opened, ZUtils::kSuccess);
        // With 3 commits reported, the contents must equal the state after commit 2 or, if the
        // header was already written, after commit 3. A mixture of both matches neither.
        std::map<std::string, std::string> found = contentsOf(volume);
        // The kill may come after the header was written and before the child reported.
        bool matches = (committed > 0 && found == expectedAfter(committed - 1)) ||
                       (committed < kCommits && found == expectedAfter(committed));
        EXPECT_TRUE(matches) << committed << " commits reported";
        // And the volume goes on: a further session commits and reads back.
        volume.close();
        Volume again;
        ASSERT_EQ(again.open(FileMedium::make(crashed).get(), 1), ZUtils::kSuccess);
        // Session 6 writes contents for a commit number the script never reached, so finding them
        // proves that this commit took effect.
        runSession(again, kCommits);
        ASSERT_EQ(again.commit(), ZUtils::kSuccess);
        again.close();
        Volume reread;
        ASSERT_EQ(reread.open(FileMedium::make(crashed).get(), 0), ZUtils::kSuccess);
        std::map<std::string, std::string> after = contentsOf(reread);
        // Only the expected names are compared. Session 6 removes just "f5", so after an early
        // kill the "f" of an older commit is still there.
        for (const auto& [name, content] : expectedAfter(kCommits))
            EXPECT_EQ(after[name], content) << name;
        ::unlink(crashed.c_str());
    }
}

TEST(Volume, WorksOverTheFileMediaOfTheIOLibrary)
{
    std::string path = VolumeTest::freshPath("io_media");
    ZIO::CURIManager uris;
    ASSERT_TRUE(uris);
    // Gives a new media object for each open, so the second volume shares nothing with the first
    // but the file.
    auto resolve = [&] {
        ZUtils::Ptr<ZIO::MediaObject> media;
        EXPECT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);
        return media;
    };
    {
        Volume volume;
        ASSERT_EQ(volume.open(resolve().get(), 1), ZUtils::kSuccess);
        ASSERT_EQ(volume.writeNamedElement(dataOf(std::string(3000, 'q')).get(), "one", kObjectType), ZUtils::kSuccess);
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
        ASSERT_EQ(volume.writeNamedElement(dataOf(std::string(5000, 'r')).get(), "one", kObjectType), ZUtils::kSuccess);
        // Read before the commit: the root table in memory already leads to the new element, while
        // the header on the medium still belongs to the old state.
        EXPECT_EQ(readNamed(volume, "one"), std::string(5000, 'r')) << "reads see what was just written";
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    }
    Volume volume;
    ASSERT_EQ(volume.open(resolve().get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readNamed(volume, "one"), std::string(5000, 'r'));
}

// A volume kept in tests/data pins the bytes of the format: the same steps must give
// the same file, and the file must read back. Run with ZSTORE_WRITE_FIXTURES=1 to
// write it anew after an intended format change.
namespace {

// The tests run in the folder that holds them (the compiler may record this file's
// name relative to some other folder).
std::string fixturePath(const char* name)
{
    return std::string("data/") + name;
}

// The sizes, the names and the order of the steps all decide where bytes land. Any change here
// needs the stored file to be written anew.
void buildSampleVolume(const std::string& path)
{
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
    ASSERT_EQ(volume.writeNamedElement(dataOf("first payload").get(), "alpha", kObjectType), ZUtils::kSuccess);
    ASSERT_EQ(volume.writeNamedElement(dataOf(std::string(300, 'b')).get(), "beta", kObjectType), ZUtils::kSuccess);
    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    // The first "beta" is committed, so this one goes to a new place and the old element is
    // released by the second commit.
    ASSERT_EQ(volume.writeNamedElement(dataOf(std::string(600, 'B')).get(), "beta", kObjectType), ZUtils::kSuccess);
    uint64_t alpha = 0;
    volume.findNamed("alpha", &alpha, nullptr);
    ASSERT_EQ(volume.removeElement(alpha), ZUtils::kSuccess);
    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
}

} // namespace

TEST(Volume, StoredSampleKeepsItsBytesAndReadsBack)
{
    std::string fixture = fixturePath("sample_volume.z2");
    std::string built = VolumeTest::freshPath("sample");
    buildSampleVolume(built);
    // After writing the file the test does not stop but goes on with the comparison and the
    // reading, so a new fixture is checked in the same run.
    if (getenv("ZSTORE_WRITE_FIXTURES")) {
        std::vector<uint8_t> bytes = VolumeTest::readFile(built);
        FILE* out = fopen(fixture.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
        fclose(out);
    }
    std::vector<uint8_t> expected = VolumeTest::readFile(fixture);
    // Stops the test here, because the checks at the end read straight from these bytes.
    ASSERT_FALSE(expected.empty()) << fixture;
    EXPECT_EQ(VolumeTest::readFile(built), expected);

    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(fixture).get(), 0), ZUtils::kSuccess);
    ASSERT_EQ(volume.rootTable().size(), 1u);
    EXPECT_EQ(readNamed(volume, "beta"), std::string(600, 'B'));
    // "alpha" was removed before the second commit, so its name must be gone along with its
    // element.
    EXPECT_EQ(readNamed(volume, "alpha"), "<missing>");
    EXPECT_FALSE(volume.freeSpace().empty()) << "the first 'beta', 'alpha' and the first record are free";
    EXPECT_EQ(ElementHeader::load(expected.data()).typeWord, kElementMarker | kVolumeHeaderType);
    // The header's stream starts behind the 8-byte element header, with the magic followed by the
    // version digits.
    EXPECT_EQ(memcmp(expected.data() + 8, "CORV0200", 8), 0);
}

// A gathering longer than the gathering limit reaches the medium in writes that end on
// 256 KiB boundaries (the system then keeps the file's cached pages in large blocks),
// the rest of each staying gathered for the next; the bytes are those of elements
// written one by one.
TEST(Volume, FullGatheringsEndOnLargeBoundaries)
{
    // With its header each element takes 131080 bytes, so starting from 1024 none of the 24 ends
    // on a 256 KiB boundary. Writes that do end there can only come from cutting the gathered
    // bytes.
    const std::string packet(131072, 'p');
    constexpr int kElements = 24;
    // The expected bytes come from the same steps without gathering and are kept here after that
    // volume is closed.
    std::vector<uint8_t> direct;
    {
        std::string path = VolumeTest::freshPath("direct-large");
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
        for (int i = 0; i < kElements; ++i) {
            uint64_t pos = 0;
            ASSERT_EQ(volume.writeNewElement(dataOf(packet).get(), &pos, kObjectType), ZUtils::kSuccess);
        }
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
        volume.close();
        direct = VolumeTest::readFile(path);
    }

    std::string path = VolumeTest::freshPath("gathered-large");
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
    ASSERT_EQ(volume.gatherWrites(true), ZUtils::kSuccess);
    // The list of writes is shared by all media, so those of the first volume have to be cleared
    // before counting.
    FileMedium::writesMade().clear();
    for (int i = 0; i < kElements; ++i) {
        uint64_t pos = 0;
        ASSERT_EQ(volume.writeNewElement(dataOf(packet).get(), &pos, kObjectType), ZUtils::kSuccess);
    }
    // Copied before the commit, whose writes flush the remaining bytes and need not end on a
    // boundary.
    const std::vector<std::pair<uint64_t, uint32_t>> whileGathering = FileMedium::writesMade();
    ASSERT_GE(whileGathering.size(), 2u) << "3 MiB of elements take more than one gathering";
    for (const auto& [offset, size] : whileGathering) {
        EXPECT_EQ((offset + size) % (256 << 10), 0u) << "a write of " << size << " bytes at " << offset;
        // No single write may exceed 1 MiB, however much has been gathered.
        EXPECT_LE(size, 1u << 20);
    }
    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    ASSERT_EQ(volume.gatherWrites(false), ZUtils::kSuccess);
    volume.close();
    EXPECT_EQ(VolumeTest::readFile(path), direct);
}

// Gathered writes: elements read back while gathered (padding bridged, a rewrite in
// place), nothing on the medium until the gathering ends or a read of the elements
// needs it (a replaced element's header is read from the gathered bytes), and
// the same bytes on the medium as writes made one by one.
TEST(Volume, GatheredWritesReadBackAndReachTheMediumAsSingleWrites)
{
    // The sizes cover different paddings: 13, 8, 1 and 300 bytes need 3, 0, 7 and 4 filling bytes.
    // Their payloads therefore start at 1032, 1056, 1072 and 1088.
    const std::vector<std::string> payloads = {std::string(13, 'a'), std::string(8, 'b'), std::string(1, 'c'),
                                               std::string(300, 'd')};
    std::vector<uint8_t> direct;
    {
        std::string path = VolumeTest::freshPath("direct");
        Volume volume;
        ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
        for (const std::string& bytes : payloads) {
            uint64_t pos = 0;
            ASSERT_EQ(volume.writeNewElement(dataOf(bytes).get(), &pos, kObjectType), ZUtils::kSuccess);
        }
        uint64_t pos = 0;
        ASSERT_EQ(volume.replaceElement(dataOf("first").get(), &pos, kObjectType), ZUtils::kSuccess);
        // Both texts have 5 bytes and the element is not committed yet, so this rewrites it in
        // place.
        ASSERT_EQ(volume.replaceElement(dataOf("again").get(), &pos, kObjectType), ZUtils::kSuccess);
        ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
        volume.close();
        direct = VolumeTest::readFile(path);
    }

    std::string path = VolumeTest::freshPath("gathered");
    Volume volume;
    ASSERT_EQ(volume.open(FileMedium::make(path).get(), 1), ZUtils::kSuccess);
    ASSERT_EQ(volume.gatherWrites(true), ZUtils::kSuccess);
    // The elements have no names, so their positions are the only way to open them again below.
    std::vector<uint64_t> positions;
    for (const std::string& bytes : payloads) {
        uint64_t pos = 0;
        ASSERT_EQ(volume.writeNewElement(dataOf(bytes).get(), &pos, kObjectType), ZUtils::kSuccess);
        positions.push_back(pos);
    }
    EXPECT_TRUE(VolumeTest::readFile(path).empty()) << "nothing written while gathering";
    for (size_t i = 0; i < payloads.size(); ++i) {
        ZUtils::Ptr<ZIO::ReadStream> in;
        // The size passed is that of the payload without padding, so filling bytes must not show
        // up in what is read.
        ASSERT_EQ(volume.openElement(positions[i], uint32_t(payloads[i].size()), in.put()), ZUtils::kSuccess);
        EXPECT_EQ(readAll(in.get(), uint32_t(payloads[i].size())), payloads[i]) << "element " << i;
    }
    uint64_t pos = 0;
    // Reading the elements above may have pushed gathered bytes out. Clearing the list afterwards
    // limits the check below to the two replacements.
    FileMedium::writesMade().clear();
    ASSERT_EQ(volume.replaceElement(dataOf("first").get(), &pos, kObjectType), ZUtils::kSuccess);
    const uint64_t first = pos;
    ASSERT_EQ(volume.replaceElement(dataOf("again").get(), &pos, kObjectType), ZUtils::kSuccess);
    EXPECT_EQ(pos, first) << "an uncommitted element is rewritten in place";
    EXPECT_TRUE(FileMedium::writesMade().empty()) << "the replaced header is read from the gathered bytes";
    // Committed while still gathering, so the commit itself has to bring the gathered elements to
    // the medium. Gathering is switched off only afterwards.
    ASSERT_EQ(volume.commit(), ZUtils::kSuccess);
    ASSERT_EQ(volume.gatherWrites(false), ZUtils::kSuccess);
    volume.close();
    // How the bytes were split into writes may differ between the two volumes, but the finished
    // files must not differ in a single byte.
    EXPECT_EQ(VolumeTest::readFile(path), direct);
}
