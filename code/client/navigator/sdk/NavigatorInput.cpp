// The navigator's own input: the records bound to keys and mouse buttons through the
// engine's input mapping, the per-frame step that turns their changes into the any-input
// and navigation-input flags, hover and clicks, and the key commands, each run when its
// key is released.
#include <string.h>

#include <algorithm>

#include "NavigatorImpl.h"
#include "NavigatorLog.h"
#include "misc/AppServices.h"
#include "navigator/Dinosaur.h"
#include "navigator/Startup.h"
#include "planet/Planet.h"
#include "uihelp/HalvoranUI.h"
#include "uihelp/UIManager.h"
#include "zaccount/InfospaceSecurity.h"
#include "zinput/Symbols.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zshell/Application.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Allocator.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"
#include "zwindow/WindowSystem.h"

namespace HV {

namespace {

// Actions of the input records.
enum Action : uint32_t {
    kActionQuit = 768,
    kActionEnter = 769,
    kActionAlt = 770,
    kActionResetView = 777,
    kActionLeftButton = 778,
    kActionRightButton = 779,
    kActionMiddleButton = 780,
    kActionMouseX = 781,
    kActionMouseY = 782,
    kActionWheel = 783,
    kActionKeyC = 784,
    kActionKeyV = 785,
    kActionKeyX = 786,
    kActionZoom = 787,
    kActionDateBack = 789,
    kActionDateForward = 790,
    kActionDateNow = 791,
    kActionFinerDateStep = 792,
    kActionCoarserDateStep = 793,
    kActionNextShot = 794,
    kActionPreviousShot = 795,
    kActionDinosaurs = 796,
    kActionStatistics = 797,
    kActionNearBumpers = 798,
    kActionMemoryReport = 799,
    kActionProfileReport = 800,
    kActionSceneHelper = 801,
    kActionHelp = 804,
};

struct Binding {
    uint32_t action;
    uint32_t input; // 0: none of its own
    uint32_t index;
    bool navigation;
};

constexpr Binding kBindings[] = {
    {kActionAlt, ZInput::KeyALT, 0, false},
    {kActionEnter, ZInput::KeyENTER, 0, false},
    {kActionLeftButton, ZInput::MouseButton, 0, true},
    {kActionRightButton, ZInput::MouseButton, 1, true},
    {kActionMiddleButton, ZInput::MouseButton, 2, true},
    {kActionZoom, ZInput::KeyZ, 0, true},
    {kActionKeyC, ZInput::KeyC, 0, true},
    {kActionKeyV, ZInput::KeyV, 0, true},
    {kActionKeyX, ZInput::KeyX, 0, true},
    {kActionMouseX, 0, 0, false},
    {kActionMouseY, 0, 0, false},
    {kActionWheel, 0, 0, true},
    {kActionDinosaurs, ZInput::KeyF, 0, false},
    {kActionQuit, ZInput::KeyQ, 0, false},
    {kActionResetView, ZInput::KeyR, 0, true},
    {kActionDateBack, ZInput::KeyT, 0, false},
    {kActionDateForward, ZInput::KeyY, 0, false},
    {kActionDateNow, ZInput::KeyU, 0, false},
    {kActionFinerDateStep, ZInput::KeyI, 0, false},
    {kActionCoarserDateStep, ZInput::KeyO, 0, false},
    {kActionHelp, ZInput::KeyF1, 0, false},
    {kActionNextShot, ZInput::KeySPACE, 0, false},
    {kActionPreviousShot, ZInput::KeyN, 0, false},
    {kActionStatistics, ZInput::KeyTAB, 0, false},
    {kActionNearBumpers, ZInput::KeyA, 0, false},
    {kActionMemoryReport, ZInput::KeyM, 0, false},
    {kActionProfileReport, ZInput::KeyP, 0, false},
    {kActionSceneHelper, ZInput::KeySEMICOLON, 0, false},
};

// Cursor shapes of the camera control.
constexpr int32_t kCursorArrow = 0, kCursorRotate = 1, kCursorLook = 2, kCursorZoom = 3;
// Wheel units of one notch, and zoom steps per pixel of mouse movement with Z held.
constexpr float kWheelNotch = 120.0f;
constexpr float kZoomPerPixel = 0.08f;

// Days of one date step by unit index (a year ... a second).
double dateStepDays(int32_t unit)
{
    static constexpr double kSteps[] = {365.0, 30.0, 1.0, 1.0 / 24.0, 1.0 / 1440.0, 1.0 / 86400.0};
    return unit >= 0 && unit < 6 ? kSteps[unit] : 0.0;
}

ZUtils::Ptr<ZShell::Attribute> newBindValue(ZInput::InputMapping* mapping, uint32_t input, uint32_t index)
{
    ZUtils::Ptr<ZShell::Attribute> value;
    if (ZUtils::failed(value.create(ZInput::kBindValueClass)) || !value)
        return nullptr;
    value->setId(input);
    value->setSlot(index);
    mapping->addAttribute(value.get());
    return value;
}

} // namespace

void NavigatorImpl::bindInputs()
{
    if (ZUtils::failed(mInputMapping.create(ZInput::CInputMapping::kCLSID)))
        return;
    if (!mInputManager)
        mInputManager.create(ZInput::CInputManager::kCLSID);
    mInputMapping->setInputManager(mInputManager.get());
    mInputMapping->addDeviceType(ZInput::DeviceTypeKeyboard);
    mInputMapping->addDeviceType(ZInput::DeviceTypeMouse);
    mInputRecords.clear();
    for (const Binding& binding : kBindings) {
        InputRecord record;
        record.action = binding.action;
        record.navigation = binding.navigation;
        if (binding.input)
            record.bound = newBindValue(mInputMapping.get(), binding.input, binding.index);
        mInputRecords.push_back(record);
        if (binding.action == kActionMiddleButton)
            mMouseRelative = newBindValue(mInputMapping.get(), ZInput::MouseAxisRelative, 0);
    }
}

NavigatorImpl::InputRecord* NavigatorImpl::record(uint32_t action)
{
    for (InputRecord& record : mInputRecords)
        if (record.action == action)
            return &record;
    return nullptr;
}

bool NavigatorImpl::isDown(uint32_t action)
{
    const InputRecord* found = record(action);
    return found && found->value > 0.1f;
}

bool NavigatorImpl::isPressed(uint32_t action)
{
    const InputRecord* found = record(action);
    return found && found->delta != 0.0f && found->value > 0.1f;
}

// Whether the left button or C, the keys that turn the view and click, went down this frame.
bool NavigatorImpl::turnPressed()
{
    return isPressed(kActionLeftButton) || isPressed(kActionKeyC);
}

float NavigatorImpl::deltaOf(uint32_t action)
{
    const InputRecord* found = record(action);
    return found ? found->delta : 0.0f;
}

bool NavigatorImpl::isReleased(uint32_t action)
{
    const InputRecord* found = record(action);
    return found && found->delta != 0.0f && found->value <= 0.1f;
}

// A press the UI gave one of its controls (a menu item, a page, the logo) is theirs:
// its release clicks nothing in the scene behind them.
bool NavigatorImpl::pressTakenByControl()
{
    ZUtils::Ptr<UIManager> ui(kUIManagerClass);
    return ui && ui->isPressTaken(0);
}

// The cursor over the window's client area, in pixels of the scene context with the
// origin at the bottom left (clamped to the area). The position stays where it was
// while the navigator knows no window, or the system cannot tell where the cursor is.
void NavigatorImpl::updateMousePosition()
{
    ZWindow::Window* window = nullptr;
    if (mWindow)
        memcpy(&window, mWindow, sizeof window); // the window record starts with the window
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    if (!window || !screen || ZUtils::failed(screen->getSceneContext(context.put())) || !context)
        return;
    int32_t x = 0, y = 0;
    const ZWindow::Rect client = window->clientRect();
    if (client.empty() || !window->system().cursorPosition(x, y))
        return;
    float width = 0.0f, height = 0.0f;
    context->getExtent(width, height);
    const float u = std::clamp(float(x - client.left) / float(client.width()), 0.0f, 1.0f);
    const float v = std::clamp(1.0f - float(y - client.top) / float(client.height()), 0.0f, 1.0f);
    mMousePosition[0] = u * width;
    mMousePosition[1] = v * height;
}

void NavigatorImpl::processInput()
{
    mInputMapping->update();
    updateMousePosition();
    // The pointer's movement since the last frame drives the drags (and counts as input).
    const float mouseDelta[2] = {mMousePosition[0] - mPreviousMousePosition[0],
                                 mMousePosition[1] - mPreviousMousePosition[1]};
    mPreviousMousePosition[0] = mMousePosition[0];
    mPreviousMousePosition[1] = mMousePosition[1];
    bool anyInput = false, navigationInput = false;
    for (InputRecord& record : mInputRecords) {
        const float previous = record.value;
        if (record.action == kActionMouseX) {
            record.value = mMousePosition[0];
            record.delta = mouseDelta[0];
        } else if (record.action == kActionMouseY) {
            record.value = mMousePosition[1];
            record.delta = mouseDelta[1];
        } else if (record.action == kActionWheel) {
            ZMath::Vec3<float> axis(0.0f);
            if (mMouseRelative)
                mMouseRelative->getVec3f(axis);
            record.delta = axis.z;
            record.value += record.delta;
        } else {
            record.value = record.bound ? record.bound->getFloat() : 0.0f;
            record.delta = record.value - previous;
        }
        if (record.delta != 0.0f && !mIgnoreInput) {
            anyInput = true;
            navigationInput = navigationInput || record.navigation;
        }
    }
    noteInput(anyInput, navigationInput);
    // The quit key's release ends every run, the screen saver's too (runKeyCommands).
    if (anyInput && mScreenSaver && !mOnlyQEndsScreenSaver) {
        ZShell::CApplication application;
        if (application)
            application->quit();
    }

    if (mCursor) {
        const float position[2] = {mMousePosition[0], mMousePosition[1]};
        mCursor->setPosition(position);
        mCursor->setShape(0);
    }
    ZUtils::Ptr<Clickable> hovered;
    pick(mMousePosition[0], mMousePosition[1], true, true, hovered.put(), nullptr);
    if (isReleased(kActionLeftButton) || isReleased(kActionKeyC)) {
        if (!mDragging && !pressTakenByControl())
            click(mMousePosition[0], mMousePosition[1]);
        // A drag that met a limit (the view turned as far as it goes) moved nothing: its
        // rest is logged all the same.
        if (mDragging)
            mCameraRest.reportNextRest();
        mDragging = false;
    }
    // Moving with the button (or C) held is a drag: its release clicks nothing. The
    // pointer's movement in the frame the button went down came before the press (a
    // pointer moved onto a marker and clicked between two frames), so it is no drag.
    if ((isDown(kActionLeftButton) || isDown(kActionKeyC)) && !turnPressed() &&
        (mouseDelta[0] != 0.0f || mouseDelta[1] != 0.0f))
        mDragging = true;
    if (mCursor) {
        mCursor->setPrimaryButton(isDown(kActionLeftButton) || isDown(kActionKeyC));
        mCursor->setSecondaryButton(isDown(kActionRightButton) || isDown(kActionKeyV));
    }

    uint32_t holdsKeyboard = 0;
    if (mAccount && ZUtils::succeeded(mAccount->holdsKeyboard(&holdsKeyboard)) && holdsKeyboard == 1)
        return;
    runKeyCommands();
    mIgnoreInput = false;
}

void NavigatorImpl::runKeyCommands()
{
    if (isReleased(kActionQuit)) {
        ZShell::CApplication application;
        if (application)
            application->quit();
    }
    if (isReleased(kActionHelp)) {
        ZUtils::Ptr<HalvoranUI> menu(kHalvoranUIClass);
        if (menu)
            menu->toggleHelp();
    }
    if (isReleased(kActionDinosaurs))
        toggleDinosaurs();
    if (isReleased(kActionNextShot))
        handleCommand(kCommandNextShot);

    ZUtils::Ptr<StartupService> startup = startupService();
    if (!startup || !startup->isDeveloperModeAllowed())
        return;
    ZUtils::Ptr<Date> date(kDateClass);
    if (date && isReleased(kActionDateBack))
        date->setJulianDate(date->getJulianDate() - dateStepDays(mDateStepUnit));
    if (date && isReleased(kActionDateForward))
        date->setJulianDate(date->getJulianDate() + dateStepDays(mDateStepUnit));
    if (date && isReleased(kActionDateNow))
        date->setToNow();
    if (isReleased(kActionFinerDateStep) && mDateStepUnit != 5)
        ++mDateStepUnit;
    if (isReleased(kActionCoarserDateStep) && mDateStepUnit != 0)
        --mDateStepUnit;
    if (isReleased(kActionPreviousShot))
        handleCommand(kCommandPreviousShot);
    if (isReleased(kActionStatistics))
        cycleStatistics();
    if (isReleased(kActionNearBumpers))
        toggleNearBumpers();
    if (isReleased(kActionMemoryReport) && mMemoryReportRequest == 0)
        mMemoryReportRequest = 1;
    if (isReleased(kActionProfileReport) && mProfileReportRequest == 0)
        mProfileReportRequest = 1;
    if (isReleased(kActionSceneHelper))
        invokeSceneHelper();
}

void NavigatorImpl::invokeSceneHelper()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> context;
    ZUtils::Ptr<ZScene::SceneHelper> helper;
    if (screen && ZUtils::succeeded(screen->getSceneContext(context.put())) && context &&
        ZUtils::succeeded(context->getHelper(helper.put())) && helper)
        helper->invoke();
}

// The planet stored as "Earth"; in a scene whose planet goes by another name (the
// world the build makes keeps the demo's planet "DemoPlanet"), the first planet among
// the nodes of the navigator's zone.
ZUtils::Ptr<Planet> NavigatorImpl::findEarth()
{
    ZUtils::Ptr<Planet> earth = ZStore::findNamedObject<Planet>("Earth");
    if (earth)
        return earth;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (!mZone || ZUtils::failed(mZone->getNodes(nodes.put())) || !nodes)
        return nullptr;
    ZUtils::forEachOffering<Planet>(nodes.get(), [&](Planet* planet) {
        earth = planet;
        return false;
    });
    return earth;
}

void NavigatorImpl::toggleDinosaurs()
{
    ZUtils::Ptr<Planet> earth = findEarth();
    if (!earth) {
        Z_LOG_ERROR(kNavigatorCategory, "earth was not valid");
        return;
    }
    ZUtils::Ptr<ZScene::Container> container;
    if (ZUtils::failed(earth->getContainer(container.put())) || !container) {
        Z_LOG_ERROR(kNavigatorCategory, "earth has no container");
        return;
    }
    ZUtils::Ptr<ZScene::Zone> zone;
    if (ZUtils::failed(zone.query(container.get()))) {
        Z_LOG_ERROR(kNavigatorCategory, "container was not a zone");
        return;
    }
    mDinosaursPaused = !mDinosaursPaused;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (ZUtils::failed(zone->getNodes(nodes.put())) || !nodes)
        return;
    ZUtils::forEachOffering<Dinosaur>(nodes.get(), [&](Dinosaur* dinosaur) {
        if (mDinosaursPaused)
            dinosaur->pause();
        else
            dinosaur->resume();
    });
}

void NavigatorImpl::toggleNearBumpers()
{
    if (!mInteractiveController)
        return;
    Z_LOG_INFO(kNavigatorCategory, "Toggling near bumpers");
    mInteractiveController->setBumperEnabled(!mInteractiveController->isBumperEnabled());
}

void NavigatorImpl::setCursorShape(int32_t shape)
{
    if (mCursor)
        mCursor->setShape(shape);
}

// The left button or C rotates the view, the middle button or X looks around (a click
// of it without moving recentres the view), the wheel and Z with the mouse zoom, R
// resets the view. The controller refuses while disabled; that is not reported.
void NavigatorImpl::applyCameraInput()
{
    InteractiveController* controller = mInteractiveController.get();
    if (!controller)
        return;
    const float dx = deltaOf(kActionMouseX), dy = deltaOf(kActionMouseY);
    bool handled = false;
    if (resetViewReleased())
        resetToOrbit(controller);

    // A drag or look starts where its button went down: the pointer's movement in that
    // frame came before the press and moves nothing.
    const bool turnStarts = turnPressed();
    if (turnStarts) {
        controller->beginDrag();
        setCursorShape(kCursorRotate);
        handled = true;
    } else if (isReleased(kActionLeftButton) || isReleased(kActionKeyC)) {
        controller->endDrag();
    }
    if (isDown(kActionLeftButton) || isDown(kActionKeyC)) {
        controller->dragX(turnStarts ? 0.0f : dx);
        controller->dragY(turnStarts ? 0.0f : dy);
        setCursorShape(kCursorRotate);
        handled = true;
    }

    const bool lookStarts = isPressed(kActionMiddleButton) || isPressed(kActionKeyX);
    if (lookStarts) {
        controller->beginLook();
        mLookPressPosition[0] = mMousePosition[0];
        mLookPressPosition[1] = mMousePosition[1];
        setCursorShape(kCursorLook);
        handled = true;
    } else if (isReleased(kActionMiddleButton) || isReleased(kActionKeyX)) {
        controller->endLook();
        if (mMousePosition[0] == mLookPressPosition[0] && mMousePosition[1] == mLookPressPosition[1])
            controller->recentre();
    }
    if (isDown(kActionMiddleButton) || isDown(kActionKeyX)) {
        controller->lookX(lookStarts ? 0.0f : dx);
        controller->lookY(lookStarts ? 0.0f : dy);
        setCursorShape(kCursorLook);
        handled = true;
    }

    if (deltaOf(kActionWheel) != 0.0f) {
        controller->zoom(deltaOf(kActionWheel) / kWheelNotch);
        mCameraRest.reportNextRest();
    }
    if (isDown(kActionZoom)) {
        setCursorShape(kCursorZoom);
        handled = true;
        if (!isPressed(kActionZoom)) {
            controller->zoom(kZoomPerPixel * dx);
            controller->zoom(kZoomPerPixel * dy);
        }
    }
    if (!handled)
        setCursorShape(kCursorArrow);
}

// Compact statistics, then full ones, then none.
void NavigatorImpl::cycleStatistics()
{
    if (!mStatsLayer)
        return;
    if (!mStatsLayer->isVisible()) {
        mStatsLayer->setCompact(true);
        mStatsLayer->setVisible(true);
    } else if (mStatsLayer->isCompact()) {
        mStatsLayer->setCompact(false);
    } else {
        mStatsLayer->setVisible(false);
    }
}

bool NavigatorImpl::resetViewReleased()
{
    return isReleased(kActionResetView);
}

// The view reset is the orbit view of the body the target stands on: from a place on a
// body (a city), the body becomes the target again before the view is reset around it.
void NavigatorImpl::resetToOrbit(InteractiveController* controller)
{
    ZUtils::Ptr<Clickable> body;
    if (mTarget && ZUtils::succeeded(mTarget->getSpaceBody(body.put())) && body && body.get() != mTarget.get()) {
        if (mCameraTransform)
            mCameraTransform->setController(nullptr, nullptr);
        setTarget(body.get());
        controller->setTarget(body.get());
        attachCameraToTarget(body.get());
        if (mCameraTransform)
            mCameraTransform->setController(controller, mCamera.get());
        controller->setEnabled(true);
    }
    controller->resetView();
    // Where the camera already was at the reset's place nothing moves: its rest there is
    // logged all the same.
    mCameraRest.reportNextRest();
}

// A requested report advances one step a frame.
void NavigatorImpl::writeMemoryReport()
{
    if (mMemoryReportRequest == 0)
        return;
    ZUtils::Ptr<ZUtils::InstrumentedAllocator> heap;
    if (ZUtils::succeeded(heap.query(ZUtils::CAllocator::theAllocator()))) {
        if (const std::string notice = mMemoryReport.step(mMemoryReportRequest, heap.get()); !notice.empty())
            showNotice(notice);
        return;
    }
    // The report lists the blocks the instrumented allocator records: without it there is
    // nothing to write, which is said rather than nothing happening.
    Z_LOG_INFO(kNavigatorCategory, "No memory report: it needs the instrumented allocator (configuration "
                                   "\"ZSDK.Allocator\", \"Instrument\" = 1)");
    showNotice("No memory report: it needs the instrumented allocator");
    mMemoryReportRequest = 0;
}

// A requested report advances one step a frame; without the profiler the request is
// dropped.
void NavigatorImpl::writeProfileReport()
{
    if (mProfileReportRequest == 0)
        return;
    ZUtils::Ptr<Profiler> profiler;
    if (ZUtils::failed(profiler.create(kProfilerClass)) || !profiler) {
        mProfileReportRequest = 0;
        return;
    }
    if (const std::string notice = mProfileReport.step(mProfileReportRequest, profiler.get()); !notice.empty())
        showNotice(notice);
}

void NavigatorImpl::connectAccount()
{
    ZUtils::Ptr<InfospaceSecurity> security;
    if (ZUtils::failed(security.create(CInfospaceSecurity::kCLSID)) || !security ||
        ZUtils::failed(security->getAccount(mAccount.put())) || !mAccount)
        return;
    mSecurity = security;
    mAccount->addListener(this);
    mAccount->reportState();
}

} // namespace HV
