// The exports of the brand slideshow and of the requirement-failure page.
#include <algorithm>
#include <cstdint>

#include "BrandSlideshow.h"
#include "ExportCall.h"
#include "ModuleState.h"
#include "WindowSkin.h"
#include "hvinstui/Exports.h"

using namespace HvInstUi;

namespace {

constexpr size_t kTextLimit = 1023;

void popPair(std::string& text, std::string& picturePath)
{
    text = popText(kTextLimit);
    picturePath = popText(kTextLimit);
}

// The C library's reading of an int, kept within 32 bits.
int32_t readRequirementNumber(const std::string& text)
{
    int64_t value = readDecimal(text);
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

extern "C" {

void addBrandImageAndText(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    std::string text, path;
    popPair(text, path);
    addBrandPair(std::move(text), std::move(path));
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    ModuleState& state = moduleState();
    if (!state.slideshowTimer)
        state.slideshowTimer = startTimer(kSlidePeriodMilliseconds, slideshowTick);
}

void setBrandImageAndText(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    std::string text, path;
    popPair(text, path);
    clearBrandLists();
    addBrandPair(std::move(text), std::move(path));
    showNextSlide();
    clearBrandLists();
}

void showBrandImageAndText(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    showNextSlide();
}

void showReqFail(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    int32_t number = readRequirementNumber(popText(kTextLimit));
    std::string message = popText(kTextLimit);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    ModuleState& state = moduleState();
    if (auto answer = state.answers.find(number); answer != state.answers.end()) {
        ZSetup::pushString(answer->second ? "success" : "failure");
        return;
    }
    if (Window* page = findPage(mainWindow)) {
        showPageMode(page, PageMode::Failure);
        if (Window* text = page->child(kFailureText))
            text->setText(message);
        setNextButton(mainWindow, "&OK");
        if (Window* install = mainWindow->child(kInstallButton)) {
            install->setText("&Install");
            install->enable(true);
            install->show(true);
        }
    }
    state.currentRequirement = number;
    state.failurePageActive = true;
    state.installAnyway = false;
    ZSetup::pushString("wait");
}

void reqResult(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    ModuleState& state = moduleState();
    if (state.failurePageActive) {
        ZSetup::pushString("wait");
        return;
    }
    state.answers[state.currentRequirement] = state.installAnyway;
    ZSetup::pushString(state.installAnyway ? "success" : "failure");
}

} // extern "C"
