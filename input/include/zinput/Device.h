// Input devices: keyboards, mice, joysticks, game pads and the virtual devices of input
// mappings. Every device is an attribute provider whose keys, buttons and axes are
// attributes named by input symbols (Symbols.h); a device with an event queue posts a
// press or release message for every key or button that changes.
//
//     ZUtils::Ptr<ZInput::InputManager> manager(ZInput::CInputManager::kCLSID);
//     uint32_t mask = 0, added = 0, removed = 0;
//     manager->getChanges(&mask, &added, &removed);
//     ZUtils::Ptr<ZInput::Device> keyboard;
//     manager->findDevice(ZInput::DeviceTypeKeyboard, keyboard.put());
//     ZUtils::Ptr<ZShell::Attribute> space;
//     keyboard->getAttribute(ZInput::KeySPACE, 0, space.put());
//     keyboard->update();          // polls; space->getFloat() is 1.0 while held
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZInput {

// No device at the port, or none of the type.
inline constexpr ZUtils::Result kNoSuchDevice = ZUtils::resultCode(0x80040801);
// InputManager::getChanges: ports were added or removed.
inline constexpr ZUtils::Result kDevicesChanged = 1;

class Device : public ZShell::AttributeProvider {
public:
    Z_INTERFACE(Device, ZShell::AttributeProvider, "{251DE930-EDC7-11D7-9C53-0050DADF7A2A}");

    // The device type symbol (DeviceTypeKeyboard ...).
    virtual uint32_t getType() = 0;
    virtual const char* getName() = 0;
    virtual bool isConnected() = 0;
    // Polls the device and posts its events.
    virtual ZUtils::Result update() = 0;
};

class InputManager : public ZUtils::Unknown {
public:
    Z_INTERFACE(InputManager, ZUtils::Unknown, "{B5F438F2-B4F1-4741-8530-1829C57AAFC9}");

    // The native window record, whose first 32-bit field is the window handle. The
    // first call enumerates the devices; later calls do nothing.
    virtual ZUtils::Result initialize(const void* windowRecord) = 0;
    virtual uint32_t getDeviceCount() = 0;
    // Bit n stands for port n.
    virtual uint32_t getDeviceMask() = 0;
    // The client's mask in and out: kDevicesChanged when ports were added or removed,
    // else 0.
    virtual ZUtils::Result getChanges(uint32_t* mask, uint32_t* added, uint32_t* removed) = 0;
    virtual ZUtils::Result getDevice(uint32_t port, Device** out) = 0;
    virtual ZUtils::Result findDevice(uint32_t type, Device** out) = 0;
    virtual ZUtils::Result update() = 0;
};

class CInputManager : public ZUtils::Ptr<InputManager> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{B31E7CAF-ED1C-4511-946A-D4710CE76F0C}");
    CInputManager() : Ptr(kCLSID) {}
};

// Told by a listed device when it is destroyed, so that its port entry is emptied.
class DeviceHolder : public ZUtils::Unknown {
public:
    Z_INTERFACE(DeviceHolder, ZUtils::Unknown, "{D61DBA3D-653E-11DD-8658-001BFC65C205}");

    virtual ZUtils::Result deviceDestroyed(uint32_t port, Device* device) = 0;
};

// An analogue attribute with a dead zone: values within it read 0, the rest is
// stretched so that a raw ±1 still reads ±1.
class DeadZoneAttribute : public ZShell::Attribute {
public:
    Z_INTERFACE(DeadZoneAttribute, ZShell::Attribute, "{A0B70258-C4AA-40D8-84BE-F729B4A715AB}");

    virtual float getRawFloat() = 0;
    virtual ZUtils::Result reservedRawQuery(void* out) = 0;
    virtual ZUtils::Result getRawVec2f(ZMath::Vec2<float>& out) = 0;
    virtual float getDeadZone() = 0;
    virtual ZUtils::Result setDeadZone(float deadZone) = 0;
};

// Compound attributes: values computed from other attributes.
class ScaledAttribute : public ZShell::Attribute {
public:
    Z_INTERFACE(ScaledAttribute, ZShell::Attribute, "{F4FF2000-AC98-11DB-839E-00A0C9302C7B}");

    virtual ZUtils::Result setScale(float scale) = 0;
    virtual float getScale() = 0;
    virtual ZUtils::Result setSourceAttribute(ZShell::Attribute* attribute) = 0;
    virtual ZUtils::Result getSourceAttribute(ZShell::Attribute** out) = 0;
};

class VectorAttribute : public ZShell::Attribute {
public:
    Z_INTERFACE(VectorAttribute, ZShell::Attribute, "{0C99F200-AC9C-11DB-839E-00A0C9302C7B}");

    virtual ZUtils::Result setAxis(uint32_t index, ZShell::Attribute* attribute) = 0;
    virtual ZUtils::Result getAxis(uint32_t index, ZShell::Attribute** out) = 0;
};

// A run-time binding to the attribute of the same id and slot of a device.
class BindAttribute : public ZShell::Attribute {
public:
    Z_INTERFACE(BindAttribute, ZShell::Attribute, "{B0C9FD80-AE17-11DB-839E-00A0C9302C7B}");

    virtual ZUtils::Result unbind() = 0;
    virtual ZUtils::Result bind(ZShell::AttributeProvider* provider) = 0;
};

class CompoundAttribute : public ZShell::Attribute {
public:
    Z_INTERFACE(CompoundAttribute, ZShell::Attribute, "{052CC780-AC89-11DB-839E-00A0C9302C7B}");

    virtual ZUtils::Result getSources(ZUtils::UnknownCollector** out) = 0;
    virtual ZUtils::Result addSource(ZShell::Attribute* attribute) = 0;
    virtual ZUtils::Result removeSource(ZShell::Attribute* attribute) = 0;
};

inline constexpr ZUtils::UUID kScaleValueClass = ZUtils::UUID::literal("{26D8C783-AC8E-11DB-839E-00A0C9302C7B}");
inline constexpr ZUtils::UUID kMinValueClass = ZUtils::UUID::literal("{26D8C780-AC8E-11DB-839E-00A0C9302C7B}");
inline constexpr ZUtils::UUID kMaxValueClass = ZUtils::UUID::literal("{26D8C781-AC8E-11DB-839E-00A0C9302C7B}");
inline constexpr ZUtils::UUID kSumValueClass = ZUtils::UUID::literal("{26D8C782-AC8E-11DB-839E-00A0C9302C7B}");
inline constexpr ZUtils::UUID kVectorValueClass = ZUtils::UUID::literal("{26D8C784-AC8E-11DB-839E-00A0C9302C7B}");
inline constexpr ZUtils::UUID kBindValueClass = ZUtils::UUID::literal("{26D8C785-AC8E-11DB-839E-00A0C9302C7B}");

// A virtual device: the physical devices of chosen types and ports, polled together,
// and mapped attributes (above all bindings) read whatever device is present.
class InputMapping : public Device {
public:
    Z_INTERFACE(InputMapping, Device, "{2AD5F280-AF82-11DB-839E-00A0C9302C7B}");

    virtual ZUtils::Result activate() = 0;
    virtual ZUtils::Result deactivate() = 0;
    virtual bool isActive() = 0;
    virtual ZUtils::Result setInputManager(InputManager* manager) = 0;
    virtual ZUtils::Result getInputManager(InputManager** out) = 0;
    virtual ZUtils::Result getDeviceTypes(ZUtils::SymbolIDCollector** out) = 0;
    virtual ZUtils::Result addDeviceType(uint32_t type) = 0;
    virtual ZUtils::Result removeDeviceType(uint32_t type) = 0;
    virtual ZUtils::Result getPorts(ZUtils::UInt32Collector** out) = 0;
    virtual ZUtils::Result addPort(uint32_t port) = 0;
    virtual ZUtils::Result removePort(uint32_t port) = 0;
    virtual ZUtils::Result addAttribute(ZShell::Attribute* attribute) = 0;
    virtual ZUtils::Result removeAttribute(ZShell::Attribute* attribute) = 0;
};

class CInputMapping : public ZUtils::Ptr<InputMapping> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{BF331D80-AF88-11DB-839E-00A0C9302C7B}");
    CInputMapping() : Ptr(kCLSID) {}
};

} // namespace ZInput
