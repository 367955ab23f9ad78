/*
 * Exercises the file scheme from URI to bytes on real files in a temporary folder. A URI or path
 * goes through the URI manager to a media object, which opens read and write streams; queried as a
 * CacheObject, it is also what the read cache is asked about. The tests look at both ends: the
 * bytes a stream gives and the block offsets cached afterwards. The read queue's at-once setting
 * outlasts a test, so tests that turn it off turn it on again. Reads done on the reader thread are
 * delivered by polling on the test's own thread.
 */
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FileReadQueue.h"
#include "IOTestSupport.h"
#include "zio/IOClasses.h"
#include "zio/ReadCache.h"
#include "zio/URIManager.h"
#include "zio/WriteAll.h"
#include "zutils/EnumWalk.h"
#include "zutils/Enumerators.h"

namespace {

using IOTest::TempFolder;

// Codes the tests expect from media objects. kFileNotFound is also the answer of create(true) for
// a file that exists, so it does not always mean a missing file.
constexpr ZUtils::Result kFileNotFound = ZUtils::resultCode(0x80040001);
constexpr ZUtils::Result kWriteFailed = ZUtils::resultCode(0x80040003);
constexpr ZUtils::Result kEmptyFile = ZUtils::resultCode(0x80040A04);

// Sends every block read to the reader thread while it lives, even blocks the
// system holds in memory (which are otherwise read at once).
class ReadsOnTheReaderThread {
public:
    ReadsOnTheReaderThread() { ZIO::FileReadQueue::instance().setReadingAtOnce(false); }
    // Sets true rather than the value found before, so two of these with overlapping lives would
    // not nest.
    ~ReadsOnTheReaderThread() { ZIO::FileReadQueue::instance().setReadingAtOnce(true); }
    // A copy would have a destructor of its own and turn reading at once back on too early.
    ReadsOnTheReaderThread(const ReadsOnTheReaderThread&) = delete;
    ReadsOnTheReaderThread& operator=(const ReadsOnTheReaderThread&) = delete;
};

class FileSchemeTest : public testing::Test {
protected:
    // Starts from an empty cache, as several tests check which blocks are absent. TearDown() runs
    // while the fixture's members still live, so the cache is emptied before the folder object
    // goes.
    void SetUp() override { cache->clear(); }
    void TearDown() override { cache->clear(); }

    // The media object of a URI or path, through the URI manager.
    ZUtils::Ptr<ZIO::MediaObject> resolve(const std::string& uri)
    {
        ZUtils::Ptr<ZIO::MediaObject> media;
        // A missing file resolves with success too and shows only in exists(), so tests that care
        // ask for that separately.
        EXPECT_EQ(uris->resolve(uri.c_str(), media.put()), ZUtils::kSuccess) << uri;
        return media;
    }

    // Everything a read stream gives, waiting.
    static std::vector<unsigned char> readAll(ZIO::ReadStream* stream)
    {
        std::vector<unsigned char> all;
        std::vector<unsigned char> buffer(10000);
        uint32_t count = 0;
        // A failure ends the loop just as the end of the data does, so callers compare the bytes,
        // which come out short in that case.
        while (ZUtils::succeeded(stream->read(buffer.data(), 10000, &count, true)) && count)
            all.insert(all.end(), buffer.begin(), buffer.begin() + count);
        return all;
    }

    // Returns nothing because ASSERT leaves by a plain return, which ends this helper and not the
    // test that called it.
    static void writeAll(ZIO::WriteStream* stream, const std::vector<unsigned char>& bytes)
    {
        ASSERT_EQ(ZIO::writeAll(stream, bytes.data(), bytes.size()), ZUtils::kSuccess);
    }

    ZIO::CURIManager uris;
    ZIO::CReadCache cache;
    TempFolder folder;
};

TEST_F(FileSchemeTest, FileURIsAndPlainPathsNameTheSameFile)
{
    std::string path = folder / "x.txt";
    IOTest::writeFile(path, {'h', 'i'});
    // Both forms must come back as the plain path, from uri() as well as from path(), so the
    // scheme prefix is dropped.
    for (const std::string& uri : {path, "file://" + path}) {
        auto media = resolve(uri);
        ASSERT_TRUE(media->exists()) << uri;
        EXPECT_STREQ(media->uri(), path.c_str());
        EXPECT_STREQ(media->path(), path.c_str());
        EXPECT_STREQ(media->mimeType(), "text/plain");
        EXPECT_EQ(media->size(), 2u);
        // All bits set is the answer for a file without a time, as the test of a missing file
        // shows.
        EXPECT_NE(media->lastModified(), ~0ull);
    }
    // This file is not written: type and encoding come from the name alone. The last ending gives
    // gzip and the one before it text/plain, in capitals or not.
    auto packed = resolve(folder / "notes.TXT.gz");
    EXPECT_STREQ(packed->mimeType(), "text/plain");
    EXPECT_STREQ(packed->encoding(), "gzip");
}

TEST_F(FileSchemeTest, AMissingFileIsAnObjectWithoutHandle)
{
    auto media = resolve(folder / "missing.z2");
    // Resolving still gives an object, which is what lets create() make the file later.
    ASSERT_TRUE(media);
    EXPECT_FALSE(media->exists());
    EXPECT_EQ(media->size(), 0u);
    EXPECT_EQ(media->lastModified(), ~0ull);
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::ErrorSuppression quiet(kFileNotFound);
    // Both opens report the missing file, and the checks on in and out show that a failed open
    // leaves its output null.
    EXPECT_EQ(media->openRead(0, 0, in.put()), kFileNotFound);
    EXPECT_EQ(media->openWrite(0, out.put()), kFileNotFound);
    EXPECT_FALSE(in);
    EXPECT_FALSE(out);
    // A folder is no file either.
    EXPECT_FALSE(resolve(folder.path())->exists());
}

TEST_F(FileSchemeTest, AnEmptyFileCannotBeOpenedForReading)
{
    IOTest::writeFile(folder / "empty", {});
    ZUtils::Ptr<ZIO::ReadStream> in;
    // A file of no bytes is refused with its own code, unlike a range of no bytes at the end of a
    // longer file, which opens as an empty stream.
    EXPECT_EQ(resolve(folder / "empty")->openRead(0, 0, in.put()), kEmptyFile);
}

TEST_F(FileSchemeTest, A100000ByteFileIsReadThroughTheCacheInTwoBlocks)
{
    auto bytes = IOTest::pattern(100000);
    IOTest::writeFile(folder / "big.z2", bytes);
    auto media = resolve(folder / "big.z2");
    ZUtils::Ptr<ZIO::ReadStream> in;
    // Both numbers are 0: the read starts at the first byte, and a length of 0 means up to the end
    // of the file.
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(in.get()), bytes);

    ZUtils::Ptr<ZIO::CacheObject> cached;
    // The cache is asked with the CacheObject side of the very media object that was read.
    ASSERT_EQ(cached.query(media.get()), ZUtils::kSuccess);
    EXPECT_EQ(cached->blockSize(), 65536u);
    EXPECT_TRUE(cache->isCached(cached.get(), 0));
    EXPECT_TRUE(cache->isCached(cached.get(), 65536));
    // 100000 bytes end inside the second block, so no block starts at 131072.
    EXPECT_FALSE(cache->isCached(cached.get(), 131072));
    ZUtils::Ptr<ZIO::CacheBlock> second;
    ASSERT_EQ(cache->getBlock(cached.get(), 65536, second.put()), ZUtils::kSuccess);
    EXPECT_TRUE(second->isValid());
    // 100000 - 65536 = 34464: the valid size of the last block stops with the file, not at the
    // block size.
    EXPECT_EQ(second->getValidSize(), 34464u);
    // The use of a block is counted apart from the pointer's reference, so it is given back by
    // hand.
    second->removeUse();
}

TEST_F(FileSchemeTest, ARangeBeyondTheFileEndsWithTheFile)
{
    auto bytes = IOTest::pattern(5000);
    IOTest::writeFile(folder / "small", bytes);
    ZUtils::Ptr<ZIO::ReadStream> in;
    // The range is cut at the end of the file, which leaves 5000 - 10 = 4990 bytes.
    ASSERT_EQ(resolve(folder / "small")->openRead(10, 1000000, in.put()), ZUtils::kSuccess);
    auto all = readAll(in.get());
    ASSERT_EQ(all.size(), 4990u);
    EXPECT_TRUE(std::equal(all.begin(), all.end(), bytes.begin() + 10));

    // The second number is a length, not an end: 4000 with 500 gives the bytes from 4000 up to
    // 4500.
    ASSERT_EQ(resolve(folder / "small")->openRead(4000, 500, in.put()), ZUtils::kSuccess);
    all = readAll(in.get());
    ASSERT_EQ(all.size(), 500u);
    EXPECT_EQ(all[0], bytes[4000]);
}

// Files shorter than a volume header (1 to 7 bytes), read from at, past and well past
// their end: a range starting at the end is empty, one starting past it is refused.
TEST_F(FileSchemeTest, ReadsFromTheEndOfAShortFileOnAreEmptyOrRefused)
{
    for (size_t fileSize = 1; fileSize <= 7; ++fileSize) {
        IOTest::writeFile(folder / "short.z2", IOTest::pattern(fileSize));
        auto media = resolve(folder / "short.z2");
        // For a file of 7 bytes the second and third offsets are both 8. No offset after the first
        // can equal the file size, so just the first takes the branch that succeeds.
        for (uint64_t offset : {uint64_t(fileSize), uint64_t(fileSize + 1), uint64_t(8), uint64_t(100000)}) {
            SCOPED_TRACE(testing::Message() << fileSize << " bytes from " << offset);
            ZUtils::Ptr<ZIO::ReadStream> in;
            ZUtils::ErrorSuppression quiet(ZUtils::kInvalidData);
            ZUtils::Result opened = media->openRead(offset, 8, in.put());
            if (offset == fileSize) {
                ASSERT_EQ(opened, ZUtils::kSuccess);
                // Exactly at the end both ways of reading find nothing; size starts at 7 to show
                // that advance() overwrites it.
                const void* data = nullptr;
                uint32_t size = 7;
                EXPECT_EQ(in->advance(0, &data, &size, true), ZUtils::kSuccess);
                EXPECT_EQ(size, 0u);
                EXPECT_TRUE(readAll(in.get()).empty());
            } else {
                EXPECT_EQ(opened, ZUtils::kInvalidData);
                EXPECT_FALSE(in);
            }
        }
    }
}

// Reads without waiting each time it is told, noting the thread it is told on.
class ThreadRecordingListener : public ZUtils::Implement<ZIO::ReadListener> {
public:
    // At kNotYet the listener stays registered and is told again later. A failure counts as the
    // end too, so that the test's polling finishes and the comparison of the bytes shows the gap.
    void readDone(ZIO::ReadStream* stream) override
    {
        // A read without waiting polls the tasks, so this call can be suspended while
        // other tasks run, and told again inside itself: the test waits until no call
        // is under way before it lets the listener go.
        ++active;
        threads.push_back(pthread_self());
        unsigned char buffer[8192];
        uint32_t count = 0;
        ZUtils::Result result;
        while ((result = stream->read(buffer, sizeof buffer, &count, false)) == ZUtils::kSuccess && count)
            received.insert(received.end(), buffer, buffer + count);
        if (ZUtils::failed(result) || (result == ZUtils::kSuccess && count == 0)) {
            ended = true;
            stream->setReadListener(nullptr);
        }
        --active;
    }
    std::vector<pthread_t> threads;
    std::vector<unsigned char> received;
    bool ended = false;
    int active = 0;
};

TEST_F(FileSchemeTest, AsynchronousReadsCompleteOnTheCooperativeThread)
{
    // Declared first and so destroyed last, after the stream and the listener: reading at once
    // comes back only when they are gone.
    ReadsOnTheReaderThread onTheThread;
    auto bytes = IOTest::pattern(300000);
    IOTest::writeFile(folder / "async.bin", bytes);
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(resolve(folder / "async.bin")->openRead(0, 0, in.put()), ZUtils::kSuccess);

    // Nothing is there before the reader thread has read and the polling delivered.
    std::vector<unsigned char> buffer(100);
    uint32_t count = 0;
    ZUtils::Result first = in->read(buffer.data(), 100, &count, false);
    // Either answer is right, depending on whether the first block has arrived in time. With
    // kNotYet the count stays 0.
    EXPECT_TRUE(first == ZIO::kNotYet || (first == ZUtils::kSuccess && count == 100));

    auto listener = IOTest::make<ThreadRecordingListener>();
    // The stream does not give these bytes again, so they go in front of what the listener
    // collects. This comes before registering, because the listener appends to the same vector.
    if (count)
        listener->received.assign(buffer.begin(), buffer.begin() + count);
    ASSERT_EQ(in->setReadListener(listener.get()), ZUtils::kSuccess);
    ASSERT_TRUE(IOTest::pollUntil([&] { return listener->ended && listener->active == 0; }));
    EXPECT_EQ(listener->received, bytes);
    ASSERT_FALSE(listener->threads.empty());
    // Delivery belongs to the thread that polls, although the file was read on another one.
    for (pthread_t thread : listener->threads)
        EXPECT_TRUE(pthread_equal(thread, pthread_self()));
}

TEST_F(FileSchemeTest, BlocksInMemoryAndBlocksFromTheReaderThreadReadTheSame)
{
    // The file ends in a short block of 777 bytes and the range starts 100 bytes into the first
    // block, so both passes meet partial blocks at either end.
    auto bytes = IOTest::pattern(3 * 65536 + 777);
    IOTest::writeFile(folder / "both.bin", bytes);
    for (bool atOnce : {true, false}) {
        SCOPED_TRACE(atOnce ? "at once" : "on the reader thread");
        ZIO::FileReadQueue::instance().setReadingAtOnce(atOnce);
        // Makes the second pass read its blocks anew instead of finding those of the first.
        cache->clear();
        auto media = resolve(folder / "both.bin");
        ZUtils::Ptr<ZIO::ReadStream> in;
        ASSERT_EQ(media->openRead(100, 0, in.put()), ZUtils::kSuccess);
        EXPECT_EQ(readAll(in.get()), std::vector<unsigned char>(bytes.begin() + 100, bytes.end()));
    }
    // The last pass left the shared queue with the setting off, which would carry over into later
    // tests.
    ZIO::FileReadQueue::instance().setReadingAtOnce(true);
}

// Reads of a block or more pass the cache by and copy straight from the file: the
// bytes are those of the range whatever the read size, and only the blocks the stream
// opened and read ahead are in the cache.
TEST_F(FileSchemeTest, LargeReadsCopyStraightFromTheFile)
{
    auto bytes = IOTest::pattern(5 * 65536 + 123);
    IOTest::writeFile(folder / "large.bin", bytes);
    struct Case {
        uint64_t offset, length;
        uint32_t readSize;
    };
    // The cases are a start at 0, a start inside a block, a bounded range across blocks, a read
    // size above the whole file (1048576 against 327803 bytes) and a range that starts and ends on
    // block boundaries.
    for (const Case& c : {Case{0, 0, 65536}, Case{100, 0, 200000}, Case{70000, 150000, 131072}, Case{0, 0, 1u << 20},
                          Case{65536, 65536 * 3, 65536}}) {
        SCOPED_TRACE(testing::Message() << c.offset << "+" << c.length << " in " << c.readSize);
        cache->clear();
        auto media = resolve(folder / "large.bin");
        ZUtils::Ptr<ZIO::ReadStream> in;
        ASSERT_EQ(media->openRead(c.offset, c.length, in.put()), ZUtils::kSuccess);
        std::vector<unsigned char> all, buffer(c.readSize);
        uint32_t count = 0;
        while (ZUtils::succeeded(in->read(buffer.data(), c.readSize, &count, true)) && count)
            all.insert(all.end(), buffer.begin(), buffer.begin() + count);
        // Works out the expected end as the stream does: 70000 with 150000 ends at 220000, while a
        // length of 0 runs to the end of the file.
        const uint64_t end = c.length ? c.offset + c.length : bytes.size();
        EXPECT_EQ(all, std::vector<unsigned char>(bytes.begin() + c.offset, bytes.begin() + end));

        ZUtils::Ptr<ZIO::CacheObject> cached;
        ASSERT_EQ(cached.query(media.get()), ZUtils::kSuccess);
        // Checks the first block after the opened one and the one read ahead. An offset of 70000
        // lies in block 1, so blocks 1 and 2 may be cached and the one at 3 * 65536 = 196608 may
        // not.
        EXPECT_FALSE(cache->isCached(cached.get(), (c.offset / 65536 + 2) * 65536));
    }
}

// The first two smaller reads right after a read that passed the cache by (the head
// of the next record between large payloads) copy straight from the file too, without
// a block; the next one reads through the cache again.
TEST_F(FileSchemeTest, SmallReadsRightAfterALargeOneCopyStraightFromTheFile)
{
    auto bytes = IOTest::pattern(8 * 65536);
    IOTest::writeFile(folder / "records.bin", bytes);
    cache->clear();
    auto media = resolve(folder / "records.bin");
    ZUtils::Ptr<ZIO::CacheObject> cached;
    ASSERT_EQ(cached.query(media.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    std::vector<unsigned char> all;
    // Demands the full size from a single call and keeps the bytes, so that the final comparison
    // covers the reads in their order.
    auto readExactly = [&](uint32_t size) {
        std::vector<unsigned char> buffer(size);
        uint32_t count = 0;
        ASSERT_EQ(in->read(buffer.data(), size, &count, true), ZUtils::kSuccess);
        ASSERT_EQ(count, size);
        all.insert(all.end(), buffer.begin(), buffer.end());
    };
    // Takes the first two blocks, the ones that opening the stream reads.
    readExactly(2 * 65536);
    readExactly(2 * 65536); // passes the cache by, up to the block at 262144
    readExactly(300);
    readExactly(300);
    // Two small reads have now been served, at 262144 and 262444, without the block that holds
    // them.
    EXPECT_FALSE(cache->isCached(cached.get(), 4 * 65536));
    // The third starts at 262744, still in the same block, and brings that block into the cache.
    readExactly(300);
    EXPECT_TRUE(cache->isCached(cached.get(), 4 * 65536));
    EXPECT_EQ(all, std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(all.size())));
}

TEST_F(FileSchemeTest, WritingInvalidatesTheCachedBlocksItTouches)
{
    auto bytes = IOTest::pattern(200000);
    IOTest::writeFile(folder / "data.bin", bytes);
    auto media = resolve(folder / "data.bin");
    ZUtils::Ptr<ZIO::ReadStream> in;
    // The small reads of readAll() bring the whole file through the cache, in blocks at 0, 65536,
    // 131072 and 196608.
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    ASSERT_EQ(readAll(in.get()), bytes);

    ZUtils::Ptr<ZIO::WriteStream> out;
    // The patch covers bytes 70000 to 70009, all within the block at 65536, so that block must go
    // while its neighbours stay cached.
    ASSERT_EQ(media->openWrite(70000, out.put()), ZUtils::kSuccess);
    std::vector<unsigned char> patch(10, 0xEE);
    writeAll(out.get(), patch);
    ZUtils::Ptr<ZIO::CacheObject> cached;
    cached.query(media.get());
    EXPECT_TRUE(cache->isCached(cached.get(), 0));
    EXPECT_FALSE(cache->isCached(cached.get(), 65536));
    EXPECT_TRUE(cache->isCached(cached.get(), 131072));

    // The expected bytes get the same patch, so the second read fails the comparison if it is
    // served a stale block.
    std::copy(patch.begin(), patch.end(), bytes.begin() + 70000);
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(in.get()), bytes);
    EXPECT_EQ(IOTest::readFile(folder / "data.bin"), bytes);
    EXPECT_EQ(media->flush(), ZUtils::kSuccess);

    ZUtils::ErrorSuppression quiet(ZUtils::kNotImplemented);
    // Write streams take no listener, and even null is refused.
    EXPECT_EQ(out->setWriteListener(nullptr), ZUtils::kNotImplemented);
}

TEST_F(FileSchemeTest, CreateMakesTheFoldersAndEmptiesOrRefusesAnExistingFile)
{
    std::string path = folder / "a/b/c.txt";
    auto media = resolve(path);
    EXPECT_FALSE(media->exists());
    // Neither a nor b exists yet, so both folders are made on the way to the file.
    ASSERT_EQ(media->create(false), ZUtils::kSuccess);
    EXPECT_TRUE(media->exists());
    struct stat info;
    ASSERT_EQ(stat((folder / "a/b").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));

    ZUtils::Ptr<ZIO::WriteStream> out;
    ASSERT_EQ(media->openWrite(0, out.put()), ZUtils::kSuccess);
    writeAll(out.get(), {'a', 'b', 'c'});
    out = nullptr;
    // The size is asked of the object that was written through, so it must follow the write and
    // not keep the 0 from create().
    EXPECT_EQ(media->size(), 3u);

    // With false an existing file is accepted and cut to nothing, here from 3 bytes to 0.
    ASSERT_EQ(resolve(path)->create(false), ZUtils::kSuccess);
    EXPECT_EQ(IOTest::readFile(path).size(), 0u);

    ZUtils::ErrorSuppression quiet(kFileNotFound);
    // With true the file must be new; an existing one is refused with the code otherwise seen for
    // a missing file.
    EXPECT_EQ(resolve(path)->create(true), kFileNotFound);
}

TEST_F(FileSchemeTest, AReadOnlyFileStaysOpenForReading)
{
    std::string path = folder / "locked.txt";
    IOTest::writeFile(path, {'x'});
    // Takes write permission from everyone. The refusal below relies on the test not running as
    // root, which such bits do not stop.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    auto media = resolve(path);
    ZUtils::Ptr<ZIO::WriteStream> out;
    // A failed open for writing must not cost the object its reading side, which the steps after
    // it check.
    EXPECT_EQ(media->openWrite(0, out.put()), kWriteFailed);
    EXPECT_TRUE(media->exists());
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(in.get()), std::vector<unsigned char>{'x'});
}

TEST_F(FileSchemeTest, ListingAFolderGivesItsEntriesAsPaths)
{
    IOTest::writeFile(folder / "x.txt", {});
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0700), 0);
    // With or without a trailing slash the entries must start with the same base, with no slash
    // doubled.
    for (const std::string& uri : {folder.path(), folder.path() + "/", "file://" + folder.path()}) {
        ZUtils::Ptr<ZUtils::EnumString> entries;
        ASSERT_EQ(resolve(uri)->list(entries.put()), ZUtils::kSuccess) << uri;
        std::string base = folder.path() + "/";
        // The order is part of the check: the two dot entries are listed as well, and the names
        // come in ascending order.
        EXPECT_EQ(ZUtils::textsOf(entries.get()),
                  (std::vector<std::string>{base + ".", base + "..", base + "sub", base + "x.txt"}))
            << uri;
    }
    ZUtils::Ptr<ZUtils::EnumString> none;
    // Listing a folder that does not exist gives the general kFailure, not kFileNotFound.
    EXPECT_EQ(resolve(folder / "nothing")->list(none.put()), ZUtils::kFailure);
}

TEST_F(FileSchemeTest, RemoveDeletesTheFile)
{
    std::string path = folder / "gone.txt";
    IOTest::writeFile(path, {'1'});
    auto media = resolve(path);
    ASSERT_EQ(media->remove(), ZUtils::kSuccess);
    // The same object notices the removal without being resolved again, and a second remove()
    // finds the file missing.
    EXPECT_FALSE(media->exists());
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    ZUtils::ErrorSuppression quiet(kFileNotFound);
    EXPECT_EQ(media->remove(), kFileNotFound);
}

TEST_F(FileSchemeTest, PathsMatchFilesThatDifferInCase)
{
    ASSERT_EQ(mkdir((folder / "data").c_str(), 0700), 0);
    IOTest::writeFile(folder / "data/ui.z2", {'u', 'i'});
    auto media = resolve(folder / "Data/UI.z2");
    ASSERT_TRUE(media->exists());
    // path() gives the spelling found on disk while uri() keeps the one asked for, so the two
    // differ here.
    EXPECT_STREQ(media->path(), (folder / "data/ui.z2").c_str());
    EXPECT_STREQ(media->uri(), (folder / "Data/UI.z2").c_str());

    // A new file goes into the folder that exists, under the name asked for.
    auto created = resolve(folder / "DATA/New.txt");
    // True is accepted because no file of that name exists yet in any case; only the folder part
    // is matched to what is there.
    ASSERT_EQ(created->create(true), ZUtils::kSuccess);
    EXPECT_EQ(access((folder / "data/New.txt").c_str(), F_OK), 0);
}

TEST_F(FileSchemeTest, ReadsUnderWayOutliveTheirFileObject)
{
    // Keeps block reads on the reader thread, so that they can still be under way when the scope
    // below closes.
    ReadsOnTheReaderThread onTheThread;
    auto bytes = IOTest::pattern(400000);
    IOTest::writeFile(folder / "short-lived.bin", bytes);
    {
        auto media = resolve(folder / "short-lived.bin");
        ZUtils::Ptr<ZIO::ReadStream> in;
        ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
        // The stream and the object go while their first two blocks are being read.
    }
    // A file opened now may get the descriptor number the object had.
    IOTest::writeFile(folder / "other.bin", std::vector<unsigned char>(400000, 0xAB));
    auto other = resolve(folder / "other.bin");
    ZUtils::Ptr<ZIO::ReadStream> in;
    ASSERT_EQ(other->openRead(0, 0, in.put()), ZUtils::kSuccess);
    // The second file has the same size but one repeated byte, so any byte left over from the
    // first file's reads would show.
    EXPECT_EQ(readAll(in.get()), std::vector<unsigned char>(400000, 0xAB));

    // A reopened object keeps reading what it read before.
    auto media = resolve(folder / "short-lived.bin");
    ASSERT_EQ(media->openRead(0, 0, in.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::WriteStream> out;
    // Starts at the end of the file and writes nothing, so the contents stay as they were. What
    // matters is the open itself, made while reads for the stream may still be under way.
    ASSERT_EQ(media->openWrite(bytes.size(), out.put()), ZUtils::kSuccess);
    EXPECT_EQ(readAll(in.get()), bytes);
}

TEST_F(FileSchemeTest, TheFileSchemeIsOneOfTheInstalledHandlers)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> handlers;
    ASSERT_EQ(uris->getHandlers(handlers.put()), ZUtils::kSuccess);
    bool found = false;
    // Visits the installed handlers that offer URIHandler. The flag is needed because the checks
    // inside would also pass if no handler had the file scheme.
    ZUtils::forEachOffering<ZIO::URIHandler>(handlers.get(), [&](ZIO::URIHandler* handler) {
        if (std::string(handler->scheme()) == "file") {
            found = true;
            EXPECT_STREQ(handler->description(), "File protocol, for files on local or network drives");
        }
    });
    EXPECT_TRUE(found);

    // Creating the class twice must give the same handler, so its users share one object instead
    // of each having their own.
    ZUtils::Ptr<ZIO::URIHandler> first, second;
    ASSERT_EQ(first.create(ZIO::kFileProtocolClass), ZUtils::kSuccess);
    ASSERT_EQ(second.create(ZIO::kFileProtocolClass), ZUtils::kSuccess);
    EXPECT_EQ(first.get(), second.get());
}

} // namespace
