// The items of a timeline diagram made by class id: what each answers, the connector
// handles that place connections (one per time connector, where its time puts it),
// picks of bodies and handles, hover highlighting and tool tips, selection and depth
// changes that only change what they must, and palette changes.
#include <gtest/gtest.h>

#include <string>

#include "zscene/Intersection.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostPalette.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/DiagramPalette.h"
#include "zsshowplandiagram/TimelineDiagram.h"

namespace {

using ZShowPlan::Time;

// A plan of one element from 1 s to 3 s (its box from x = 25 to 75, row top 40,
// the box from y = 46 to 82, its handles at y = 46).
class DiagramItems : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plan && element && diagram);
        ASSERT_EQ(timed.query(element.get()), ZUtils::kSuccess);
        ASSERT_EQ(plan->addChild(timed.get()), ZUtils::kSuccess);
        ASSERT_EQ(timed->getTimeConnector(ZShowPlan::kStartPoint, start.put()), ZUtils::kSuccess);
        ASSERT_EQ(timed->getTimeConnector(ZShowPlan::kEndPoint, end.put()), ZUtils::kSuccess);
        start->setTime(Time(1000000), true);
        timed->setDuration(Time(2000000));
        ASSERT_EQ(diagram->setElementGroup(plan.get()), ZUtils::kSuccess);
        ASSERT_EQ(diagram->pick(50.0f, 60.0f, item.put(), hit.put()), ZUtils::kSuccess);
        ASSERT_EQ(shown.query(item.get()), ZUtils::kSuccess);
    }

    ZShowPlan::CTimelinePlan plan;
    ZShowPlan::CChangeAttributeElement element;
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::TimeConnector> start;
    ZUtils::Ptr<ZShowPlan::TimeConnector> end;
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram{ZStudio::kTimelineDiagramClass};
    ZUtils::Ptr<ZStudio::DiagramItem> item;
    ZUtils::Ptr<ZScene::Intersection> hit;
    ZUtils::Ptr<ZStudio::ElementItem> shown;
};

TEST(DiagramItemClasses, AnswerTheirOwnInterfaces)
{
    ZUtils::Ptr<ZStudio::TimelineDiagramItem> element(ZStudio::kTimelineElementItemClass);
    ZUtils::Ptr<ZStudio::TimelineDiagramItem> plan(ZStudio::kTimelineContainerItemClass);
    ASSERT_TRUE(element && plan);
    ZUtils::Ptr<ZStudio::ElementItem> elementItem;
    ZUtils::Ptr<ZStudio::ContainerItem> container;
    EXPECT_EQ(elementItem.query(element.get()), ZUtils::kSuccess);
    EXPECT_EQ(container.query(element.get()), ZUtils::kNoInterface);
    EXPECT_EQ(container.query(plan.get()), ZUtils::kSuccess);
    // Made new each time; nothing is shown and nothing is selected yet.
    ZUtils::Ptr<ZStudio::TimelineDiagramItem> another(ZStudio::kTimelineElementItemClass);
    EXPECT_NE(another.get(), element.get());
    EXPECT_FALSE(element->isSelected());
    ZMath::Box3f box;
    EXPECT_EQ(element->getItemBounds(&box), ZUtils::kNotImplemented);
    ZUtils::Ptr<ZShowPlan::Element> nothing;
    EXPECT_EQ(elementItem->getElement(nothing.put()), ZUtils::kSuccess);
    EXPECT_FALSE(nothing);
}

TEST_F(DiagramItems, PlaceAHandleWhereEachConnectorsTimeLies)
{
    struct Case {
        ZShowPlan::TimeConnector* connector;
        float x;
    };
    const Case cases[] = {{start.get(), 0.0f}, {end.get(), 50.0f}};
    for (const Case& c : cases) {
        ZUtils::Ptr<ZScene::Node> node;
        uint32_t attribute = 0;
        uint32_t slot = 1;
        ASSERT_EQ(shown->getConnectorInput(c.connector, node.put(), &attribute, &slot), ZUtils::kSuccess);
        EXPECT_EQ(attribute, ZScene::kAttrWorldMatrix);
        EXPECT_EQ(slot, 0u);
        ZUtils::Ptr<ZScene::Transform> handle;
        ASSERT_EQ(handle.query(node.get()), ZUtils::kSuccess);
        ZMath::Vec3<float> position;
        handle->getPosition(position);
        EXPECT_FLOAT_EQ(position.x, c.x);
        EXPECT_FLOAT_EQ(position.y, 6.0f);
    }
    // Another element's connector has no handle here.
    ZShowPlan::CChangeAttributeElement other;
    ZUtils::Ptr<ZShowPlan::TimeElement> otherTimed;
    ASSERT_EQ(otherTimed.query(other.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> foreign;
    ASSERT_EQ(otherTimed->getTimeConnector(ZShowPlan::kStartPoint, foreign.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> node;
    uint32_t attribute = 0;
    uint32_t slot = 0;
    EXPECT_EQ(shown->getConnectorInput(foreign.get(), node.put(), &attribute, &slot), ZUtils::kInvalidData);
}

TEST_F(DiagramItems, PicksTellTheBodyFromAHandleAndFromNothing)
{
    EXPECT_EQ(shown->classifyHit(hit.get()), ZStudio::kHitBody);
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    EXPECT_EQ(shown->getHitConnector(hit.get(), connector.put()), ZUtils::kFailure);
    EXPECT_EQ(shown->classifyHit(nullptr), ZStudio::kHitElsewhere);
    EXPECT_EQ(shown->getHitConnector(nullptr, connector.put()), ZUtils::kInvalidData);

    // The end's disc (radii 2) in front of the box: a pick there is the handle's.
    ZUtils::Ptr<ZStudio::DiagramItem> onHandle;
    ZUtils::Ptr<ZScene::Intersection> handleHit;
    ASSERT_EQ(diagram->pick(75.5f, 46.5f, onHandle.put(), handleHit.put()), ZUtils::kSuccess);
    EXPECT_EQ(onHandle.get(), item.get());
    EXPECT_EQ(shown->classifyHit(handleHit.get()), ZStudio::kHitConnector);
    ASSERT_EQ(shown->getHitConnector(handleHit.get(), connector.put()), ZUtils::kSuccess);
    EXPECT_EQ(static_cast<ZUtils::Unknown*>(connector.get()), static_cast<ZUtils::Unknown*>(end.get()));
    const std::string name = end->getName() ? end->getName() : "";
    EXPECT_EQ(std::string(item->getToolTip(handleHit.get())), name + ": ");
    EXPECT_STREQ(item->getToolTip(hit.get()), "");

    // Beside the box, between the rows, and the bar of the plan along the top.
    ZUtils::Ptr<ZStudio::DiagramItem> none;
    ZUtils::Ptr<ZScene::Intersection> missed;
    EXPECT_EQ(diagram->pick(90.0f, 60.0f, none.put(), missed.put()), ZUtils::kFailure);
    EXPECT_EQ(diagram->pick(50.0f, 30.0f, none.put(), missed.put()), ZUtils::kFailure);
    ASSERT_EQ(diagram->pick(50.0f, 4.0f, none.put(), missed.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ContainerItem> bar;
    EXPECT_EQ(bar.query(none.get()), ZUtils::kSuccess);
    // Another item's hit is not this item's.
    EXPECT_EQ(shown->classifyHit(missed.get()), ZStudio::kHitElsewhere);
}

TEST_F(DiagramItems, HighlightAndSelectionChangeOnlyWhatTheyMust)
{
    ZUtils::Ptr<ZStudio::DiagramItem> onHandle;
    ZUtils::Ptr<ZScene::Intersection> handleHit;
    ASSERT_EQ(diagram->pick(25.5f, 46.5f, onHandle.put(), handleHit.put()), ZUtils::kSuccess);
    ASSERT_EQ(item->setHighlightEnabled(true), ZUtils::kSuccess);
    EXPECT_EQ(item->highlightPart(handleHit.get()), ZUtils::kSuccess);
    EXPECT_EQ(item->highlightPart(handleHit.get()), ZUtils::kSuccess);
    EXPECT_EQ(item->setHighlightEnabled(false), ZUtils::kSuccess);

    EXPECT_EQ(item->setSelected(true), ZUtils::kSuccess);
    EXPECT_TRUE(item->isSelected());
    EXPECT_EQ(item->setSelected(true), ZUtils::kSuccess);
    EXPECT_TRUE(item->isSelected());
    // Selected, the body is picked still (the selected look is as pickable).
    ZUtils::Ptr<ZStudio::DiagramItem> again;
    ZUtils::Ptr<ZScene::Intersection> againHit;
    ASSERT_EQ(diagram->pick(50.0f, 60.0f, again.put(), againHit.put()), ZUtils::kSuccess);
    EXPECT_EQ(again.get(), item.get());
    EXPECT_EQ(item->setSelected(false), ZUtils::kSuccess);
    EXPECT_FALSE(item->isSelected());

    // Depth moves the whole item, once.
    EXPECT_FLOAT_EQ(item->getDepth(), 450.0f);
    ASSERT_EQ(item->setDepth(400.0f), ZUtils::kSuccess);
    ZMath::Box3f box;
    ASSERT_EQ(item->getItemBounds(&box), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(box.min.z, 400.0f);
    EXPECT_FLOAT_EQ(box.min.x, 25.0f);
}

TEST_F(DiagramItems, ReactOnlyToTheColoursTheyDrawWith)
{
    struct Case {
        ZUtils::UUID colour;
        bool used;
    };
    const Case cases[] = {
        {ZStudio::kLineColour[0], true},       {ZStudio::kFillColour[1], true},
        {ZStudio::kTextColour[1], true},       {ZStudio::kFillColour[2], false},
        {ZStudio::kTimeAxisLineColour, false}, {ZStudio::kGroupForegroundFillColour, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item->paletteChanged(c.colour), c.used);
    // The plan's bar draws with the fills and lines, not the texts.
    ZUtils::Ptr<ZStudio::DiagramItem> bar;
    ZUtils::Ptr<ZScene::Intersection> barHit;
    ASSERT_EQ(diagram->pick(50.0f, 4.0f, bar.put(), barHit.put()), ZUtils::kSuccess);
    EXPECT_TRUE(bar->paletteChanged(ZStudio::kFillColour[0]));
    EXPECT_FALSE(bar->paletteChanged(ZStudio::kTextColour[0]));
    // Rebuilt after the change, the item is where it was.
    ZMath::Box3f box;
    ASSERT_EQ(item->getItemBounds(&box), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(box.max.x, 75.0f);
}

} // namespace
