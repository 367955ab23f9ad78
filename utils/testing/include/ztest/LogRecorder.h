// Takes over every level of the log while it lives and keeps what the log hands it;
// the default loggers come back afterwards.
//
//     ZTest::LogRecorder log;
//     ... code that logs ...
//     EXPECT_EQ(log.count("Degenerate"), 1u);
//     EXPECT_NE(log.matching("Raising error"), "");
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "zutils/Ptr.h"

namespace ZUtils {
class Logger;
}

namespace ZTest {

class LogRecorder {
public:
    struct Message {
        uint32_t level;
        std::string category; // the category's name ("?" when it has none)
        std::string text;
    };

    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // How many messages hold `part` in their text.
    size_t count(const std::string& part) const;
    // The messages holding `part`, each as "<category>|<text>", joined by "\n".
    std::string matching(const std::string& part) const;

    std::vector<Message> messages;
    // What was written as plain text (not as a message).
    std::vector<std::string> written;

private:
    ZUtils::Ptr<ZUtils::Logger> mLogger;
};

} // namespace ZTest
