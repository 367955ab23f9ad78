// The pole data ("HV::CPoleData"): what the pole drawer draws of one pole. Its fade
// moves on the engine's ticks.
#pragma once

#include "TickedFade.h"
#include "markup/Markups.h"
#include "zutils/Ptr.h"

namespace HV {

class PoleDataImpl final : public TickedFadeData<PoleData, CPoleData> {
public:
    explicit PoleDataImpl(ZUtils::Unknown* outer) : TickedFadeData(outer) {}

    ZUtils::Result setStartTransform(ZScene::Transform* transform) override;
    ZUtils::Result setEndTransform(ZScene::Transform* transform) override;
    ZUtils::Result getStartTransform(ZScene::Transform** out) override;
    ZUtils::Result getEndTransform(ZScene::Transform** out) override;

private:
    ZUtils::Ptr<ZScene::Transform> mStart;
    ZUtils::Ptr<ZScene::Transform> mEnd;
};

} // namespace HV
