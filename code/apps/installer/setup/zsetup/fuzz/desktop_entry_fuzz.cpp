// libFuzzer target: any bytes as the folder the installer is to install in. A folder
// the desktop entry can hold gives an entry of one line per key whose Exec reads back
// as the folder's program and whose Path reads back as the folder; any other is refused.
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "DesktopEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string folder(reinterpret_cast<const char*>(data), size);
    if (!ZSetupApp::DesktopEntry::writable(folder))
        return 0;
    const std::string program = folder + "/bin/halvoran";
    const std::string text = ZSetupApp::DesktopEntry{"Halvoran", program, folder, ""}.text();
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    if (lines.size() != 7 || lines[3].rfind("Exec=", 0) != 0 || lines[4].rfind("Path=", 0) != 0)
        __builtin_trap();
    if (ZSetupApp::DesktopEntry::execArguments(lines[3].substr(5)) != std::vector<std::string>{program})
        __builtin_trap();
    std::string path;
    const std::string value = lines[4].substr(5);
    for (size_t i = 0; i < value.size(); ++i)
        path += value[i] == '\\' && i + 1 < value.size() ? value[++i] : value[i];
    if (path != folder)
        __builtin_trap();
    return 0;
}
