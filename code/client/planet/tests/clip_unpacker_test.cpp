// Unpacking chunk clips into planet textures and memory images: PNG and tile-image
// clips, their height ranges and the planet's fallback, clips that come from another
// task, clips that do not decode, and decoders that read asynchronously (finished and
// cancelled).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ClipStoreImpl.h"
#include "kedg/KEDG.h"
#include "planet/Planet.h"
#include "planetcreatorbase/ClipLoadingTask.h"
#include "planetcreatorbase/ClipUnpacker.h"
#include "planettest/ClipTestSupport.h"
#include "planettest/PrivateRoot.h"
#include "task/Scheduler.h"
#include "zio/MediaLists.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"
#include "zutils/FactoryRegistration.h"

namespace {

using ZUtils::Ptr;

// Runs the unpacker to its end without a scheduler.
ZUtils::Result runToEnd(HV::ClipUnpacker* unpacker)
{
    // The unfinished state lets the loop start.
    ZUtils::Result result = HV::kTaskNotFinished;
    // The limit keeps an unpacker that never ends from hanging the test: after 1000 steps the
    // caller gets kTaskNotFinished, which fails its check. There is no task context here, so the
    // tests that wait for another task use a scheduler instead.
    for (int step = 0; step < 1000 && result == HV::kTaskNotFinished; ++step)
        result = unpacker->run(nullptr);
    return result;
}

class ClipUnpacking : public ::testing::Test {
protected:
    // The key and flags are values that the texture must give back unchanged. Callers that want
    // image mode change their own copy.
    HV::ClipUnpacker::Target target()
    {
        HV::ClipUnpacker::Target target;
        target.planet = planet;
        target.key = {3, 5, 12, 7};
        target.flags = 4;
        return target;
    }

    Ptr<HV::Planet> planet{HV::kPlanetClass};
};

TEST_F(ClipUnpacking, ClipsBecomeTexturesWithTheirSizeKeyAndHeightRange)
{
    ASSERT_TRUE(planet);
    // A low and high of 0 stand for a clip without a range of its own. For a tile image the
    // planet's 0 to 500000000 then takes its place, while a PNG texture reports no range at all.
    const struct {
        const char* what;
        const char* mimeType;
        int64_t low, high;
        bool hasRange;
        int64_t expectedLow, expectedHigh;
    } cases[] = {
        {"a PNG has no range", "image/png", 0, 0, false, 0, 0},
        {"a tile image's range", "image/kedg", 0, 5, true, 0, 5},
        {"a tile image without one takes the planet's", "image/kedg", 0, 0, true, 0, 500000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<ZStore::Clip> clip = PlanetTest::encodeClip(c.mimeType, 8, 4, c.low, c.high);
        ASSERT_TRUE(clip);
        auto unpacker = ZUtils::make<HV::ClipUnpacker>(clip.get(), target());
        ASSERT_EQ(runToEnd(unpacker.get()), ZUtils::kSuccess);
        HV::Texture* texture = unpacker->getTexture();
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->getSize(), std::make_pair(8u, 4u));
        EXPECT_EQ(*texture->getChunkKey(), (HV::ChunkKey{3, 5, 12, 7}));
        EXPECT_EQ(texture->getFlags(), 4u);
        // No case expects -1, so a range that was reported but not filled in would show.
        int64_t low = -1, high = -1;
        EXPECT_EQ(ZUtils::succeeded(texture->getHeightRange(&low, &high)), c.hasRange);
        if (c.hasRange) {
            EXPECT_EQ(low, c.expectedLow);
            EXPECT_EQ(high, c.expectedHigh);
        }
        Ptr<ZImageTools::Image> texels;
        ASSERT_EQ(texture->lock(texels.put()), ZUtils::kSuccess);
        Ptr<ZImageTools::PixelFormat> format;
        texture->getPixelFormat(format.put());
        // The encoded picture has more red in its last texel, (7, 3) of 8 by 4, than in its first.
        // The comparison shows that real picture data arrived without tying the test to exact
        // values.
        EXPECT_GT(format->readPixel(texels.get(), 7, 3).r, format->readPixel(texels.get(), 0, 0).r);
    }
}

TEST_F(ClipUnpacking, ImageModeGivesAMemoryImageAndWritesTheRangeOrThePlanetsFallback)
{
    ASSERT_TRUE(planet);
    // Unlike a texture, which can report that it has no range, image mode always writes both
    // numbers in these cases, so here the PNG gets the planet's range as well.
    const struct {
        const char* what;
        const char* mimeType;
        int64_t low, high;
        int64_t expectedLow, expectedHigh;
    } cases[] = {
        {"a PNG gives no range: the planet's", "image/png", 0, 0, 0, 500000000},
        {"a tile image's range", "image/kedg", 0, 5, 0, 5},
        {"a tile image without one: the planet's", "image/kedg", 0, 0, 0, 500000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ptr<ZStore::Clip> clip = PlanetTest::encodeClip(c.mimeType, 8, 4, c.low, c.high);
        ASSERT_TRUE(clip);
        int64_t low = -1, high = -1;
        HV::ClipUnpacker::Target image = target();
        image.imageMode = true;
        // There is no texture to carry the range in this mode, so it goes out through these
        // pointers. They point to locals that must live until the unpacker has run.
        image.low = &low;
        image.high = &high;
        auto unpacker = ZUtils::make<HV::ClipUnpacker>(clip.get(), image);
        ASSERT_EQ(runToEnd(unpacker.get()), ZUtils::kSuccess);
        EXPECT_FALSE(unpacker->getTexture());
        ZImageTools::Image* texels = unpacker->getImage();
        ASSERT_TRUE(texels);
        EXPECT_EQ(texels->getWidth(), 8u);
        EXPECT_EQ(texels->getHeight(), 4u);
        EXPECT_EQ(low, c.expectedLow);
        EXPECT_EQ(high, c.expectedHigh);
    }
}

// A decoder that reads asynchronously: its read is a task that fills the image after a
// few steps, or runs until cancelled. What it was asked is counted.
class SlowRead : public ZUtils::Implement<HV::Task> {
public:
    // The task holds its own reference to the image, so the image stays alive for as long as the
    // read may still write to it.
    SlowRead(ZImageTools::Image* image, bool endless) : mImage(image), mEndless(endless) {}
    ZUtils::Result run(HV::TaskContext* context) override
    {
        // Cancelling is checked before anything else, as it is the only way an endless read can
        // end.
        if (context->isCancelled())
            return HV::kTaskCancelled;
        // A read that is not endless reports unfinished on runs one and two and goes on to write
        // on the third.
        if (mEndless || ++mSteps < 3)
            return HV::kTaskNotFinished;
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        // This one red texel marks a completed read; the test looks for it in the finished
        // texture.
        format->writePixel(mImage.get(), 1, 1, {1.0f, 0.0f, 0.0f, 1.0f});
        return ZUtils::kSuccess;
    }

private:
    Ptr<ZImageTools::Image> mImage;
    bool mEndless;
    int mSteps = 0;
};

// The test compares these with exact numbers: each start must be matched by one finish. readEnded
// holds the status the read had when finishRead was called.
struct AsyncCounts {
    int started = 0;
    int finished = 0;
    ZUtils::Result readEnded = ZUtils::kSuccess;
};

// A decoder whose plain read fails, so a texture can only come from startRead and finishRead. The
// unpacker gets it through the registered class and the test never holds the object, which is why
// the counts and the endless switch are static.
class AsyncTestSource : public ZUtils::Implement<HV::AsyncSource, ZIO::MediaHandler> {
public:
    static inline AsyncCounts counts;
    static inline bool endless = false;

    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override
    {
        mObject = object;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override { return ZUtils::handOut(mObject, object); }
    uint32_t getWidth() override { return 4; }
    uint32_t getHeight() override { return 4; }
    uint32_t getImageCount() override { return 1; }
    ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) override
    {
        Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        *format = rgba.detach();
        // detach passes the reference on to the caller; if the format could not be made, the
        // caller gets null and a failure.
        return *format ? ZUtils::kSuccess : ZUtils::kFailure;
    }
    ZUtils::Result read(ZImageTools::Image*, uint32_t, uint32_t) override { return ZUtils::kFailure; }
    bool isReady() override { return true; }
    uint32_t getSourceFlags() override { return 0; }
    ZUtils::Result startRead(ZImageTools::Image* image, ZUtils::Unknown** handle) override
    {
        ++counts.started;
        Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
        Ptr<HV::TaskHandle> reading;
        scheduler->schedule(ZUtils::make<SlowRead>(image, endless).get(), reading.put());
        // The member takes its reference before detach empties the local pointer, so both the
        // source and the caller hold the handle.
        mReading = reading;
        *handle = reading.detach();
        return ZUtils::kSuccess;
    }
    ZUtils::Result finishRead(ZImageTools::Image*, ZUtils::Unknown* handle) override
    {
        ++counts.finished;
        Ptr<HV::TaskHandle> reading;
        // The handle comes back as a plain Unknown. If it is not a task handle, the query leaves
        // the pointer empty and a failure is recorded as the read's end.
        reading.query(handle);
        counts.readEnded = reading ? reading->getStatus() : ZUtils::kFailure;
        return ZUtils::kSuccess;
    }

private:
    Ptr<ZIO::MediaObject> mObject;
    Ptr<HV::TaskHandle> mReading;
};

constexpr ZUtils::UUID kAsyncSourceClass = ZUtils::UUID::literal("{6C1E8A40-2F3B-4D5E-9A7C-1B2C3D4E5F01}");
constexpr ZUtils::UUID kAsyncRegistrarClass = ZUtils::UUID::literal("{6C1E8A40-2F3B-4D5E-9A7C-1B2C3D4E5F02}");
// The type links the pieces: the registrar lists the source under it, and the test's clip carries
// it so that the unpacker picks that source.
constexpr const char* kAsyncMimeType = "image/x-planet-async-test";

class AsyncRegistrar : public ZUtils::Implement<ZIO::MediaHandlerRegistrar> {
public:
    ZUtils::Result getMediaHandlers(const ZUtils::UUID& handlerInterface, ZUtils::UUIDCollector** classIds,
                                    ZUtils::StringCollector** mimeTypes) override
    {
        // The source is offered only to those looking for image sources; a search for another
        // interface gets a failure.
        if (handlerInterface != ZImageTools::Source::kIID)
            return ZUtils::kFailure;
        return ZIO::listMediaHandler(kAsyncSourceClass, kAsyncMimeType, classIds, mimeTypes);
    }
};

template <class T>
using Installed = ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<T>>;
// Objects at namespace scope, so both classes are registered before the tests run.
const Installed<AsyncTestSource> sAsyncSource(kAsyncSourceClass, "PlanetTest::AsyncTestSource", "test");
const Installed<AsyncRegistrar> sAsyncRegistrar(kAsyncRegistrarClass, "PlanetTest::AsyncRegistrar", "test");

TEST_F(ClipUnpacking, AnAsynchronousReadIsWaitedForAndEndedAlsoWhenTheUnpackIsCancelled)
{
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ASSERT_TRUE(scheduler);
    for (bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled during the read" : "read to its end");
        // The counts are static and would otherwise carry over from the first pass to the second.
        AsyncTestSource::counts = {};
        AsyncTestSource::endless = cancelled;
        ZStore::CClip clip;
        // The clip stays without bytes, since this source never looks at its media object's
        // content.
        clip->setMimeType(kAsyncMimeType);
        auto unpacker = ZUtils::make<HV::ClipUnpacker>(clip.get(), target());
        Ptr<HV::TaskHandle> unpacking;
        scheduler->schedule(unpacker.get(), unpacking.put());
        if (cancelled) {
            // Waiting for the start makes sure that the cancel arrives while the read is under way
            // and not before it.
            ASSERT_TRUE(ZTest::pollUntil([] { return AsyncTestSource::counts.started == 1; }));
            unpacking->cancel();
        }
        ASSERT_TRUE(ZTest::pollUntil([&] { return unpacking->getStatus() != HV::kTaskNotFinished; }));
        EXPECT_EQ(AsyncTestSource::counts.started, 1);
        // finishRead has to be called once even after a cancel, and by then the read itself must
        // have ended: readEnded is expected to be kTaskCancelled, not kTaskNotFinished.
        EXPECT_EQ(AsyncTestSource::counts.finished, 1);
        if (cancelled) {
            EXPECT_EQ(unpacking->getStatus(), HV::kTaskCancelled);
            EXPECT_EQ(AsyncTestSource::counts.readEnded, HV::kTaskCancelled);
            EXPECT_FALSE(unpacker->getTexture());
        } else {
            EXPECT_EQ(unpacking->getStatus(), ZUtils::kSuccess);
            ASSERT_TRUE(unpacker->getTexture());
            Ptr<ZImageTools::Image> texels;
            ASSERT_EQ(unpacker->getTexture()->lock(texels.put()), ZUtils::kSuccess);
            Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
            // The red texel is written only on the read's third run, so finding it proves that the
            // unpacker waited for the end of the read.
            EXPECT_EQ(format->readPixel(texels.get(), 1, 1).r, 1.0f);
            unpacker->getTexture()->unlock(texels.get());
        }
    }
}

// A task that ends with a clip, or with a failure.
class ClipTask : public ZUtils::Implement<HV::Task> {
public:
    ClipTask(ZStore::Clip* clip, ZUtils::Result result) : mClip(clip), mResult(result) {}
    ZUtils::Result run(HV::TaskContext* context) override
    {
        // The clip is handed over as the task's result only on success; a failing task leaves its
        // result unset.
        if (ZUtils::succeeded(mResult))
            context->setResult(mClip.get());
        return mResult;
    }

private:
    Ptr<ZStore::Clip> mClip;
    ZUtils::Result mResult;
};

TEST_F(ClipUnpacking, TheClipOfASourceTaskIsUnpackedAndItsFailurePassedOn)
{
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    ASSERT_TRUE(scheduler);
    // An unusual code, so the check can tell the source's own failure from a general one made by
    // the unpacker.
    const ZUtils::Result failure = ZUtils::resultCode(0x80000123);
    for (ZUtils::Result sourceResult : {ZUtils::kSuccess, failure}) {
        Ptr<HV::TaskHandle> source;
        scheduler->schedule(ZUtils::make<ClipTask>(PlanetTest::encodeClip("image/png", 2, 2).get(), sourceResult).get(),
                            source.put());
        // The unpacker is given the source's handle in place of a clip and has to wait for that
        // task before there is anything to decode.
        auto unpacker = ZUtils::make<HV::ClipUnpacker>(source.get(), target());
        Ptr<HV::TaskHandle> unpacking;
        scheduler->schedule(unpacker.get(), unpacking.put());
        ASSERT_TRUE(ZTest::pollUntil([&] { return unpacking->getStatus() != HV::kTaskNotFinished; }));
        // One check covers both passes: the unpacker ends with the source's result, be it success
        // or 0x80000123.
        EXPECT_EQ(unpacking->getStatus(), sourceResult);
        EXPECT_EQ(unpacker->getTexture() != nullptr, ZUtils::succeeded(sourceResult));
    }
}

TEST_F(ClipUnpacking, ClipsThatDoNotDecodeGiveNoTexture)
{
    Ptr<ZStore::Clip> png = PlanetTest::encodeClip("image/png", 16, 16);
    ASSERT_TRUE(png);
    const uint64_t size = png->size();
    const struct {
        const char* what;
        const char* mimeType;
        // Half of the bytes leaves a broken picture and 0 leaves none. The last case keeps them
        // all, so only its type can make it fail.
        uint32_t keep; // bytes kept of the PNG
    } cases[] = {
        {"a truncated PNG", "image/png", uint32_t(size / 2)},
        {"an empty clip", "image/png", 0},
        {"a type without a decoder", "text/plain", uint32_t(size)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZStore::CClip clip;
        // Each case cuts and retypes a clip of its own, so the PNG is whole again for the next
        // one.
        clip->importFrom(png.get());
        clip->truncate(c.keep);
        clip->setMimeType(c.mimeType);
        auto unpacker = ZUtils::make<HV::ClipUnpacker>(clip.get(), target());
        EXPECT_TRUE(ZUtils::failed(runToEnd(unpacker.get())));
        EXPECT_FALSE(unpacker->getTexture());
    }
}

TEST(ClipLoadingTask, ACachedClipIsLoadedOnTheWorkQueueAndUnpackedAfterIt)
{
    ZTest::shutDownWorkQueueAtEnd();
    PlanetTest::PrivateRoot root;
    ASSERT_EQ(root.result(), ZUtils::kSuccess);
    ZIO::CURIManager uris;
    Ptr<ZStore::Clip> png = PlanetTest::encodeClip("image/png", 4, 4);
    ASSERT_TRUE(png);
    // The folder is made through the file system and the file is then reached through root:/,
    // which leads to the same private folder.
    std::filesystem::create_directories(root / "data/cache/lru1");
    Ptr<ZIO::MediaObject> cached;
    // The file name has to be the one the store will form: with the format set below, key {9, 0,
    // 0, 0} gives 9, l00, x0000 and y0000. With a different name the loader would not find this
    // file.
    ASSERT_EQ(uris->resolve("root:/data/cache/lru1/9_l00_x0000_y0000.png", cached.put()), ZUtils::kSuccess);
    cached->create(false);
    {
        Ptr<ZIO::ReadStream> in;
        Ptr<ZIO::WriteStream> out;
        ASSERT_EQ(png->openRead(0, 0, in.put()), ZUtils::kSuccess);
        ASSERT_EQ(cached->openWrite(0, out.put()), ZUtils::kSuccess);
        char buffer[65536];
        uint32_t count = 0, written = 0;
        // A 4 by 4 PNG fits easily into the buffer, so one read takes it whole, and count tells
        // the write how many bytes there are.
        ASSERT_EQ(in->read(buffer, sizeof buffer, &count, true), ZUtils::kSuccess);
        out->write(buffer, count, &written, true);
    }
    auto store = ZUtils::make<HV::ClipStoreImpl>();
    store->setNameFormat("%d_l%02d_x%04d_y%04d.png");
    Ptr<HV::Scheduler> scheduler(HV::kCoopSchedulerClass);
    Ptr<HV::TaskHandle> loading, unpacking;
    scheduler->schedule(ZUtils::make<HV::ClipLoader>(store.get(), HV::ChunkKey{9, 0, 0, 0}).get(), loading.put());
    // The target keeps its defaults and names no planet; this PNG unpacks to a texture without
    // one.
    HV::ClipUnpacker::Target target;
    // Both tasks are scheduled without waiting in between. The unpacker holds the loader's handle,
    // which puts the unpacking after the loading.
    auto unpacker = ZUtils::make<HV::ClipUnpacker>(loading.get(), target);
    scheduler->schedule(unpacker.get(), unpacking.put());
    ASSERT_TRUE(ZTest::pollUntil([&] { return unpacking->getStatus() != HV::kTaskNotFinished; }));
    EXPECT_EQ(loading->getStatus(), ZUtils::kSuccess);
    EXPECT_EQ(unpacking->getStatus(), ZUtils::kSuccess);
    ASSERT_TRUE(unpacker->getTexture());
    EXPECT_EQ(unpacker->getTexture()->getSize(), std::make_pair(4u, 4u));
}

} // namespace
