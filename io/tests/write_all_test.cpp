// Writing a whole buffer: a stream that takes a few bytes a call gets them all in order,
// and a stream that fails or takes nothing ends the write with a failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "zio/WriteAll.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace {

// Takes at most `perCall` bytes a call and answers `answer`.
class SmallWrites final : public ZUtils::Implement<ZIO::WriteStream> {
public:
    SmallWrites(uint32_t perCall, ZUtils::Result answer) : mPerCall(perCall), mAnswer(answer) {}
    ZUtils::Result write(const void* data, uint32_t size, uint32_t* written, bool) override
    {
        *written = ZUtils::failed(mAnswer) ? 0 : std::min(size, mPerCall);
        taken.append(static_cast<const char*>(data), *written);
        ++calls;
        return mAnswer;
    }
    ZUtils::Result setWriteListener(ZIO::WriteListener*) override { return ZUtils::kNotImplemented; }

    std::string taken;
    int calls = 0;

private:
    uint32_t mPerCall;
    ZUtils::Result mAnswer;
};

TEST(WriteAll, WritesEveryByteOrEndsWithTheFailure)
{
    const std::string text = "abcdefghij";
    struct Case {
        uint32_t perCall;
        ZUtils::Result answer;
        ZUtils::Result expected;
        const char* taken;
        int calls;
    };
    const Case cases[] = {
        {3, ZUtils::kSuccess, ZUtils::kSuccess, "abcdefghij", 4},
        {100, ZUtils::kSuccess, ZUtils::kSuccess, "abcdefghij", 1},
        {0, ZUtils::kSuccess, ZUtils::kFailure, "", 1},
        {3, ZUtils::kInvalidData, ZUtils::kInvalidData, "", 1},
    };
    for (const Case& c : cases) {
        auto stream = ZUtils::make<SmallWrites>(c.perCall, c.answer);
        EXPECT_EQ(ZIO::writeAll(stream.get(), text.data(), text.size()), c.expected) << c.perCall;
        EXPECT_EQ(stream->taken, c.taken) << c.perCall;
        EXPECT_EQ(stream->calls, c.calls) << c.perCall;
    }
    auto untouched = ZUtils::make<SmallWrites>(3, ZUtils::kSuccess);
    EXPECT_EQ(ZIO::writeAll(untouched.get(), text.data(), 0), ZUtils::kSuccess);
    EXPECT_EQ(untouched->calls, 0);
}

} // namespace
