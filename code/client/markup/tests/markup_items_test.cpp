// The drop pole and the simple hoop: their fades are their data's, moving on the
// engine's ticks; the pole's foot is placed once below its transform; the hoop's ring
// of eight points; and a bubble lists the same markup as often as it is added.
#include <gtest/gtest.h>

#include <vector>

#include "SimpleHoopImpl.h"
#include "markup/Markups.h"
#include "zmessage/TickBroadcaster.h"
#include "zscene/Zone.h"

namespace {

using ZMath::Vec3;
using ZUtils::Ptr;

// Both classes are driven through the Markup interface alone, so they must fade alike.
TEST(MarkupItemsTest, DropPolesAndSimpleHoopsFadeOnTheEnginesTicks)
{
    // The markups are never handed this broadcaster, so ticking it moves them only because they
    // listen to the same one.
    ZMessage::CTickBroadcaster ticks;
    ASSERT_TRUE(ticks);
    for (const ZUtils::UUID& classId : {HV::CDropPole::kCLSID, HV::CSimpleHoop::kCLSID}) {
        Ptr<HV::Markup> markup(classId);
        ASSERT_TRUE(markup);
        EXPECT_EQ(markup->getFade(), 0.0f);
        // A fade to 1 over one second is halfway, at 0.5, after the half-second tick.
        markup->fadeTo(1.0f, 1.0f);
        ticks->tick(0.5f);
        EXPECT_FLOAT_EQ(markup->getFade(), 0.5f);
        // Set in the middle of the fade: if the fade were still running, the next half second
        // would move the value away from 0.2.
        markup->setFade(0.2f);
        ticks->tick(0.5f);
        EXPECT_FLOAT_EQ(markup->getFade(), 0.2f) << "setFade stops the fade";
    }
}

TEST(MarkupItemsTest, AHoopsPointsRingItsTransformEveryEighthOfATurn)
{
    const float h = 1.41421356f;
    // Point i stands at i times 45 degrees, with x = r cos and z = -r sin. For r = 2, point 1 is
    // (1.414, 0, -1.414).
    const Vec3<float> expected[] = {{2, 0, 0},  {h, 0, -h}, {0, 0, -2}, {-h, 0, -h},
                                    {-2, 0, 0}, {-h, 0, h}, {0, 0, 2},  {h, 0, h}};
    const auto points = HV::SimpleHoopImpl::ringPoints(2.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_NEAR(points[i].x, expected[i].x, 1e-5f);
        EXPECT_EQ(points[i].y, 0.0f);
        EXPECT_NEAR(points[i].z, expected[i].z, 1e-5f);
    }
    // A zero radius is allowed and puts all the points on the centre. Exact comparison works even
    // for a negative zero, which equals zero.
    for (const Vec3<float>& point : HV::SimpleHoopImpl::ringPoints(0.0f))
        EXPECT_EQ(point, Vec3<float>(0.0f, 0.0f, 0.0f));
}

// The transforms of the zone other than those given.
std::vector<Ptr<ZScene::Transform>> otherTransforms(ZScene::Zone* zone, const std::vector<ZScene::Node*>& known)
{
    std::vector<Ptr<ZScene::Transform>> found;
    Ptr<ZUtils::UnknownCollector> nodes;
    // On failure the list comes back empty, and the caller's check of its size then reports it.
    if (ZUtils::failed(zone->getNodes(nodes.put())) || !nodes)
        return found;
    ZUtils::Unknown* node = nullptr;
    uint32_t fetched = 0;
    while (nodes->next(1, &node, &fetched) == ZUtils::kSuccess && fetched == 1) {
        Ptr<ZScene::Transform> transform;
        transform.query(node);
        // The collector hands over a reference with each node. The query has taken its own, so
        // this one must be given back or the node leaks.
        node->release();
        bool isKnown = false;
        // Different interfaces of one object can have different addresses, so both sides are
        // compared as Unknown.
        for (ZScene::Node* k : known)
            isKnown = isKnown || static_cast<ZUtils::Unknown*>(k) == static_cast<ZUtils::Unknown*>(transform.get());
        if (transform && !isKnown)
            found.push_back(transform);
    }
    return found;
}

TEST(MarkupItemsTest, ADropPolesFootStandsBelowItsTransformUnderTheSameParent)
{
    Ptr<ZScene::Zone> zone(ZScene::CZone::kCLSID);
    Ptr<ZScene::Transform> parent(ZScene::CTransform::kCLSID);
    Ptr<ZScene::Transform> top(ZScene::CTransform::kCLSID);
    Ptr<HV::DropPole> pole(HV::CDropPole::kCLSID);
    ASSERT_TRUE(zone && parent && top && pole);
    top->setPosition(Vec3<float>(3.0f, 7.0f, 4.0f));
    // Connecting the world matrix input to the parent's output is what makes top its child.
    top->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
    // The foot is added to the container that holds the transform, so the call fails until top is
    // in the zone.
    EXPECT_EQ(pole->setPositionTransform(top.get()), ZUtils::kFailure) << "in no container";

    zone->addNode(parent.get());
    zone->addNode(top.get());
    ASSERT_EQ(pole->setPositionTransform(top.get()), ZUtils::kSuccess);
    // With the parent and top left out, the one transform remaining is the foot the pole has just
    // made.
    const auto feet = otherTransforms(zone.get(), {parent.get(), top.get()});
    ASSERT_EQ(feet.size(), 1u);
    Vec3<float> foot;
    feet[0]->getPosition(foot);
    // The foot keeps x and z, and its height goes from 7 to 0 in the parent's space.
    EXPECT_EQ(foot, Vec3<float>(3.0f, 0.0f, 4.0f));
    Ptr<ZScene::Node> footParent;
    uint32_t id = 0, slot = 0;
    feet[0]->getInput(ZScene::kAttrWorldMatrix, 0, footParent.put(), &id, &slot);
    EXPECT_EQ(static_cast<ZUtils::Unknown*>(footParent.get()), static_cast<ZUtils::Unknown*>(parent.get()));
}

TEST(MarkupItemsTest, ABubbleListsAMarkupAsOftenAsItIsAdded)
{
    Ptr<HV::Bubble> bubble(HV::CBubble::kCLSID);
    Ptr<HV::Markup> hoop(HV::CSimpleHoop::kCLSID);
    ASSERT_TRUE(bubble && hoop);
    bubble->addMarkup(hoop.get());
    bubble->addMarkup(hoop.get());
    EXPECT_EQ(bubble->getMarkupCount(), 2u);
    Ptr<HV::Markup> out;
    EXPECT_EQ(bubble->getMarkup(1, out.put()), ZUtils::kSuccess);
    EXPECT_EQ(out.get(), hoop.get());
    // Valid indices run from 0 to 1 here, so an index equal to the count fails.
    EXPECT_EQ(bubble->getMarkup(2, out.put()), ZUtils::kFailure);
}

} // namespace
