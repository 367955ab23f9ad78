// The parent node element: where node 1 ends up and what it follows after a start, for
// each placing of the two nodes, and its stored form.
#include <gtest/gtest.h>

#include "showplan/PlanElements.h"
#include "zscene/ContainerOf.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplantest/ElementChecks.h"
#include "ztest/TestSupport.h"

namespace {

using ShowPlanTest::expectCannotRun;
using ShowPlanTest::expectStoredAs;
using ShowPlanTest::rewriteStored;
using ShowPlanTest::storedCopy;
using ZUtils::Ptr;

// The node that node 1's parent input follows (null without one).
Ptr<ZScene::Node> parentOf(ZScene::Node* node)
{
    // The source stays null when nothing is connected to input 0 of the world matrix attribute,
    // and the checks below rely on that for "bound to nothing". The id and slot are taken only
    // because the call fills them in.
    Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    return source;
}

TEST(ParentNodeElement, PutsNode1IntoNode2sContainerBoundToNode2)
{
    // One placing before the start and the container expected after it. The container numbers
    // index the zones array below, with 0 for none.
    struct Case {
        const char* what;
        int node1In; // 0: no container, 1: the first zone, 2: the second zone
        int node2In;
        bool node2Set;
        int node1After;
    };
    const Case cases[] = {
        {"from one container into node 2's", 1, 2, true, 2},
        {"already in node 2's container: not moved", 2, 2, true, 2},
        {"from no container into node 2's", 0, 2, true, 2},
        {"node 2 without a container: taken out, added nowhere", 1, 0, true, 0},
        {"no node 2: taken out, bound to nothing", 1, 2, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entry 0 stays null so that the numbers of a case index the array directly.
        Ptr<ZScene::Zone> zones[3] = {nullptr, Ptr<ZScene::Zone>(ZScene::CZone::kCLSID),
                                      Ptr<ZScene::Zone>(ZScene::CZone::kCLSID)};
        ZScene::CTransform node1, node2;
        ASSERT_TRUE(zones[1] && zones[2] && node1 && node2);
        if (c.node1In)
            zones[c.node1In]->addNode(node1.get());
        if (c.node2In)
            zones[c.node2In]->addNode(node2.get());
        HV::CParentNodeElement element;
        ASSERT_TRUE(element);
        element->setNode1(node1.get());
        if (c.node2Set)
            element->setNode2(node2.get());
        Ptr<ZShowPlan::TimeElementExecutor> run;
        ASSERT_EQ(run.query(element.get()), ZUtils::kSuccess);
        // The second start finds node 1 already moved and bound, or already taken out, and must
        // succeed again with the same result.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "first start" : "second start");
            EXPECT_EQ(run->start(), ZUtils::kSuccess);
            // Both sides are compared as Container pointers, so the zone is cast to that base
            // first.
            auto* expected = c.node1After ? static_cast<ZScene::Container*>(zones[c.node1After].get()) : nullptr;
            EXPECT_EQ(ZScene::containerOf(node1.get()).get(), expected);
            EXPECT_EQ(parentOf(node1.get()).get(), c.node2Set ? static_cast<ZScene::Node*>(node2.get()) : nullptr);
        }
        EXPECT_EQ(run->stop(), ZUtils::kSuccess);
        EXPECT_EQ(parentOf(node1.get()).get(), c.node2Set ? static_cast<ZScene::Node*>(node2.get()) : nullptr)
            << "stop undoes nothing";
        // Both nodes are taken out of both zones, whichever of them holds the node by now; the
        // null entry 0 is skipped.
        for (auto& zone : zones)
            if (zone) {
                zone->removeNode(node1.get());
                zone->removeNode(node2.get());
            }
    }
}

// Node 2 is optional, as the last case above shows, but node 1 is not: with node 2 alone there is
// nothing to move.
TEST(ParentNodeElement, WithoutNode1StartFailsAndChangesNothing)
{
    HV::CParentNodeElement element;
    ZScene::CTransform node2;
    element->setNode2(node2.get());
    expectCannotRun(element.get());
}

TEST(ParentNodeElement, IsStoredWithBothNodesAndRefusesOtherVersions)
{
    HV::CParentNodeElement element;
    ZScene::CTransform node1, node2;
    element->setNode1(node1.get());
    element->setNode2(node2.get());
    // Version 1 is the stored version that the refusal below starts from.
    expectStoredAs(element.get(), HV::CParentNodeElement::kCLSID, 1);
    Ptr<HV::ParentNodeElement> read = storedCopy<HV::ParentNodeElement>(element.get());
    ASSERT_TRUE(read);
    Ptr<ZScene::Node> readNode1, readNode2;
    read->getNode1(readNode1.put());
    read->getNode2(readNode2.put());
    EXPECT_TRUE(readNode1 && readNode2);
    // Two different nodes must come back, not one node read into both places.
    EXPECT_NE(readNode1.get(), readNode2.get());

    // The element is both the source and the reader, with version 2 in place of 1. As the read
    // fails, it must still hold the very node 1 it was given, which the pointer comparison below
    // shows.
    EXPECT_EQ(rewriteStored(element.get(), 1, element.get(), 2), ZUtils::kFailure);
    Ptr<ZScene::Node> kept;
    element->getNode1(kept.put());
    EXPECT_EQ(kept.get(), static_cast<ZScene::Node*>(node1.get())) << "nothing read";
}

} // namespace
