// Names of PCI vendors and devices from the system's PCI ID list (pci.ids, when it is
// installed), and the names of the PCI class codes the inventory reports.
#pragma once

#include <cstdint>
#include <string>

#include "SystemSources.h"

namespace ZSetup {

class PciNames {
public:
    explicit PciNames(const SystemSources& sources);

    // The vendor's or device's name, or "Missing" when the list lacks it.
    std::string vendor(uint32_t vendorId) const;
    std::string device(uint32_t vendorId, uint32_t deviceId) const;

private:
    std::string list_;
};

// "Net", "USB", "1394", "System" ... for a 24-bit PCI class code.
std::string pciClassName(uint32_t classCode);

} // namespace ZSetup
