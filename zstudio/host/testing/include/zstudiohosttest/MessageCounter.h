// A receiver that counts the messages it hears of one type (of every type for
// kEveryType) and keeps the type of each message it hears, in order. Given a source,
// it listens to that source on the host's message service for as long as it lives.
//
//     auto changes = ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kValueChangedMessage);
//     messages->subscribe(value.get(), changes.get());
//     ...
//     EXPECT_EQ(changes->count, 1);
#pragma once

#include <stdint.h>

#include <vector>

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zutils/Implement.h"

namespace ZStudioHostTest {

class MessageCounter final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    static constexpr uint32_t kEveryType = 0;

    // `source` is not held: it outlives the counter.
    explicit MessageCounter(uint32_t type = kEveryType, ZUtils::Unknown* source = nullptr);
    ~MessageCounter() override;

    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override;

    int count = 0;
    std::vector<uint32_t> types;

private:
    uint32_t mType;
    ZUtils::Unknown* mSource;
};

} // namespace ZStudioHostTest
