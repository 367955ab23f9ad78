/*
 * Exposes the part of a track set between mStart and mEnd as an animation. createPlayout finds the
 * track for an attribute and slot, then has it build a playout with those bounds. Without a set,
 * lookups fail, but the bounds can still be changed and stored.
 */
#include "TrackAnimationImpl.h"

#include <math.h>

#include "MarkModified.h"
#include "zio/StoredVersion.h"

namespace ZAnimation {

float TrackAnimationImpl::getDuration()
{
    // The bounds may run backwards: start 3 and end 1 last 2.
    return fabsf(mEnd - mStart);
}

ZUtils::Result TrackAnimationImpl::getAnimatedAttributes(ZUtils::SymbolPlusSlotCollector** out)
{
    if (!mTrackSet)
        return ZUtils::kFailure;
    return mTrackSet->getAnimatedAttributes(out);
}

ZUtils::Result TrackAnimationImpl::createPlayout(uint32_t id, uint32_t slot, Playout** out)
{
    *out = nullptr;
    if (!mTrackSet)
        return ZUtils::kFailure;
    ZUtils::Ptr<Track> track;
    ZUtils::Result result = mTrackSet->getTrack(id, slot, track.put());
    // The set's own error is passed on, with the output already null.
    if (ZUtils::failed(result))
        return result;
    return track->createPlayout(mStart, mEnd, out);
}

ZUtils::Result TrackAnimationImpl::getTrackSet(TrackSet** out)
{
    *out = ZUtils::Ptr<TrackSet>(mTrackSet).detach();
    // The caller got a reference of its own from the copy, or null together with kFailure.
    return mTrackSet ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result TrackAnimationImpl::setStart(float start)
{
    // Playouts made earlier keep the bounds they were given by value.
    mStart = start;
    markModified(static_cast<TrackAnimation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result TrackAnimationImpl::setEnd(float end)
{
    mEnd = end;
    markModified(static_cast<TrackAnimation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result TrackAnimationImpl::setTrackSet(TrackSet* set)
{
    mTrackSet = set;
    markModified(static_cast<TrackAnimation*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result TrackAnimationImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    ZUtils::Result result;
    // Read into the member itself: a track set stored on its own in the database is
    // handed over only once it has been loaded, after this call.
    void* set = mTrackSet.get();
    // When writing, the codec gets the address of a local copy, so it cannot replace the member.
    void** slot = codec->isReading() ? mTrackSet.putVoid() : &set;
    if (ZUtils::failed(result = codec->beginGroup("trackSetSegment")) ||
        ZUtils::failed(result = codec->codeObject("trackSet", nullptr, TrackSet::kIID, slot, 4)))
        return result;
    if (ZUtils::failed(result = codec->codeFloat("start", &mStart)) ||
        ZUtils::failed(result = codec->codeFloat("end", &mEnd)))
        return result;
    return codec->endGroup("trackSetSegment");
}

} // namespace ZAnimation
