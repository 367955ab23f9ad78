// A cooperative task that hands the messages a networking library's streams receive to
// their handlers, outside the socket manager's callbacks, so that a handler may write
// and wait without blocking the manager's poll. Each such library keeps one, made on
// first use and never stopped.
#pragma once

#include <stdint.h>

#include <vector>

#include "zsys23.h"
#include "zutils/Ptr.h"

namespace ZNet {

// A posted message is handled by calling `(message->*Handle)(stream, context)`.
template <class Message, class Stream, ZUtils::Result (Message::*Handle)(Stream*, ZUtils::Unknown*)>
class MessageTask {
public:
    MessageTask(const MessageTask&) = delete;
    MessageTask& operator=(const MessageTask&) = delete;

    // Queues the message (references taken) and wakes the task.
    void post(Message* message, Stream* stream, ZUtils::Unknown* context)
    {
        mQueue.push_back(Entry{message, stream, context});
        ZIF_SetEventCoop(mEvent);
    }

protected:
    explicit MessageTask(const char* name)
    {
        mEvent = ZIF_CreateEventCoop(1, 0);
        ZIF_CreateTaskCoop(&MessageTask::run, this, nullptr, name);
    }

private:
    struct Entry {
        ZUtils::Ptr<Message> message;
        ZUtils::Ptr<Stream> stream;
        ZUtils::Ptr<ZUtils::Unknown> context;
    };

    static int run(void* self)
    {
        static_cast<MessageTask*>(self)->runLoop();
        return 0;
    }
    void runLoop()
    {
        for (;;) {
            ZIF_WaitEventCoop(mEvent);
            // Messages posted during the walk are handled in the same pass.
            for (size_t i = 0; i < mQueue.size(); ++i) {
                Entry entry = mQueue[i];
                (entry.message.get()->*Handle)(entry.stream.get(), entry.context.get());
            }
            mQueue.clear();
            ZIF_ResetEventCoop(mEvent);
        }
    }

    std::vector<Entry> mQueue;
    int32_t mEvent = -1;
};

} // namespace ZNet
