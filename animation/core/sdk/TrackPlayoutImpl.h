// The playout of a key track over a span of track time. It keeps the segment it
// sampled last and that segment's polynomial, walks to a neighbouring segment in the
// direction of travel, searches after a jump, and samples again only when the time
// source's value or the track changed.
#pragma once

#include "FourFloatPlayout.h"
#include "KeyTrackBase.h"
#include "zanimation/KeyTrack.h"

namespace ZAnimation {

class TrackPlayoutImpl final : public FourFloatPlayout<Playout> {
public:
    // Plays the track time from start to end (backwards when end < start), both
    // clamped into the span of the track's keys. `owner` is the track's interface
    // (held), `track` its shared body.
    TrackPlayoutImpl(KeyTrack* owner, KeyTrackBase* track, float start, float end);

    uint32_t getType() override { return mTrack->getValueType(); }

protected:
    void refresh() override
    {
        float time = getTime();
        if (time != mLastSourceTime || mTrack->stamp() != mSeenStamp)
            sample(time);
    }

private:
    void sample(float time);
    // The segment (lower, upper) of track time t, walking or searching.
    void findSegment(float time, float t, uint32_t& lower, uint32_t& upper);
    void buildCoefficients(uint32_t lower, uint32_t upper);

    ZMath::Vec4f mC0{0.0f}, mC1{0.0f}, mC2{0.0f}, mC3{0.0f};
    ZUtils::Ptr<KeyTrack> mOwner;
    KeyTrackBase* mTrack;
    float mStart;
    float mEnd;
    float mDirection;
    float mSegmentDuration = 1.0f;
    float mLastSourceTime = 0.0f;
    uint32_t mSegment = 0;
    uint32_t mSeenStamp;
};

} // namespace ZAnimation
