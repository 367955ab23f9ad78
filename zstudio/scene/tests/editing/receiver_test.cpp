// The receiver base on the host's message service: one subscription per source, and
// every subscription ended when the receiver goes.
#include <gtest/gtest.h>

#include "zmessage/Message.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"

namespace {

// Sends command-context messages from small variants through the message service and counts how
// many reach a receiver. CountingReceiver counts, sendFrom sends, and the tests compare the count
// before and after a subscription ends. One test subscribes through the base held inside the
// counter; the other uses a base in an inner scope, so the counter can still be read once that
// base is gone.
class CountingReceiver final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message*) override
    {
        ++received;
        return ZUtils::kSuccess;
    }
    int received = 0;
    // Declared last, so it is destroyed first, while the rest of the counter still stands.
    ZStudio::ReceiverBase subscriptions{this};
};

void sendFrom(ZUtils::Unknown* source)
{
    ZUtils::Ptr<ZMessage::Message> message = ZStudio::makeCommandContext();
    ZStudio::getMessageService()->send(source, nullptr, message.get());
}

TEST(Receiver, ASourceIsSubscribedOnceAndNullIsRefused)
{
    ZUtils::Ptr<ZStudio::Variant> source = ZStudio::createIntVariant(1);
    ZUtils::Ptr<CountingReceiver> counter = ZUtils::make<CountingReceiver>();
    EXPECT_EQ(counter->subscriptions.subscribe(nullptr), ZUtils::kInvalidData);
    EXPECT_TRUE(ZUtils::succeeded(counter->subscriptions.subscribe(source.get())));
    // The repeat is refused and adds no entry, so the one send below raises the count to 1, not 2.
    EXPECT_EQ(counter->subscriptions.subscribe(source.get()), ZUtils::kFailure);
    EXPECT_EQ(counter->subscriptions.sources().size(), 1u);
    sendFrom(source.get());
    EXPECT_EQ(counter->received, 1);

    EXPECT_TRUE(ZUtils::succeeded(counter->subscriptions.setSubscribed(source.get(), false)));
    EXPECT_EQ(counter->subscriptions.setSubscribed(source.get(), false), ZUtils::kFailure);
    // Nobody listens any more, so the count stays at 1 from the first send.
    sendFrom(source.get());
    EXPECT_EQ(counter->received, 1);
}

TEST(Receiver, DestroyingTheBaseEndsEachOfItsSubscriptions)
{
    ZUtils::Ptr<ZStudio::Variant> first = ZStudio::createIntVariant(1);
    ZUtils::Ptr<ZStudio::Variant> second = ZStudio::createIntVariant(2);
    // A receiver base of its own names a counter that outlives it.
    ZUtils::Ptr<CountingReceiver> counter = ZUtils::make<CountingReceiver>();
    {
        ZStudio::ReceiverBase subscriptions(counter.get());
        ASSERT_TRUE(ZUtils::succeeded(subscriptions.subscribe(first.get())));
        ASSERT_TRUE(ZUtils::succeeded(subscriptions.subscribe(second.get())));
        sendFrom(first.get());
        sendFrom(second.get());
        // One message from each source shows that both subscriptions worked; without this, an
        // unchanged 2 at the end would prove nothing.
        ASSERT_EQ(counter->received, 2);
    }
    sendFrom(first.get());
    sendFrom(second.get());
    EXPECT_EQ(counter->received, 2) << "a message reached a receiver whose base was destroyed";
}

} // namespace
