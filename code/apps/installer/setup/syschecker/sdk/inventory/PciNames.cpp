/*
 * Turns numeric PCI ids into readable names by searching the text of the pci.ids list, which the
 * constructor loads once and the lookups then only read. A vendor is found as a line starting with
 * its id. A device is searched for only from its vendor's line onwards, because device ids are
 * unique only within a vendor. Class names come from a fixed switch and need no list.
 */
#include "PciNames.h"

#include <cstdio>

#include "DeviceEnumeration.h"

namespace ZSetup {
namespace {

std::string hex4(uint32_t value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFF);
    return text;
}

// The name after "<id>  " on the line that starts at `at`.
std::string nameOnLine(const std::string& list, size_t at, size_t idLength)
{
    size_t begin = at + idLength;
    while (begin < list.size() && list[begin] == ' ')
        ++begin;
    size_t end = list.find('\n', begin);
    return list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// The line "<prefix><id>" at or after `from`, stopping at the next vendor line.
size_t findLine(const std::string& list, const std::string& prefix, const std::string& id, size_t from, bool inVendor)
{
    // The leading newline ties the match to a line start, and the prefix fixes the depth: "\n\t"
    // plus the id cannot match a subsystem line, which starts with two tabs.
    std::string needle = "\n" + prefix + id + "  ";
    size_t at = list.find(needle, from);
    if (at == std::string::npos)
        return at;
    if (inVendor) {
        // A vendor's devices run until the next line that does not start with a tab.
        for (size_t line = list.find('\n', from + 1); line != std::string::npos && line < at;
             line = list.find('\n', line + 1))
            if (line + 1 < list.size() && list[line + 1] != '\t' && list[line + 1] != '#')
                return std::string::npos;
    }
    return at + 1;
}

} // namespace

PciNames::PciNames(const SystemSources& sources)
{
    for (const char* path : {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"}) {
        if (std::optional<std::string> text = sources.readFile(path)) {
            // The added newline lets the first line match too, since findLine searches for a
            // newline before the id.
            list_ = "\n" + *text;
            break;
        }
    }
}

std::string PciNames::vendor(uint32_t vendorId) const
{
    size_t at = findLine(list_, "", hex4(vendorId), 0, false);
    return at == std::string::npos ? kMissing : nameOnLine(list_, at, 4);
}

std::string PciNames::device(uint32_t vendorId, uint32_t deviceId) const
{
    size_t vendorLine = findLine(list_, "", hex4(vendorId), 0, false);
    if (vendorLine == std::string::npos)
        return kMissing;
    size_t at = findLine(list_, "\t", hex4(deviceId), vendorLine, true);
    // The length 5 covers the tab and four hexadecimal digits; a vendor line has no tab, hence 4
    // there.
    return at == std::string::npos ? kMissing : nameOnLine(list_, at, 5);
}

std::string pciClassName(uint32_t classCode)
{
    switch (classCode >> 16) {
    case 0x01:
        return "Storage";
    case 0x02:
        return "Net";
    case 0x03:
        return "Display";
    case 0x04:
        return "Media";
    case 0x06:
        return "Bridge";
    case 0x08:
        return "System";
    case 0x0C:
        // The subclass decides here: 0x0C0330 shifted by 8 gives 0x0C03, so "USB".
        return (classCode >> 8) == 0x0C00 ? "1394" : (classCode >> 8) == 0x0C03 ? "USB" : "SerialBus";
    default:
        return kMissing;
    }
}

} // namespace ZSetup
