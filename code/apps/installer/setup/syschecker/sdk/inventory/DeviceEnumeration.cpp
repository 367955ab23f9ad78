/*
 * Turns what the kernel publishes under /proc and /sys into DeviceInfo records, reading through a
 * SystemSources. collect picks the walker and filter for a kind; the walker builds one record a
 * device and hands it to fillDriver, which looks up the bound driver. No list is stored: count,
 * probe and next each collect afresh, and a DeviceList holds just the count, the cursor and a copy
 * of one device. A cursor can therefore outlive the device it pointed at, and probe checks it
 * again each time. The SystemSources is held by reference and must outlive the object.
 */
#include "DeviceEnumeration.h"

#include "PciNames.h"
#include "TaggedText.h"

namespace ZSetup {

// The header's extern declaration gives this const external linkage; the default member values of
// the records point at it, so a field nobody filled reads as this text.
const char* const kMissing = "Missing";

namespace {

// Walks `text` into numbers split at any of `separators`, at most `limit` of them.
std::vector<uint32_t> numbersOf(std::string_view text, std::string_view separators, size_t limit)
{
    std::vector<uint32_t> numbers;
    // Bounds the work on overlong text: what lies past 512 characters is ignored, and a shorter
    // text passes whole.
    text = text.substr(0, 512);
    size_t begin = 0;
    // Each pass adds one number, so empty text still yields {0}, and "1." yields {1, 0}, since the
    // empty field after the dot counts too.
    while (numbers.size() < limit) {
        size_t end = text.find_first_of(separators, begin);
        std::string_view field =
            text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        uint32_t value = 0;
        for (char c : field) {
            if (c < '0' || c > '9')
                break;
            // Unsigned arithmetic wraps on overflow: "4294967296" comes out as 0.
            value = value * 10 + static_cast<uint32_t>(c - '0');
        }
        numbers.push_back(value);
        if (end == std::string_view::npos)
            break;
        begin = end + 1;
    }
    return numbers;
}

uint32_t hexValue(const std::string& text)
{
    // Base 16 accepts the "0x" that sysfs writes, so "0x8086" gives 0x8086; empty text gives 0.
    return static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

std::string trimmed(std::string text)
{
    size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end + 1 - begin);
}

} // namespace

void parseVersionText(std::string_view text, uint32_t (&numbers)[4])
{
    // The limit of 4 is what keeps the loop below inside the array.
    std::vector<uint32_t> fields = numbersOf(text, ".", 4);
    for (size_t i = 0; i < fields.size(); ++i)
        numbers[i] = fields[i];
}

void parseDateText(std::string_view text, uint32_t& day, uint32_t& month, uint32_t& year)
{
    std::vector<uint32_t> fields = numbersOf(text, "-/", 3);
    // The order of the targets follows the text, month first: "04/15/2021" sets month 4, day 15,
    // year 2021. Fields the text lacks keep the caller's values.
    uint32_t* targets[3] = {&month, &day, &year};
    for (size_t i = 0; i < fields.size(); ++i)
        *targets[i] = fields[i];
}

DeviceEnumeration::DeviceEnumeration(const SystemSources& sources) : sources_(sources) {}

void DeviceEnumeration::kernelVersion(uint32_t (&numbers)[4]) const
{
    std::string release = sources_.readLine("/proc/sys/kernel/osrelease");
    // Cuts the release at its local suffix first. "5.14.0-70.13.1" becomes "5.14.0" and fills
    // three numbers; uncut, the 13 would land in the fourth. With a three-part release the fourth
    // number stays as the caller set it.
    parseVersionText(release.substr(0, release.find_first_of("-+")), numbers);
}

void DeviceEnumeration::fillDriver(const std::string& deviceFolder, DeviceInfo& device) const
{
    // Without a bound driver the record keeps its defaults. Provider and description are copied
    // from the device, so callers must set manufacturer and description before they call this.
    std::string module = sources_.linkName(deviceFolder + "/driver");
    if (module.empty())
        return;
    device.driver.driver = module;
    device.driver.provider = device.manufacturer;
    device.driver.description = device.description;
    std::string version = sources_.readLine("/sys/module/" + module + "/version");
    if (!version.empty())
        parseVersionText(version, device.driver.version);
    else
        kernelVersion(device.driver.version);
}

std::vector<DeviceInfo> DeviceEnumeration::pciDevices(uint32_t classMask, std::vector<uint32_t> classes) const
{
    std::vector<DeviceInfo> devices;
    const std::string bus = "/sys/bus/pci/devices";
    PciNames names(sources_);
    for (const std::string& address : sources_.listFolder(bus)) {
        std::string folder = bus + "/" + address;
        uint32_t code = hexValue(sources_.readLine(folder + "/class"));
        bool wanted = false;
        // A class code holds base class, subclass and programming interface, a byte each. With
        // mask 0xFFFF00 a USB controller 0x0C0330 becomes 0x0C0300 and matches whatever its
        // interface. An entry with bits outside the mask could not match.
        for (uint32_t c : classes)
            wanted = wanted || (code & classMask) == c;
        if (!wanted)
            continue;
        DeviceInfo device;
        uint32_t vendor = hexValue(sources_.readLine(folder + "/vendor"));
        uint32_t product = hexValue(sources_.readLine(folder + "/device"));
        device.classText = pciClassName(code);
        device.name = address;
        device.manufacturer = names.vendor(vendor);
        device.description = names.device(vendor, product);
        fillDriver(folder, device);
        // Has to follow fillDriver, which sets the module name; a device without a driver keeps
        // the default here.
        device.type = device.driver.driver;
        devices.push_back(device);
    }
    return devices;
}

std::vector<std::string> inputDeviceBlocks(const SystemSources& sources)
{
    std::vector<std::string> blocks;
    std::string text = sources.readFile("/proc/bus/input/devices").value_or("");
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find("\n\n", begin);
        // Keeps the newline that ends the block's last line and drops the blank line after it. As
        // the file's last block also ends in a blank line, begin then reaches the size and no
        // empty block is added.
        blocks.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end + 1 - begin));
        begin = end == std::string::npos ? text.size() : end + 2;
    }
    return blocks;
}

std::vector<DeviceInfo> DeviceEnumeration::inputDevices(const char* handler) const
{
    std::vector<DeviceInfo> devices;
    for (const std::string& block : inputDeviceBlocks(sources_)) {
        std::string handlers = keyValue(block, "H: Handlers");
        // The spaces around both sides make this a whole-word test: "sysrq kbd leds" has "kbd", a
        // handler "kbdx" would not count, and the first and last words match too.
        if ((" " + handlers + " ").find(std::string(" ") + handler + " ") == std::string::npos)
            continue;
        DeviceInfo device;
        device.description = keyValue(block, "N: Name");
        device.name = device.description;
        // The path in the block is relative to /sys and names the input node; its "device" link
        // leads to the hardware device that has the driver.
        std::string sysfs = keyValue(block, "S: Sysfs");
        if (!sysfs.empty())
            fillDriver("/sys" + sysfs + "/device", device);
        devices.push_back(device);
    }
    return devices;
}

std::vector<DeviceInfo> DeviceEnumeration::blockDevices(const char* prefix, const char* description) const
{
    std::vector<DeviceInfo> devices;
    for (const std::string& name : sources_.listFolder("/sys/block")) {
        if (name.rfind(prefix, 0) != 0)
            continue;
        DeviceInfo device;
        std::string folder = "/sys/block/" + name + "/device";
        std::string vendor = trimmed(sources_.readLine(folder + "/vendor"));
        std::string model = trimmed(sources_.readLine(folder + "/model"));
        // The outer trim removes the stray space when vendor or model is absent; with both absent
        // the name is empty and the kernel's name, such as "sr0", stands in.
        device.name = trimmed(vendor + " " + model);
        if (device.name.empty())
            device.name = name;
        device.description = description;
        // Assigned only when known, so that the default text survives an absent vendor.
        if (!vendor.empty())
            device.manufacturer = vendor;
        fillDriver(folder, device);
        devices.push_back(device);
    }
    return devices;
}

std::vector<DeviceInfo> DeviceEnumeration::bluetoothDevices() const
{
    std::vector<DeviceInfo> devices;
    for (const std::string& name : sources_.listFolder("/sys/class/bluetooth")) {
        DeviceInfo device;
        std::string folder = "/sys/class/bluetooth/" + name + "/device";
        device.name = name;
        device.description = trimmed(sources_.readLine(folder + "/product"));
        if (device.description.empty())
            device.description = "Bluetooth controller " + name;
        std::string manufacturer = trimmed(sources_.readLine(folder + "/manufacturer"));
        if (!manufacturer.empty())
            device.manufacturer = manufacturer;
        fillDriver(folder, device);
        devices.push_back(device);
    }
    // Registered controllers win: the USB search runs only when there are none, so an adapter is
    // not listed once from each source.
    if (!devices.empty())
        return devices;
    // No controller registered: USB devices whose product names Bluetooth, in any case.
    for (const std::string& name : sources_.listFolder("/sys/bus/usb/devices")) {
        std::string folder = "/sys/bus/usb/devices/" + name;
        std::string product = trimmed(sources_.readLine(folder + "/product"));
        if (lowerAscii(product).find("bluetooth") == std::string::npos)
            continue;
        DeviceInfo device;
        device.name = name;
        device.description = product;
        std::string manufacturer = trimmed(sources_.readLine(folder + "/manufacturer"));
        if (!manufacturer.empty())
            device.manufacturer = manufacturer;
        fillDriver(folder, device);
        devices.push_back(device);
    }
    return devices;
}

std::vector<DeviceInfo> DeviceEnumeration::collect(DeviceKind kind) const
{
    switch (kind) {
    case DeviceKind::Keyboard:
        return inputDevices("kbd");
    case DeviceKind::CdRom:
        return blockDevices("sr", "CD-ROM drive");
    case DeviceKind::Floppy:
        return blockDevices("fd", "Floppy disk drive");
    case DeviceKind::Ieee1394:
        return pciDevices(0xFFFF00, {0x0C0000});
    case DeviceKind::Network:
        return pciDevices(0xFF0000, {0x020000});
    case DeviceKind::Usb:
        return pciDevices(0xFFFF00, {0x0C0300});
    case DeviceKind::Bluetooth:
        return bluetoothDevices();
    case DeviceKind::System:
        // The mask keeps just the base class, so all bridges (0x06) and base system peripherals
        // (0x08) match: 0x060400 becomes 0x060000.
        return pciDevices(0xFF0000, {0x060000, 0x080000});
    }
    return {};
}

void DeviceEnumeration::count(DeviceKind kind, DeviceList& list) const
{
    list.count = static_cast<uint32_t>(collect(kind).size());
    list.cursor = 0;
    list.current = DeviceInfo();
    // The probe collects a second time, so the devices may differ from those just counted.
    if (list.count != 0)
        probe(kind, list);
}

void DeviceEnumeration::probe(DeviceKind kind, DeviceList& list) const
{
    list.current = DeviceInfo();
    std::vector<DeviceInfo> devices = collect(kind);
    // The count may be stale when a device has gone since; a cursor past the end then leaves the
    // defaults.
    if (list.cursor < devices.size())
        list.current = devices[list.cursor];
}

void DeviceEnumeration::next(DeviceKind kind, DeviceList& list) const
{
    if (list.count == 0)
        return;
    // Wraps by the stored count, which is not refreshed here: with 3 devices, cursor 2 goes to 0.
    // The test above also keeps the modulo from dividing by zero.
    list.cursor = (list.cursor + 1) % list.count;
    probe(kind, list);
}

DeviceInfo DeviceEnumeration::single(DeviceKind kind) const
{
    std::vector<DeviceInfo> devices = collect(kind);
    if (devices.empty())
        return {};
    // Keyboard and IEEE 1394 take the first device found, the other kinds the last.
    return kind == DeviceKind::Keyboard || kind == DeviceKind::Ieee1394 ? devices.front() : devices.back();
}

} // namespace ZSetup
