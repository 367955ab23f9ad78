#include "StdDiagramPaletteImpl.h"

#include "zsdescriptions/HostEntries.h"
#include "zsshowplandiagram/DiagramPalette.h"

namespace ZStudio {

StdDiagramPaletteImpl::StdDiagramPaletteImpl()
{
    mColours[kGroupForegroundFillColour] = ZMath::Vec4f(0.6f, 0.6f, 0.6f, 1.0f);
    mColours[kGroupSelectedFillColour] = ZMath::Vec4f(0.6f, 0.6f, 0.4f, 1.0f);
    mColours[kTimeVerticalGuideLineColour] = ZMath::Vec4f(0.1f, 0.1f, 0.4f, 1.0f);
    mColours[kTimeExecuteGuideLineColour] = ZMath::Vec4f(0.1f, 0.1f, 0.2f, 1.0f);
    mColours[kTimeExecuteGuideFillColour] = ZMath::Vec4f(0.4f, 0.4f, 0.6f, 0.5f);
    mColours[kTimeAxisLineColour] = ZMath::Vec4f(0.1f, 0.1f, 0.2f, 1.0f);
    mColours[kTimeAxisFillColour] = ZMath::Vec4f(0.4f, 0.4f, 0.6f, 0.5f);
    mColours[kTimeAxisTextColour] = ZMath::Vec4f(0.1f, 0.1f, 0.2f, 1.0f);
    if (ZUtils::Ptr<PaletteSource> host(kInterfaceCommandServiceClass); host)
        host->getPalette(mFallback.put());
}

ZUtils::Result StdDiagramPaletteImpl::getColor(const ZUtils::UUID& id, ZMath::Vec4f* out)
{
    if (!out)
        return ZUtils::kInvalidData;
    if (const auto found = mColours.find(id); found != mColours.end()) {
        *out = found->second;
        return ZUtils::kSuccess;
    }
    return mFallback ? mFallback->getColor(id, out) : ZUtils::kInvalidData;
}

ZUtils::Result StdDiagramPaletteImpl::getColorPreference(const ZUtils::UUID& id, ZUtils::Unknown** out)
{
    if (!out)
        return ZUtils::kInvalidData;
    // The diagram's own colours offer no preferences yet.
    if (mColours.count(id))
        return ZUtils::kNotImplemented;
    return mFallback ? mFallback->getColorPreference(id, out) : ZUtils::kInvalidData;
}

} // namespace ZStudio
