// The requirements checker's module-wide state: the closed flag, the machine inventory
// (made on first need, destroyed by VELMOR_cleanup) and the result buffers the C
// interface hands out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "IssuePages.h"
#include "MachineInventory.h"
#include "TaggedText.h"

namespace ZSetup {

// A result buffer: each fill allocates a new copy and frees the previous one, so a
// caller that kept an old pointer never reads a later result through it.
template <typename Char>
class ResultBuffer {
public:
    const Char* fill(std::basic_string_view<Char> text)
    {
        auto copy = std::make_unique<Char[]>(text.size() + 1);
        std::copy(text.begin(), text.end(), copy.get());
        copy[text.size()] = 0;
        data_ = std::move(copy);
        return data_.get();
    }
    void clear() { data_.reset(); }

private:
    std::unique_ptr<Char[]> data_;
};

struct ModuleState {
    bool closed = false;
    std::unique_ptr<SystemSources> sources;
    std::unique_ptr<MachineInventory> inventory;
    ResultBuffer<char> defaultOptions;
    ResultBuffer<char16_t> report, serverResponse, issuePage, offlineResponses, keptResponses, offlineResponse,
        popupTitle, popupBody;
    // The issue pages of the latest server answer asked about, built once for it: a
    // caller reads an answer's pages one index at a time.
    WText issuesAnswer;
    std::vector<IssuePage> issuePages;
    bool issuesBuilt = false;
    uint64_t issueBuilds = 0; // how many answers had their pages built
};

ModuleState& moduleState();
// The inventory, probed on first need from the sources (the machine itself unless a
// test gave others).
MachineInventory& moduleInventory();
// Tests read a machine of their own; takes effect for the next inventory.
void setSystemSources(std::unique_ptr<SystemSources> sources);

// How the installer exports show a message box (the installer host has no windows
// here): by default a line on standard error; tests record them.
using MessageBoxSink = void (*)(const std::string& text, const std::string& caption);
void setMessageBoxSink(MessageBoxSink sink);
void showMessageBox(const std::string& text, const std::string& caption);

} // namespace ZSetup
