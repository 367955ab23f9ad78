// What the markup tests share: a markup whose fade the test advances itself and that
// counts the fades started on it.
#pragma once

#include "misc/LinearFader.h"
#include "navigator/Clickables.h"
#include "zutils/Implement.h"

namespace MarkupTest {

class SteppedMarkup final : public ZUtils::Implement<HV::Markup> {
public:
    explicit SteppedMarkup(float fade = 0.0f) { mFade.set(fade); }

    ZUtils::Result setFade(float value) override
    {
        mFade.set(value);
        return ZUtils::kSuccess;
    }
    ZUtils::Result fadeTo(float target, float seconds) override
    {
        ++fadesStarted;
        mFade.fadeTo(target, seconds);
        return ZUtils::kSuccess;
    }
    float getFade() override { return mFade.value(); }

    void advance(float seconds) { mFade.step(seconds); }

    int fadesStarted = 0;

private:
    HV::LinearFader mFade;
};

} // namespace MarkupTest
