/*
 * Keeps a device's attributes and its link to the client's event queue. The queue arrives as an
 * attribute value: attributeChanged stores its interface, and postMessage sends through it from
 * then on. Attributes that point at the device's own members are also listed apart, so the
 * destructor can detach them.
 */
#include "DeviceBase.h"

#include "AttributeLists.h"
#include "zinput/Symbols.h"
#include "zmessage/Message.h"

namespace ZInput {

DeviceBase::~DeviceBase()
{
    // Clients may hold the device's own attributes longer than the device.
    for (ZShell::AttributeBase* attribute : mOwned)
        attribute->detach();
}

ZUtils::Result DeviceBase::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    return findAttribute(mAttributes, id, slot, out);
}

ZUtils::Result DeviceBase::getAttributes(ZUtils::UnknownCollector** out)
{
    return collectAttributes(nullptr, mAttributes, out);
}

ZUtils::Result DeviceBase::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    if (id == EventQueue && slot == 0) {
        ZUtils::Ptr<ZMessage::MessageManager> queue;
        if (attribute)
            attribute->getUnknown(ZMessage::MessageManager::kIID, queue.putVoid());
        // Setting a null attribute ends up here with a null queue, which stops further messages.
        mEventQueue = std::move(queue);
        return ZUtils::kSuccess;
    }
    memberChanged(id, slot);
    return ZUtils::kSuccess;
}

void DeviceBase::addAttribute(ZShell::Attribute* attribute)
{
    if (attribute)
        mAttributes.emplace_back(attribute);
}

void DeviceBase::addOwnedAttribute(ZUtils::Ptr<ZShell::AttributeBase> attribute)
{
    if (!attribute)
        return;
    // A bare pointer is enough, since mAttributes holds a reference until after the destructor
    // body has run.
    mOwned.push_back(attribute.get());
    addAttribute(attribute.get());
}

void DeviceBase::addStandardAttributes()
{
    ZShell::AttributeOwner* owner = this;
    // Only this attribute names the device as its owner; the two below pass null and read mType
    // and mName in place.
    addOwnedAttribute(ZUtils::make<ZShell::UnkAttribute>(EventQueue, 0, nullptr, false, owner));
    addOwnedAttribute(ZUtils::make<ZShell::SymbolIDAttribute>(DeviceType, 0, &mType, true, nullptr));
    addOwnedAttribute(ZUtils::make<ZShell::StringAttribute>(DeviceName, 0, &mName, true, nullptr));
}

void DeviceBase::postEvent(bool down, ZShell::Attribute* attribute)
{
    postMessage(down ? EventPress : EventRelease, attribute);
}

void DeviceBase::postMessage(uint32_t type, ZShell::Attribute* attribute)
{
    if (!mEventQueue)
        return;
    ZMessage::CMessage message;
    if (!message)
        return;
    // The class has several bases, so the pointer is converted to the interface that kIID names.
    Device* self = this;
    message->setType(type);
    message->setInterfaceId(Device::kIID);
    message->addObjectField(EventDevice, self);
    message->addObjectField(EventValue, attribute);
    mEventQueue->post(self, nullptr, message.get());
}

} // namespace ZInput
