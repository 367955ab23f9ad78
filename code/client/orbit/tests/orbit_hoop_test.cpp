// The orbit hoop: an orbit shown as a ring whose hoop data, handed to the hoop drawer
// and invisible until faded in, the orbiter fills with eight points of one revolution
// from the show's date. The hoop data and drawer are stand-ins made by their class ids.
#include <gtest/gtest.h>

#include <vector>

#include "misc/AppServices.h"
#include "orbit/Orbiter.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "ztest/ClassTable.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"

namespace {

using ZMath::Vec3;
using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Ptr;

class HoopDataDouble final : public ZUtils::Implement<HV::HoopData> {
public:
    HoopDataDouble() { made().push_back(this); }
    ~HoopDataDouble() override { std::erase(made(), this); }
    // The hoop data alive, in the order made.
    static std::vector<HoopDataDouble*>& made()
    {
        // Never destroyed: the orbiter and the drawer release their hoops at exit.
        static auto* list = new std::vector<HoopDataDouble*>;
        return *list;
    }

    ZUtils::Result setPoint(uint32_t index, const Vec3<float>& point) override
    {
        if (index > 7)
            return kFailure;
        points[index] = point;
        return kSuccess;
    }
    ZUtils::Result setCentre(const Vec3<float>& value) override
    {
        centre = value;
        return kSuccess;
    }
    ZUtils::Result setTransform(ZScene::Transform* value) override
    {
        transform = value;
        return kSuccess;
    }
    ZUtils::Result getPoint(uint32_t, Vec3<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getCentre(Vec3<float>&) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTransform(ZScene::Transform**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setShaderFlag(bool value) override
    {
        flag = value;
        return kSuccess;
    }
    bool getShaderFlag() override { return flag; }
    ZUtils::Result setFade(float value) override
    {
        fade = value;
        return kSuccess;
    }
    ZUtils::Result fadeTo(float target, float seconds) override
    {
        fadeTarget = target;
        fadeSeconds = seconds;
        return kSuccess;
    }
    float getFade() override { return fade; }

    Vec3<float> points[8] = {};
    Vec3<float> centre{-1.0f, -1.0f, -1.0f};
    Ptr<ZScene::Transform> transform;
    bool flag = false;
    float fade = -1.0f, fadeTarget = -1.0f, fadeSeconds = -1.0f;
};

class HoopDrawerDouble final : public ZScene::NodeBaseExt<ZUtils::Implement<HV::HoopRenderer, ZScene::Cloneable>> {
public:
    HoopDrawerDouble() { instance() = this; }
    // The one drawer, once made.
    static HoopDrawerDouble*& instance()
    {
        static HoopDrawerDouble* drawer = nullptr;
        return drawer;
    }
    void update(ZScene::UpdateContext*, ZScene::UpdateState&, uint32_t) override {}
    ZUtils::Result addHoop(HV::HoopData* hoop) override
    {
        hoops.emplace_back(hoop);
        return kSuccess;
    }
    ZUtils::Result setWireframe(bool) override { return ZUtils::kNotImplemented; }
    bool isWireframe() override { return false; }

    std::vector<Ptr<HV::HoopData>> hoops;
};

const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<HoopDataDouble>> sHoopData(
    HV::CHoopData::kCLSID, "HV::CHoopData", "Hoop data", "navigator_orbit_tests");
const ZUtils::FactoryRegistration<ZUtils::SingletonFactoryImpl<HoopDrawerDouble>> sHoopDrawer(HV::CHoopRenderer::kCLSID,
                                                                                              "HV::CHoopRenderer",
                                                                                              "Hoop renderer",
                                                                                              "navigator_orbit_tests");

// An orbit at (date, 0, 0) with a period of one year, placing a transform that hangs
// on a parent transform.
class DatedOrbit final : public ZUtils::Implement<HV::Orbit> {
public:
    DatedOrbit() { transform->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0); }
    ZUtils::Result setTransform(ZScene::Transform*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTransform(ZScene::Transform** out) override
    {
        *out = Ptr<ZScene::Transform>(transform).detach();
        return kSuccess;
    }
    ZUtils::Result getPosition(double julianDay, Vec3<float>& out) override
    {
        out = Vec3<float>(static_cast<float>(julianDay) + offset, 0.0f, 0.0f);
        return kSuccess;
    }
    float getPeriod() override { return 1.0f; }

    float offset = 0.0f;
    Ptr<ZScene::Transform> parent{ZScene::CTransform::kCLSID};
    Ptr<ZScene::Transform> transform{ZScene::CTransform::kCLSID};
};

// One year in eight steps, in days.
constexpr float kStep = 45.65625f;

struct OrbitHoopTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(date && orbiter);
        speed = date->getSpeed();
        date->setSpeed(0.0f);
        setDate(1000.0);
    }
    void TearDown() override { date->setSpeed(speed); }
    // The show's date, read by the orbiter.
    void setDate(double julianDay)
    {
        date->setJulianDate(julianDay);
        ZScene::UpdateState state;
        orbiter->update(nullptr, state, 0);
    }
    // A new hoop and its hoop data.
    Ptr<HV::OrbitHoop> makeHoop(HoopDataDouble*& data)
    {
        Ptr<HV::OrbitHoop> hoop(HV::COrbitHoop::kCLSID);
        EXPECT_TRUE(hoop);
        data = HoopDataDouble::made().empty() ? nullptr : HoopDataDouble::made().back();
        return hoop;
    }
    // The points sample one revolution from the date plus the offset; the centre is
    // their mean.
    void expectRevolution(const HoopDataDouble& data, double from)
    {
        float sum = 0.0f;
        for (int i = 0; i < 8; ++i) {
            const float x = static_cast<float>(from + static_cast<double>(i * kStep));
            EXPECT_EQ(data.points[i].x, x) << i;
            sum += x;
        }
        EXPECT_FLOAT_EQ(data.centre.x, sum / 8.0f);
    }

    Ptr<HV::Date> date{HV::kDateClass};
    Ptr<HV::Orbiter> orbiter{HV::COrbiter::kCLSID};
    float speed = 1.0f;
};

TEST_F(OrbitHoopTest, ClassIsInstalled)
{
    ZTest::expectInstalled({"HV::COrbitHoop", HV::COrbitHoop::kCLSID, "Orbit hoop", ZTest::Aggregatable}, "orbit");
}

// A new hoop is drawn by the drawer but invisible; its fades are the hoop data's.
TEST_F(OrbitHoopTest, NewHoopIsDrawnButInvisibleUntilFadedIn)
{
    HoopDataDouble* data = nullptr;
    Ptr<HV::OrbitHoop> hoop = makeHoop(data);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->flag);
    EXPECT_EQ(data->fade, 0.0f);
    HoopDrawerDouble* drawer = HoopDrawerDouble::instance();
    ASSERT_NE(drawer, nullptr);
    ASSERT_FALSE(drawer->hoops.empty());
    EXPECT_EQ(drawer->hoops.back().get(), data);

    EXPECT_EQ(hoop->fadeTo(1.0f, 0.5f), kSuccess);
    EXPECT_EQ(data->fadeTarget, 1.0f);
    EXPECT_EQ(data->fadeSeconds, 0.5f);
    EXPECT_EQ(hoop->setFade(0.25f), kSuccess);
    EXPECT_EQ(hoop->getFade(), 0.25f);
}

// Given an orbit, the hoop takes the frame of the orbit transform's parent and is filled
// at once; it follows the date from then on. None changes nothing.
TEST_F(OrbitHoopTest, FollowsItsOrbitInTheFrameOfTheOrbitsParent)
{
    HoopDataDouble* data = nullptr;
    Ptr<HV::OrbitHoop> hoop = makeHoop(data);
    ASSERT_NE(data, nullptr);
    Ptr<DatedOrbit> orbit = ZUtils::make<DatedOrbit>();
    EXPECT_EQ(hoop->setOrbit(orbit.get()), kSuccess);
    EXPECT_EQ(data->transform.get(), orbit->parent.get());
    expectRevolution(*data, 1000.0);

    setDate(2000.0);
    expectRevolution(*data, 2000.0);
    EXPECT_EQ(hoop->setOrbit(nullptr), kSuccess);
    setDate(3000.0);
    expectRevolution(*data, 3000.0);
}

// A hoop registered again with another orbit keeps its first: only the refresh at the
// registration uses the other one.
TEST_F(OrbitHoopTest, HoopRegisteredAgainKeepsItsFirstOrbit)
{
    Ptr<HoopDataDouble> data = ZUtils::make<HoopDataDouble>();
    Ptr<DatedOrbit> first = ZUtils::make<DatedOrbit>(), second = ZUtils::make<DatedOrbit>();
    second->offset = 0.5f;
    EXPECT_EQ(orbiter->addHoop(data.get(), first.get()), kSuccess);
    expectRevolution(*data, 1000.0);
    EXPECT_EQ(orbiter->addHoop(data.get(), second.get()), kSuccess);
    expectRevolution(*data, 1000.5);
    setDate(1500.0);
    expectRevolution(*data, 1500.0);
    EXPECT_EQ(orbiter->addHoop(nullptr, first.get()), kFailure);
}

// A Keplerian orbit of one astronomical unit without a set period goes round in a year:
// its hoop's points lie an eighth of a year, 45.65625 days, apart.
TEST_F(OrbitHoopTest, KeplerianHoopSamplesOneYear)
{
    Ptr<HV::KeplerianElementalOrbit> earth(HV::CKeplerianElementalOrbit::kCLSID);
    ASSERT_TRUE(earth);
    earth->setElements(1.0f, 0.0f, 0.0167f, 0.0f, 0.0f, 0.0f, 100.0f, 0.0f, 102.9f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                       0.0f);
    Ptr<HoopDataDouble> data = ZUtils::make<HoopDataDouble>();
    orbiter->addHoop(data.get(), earth.get());
    for (uint32_t i = 0; i < 8; ++i) {
        Vec3<float> expected;
        ASSERT_EQ(earth->getPosition(1000.0 + static_cast<double>(static_cast<float>(i) * kStep), expected), kSuccess);
        EXPECT_EQ(data->points[i].x, expected.x) << i;
        EXPECT_EQ(data->points[i].z, expected.z) << i;
    }
}

class OrbitHoopRecords : public OrbitHoopTest, public testing::WithParamInterface<ZUtils::UUID> {};

// A loaded hoop registers with the orbiter again (the database calls onLoaded once the
// objects are read).
TEST_P(OrbitHoopRecords, LoadedHoopFollowsItsOrbit)
{
    HoopDataDouble* data = nullptr;
    Ptr<HV::OrbitHoop> hoop = makeHoop(data);
    Ptr<HV::SimpleOrbit> orbit(HV::CSimpleOrbit::kCLSID);
    orbit->setRadius(10.0f);
    orbit->setPeriod(1.0f);
    hoop->setOrbit(orbit.get());
    Ptr<ZIO::Persistent> stored;
    ASSERT_EQ(stored.query(hoop.get()), kSuccess);
    Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(stored.get(), GetParam());
    ASSERT_TRUE(copy);
    HoopDataDouble* copied = HoopDataDouble::made().back();
    ASSERT_NE(copied, data);
    EXPECT_EQ(copy->onLoaded(), kSuccess);
    setDate(0.0);
    EXPECT_NEAR(copied->points[0].x, 10.0f, 1e-4f);
    EXPECT_NEAR(copied->points[2].z, -10.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Codecs, OrbitHoopRecords, testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
