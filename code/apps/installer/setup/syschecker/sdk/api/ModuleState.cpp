#include "ModuleState.h"

#include <cstdio>

#include "zsetup/Velmor.h"

namespace ZSetup {
namespace {

void printMessageBox(const std::string& text, const std::string& caption)
{
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

MessageBoxSink messageBoxSink = printMessageBox;

// Not a static object: the clean-up that unloading runs may come after the static
// objects' destructors, and frees it itself.
ModuleState*& statePointer()
{
    static ModuleState* state = new ModuleState;
    return state;
}

// Unloading the library closes the interface, as an explicit clean-up would, and frees
// the module's state (what a library loaded again makes anew).
__attribute__((destructor)) void closeAtUnload()
{
    VELMOR_cleanup();
    delete statePointer();
    statePointer() = nullptr;
}

} // namespace

ModuleState& moduleState()
{
    return *statePointer();
}

MachineInventory& moduleInventory()
{
    ModuleState& state = moduleState();
    if (!state.inventory) {
        if (!state.sources)
            state.sources = std::make_unique<SystemSources>();
        state.inventory = std::make_unique<MachineInventory>(*state.sources);
    }
    return *state.inventory;
}

void setSystemSources(std::unique_ptr<SystemSources> sources)
{
    ModuleState& state = moduleState();
    state.inventory.reset();
    state.sources = std::move(sources);
}

void setMessageBoxSink(MessageBoxSink sink)
{
    messageBoxSink = sink ? sink : printMessageBox;
}

void showMessageBox(const std::string& text, const std::string& caption)
{
    messageBoxSink(text, caption);
}

} // namespace ZSetup
