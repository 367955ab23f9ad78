/*
 * Delivers messages to one given receiver or to the matching subscribers, at once through send or
 * later from a queue of timed posts. dispatchPosted, run by the poll callback or called directly,
 * moves the due posts into a round on its own stack and passes them one by one to the same deliver
 * that send uses. The queue lock is not held while a receiver runs, so a receiver may post, cancel
 * or dispatch again. Subscriptions removed during a delivery are first marked and then freed when
 * the outermost delivery ends.
 */
#include "MessageManagerImpl.h"

#include <math.h>

#include <algorithm>
#include <iterator>

#include "MessageCategory.h"
#include "MessageImpl.h"
#include "zsys23.h"
#include "zutils/Allocator.h"

namespace ZMessage {

// A null source, type 0 and a cleared hasInterface each accept anything, and all three tests must
// pass. A subscription with a null source, type 7 and no interface takes type 7 messages from any
// sender. Sources are compared by address.
bool MessageManagerImpl::Subscription::matches(ZUtils::Unknown* sender, uint32_t messageType,
                                               const ZUtils::UUID& messageInterface) const
{
    return (!source || source == sender) && (type == 0 || type == messageType) &&
           (!hasInterface || interfaceId == messageInterface);
}

MessageManagerImpl::MessageManagerImpl()
{
    ZIF_AddPollCallback(&MessageManagerImpl::pollCallback, this);
}

MessageManagerImpl::~MessageManagerImpl()
{
    // The registration carries a plain pointer to this object, so it must end before the object
    // does.
    ZIF_RemovePollCallback(&MessageManagerImpl::pollCallback, this);
}

int MessageManagerImpl::pollCallback(void* self)
{
    static_cast<MessageManagerImpl*>(self)->dispatchPosted();
    return 0;
}

ZUtils::Result MessageManagerImpl::send(ZUtils::Unknown* sender, Receiver* receiver, Message* message)
{
    if (!message)
        return ZUtils::raiseError(ZUtils::kFailure, "MessageManager::send without a message", gMessageCategory.id());
    // Receivers have run by the time this returns. Success does not mean that anyone was reached,
    // as a message without a matching subscriber is no error.
    deliver(sender, receiver, message);
    return ZUtils::kSuccess;
}

ZUtils::Result MessageManagerImpl::postDelayed(ZUtils::Unknown* sender, Receiver* receiver, Message* message,
                                               double seconds)
{
    if (!message)
        return ZUtils::raiseError(ZUtils::kFailure, "MessageManager::post without a message", gMessageCategory.id());
    if (!(seconds > 0.0)) // negative and NaN
        seconds = 0.0;
    // The due time is fixed here, on the clock that dispatchPosted reads: a post at 12.0 with a
    // delay of 0.5 goes out in the first dispatch at or after 12.5. The entry holds references to
    // sender, receiver and message, so they stay alive while queued.
    Posted posted{ZIF_ZeroBasedTime() + seconds, ZUtils::Ptr<ZUtils::Unknown>(sender), ZUtils::Ptr<Receiver>(receiver),
                  ZUtils::Ptr<Message>(message)};
    std::lock_guard<std::mutex> guard(mQueueLock);
    mPosted.push_back(std::move(posted));
    return ZUtils::kSuccess;
}

ZUtils::Result MessageManagerImpl::post(ZUtils::Unknown* sender, Receiver* receiver, Message* message)
{
    return postDelayed(sender, receiver, message, 0.0);
}

uint32_t MessageManagerImpl::cancelPosted(ZUtils::Unknown* sender)
{
    // Released only after the lock is left: a release may run code that posts.
    std::vector<Posted> cancelled;
    std::lock_guard<std::mutex> guard(mQueueLock);
    // The partition is stable, so the messages that stay keep their posting order. A null sender
    // cancels those posted without one.
    auto firstCancelled = std::stable_partition(mPosted.begin(), mPosted.end(),
                                                [sender](const Posted& p) { return p.sender.get() != sender; });
    cancelled.assign(std::make_move_iterator(firstCancelled), std::make_move_iterator(mPosted.end()));
    mPosted.erase(firstCancelled, mPosted.end());
    // Messages of rounds under way that are not delivered yet are cancelled as well.
    for (Round* round : mRounds) {
        // Slots before `next` have already been taken for delivery and can't be called back.
        for (size_t i = round->next; i < round->messages.size(); ++i) {
            Posted& posted = round->messages[i];
            // Moving the entry out leaves a null message in its slot, which takeNext and
            // getPostedCount pass over; the round's indexes stay as they are.
            if (posted.message && posted.sender.get() == sender)
                cancelled.push_back(std::move(posted));
        }
    }
    return static_cast<uint32_t>(cancelled.size());
}

bool MessageManagerImpl::takeNext(Round& round, Posted& out)
{
    std::lock_guard<std::mutex> guard(mQueueLock);
    while (round.next < round.messages.size()) {
        // The index moves on before the message is checked, so a cancelled slot is stepped over
        // and a nested call can't take the same slot twice.
        Posted& posted = round.messages[round.next++];
        if (posted.message) {
            out = std::move(posted);
            return true;
        }
    }
    // The round lives on the stack of dispatchPosted, so its pointer must leave the list before
    // that call returns.
    std::erase(mRounds, &round);
    return false;
}

uint32_t MessageManagerImpl::dispatchPosted()
{
    // A receiver that dispatches again gets a round of its own, made of posts that are due by
    // then, and these go out before the rest of this round.
    Round round;
    {
        std::lock_guard<std::mutex> guard(mQueueLock);
        if (mPosted.empty())
            return 0;
        const double now = ZIF_ZeroBasedTime();
        auto firstLater =
            std::stable_partition(mPosted.begin(), mPosted.end(), [now](const Posted& p) { return p.due <= now; });
        // The round delivers what is due now; whatever is posted during it waits for the next.
        round.messages.assign(std::make_move_iterator(mPosted.begin()), std::make_move_iterator(firstLater));
        mPosted.erase(mPosted.begin(), firstLater);
        // Earlier due times go first and equal ones keep their posting order: posts due at 3.0,
        // 1.0 and 1.0 are delivered second, third, first.
        std::stable_sort(round.messages.begin(), round.messages.end(),
                         [](const Posted& a, const Posted& b) { return a.due < b.due; });
        // Listed under the same lock that took the messages off the queue, so cancelPosted and
        // getPostedCount find them in one place or the other.
        mRounds.push_back(&round);
    }
    uint32_t delivered = 0;
    Posted posted{};
    while (takeNext(round, posted)) {
        deliver(posted.sender.get(), posted.receiver.get(), posted.message.get());
        posted = Posted{}; // what the message held goes now, outside the lock
        ++delivered;
    }
    return delivered;
}

uint32_t MessageManagerImpl::getPostedCount()
{
    std::lock_guard<std::mutex> guard(mQueueLock);
    size_t count = mPosted.size();
    for (const Round* round : mRounds) {
        for (size_t i = round->next; i < round->messages.size(); ++i)
            count += round->messages[i].message ? 1 : 0;
    }
    return static_cast<uint32_t>(count);
}

bool MessageManagerImpl::hasSubscribers(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& interfaceId)
{
    return std::any_of(mSubscriptions.begin(), mSubscriptions.end(), [&](const std::unique_ptr<Subscription>& s) {
        // Entries already marked as removed may still be in the list while a delivery is under
        // way, so they are left out here.
        return !s->removed && s->matches(sender, type, interfaceId);
    });
}

ZUtils::Result MessageManagerImpl::postQuit(ZUtils::Unknown* sender)
{
    ZUtils::Ptr<Message> message = ZUtils::make<MessageImpl>();
    if (!message)
        return ZUtils::raiseError(ZUtils::kFailure, "No memory for the quit message", gMessageCategory.id());
    message->setType(kQuitMessageType);
    message->setInterfaceId(kQuitMessageInterface);
    // Queued without a receiver, so it reaches the matching subscribers in a later round, after
    // messages that were due earlier.
    return post(sender, nullptr, message.get());
}

ZUtils::Result MessageManagerImpl::subscribe(ZUtils::Unknown* source, Receiver* receiver, uint32_t type, int32_t order,
                                             const ZUtils::UUID* interfaceId)
{
    if (!receiver)
        return ZUtils::raiseError(ZUtils::kFailure, "MessageManager::subscribe without a receiver",
                                  gMessageCategory.id());
    // Each subscription is allocated on its own so that its address stays valid when the vector
    // grows during a delivery. Source and receiver are plain pointers without a reference, so a
    // receiver has to unsubscribe before it goes away.
    mSubscriptions.push_back(std::make_unique<Subscription>(
        Subscription{source, receiver, type, order, interfaceId != nullptr, interfaceId ? *interfaceId : ZUtils::UUID{},
                     mNextSerial++, false}));
    return ZUtils::kSuccess;
}

template <class Match>
bool MessageManagerImpl::removeSubscriptions(Match match)
{
    bool found = false;
    for (const std::unique_ptr<Subscription>& s : mSubscriptions) {
        if (!s->removed && match(*s)) {
            s->removed = true;
            found = true;
        }
    }
    purgeRemoved();
    return found;
}

void MessageManagerImpl::purgeRemoved()
{
    // While a delivery is under way its list still points at these entries, so they stay until the
    // depth is back at 0.
    if (mDeliveryDepth == 0)
        std::erase_if(mSubscriptions, [](const std::unique_ptr<Subscription>& s) { return s->removed; });
}

ZUtils::Result MessageManagerImpl::unsubscribe(ZUtils::Unknown* source, Receiver* receiver)
{
    // Type, order and interface play no part here. A null source matches the subscriptions made
    // with a null source, not those of every sender.
    bool found =
        removeSubscriptions([&](const Subscription& s) { return s.source == source && s.receiver == receiver; });
    return found ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result MessageManagerImpl::unsubscribeFiltered(ZUtils::Unknown* source, Receiver* receiver, uint32_t type,
                                                       int32_t order, const ZUtils::UUID* interfaceId)
{
    // Each argument must equal what subscribe was given; a null interfaceId matches subscriptions
    // made without an interface.
    bool found = removeSubscriptions([&](const Subscription& s) {
        return s.source == source && s.receiver == receiver && s.type == type && s.order == order &&
               s.hasInterface == (interfaceId != nullptr) && (!interfaceId || s.interfaceId == *interfaceId);
    });
    return found ? ZUtils::kSuccess : ZUtils::kFailure;
}

void MessageManagerImpl::deliver(ZUtils::Unknown* sender, Receiver* receiver, Message* message)
{
    if (receiver) {
        // Keeps the receiver alive through the call, even if it drops its last other reference
        // inside receive.
        ZUtils::Ptr<Receiver> held(receiver);
        held->receive(this, sender, message);
        return;
    }
    deliverToSubscribers(sender, message);
}

void MessageManagerImpl::deliverToSubscribers(ZUtils::Unknown* sender, Message* message)
{
    // Type and interface are read before any receiver runs, so a receiver that changes the message
    // does not change who gets it.
    const uint32_t type = message->getType();
    const ZUtils::UUID interfaceId = message->getInterfaceId();
    // The subscriptions as they are now: one made during the delivery is not in it,
    // one removed during it is skipped, and none is freed before the walk ends.
    std::vector<Subscription*> matching;
    for (const std::unique_ptr<Subscription>& s : mSubscriptions)
        if (!s->removed && s->matches(sender, type, interfaceId))
            matching.push_back(s.get());
    // Lower order values go first, and equal ones keep subscription order: orders 5, 0, 5 are
    // called second, first, third.
    std::stable_sort(matching.begin(), matching.end(),
                     [](const Subscription* a, const Subscription* b) { return a->order < b->order; });

    // A receiver may send again from inside receive, which raises the depth further; the purge
    // below takes effect when the outermost delivery brings it back to 0.
    ++mDeliveryDepth;
    std::vector<Receiver*> reached;
    for (Subscription* s : matching) {
        // A receiver with several matching subscriptions gets the message once, at the place of
        // the first one not removed.
        if (s->removed || std::find(reached.begin(), reached.end(), s->receiver) != reached.end())
            continue;
        reached.push_back(s->receiver);
        ZUtils::Ptr<Receiver> held(s->receiver);
        held->receive(this, sender, message);
    }
    --mDeliveryDepth;
    purgeRemoved();
}

} // namespace ZMessage
