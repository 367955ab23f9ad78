// The navigator's own input: the records bound to keys and mouse buttons through the
// engine's input mapping, the per-frame step that turns their changes into the any-input
// and navigation-input flags, hover and clicks, and the key commands, each run when its
// key is released.
#include "NavigatorImpl.h"
#include "NavigatorLog.h"
#include "misc/AppServices.h"
#include "zaccount/InfospaceSecurity.h"
#include "navigator/Startup.h"
#include "zinput/Symbols.h"
#include "zshell/Application.h"
#include "zutils/Allocator.h"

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

bool NavigatorImpl::isReleased(uint32_t action)
{
    const InputRecord* found = record(action);
    return found && found->delta != 0.0f && found->value <= 0.1f;
}

// The mouse position stays where it was while the navigator knows no window.
void NavigatorImpl::processInput()
{
    mInputMapping->update();
    bool anyInput = false, navigationInput = false;
    for (InputRecord& record : mInputRecords) {
        const float previous = record.value;
        if (record.action == kActionMouseX) {
            record.value = mMousePosition[0];
            record.delta = 0.0f;
        } else if (record.action == kActionMouseY) {
            record.value = mMousePosition[1];
            record.delta = 0.0f;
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
    if (anyInput && mScreenSaver) {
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
        if (!mDragging)
            click(mMousePosition[0], mMousePosition[1]);
        mDragging = false;
    }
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
    if (isReleased(kActionNextShot))
        handleCommand(kCommandNextShot);

    ZUtils::Ptr<StartupService> startup(kStartupServiceClass);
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
    if (isReleased(kActionMemoryReport) && mMemoryReportRequest == 0)
        mMemoryReportRequest = 1;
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

// A requested report advances one step a frame.
void NavigatorImpl::writeMemoryReport()
{
    ZUtils::Ptr<ZUtils::InstrumentedAllocator> heap;
    if (mMemoryReportRequest != 0 && ZUtils::succeeded(heap.query(ZUtils::CAllocator::theAllocator())))
        mMemoryReport.step(mMemoryReportRequest, heap.get());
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
