// The track animation ("ZAnimation::CTrackAnimation"): one time segment of a track
// set, from start to end (backwards when end < start), played as an animation.
#pragma once

#include "zanimation/KeyTrack.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zutils/Implement.h"

namespace ZAnimation {

class TrackAnimationImpl final : public ZUtils::ImplementAggregatable<TrackAnimation, ZIO::Persistent> {
public:
    explicit TrackAnimationImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // |end - start|.
    float getDuration() override;
    ZUtils::Result getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result createPlayout(uint32_t id, uint32_t slot, Playout** out) override;

    float getStart() override { return mStart; }
    float getEnd() override { return mEnd; }
    ZUtils::Result getTrackSet(TrackSet** out) override;
    ZUtils::Result setStart(float start) override;
    ZUtils::Result setEnd(float end) override;
    ZUtils::Result setTrackSet(TrackSet* set) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CTrackAnimation::kCLSID, 1);
    }
    // Version 1: the group "trackSetSegment" with "trackSet", "start" and "end".
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    ZUtils::Ptr<TrackSet> mTrackSet;
    float mStart = 0.0f;
    float mEnd = 0.0f;
};

} // namespace ZAnimation
