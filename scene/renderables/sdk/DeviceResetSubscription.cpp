/*
 * Pairs one registration at the message manager with a flag, so a repeated subscribe or withdraw
 * returns early; the receiver is not stored, so withdraw has to be given the one that was
 * subscribed.
 */
#include "DeviceResetSubscription.h"

#include "zdraw/DeviceMessages.h"
#include "zdraw/Renderer.h"
#include "zmessage/MessageManager.h"

namespace ZScene {

void DeviceResetSubscription::subscribe(ZMessage::Receiver* receiver)
{
    if (mSubscribed)
        return;
    ZMessage::CMessageManager messages;
    // The flag stays false when this fails, so a later call tries again.
    if (messages && ZUtils::succeeded(messages->subscribe(nullptr, receiver, ZDraw::kMessageDeviceObjectsReleased, 0,
                                                          &ZDraw::Renderer::kIID)))
        mSubscribed = true;
}

void DeviceResetSubscription::withdraw(ZMessage::Receiver* receiver)
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    ZMessage::CMessageManager messages;
    if (messages)
        messages->unsubscribeFiltered(nullptr, receiver, ZDraw::kMessageDeviceObjectsReleased, 0,
                                      &ZDraw::Renderer::kIID);
}

} // namespace ZScene
