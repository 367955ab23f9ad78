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
    // The reads of every frame, without the indirection of the shared body.
    float getFloat() override
    {
        bringUpToDate();
        return mValue.x;
    }
    ZUtils::Result getVec4f(ZMath::Vec4f& out) override
    {
        bringUpToDate();
        out = mValue;
        return ZUtils::kSuccess;
    }

protected:
    void refresh() override { bringUpToDate(); }

private:
    __attribute__((always_inline)) void bringUpToDate()
    {
        float time = getTime();
        if (mTrack->stamp() == mSeenStamp) {
            if (time == mLastSourceTime)
                return;
            if (sampleInSegment(time))
                return;
        }
        sample(time);
    }
    // The common case of every frame, on an unchanged track: the time moved within the
    // segment of the last sample (what the walk would find), so its polynomial holds.
    __attribute__((always_inline)) bool sampleInSegment(float time)
    {
        float t = mDirection * time + mStart;
        if (!(mInSegmentFrom <= t && t <= mInSegmentTo))
            return false;
        evaluate(t);
        mLastSourceTime = time;
        return true;
    }
    // The polynomial at track time t (normalised for quaternions).
    __attribute__((always_inline)) void evaluate(float t)
    {
        float s = (t - mSegmentStart) * mSegmentScale;
        mValue = mCubic ? mC0 + (mC1 + (mC2 + mC3 * s) * s) * s : mC0 + mC1 * s;
        if (mQuaternion)
            mValue = ZMath::normalize(mValue);
    }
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
    // The current segment's first key time and 1 / its duration (1 for a held one).
    float mSegmentStart = 0.0f;
    float mSegmentScale = 1.0f;
    float mLastSourceTime = 0.0f;
    uint32_t mSegment = 0;
    // The track times for which the walk stays in the current segment: the segment
    // within the playout's span (none for a held last key or a backward playout).
    float mInSegmentFrom = 1.0f;
    float mInSegmentTo = 0.0f;
    // The segment's polynomial has terms above the first power.
    bool mCubic = false;
    bool mQuaternion;
    uint32_t mSeenStamp;
};

} // namespace ZAnimation
