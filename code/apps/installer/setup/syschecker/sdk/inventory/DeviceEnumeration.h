// The devices of the machine inventory and the driver record of each: on Linux the
// PCI bus (/sys/bus/pci/devices, by class code), the input devices
// (/proc/bus/input/devices), the block devices (/sys/block) and the Bluetooth
// controllers (/sys/class/bluetooth, else USB devices that name themselves Bluetooth).
// The driver of a device is its kernel module; its version is the module's own or,
// for modules built with the kernel, the kernel release.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "SystemSources.h"

namespace ZSetup {

extern const char* const kMissing;

struct DriverRecord {
    std::string driver = kMissing;
    std::string provider = kMissing;
    std::string description = kMissing;
    uint32_t version[4] = {0, 0, 0, 0}; // Major, Minor, Product, Build
    uint32_t day = 0, month = 0, year = 0;
};

// "1.2" fills Major and Minor and leaves the others as they were; a field is its leading
// digits (0 without); fields after the fourth are dropped.
void parseVersionText(std::string_view text, uint32_t (&numbers)[4]);
// Month, day and year separated by "-" or "/", the year as written.
void parseDateText(std::string_view text, uint32_t& day, uint32_t& month, uint32_t& year);

// One device as the report describes it.
struct DeviceInfo {
    std::string classText = kMissing;
    std::string name = kMissing;
    std::string description = kMissing;
    std::string manufacturer = kMissing;
    std::string type = kMissing; // the service (kernel module) of a USB controller
    DriverRecord driver;
};

// A list of devices: its count, the cursor and the member at the cursor.
struct DeviceList {
    uint32_t count = 0;
    uint32_t cursor = 0;
    DeviceInfo current;
};

// The kinds of device lists and single devices of the inventory.
enum class DeviceKind { Keyboard, CdRom, Floppy, Ieee1394, Network, Usb, Bluetooth, System };

// The blocks of /proc/bus/input/devices, one an input device ("N: Name=...", "H:
// Handlers=...", "B: KEY=..." lines).
std::vector<std::string> inputDeviceBlocks(const SystemSources& sources);

class DeviceEnumeration {
public:
    explicit DeviceEnumeration(const SystemSources& sources);

    // Every device of a kind, in search order (bus address, then device name).
    std::vector<DeviceInfo> collect(DeviceKind kind) const;

    // The kernel release as four numbers (the version of modules built with it).
    void kernelVersion(uint32_t (&numbers)[4]) const;

    // Counts a list and probes the member at its cursor; next advances the cursor
    // (wrapping to 0) and probes again. Nothing happens to an empty list.
    void count(DeviceKind kind, DeviceList& list) const;
    void probe(DeviceKind kind, DeviceList& list) const;
    void next(DeviceKind kind, DeviceList& list) const;

    // The single devices: the last one found (keyboard: the first) or the defaults.
    DeviceInfo single(DeviceKind kind) const;

private:
    std::vector<DeviceInfo> pciDevices(uint32_t classMask, std::vector<uint32_t> classes) const;
    std::vector<DeviceInfo> inputDevices(const char* handler) const;
    std::vector<DeviceInfo> blockDevices(const char* prefix, const char* description) const;
    std::vector<DeviceInfo> bluetoothDevices() const;
    void fillDriver(const std::string& deviceFolder, DeviceInfo& device) const;

    const SystemSources& sources_;
};

} // namespace ZSetup
