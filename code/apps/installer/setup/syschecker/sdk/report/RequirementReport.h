// The requirement report: an XML document describing the machine for the requirements
// server and the offline judgement. The caller picks its sections, and their order, by
// an option string of tokens separated by ";" or spaces ("win32://cpus;win32://memory");
// a repeated token writes its section again, a "registry://" token writes the value of
// one of the checker's own settings, any other token an "UnknownOption" section.
//
// Every element is on a line of its own, indented two spaces a level, each line ended
// by a line feed; leaves are `<String name="...">value</String>`, `<Integer ...>` and
// `<Bool ...>` (True or False). Values are escaped for XML.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "MachineInventory.h"
#include "TaggedText.h"

namespace ZSetup {

struct ReportRequest {
    std::string_view options;
    std::string_view applicationName;
    uint32_t major = 0, minor = 0, product = 0;
    std::string_view language;
    const char* extras = nullptr; // no "Extras" element when null
};

// Walks the inventory's lists (each cursor ends where it started).
WText writeRequirementReport(MachineInventory& inventory, const ReportRequest& request);

// The option string split into its tokens.
std::vector<std::string> splitOptions(std::string_view options);

} // namespace ZSetup
