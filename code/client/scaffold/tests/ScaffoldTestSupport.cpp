/*
 * Builds invertible zones and bodies for the scaffold tests, drives their updates and reads back
 * the outcome. A test makes a zone, hangs bodies in it, runs updateAll or updateFrame and then
 * asks for world positions, attachments or the node order. A new placement shows only after such
 * an update. Checks made here record a failure and let the test go on.
 */
#include "ScaffoldTestSupport.h"

#include <gtest/gtest.h>

#include "zscenehelp/UContext.h"
#include "zscenehelp/WorldMatrix.h"
#include "zscenetest/StepContext.h"
#include "zutils/EnumWalk.h"

namespace ScaffoldTest {

ZUtils::Ptr<ZScene::Zone> makeZone()
{
    ZUtils::Ptr<ZScene::Zone> zone(HV::CInvertibleZone::kCLSID);
    EXPECT_TRUE(zone);
    return zone;
}

ZUtils::Ptr<ZScene::Transform> makeBody(ZScene::Zone* zone, ZScene::Node* parent, const ZMath::Vec3<float>& position)
{
    ZUtils::Ptr<ZScene::Transform> body(HV::CInvertibleTransform::kCLSID);
    EXPECT_TRUE(body);
    body->setPosition(position);
    if (zone) {
        EXPECT_EQ(zone->addNode(body.get()), ZUtils::kSuccess);
    }
    if (parent) {
        EXPECT_EQ(body->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    }
    return body;
}

void updateAll(ZScene::Zone* zone)
{
    ZUtils::Ptr<ZScene::UContext> context = ZUtils::make<ZScene::UContext>();
    ZScene::UpdateState state;
    // The 1 asks for the forced update; updateFrame passes 0 and sets a frame number.
    zone->update(context.get(), state, 1);
}

bool updateFrame(ZScene::Zone* zone, uint32_t frame, float timeStep, ZUtils::Unknown* source)
{
    auto context = ZUtils::make<ZSceneTest::StepContext>(timeStep, source);
    context->setFrameNumber(frame);
    ZScene::UpdateState state;
    zone->update(context.get(), state, 0);
    return state.wantsUpdate;
}

ZMath::Vec3<float> worldPosition(ZUtils::Unknown* node)
{
    ZMath::Matrix4f world;
    if (!ZScene::worldMatrixOf(node, world)) {
        // Recorded as a failure because the origin returned next is a position that some tests
        // expect.
        ADD_FAILURE() << "no world matrix";
        return ZMath::Vec3<float>(0.0f, 0.0f, 0.0f);
    }
    return world.position();
}

// Null stands both for the top of a chain and for a node that is no Invertible.
ZUtils::Ptr<HV::Invertible> attachmentOf(ZUtils::Unknown* node)
{
    ZUtils::Ptr<HV::Invertible> invertible;
    ZUtils::Ptr<HV::Invertible> attached;
    if (ZUtils::succeeded(invertible.query(node)))
        invertible->getAttachedTo(attached.put());
    return attached;
}

HV::InvertibleZoneImpl* zoneImpl(ZScene::Zone* zone)
{
    // Unchecked cast: the zone has to be of the class makeZone creates.
    return static_cast<HV::InvertibleZoneImpl*>(zone);
}

std::vector<ZUtils::Ptr<ZScene::Node>> nodesOf(ZScene::Zone* zone)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    EXPECT_EQ(zone->getNodes(collector.put()), ZUtils::kSuccess);
    return ZUtils::objectsOf<ZScene::Node>(collector.get());
}

// Entries whose node is not in `nodes` are left out, so the result shows relative order.
std::vector<int> dependencyOrder(ZScene::Zone* zone, const std::vector<ZScene::Node*>& nodes)
{
    std::vector<int> order;
    for (const HV::NodeList::Entry* entry : zoneImpl(zone)->nodeList().orderedEntries()) {
        auto found = std::find(nodes.begin(), nodes.end(), entry->node.get());
        if (found != nodes.end())
            order.push_back(int(found - nodes.begin()));
    }
    return order;
}

} // namespace ScaffoldTest
