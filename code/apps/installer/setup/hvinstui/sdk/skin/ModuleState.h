// The skin's module-wide state, one per loaded module, empty or false at load: the
// subclassed main window and page with their previous procedures, the background
// pictures' brushes and paths, the action text, the options panel's and the failure
// page's flags and answers, and the slideshow's page and timer.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "zsetupwindows/Timers.h"
#include "zsetupwindows/WindowModel.h"

namespace HvInstUi {

// The installer's windows.
using namespace ZSetupWindows;

struct ModuleState {
    Window* mainWindow = nullptr;
    WindowProcedure mainPrevious;
    Window* page = nullptr;
    WindowProcedure pagePrevious;
    Window* slideshowPage = nullptr;

    std::optional<Brush> outerBrush;
    std::optional<Brush> innerBrush;
    std::string mainPicturePath;
    std::string pagePicturePath;
    std::string actionText;

    bool optionsButtonActive = false;
    bool optionsPanelOpen = false;
    bool optionsOnly = false;

    bool failurePageActive = false;
    bool installAnyway = false;
    int32_t currentRequirement = 0;
    std::map<int32_t, bool> answers; // requirement number: install anyway

    TimerId slideshowTimer = 0;
};

ModuleState& moduleState();

// Set while a download works; a close request of the main window clears it, which stops
// the download. Read and written from several threads.
std::atomic<bool>& downloadRunning();

// The module as it is at load (the tests' fresh start).
void resetModule();

} // namespace HvInstUi
