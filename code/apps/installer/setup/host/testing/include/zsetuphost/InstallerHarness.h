// Plays the installer host: pushes an export's arguments in reverse order, calls it
// through the installer's convention (with the installer's main window as the parent
// window, none unless given) and pops what it pushed (last pushed first).
#pragma once

#include <string>
#include <vector>

#include "zsetuphost/InstallerStack.h"

namespace ZSetupTest {

class InstallerHarness {
public:
    explicit InstallerHarness(int stringSize = 1024, void* parentWindow = nullptr);
    ~InstallerHarness();
    InstallerHarness(const InstallerHarness&) = delete;
    InstallerHarness& operator=(const InstallerHarness&) = delete;

    void push(const std::string& text);

    // Calls the export with `arguments` in the order the export pops them; returns
    // every text left on the stack, the last pushed first.
    std::vector<std::string> call(ZSetupInstallerExport function, const std::vector<std::string>& arguments);

private:
    int stringSize_;
    void* parentWindow_;
    char variables_[16] = {};
    ZSetupStackNode* top_ = nullptr;
};

} // namespace ZSetupTest
