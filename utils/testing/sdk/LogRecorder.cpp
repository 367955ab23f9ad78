/*
 * Records what is logged while the recorder lives. Its sink becomes the log's default logger and
 * files plain text and categorised messages into two separate lists of the recorder; the searches
 * look only at the messages.
 */
#include "ztest/LogRecorder.h"

#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"

namespace ZTest {

namespace {

class Sink final : public ZUtils::Implement<ZUtils::Logger> {
public:
    explicit Sink(LogRecorder& owner) : mOwner(owner) {}

    ZUtils::Result write(const char* text) override
    {
        mOwner.written.push_back(text);
        return ZUtils::kSuccess;
    }
    ZUtils::Result logMessage(ZUtils::Log* log, uint32_t level, uint32_t category, const char* text) override
    {
        const char* name = log->getCategoryName(category);
        // A category without a name is kept as "?", since the string cannot be made from null.
        mOwner.messages.push_back({level, name ? name : "?", text});
        return ZUtils::kSuccess;
    }

private:
    LogRecorder& mOwner;
};

} // namespace

LogRecorder::LogRecorder() : mLogger(ZUtils::make<Sink>(*this))
{
    ZUtils::CLog::theLog()->setDefaultLogger(mLogger.get());
}

LogRecorder::~LogRecorder()
{
    // The sink refers to this recorder, so the log must let go of it here. An earlier default
    // logger is not put back.
    ZUtils::CLog::theLog()->setDefaultLogger(nullptr);
}

size_t LogRecorder::count(const std::string& part) const
{
    size_t n = 0;
    for (const Message& message : messages)
        n += message.text.find(part) != std::string::npos ? 1 : 0;
    return n;
}

std::string LogRecorder::matching(const std::string& part) const
{
    std::string found;
    for (const Message& message : messages) {
        // An empty part is found in every message, so it lists them all.
        if (message.text.find(part) != std::string::npos)
            found += (found.empty() ? "" : "\n") + message.category + "|" + message.text;
    }
    return found;
}

} // namespace ZTest
