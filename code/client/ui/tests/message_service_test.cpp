// The engine message service in the forms the UI calls it: a listener ticked once per
// frame (interval 0) that may leave from inside its own tick, a receiver of every
// message one sender posts (the typed characters), and a callback run once later.
#include <gtest/gtest.h>

#include "zmessage/CallbackQueue.h"
#include "zmessage/Field.h"
#include "zmessage/MessageManager.h"
#include "zmessage/TickBroadcaster.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

// Records the seconds of each tick and takes itself off the broadcaster during the second. The
// receiver test also uses it, without ticking it, simply as an object that can be the sender of
// messages.
class FrameListener final : public ZUtils::Implement<ZMessage::TickListener> {
public:
    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t, float seconds) override
    {
        // The tick is recorded before the count is checked, so the one in which the listener
        // leaves is still in the list.
        ticks.push_back(seconds);
        if (ticks.size() == 2)
            broadcaster->removeListener(this);
        return ZUtils::kSuccess;
    }
    std::vector<float> ticks;
};

TEST(UIMessageService, AFrameListenerIsTickedEveryFrameUntilItLeaves)
{
    ZMessage::CTickBroadcaster broadcaster;
    ASSERT_TRUE(broadcaster);
    auto listener = ZUtils::make<FrameListener>();
    broadcaster->addListener(listener.get(), 0, 0.0f, 0, 0);
    // Three advances meet a listener that leaves in the second, so 0.033 must not be recorded. The
    // removal happens while the broadcaster is still inside advance.
    for (float seconds : {0.016f, 0.020f, 0.033f})
        broadcaster->advance(seconds);
    EXPECT_EQ(listener->ticks, (std::vector<float>{0.016f, 0.020f})) << "it left from inside its second tick";
}

// What the label does with typed characters: reads the message's type and one field.
class CharacterReceiver final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        Ptr<ZMessage::Field> field;
        message->getField(kCharacterField, field.put());
        // A message without the field is recorded with -1 instead of being dropped, so an
        // unexpected delivery still shows up in the list.
        received.emplace_back(message->getType(), field ? field->getInt() : -1);
        return ZUtils::kSuccess;
    }
    // The sender must set the same id on its field, or the receiver finds no character and records
    // -1.
    static constexpr uint32_t kCharacterField = 7;
    std::vector<std::pair<uint32_t, int32_t>> received;
};

TEST(UIMessageService, AReceiverHearsEveryMessageItsSenderPosts)
{
    ZMessage::CMessageManager messages;
    ASSERT_TRUE(messages);
    auto keyboard = ZUtils::make<FrameListener>();
    auto receiver = ZUtils::make<CharacterReceiver>();
    ASSERT_EQ(messages->subscribe(keyboard.get(), receiver.get()), ZUtils::kSuccess);
    for (int32_t character : {int32_t('h'), int32_t(0xE9)}) {
        // Each character gets a message of its own, because nothing is delivered until
        // dispatchPosted and both have to wait side by side.
        ZMessage::CMessage message;
        ZMessage::CField field;
        message->setType(0x1000055);
        field->setId(CharacterReceiver::kCharacterField);
        field->setInt(character);
        message->addField(field.get());
        messages->post(keyboard.get(), nullptr, message.get());
    }
    // Nobody is subscribed to this sender. Its message goes out with the same dispatch, and if it
    // reached the receiver it would add a third entry to the list.
    auto stranger = ZUtils::make<FrameListener>();
    ZMessage::CMessage other;
    messages->post(stranger.get(), nullptr, other.get());
    EXPECT_TRUE(receiver->received.empty()) << "posted messages wait for the next delivery";
    messages->dispatchPosted();
    // The comparison covers the order as well: the characters arrive as they were posted.
    EXPECT_EQ(receiver->received, (std::vector<std::pair<uint32_t, int32_t>>{{0x1000055u, 'h'}, {0x1000055u, 0xE9}}));
    messages->unsubscribe(keyboard.get(), receiver.get());
}

// Counts its calls, so that both a call made too early and a repeated one can be seen.
class Once final : public ZUtils::Implement<ZMessage::Callback> {
public:
    ZUtils::Result invoke() override
    {
        ++calls;
        return ZUtils::kSuccess;
    }
    int calls = 0;
};

TEST(UIMessageService, APostedCallbackRunsOnceLater)
{
    ZMessage::CCallbackQueue queue;
    ASSERT_TRUE(queue);
    auto callback = ZUtils::make<Once>();
    ASSERT_EQ(queue->post(callback.get()), ZUtils::kSuccess);
    // Posting must not run the callback on the spot; the count stays 0 until the queue is
    // dispatched.
    EXPECT_EQ(callback->calls, 0);
    queue->dispatch();
    // The second dispatch shows that the callback left the queue when it ran: the count stays at
    // 1.
    queue->dispatch();
    EXPECT_EQ(callback->calls, 1);
}

} // namespace
