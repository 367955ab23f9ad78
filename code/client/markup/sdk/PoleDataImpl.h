// The pole data ("HV::CPoleData"): what the pole drawer draws of one pole. Its fade
// moves on the engine's ticks.
#pragma once

#include "TickedFade.h"
#include "markup/Markups.h"
#include "zutils/Ptr.h"
#include "zutils/SetMember.h"

namespace HV {

class PoleDataImpl final : public TickedFadeData<PoleData, CPoleData> {
public:
    explicit PoleDataImpl(ZUtils::Unknown* outer) : TickedFadeData(outer) {}

    ZUtils::Result setStartTransform(ZScene::Transform* transform) override
    {
        return ZUtils::setMember(mStart, transform);
    }
    ZUtils::Result setEndTransform(ZScene::Transform* transform) override { return ZUtils::setMember(mEnd, transform); }
    ZUtils::Result getStartTransform(ZScene::Transform** out) override { return ZUtils::handOut(mStart, out); }
    ZUtils::Result getEndTransform(ZScene::Transform** out) override { return ZUtils::handOut(mEnd, out); }

private:
    ZUtils::Ptr<ZScene::Transform> mStart;
    ZUtils::Ptr<ZScene::Transform> mEnd;
};

} // namespace HV
