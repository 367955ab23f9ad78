// The message service: subscriptions, synchronous delivery and the queue of posted
// messages, delivered from a poll callback of the engine system library. The queue
// has a lock of its own, as posts come from any thread; subscriptions and delivery
// belong to the cooperative thread.
#pragma once

#include <stdint.h>

#include <memory>
#include <mutex>
#include <vector>

#include "zmessage/MessageManager.h"
#include "zutils/Implement.h"

namespace ZMessage {

class MessageManagerImpl : public ZUtils::Implement<MessageManager> {
public:
    MessageManagerImpl();
    ~MessageManagerImpl() override;

    ZUtils::Result send(ZUtils::Unknown* sender, Receiver* receiver, Message* message) override;
    ZUtils::Result postDelayed(ZUtils::Unknown* sender, Receiver* receiver, Message* message, double seconds) override;
    ZUtils::Result post(ZUtils::Unknown* sender, Receiver* receiver, Message* message) override;
    uint32_t cancelPosted(ZUtils::Unknown* sender) override;
    uint32_t dispatchPosted() override;
    uint32_t getPostedCount() override;
    bool hasSubscribers(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& interfaceId) override;
    ZUtils::Result postQuit(ZUtils::Unknown* sender) override;
    ZUtils::Result subscribe(ZUtils::Unknown* source, Receiver* receiver, uint32_t type, int32_t order,
                             const ZUtils::UUID* interfaceId) override;
    ZUtils::Result unsubscribe(ZUtils::Unknown* source, Receiver* receiver) override;
    ZUtils::Result unsubscribeFiltered(ZUtils::Unknown* source, Receiver* receiver, uint32_t type, int32_t order,
                                       const ZUtils::UUID* interfaceId) override;

private:
    struct Subscription {
        ZUtils::Unknown* source; // null: any sender
        Receiver* receiver;
        uint32_t type; // 0: any type
        int32_t order;
        bool hasInterface;
        ZUtils::UUID interfaceId;
        uint64_t serial; // subscription order
        bool removed;

        bool matches(ZUtils::Unknown* sender, uint32_t messageType, const ZUtils::UUID& messageInterface) const;
    };

    struct Posted {
        double due; // zero-based seconds
        ZUtils::Ptr<ZUtils::Unknown> sender;
        ZUtils::Ptr<Receiver> receiver;
        ZUtils::Ptr<Message> message; // null once delivered or cancelled
    };

    // The messages of one delivery round, in delivery order; those from `next` on
    // are still queued.
    struct Round {
        std::vector<Posted> messages;
        size_t next = 0;
    };

    static int pollCallback(void* self);

    void deliver(ZUtils::Unknown* sender, Receiver* receiver, Message* message);
    void deliverToSubscribers(ZUtils::Unknown* sender, Message* message);
    // Marks the subscriptions that `match` accepts as removed; whether there was one.
    template <class Match>
    bool removeSubscriptions(Match match);
    // Frees the removed subscriptions once no delivery walks them.
    void purgeRemoved();

    // Takes the next message of the round that is still queued; false at the end,
    // when the round is no longer listed.
    bool takeNext(Round& round, Posted& out);

    std::vector<std::unique_ptr<Subscription>> mSubscriptions;
    uint32_t mDeliveryDepth = 0;
    uint64_t mNextSerial = 1;

    std::mutex mQueueLock;       // guards the queue and the rounds
    std::vector<Posted> mPosted; // in posting order
    std::vector<Round*> mRounds; // rounds under way (a delivery may dispatch again)
};

} // namespace ZMessage
