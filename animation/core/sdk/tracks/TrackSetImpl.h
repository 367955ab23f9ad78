// The track set ("ZAnimation::CTrackSet"): key tracks filed by (symbol, slot) in
// ascending order of symbol, then slot.
#pragma once

#include <map>

#include "zanimation/KeyTrack.h"
#include "zattributes/TypedAttributes.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class TrackSetImpl final : public ZUtils::ImplementAggregatable<TrackSet, ZIO::Persistent> {
public:
    explicit TrackSetImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getTrack(uint32_t id, uint32_t slot, Track** out) override;
    ZUtils::Result setTrack(uint32_t id, uint32_t slot, Track* track) override;
    ZUtils::Result removeTrack(uint32_t id, uint32_t slot) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CTrackSet::kCLSID, 1);
    }
    // Version 1: the group "trackSet" with "size", then per entry "symbol", "slot" and
    // the track "value". Reading replaces the entries.
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    std::map<ZShell::AttributeKey, ZUtils::Ptr<Track>> mEntries;
};

} // namespace ZAnimation
