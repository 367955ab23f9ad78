/*
 * Keeps the list of screen sizes on offer and switches the draw device between them. Construction
 * reads the stored choice, estimates the primary display's aspect, builds the list and selects a
 * first mode if there is one. Later changes go through selectMode, which resizes the device,
 * stores the result and then tells the listeners. The device is asked for anew on each selection,
 * so a renderer that appears later is picked up. After construction the list only grows, so an
 * index once handed out stays valid.
 */
#include "ResolutionManagerImpl.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zscene/Screen.h"
#include "zwindow/WindowSystem.h"

namespace HV {

namespace {

constexpr ZUtils::Result kNoDevice = ZUtils::kFailure;
constexpr ZUtils::Result kNoSuchMode = ZUtils::resultCode(0x80000003);
constexpr uint32_t kTextSize = 1024;

// Presents the Screen's renderer as a ModeDevice. It holds the renderer for as long as the adapter
// lives, which in selectMode is one call.
class ScreenDevice : public ModeDevice {
public:
    explicit ScreenDevice(ZUtils::Ptr<ZDraw::Renderer> device) : mDevice(std::move(device)) {}
    bool getExtent(uint32_t& width, uint32_t& height) override
    {
        ZUtils::Ptr<ZDraw::RenderTarget> target;
        return ZUtils::succeeded(mDevice->getDefaultRenderTarget(target.put())) && target &&
               ZUtils::succeeded(target->getExtent(width, height));
    }
    void present() override { mDevice->present(); }
    void resize(uint32_t width, uint32_t height) override { mDevice->resize(width, height); }

private:
    ZUtils::Ptr<ZDraw::Renderer> mDevice;
};

std::unique_ptr<ModeDevice> screenDevice()
{
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (ZScene::CScreen screen; screen)
        screen->getRenderer(device.put());
    // The result of getRenderer is not looked at: a null pointer covers both a missing Screen and
    // a missing renderer.
    if (!device)
        return nullptr;
    return std::make_unique<ScreenDevice>(std::move(device));
}

// A number stored as text ("%f"); false when absent or not a number.
bool readNumber(HVRegistryConfig* settings, const char* name, float* out)
{
    char text[kTextSize] = {};
    if (!settings || !settings->getString(name, text, kTextSize, kAppSection))
        return false;
    char* end = nullptr;
    const float value = strtof(text, &end);
    // strtof leaves the end at the start when it finds no number, and it accepts "inf" and "nan",
    // which the second test refuses. Trailing text is ignored: "1.5x" reads as 1.5.
    if (end == text || !isfinite(value))
        return false;
    *out = value;
    return true;
}

void writeNumber(HVRegistryConfig* settings, const char* name, float value)
{
    // Large enough for any finite float: the longest has a sign, 39 digits, a point and six
    // decimals, 47 characters in all.
    char text[64];
    snprintf(text, sizeof text, "%f", static_cast<double>(value));
    if (settings)
        settings->setString(name, text, kAppSection);
}

} // namespace

ResolutionManagerImpl::ResolutionManagerImpl() : ResolutionManagerImpl(screenDevice) {}

ResolutionManagerImpl::ResolutionManagerImpl(DeviceSource device) : mDevice(std::move(device))
{
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    int32_t width = 0;
    int32_t height = 0;
    // Both sizes must be present and positive. The test comes before the casts, as -1 would turn
    // into 4294967295, and it keeps the division from meeting a zero height.
    if (settings && settings->getInt("SelectedHorizontalResolution", &width, kAppSection) &&
        settings->getInt("SelectedVerticalResolution", &height, kAppSection) && width > 0 && height > 0) {
        mSelected = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
        mSelectedAspect = static_cast<float>(width) / static_cast<float>(height);
    }

    const std::vector<ZWindow::Display> displays = ZWindow::windowSystem().displays();
    // With no display attached, a default Display stands in, and the steps below work from its
    // values.
    const ZWindow::Display primary = displays.empty() ? ZWindow::Display{} : displays.front();
    mEstimatedAspect =
        estimateAspect(primary.widthMm, primary.heightMm, primary.desktopMode.width, primary.desktopMode.height);

    // Without a stored ratio the selected mode's aspect is used; writing it back means that the
    // next start finds one.
    if (!readNumber(settings.get(), "SelectedVirtualAspectRatio", &mVirtualAspect))
        mVirtualAspect = mSelectedAspect;
    writeNumber(settings.get(), "SelectedVirtualAspectRatio", mVirtualAspect);

    const ModeList list =
        offeredModes(primary.modes, mEstimatedAspect, primary.desktopMode, mSelected.width, mSelected.height);
    mModes = list.modes;

    float previous = 0.0f;
    readNumber(settings.get(), "PreviousEstimatedScreenAspectRatio", &previous);
    // An unreadable previous value stays 0, so a first run counts as a changed monitor. The
    // tolerance absorbs the rounding of the stored text, while going from 16:10 (1.600) to 16:9
    // (1.778) is well beyond it.
    const bool monitorChanged = fabsf(mEstimatedAspect - previous) > 0.01f;
    if (monitorChanged)
        writeNumber(settings.get(), "PreviousEstimatedScreenAspectRatio", mEstimatedAspect);

    const int32_t first = firstChoice(list, monitorChanged);
    // A negative index means that there is nothing to select. No listener can have been added yet,
    // so this selection notifies nobody.
    if (first >= 0)
        selectMode(first);
    // Fixed here for good: modes added later by findOrAddMode raise getModeCount but not this
    // number.
    mEnumeratedCount = static_cast<uint32_t>(mModes.size());
}

bool ResolutionManagerImpl::isListed(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < mModes.size();
}

uint32_t ResolutionManagerImpl::getModeCount()
{
    return static_cast<uint32_t>(mModes.size());
}

uint32_t ResolutionManagerImpl::getEnumeratedModeCount()
{
    return mEnumeratedCount;
}

ZUtils::Result ResolutionManagerImpl::getMode(int32_t index, ModeSize* mode)
{
    if (!isListed(index) || !mode)
        return kNoSuchMode;
    const OfferedMode& offered = mModes[static_cast<size_t>(index)];
    *mode = {offered.width, offered.height};
    return ZUtils::kSuccess;
}

ZUtils::Result ResolutionManagerImpl::selectMode(int32_t index)
{
    if (!isListed(index))
        return kNoSuchMode;
    const std::unique_ptr<ModeDevice> device = mDevice ? mDevice() : nullptr;
    if (!device) {
        // Without a device only the index is remembered; the size, the aspects and the stored
        // settings stay as they were, and no listener is told.
        mSelectedIndex = index;
        return kNoDevice;
    }
    const OfferedMode& mode = mModes[static_cast<size_t>(index)];
    uint32_t width = 0;
    uint32_t height = 0;
    device->getExtent(width, height);
    // The extent starts at 0 × 0, so when the device cannot tell its size, a mode of real size
    // counts as different and the resize goes ahead.
    if (width != mode.width || height != mode.height) {
        device->present();
        device->resize(mode.width, mode.height);
    }

    mSelectedIndex = index;
    mSelected = {mode.width, mode.height};
    mSelectedAspect = mode.height ? static_cast<float>(mode.width) / static_cast<float>(mode.height) : 0.0f;
    ZUtils::Ptr<HVRegistryConfig> settings(kHVRegistryConfigClass);
    if (settings) {
        settings->setInt("SelectedHorizontalResolution", static_cast<int32_t>(mode.width), kAppSection);
        settings->setInt("SelectedVerticalResolution", static_cast<int32_t>(mode.height), kAppSection);
    }
    // Selecting a mode replaces a virtual aspect that differed from it: 1920 × 1080 sets and
    // stores 1.777778.
    mVirtualAspect = mSelectedAspect;
    writeNumber(settings.get(), "SelectedVirtualAspectRatio", mVirtualAspect);

    const ModeSize selected = mSelected;
    // The loop runs over a copy, so a listener may add or remove listeners during its call. The
    // copied pointers keep each one alive until the round ends; one removed midway is still called
    // in this round.
    const std::vector<ZUtils::Ptr<ResolutionChangeListener>> listeners = mListeners;
    for (const auto& listener : listeners)
        listener->resolutionChanged(selected);
    return ZUtils::kSuccess;
}

int32_t ResolutionManagerImpl::getSelectedMode()
{
    return mSelectedIndex;
}

namespace {

auto findListener(std::vector<ZUtils::Ptr<ResolutionChangeListener>>& listeners, ResolutionChangeListener* listener)
{
    return std::find_if(listeners.begin(), listeners.end(), [&](const auto& held) { return held.get() == listener; });
}

} // namespace

ZUtils::Result ResolutionManagerImpl::addListener(ResolutionChangeListener* listener)
{
    // Null and repeated listeners are skipped yet reported as success, so a listener is told once
    // per change and one removal is enough.
    if (listener && findListener(mListeners, listener) == mListeners.end())
        mListeners.emplace_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result ResolutionManagerImpl::removeListener(ResolutionChangeListener* listener)
{
    const auto found = findListener(mListeners, listener);
    // Removing a listener that was never added changes nothing and also succeeds.
    if (found != mListeners.end())
        mListeners.erase(found);
    return ZUtils::kSuccess;
}

ZUtils::Result ResolutionManagerImpl::findOrAddMode(int32_t* index, const ModeSize& mode)
{
    // Width and height must both match, so asking twice for the same size gives the same index and
    // adds one entry at most.
    for (size_t i = 0; i < mModes.size(); ++i) {
        if (mModes[i].width == mode.width && mModes[i].height == mode.height) {
            *index = static_cast<int32_t>(i);
            return ZUtils::kSuccess;
        }
    }
    const float aspect = mode.height ? static_cast<float>(mode.width) / static_cast<float>(mode.height) : 0.0f;
    // Appending leaves existing indices unchanged: with 10 modes listed, a new size becomes index
    // 10. A height of 0 is accepted and gets aspect 0.
    mModes.push_back({mode.width, mode.height, aspect});
    *index = static_cast<int32_t>(mModes.size() - 1);
    return ZUtils::kSuccess;
}

} // namespace HV
