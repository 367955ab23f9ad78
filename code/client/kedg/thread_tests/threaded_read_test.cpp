// The tile image's two-step read on the threaded scheduler: the main image decoded on
// a runner gives the texels the direct read gives, finishRead refuses until the
// decoding has ended, and many reads started at once all finish, also those whose
// reader was let go before the decoding ran.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "KEDGTestSupport.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"
#include "ztest/TestSupport.h"

using namespace ZImageTools;

namespace {

using ZUtils::Ptr;

// An image of the tile's size and format.
Ptr<Image> blank(Source* source)
{
    Ptr<PixelFormat> f;
    ZUtils::UUID format;
    if (ZUtils::succeeded(source->getPixelFormat(f.put())) && f)
        f->getClassId(format);
    return KEDGTest::makeImage(format, source->getWidth(), source->getHeight());
}

class ThreadedRead : public testing::Test {
protected:
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }

    // Writes a tile of the format and size, a smooth picture with noise on top so
    // that the lossy main codec changes many texels.
    std::string writeTile(const std::string& name, const ZUtils::UUID& format, uint32_t width, uint32_t height)
    {
        auto image = KEDGTest::makeImage(format, width, height);
        Ptr<PixelFormat> f;
        image->getPixelFormat(f.put());
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const float noise = float((x * 131 + y * 71) % 29) / 29.0f * 0.3f;
                f->writePixel(image.get(), x, y, Texel{x / 40.0f + noise, y / 30.0f, 0.5f - noise, 0.75f});
            }
        const std::string path = folder / name;
        EXPECT_EQ(KEDGTest::writer(path)->write(image.get()), ZUtils::kSuccess);
        return path;
    }
    static Ptr<Image> readDirectly(const std::string& path)
    {
        auto source = KEDGTest::reader(path);
        auto image = blank(source.get());
        EXPECT_EQ(source->read(image.get(), 0, 0), ZUtils::kSuccess);
        return image;
    }
    static bool sameTexels(Image* a, Image* b)
    {
        Ptr<PixelFormat> f;
        a->getPixelFormat(f.put());
        const size_t row = size_t(a->getWidth()) * f->getBitsPerPixel() / 8;
        for (uint32_t y = 0; y < a->getHeight(); ++y)
            if (std::memcmp(a->getData() + size_t(y) * a->getPitch(), b->getData() + size_t(y) * b->getPitch(), row))
                return false;
        return a->getWidth() == b->getWidth() && a->getHeight() == b->getHeight();
    }
    // Ticks the threaded scheduler (as the engine does) until every task has ended.
    static bool tickUntilEnded(const std::vector<Ptr<HV::TaskHandle>>& tasks)
    {
        Ptr<ZMessage::TickListener> ticked;
        ticked.query(Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
        return ticked && ZTest::pollUntil(
                             [&] {
                                 ticked->tick(nullptr, 0, 0.0f);
                                 for (const Ptr<HV::TaskHandle>& task : tasks)
                                     if (task->getStatus() == HV::kTaskNotFinished)
                                         return false;
                                 return true;
                             },
                             60.0);
    }

    ZTest::TempFolder folder;
};

// A started read: its reader, image and the handle of its task.
struct Started {
    Ptr<HV::AsyncSource> source;
    Ptr<Image> image;
    Ptr<HV::TaskHandle> task;
};

Started startRead(const std::string& path)
{
    Started started;
    auto source = KEDGTest::reader(path);
    EXPECT_EQ(started.source.query(source.get()), ZUtils::kSuccess);
    if (!started.source)
        return started;
    started.image = blank(source.get());
    Ptr<ZUtils::Unknown> handle;
    EXPECT_EQ(started.source->startRead(started.image.get(), handle.put()), ZUtils::kSuccess);
    EXPECT_EQ(started.task.query(handle.get()), ZUtils::kSuccess) << "the decoding is a task";
    return started;
}

TEST_F(ThreadedRead, ATileDecodedOnARunnerEqualsTheDirectRead)
{
    const struct {
        const char* name;
        ZUtils::UUID format;
        uint32_t width, height;
    } cases[] = {
        {"rgb.kedg", kFormatRGB8, 24, 24},
        {"wide.kedg", kFormatL16, 40, 24},
        {"rgba.kedg", kFormatRGBA8, 64, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeTile(c.name, c.format, c.width, c.height);
        Started started = startRead(path);
        ASSERT_TRUE(started.task);
        // The scheduler hands tasks to its runners at its ticks: none has come yet.
        if (started.task->getStatus() == HV::kTaskNotFinished) {
            EXPECT_EQ(started.source->finishRead(started.image.get(), started.task.get()), HV::kTaskNotReady);
            EXPECT_TRUE(started.source->isReady()) << "refused before the end, the read goes on";
        }
        ASSERT_TRUE(tickUntilEnded({started.task}));
        EXPECT_EQ(started.task->getStatus(), ZUtils::kSuccess);
        ASSERT_EQ(started.source->finishRead(started.image.get(), started.task.get()), ZUtils::kSuccess);
        EXPECT_TRUE(sameTexels(started.image.get(), readDirectly(path).get()));
    }
}

TEST_F(ThreadedRead, ManyReadsStartedAtOnceAllFinishAsTheDirectReadsDo)
{
    const std::vector<std::string> paths = {writeTile("a.kedg", kFormatRGB8, 96, 96),
                                            writeTile("b.kedg", kFormatL16, 64, 48),
                                            writeTile("c.kedg", kFormatRGBA8, 33, 65)};
    std::vector<Ptr<Image>> direct;
    for (const std::string& path : paths)
        direct.push_back(readDirectly(path));
    constexpr size_t kReads = 60;
    std::vector<Started> reads;
    std::vector<Ptr<HV::TaskHandle>> tasks;
    for (size_t i = 0; i < kReads; ++i) {
        reads.push_back(startRead(paths[i % paths.size()]));
        ASSERT_TRUE(reads.back().task);
        tasks.push_back(reads.back().task);
    }
    // Every seventh reader is let go before its decoding has run: the task keeps what
    // it decodes alive and still ends.
    for (size_t i = 0; i < kReads; i += 7)
        reads[i].source.reset();
    ASSERT_TRUE(tickUntilEnded(tasks));
    for (size_t i = 0; i < kReads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tasks[i]->getStatus(), ZUtils::kSuccess);
        if (!reads[i].source)
            continue;
        ASSERT_EQ(reads[i].source->finishRead(reads[i].image.get(), tasks[i].get()), ZUtils::kSuccess);
        EXPECT_TRUE(sameTexels(reads[i].image.get(), direct[i % paths.size()].get()));
    }
}

} // namespace
