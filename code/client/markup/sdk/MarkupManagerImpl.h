// The markup manager ("HV::CMarkupManager"): the markups of a scene, each listed once,
// and the frame's fade decision. The navigator finds it as "MarkupManager", marks the
// markups of the bubble around the camera and calls update once every frame.
#pragma once

#include "MarkupList.h"
#include "markup/Markups.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace HV {

class MarkupManagerImpl final : public ZUtils::ImplementAggregatable<MarkupManager, ZIO::Persistent> {
public:
    explicit MarkupManagerImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result addMarkup(Markup* markup) override;
    uint32_t getMarkupCount() override { return static_cast<uint32_t>(mMarkups.size()); }
    ZUtils::Result getMarkup(uint32_t index, Markup** out) override { return markupAt(mMarkups, index, out); }
    ZUtils::Result markVisible(Markup* markup) override;
    // Only markups at rest are started: one fading in ends at 1 even when no longer
    // marked, one fading out ends at 0 before it can fade in again.
    ZUtils::Result update() override;

    // The marks are not stored.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CMarkupManager::kCLSID, 1);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    MarkupList mMarkups;
    MarkupList mMarked;
};

} // namespace HV
