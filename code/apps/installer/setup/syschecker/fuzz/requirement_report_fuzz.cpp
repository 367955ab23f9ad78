// libFuzzer target: a machine whose files hold the input (parted by NUL bytes into
// /proc/cpuinfo, /etc/os-release, /proc/meminfo and /proc/mounts) taken into an
// inventory and written as a requirement report, which must be well-formed: only
// characters XML holds, as UTF-8, and no NUL.
#include <stddef.h>
#include <stdint.h>

#include <map>
#include <string_view>

#include "MachineInventory.h"
#include "RequirementReport.h"
#include "SystemSources.h"

namespace {

// A machine of files in memory; nothing else is there.
class FuzzMachine : public ZSetup::SystemSources {
public:
    FuzzMachine() : SystemSources("/fuzz-machine") {}
    std::map<std::string, std::string> files;

    std::optional<std::string> readFile(const std::string& path) const override
    {
        auto found = files.find(path);
        return found == files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::vector<std::string> listFolder(const std::string&) const override { return {}; }
    std::string linkName(const std::string&) const override { return {}; }
    std::optional<std::string> environment(const char*) const override { return std::nullopt; }
    std::optional<VolumeSpace> volumeSpace(const std::string&) const override { return std::nullopt; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view input(reinterpret_cast<const char*>(data), size);
    FuzzMachine machine;
    for (const char* path : {"/proc/cpuinfo", "/etc/os-release", "/proc/meminfo", "/proc/mounts"}) {
        size_t end = input.find('\0');
        machine.files[path] = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    ZSetup::MachineInventory inventory(machine);
    ZSetup::ReportRequest request;
    request.options = "win32://cpus;win32://memory;win32://fixeddrives;win32://system;win32://localization";
    request.applicationName = "Halvoran";
    request.language = "eng";
    ZSetup::WText report = ZSetup::writeRequirementReport(inventory, request);
    for (char16_t c : report)
        if ((c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c == 0xFFFE || c == 0xFFFF)
            __builtin_trap();
    return 0;
}
