// Stops every scheduler from the calling task before a program ends.
#pragma once

#include "task/Scheduler.h"
#include "zmessage/Message.h"
#include "zmessage/MessageManager.h"
#include "zmessage/Receiver.h"

namespace HV {

// Hands the quit message to each scheduler at once, those of the planet's tasks first,
// so that they make no more clips wanted while the download lanes end the downloads
// they have begun (those not begun are cancelled). Each scheduler's stop waits for its
// work under way, so on return no lane or scheduler thread runs: a quit message that
// reached a scheduler earlier, on another cooperative task that then waits there,
// leaves nothing running past the program's end either.
inline void stopSchedulers()
{
    ZMessage::CMessageManager messages;
    ZMessage::CMessage quit;
    if (!messages || !quit)
        return;
    quit->setType(ZMessage::kQuitMessageType);
    quit->setInterfaceId(ZMessage::kQuitMessageInterface);
    for (const ZUtils::UUID& scheduler : {kCoopSchedulerClass, kUpdateCoopSchedulerClass, kTickSchedulerClass,
                                          kThreadedSchedulerClass, kDownloadSchedulerClass}) {
        ZUtils::Ptr<ZMessage::Receiver> receiver;
        if (ZUtils::succeeded(receiver.create(scheduler)) && receiver)
            messages->send(nullptr, receiver.get(), quit.get());
    }
}

} // namespace HV
