// Helpers of the numerics tests: building point lists and recording what the log and
// the result listeners receive.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "zmath/VecN.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZMathTest {

inline ZMath::VecN<float> vecN(std::initializer_list<float> values)
{
    ZMath::VecN<float> v;
    v.setCount(static_cast<uint32_t>(values.size()));
    uint32_t i = 0;
    for (float value : values)
        v[i++] = value;
    return v;
}

inline ZUtils::Vector<ZMath::VecN<float>> pointList(std::initializer_list<std::initializer_list<float>> points)
{
    ZUtils::Vector<ZMath::VecN<float>> list;
    for (auto point : points)
        list.add(vecN(point));
    return list;
}

// Keeps every message of the log while it exists (the default loggers come back
// afterwards).
class LogRecorder {
public:
    struct Message {
        uint32_t level;
        std::string text;
    };

    LogRecorder()
    {
        mLogger.attach(new (ZUtils::CAllocator::theAllocator()) Recorder(this));
        ZUtils::CLog::theLog()->setDefaultLogger(mLogger.get());
    }
    ~LogRecorder() { ZUtils::CLog::theLog()->setDefaultLogger(nullptr); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<Message> messages;

    size_t count(const std::string& part) const
    {
        size_t n = 0;
        for (const Message& message : messages)
            n += message.text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    class Recorder : public ZUtils::Implement<ZUtils::Logger> {
    public:
        explicit Recorder(LogRecorder* owner) : mOwner(owner) {}
        ZUtils::Result write(const char*) override { return ZUtils::kSuccess; }
        ZUtils::Result logMessage(ZUtils::Log*, uint32_t level, uint32_t, const char* text) override
        {
            mOwner->messages.push_back({level, text});
            return ZUtils::kSuccess;
        }

    private:
        LogRecorder* mOwner;
    };

    ZUtils::Ptr<ZUtils::Logger> mLogger;
};

} // namespace ZMathTest
