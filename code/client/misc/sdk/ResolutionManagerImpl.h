// The resolution manager: at creation it estimates the monitor's aspect, lists the
// primary display's modes worth offering, selects the stored, desktop or best one and
// records the choice; afterwards it selects modes on request.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ModeChoice.h"
#include "misc/AppServices.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace HV {

// What a selection needs of the draw device.
class ModeDevice {
public:
    virtual ~ModeDevice() = default;
    // The default render target's extent; false when it cannot be read.
    virtual bool getExtent(uint32_t& width, uint32_t& height) = 0;
    virtual void present() = 0;
    virtual void resize(uint32_t width, uint32_t height) = 0;
};

class ResolutionManagerImpl : public ZUtils::Implement<ResolutionManager> {
public:
    // The draw device, or null without one (by default the Screen's).
    using DeviceSource = std::function<std::unique_ptr<ModeDevice>()>;

    ResolutionManagerImpl();
    explicit ResolutionManagerImpl(DeviceSource device);

    uint32_t getModeCount() override;
    uint32_t getEnumeratedModeCount() override;
    ZUtils::Result getMode(int32_t index, ModeSize* mode) override;
    ZUtils::Result selectMode(int32_t index) override;
    int32_t getSelectedMode() override;
    ZUtils::Result addListener(ResolutionChangeListener* listener) override;
    ZUtils::Result removeListener(ResolutionChangeListener* listener) override;
    ZUtils::Result findOrAddMode(int32_t* index, const ModeSize& mode) override;

    float getEstimatedAspect() const { return mEstimatedAspect; }
    float getVirtualAspect() const { return mVirtualAspect; }

private:
    bool isListed(int32_t index) const;

    DeviceSource mDevice;
    ModeSize mSelected;
    float mSelectedAspect = 0.0f;
    float mEstimatedAspect = 0.0f;
    float mVirtualAspect = 0.0f;
    std::vector<OfferedMode> mModes;
    int32_t mSelectedIndex = -1;
    std::vector<ZUtils::Ptr<ResolutionChangeListener>> mListeners;
    uint32_t mEnumeratedCount = 0;
};

} // namespace HV
