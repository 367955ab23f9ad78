// The play-2D-audio element: its offsets, fades and fade connectors, its stored form,
// and a sound played in a plan, heard through the wave-file output ramping up and down
// as its fades say.
#include <gtest/gtest.h>

#include <math.h>
#include <time.h>

#include <algorithm>
#include <vector>

#include "ElementTestSupport.h"
#include "SoundOutput.h"
#include "ziotest/MemoryMedia.h"
#include "zscenetest/WorkQueueDrain.h"
#include "zsshowplandesign/StandardElements.h"
#include "ztest/LogRecorder.h"
#include "zutils/Time.h"

namespace PlanElementsTest {
namespace {

constexpr uint32_t kFadeInPoint = 2;
constexpr uint32_t kFadeOutPoint = 3;

class Play2DAudio : public ::testing::Test {
protected:
    Time get(ZUtils::Result (ZShowPlan::Play2DAudioElement::*getter)(Time*))
    {
        Time value = Time::unset();
        (element.get()->*getter)(&value);
        return value;
    }
    Time duration() { return durationOf(element.get()); }

    ZShowPlan::CPlay2DAudioElement element;
};

TEST_F(Play2DAudio, TheSampleGivesTheOffsetsAndTheDuration)
{
    using E = ZShowPlan::Play2DAudioElement;
    EXPECT_EQ(duration(), Time(0)) << "a new element";
    EXPECT_EQ(element->getVolume(), 0.0f);
    ZUtils::Ptr<ZIO::MediaObject> none;
    element->getSample(none.put());
    EXPECT_FALSE(none);

    ASSERT_EQ(element->setSample(toneSample(2.5f).get()), ZUtils::kSuccess);
    EXPECT_EQ(get(&E::getStartOffset), Time(0));
    EXPECT_EQ(get(&E::getEndOffset), seconds(2.5));
    EXPECT_EQ(get(&E::getSampleLength), seconds(2.5));
    EXPECT_EQ(duration(), seconds(2.5));

    // Offsets stay inside the sample and in order.
    const struct {
        bool start;
        double at;
        ZUtils::Result answer;
    } offsets[] = {{true, -0.000001, ZUtils::kInvalidData}, {false, 2.6, ZUtils::kInvalidData},
                   {true, 1.0, ZUtils::kSuccess},           {false, 0.5, ZUtils::kInvalidData},
                   {false, 1.0, ZUtils::kSuccess},          {true, 1.5, ZUtils::kInvalidData}};
    for (const auto& row : offsets) {
        Time at = seconds(row.at);
        EXPECT_EQ(row.start ? element->setStartOffset(at) : element->setEndOffset(at), row.answer)
            << (row.start ? "start " : "end ") << row.at;
    }
    EXPECT_EQ(duration(), Time(0)) << "both offsets at 1 s";

    ZTest::LogRecorder log;
    EXPECT_EQ(element->setSample(ZUtils::make<ZIOTest::MemoryMedia>("no sound", "audio/x-wav").get()),
              ZUtils::kInvalidData);
    EXPECT_EQ(get(&E::getSampleLength), seconds(2.5)) << "a refused sample changes nothing";

    element->setVolume(0.5f);
    EXPECT_EQ(element->getVolume(), 0.0f) << "decibels above 0 are 0";
    element->setVolume(-3.0f);
    EXPECT_EQ(element->getVolume(), -3.0f);
}

TEST_F(Play2DAudio, FadesStayWithinTheElementAndFollowTheirConnectors)
{
    using E = ZShowPlan::Play2DAudioElement;
    place(element.get(), seconds(10), Time(0));
    element->setSample(toneSample(2.0f).get());
    ZTest::LogRecorder log;
    EXPECT_EQ(element->setFadeIn(Time(-1)), ZUtils::kInvalidData);
    EXPECT_EQ(element->setFadeOut(seconds(2) + Time(1)), ZUtils::kInvalidData);
    EXPECT_EQ(log.count("can't be longer than the duration"), 2u);
    EXPECT_EQ(element->setFadeIn(seconds(2)), ZUtils::kSuccess) << "exactly the duration";
    EXPECT_EQ(element->setFadeIn(seconds(0.5)), ZUtils::kSuccess);
    EXPECT_EQ(element->setFadeOut(seconds(0.5)), ZUtils::kSuccess);
    EXPECT_EQ(timeOf(element.get(), kFadeInPoint), seconds(10.5));
    EXPECT_EQ(timeOf(element.get(), kFadeOutPoint), seconds(11.5));
    Time min;
    Time max;
    connectorOf(element.get(), kFadeInPoint)->getLimits(&min, &max);
    EXPECT_EQ(min, seconds(10));
    EXPECT_EQ(max, seconds(11.5));

    // Dragging the tags: the fade-in grows with its tag, the fade-out shrinks.
    connectorOf(element.get(), kFadeInPoint)->setTime(seconds(11), true);
    EXPECT_EQ(get(&E::getFadeIn), seconds(1));
    connectorOf(element.get(), kFadeOutPoint)->setTime(seconds(11.75), true);
    EXPECT_EQ(get(&E::getFadeOut), seconds(0.25));
    connectorOf(element.get(), kFadeOutPoint)->getLimits(&min, &max);
    EXPECT_EQ(min, seconds(11));

    // A shorter element clamps the fade that no longer fits and moves its tag.
    element->setEndOffset(seconds(0.5));
    EXPECT_EQ(get(&E::getFadeIn), seconds(0.5));
    EXPECT_EQ(timeOf(element.get(), kFadeInPoint), seconds(10.5));
    EXPECT_EQ(get(&E::getFadeOut), seconds(0.25));

    // Moving the element moves its tags along without changing the fades.
    connectorOf(element.get(), ZShowPlan::kStartPoint)->setTime(seconds(20), true);
    EXPECT_EQ(timeOf(element.get(), kFadeInPoint), seconds(20.5));
    EXPECT_EQ(get(&E::getFadeIn), seconds(0.5));
}

TEST_F(Play2DAudio, KeepsItsSettingsAndConnectorsWhenStored)
{
    element->setVolume(-6.0f); // no sample: the test's media is not stored
    place(element.get(), seconds(3), Time(0));
    ZUtils::Ptr<ZShowPlan::Play2DAudioElement> read = storedCopy<ZShowPlan::Play2DAudioElement>(element.get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getVolume(), -6.0f);
    EXPECT_EQ(timeOf(read.get(), kFadeInPoint), seconds(3));
    EXPECT_EQ(timeOf(read.get(), kFadeOutPoint), seconds(3));
}

TEST_F(Play2DAudio, WithoutASampleItStaysSilent)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    ASSERT_EQ(executor.query(element.get()), ZUtils::kSuccess);
    EXPECT_EQ(executor->start(), ZUtils::kFailure);
    EXPECT_EQ(executor->tick(Time(0)), ZShowPlan::TimeElementExecutor::kMeasureFromNow);
    EXPECT_EQ(executor->stop(), ZUtils::kSuccess);
}

TEST_F(Play2DAudio, ASoundThatNeverStartsHoldsItsPlanOnlyAWhile)
{
    ZUtils::Ptr<ZShowPlan::TimeElementExecutor> executor;
    ASSERT_EQ(executor.query(element.get()), ZUtils::kSuccess);
    executor->start(); // no sample: nothing will ever play
    using E = ZShowPlan::TimeElementExecutor;
    const Time grace = seconds(5); // how long a sound may take to start
    ZTest::LogRecorder log;
    EXPECT_EQ(executor->tick(seconds(10)), E::kMeasureFromNow);
    EXPECT_EQ(executor->tick(seconds(10) + grace - Time(1)), E::kMeasureFromNow);
    EXPECT_EQ(executor->tick(seconds(10) + grace), E::kKeepRunning);
    EXPECT_EQ(executor->tick(seconds(30)), E::kKeepRunning);
    EXPECT_EQ(log.count("the sound did not start"), 1u);
    // A new run waits afresh.
    executor->stop();
    EXPECT_EQ(executor->tick(seconds(40)), E::kMeasureFromNow);
}

// The level of the left channel in 10 ms windows, in decibels.
std::vector<double> levels(const std::vector<int16_t>& frames, uint32_t rate)
{
    std::vector<double> found;
    size_t window = rate / 100;
    for (size_t start = 0; start + window <= frames.size() / 2; start += window) {
        double sum = 0.0;
        for (size_t i = start; i < start + window; ++i)
            sum += double(frames[2 * i]) * frames[2 * i];
        found.push_back(10.0 * log10(sum / double(window) + 1e-9));
    }
    return found;
}

// The first window (from the front or the back) at least `decibels` loud; seconds.
double firstAt(const std::vector<double>& level, double decibels, bool fromBack)
{
    for (size_t i = 0; i < level.size(); ++i) {
        size_t at = fromBack ? level.size() - 1 - i : i;
        if (level[at] >= decibels)
            return double(at) / 100.0;
    }
    return -1.0;
}

TEST_F(Play2DAudio, APlanPlaysTheSampleWithItsFades)
{
    SoundOutput output;
    ASSERT_TRUE(output.audio);
    // 0.9 s of a 2 s tone, fading in over 0.6 s and out over 0.3 s.
    ASSERT_EQ(element->setSample(toneSample(2.0f).get()), ZUtils::kSuccess);
    element->setEndOffset(seconds(0.9));
    element->setFadeIn(seconds(0.6));
    element->setFadeOut(seconds(0.3));
    {
        PlanRun run({element.get()});
        run.start();
        ZSceneTest::drainWorkQueue(); // the sample loads
        ZUtils::Time last = ZUtils::Time::now();
        ZUtils::Time end = last + ZUtils::Time(2.0);
        while (ZUtils::Time::now() < end) {
            output.pass();
            ZUtils::Time now = ZUtils::Time::now();
            run.tick(static_cast<float>(static_cast<double>(now - last)));
            last = now;
            timespec pause{0, 5 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        EXPECT_FALSE(run.isRunning());
    }
    uint32_t rate = 0;
    std::vector<int16_t> frames = output.close(&rate);
    ASSERT_EQ(rate, 44100u);
    std::vector<double> level = levels(frames, rate);
    double loudest = *std::max_element(level.begin(), level.end());
    // The tone at half of full scale, heard in the middle (a little quieter in each
    // channel than the sample).
    double played = 20.0 * log10(0.5 * 32767.0 / sqrt(2.0));
    EXPECT_GT(loudest, played - 7.0);
    EXPECT_LT(loudest, played + 1.0);

    // The fades move linearly in decibels from 100 dB below the level: 30 dB of that
    // in 0.3 of the fade's time.
    double riseFrom = firstAt(level, loudest - 40.0, false);
    double riseTo = firstAt(level, loudest - 10.0, false);
    double fallFrom = firstAt(level, loudest - 10.0, true);
    double fallTo = firstAt(level, loudest - 40.0, true);
    ASSERT_GE(riseFrom, 0.0);
    EXPECT_NEAR(riseTo - riseFrom, 0.3 * 0.6, 0.03);
    EXPECT_NEAR(fallTo - fallFrom, 0.3 * 0.3, 0.03);
    // The fade-out begins when the element ends, 0.9 s after the fade-in began.
    double fadeInBegins = riseFrom - 0.6 * 0.6;
    double fadeOutBegins = fallFrom - 0.1 * 0.3;
    EXPECT_NEAR(fadeOutBegins - fadeInBegins, 0.9, 0.05);
}

} // namespace
} // namespace PlanElementsTest
