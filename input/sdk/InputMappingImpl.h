// The input mapping: a virtual device that gathers the physical devices of chosen
// types and ports, keeps them polled, hands them its event queue, and offers mapped
// attributes (above all bindings) that read whatever device is present.
#pragma once

#include <stdint.h>

#include <vector>

#include "zattributes/TypedAttributes.h"
#include "zinput/Device.h"
#include "zio/Persistent.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZInput {

class InputMappingImpl final
    : public ZUtils::ImplementAggregatable<InputMapping, ZIO::Persistent, ZShell::AttributeOwner> {
public:
    explicit InputMappingImpl(ZUtils::Unknown* outer);
    ~InputMappingImpl() override;

    ZUtils::Result getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out) override;
    ZUtils::Result getAttributes(ZUtils::UnknownCollector** out) override;
    uint32_t getType() override;
    const char* getName() override { return "virtual"; }
    bool isConnected() override { return true; }
    ZUtils::Result update() override;

    ZUtils::Result activate() override;
    ZUtils::Result deactivate() override;
    bool isActive() override { return mActive; }
    ZUtils::Result setInputManager(InputManager* manager) override;
    ZUtils::Result getInputManager(InputManager** out) override { return ZUtils::handOut(mManager, out); }
    ZUtils::Result getDeviceTypes(ZUtils::SymbolIDCollector** out) override;
    ZUtils::Result addDeviceType(uint32_t type) override;
    ZUtils::Result removeDeviceType(uint32_t type) override;
    ZUtils::Result getPorts(ZUtils::UInt32Collector** out) override;
    ZUtils::Result addPort(uint32_t port) override;
    ZUtils::Result removePort(uint32_t port) override;
    ZUtils::Result addAttribute(ZShell::Attribute* attribute) override;
    ZUtils::Result removeAttribute(ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    ZUtils::Result attributeAdded(uint32_t, uint32_t, ZShell::Attribute*) override { return ZUtils::kSuccess; }
    ZUtils::Result attributeRemoved(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;
    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

private:
    void unbindAll();
    void bindAll();
    void forgetDevices();
    void handOutEventQueue();
    bool acceptsType(uint32_t type) const;

    ZUtils::Ptr<InputManager> mManager;
    std::vector<uint32_t> mDeviceTypes;
    std::vector<uint32_t> mPorts;
    std::vector<ZUtils::Ptr<ZShell::Attribute>> mAttributes;
    // Connected devices with the port each came from.
    std::vector<std::pair<uint32_t, ZUtils::Ptr<Device>>> mDevices;
    uint32_t mDeviceMask = 0;
    bool mActive = true;
    bool mActiveValue = true;
    ZUtils::Ptr<ZUtils::Unknown> mEventQueue;
    // Made on first request; not counted (they tell the mapping when they go).
    ZShell::BoolAttribute* mActiveAttribute = nullptr;
    ZShell::UnkAttribute* mQueueAttribute = nullptr;
};

} // namespace ZInput
