#include "NetworkTask.h"

#include "zsys23.h"

namespace ZNet {

NetworkTask& NetworkTask::instance()
{
    static NetworkTask* sTask = new NetworkTask;
    return *sTask;
}

NetworkTask::NetworkTask()
{
    mEvent = ZIF_CreateEventCoop(1, 0);
    ZIF_CreateTaskCoop(&NetworkTask::run, this, nullptr, "ZSDK network");
}

int NetworkTask::run(void* self)
{
    static_cast<NetworkTask*>(self)->runLoop();
    return 0;
}

void NetworkTask::runLoop()
{
    for (;;) {
        ZIF_WaitEventCoop(mEvent);
        // Deliveries posted during the walk are handled in the same pass.
        for (size_t i = 0; i < mQueue.size(); ++i) {
            Delivery delivery = mQueue[i];
            delivery.message->handle(delivery.stream.get(), delivery.context.get());
        }
        mQueue.clear();
        ZIF_ResetEventCoop(mEvent);
    }
}

void NetworkTask::post(WireMessage* message, NetStream* stream, ZUtils::Unknown* context)
{
    mQueue.push_back(Delivery{message, stream, context});
    ZIF_SetEventCoop(mEvent);
}

} // namespace ZNet
