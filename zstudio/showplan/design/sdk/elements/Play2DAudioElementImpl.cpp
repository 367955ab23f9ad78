// The play-2D-audio element: fades, offsets and sample, its fade connectors, its run
// and its stored form.
#include "Play2DAudioElementImpl.h"

#include "zaudio/Buffer.h"
#include "zaudio/Device.h"
#include "zscenehelp/CodedReference.h"
#include "zsshowplanbase/ShowPlanLog.h"
#include "zsshowplanbase/TimeConnectorImpl.h"
#include "zutils/LogSite.h"

namespace ZShowPlan {

namespace {

// Keeps a sample's playable range, its fades and its volume in step while they are edited, then
// plays them through a 2D sound. The offsets give the element its duration, the duration bounds
// the fades, and the fades place two connectors whose limits depend on each other, so setOffsets
// renews them in that order. Moving a connector feeds back into its fade. A run makes its sound at
// the start, tick watches whether it has begun, and stop lets it go.
ZUtils::Result refused()
{
    return ZUtils::raiseError(ZUtils::kInvalidData, nullptr, gShowPlanLog.id());
}

} // namespace

Play2DAudioElementImpl::Play2DAudioElementImpl(ZUtils::Unknown* outer) : StandardElementBase(outer)
{
    const struct {
        uint32_t pointId;
        const char* name;
    } fades[] = {{kFadeInPoint, "fade-in"}, {kFadeOutPoint, "fade-out"}};
    // The point ids set here are what fadeConnector looks up and what connectorTimeChanged uses to
    // tell the two fades apart.
    for (const auto& fade : fades) {
        ZUtils::Ptr<TimeConnector> connector = TimeConnectorImpl::createTag();
        connector->setPointId(fade.pointId);
        connector->setName(fade.name);
        mCore.enterConnector(connector.get());
    }
}

ZUtils::Result Play2DAudioElementImpl::getFadeIn(Time* out)
{
    *out = mFadeIn;
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::getFadeOut(Time* out)
{
    *out = mFadeOut;
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::getStartOffset(Time* out)
{
    *out = mStartOffset;
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::getEndOffset(Time* out)
{
    *out = mEndOffset;
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::getSampleLength(Time* out)
{
    *out = mSampleLength;
    return ZUtils::kSuccess;
}

ZUtils::Ptr<TimeConnector> Play2DAudioElementImpl::fadeConnector(bool in)
{
    ZUtils::Ptr<TimeConnector> connector;
    mCore.getTimeConnector(in ? kFadeInPoint : kFadeOutPoint, connector.put());
    return connector;
}

ZUtils::Result Play2DAudioElementImpl::setFade(Time fade, bool in)
{
    Time& held = in ? mFadeIn : mFadeOut;
    if (fade == held)
        return ZUtils::kSuccess;
    Time duration;
    mCore.getDuration(&duration);
    // Each fade is checked against the whole duration, not against the other fade. A fade equal to
    // the duration is accepted, and a refused one leaves the held value and connector untouched.
    if (fade < Time(0) || fade > duration) {
        if (in)
            Z_LOG_ERROR(kShowPlanCategory,
                        "Play2DAudioElement: FadeIn '%f' can't be longer than the duration '%f' and can't be less "
                        "than 0",
                        double(fade.toSeconds()), double(duration.toSeconds()));
        else
            Z_LOG_ERROR(kShowPlanCategory,
                        "Play2DAudioElement: FadeOut '%f' can't be longer than the duration '%f' and can't be less "
                        "than 0.",
                        double(fade.toSeconds()), double(duration.toSeconds()));
        return ZUtils::kInvalidData;
    }
    held = fade;
    // The fade-in is measured forward from the start and the fade-out back from the end: for an
    // element from 10 s to 18 s, a fade-in of 2 s puts its connector at 12 s and a fade-out of 3 s
    // at 15 s.
    if (auto connector = fadeConnector(in))
        connector->setTime(in ? mCore.startTime() + fade : mCore.endTime() - fade, false);
    renewLimits();
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::setVolume(float decibels)
{
    // 0 dB is the ceiling: +3 is stored as 0, while -6 is kept.
    return storeSetting(mVolume, decibels > 0.0f ? 0.0f : decibels);
}

void Play2DAudioElementImpl::setOffsets(Time start, Time end)
{
    mStartOffset = start;
    mEndOffset = end;
    // The duration must be set before clampFades, which reads it back from the core. Offsets of 2
    // s and 7 s give 5 s, so a fade-in of 6 s is cut to 5 s.
    mCore.setDuration(end - start);
    clampFades();
}

ZUtils::Result Play2DAudioElementImpl::setStartOffset(Time offset)
{
    if (offset == mStartOffset)
        return ZUtils::kSuccess;
    // The start may equal the end offset but not pass it: with a 10 s sample and an end offset of
    // 7 s, 8 s is refused although it lies within the sample.
    if (offset < Time(0) || offset > mSampleLength || offset > mEndOffset)
        return refused();
    setOffsets(offset, mEndOffset);
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::setEndOffset(Time offset)
{
    if (offset == mEndOffset)
        return ZUtils::kSuccess;
    if (offset < Time(0) || offset > mSampleLength || offset < mStartOffset)
        return refused();
    setOffsets(mStartOffset, offset);
    modified();
    return ZUtils::kSuccess;
}

bool Play2DAudioElementImpl::measure(ZIO::MediaObject* sample, Time* length)
{
    // The buffer exists only to learn the length and goes away on return. On failure the caller's
    // length is not written.
    ZAudio::CBuffer buffer;
    if (!buffer)
        return false;
    buffer->setMode(ZAudio::kBufferAutomatic);
    if (ZUtils::failed(buffer->setMedia(sample)))
        return false;
    *length = Time::fromSeconds(buffer->getDuration());
    return true;
}

ZUtils::Result Play2DAudioElementImpl::setSample(ZIO::MediaObject* sample)
{
    if (sample == mSample.get())
        return ZUtils::kSuccess;
    Time length;
    // Measuring comes before any member changes, so a refused sample leaves the old one and its
    // offsets in place. A null sample is accepted without measuring and clears the held one.
    if (sample && !measure(sample, &length))
        return refused();
    mSample = sample;
    mSampleLength = length;
    // Another sample is used whole at first; offsets chosen for the previous one are dropped.
    setOffsets(Time(0), length);
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::connectorTimeChanged(Connector* connector, Time oldTime, Time newTime)
{
    ZUtils::Result result = StandardElementBase::connectorTimeChanged(connector, oldTime, newTime);
    if (ZUtils::failed(result))
        return result;
    // A later fade-in connector lengthens its fade, while a later fade-out connector shortens its
    // own. Moving the fade-out connector from 15 s to 14 s gives a delta of -1 s, so a fade-out of
    // 3 s becomes 4 s.
    Time delta = newTime - oldTime;
    uint32_t pointId = connector ? connector->getPointId() : kNoPoint;
    if (pointId == kFadeInPoint)
        mFadeIn += delta;
    else if (pointId == kFadeOutPoint)
        mFadeOut -= delta;
    else
        return result;
    renewLimits();
    return result;
}

void Play2DAudioElementImpl::renewLimits()
{
    Time start = mCore.startTime();
    Time end = mCore.endTime();
    // Each connector is bounded by the other's position, which keeps a moved fade from crossing
    // its neighbour. In an element from 10 s to 18 s with fades of 2 s and 3 s, the fade-in
    // connector may stand from 10 s to 15 s and the fade-out connector from 12 s to 18 s.
    if (auto in = fadeConnector(true))
        in->setLimits(start, end - mFadeOut);
    if (auto out = fadeConnector(false))
        out->setLimits(start + mFadeIn, end);
}

void Play2DAudioElementImpl::clampFades()
{
    Time duration;
    mCore.getDuration(&duration);
    if (mFadeIn > duration)
        mFadeIn = duration;
    if (mFadeOut > duration)
        mFadeOut = duration;
    if (auto in = fadeConnector(true))
        in->setTime(mCore.startTime() + mFadeIn, false);
    if (auto out = fadeConnector(false))
        out->setTime(mCore.endTime() - mFadeOut, false);
    renewLimits();
}

ZUtils::Result Play2DAudioElementImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    return persistVersion1(codec, version, true, [&] {
        // The times are coded as integers through this array, so they have to be copied back into
        // the members after reading. The order of the calls is the order of the stored form.
        int64_t times[] = {mFadeIn.value(), mFadeOut.value(), mStartOffset.value(), mEndOffset.value()};
        ZUtils::Result result = codec->codeInt64("fadeIn", &times[0]);
        if (ZUtils::succeeded(result))
            result = codec->codeInt64("fadeOut", &times[1]);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("volume", &mVolume);
        if (ZUtils::succeeded(result))
            result = codec->codeInt64("startOffset", &times[2]);
        if (ZUtils::succeeded(result))
            result = codec->codeInt64("endOffset", &times[3]);
        if (ZUtils::succeeded(result))
            result = ZScene::codeHeldObject(codec, "sample", mSample, 4);
        if (codec->isReading()) {
            mFadeIn = Time(times[0]);
            mFadeOut = Time(times[1]);
            mStartOffset = Time(times[2]);
            mEndOffset = Time(times[3]);
        }
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    });
}

ZUtils::Result Play2DAudioElementImpl::onLoaded()
{
    mCore.rebind();
    Time length;
    // The sample length is not stored, so it is measured again here. The loaded offsets are kept;
    // going through setSample would reset them to the whole sample.
    if (mSample && measure(mSample.get(), &length))
        mSampleLength = length;
    renewLimits();
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::resume(Time current)
{
    return startAt(current - mCore.startTime());
}

ZUtils::Result Play2DAudioElementImpl::startAt(Time intoElement)
{
    // A held sound means a run is under way, so a second start fails until stop has released it.
    if (mSound || !mSample)
        return ZUtils::kFailure;
    ZScene::CSound2D sound;
    if (!sound)
        return ZUtils::kFailure;
    mSound = sound.get();
    mSound->setSample(mSample.get());
    mSound->setFadeIn(mFadeIn.toSeconds());
    mSound->setFadeOut(mFadeOut.toSeconds());
    mSound->setVolume(mVolume);
    // The position is within the sample, not the element: with a start offset of 2 s, resuming 3 s
    // into the element plays from 5 s.
    mSound->play(false, (mStartOffset + intoElement).toSeconds());
    mWaitingSince = Time::unset();
    mHasPlayed = false;
    return ZUtils::kSuccess;
}

ZUtils::Result Play2DAudioElementImpl::tick(Time current)
{
    if (mSound && mSound->isPlaying()) {
        mHasPlayed = true;
        return TimeElementExecutor::kKeepRunning;
    }
    // Once the sound has played, its silence means it ended, not that it is still loading, so the
    // element runs on without waiting again.
    if (mHasPlayed)
        return TimeElementExecutor::kKeepRunning;
    // The first silent tick starts the wait. If that is at Time(20000000), ticks up to
    // Time(24999999) answer kMeasureFromNow, and one at Time(25000000) gives up.
    if (!mWaitingSince.isSet())
        mWaitingSince = current;
    if (current - mWaitingSince < kStartGrace)
        return TimeElementExecutor::kMeasureFromNow;
    // Waited long enough: time runs from here, once said.
    Z_LOG_WARNING(kShowPlanCategory, "Play2DAudioElement: the sound did not start; the element runs on silent");
    // Setting this although nothing was heard ends the wait for good, so the warning is given once
    // a run.
    mHasPlayed = true;
    return TimeElementExecutor::kKeepRunning;
}

ZUtils::Result Play2DAudioElementImpl::stop()
{
    // The wait is reset even without a sound, because tick also counts it when no sound was made;
    // a later run would otherwise inherit it.
    mWaitingSince = Time::unset();
    mHasPlayed = false;
    if (!mSound)
        return ZUtils::kSuccess;
    mSound->stop();
    mSound = nullptr;
    return ZUtils::kSuccess;
}

} // namespace ZShowPlan
