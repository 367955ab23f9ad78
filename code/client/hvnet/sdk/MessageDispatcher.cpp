#include "MessageDispatcher.h"

#include "zsys23.h"

namespace HVNet {

MessageDispatcher& MessageDispatcher::instance()
{
    static MessageDispatcher* sDispatcher = new MessageDispatcher;
    return *sDispatcher;
}

MessageDispatcher::MessageDispatcher()
{
    mEvent = ZIF_CreateEventCoop(1, 0);
    ZIF_CreateTaskCoop(&MessageDispatcher::run, this, nullptr, "Halvoran message dispatcher");
}

int MessageDispatcher::run(void* self)
{
    static_cast<MessageDispatcher*>(self)->runLoop();
    return 0;
}

void MessageDispatcher::runLoop()
{
    for (;;) {
        ZIF_WaitEventCoop(mEvent);
        // Entries queued during the walk are dispatched in the same pass.
        for (size_t i = 0; i < mQueue.size(); ++i) {
            Entry entry = mQueue[i];
            entry.message->dispatch(entry.stream.get(), entry.receiver.get());
        }
        mQueue.clear();
        ZIF_ResetEventCoop(mEvent);
    }
}

void MessageDispatcher::enqueue(WireMessage* message, NetStream* stream, ZUtils::Unknown* receiver)
{
    mQueue.push_back(Entry{message, stream, receiver});
    ZIF_SetEventCoop(mEvent);
}

} // namespace HVNet
