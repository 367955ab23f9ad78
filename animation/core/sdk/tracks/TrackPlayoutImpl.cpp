/*
 * Samples a key track at the time source's value by turning the keys around that time into a
 * polynomial. sample() maps source time to track time, asks findSegment() for the two bounding
 * keys, calls buildCoefficients() if the segment or the track's stamp changed, then evaluates. The
 * last segment, source time and stamp carry over between samples, so they are updated after the
 * steps that compare against them.
 */
#include "TrackPlayoutImpl.h"

#include <algorithm>

namespace ZAnimation {

namespace {

// The Catmull-Rom basis, rows applied to (P0, P1, P2, P3).
constexpr float kBasis[4][4] = {
    {0.0f, 1.0f, 0.0f, 0.0f},
    {-0.5f, 0.0f, 0.5f, 0.0f},
    {1.0f, -2.5f, 2.0f, -0.5f},
    {-0.5f, 1.5f, -1.5f, 0.5f},
};

ZMath::Vec4f basisRow(int k, const ZMath::Vec4f (&p)[4])
{
    return p[0] * kBasis[k][0] + p[1] * kBasis[k][1] + p[2] * kBasis[k][2] + p[3] * kBasis[k][3];
}

} // namespace

// The stamp starts one off the track's, so the first read cannot match it and must sample. With
// keys from 0 to 10, a playout from 12 to 4 gets mStart 10, mEnd 4 and direction -1, so source
// time 3 is track time 7.
TrackPlayoutImpl::TrackPlayoutImpl(KeyTrack* owner, KeyTrackBase* track, float start, float end)
    : mOwner(owner), mTrack(track), mQuaternion(track->isQuaternion()), mSeenStamp(track->stamp() - 1)
{
    float first = track->getStartTime();
    float last = track->getEndTime();
    if (end >= start) {
        mStart = std::max(start, first);
        mEnd = std::min(end, last);
        mDirection = 1.0f;
    } else {
        mEnd = std::max(end, first);
        mStart = std::min(start, last);
        mDirection = -1.0f;
    }
}

void TrackPlayoutImpl::sample(float time)
{
    uint32_t count = mTrack->keyCount();
    if (count == 0) {
        mValue = ZMath::Vec4f(0.0f);
    } else {
        float t = mDirection * time + mStart;
        uint32_t lower = 0;
        uint32_t upper = 0;
        findSegment(time, t, lower, upper);
        if (mSeenStamp != mTrack->stamp() || lower != mSegment)
            buildCoefficients(lower, upper);
        evaluate(t);
        mSegment = lower;
        // Where the walk would keep this segment: within the span (which a backward
        // playout's never is) and between the segment's keys.
        mInSegmentFrom = 1.0f;
        // From 1 to 0 is an empty range: the inline path fails its test and comes back here.
        mInSegmentTo = 0.0f;
        if (lower + 1 < count && mStart <= mEnd) {
            const float* times = mTrack->times();
            mInSegmentFrom = std::max(mStart, times[lower]);
            mInSegmentTo = std::min(mEnd, times[lower + 1]);
        }
    }
    mSeenStamp = mTrack->stamp();
    mLastSourceTime = time;
}

void TrackPlayoutImpl::findSegment(float time, float t, uint32_t& lower, uint32_t& upper)
{
    uint32_t last = mTrack->keyCount() - 1;
    if (last == 0) {
        lower = upper = 0;
        return;
    }
    // The walk starts from mSegment, so it needs an unchanged track and a time inside the span;
    // otherwise the search below starts afresh.
    if (mStart <= t && t <= mEnd && mSeenStamp == mTrack->stamp()) {
        const float* times = mTrack->times();
        // With times 0, 1, 2, 3, moving on from segment 0 to 1.5 gives keys 1 and 2. A time
        // exactly on a key falls in the segment before it going forward, in the one after it going
        // back.
        if (mDirection * (time - mLastSourceTime) > 0.0f) {
            uint32_t j = std::min(mSegment + 1, last);
            while (j < last && t > times[j])
                ++j;
            upper = j;
            lower = j - 1;
        } else {
            uint32_t i = std::min(mSegment, last);
            while (i > 0 && times[i] > t)
                --i;
            lower = i;
            upper = std::min(i + 1, last);
        }
        return;
    }
    mTrack->ensureTimeCache();
    const float* times = mTrack->times();
    float first = times[0];
    float end = times[last];
    // A time of no order (NaN) takes the first segment.
    if (!(t > first)) {
        lower = 0;
        upper = 1;
    } else if (t >= end) {
        lower = upper = last;
    } else {
        // Guess as if the keys were evenly spaced, then step to the right one. Times 0, 1, 2, 3,
        // 10 and t 2.8 give 0.4 * 2.8 + 1, so key 2, and one step up to key 3.
        float perSecond = static_cast<float>(last) / (end - first);
        int64_t guess = static_cast<int64_t>(perSecond * (t - first)) + 1;
        uint32_t i = static_cast<uint32_t>(std::clamp<int64_t>(guess, 1, last));
        // Bounded at both ends: the search never leaves the keys, whatever their times.
        for (;;) {
            if (times[i - 1] < t && t <= times[i])
                break;
            if (t > times[i] && i < last)
                ++i;
            else if (!(t > times[i]) && i > 1)
                --i;
            else
                break;
        }
        lower = i - 1;
        upper = i;
    }
}

void TrackPlayoutImpl::buildCoefficients(uint32_t lower, uint32_t upper)
{
    const Key* keys = mTrack->keys();
    const Key& from = keys[lower];
    const Key& to = keys[upper];
    float d = to.time - from.time;
    mC1 = mC2 = mC3 = ZMath::Vec4f(0.0f);
    mCubic = false;
    mSegmentStart = from.time;
    mSegmentScale = 1.0f;
    // Held keys, the last key, and two keys at one time (a step) hold the lower value.
    if (from.type == kKeyHeld || lower == upper || !(d > 0.0f)) {
        mC0 = from.value;
        return;
    }
    mSegmentScale = 1.0f / d;
    bool quaternion = mQuaternion;
    ZMath::Vec4f a = from.value;
    ZMath::Vec4f c = to.value;
    // q and -q are the same rotation; flipping the far end blends the short way round.
    if (quaternion && ZMath::dot(a, c) < 0.0f)
        c = -c;
    if (from.type == kKeyLinear) {
        mC0 = a;
        mC1 = c - a;
        return;
    }
    ZMath::Vec4f p[4] = {a, a, c, c};
    if (lower > 0) {
        const Key& previous = keys[lower - 1];
        // Uneven spacing is evened out by mixing in the far end. Times 0, 3, 4 give alpha 0.5 and
        // beta 0.5; equal gaps give 0 and 1, the plain neighbour.
        float span = to.time - previous.time;
        float alpha = (from.time - previous.time - d) / span;
        float beta = 2.0f * d / span;
        p[0] = c * alpha + previous.value * beta;
    }
    if (upper < mTrack->keyCount() - 1) {
        const Key& next = keys[upper + 1];
        float span = next.time - from.time;
        float gamma = (next.time - to.time - d) / span;
        float delta = 2.0f * d / span;
        p[3] = a * gamma + next.value * delta;
    }
    if (quaternion) {
        if (ZMath::dot(p[0], p[1]) < 0.0f)
            p[0] = -p[0];
        if (ZMath::dot(p[2], p[3]) < 0.0f)
            p[3] = -p[3];
    }
    mC0 = basisRow(0, p);
    mC1 = basisRow(1, p);
    mC2 = basisRow(2, p);
    mC3 = basisRow(3, p);
    mCubic = true;
}

} // namespace ZAnimation
