#include "DeviceResetSubscription.h"

#include "zdraw/Renderer.h"
#include "zmessage/MessageManager.h"

namespace ZScene {

namespace {

// The draw device's message after it released its device objects.
constexpr uint32_t kDeviceReset = 7;

} // namespace

void DeviceResetSubscription::subscribe(ZMessage::Receiver* receiver)
{
    if (mSubscribed)
        return;
    ZMessage::CMessageManager messages;
    if (messages && ZUtils::succeeded(messages->subscribe(nullptr, receiver, kDeviceReset, 0, &ZDraw::Renderer::kIID)))
        mSubscribed = true;
}

void DeviceResetSubscription::withdraw(ZMessage::Receiver* receiver)
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    ZMessage::CMessageManager messages;
    if (messages)
        messages->unsubscribeFiltered(nullptr, receiver, kDeviceReset, 0, &ZDraw::Renderer::kIID);
}

} // namespace ZScene
