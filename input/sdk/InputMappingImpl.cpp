/*
 * Filters the input manager's devices by type and port and keeps the accepted ones in mDevices,
 * bound to the mapping's attributes. update drives this: it asks the manager for changes, unbinds,
 * edits the device list, binds again, passes on the event queue and then polls the held devices.
 * Activity is kept twice, as mActive (the state acted on) and mActiveValue (the memory behind the
 * client's attribute); attributeChanged brings the first into line when a client writes the
 * second. Deactivating or changing the manager empties the device list and leaves later updates to
 * fill it.
 */
#include "InputMappingImpl.h"

#include <algorithm>

#include "AttributeLists.h"
#include "StoredLists.h"
#include "zinput/Symbols.h"
#include "zmessage/MessageManager.h"
#include "zutils/Collectors.h"

namespace ZInput {

namespace {

// persist refuses any other number, so data stored under a different version does not load.
constexpr uint32_t kStoredVersion = 1;

template <class T>
ZUtils::Result removeFirst(std::vector<T>& list, const T& value)
{
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end())
        return ZUtils::kFailure;
    // Only the first match goes, and the others keep their order.
    list.erase(found);
    return ZUtils::kSuccess;
}

// Hands the values out in a new collector of the class `Made`.
template <class Made, class Collector>
ZUtils::Result handOutValues(const std::vector<uint32_t>& values, Collector** out)
{
    *out = nullptr;
    Made collector;
    if (!collector)
        return ZUtils::kFailure;
    collector->add(static_cast<uint32_t>(values.size()), values.data());
    *out = collector.detach();
    return ZUtils::kSuccess;
}

} // namespace

InputMappingImpl::InputMappingImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer)
{
    // If no manager comes back, update has nothing to ask and returns success until
    // setInputManager supplies one.
    ZUtils::PtrBase::createInstance(CInputManager::kCLSID, nullptr, InputManager::kIID, mManager.putVoid());
}

InputMappingImpl::~InputMappingImpl()
{
    // Attributes that clients still hold no longer reach the mapping.
    if (mActiveAttribute)
        mActiveAttribute->detach();
    if (mQueueAttribute)
        mQueueAttribute->detach();
}

uint32_t InputMappingImpl::getType()
{
    return DeviceTypeVirtual;
}

ZUtils::Result InputMappingImpl::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    ZShell::AttributeOwner* owner = this;
    if (id == DeviceActive && slot == 0) {
        if (mActiveAttribute) {
            mActiveAttribute->addRef();
        } else {
            // detach passes the new attribute's reference to the caller, and the mapping keeps a
            // bare pointer. Later requests therefore have to addRef it, as above.
            mActiveAttribute =
                ZUtils::make<ZShell::BoolAttribute>(DeviceActive, 0, &mActiveValue, false, owner).detach();
            if (!mActiveAttribute)
                return ZUtils::kFailure;
        }
        *out = mActiveAttribute;
        return ZUtils::kSuccess;
    }
    if (id == EventQueue && slot == 0) {
        if (mQueueAttribute) {
            mQueueAttribute->addRef();
        } else {
            mQueueAttribute =
                ZUtils::make<ZShell::UnkAttribute>(EventQueue, 0, mEventQueue.get(), false, owner).detach();
            if (!mQueueAttribute)
                return ZUtils::kFailure;
        }
        *out = mQueueAttribute;
        return ZUtils::kSuccess;
    }
    return findAttribute(mAttributes, id, slot, out);
}

// The active flag first, then the mapping's attributes.
ZUtils::Result InputMappingImpl::getAttributes(ZUtils::UnknownCollector** out)
{
    ZUtils::Ptr<ZShell::Attribute> active;
    // Going through getAttribute makes the list share the one active attribute. The event queue
    // attribute is not listed.
    getAttribute(DeviceActive, 0, active.put());
    return collectAttributes(active.get(), mAttributes, out);
}

void InputMappingImpl::unbindAll()
{
    for (const ZUtils::Ptr<ZShell::Attribute>& attribute : mAttributes) {
        ZUtils::Ptr<BindAttribute> binding;
        // An entry can be empty until onLoaded has run, and an attribute need not be a binding;
        // both cases are passed over.
        if (attribute && ZUtils::succeeded(binding.query(attribute.get())))
            binding->unbind();
    }
}

void InputMappingImpl::bindAll()
{
    for (const ZUtils::Ptr<ZShell::Attribute>& attribute : mAttributes) {
        ZUtils::Ptr<BindAttribute> binding;
        if (!attribute || ZUtils::failed(binding.query(attribute.get())))
            continue;
        for (const auto& device : mDevices)
            binding->bind(device.second.get());
    }
}

void InputMappingImpl::forgetDevices()
{
    // Bindings let go first, while the devices are still held here. The mask is cleared with the
    // list so that the two agree when update next hands the mask to getChanges.
    unbindAll();
    mDevices.clear();
    mDeviceMask = 0;
}

void InputMappingImpl::handOutEventQueue()
{
    for (const auto& device : mDevices) {
        ZUtils::Ptr<ZShell::Attribute> queue;
        if (ZUtils::succeeded(device.second->getAttribute(EventQueue, 0, queue.put())))
            queue->setUnknown(mEventQueue.get());
    }
}

bool InputMappingImpl::acceptsType(uint32_t type) const
{
    // An empty type list accepts nothing, whereas an empty port list accepts every port in update.
    return std::find(mDeviceTypes.begin(), mDeviceTypes.end(), type) != mDeviceTypes.end();
}

ZUtils::Result InputMappingImpl::update()
{
    if (!mActive || !mManager)
        return ZUtils::kSuccess;
    uint32_t added = 0, removed = 0;
    if (mManager->getChanges(&mDeviceMask, &added, &removed) == kDevicesChanged) {
        // Bindings are cleared before the list changes, so none is left on a device about to be
        // dropped; bindAll then rebuilds them from the whole new list.
        unbindAll();
        // Bit n of `removed` stands for port n: with removed = 0x4, only devices from port 2 go.
        // The test against 32 keeps the shift inside the mask's width, beyond which it is
        // undefined.
        std::erase_if(mDevices,
                      [removed](const auto& device) { return device.first < 32 && (removed >> device.first) & 1u; });
        for (uint32_t port = 0; port < 32; ++port) {
            if (!((added >> port) & 1u))
                continue;
            ZUtils::Ptr<Device> device;
            if (ZUtils::failed(mManager->getDevice(port, device.put())) || !device)
                continue;
            bool portAccepted = mPorts.empty() || std::find(mPorts.begin(), mPorts.end(), port) != mPorts.end();
            // Compared by pointer: a new device reported on ports 2 and 5 at once is held once,
            // under port 2, which is visited first.
            bool listed = std::any_of(mDevices.begin(), mDevices.end(),
                                      [&device](const auto& held) { return held.second.get() == device.get(); });
            if (acceptsType(device->getType()) && portAccepted && !listed)
                mDevices.emplace_back(port, std::move(device));
        }
        bindAll();
        handOutEventQueue();
    }
    // Runs on every active update, changed or not, so a device gathered above is polled in the
    // same call.
    for (const auto& device : mDevices)
        device.second->update();
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::activate()
{
    // Both flags move together, so attributeChanged finds no difference afterwards. No device is
    // gathered here; that waits for the next update.
    mActiveValue = true;
    mActive = true;
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::deactivate()
{
    if (!mActive)
        return ZUtils::kSuccess;
    mActiveValue = false;
    mActive = false;
    forgetDevices();
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::setInputManager(InputManager* manager)
{
    mManager = manager;
    // The held devices and the mask came from the manager set before, so they are dropped even if
    // the same manager is set again.
    forgetDevices();
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::getDeviceTypes(ZUtils::SymbolIDCollector** out)
{
    return handOutValues<ZUtils::CSymbolIDCollector>(mDeviceTypes, out);
}

ZUtils::Result InputMappingImpl::addDeviceType(uint32_t type)
{
    // Adding a type twice leaves one entry, so one removeDeviceType undoes it.
    if (!acceptsType(type))
        mDeviceTypes.push_back(type);
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::removeDeviceType(uint32_t type)
{
    return removeFirst(mDeviceTypes, type);
}

ZUtils::Result InputMappingImpl::getPorts(ZUtils::UInt32Collector** out)
{
    return handOutValues<ZUtils::CUInt32Collector>(mPorts, out);
}

ZUtils::Result InputMappingImpl::addPort(uint32_t port)
{
    if (std::find(mPorts.begin(), mPorts.end(), port) == mPorts.end())
        mPorts.push_back(port);
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::removePort(uint32_t port)
{
    return removeFirst(mPorts, port);
}

ZUtils::Result InputMappingImpl::addAttribute(ZShell::Attribute* attribute)
{
    if (!attribute)
        return ZUtils::kFailure;
    auto same = [attribute](const ZUtils::Ptr<ZShell::Attribute>& held) { return held.get() == attribute; };
    if (std::none_of(mAttributes.begin(), mAttributes.end(), same))
        mAttributes.emplace_back(attribute);
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::removeAttribute(ZShell::Attribute* attribute)
{
    auto found =
        std::find_if(mAttributes.begin(), mAttributes.end(),
                     [attribute](const ZUtils::Ptr<ZShell::Attribute>& held) { return held.get() == attribute; });
    if (found == mAttributes.end())
        return ZUtils::kFailure;
    mAttributes.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CInputMapping::kCLSID;
    info->version = kStoredVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kStoredVersion)
        return ZUtils::kFailure;
    // The same calls read and write, so their order is the stored format. After the first failure
    // the remaining fields are skipped and that failure is returned.
    ZUtils::Result result = codec->codeBool("active", &mActive);
    if (ZUtils::succeeded(result))
        result = codeSymbolList(codec, "devTypes", mDeviceTypes);
    if (ZUtils::succeeded(result))
        result = codeUInt32List(codec, "ports", mPorts);
    if (ZUtils::succeeded(result))
        result = codeAttributeList(codec, "attributes", mAttributes);
    return result;
}

ZUtils::Result InputMappingImpl::onLoaded()
{
    dropEmpty(mAttributes);
    // persist fills only mActive. Without this copy the client's attribute would show the value
    // from before loading, and its next change notice could switch the mapping the wrong way.
    mActiveValue = mActive;
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute*)
{
    // The pointer is not counted, so it must be cleared here, or the next getAttribute would
    // addRef an attribute that is gone.
    if (slot == 0 && id == DeviceActive)
        mActiveAttribute = nullptr;
    else if (slot == 0 && id == EventQueue)
        mQueueAttribute = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result InputMappingImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    if (slot != 0)
        return ZUtils::kSuccess;
    // The attribute has already written mActiveValue by now: false against an mActive of true
    // means the client asked to deactivate. Both calls make the flags equal, so a repeated notice
    // does nothing.
    if (id == DeviceActive && mActiveValue != mActive)
        return mActiveValue ? activate() : deactivate();
    if (id == EventQueue) {
        ZUtils::Ptr<ZMessage::MessageManager> queue;
        // A null attribute leaves `queue` empty, which clears mEventQueue. Held devices get the
        // result at once, later ones from update.
        if (attribute)
            attribute->getUnknown(ZMessage::MessageManager::kIID, queue.putVoid());
        mEventQueue = queue.get();
        handOutEventQueue();
    }
    return ZUtils::kSuccess;
}

} // namespace ZInput
