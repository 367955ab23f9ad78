// A standard element that plays a window of a medium with a length of its own (an
// animation): the start and end offsets into the medium, each kept within 0 ... the
// length (the end may lie before the start), and the speed it plays at. The element's
// duration is the window's span over the speed's size, and none at speed 0; a
// negative speed plays the window backward, from its end.
#pragma once

#include <math.h>

#include "zsshowplanbase/StandardElementBase.h"

namespace ZShowPlan {

// `Base` is TimeElementBase or TaggableElementBase over the element's interfaces, one
// of which declares the offsets' and the speed's getters and setters.
template <class Base>
class PlayWindowBase : public StandardElementBase<Base> {
public:
    using StandardElementBase<Base>::StandardElementBase;

    ZUtils::Result getStartOffset(Time* out) override
    {
        *out = mStartOffset;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setStartOffset(Time offset) override { return setOffset(mStartOffset, offset); }
    ZUtils::Result getEndOffset(Time* out) override
    {
        *out = mEndOffset;
        return ZUtils::kSuccess;
    }
    ZUtils::Result setEndOffset(Time offset) override { return setOffset(mEndOffset, offset); }
    float getSpeed() override { return mSpeed; }
    ZUtils::Result setSpeed(float speed) override
    {
        if (speed == mSpeed)
            return ZUtils::kSuccess;
        mSpeed = speed;
        fitDuration();
        this->modified();
        return ZUtils::kSuccess;
    }

protected:
    // A medium of `length` played whole: the window from 0 to its length.
    void playWhole(Time length)
    {
        mLength = length;
        mStartOffset = Time(0);
        mEndOffset = length;
        fitDuration();
    }
    // Where in the medium play starts `intoElement` after the element's start: from
    // the end offset at a negative speed.
    Time playPosition(Time intoElement) const { return mSpeed < 0.0f ? mEndOffset : mStartOffset + intoElement; }
    // Whether the element's duration has passed at plan time `current`.
    bool isOver(Time current)
    {
        Time duration;
        this->mCore.getDuration(&duration);
        return current.toSeconds() - this->mCore.startTime().toSeconds() >= duration.toSeconds();
    }
    // The element's duration from the window and the speed; it moves the end connector.
    void fitDuration()
    {
        const Time span = (mEndOffset - mStartOffset).abs();
        Time duration(0);
        if (mSpeed == 1.0f)
            duration = span;
        else if (mSpeed != 0.0f)
            duration = Time::fromSeconds(span.toSeconds() / fabsf(mSpeed));
        this->mCore.setDuration(duration);
    }

    Time mStartOffset{0};
    Time mEndOffset{0};
    // The medium's length.
    Time mLength{0};
    float mSpeed = 1.0f;

private:
    ZUtils::Result setOffset(Time& offset, Time value)
    {
        if (value == offset)
            return ZUtils::kSuccess;
        if (value < Time(0))
            value = Time(0);
        else if (value > mLength)
            value = mLength;
        offset = value;
        fitDuration();
        this->modified();
        return ZUtils::kSuccess;
    }
};

} // namespace ZShowPlan
