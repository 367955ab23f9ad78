// The engine message service: delivery of messages to receivers, now (send) or later
// (post), and the subscriptions that decide who receives them.
//
//     ZMessage::CMessageManager manager;      // the one service of the process
//     manager->subscribe(nullptr, receiver, 7, 0, &kRendererInterface);
//     ...
//     manager->post(this, nullptr, message.get());
//     ...
//     manager->unsubscribeFiltered(nullptr, receiver, 7, 0, &kRendererInterface);
//
// Who receives a message: the receiver named in the call when there is one; otherwise
// every subscriber whose subscription matches: its source is null or the sender (the
// same pointer), its type filter is 0 or the message's type, and its interface id is
// absent or the message's interface id. A receiver with several matching subscriptions
// receives the message once. Receivers are called in ascending order value, then in
// the order they subscribed.
//
// Subscriptions do not hold references: a receiver unsubscribes before it goes away.
// Unsubscribing during a delivery is safe; a receiver removed during a delivery is not
// called afterwards, and one subscribed during a delivery first receives the next
// message. During its own receive the receiver is held with a reference.
//
// Posted messages hold references to the message, the sender and the named receiver
// until they are delivered, so an object must not post from its own destructor.
// They are delivered on the cooperative thread, from a poll callback of the engine
// system library (ZIF_PollTasks, or while the thread idles in a wait), never inside
// the call that posts them: in due order, and in posting order among equal due times.
// A message posted during a delivery round waits for the next round. A cancelled
// message is never delivered, also when its round has begun.
//
// post, postDelayed, postQuit, cancelPosted and getPostedCount may be called from any
// thread (task runners and readers post from theirs); every other operation belongs
// to the cooperative thread, where the messages are delivered.
#pragma once

#include <stdint.h>

#include "zmessage/Message.h"
#include "zmessage/Receiver.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZMessage {

// The quit message: posted by the Screen, with itself as sender, when the application
// is to end; application modes and schedulers subscribe to its source interface (that
// of the Screen).
inline constexpr uint32_t kQuitMessageType = 1;
inline constexpr ZUtils::UUID kQuitMessageInterface = ZUtils::UUID::literal("{C4E63876-E1C8-4505-AC4B-B3A6F713B86D}");

class MessageManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(MessageManager, ZUtils::Unknown, "{4A4DAF80-8D55-11D8-9DDC-02004C4F4F50}");

    // Delivers the message before returning: to `receiver` when it is not null,
    // otherwise to the matching subscribers. Fields the receivers add are in the
    // message afterwards. 0, or kFailure (raised) without a message.
    virtual ZUtils::Result send(ZUtils::Unknown* sender, Receiver* receiver, Message* message) = 0;
    // Queues the message for delivery (as send) once `seconds` have passed; a
    // negative or NaN delay counts as 0. 0, or kFailure (raised) without a message.
    virtual ZUtils::Result postDelayed(ZUtils::Unknown* sender, Receiver* receiver, Message* message,
                                       double seconds) = 0;
    // postDelayed with no delay: delivered at the next delivery round.
    virtual ZUtils::Result post(ZUtils::Unknown* sender, Receiver* receiver, Message* message) = 0;
    // Drops the queued messages posted by `sender` (null: those posted without one),
    // releasing what they hold, also those of a delivery round under way that are
    // not delivered yet. The number dropped.
    virtual uint32_t cancelPosted(ZUtils::Unknown* sender) = 0;
    // Delivers now, as one delivery round, every queued message that is due. The
    // number delivered.
    virtual uint32_t dispatchPosted() = 0;
    // The number of queued messages, due or not.
    virtual uint32_t getPostedCount() = 0;
    // Whether a message of this sender, type and interface id would reach a
    // subscriber (lets a sender skip building messages nobody receives).
    virtual bool hasSubscribers(ZUtils::Unknown* sender, uint32_t type, const ZUtils::UUID& interfaceId) = 0;
    // Posts the quit message (kQuitMessageType about kQuitMessageInterface, no
    // fields) with the sender. 0, or the failure to make the message.
    virtual ZUtils::Result postQuit(ZUtils::Unknown* sender) = 0;
    // From now on the receiver gets the matching messages (see above): `source` null
    // for any sender, `type` 0 for any type, `interfaceId` null for any interface.
    // `order` ranks the receivers of one message (smaller first). Each call adds one
    // subscription. 0, or kFailure (raised) without a receiver.
    virtual ZUtils::Result subscribe(ZUtils::Unknown* source, Receiver* receiver, uint32_t type = 0, int32_t order = 0,
                                     const ZUtils::UUID* interfaceId = nullptr) = 0;
    // Ends every subscription of the receiver to that source (null: the subscriptions
    // made without a source), whatever its filters. kFailure (not raised) when there
    // was none.
    virtual ZUtils::Result unsubscribe(ZUtils::Unknown* source, Receiver* receiver) = 0;
    // Ends the subscriptions made with exactly these arguments. kFailure (not raised)
    // when there was none.
    virtual ZUtils::Result unsubscribeFiltered(ZUtils::Unknown* source, Receiver* receiver, uint32_t type,
                                               int32_t order, const ZUtils::UUID* interfaceId) = 0;
};

// The process's message service (null, with the creation failure raised, when the
// service is not installed). Every creation gives the same service.
class CMessageManager : public ZUtils::Ptr<MessageManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4EB87640-8D55-11D8-9DDC-02004C4F4F50}");
    CMessageManager() : Ptr(kCLSID) {}
};

} // namespace ZMessage
