#include "ModuleState.h"

#include "BrandSlideshow.h"
#include "DownloadState.h"

namespace HvInstUi {

ModuleState& moduleState()
{
    static ModuleState state;
    return state;
}

std::atomic<bool>& downloadRunning()
{
    static std::atomic<bool> running{false};
    return running;
}

void resetModule()
{
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    stopTimer(moduleState().slideshowTimer);
    moduleState() = ModuleState();
    downloadRunning() = false;
    clearBrandLists();
    downloadState().reset();
}

} // namespace HvInstUi
