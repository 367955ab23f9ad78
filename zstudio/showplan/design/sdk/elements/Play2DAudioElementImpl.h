// The play-2D-audio element ("ZShowPlan::CPlay2DAudioElement"): plays the part of a
// sample between two offsets, without position, with a fade-in, a fade-out and a
// volume, through a 2D sound of the scene made when it starts. Its "fade-in" and
// "fade-out" tag connectors stand where the fades end and begin; moving them changes
// the fade times.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zscene/Audio.h"
#include "zsshowplanbase/StandardElementBase.h"
#include "zsshowplandesign/StandardElements.h"

namespace ZShowPlan {

class Play2DAudioElementImpl final
    : public StandardElementBase<TaggableElementBase<TaggableElement, Play2DAudioElement, ZIO::Persistent,
                                                     TimeElementExecutorFactory, TimeElementExecutor>> {
public:
    static constexpr ZUtils::UUID kCLSID = CPlay2DAudioElement::kCLSID;
    // Point ids of the fade connectors.
    static constexpr uint32_t kFadeInPoint = 2;
    static constexpr uint32_t kFadeOutPoint = 3;

    explicit Play2DAudioElementImpl(ZUtils::Unknown* outer);

    ZUtils::Result getFadeIn(Time* out) override;
    ZUtils::Result setFadeIn(Time fade) override { return setFade(fade, true); }
    ZUtils::Result getFadeOut(Time* out) override;
    ZUtils::Result setFadeOut(Time fade) override { return setFade(fade, false); }
    float getVolume() override { return mVolume; }
    ZUtils::Result setVolume(float decibels) override;
    ZUtils::Result getStartOffset(Time* out) override;
    ZUtils::Result setStartOffset(Time offset) override;
    ZUtils::Result getEndOffset(Time* out) override;
    ZUtils::Result setEndOffset(Time offset) override;
    ZUtils::Result getSample(ZIO::MediaObject** out) override { return ZUtils::handOut(mSample, out); }
    ZUtils::Result setSample(ZIO::MediaObject* sample) override;
    ZUtils::Result getSampleLength(Time* out) override;

    // A moved fade connector changes its fade time.
    ZUtils::Result connectorTimeChanged(Connector* connector, Time oldTime, Time newTime) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override { return answerVersion1(kCLSID, info); }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // Start and resume play from the start offset plus the time into the element:
    // kFailure while playing or without a sample.
    ZUtils::Result resume(Time current) override;
    ZUtils::Result start() override { return startAt(Time(0)); }
    // 0 while the sound plays; kMeasureFromNow while it has not started yet (its sample
    // still loading), for at most kStartGrace: a sound that never starts, or an element
    // without a sample, then runs its duration silent instead of holding its plan for
    // ever, and a sound that ended early lets the element run out.
    ZUtils::Result tick(Time current) override;
    static constexpr Time kStartGrace = Time(5000000);
    // Stops the sound (fading out over the fade-out time).
    ZUtils::Result stop() override;

private:
    ZUtils::Result setFade(Time fade, bool in);
    // The sample's length through an audio buffer; false when it is no audio sample.
    bool measure(ZIO::MediaObject* sample, Time* length);
    void setOffsets(Time start, Time end);
    ZUtils::Ptr<TimeConnector> fadeConnector(bool in);
    // Gives the fade connectors their ranges.
    void renewLimits();
    // Keeps the fades within the duration and puts their connectors in place.
    void clampFades();
    ZUtils::Result startAt(Time intoElement);

    Time mFadeIn;
    Time mFadeOut;
    float mVolume = 0.0f;
    Time mStartOffset;
    Time mEndOffset;
    ZUtils::Ptr<ZIO::MediaObject> mSample;
    Time mSampleLength;
    ZUtils::Ptr<ZScene::Sound2D> mSound;
    // Since when the element has waited for its sound to start; whether it has played.
    Time mWaitingSince = Time::unset();
    bool mHasPlayed = false;
};

} // namespace ZShowPlan
