// The clip loader against the project's HTTP server on 127.0.0.1, with the clip cache
// in a temporary installation root: downloads and the cache, "not found" against
// server failures, broken answers, hostile names and the cache's size limit.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "CacheWriteFailures.h"
#include "ClipLoaderImpl.h"
#include "ClipWriterImpl.h"
#include "FileUpdateManagerImpl.h"
#include "LRUCacheImpl.h"
#include "TestServers.h"
#include "misc/AppServices.h"
#include "misc/DataNotice.h"
#include "planet/Planet.h"
#include "planetcreatorbase/ClipLoadingTask.h"
#include "planettest/ChunkServersDouble.h"
#include "planettest/ClipTestSupport.h"
#include "planettest/PrivateRoot.h"
#include "planettest/RaisedWorkQueue.h"
#include "planettest/ServedClipStore.h"
#include "task/Scheduler.h"
#include "task/Task.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "ziotest/MemoryMedia.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"
#include "zmessage/TickBroadcaster.h"
#include "znet/Net.h"
#include "znet/Server.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

namespace fs = std::filesystem;
using HV::ChunkKey;
using ZUtils::Ptr;

constexpr const char* kFormat = "%d_l%02d_x%04d_y%04d.png";

using NetTest::freePort;

// A chunk image as a server holds it: PNG bytes that decode (sizes give other images).
std::string pngImage(uint32_t size = 2)
{
    return PlanetTest::clipBytes(PlanetTest::encodeClip("image/png", size, size).get());
}

// A media object that says it is longer than the bytes it gives.
class ShortMedia : public ZIOTest::MemoryMedia {
public:
    using MemoryMedia::MemoryMedia;
    uint64_t size() override { return MemoryMedia::size() + 1000; }
};

// The clips a chunk server serves, in memory, with the number of times each was
// opened (a fetch opens it for its header and its body exchanges).
class ClipServer : public ZUtils::Implement<ZIO::URIHandler> {
public:
    const char* scheme() override { return "http"; }
    const char* description() override { return "chunk clips"; }
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override
    {
        std::lock_guard guard(mLock);
        std::string name = std::string(uri).substr(std::string(uri).rfind('/') + 1);
        ++mOpened[name];
        *object = nullptr;
        auto found = mClips.find(name);
        if (found == mClips.end())
            return ZUtils::kFileNotFound;
        Ptr<ZIOTest::MemoryMedia> media;
        if (mShort.count(name))
            media = ZUtils::make<ShortMedia>(found->second, "image/png", uri);
        else
            media = ZUtils::make<ZIOTest::MemoryMedia>(found->second, "image/png", uri);
        if (mModified.count(name))
            media->modified = mModified[name];
        *object = media.detach();
        return ZUtils::kSuccess;
    }

    // `modified`: the time of change the server gives (seconds since 1970), 0 for none.
    void add(const std::string& name, const std::string& bytes, bool cutShort = false, uint64_t modified = 0)
    {
        std::lock_guard guard(mLock);
        mClips[name] = bytes;
        if (cutShort)
            mShort.insert({name, true});
        if (modified)
            mModified[name] = modified;
    }
    int opened(const std::string& name)
    {
        std::lock_guard guard(mLock);
        return mOpened[name];
    }
    int openedInAll()
    {
        std::lock_guard guard(mLock);
        int all = 0;
        for (const auto& [name, count] : mOpened)
            all += count;
        return all;
    }

private:
    std::mutex mLock;
    std::map<std::string, std::string> mClips;
    std::map<std::string, bool> mShort;
    std::map<std::string, uint64_t> mModified;
    std::map<std::string, int> mOpened;
};

// The clip loading task, telling when it is gone.
class WatchedClipLoading : public HV::ClipLoader {
public:
    WatchedClipLoading(HV::ClipStore* store, const ChunkKey& key, std::atomic<bool>* gone)
        : HV::ClipLoader(store, key), mGone(gone)
    {}
    ~WatchedClipLoading() override { *mGone = true; }

private:
    std::atomic<bool>* mGone;
};

using PlanetTest::RaisedWorkQueue;

class ClipLoader : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mRoot.result(), ZUtils::kSuccess);
        mCache = fs::path(mRoot.path()) / "data/cache/lru1";
        HV::LRUCacheImpl::instance()->setLimit(uint64_t(1) << 30);
        const int port = freePort();
        mOrigin = "http://127.0.0.1:" + std::to_string(port);
        mServer->listen((mOrigin + "/chunks").c_str(), mClips.get());
        mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{mOrigin + "/chunks/"});
    }
    // The data notices the case's loads posted are delivered now, to no one, rather than
    // to the recorder of a later case.
    void TearDown() override { ZMessage::CMessageManager()->dispatchPosted(); }
    ZUtils::Result load(const ChunkKey& key, Ptr<ZStore::Clip>& clip, const char* format = kFormat,
                        HV::Planet* planet = nullptr)
    {
        auto loader = ZUtils::make<HV::ClipLoaderImpl>(&clip, format, planet, key, mServers.get());
        return loader->process(nullptr, nullptr);
    }
    std::string cached(const std::string& name) const
    {
        auto bytes = ZTest::readFile((mCache / name).string());
        return fs::exists(mCache / name) ? std::string(bytes.begin(), bytes.end()) : "(absent)";
    }
    // The files of the cache folder, temporary ones included.
    std::vector<std::string> files() const
    {
        std::vector<std::string> names;
        std::error_code error;
        for (fs::recursive_directory_iterator it(mCache, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file())
                names.push_back(fs::relative(it->path(), mCache).generic_string());
        std::sort(names.begin(), names.end());
        return names;
    }

    PlanetTest::PrivateRoot mRoot;
    fs::path mCache;
    std::string mOrigin;
    Ptr<ClipServer> mClips = ZUtils::make<ClipServer>();
    ZNet::CServer mServer;
    Ptr<PlanetTest::ChunkServersDouble> mServers;
};

TEST_F(ClipLoader, AMissIsFetchedAndCachedAndTheNextLoadAsksNoServer)
{
    const std::string png = pngImage();
    mClips->add("3_l05_x0012_y0007.png", png);
    Ptr<ZStore::Clip> clip;
    ASSERT_EQ(load({3, 5, 12, 7}, clip), ZUtils::kSuccess);
    ASSERT_TRUE(clip);
    EXPECT_EQ(PlanetTest::clipBytes(clip.get()), png);
    EXPECT_STREQ(clip->mimeType(), "image/png");
    EXPECT_EQ(files(), std::vector<std::string>{"3_l05_x0012_y0007.png"});
    EXPECT_EQ(cached("3_l05_x0012_y0007.png"), png);
    const int opened = mClips->opened("3_l05_x0012_y0007.png");
    EXPECT_GT(opened, 0);

    Ptr<ZStore::Clip> again;
    ASSERT_EQ(load({3, 5, 12, 7}, again), ZUtils::kSuccess);
    EXPECT_EQ(PlanetTest::clipBytes(again.get()), png);
    EXPECT_EQ(mClips->opened("3_l05_x0012_y0007.png"), opened);
    EXPECT_EQ(mServers->problems, 0);
}

// A deeper clip the server does not have is absent; a level-0 clip, which every
// planet has, is the server's fault: it moves on, and the load is asked for again.
TEST_F(ClipLoader, NotFoundIsNoClipAndKeepsTheServerBelowLevelZero)
{
    const struct {
        ChunkKey key;
        ZUtils::Result result;
        int problems;
    } cases[] = {{{1, 2, 0, 0}, ZUtils::kFileNotFound, 0}, {{1, 0, 0, 0}, HV::kClipServerUnavailable, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.level);
        mServers->problems = 0;
        Ptr<ZStore::Clip> clip;
        EXPECT_EQ(load(c.key, clip), c.result);
        EXPECT_FALSE(clip);
        EXPECT_EQ(mServers->problems, c.problems);
        EXPECT_TRUE(files().empty());
    }
}

TEST_F(ClipLoader, ARefusedConnectionOrA5xxMovesToTheNextServer)
{
    NetTest::ScriptedServer failing([](const std::string&, int handle) {
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
        return true;
    });
    const std::string png = pngImage();
    mClips->add("1_l00_x0000_y0000.png", png);
    for (const std::string& bad : {"http://127.0.0.1:" + std::to_string(freePort()) + "/", failing.url("/")}) {
        SCOPED_TRACE(bad);
        fs::remove_all(mCache);
        mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{bad, mOrigin + "/chunks/"});
        Ptr<ZStore::Clip> clip;
        // The failed clip goes to the next server in the same load.
        ASSERT_EQ(load({1, 0, 0, 0}, clip), ZUtils::kSuccess);
        EXPECT_EQ(PlanetTest::clipBytes(clip.get()), png);
        EXPECT_EQ(mServers->problems, 1);
        clip.reset();
        ASSERT_EQ(load({1, 0, 0, 0}, clip), ZUtils::kSuccess);
        EXPECT_EQ(mServers->problems, 1);
    }
}

TEST_F(ClipLoader, ALoneFailingServerEndsTheLoadAsUnavailable)
{
    NetTest::ScriptedServer failing([](const std::string&, int handle) {
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n");
        return true;
    });
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{failing.url("/")});
    Ptr<ZStore::Clip> clip;
    ZTest::LogRecorder log;
    EXPECT_EQ(load({1, 0, 0, 0}, clip), HV::kClipServerUnavailable);
    EXPECT_FALSE(clip);
    EXPECT_EQ(mServers->problems, 1);
    EXPECT_EQ(log.count("Chunk clip '1_l00_x0000_y0000.png' from " + failing.url("/") +
                        "1_l00_x0000_y0000.png: the server answered 503; it will be asked for again"),
              1u);
    EXPECT_TRUE(files().empty());
}

// Records the data notices the loads post.
class NoticeRecorder : public ZUtils::Implement<ZMessage::Receiver> {
public:
    NoticeRecorder() { ZMessage::CMessageManager()->subscribe(nullptr, this, 0, 0, &HV::kDataNoticeInterface); }
    ~NoticeRecorder() override
    {
        ZMessage::CMessageManager()->unsubscribeFiltered(nullptr, this, 0, 0, &HV::kDataNoticeInterface);
    }
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        Ptr<ZMessage::Field> field;
        Ptr<HV::DataNotice> notice;
        if (message->getType() == HV::kDataArrived)
            seen.push_back("arrived");
        else if (ZUtils::succeeded(message->getField(HV::kDataNoticeField, field.put())) &&
                 ZUtils::succeeded(field->getObject<HV::DataNotice>(notice.put())))
            seen.push_back(std::string(notice->where()) + ": " + notice->why() + (notice->retried() ? ", again" : ""));
        return ZUtils::kSuccess;
    }
    // What was posted since the last call.
    std::vector<std::string> take()
    {
        ZMessage::CMessageManager()->dispatchPosted();
        return std::exchange(seen, {});
    }
    std::vector<std::string> seen;
};

// The person hears of a level-0 clip that a server failed to give, with its address
// and the fault, and of the clips' arrival once one comes in; a deeper clip that is
// lost is extrapolated and not told.
TEST_F(ClipLoader, ALostLevelZeroClipIsToldUntilAClipArrives)
{
    NetTest::ScriptedServer failing([](const std::string&, int handle) {
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
        return true;
    });
    auto recorder = ZUtils::make<NoticeRecorder>();
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{failing.url("/")});
    Ptr<ZStore::Clip> clip;
    EXPECT_EQ(load({2, 3, 0, 0}, clip), HV::kClipServerUnavailable);
    EXPECT_TRUE(recorder->take().empty());
    EXPECT_EQ(load({2, 0, 0, 0}, clip), HV::kClipServerUnavailable);
    EXPECT_EQ(recorder->take(),
              std::vector<std::string>{failing.url("/") + "2_l00_x0000_y0000.png: the server answered 500, again"});
    mClips->add("2_l00_x0000_y0000.png", pngImage());
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{mOrigin + "/chunks/"});
    EXPECT_EQ(load({2, 0, 0, 0}, clip), ZUtils::kSuccess);
    EXPECT_EQ(recorder->take(), std::vector<std::string>{"arrived"});
    clip = nullptr;
    EXPECT_EQ(load({2, 1, 1, 0}, clip), ZUtils::kFileNotFound);
    EXPECT_TRUE(recorder->take().empty()) << "told once";
    // A server without the level-0 clip is told as well: the planet cannot show.
    EXPECT_EQ(load({2, 0, 1, 0}, clip), HV::kClipServerUnavailable);
    EXPECT_EQ(recorder->take(), std::vector<std::string>{mOrigin + "/chunks/2_l00_x0001_y0000.png: the server "
                                                                   "answered 404, again"});
}

TEST_F(ClipLoader, ClipsComeFromNginxAsFromAnyChunkServer)
{
    ZTest::TempFolder folder;
    NetTest::Nginx nginx(folder.path());
    if (!nginx.started())
        GTEST_SKIP() << "nginx did not start";
    const std::string png = pngImage();
    ZTest::writeFile(nginx.root() + "/3_l05_x0012_y0007.png", std::vector<unsigned char>(png.begin(), png.end()));
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{nginx.url("/")});
    Ptr<ZStore::Clip> clip;
    ASSERT_EQ(load({3, 5, 12, 7}, clip), ZUtils::kSuccess);
    EXPECT_EQ(PlanetTest::clipBytes(clip.get()), png);
    EXPECT_STREQ(clip->mimeType(), "image/png");
    EXPECT_EQ(cached("3_l05_x0012_y0007.png"), png);
    // Cached now: what the server holds no longer matters; a missing clip is no failure.
    const std::string other = pngImage(3);
    ZTest::writeFile(nginx.root() + "/3_l05_x0012_y0007.png", std::vector<unsigned char>(other.begin(), other.end()));
    Ptr<ZStore::Clip> again;
    ASSERT_EQ(load({3, 5, 12, 7}, again), ZUtils::kSuccess);
    EXPECT_EQ(PlanetTest::clipBytes(again.get()), png);
    Ptr<ZStore::Clip> none;
    EXPECT_TRUE(ZUtils::failed(load({3, 5, 12, 8}, none)));
    EXPECT_EQ(mServers->problems, 0);
}

TEST_F(ClipLoader, FaultyAnswersAndNamesFailAndLeaveTheCacheAsItWas)
{
    mClips->add("2_l00_x0000_y0000.png", "cut short", true);
    mClips->add("2_l00_x0000_y0001", "no extension");
    mClips->add("2_l00_x0000_y0002.png", "a 200 answer that is no image");
    mClips->add("keep.png", "kept");
    fs::create_directories(mCache);
    ZTest::writeFile((mCache / "keep.png").string(), {'o', 'l', 'd'});
    const struct {
        const char* what;
        const char* format;
        ChunkKey key;
        int problems;
    } cases[] = {
        {"a body cut short", kFormat, {2, 0, 0, 0}, 1},
        {"bytes that do not decode", kFormat, {2, 0, 0, 2}, 1},
        {"a name without a content type", "%d_l%02d_x%04d_y%04d", {2, 0, 0, 1}, 0},
        {"a name leading out of the cache", "../%d_l%02d_x%04d_y%04d.png", {2, 0, 0, 0}, 0},
        {"five conversions", "%d_l%02d_x%04d_y%04d_%d.png", {2, 0, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mServers->problems = 0;
        Ptr<ZStore::Clip> clip;
        EXPECT_TRUE(ZUtils::failed(load(c.key, clip, c.format)));
        EXPECT_FALSE(clip);
        EXPECT_EQ(mServers->problems, c.problems);
        EXPECT_EQ(files(), std::vector<std::string>{"keep.png"});
        EXPECT_EQ(cached("keep.png"), "old");
    }
}

TEST_F(ClipLoader, ACancelledLoadStillCachesAndAFilledHolderIsAFault)
{
    const std::string png = pngImage();
    mClips->add("4_l01_x0001_y0000.png", png);
    Ptr<ZStore::Clip> clip;
    auto loader = ZUtils::make<HV::ClipLoaderImpl>(&clip, kFormat, nullptr, ChunkKey{4, 1, 1, 0}, mServers.get());
    loader->cancel(nullptr);
    EXPECT_EQ(loader->process(nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(clip);
    EXPECT_EQ(cached("4_l01_x0001_y0000.png"), png);

    ASSERT_EQ(load({4, 1, 1, 0}, clip), ZUtils::kSuccess);
    Ptr<ZStore::Clip> first = clip;
    EXPECT_EQ(load({4, 1, 1, 0}, clip), ZUtils::kFailure);
    EXPECT_EQ(clip.get(), first.get());
}

// The loading task goes while its loader waits for the server's answer: the loader
// resumes with no holder to fill, and its clip still reaches the cache.
TEST_F(ClipLoader, ATaskReleasedWhileItsFetchWaitsLeavesTheFetchNothingToFill)
{
    ZTest::shutDownWorkQueueAtEnd();
    std::atomic<bool> asked{false};
    std::atomic<bool> answer{false};
    const std::string png = pngImage();
    NetTest::ScriptedServer stalled([&](const std::string& request, int handle) {
        asked = true;
        for (int waited = 0; waited < 5000 && !answer; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const bool head = request.rfind("HEAD", 0) == 0;
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                                  std::to_string(png.size()) + "\r\n\r\n" + (head ? "" : png));
        return true;
    });
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{stalled.url("/")});
    RaisedWorkQueue raised;
    auto store = ZUtils::make<PlanetTest::ServedClipStore>(mServers.get(), kFormat);
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ASSERT_TRUE(scheduler);
    std::atomic<bool> gone{false};
    Ptr<HV::TaskHandle> loading;
    ASSERT_EQ(scheduler->schedule(ZUtils::make<WatchedClipLoading>(store.get(), ChunkKey{8, 1, 2, 3}, &gone).get(),
                                  loading.put()),
              ZUtils::kSuccess);
    ASSERT_TRUE(ZTest::pollUntil([&] { return asked.load(); }));
    loading.reset();
    ASSERT_TRUE(ZTest::pollUntil([&] { return gone.load(); }));
    answer = true;
    EXPECT_TRUE(ZTest::pollUntil([&] { return cached("8_l01_x0002_y0003.png") == png; }));
}

// The loading task as the planet runs it, stepping the engine's ticks: a server that
// The chunk server dies while clips are asked for and comes back on the same port: the
// loading tasks, running on, fetch their clips from it then, each cached with its own
// bytes, and the person is told of the failure and then of the clips' arrival.
TEST_F(ClipLoader, AServerThatDiesAndComesBackGivesTheClips)
{
    ZTest::shutDownWorkQueueAtEnd();
    // Each clip of its own size: the sum of its name's digits picks it. The images are
    // made here, before the server's thread answers with them (the image tools are the
    // engine's, which takes no lock).
    std::vector<std::string> images;
    for (uint32_t size = 1; size <= 5; ++size)
        images.push_back(pngImage(size));
    auto clipFor = [&images](const std::string& name) {
        uint32_t sum = 0;
        for (char c : name)
            sum += std::isdigit(static_cast<unsigned char>(c)) ? uint32_t(c - '0') : 0;
        return images[sum % 5];
    };
    auto answer = [&](const std::string& request, int handle) {
        const size_t start = request.find(' ') + 1;
        const std::string png = clipFor(request.substr(start, request.find(' ', start) - start));
        NetTest::ScriptedServer::send(handle, PlanetTest::pngClipAnswer(request, png));
        return true;
    };
    auto server = std::make_unique<NetTest::ScriptedServer>(answer);
    const int port = server->port();
    const std::string base = server->url("/");
    server.reset(); // it dies
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{base});
    auto store = ZUtils::make<PlanetTest::ServedClipStore>(mServers.get(), kFormat);
    auto recorder = ZUtils::make<NoticeRecorder>();
    RaisedWorkQueue raised;
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(scheduler && ticks);
    const std::vector<ChunkKey> keys{{8, 0, 0, 0}, {8, 0, 1, 0}, {8, 1, 1, 1}};
    std::vector<Ptr<HV::TaskHandle>> loadings(keys.size());
    std::atomic<bool> gone[3] = {false, false, false};
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(scheduler->schedule(ZUtils::make<WatchedClipLoading>(store.get(), keys[i], &gone[i]).get(),
                                      loadings[i].put()),
                  ZUtils::kSuccess);
    auto allDone = [&] {
        return std::all_of(loadings.begin(), loadings.end(), [](const Ptr<HV::TaskHandle>& loading) {
            return loading->getStatus() != HV::kTaskNotFinished;
        });
    };
    // Down for a while: the loads fail and wait to ask again.
    ZTest::pollUntil(
        [&] {
            ticks->tick(0.02f);
            return mServers->problems >= int(keys.size());
        },
        10.0);
    EXPECT_FALSE(allDone()) << "the loads gave up while the server was down";
    const std::vector<std::string> whileDown = recorder->take();
    ASSERT_FALSE(whileDown.empty());
    EXPECT_NE(whileDown.front().find(base + "8_l00_"), std::string::npos) << whileDown.front();
    server = std::make_unique<NetTest::ScriptedServer>(answer, port); // back
    ASSERT_EQ(server->port(), port);
    EXPECT_TRUE(ZTest::pollUntil(
        [&] {
            ticks->tick(0.02f);
            return allDone();
        },
        60.0));
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string name = "8_l0" + std::to_string(keys[i].level) + "_x000" + std::to_string(keys[i].x) +
                                 "_y000" + std::to_string(keys[i].y) + ".png";
        SCOPED_TRACE(name);
        EXPECT_TRUE(ZUtils::succeeded(loadings[i]->getStatus()));
        EXPECT_TRUE(ZTest::pollUntil([&] { return cached(name) == clipFor(name); })) << cached(name).size();
    }
    const std::vector<std::string> afterwards = recorder->take();
    EXPECT_NE(std::find(afterwards.begin(), afterwards.end(), "arrived"), afterwards.end());
}

// A damaged cached level-0 clip whose server fails is no clip either: the load fails
// as unavailable, the person is told once per failed fetch (one line on the screen),
// and the damaged copy is never served; the clip comes once the server gives it.
TEST_F(ClipLoader, ADamagedCachedClipThatCannotBeFetchedAgainIsTold)
{
    NetTest::ScriptedServer failing([](const std::string&, int handle) {
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n");
        return true;
    });
    const std::string name = "6_l00_x0000_y0000.png", damaged = "not an image at all";
    fs::create_directories(mCache);
    ZTest::writeFile((mCache / name).string(), std::vector<unsigned char>(damaged.begin(), damaged.end()));
    auto recorder = ZUtils::make<NoticeRecorder>();
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{failing.url("/")});
    Ptr<ZStore::Clip> clip;
    EXPECT_EQ(load({6, 0, 0, 0}, clip), HV::kClipServerUnavailable);
    EXPECT_FALSE(clip);
    EXPECT_EQ(recorder->take(), std::vector<std::string>{failing.url("/") + name + ": the server answered 500, again"});
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{mOrigin + "/chunks/"});
    const std::string png = pngImage();
    mClips->add(name, png);
    EXPECT_EQ(load({6, 0, 0, 0}, clip), ZUtils::kSuccess);
    EXPECT_EQ(PlanetTest::clipBytes(clip.get()), png);
    EXPECT_EQ(cached(name), png);
    EXPECT_EQ(recorder->take(), std::vector<std::string>{"arrived"});
}

// fails a clip of any level (a 500, an answer cut short) is asked again after a pause
// until the clip comes, and a dead server hands any clip to the next one at once; one
// failed fetch does not lose the chunk for the rest of the run. A deeper clip that
// keeps failing ends without its clip after a few tries (it is extrapolated), a
// level-0 one never.
TEST_F(ClipLoader, TheLoadingTaskAsksAgainUntilAServerGivesTheClip)
{
    ZTest::shutDownWorkQueueAtEnd();
    const std::string png = pngImage();
    // The GETs of each clip: the first is answered 500, the second cut short, the
    // others in full; a clip named "..._y0009" always 503.
    std::mutex lock;
    std::map<std::string, int> gets;
    NetTest::ScriptedServer flaky([&](const std::string& request, int handle) {
        const std::string head =
            "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + std::to_string(png.size()) + "\r\n\r\n";
        if (request.rfind("HEAD", 0) == 0) {
            NetTest::ScriptedServer::send(handle, head);
            return true;
        }
        const std::string path = request.substr(4, request.find(' ', 4) - 4);
        int n = 0;
        {
            std::lock_guard guard(lock);
            n = ++gets[path];
        }
        if (n == 1 || path.find("_y0009") != std::string::npos) {
            NetTest::ScriptedServer::send(handle, "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n");
            return true;
        }
        if (n == 2) {
            NetTest::ScriptedServer::send(handle, head + png.substr(0, 10));
            return false;
        }
        NetTest::ScriptedServer::send(handle, head + png);
        return true;
    });
    const std::string dead = "http://127.0.0.1:" + std::to_string(freePort()) + "/";
    const struct {
        const char* what;
        std::vector<std::string> servers;
        ChunkKey key;
        const char* name;
        bool loaded;
        int gets; // the GETs the flaky server saw of the clip
    } cases[] = {
        {"a level-0 clip whose server fails twice", {flaky.url("/")}, {9, 0, 0, 0}, "9_l00_x0000_y0000.png", true, 3},
        {"a deeper clip whose server fails twice", {flaky.url("/")}, {9, 3, 1, 2}, "9_l03_x0001_y0002.png", true, 3},
        {"a dead server, then a good one",
         {dead, mOrigin + "/chunks/"},
         {9, 1, 0, 1},
         "9_l01_x0000_y0001.png",
         true,
         0},
        {"a deeper clip whose server always fails",
         {flaky.url("/")},
         {9, 2, 0, 9},
         "9_l02_x0000_y0009.png",
         false,
         1 + int(HV::ClipLoader::kDeeperRetries)},
    };
    mClips->add("9_l01_x0000_y0001.png", png);
    RaisedWorkQueue raised;
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(scheduler && ticks);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(c.servers);
        auto store = ZUtils::make<PlanetTest::ServedClipStore>(mServers.get(), kFormat);
        std::atomic<bool> gone{false};
        Ptr<HV::TaskHandle> loading;
        ASSERT_EQ(scheduler->schedule(ZUtils::make<WatchedClipLoading>(store.get(), c.key, &gone).get(), loading.put()),
                  ZUtils::kSuccess);
        EXPECT_TRUE(ZTest::pollUntil(
            [&] {
                ticks->tick(0.02f);
                return loading->getStatus() != HV::kTaskNotFinished;
            },
            60.0));
        EXPECT_EQ(ZUtils::succeeded(loading->getStatus()), c.loaded);
        EXPECT_GE(mServers->problems, 1);
        if (c.loaded) {
            EXPECT_TRUE(ZTest::pollUntil([&] { return cached(c.name) == png; }));
        } else {
            EXPECT_EQ(cached(c.name), "(absent)");
        }
        std::lock_guard guard(lock);
        EXPECT_EQ(gets[std::string("/") + c.name], c.gets);
    }
}

// A cached clip that no longer decodes (a damaged file) is no clip: it is fetched
// again from the server and the cache holds the server's bytes after the load.
TEST_F(ClipLoader, ADamagedCachedClipIsFetchedAgain)
{
    const std::string png = pngImage();
    fs::create_directories(mCache);
    const struct {
        const char* what;
        std::string onDisk;
    } cases[] = {
        {"garbage", "not an image at all"},
        {"cut short", png.substr(0, png.size() / 2)},
        {"empty", ""},
    };
    uint32_t x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ChunkKey key{5, 2, x++, 0};
        const std::string name = "5_l02_x000" + std::to_string(key.x) + "_y0000.png";
        mClips->add(name, png);
        ZTest::writeFile((mCache / name).string(), std::vector<unsigned char>(c.onDisk.begin(), c.onDisk.end()));
        ZTest::LogRecorder log;
        Ptr<ZStore::Clip> clip;
        ASSERT_EQ(load(key, clip), ZUtils::kSuccess);
        EXPECT_EQ(PlanetTest::clipBytes(clip.get()), png);
        EXPECT_EQ(cached(name), png);
        EXPECT_EQ(mClips->opened(name), 1);
        EXPECT_EQ(log.count("The cached copy of chunk clip '" + name + "' is damaged; it is fetched again"), 1u);
    }
    EXPECT_EQ(mServers->problems, 0);
}

// A fetch on the background work queue, where content comes in: it waits for its
// server's answer as the content updater does.
class BackgroundFetch : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    explicit BackgroundFetch(std::string url) : mUrl(std::move(url)) {}
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        ZIO::CURIManager uris;
        Ptr<ZIO::MediaObject> media;
        if (uris && ZUtils::succeeded(uris->resolve(mUrl.c_str(), media.put())) && media)
            media->exists();
        return ZUtils::kSuccess;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    std::string mUrl;
};

// Level-0 clips through their loading tasks, stepping the engine's ticks as the planet
// does; true when every one ended with its clip.
bool loadAll(HV::ClipStore* store, uint32_t count)
{
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ZMessage::CTickBroadcaster ticks;
    if (!scheduler || !ticks)
        return false;
    std::vector<Ptr<HV::TaskHandle>> loading(count);
    for (uint32_t i = 0; i < count; ++i)
        scheduler->schedule(ZUtils::make<HV::ClipLoader>(store, ChunkKey{10, 0, i, 0}).get(), loading[i].put());
    const bool ended = ZTest::pollUntil(
        [&] {
            ticks->tick(0.02f);
            return std::all_of(loading.begin(), loading.end(), [](const Ptr<HV::TaskHandle>& handle) {
                return handle && handle->getStatus() != HV::kTaskNotFinished;
            });
        },
        30.0);
    return ended && std::all_of(loading.begin(), loading.end(), [](const Ptr<HV::TaskHandle>& handle) {
               return handle->getStatus() == ZUtils::kSuccess;
           });
}

// The http exchanges' waits shortened for a test, and set back after it.
class ShortWaits {
public:
    explicit ShortWaits(double seconds)
    {
        if (mTimeouts)
            mTimeouts->setTimeouts(seconds, seconds, seconds);
    }
    ~ShortWaits()
    {
        if (mTimeouts)
            mTimeouts->setTimeouts(ZNet::HTTPTimeouts::kDefaultAnswer, ZNet::HTTPTimeouts::kDefaultStall,
                                   ZNet::HTTPTimeouts::kDefaultSlowWindow);
    }
    ShortWaits(const ShortWaits&) = delete;
    ShortWaits& operator=(const ShortWaits&) = delete;

private:
    Ptr<ZNet::HTTPTimeouts> mTimeouts{ZNet::kHTTPProtocolClass};
};

// One request in five is answered only when the test ends (later than any wait): a
// clip whose GET is late is asked again on another connection after kSecondAskSeconds,
// long before the answer wait (two minutes here) ends, so every planet's level-0 clip
// comes in the first load, each late one after those seconds.
TEST_F(ClipLoader, AClipWhoseAnswerIsLateIsAskedAgainBeforeTheWaitEnds)
{
    ShortWaits waits(120.0);
    const std::string png = pngImage();
    std::atomic<int> requests{0};
    std::atomic<bool> stop{false};
    NetTest::ScriptedServer late([&](const std::string&, int handle) {
        if (++requests % 5 == 0) {
            while (!stop)
                usleep(10000);
            return false;
        }
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                                  std::to_string(png.size()) + "\r\n\r\n" + png);
        return true;
    });
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{late.url("/")});
    ZTest::LogRecorder log;
    for (uint32_t group = 0; group < 10; ++group) {
        SCOPED_TRACE(group);
        Ptr<ZStore::Clip> clip;
        EXPECT_EQ(load({group, 0, 0, 0}, clip), ZUtils::kSuccess);
        EXPECT_EQ(PlanetTest::clipBytes(clip.get()), png);
    }
    stop = true;
    EXPECT_EQ(log.count("no answer yet; asked again"), size_t(requests.load() / 5)) << log.matching("");
    EXPECT_GE(log.count("no answer yet; asked again"), 2u);
    EXPECT_EQ(mServers->problems, 0) << "a late answer is no failure of the server";
}

// A chunk server that fails each clip's first GET in its own way (an answer after the
// client's wait, another clip's bytes naming that clip, a 404, garbage, a trickle, a
// connection dropped unanswered) and answers the next ones in full: every clip ends up
// cached with its own bytes, compared byte for byte with the server's after the run.
TEST_F(ClipLoader, AFaultyServerNeverLeavesAClipCachedWithAnotherClipsBytes)
{
    ZTest::shutDownWorkQueueAtEnd();
    ShortWaits waits(0.3);
    constexpr uint32_t kClips = 12;
    std::map<std::string, std::string> served;
    std::vector<std::string> names;
    for (uint32_t x = 0; x < kClips; ++x) {
        char name[64];
        snprintf(name, sizeof name, kFormat, 12, 0, int(x), 0);
        names.push_back(name);
        served[name] = pngImage(2 + x);
    }
    std::mutex lock;
    std::map<std::string, int> gets;
    std::atomic<bool> stop{false};
    auto answer = [](const std::string& name, const std::string& bytes) {
        return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Location: /" + name +
               "\r\nContent-Length: " + std::to_string(bytes.size()) + "\r\n\r\n" + bytes;
    };
    NetTest::ScriptedServer faulty([&](const std::string& request, int handle) {
        const std::string name = request.substr(5, request.find(' ', 5) - 5);
        auto found = served.find(name);
        if (found == served.end()) {
            NetTest::ScriptedServer::send(handle, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return true;
        }
        const size_t index = size_t(std::find(names.begin(), names.end(), name) - names.begin());
        int n = 0;
        {
            std::lock_guard guard(lock);
            n = ++gets[name];
        }
        if (n > 1) {
            NetTest::ScriptedServer::send(handle, answer(name, found->second));
            return true;
        }
        const std::string& other = names[(index + 1) % kClips];
        switch (index % 6) {
        case 0: // the whole answer, after the client stopped waiting, naming nothing
            for (int tick = 0; tick < 12 && !stop; ++tick)
                usleep(50000);
            NetTest::ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                                      std::to_string(found->second.size()) + "\r\n\r\n" +
                                                      found->second);
            return true;
        case 1: // a valid clip, another one's
            NetTest::ScriptedServer::send(handle, answer(other, served[other]));
            return true;
        case 2:
            NetTest::ScriptedServer::send(handle, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return true;
        case 3: {
            const std::string garbage(found->second.size(), '\x5a');
            NetTest::ScriptedServer::send(handle, answer(name, garbage));
            return true;
        }
        case 4: // a trickle
            NetTest::ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                                      std::to_string(found->second.size()) + "\r\n\r\n");
            for (size_t at = 0; at < found->second.size() && !stop; ++at) {
                NetTest::ScriptedServer::send(handle, found->second.substr(at, 1));
                usleep(100000);
            }
            return false;
        default: // gone without a word
            return false;
        }
    });
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{faulty.url("/")});
    RaisedWorkQueue raised;
    auto store = ZUtils::make<PlanetTest::ServedClipStore>(mServers.get(), kFormat);
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(scheduler && ticks);
    std::vector<Ptr<HV::TaskHandle>> loading(kClips);
    for (uint32_t x = 0; x < kClips; ++x)
        scheduler->schedule(ZUtils::make<HV::ClipLoader>(store.get(), ChunkKey{12, 0, x, 0}).get(), loading[x].put());
    EXPECT_TRUE(ZTest::pollUntil(
        [&] {
            ticks->tick(0.02f);
            return std::all_of(loading.begin(), loading.end(), [](const Ptr<HV::TaskHandle>& handle) {
                return handle->getStatus() == ZUtils::kSuccess;
            });
        },
        60.0));
    stop = true;
    for (const std::string& name : names)
        EXPECT_TRUE(ZTest::pollUntil([&] { return cached(name) != "(absent)"; })) << name;
    for (const std::string& name : names)
        EXPECT_TRUE(cached(name) == served[name]) << name << " holds other bytes";
    EXPECT_EQ(files().size(), size_t(kClips));
    std::lock_guard guard(lock);
    for (const std::string& name : names)
        EXPECT_GE(gets[name], 2) << name;
}

// Clips have download lanes of their own: a content server that never answers, holding
// the background work queue, does not hold the planet's first clips back.
TEST_F(ClipLoader, AHangingContentServerDoesNotHoldTheClipsBack)
{
    ZTest::shutDownWorkQueueAtEnd();
    std::atomic<bool> asked{false};
    std::atomic<bool> release{false};
    NetTest::ScriptedServer hanging([&](const std::string&, int) {
        asked = true;
        for (int waited = 0; waited < 20000 && !release; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
    });
    const std::string png = pngImage();
    for (uint32_t x = 0; x < 4; ++x)
        mClips->add("10_l00_x000" + std::to_string(x) + "_y0000.png", png);
    RaisedWorkQueue raised;
    ZUtils::CBackgroundWorkQueue queue;
    Ptr<ZUtils::WorkHandle> content;
    ASSERT_EQ(queue->submit(ZUtils::make<BackgroundFetch>(hanging.url("/UniverseClickable.yaml")).get(), nullptr,
                            content.put(), nullptr),
              ZUtils::kSuccess);
    ASSERT_TRUE(ZTest::pollUntil([&] { return asked.load(); }));
    auto store = ZUtils::make<PlanetTest::ServedClipStore>(mServers.get(), kFormat);
    EXPECT_TRUE(loadAll(store.get(), 4));
    EXPECT_FALSE(content->isDone()) << "the content server was to hang all along";
    release = true;
    EXPECT_TRUE(ZTest::pollUntil([&] { return content->isDone(); }, 30.0));
}

// Several clips are asked for at once, each by its GET alone: the server holds every
// GET until it sees several open together (or a while has passed) and never answers a
// HEAD, so a load that waited for a HEAD or for the clip before it would not end.
TEST_F(ClipLoader, SeveralClipsAreAskedForAtOnceWithoutWaitingForAHead)
{
    ZTest::shutDownWorkQueueAtEnd();
    const std::string png = pngImage();
    constexpr int kTogether = 3;
    std::mutex lock;
    int open = 0;
    int most = 0;
    std::atomic<bool> release{false};
    NetTest::ScriptedServer slow([&](const std::string& request, int handle) {
        if (request.rfind("HEAD", 0) == 0) {
            for (int waited = 0; waited < 20000 && !release; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        }
        {
            std::lock_guard guard(lock);
            most = std::max(most, ++open);
        }
        for (int waited = 0; waited < 2000; ++waited) {
            {
                std::lock_guard guard(lock);
                if (most >= kTogether)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        {
            std::lock_guard guard(lock);
            --open;
        }
        NetTest::ScriptedServer::send(handle, "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                                                  std::to_string(png.size()) + "\r\n\r\n" + png);
        return true;
    });
    mServers = ZUtils::make<PlanetTest::ChunkServersDouble>(std::vector<std::string>{slow.url("/")});
    RaisedWorkQueue raised;
    auto store = ZUtils::make<PlanetTest::ServedClipStore>(mServers.get(), kFormat);
    EXPECT_TRUE(loadAll(store.get(), 8));
    release = true;
    {
        std::lock_guard guard(lock);
        EXPECT_GE(most, kTogether);
    }
    for (uint32_t x = 0; x < 8; ++x)
        EXPECT_TRUE(ZTest::pollUntil([&] { return cached("10_l00_x000" + std::to_string(x) + "_y0000.png") == png; }));
    EXPECT_EQ(mServers->problems, 0);
}

TEST_F(ClipLoader, TheWriterReplacesTheWholeFileUnderTheClipName)
{
    const struct {
        const char* name;
        size_t size;
        bool temporary;
        const char* file;
    } cases[] = {
        {"8_l00_x0000_y0000.png", 0, false, "8_l00_x0000_y0000.png"},
        {"8_l00_x0000_y0001.png", 16384, false, "8_l00_x0000_y0001.png"},
        {"8_l00_x0000_y0002.png", 16385, false, "8_l00_x0000_y0002.png"},
        {"8_l00_x0000_y0003.png", 10, true, "temp/8_l00_x0000_y0003.png"},
    };
    fs::create_directories(mCache / "temp");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZTest::writeFile((mCache / c.file).string(), std::vector<unsigned char>(20000, 'o'));
        const std::vector<unsigned char> bytes = ZTest::pattern(c.size);
        ZStore::CClip clip;
        {
            Ptr<ZIO::WriteStream> out;
            ASSERT_EQ(clip->openWrite(0, out.put()), ZUtils::kSuccess);
            uint32_t written = 0;
            if (c.size)
                out->write(bytes.data(), uint32_t(bytes.size()), &written, true);
        }
        auto writer = ZUtils::make<HV::ClipWriterImpl>(clip.get(), c.name, c.temporary);
        EXPECT_EQ(writer->process(nullptr, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(ZTest::readFile((mCache / c.file).string()), bytes);
    }
    for (const std::string& name : files())
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// An in-memory clip of the bytes.
Ptr<ZStore::Clip> clipOf(const std::vector<unsigned char>& bytes)
{
    ZStore::CClip clip;
    Ptr<ZIO::WriteStream> out;
    uint32_t written = 0;
    if (clip && ZUtils::succeeded(clip->openWrite(0, out.put())) && !bytes.empty())
        out->write(bytes.data(), uint32_t(bytes.size()), &written, true);
    return Ptr<ZStore::Clip>(clip.get());
}

// Two copies of the program on one cache: a clip that the other copy has cached with
// the same bytes is left as it is, with no warning; one cached with other bytes is
// overwritten, with the warning.
TEST_F(ClipLoader, AClipCachedAlreadyWithTheSameBytesIsNoWarning)
{
    const struct {
        const char* what;
        size_t cachedSize; // of the file there before
        char cachedByte;
        size_t warnings;
    } cases[] = {{"the same bytes", 20000, 0, 0}, {"other bytes", 20000, 'o', 1}, {"fewer bytes", 100, 0, 1}};
    const std::vector<unsigned char> bytes = ZTest::pattern(20000);
    fs::create_directories(mCache);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = "9_l00_x0000_y0000.png";
        std::vector<unsigned char> before(bytes.begin(), bytes.begin() + std::ptrdiff_t(c.cachedSize));
        if (c.cachedByte)
            std::fill(before.begin(), before.end(), static_cast<unsigned char>(c.cachedByte));
        ZTest::writeFile((mCache / name).string(), before);
        ZTest::LogRecorder log;
        auto writer = ZUtils::make<HV::ClipWriterImpl>(clipOf(bytes).get(), name);
        EXPECT_EQ(writer->process(nullptr, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(ZTest::readFile((mCache / name).string()), bytes);
        EXPECT_EQ(log.count("already exists. Overwriting it."), c.warnings) << log.matching("");
    }
    for (const std::string& name : files())
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// A tmpfs of its own at a folder, unmounted when it goes; mounted() false where the
// process may not mount.
class SmallDisk {
public:
    SmallDisk(const fs::path& folder, const char* size) : mFolder(folder)
    {
        fs::create_directories(folder);
        mMounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mMounted)
            ::umount2(mFolder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mMounted; }
    bool remount(unsigned long flags, const char* size) const
    {
        return ::mount(nullptr, mFolder.c_str(), nullptr, MS_REMOUNT | flags, (std::string("size=") + size).c_str()) ==
               0;
    }

private:
    fs::path mFolder;
    bool mMounted = false;
};

// A cache folder that cannot be written, full or read-only: one message names the
// folder and the cause, not one per clip; the clips are kept in memory and written,
// every one of them, by the first write once the folder has room again.
TEST_F(ClipLoader, ACacheFolderThatCannotBeWrittenIsToldOnceAndItsClipsWrittenLater)
{
    const struct {
        const char* what;
        unsigned long flags; // of the remount before the writes
        const char* cause;
    } cases[] = {{"full", 0, "no space is left on its disk"}, {"read-only", MS_RDONLY, "it is read-only"}};
    const std::vector<unsigned char> bytes = ZTest::pattern(20000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmallDisk disk(mCache, "16k");
        if (!disk.mounted())
            GTEST_SKIP() << "the test may not mount a file system";
        ASSERT_TRUE(disk.remount(c.flags, "16k"));
        std::vector<std::string> names;
        {
            ZTest::LogRecorder log;
            for (uint32_t x = 0; x < 5; ++x) {
                names.push_back("7_l01_x000" + std::to_string(x) + "_y0000.png");
                auto writer = ZUtils::make<HV::ClipWriterImpl>(clipOf(bytes).get(), names.back());
                EXPECT_TRUE(ZUtils::failed(writer->process(nullptr, nullptr)));
            }
            EXPECT_EQ(log.count("The clip cache folder '" + mCache.string() + "' cannot be written: " + c.cause), 1u)
                << log.matching("");
            EXPECT_EQ(log.count("cannot be written"), 1u) << log.matching("");
            EXPECT_EQ(log.count("Failed to"), 0u) << log.matching("");
            EXPECT_EQ(HV::CacheWriteFailures::instance().kept(), names.size());
        }
        ASSERT_TRUE(disk.remount(0, "1m"));
        names.push_back("7_l01_x0009_y0000.png");
        auto writer = ZUtils::make<HV::ClipWriterImpl>(clipOf(bytes).get(), names.back());
        ZTest::LogRecorder log;
        EXPECT_EQ(writer->process(nullptr, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(log.count("can be written again: 5 of 5 kept clips written"), 1u) << log.matching("");
        EXPECT_EQ(HV::CacheWriteFailures::instance().kept(), 0u);
        for (const std::string& name : names)
            EXPECT_EQ(ZTest::readFile((mCache / name).string()), bytes) << name;
    }
}

TEST_F(ClipLoader, TheCacheStaysUnderItsLimitDroppingTheLeastRecentlyUsed)
{
    const std::string block = pngImage();
    for (uint32_t x = 0; x < 4; ++x)
        mClips->add("5_l02_x000" + std::to_string(x) + "_y0000.png", block);
    HV::LRUCacheImpl::instance()->setLimit(3 * block.size());
    Ptr<ZStore::Clip> clip;
    for (uint32_t x : {0u, 1u, 2u, 0u, 3u}) {
        clip.reset();
        ASSERT_EQ(load({5, 2, x, 0}, clip), ZUtils::kSuccess) << x;
    }
    EXPECT_EQ(files(),
              (std::vector<std::string>{"5_l02_x0000_y0000.png", "5_l02_x0002_y0000.png", "5_l02_x0003_y0000.png"}));
    EXPECT_LE(HV::LRUCacheImpl::instance()->getTotal(), 3 * block.size());
}

class ClipUpdates : public ClipLoader {
protected:
    void SetUp() override
    {
        ClipLoader::SetUp();
        ASSERT_TRUE(mPlanet && mManager);
        updates()->setServerManager(mServers.get());
    }
    void TearDown() override
    {
        updates()->setServerManager(nullptr);
        ClipLoader::TearDown();
    }
    HV::FileUpdateManagerImpl* updates() { return static_cast<HV::FileUpdateManagerImpl*>(mManager.get()); }
    // Loads the key's clip with the planet and lets the update task it starts end.
    std::string loadAndUpdate(const ChunkKey& key)
    {
        Ptr<ZStore::Clip> clip;
        EXPECT_EQ(load(key, clip, kFormat, mPlanet.get()), ZUtils::kSuccess);
        if (Ptr<HV::TaskHandle> task = updates()->getTask(mPlanet.get(), kFormat, key)) {
            EXPECT_TRUE(ZTest::pollUntil([&] { return task->getStatus() != HV::kTaskNotFinished; }));
        }
        return clip ? PlanetTest::clipBytes(clip.get()) : "(none)";
    }
    void writeCached(const std::string& name, const std::string& bytes, time_t modified)
    {
        fs::create_directories(mCache);
        ZTest::writeFile((mCache / name).string(), std::vector<unsigned char>(bytes.begin(), bytes.end()));
        utimbuf times{modified, modified};
        utime((mCache / name).c_str(), &times);
    }

    Ptr<HV::Planet> mPlanet{HV::kPlanetClass};
    Ptr<HV::FileUpdateManager> mManager{HV::kFileUpdateManagerClass};
};

TEST_F(ClipUpdates, ANewerServerCopyThatDecodesReplacesTheCachedOneOncePerRun)
{
    const time_t now = time(nullptr);
    const std::string image = PlanetTest::clipBytes(PlanetTest::encodeClip("image/png", 2, 2).get());
    const std::string old = pngImage(3);
    ASSERT_FALSE(image.empty());
    const struct {
        const char* what;
        const char* name;
        ChunkKey key;
        std::string server;
        time_t cachedAt;
        uint64_t serverAt;
        bool replaced;
        int problems;
    } cases[] = {
        {"newer", "6_l00_x0000_y0000.png", {6, 0, 0, 0}, image, 1000, uint64_t(now - 10), true, 0},
        {"older", "6_l00_x0000_y0001.png", {6, 0, 0, 1}, image, now - 10, 1000, false, 0},
        {"as old", "6_l00_x0000_y0002.png", {6, 0, 0, 2}, image, now - 10, uint64_t(now - 10), false, 0},
        {"newer but broken", "6_l00_x0000_y0003.png", {6, 0, 0, 3}, "not an image", 1000, uint64_t(now - 10), false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mServers->problems = 0;
        mClips->add(c.name, c.server, false, c.serverAt);
        writeCached(c.name, old, c.cachedAt);
        EXPECT_EQ(loadAndUpdate(c.key), old);
        const std::string after = c.replaced ? c.server : old;
        EXPECT_EQ(cached(c.name), after);
        const int opened = mClips->opened(c.name);
        EXPECT_GT(opened, 0);
        EXPECT_EQ(loadAndUpdate(c.key), after);
        EXPECT_EQ(mClips->opened(c.name), opened);
        EXPECT_EQ(mServers->problems, c.problems);
    }
    for (const std::string& name : files())
        EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

TEST_F(ClipUpdates, ADownloadedClipIsNotCheckedInTheSameRun)
{
    const std::string png = pngImage();
    mClips->add("7_l00_x0000_y0000.png", png, false, uint64_t(time(nullptr)));
    EXPECT_EQ(loadAndUpdate({7, 0, 0, 0}), png);
    const int opened = mClips->opened("7_l00_x0000_y0000.png");
    EXPECT_EQ(loadAndUpdate({7, 0, 0, 0}), png);
    EXPECT_FALSE(updates()->getTask(mPlanet.get(), kFormat, {7, 0, 0, 0}));
    EXPECT_EQ(mClips->opened("7_l00_x0000_y0000.png"), opened);
}

TEST(ClipCache, NamesResolveInsideTheCacheFoldersOnly)
{
    PlanetTest::PrivateRoot root;
    ASSERT_EQ(root.result(), ZUtils::kSuccess);
    HV::LRUCacheImpl* cache = HV::LRUCacheImpl::instance();
    EXPECT_EQ(cache, HV::LRUCacheImpl::instance());
    const fs::path base = fs::path(root.path()) / "data/cache/lru1";
    const struct {
        const char* name;
        bool temporary;
        fs::path expected; // empty: refused
    } cases[] = {
        {"3_l05_x0012_y0007.png", false, base / "3_l05_x0012_y0007.png"},
        {"3_l05_x0012_y0007.png", true, base / "temp/3_l05_x0012_y0007.png"},
        {"a/b.png", false, base / "a/b.png"},
        {"../b.png", false, {}},
        {"a/../../b.png", false, {}},
        {"/etc/passwd", false, {}},
        {"a\\b.png", false, {}},
        {"", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<ZIO::MediaObject> media;
        ZUtils::Result result = c.temporary ? cache->resolveTemp(c.name, &media) : cache->resolve(c.name, &media);
        if (c.expected.empty()) {
            EXPECT_EQ(result, ZUtils::kInvalidData);
            EXPECT_FALSE(media);
            continue;
        }
        ASSERT_EQ(result, ZUtils::kSuccess);
        ASSERT_TRUE(media);
        EXPECT_EQ(fs::weakly_canonical(media->path()), fs::weakly_canonical(c.expected));
    }
    // A link inside the cache that leads out of it is not followed.
    fs::create_directories(base);
    fs::create_directory_symlink(root.path(), base / "out");
    Ptr<ZIO::MediaObject> media;
    EXPECT_EQ(cache->resolve("out/x.png", &media), ZUtils::kInvalidData);
    // Nor one further down, nor a file that is a link out; a link that stays inside is.
    fs::create_directories(base / "a");
    fs::create_directory_symlink(root.path(), base / "a/out");
    EXPECT_EQ(cache->resolve("a/out/x.png", &media), ZUtils::kInvalidData);
    std::ofstream(fs::path(root.path()) / "outside.png") << "x";
    fs::create_symlink(fs::path(root.path()) / "outside.png", base / "linked.png");
    EXPECT_EQ(cache->resolve("linked.png", &media), ZUtils::kInvalidData);
    fs::create_directory_symlink(base / "a", base / "inside");
    EXPECT_EQ(cache->resolve("inside/x.png", &media), ZUtils::kSuccess);
}

} // namespace
