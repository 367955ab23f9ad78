/*
 * Ties a subscription for the draw device's reset message to the object's lifetime and passes that
 * message on to the derived class's deviceReset.
 */
#include "DeviceResetListenerBase.h"

#include "zdraw/Renderer.h"
#include "zmessage/MessageManager.h"

namespace HV {

namespace {

// The draw device's message after it released its device objects.
constexpr uint32_t kDeviceResetMessage = 7;

} // namespace

DeviceResetListenerBase::DeviceResetListenerBase()
{
    ZMessage::CMessageManager messages;
    if (messages)
        messages->subscribe(nullptr, this, kDeviceResetMessage, 0, &ZDraw::Renderer::kIID);
    mRegistered = true;
}

DeviceResetListenerBase::~DeviceResetListenerBase()
{
    if (!mRegistered)
        return;
    ZMessage::CMessageManager messages;
    // Names the same receiver, type and interface as the constructor's subscription, so the two
    // calls have to be changed together.
    if (messages)
        messages->unsubscribeFiltered(nullptr, this, kDeviceResetMessage, 0, &ZDraw::Renderer::kIID);
}

ZUtils::Result DeviceResetListenerBase::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (message->getType() == kDeviceResetMessage)
        return deviceReset();
    return ZUtils::kSuccess;
}

} // namespace HV
