#include "WindowSkin.h"

#include <array>

#include "DialogTemplates.h"
#include "ModuleState.h"
#include "zsetupwindows/Picture.h"

namespace HvInstUi {
namespace {

struct OptionControl {
    uint32_t bit;
    int box;
    int label;
};

// Bit 16 is the combo box's second entry.
constexpr std::array<OptionControl, 5> kOptionBoxes = {{
    {1, 2125, 2126},
    {2, 2127, 2128},
    {4, 2129, 2130},
    {8, 2133, 2134},
    {32, 2135, 2136},
}};
constexpr uint32_t kSecondEditionBit = 16;
constexpr int kStartBox = 2133;

void showControl(Window* page, int id, bool visible)
{
    if (Window* control = page->child(id))
        control->show(visible);
}

// A window that had no procedure of its own had the default one.
intptr_t callPrevious(const WindowProcedure& previous, Window& window, const Message& message)
{
    return previous ? previous(window, message) : defaultProcedure(window, message);
}

// Transparent background; the brush aligned so that the picture shows through in place.
intptr_t paintTransparent(Window& window, const Message& message, const std::optional<Brush>& brush)
{
    if (message.context)
        message.context->transparentBackground = true;
    if (!brush)
        return reinterpret_cast<intptr_t>(stockNullBrush());
    if (message.context && message.control) {
        Point corner = message.control->originIn(&window);
        message.context->brushOrigin = {-corner.x, -corner.y};
    }
    return reinterpret_cast<intptr_t>(&*brush);
}

// Ends the failure page: the page back to normal, button 1 the options button again.
void endFailurePage(Window& mainWindow)
{
    showPageMode(findPage(&mainWindow), PageMode::Normal);
    setNextButton(&mainWindow, "&Options...");
    if (Window* install = mainWindow.child(kInstallButton))
        install->show(false);
    moduleState().failurePageActive = false;
}

} // namespace

Window* findPage(Window* mainWindow)
{
    return isWindow(mainWindow) ? mainWindow->firstChildOfClass(kDialogClass) : nullptr;
}

void showPageMode(Window* page, PageMode mode)
{
    if (!isWindow(page))
        return;
    bool options = mode == PageMode::Options;
    bool normal = mode == PageMode::Normal;
    bool optionsOnly = moduleState().optionsOnly;
    for (const OptionControl& option : kOptionBoxes) {
        if (optionsOnly && option.box == kStartBox)
            continue;
        showControl(page, option.box, options);
        showControl(page, option.label, options);
    }
    showControl(page, kEditionCombo, options);
    showControl(page, kEditionLabel, options);
    for (int id : {kBrandPicture, kBrandText, kActionText, kProgressBar})
        showControl(page, id, normal);
    showControl(page, kFailureText, mode == PageMode::Failure);
}

uint32_t readOptionBits(Window& page)
{
    uint32_t bits = 0;
    for (const OptionControl& option : kOptionBoxes)
        if (Window* box = page.child(option.box); box && box->checked())
            bits |= option.bit;
    if (Window* combo = page.child(kEditionCombo); combo && combo->selection() == 1)
        bits |= kSecondEditionBit;
    return bits;
}

void applyOptionBits(Window& page, uint32_t bits)
{
    for (const OptionControl& option : kOptionBoxes)
        if (Window* box = page.child(option.box); box && (bits & option.bit))
            box->setChecked(true);
    if (Window* combo = page.child(kEditionCombo); combo && (bits & kSecondEditionBit))
        combo->select(1);
}

std::shared_ptr<const Picture> loadPictureFile(const std::string& path)
{
    // The system's loader takes paths of up to 260 characters.
    if (path.empty() || path.size() > 260)
        return nullptr;
    return loadPicture(path);
}

void setNextButton(Window* mainWindow, const char* text)
{
    if (!isWindow(mainWindow))
        return;
    if (Window* button = mainWindow->child(kNextButton)) {
        button->setText(text);
        button->enable(true);
    }
}

void toggleOptionsPanel(Window* mainWindow)
{
    ModuleState& state = moduleState();
    if (state.optionsPanelOpen) {
        if (state.optionsOnly && isWindow(mainWindow))
            mainWindow->show(false);
        setNextButton(mainWindow, "&Options...");
        showPageMode(findPage(mainWindow), PageMode::Normal);
    } else {
        setNextButton(mainWindow, "&Apply");
        showPageMode(findPage(mainWindow), PageMode::Options);
    }
    state.optionsPanelOpen = !state.optionsPanelOpen;
}

intptr_t outerWindowProc(Window& window, const Message& message)
{
    ModuleState& state = moduleState();
    // A copy: releaseSkin forgets the state's one.
    WindowProcedure previous = state.mainPrevious;
    switch (message.kind) {
    case MessageKind::NcHitTest: {
        intptr_t answer = callPrevious(previous, window, message);
        return answer == kHitClient ? kHitCaption : answer;
    }
    case MessageKind::CtlColorDlg:
        if (message.control == &window)
            break;
        return paintTransparent(window, message, state.outerBrush);
    case MessageKind::CtlColorBtn:
    case MessageKind::CtlColorStatic:
        return paintTransparent(window, message, state.outerBrush);
    default:
        break;
    }

    if (state.failurePageActive && message.kind == MessageKind::Command) {
        if (message.command == kInstallButton) {
            MessageBoxAnswer answer =
                messageBox({&window, "Are you really sure you want to install the unsupported product?", "Halvoran",
                            MessageBoxButtons::YesNo, false});
            if (answer == MessageBoxAnswer::Yes) {
                endFailurePage(window);
                state.installAnyway = true;
            }
            return callPrevious(previous, window, message);
        }
        if (message.command == kNextButton) {
            endFailurePage(window);
            return 0;
        }
    }

    if (state.optionsButtonActive && message.kind == MessageKind::Command && message.command == kNextButton) {
        toggleOptionsPanel(&window);
        return 0;
    }

    if (message.kind == MessageKind::Close) {
        if (downloadRunning()) {
            downloadRunning() = false;
            stopTimer(state.slideshowTimer);
            state.slideshowTimer = 0;
            return callPrevious(previous, window, message);
        }
        if (state.optionsPanelOpen) {
            toggleOptionsPanel(&window);
            return callPrevious(previous, window, message);
        }
        intptr_t answer = callPrevious(previous, window, message);
        releaseSkin();
        return answer;
    }
    return callPrevious(previous, window, message);
}

intptr_t innerPageProc(Window& window, const Message& message)
{
    ModuleState& state = moduleState();
    WindowProcedure previous = state.pagePrevious;
    switch (message.kind) {
    case MessageKind::CtlColorStatic: {
        if (message.context)
            message.context->textColour = {255, 255, 255};
        return paintTransparent(window, message, state.innerBrush);
    }
    case MessageKind::Command:
        if (state.optionsButtonActive)
            for (const OptionControl& option : kOptionBoxes)
                if (message.command == option.label)
                    if (Window* box = window.child(option.box))
                        box->setChecked(!box->checked());
        break;
    case MessageKind::NcHitTest: {
        intptr_t answer = callPrevious(previous, window, message);
        return answer == kHitClient && isWindow(state.mainWindow) ? kHitCaption : answer;
    }
    case MessageKind::NcLButtonDown:
        if (isWindow(state.mainWindow))
            return state.mainWindow->send(message);
        break;
    default:
        break;
    }
    return callPrevious(previous, window, message);
}

void subclassMainWindow(Window* mainWindow)
{
    if (!isWindow(mainWindow))
        return;
    ModuleState& state = moduleState();
    if (isWindow(state.mainWindow))
        state.mainWindow->setProcedure(std::move(state.mainPrevious));
    state.mainPrevious = mainWindow->setProcedure(outerWindowProc);
    state.mainWindow = mainWindow;
}

void subclassPage(Window* page)
{
    if (!isWindow(page))
        return;
    ModuleState& state = moduleState();
    if (isWindow(state.page))
        state.page->setProcedure(std::move(state.pagePrevious));
    state.pagePrevious = page->setProcedure(innerPageProc);
    state.page = page;
}

void releaseSkin()
{
    std::lock_guard<std::recursive_mutex> guard(interfaceLock());
    ModuleState& state = moduleState();
    if (state.slideshowTimer) {
        stopTimer(state.slideshowTimer);
        state.slideshowTimer = 0;
    }
    if (isWindow(state.mainWindow))
        state.mainWindow->setProcedure(std::move(state.mainPrevious));
    if (isWindow(state.page))
        state.page->setProcedure(std::move(state.pagePrevious));
    state.mainWindow = nullptr;
    state.mainPrevious = nullptr;
    state.page = nullptr;
    state.pagePrevious = nullptr;
}

} // namespace HvInstUi
