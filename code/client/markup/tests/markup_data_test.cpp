// The hoop and pole data: their fades move on the engine's ticks and land exactly on
// the target; the hoop's eight points are indexed 0 to 7.
#include <gtest/gtest.h>

#include <vector>

#include "markup/Markups.h"
#include "zmessage/TickBroadcaster.h"

namespace {

using ZUtils::Ptr;

// A fade step by step: fadeTo(target, seconds) from `from`, then the ticks and the
// fade read after each.
struct FadeCase {
    const char* what;
    float from;
    float target;
    float seconds;
    std::vector<float> ticks;
    std::vector<float> fades;
};

const FadeCase kFadeCases[] = {
    {"quarters", 0.0f, 1.0f, 1.0f, {0.25f, 0.25f, 0.25f, 0.25f, 0.25f}, {0.25f, 0.5f, 0.75f, 1.0f, 1.0f}},
    {"one long tick lands on the target", 0.0f, 1.0f, 1.0f, {2.0f, 1.0f}, {1.0f, 1.0f}},
    {"no time never moves", 0.5f, 1.0f, 0.0f, {1.0f}, {0.5f}},
    {"negative time never moves", 0.5f, 0.0f, -1.0f, {1.0f}, {0.5f}},
    {"down", 1.0f, 0.0f, 2.0f, {0.5f, 1.5f}, {0.75f, 0.0f}},
};

template <class Data>
void checkFades(const ZUtils::UUID& classId)
{
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(ticks);
    for (const FadeCase& c : kFadeCases) {
        SCOPED_TRACE(c.what);
        Ptr<Data> data(classId);
        ASSERT_TRUE(data);
        EXPECT_EQ(data->getFade(), 0.0f);
        data->setFade(c.from);
        data->fadeTo(c.target, c.seconds);
        for (size_t i = 0; i < c.ticks.size(); ++i) {
            ticks->tick(c.ticks[i]);
            EXPECT_FLOAT_EQ(data->getFade(), c.fades[i]) << "after tick " << i;
        }
    }
    // Released data is no longer ticked.
    ticks->tick(0.25f);
}

TEST(MarkupDataTest, HoopFadesMoveOnTheEnginesTicks)
{
    checkFades<HV::HoopData>(HV::CHoopData::kCLSID);
}

TEST(MarkupDataTest, PoleFadesMoveOnTheEnginesTicks)
{
    checkFades<HV::PoleData>(HV::CPoleData::kCLSID);
}

TEST(MarkupDataTest, ASecondFadeStartsFromWhereTheFirstStands)
{
    ZMessage::CTickBroadcaster ticks;
    Ptr<HV::HoopData> data(HV::CHoopData::kCLSID);
    ASSERT_TRUE(ticks && data);
    data->fadeTo(1.0f, 1.0f);
    ticks->tick(0.5f);
    data->fadeTo(0.0f, 1.0f);
    ticks->tick(0.5f);
    EXPECT_FLOAT_EQ(data->getFade(), 0.25f);
}

TEST(MarkupDataTest, AHoopHasEightPoints)
{
    Ptr<HV::HoopData> data(HV::CHoopData::kCLSID);
    ASSERT_TRUE(data);
    const ZMath::Vec3<float> point(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(data->setPoint(7, point), ZUtils::kSuccess);
    EXPECT_EQ(data->setPoint(8, point), ZUtils::kFailure);
    ZMath::Vec3<float> out(9.0f, 9.0f, 9.0f);
    EXPECT_EQ(data->getPoint(8, out), ZUtils::kFailure);
    EXPECT_EQ(out.x, 9.0f);
    ASSERT_EQ(data->getPoint(7, out), ZUtils::kSuccess);
    EXPECT_EQ(out.z, 3.0f);

    Ptr<ZScene::Transform> transform;
    data->getTransform(transform.put());
    EXPECT_FALSE(transform);
}

} // namespace
