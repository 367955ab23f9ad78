// The fade screen element on its own: its stored form (and the refusal of unknown
// versions), its settings kept as given, and a start without a scene to fade.
#include <gtest/gtest.h>

#include "showplan/PlanElements.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zscene/Screen.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplantest/ElementChecks.h"
#include "ztest/TestSupport.h"

namespace {

using ShowPlanTest::expectCannotRun;
using ShowPlanTest::expectStoredAs;
using ShowPlanTest::rewriteStored;
using ShowPlanTest::storedCopy;
using ZUtils::Ptr;

TEST(FadeScreenElement, IsStoredAndReadBackWithItsAlphasColourAndDuration)
{
    HV::CFadeScreenElement fade;
    ASSERT_TRUE(fade);
    fade->setStartAlpha(0.3f);
    fade->setEndAlpha(0.9f);
    fade->setColor(ZMath::Vec3<float>(1.0f, 0.5f, 0.0f));
    // The duration is set through the TimeElement interface of the same object, so the query has
    // to succeed before the pointer is used.
    Ptr<ZShowPlan::TimeElement> timed;
    ASSERT_EQ(timed.query(fade.get()), ZUtils::kSuccess);
    timed->setDuration(ZShowPlan::Time::fromSeconds(2.5f));
    expectStoredAs(fade.get(), HV::CFadeScreenElement::kCLSID, 1);

    // Both codecs must return the same floats exactly, hence EXPECT_EQ on 0.3f and 0.9f rather
    // than a tolerance.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<HV::FadeScreenElement> read = storedCopy<HV::FadeScreenElement>(fade.get(), codec);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->getStartAlpha(), 0.3f);
        EXPECT_EQ(read->getEndAlpha(), 0.9f);
        ZMath::Vec3<float> colour;
        read->getColor(colour);
        EXPECT_EQ(colour.x, 1.0f);
        EXPECT_EQ(colour.y, 0.5f);
        EXPECT_EQ(colour.z, 0.0f);
        Ptr<ZShowPlan::TimeElement> readTimed;
        ASSERT_EQ(readTimed.query(read.get()), ZUtils::kSuccess);
        ZShowPlan::Time duration;
        readTimed->getDuration(&duration);
        EXPECT_EQ(duration, ZShowPlan::Time::fromSeconds(2.5f));
        // The duration of a fade is free to set, unlike that of the play animation and key capture
        // elements, which derive theirs.
        EXPECT_TRUE(readTimed->canSetDuration());
    }
}

TEST(FadeScreenElement, RefusesAStoredVersionItDoesNotKnow)
{
    HV::CFadeScreenElement fade;
    fade->setStartAlpha(0.5f);
    // 0 and 2 are the neighbours of version 1, the one this element writes. The element is source
    // and target at once, so the check after the loop shows that a refused read left its alpha
    // alone.
    for (uint32_t version : {0u, 2u}) {
        EXPECT_EQ(rewriteStored(fade.get(), 1, fade.get(), version), ZUtils::kFailure) << "version " << version;
    }
    EXPECT_EQ(fade->getStartAlpha(), 0.5f) << "nothing read";
}

TEST(FadeScreenElement, KeepsAlphasAsGiven)
{
    HV::CFadeScreenElement fade;
    // The setters neither clamp nor refuse values outside 0 to 1. That range is only set on the
    // controls of the property page.
    EXPECT_EQ(fade->setStartAlpha(1.5f), ZUtils::kSuccess);
    EXPECT_EQ(fade->getStartAlpha(), 1.5f);
    EXPECT_EQ(fade->setEndAlpha(-0.5f), ZUtils::kSuccess);
    EXPECT_EQ(fade->getEndAlpha(), -0.5f);
}

TEST(FadeScreenElement, WithoutASceneToFadeStartFailsAndTickAndStopDoNothing)
{
    ZScene::CScreen screen;
    ASSERT_TRUE(screen);
    // The scene context has to be cleared before expectCannotRun tries the element.
    screen->setSceneContext(nullptr);
    HV::CFadeScreenElement fade;
    expectCannotRun(fade.get());
}

} // namespace
