// The exports of the window skin and the options panel, and the module's unloading.
#include "ExportCall.h"
#include "ModuleState.h"
#include "WindowSkin.h"
#include "hvinstui/Exports.h"
#include "zsetupwindows/Picture.h"

using namespace HvInstUi;

namespace {

// Texts and paths of the skin hold up to 259 characters.
constexpr size_t kTextLimit = 259;

void hideControl(Window* window, int id)
{
    if (!isWindow(window))
        return;
    if (Window* control = window->child(id))
        control->show(false);
}

// The page picture into the page's background picture and the inner brush.
void setInnerBackground(Window* mainWindow, const std::string& path)
{
    std::shared_ptr<const Picture> picture = loadPictureFile(path);
    Window* page = findPage(mainWindow);
    if (!picture || !page)
        return;
    if (Window* control = page->child(kPagePicture))
        control->setPicture(picture);
    moduleState().innerBrush = Brush{picture};
}

// Unloading the module from the process puts the installer's windows back.
__attribute__((destructor)) void unloadModule()
{
    releaseSkin();
}

} // namespace

extern "C" {

void makeControlsTransparent(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    subclassMainWindow(mainWindow);
}

void makeInnerControlsTransparent(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    hideControl(mainWindow, kBackButton);
    Window* page = findPage(mainWindow);
    if (!page)
        return;
    moduleState().slideshowPage = page;
    subclassPage(page);
    if (Window* text = page->child(kRichText))
        text->setExtendedStyle(kExStyleTransparent);
}

void makeInnerControlsTransparentInstalling(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    subclassPage(findPage(mainWindow));
}

void setBackgroundFilename(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    moduleState().mainPicturePath = popText(kTextLimit);
}

void setInnerBackgroundFilename(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    moduleState().pagePicturePath = popText(kTextLimit);
}

void setOuterBackground(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    hideControl(mainWindow, kCancelButton);
    std::shared_ptr<const Picture> picture = loadPictureFile(moduleState().mainPicturePath);
    if (!picture)
        return;
    if (isWindow(mainWindow))
        if (Window* control = mainWindow->child(kMainPicture))
            control->setPicture(picture);
    moduleState().outerBrush = Brush{picture};
}

void setInnerBackgroundStandard(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    setInnerBackground(mainWindow, moduleState().pagePicturePath);
}

// The module carries no progress picture of its own, so the page keeps its background.
void setInnerBackgroundProgress(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
}

void hideInstallDetails(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    hideControl(mainWindow, kBackButton);
    Window* page = findPage(mainWindow);
    hideControl(page, kActionText);
    hideControl(page, kProgressBar);
}

void setInstallText(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::string text = popText(kTextLimit);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    hideControl(mainWindow, kBackButton);
    if (Window* page = findPage(mainWindow))
        if (Window* control = page->child(kInstallText)) {
            control->setText(text);
            control->show(true);
        }
}

void setActionText(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    moduleState().actionText = popText(kTextLimit);
    if (Window* page = findPage(mainWindow))
        if (Window* control = page->child(kActionText))
            control->setText(moduleState().actionText);
}

void enableOptionsButton(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::string edition = popText(kTextLimit);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    ModuleState& state = moduleState();
    if (isWindow(mainWindow) && mainWindow->child(kNextButton)) {
        state.optionsButtonActive = true;
        state.optionsPanelOpen = false;
        setNextButton(mainWindow, "&Options...");
    }
    Window* page = findPage(mainWindow);
    if (!page)
        return;
    if (Window* combo = page->child(kEditionCombo)) {
        combo->clearEntries();
        combo->addEntry("Halvoran");
        if (!edition.empty() && edition[0] == '2')
            combo->addEntry("Halvoran 2");
        combo->select(0);
    }
    applyOptionBits(*page, static_cast<uint32_t>(readDecimal(popText(kTextLimit))));
}

void makeOptionsVisible(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    ModuleState& state = moduleState();
    state.optionsOnly = true;
    state.optionsButtonActive = true;
    state.optionsPanelOpen = false;
    toggleOptionsPanel(mainWindow);
}

void areOptionsVisible(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    ZSetup::pushString(moduleState().optionsPanelOpen ? "yes" : "no");
}

void getOptions(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    Window* mainWindow = enterCall(parentWindow, stringSize, stackTop);
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    Window* page = findPage(mainWindow);
    ZSetup::pushString(std::to_string(page ? readOptionBits(*page) : 0));
}

void unload(void* parentWindow, int stringSize, char*, ZSetupStackNode** stackTop)
{
    enterCall(parentWindow, stringSize, stackTop);
    releaseSkin();
}

} // extern "C"
