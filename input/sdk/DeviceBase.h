// What every physical input device shares: the list of its attributes, the standard
// attributes (event queue, type, name), the event queue it takes when a client sets
// that attribute, and the press and release messages it posts.
#pragma once

#include <stdint.h>

#include <vector>

#include "zattributes/TypedAttributes.h"
#include "zinput/Device.h"
#include "zmessage/MessageManager.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZInput {

class DeviceBase : public ZUtils::Implement<Device, ZShell::AttributeOwner> {
public:
    ~DeviceBase() override;

    uint32_t getType() override { return mType; }
    const char* getName() override { return mName.utf8(); }
    bool isConnected() override { return true; }
    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;

    ZUtils::Result attributeAdded(uint32_t, uint32_t, ZShell::Attribute*) override { return ZUtils::kSuccess; }
    ZUtils::Result attributeRemoved(uint32_t, uint32_t, ZShell::Attribute*) override { return ZUtils::kSuccess; }
    // Takes the event queue when the client sets it; other attributes go to
    // memberChanged.
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    bool hasEventQueue() const { return static_cast<bool>(mEventQueue); }

protected:
    DeviceBase(uint32_t type, ZUtils::String name) : mType(type), mName(std::move(name)) {}

    // Appends an attribute (the list holds a reference).
    void addAttribute(ZShell::Attribute* attribute);
    // Appends the event queue, the device type and the device name.
    void addStandardAttributes();
    // An attribute of the device's own, cut off from the device when it goes.
    void addOwnedAttribute(ZUtils::Ptr<ZShell::AttributeBase> attribute);
    // Posts a press (down) or release message about the attribute.
    void postEvent(bool down, ZShell::Attribute* attribute);
    // Posts a message of the type (EventPress, EventRelease, EventChar) about the
    // attribute.
    void postMessage(uint32_t type, ZShell::Attribute* attribute);
    virtual void memberChanged(uint32_t, uint32_t) {}

    uint32_t mType;
    ZUtils::String mName;

private:
    std::vector<ZUtils::Ptr<ZShell::Attribute>> mAttributes;
    std::vector<ZShell::AttributeBase*> mOwned;
    ZUtils::Ptr<ZMessage::MessageManager> mEventQueue;
};

} // namespace ZInput
