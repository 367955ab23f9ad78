// The memory data stream: growth of its buffer, reading with and without waiting,
// the end of its contents, and its read listener.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "IOTestSupport.h"
#include "zio/MemoryStream.h"
#include "zsys23.h"
#include "zutils/Ptr.h"

namespace {

using ZUtils::Ptr;

struct Pipe {
    ZIO::CDataStream stream;
    Ptr<ZIO::ReadStream> in;
    Ptr<ZIO::WriteStream> out;

    Pipe()
    {
        in.query(stream.get());
        out.query(stream.get());
    }
    uint32_t write(const std::string& text)
    {
        uint32_t written = 0;
        EXPECT_EQ(out->write(text.data(), static_cast<uint32_t>(text.size()), &written, true), ZUtils::kSuccess);
        return written;
    }
    std::string read(uint32_t size, bool wait, ZUtils::Result* result)
    {
        std::string bytes(size, '\0');
        uint32_t count = 99;
        *result = in->read(bytes.data(), size, &count, wait);
        bytes.resize(count);
        return bytes;
    }
};

// The buffer's size is not visible; what it allows is. A new stream takes 1024
// bytes without moving its contents, then doubles.
TEST(DataStream, GrowsByDoublingAndKeepsItsContents)
{
    Pipe pipe;
    EXPECT_EQ(pipe.stream->data(), nullptr);
    EXPECT_EQ(pipe.write(std::string(10, 'a')), 10u);
    const uint8_t* first = pipe.stream->data();
    pipe.write(std::string(1000, 'b'));
    EXPECT_EQ(pipe.stream->data(), first) << "still within the first 1024 bytes";
    std::string big(3000, 'c');
    pipe.write(big);
    EXPECT_EQ(pipe.stream->available(), 4010u);
    EXPECT_EQ(pipe.stream->byteAt(0), 'a');
    EXPECT_EQ(pipe.stream->byteAt(4009), 'c');
    EXPECT_EQ(pipe.stream->byteAt(4010), 0) << "beyond the unread data";
    ZUtils::Result result;
    EXPECT_EQ(pipe.read(10, true, &result), std::string(10, 'a'));
    EXPECT_EQ(pipe.stream->available(), 4000u);
}

TEST(DataStream, ReadingWithoutWaitingFromAnEmptyOpenStreamIsNotYet)
{
    Pipe pipe;
    ZUtils::Result result = 0;
    EXPECT_EQ(pipe.read(5, false, &result), "");
    EXPECT_EQ(result, ZIO::kNotYet);
    pipe.write("hello");
    EXPECT_EQ(pipe.read(3, false, &result), "hel");
    EXPECT_EQ(result, ZUtils::kSuccess);
}

TEST(DataStream, AfterCloseTheRestAndThenTheEnd)
{
    Pipe pipe;
    pipe.write("tail");
    EXPECT_EQ(pipe.stream->close(), ZUtils::kSuccess);
    ZUtils::Result result = 0;
    EXPECT_EQ(pipe.read(100, true, &result), "tail");
    for (bool wait : {true, false, true}) {
        EXPECT_EQ(pipe.read(100, wait, &result), "");
        EXPECT_EQ(result, ZUtils::kSuccess) << "0 bytes with 0 is the end";
    }
}

TEST(DataStream, WaitingReaderWakesWhenAnotherTaskWrites)
{
    Pipe pipe;
    struct Writer {
        Pipe* pipe;
        static int run(void* self)
        {
            static_cast<Writer*>(self)->pipe->write("late");
            return 0;
        }
    } writer{&pipe};
    int32_t task = 0;
    ASSERT_EQ(ZIF_CreateTaskCoop(&Writer::run, &writer, &task, "data stream writer"), 0);
    ZUtils::Result result = 0;
    EXPECT_EQ(pipe.read(16, true, &result), "late");
    ZIF_WaitTaskCoop(task);
}

TEST(DataStream, CapacityChangesOnlyWhenDrained)
{
    Pipe pipe;
    pipe.write("keep");
    EXPECT_EQ(pipe.stream->setCapacity(16), ZUtils::kFailure);
    EXPECT_EQ(pipe.stream->available(), 4u);
    ZUtils::Result result;
    pipe.read(4, true, &result);
    EXPECT_EQ(pipe.stream->setCapacity(0), ZUtils::kSuccess);
    EXPECT_EQ(pipe.stream->data(), nullptr) << "capacity 0 frees the buffer";
    EXPECT_EQ(pipe.stream->setCapacity(16), ZUtils::kSuccess);
    pipe.write("after");
    EXPECT_EQ(pipe.read(16, true, &result), "after");
}

TEST(DataStream, AdvanceAndWriteListenersAreNotImplemented)
{
    Pipe pipe;
    const void* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(pipe.in->advance(0, &data, &size, true), ZUtils::kNotImplemented);
    EXPECT_EQ(pipe.out->setWriteListener(nullptr), ZUtils::kNotImplemented);
}

// Reads everything without waiting each time it is told, and unregisters at the end.
class DrainingListener : public ZUtils::Implement<ZIO::ReadListener> {
public:
    void readDone(ZIO::ReadStream* stream) override
    {
        ++calls;
        char buffer[3];
        uint32_t count = 0;
        ZUtils::Result result = stream->read(buffer, sizeof buffer, &count, false);
        received.append(buffer, count);
        if (result == ZUtils::kSuccess && count == 0) {
            ended = true;
            stream->setReadListener(nullptr);
        }
    }
    int calls = 0;
    std::string received;
    bool ended = false;
};

TEST(DataStream, ListenerIsToldLaterUntilItHasReadEverything)
{
    Pipe pipe;
    Ptr<DrainingListener> listener = IOTest::make<DrainingListener>();
    EXPECT_EQ(pipe.in->setReadListener(listener.get()), ZUtils::kSuccess);
    Ptr<DrainingListener> second = IOTest::make<DrainingListener>();
    {
        ZUtils::ErrorSuppression quiet(ZUtils::resultCode(0x80040A02));
        EXPECT_EQ(pipe.in->setReadListener(second.get()), ZUtils::resultCode(0x80040A02));
    }
    pipe.write("abcdefgh");
    EXPECT_EQ(listener->calls, 0) << "told later, not inside the write";
    pipe.stream->close();
    EXPECT_TRUE(IOTest::pollUntil([&] { return listener->ended; }));
    EXPECT_EQ(listener->received, "abcdefgh");
}

} // namespace
