// The timeline diagram of a plan built by code: its items' boxes where the elements'
// times put them (x = t x 25, rows stacked from 40), each rebuild announced, the
// conversions between diagram lengths and plan times, and the items drawn by the
// engine in a host viewport through an orthographic camera and read back, a selected
// one in its selected look and a handle under the pointer highlighted, all in a host
// colour changed while they are shown.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DiagramHostHelpers.h"
#include "HostPaletteImpl.h"
#include "zmath/Box.h"
#include "zmath/Quat.h"
#include "zmessage/Receiver.h"
#include "zscene/Intersection.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostPalette.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/StudioServices.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zsshowplantest/ElementChecks.h"
#include "zstudiohost/SceneViewport.h"
#include "zsys23.h"
#include "zutils/Implement.h"

namespace {

using ShowPlanTest::seconds;
using ZShowPlan::Time;

// A plan of three elements: 0 s to 2 s, 1 s to 2 s and 4 s to 6 s.
class PlanDiagram : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(plan);
        const double spans[3][2] = {{0, 2}, {1, 1}, {4, 2}};
        for (const auto& span : spans) {
            ZShowPlan::CChangeAttributeElement element;
            ASSERT_TRUE(element);
            ZUtils::Ptr<ZShowPlan::TimeElement> timed;
            ASSERT_EQ(timed.query(element.get()), ZUtils::kSuccess);
            ASSERT_EQ(plan->addChild(timed.get()), ZUtils::kSuccess);
            ZUtils::Ptr<ZShowPlan::TimeConnector> start;
            ASSERT_EQ(timed->getTimeConnector(ZShowPlan::kStartPoint, start.put()), ZUtils::kSuccess);
            ASSERT_TRUE(start);
            start->setTime(seconds(span[0]), true);
            timed->setDuration(seconds(span[1]));
        }
        ASSERT_TRUE(diagram);
        ASSERT_EQ(diagram->setElementGroup(plan.get()), ZUtils::kSuccess);
    }

    ZShowPlan::CTimelinePlan plan;
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram{ZStudio::kTimelineDiagramClass};
};

TEST_F(PlanDiagram, PlacesEachElementsBoxByItsTimes)
{
    ASSERT_EQ(diagram->getElementItemCount(), 3u);
    struct Row {
        float x0, x1, top;
    };
    // Each row 42 high (a 6 band over the 36 box), 6 apart; the box is the item's body.
    const Row rows[] = {{0, 50, 40}, {25, 50, 88}, {100, 150, 136}};
    for (uint32_t index = 0; index < 3; ++index) {
        ZMath::Box3f box;
        ASSERT_EQ(diagram->getElementItemBox(index, &box), ZUtils::kSuccess);
        EXPECT_FLOAT_EQ(box.min.x, rows[index].x0) << index;
        EXPECT_FLOAT_EQ(box.max.x, rows[index].x1) << index;
        EXPECT_FLOAT_EQ(box.min.y, rows[index].top + 6.0f) << index;
        EXPECT_FLOAT_EQ(box.max.y, rows[index].top + 42.0f) << index;
        EXPECT_FLOAT_EQ(box.min.z, 450.0f) << index;
    }
    ZMath::Box3f past;
    EXPECT_EQ(diagram->getElementItemBox(3, &past), ZUtils::kInvalidData);

    // Showing nothing takes every item away; layout builds them again.
    ASSERT_EQ(diagram->setElementGroup(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(diagram->getElementItemCount(), 0u);
    ASSERT_EQ(diagram->setElementGroup(plan.get()), ZUtils::kSuccess);
    ASSERT_EQ(diagram->layout(), ZUtils::kSuccess);
    EXPECT_EQ(diagram->getElementItemCount(), 3u);
}

// Whether the condition holds once the engine's posted messages have been delivered
// (the cooperative thread's poll, which runs them) and Qt's events run.
bool afterPosted(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(
        [&] {
            ZIF_PollTasks();
            return condition();
        },
        5000);
}

TEST_F(PlanDiagram, FollowsThePlanAsItsElementsMoveJoinAndLeave)
{
    ZUtils::Ptr<ZShowPlan::Element> first;
    ASSERT_EQ(plan->getChild(0, first.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ASSERT_EQ(timed.query(first.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZShowPlan::TimeConnector> start;
    ASSERT_EQ(timed->getTimeConnector(ZShowPlan::kStartPoint, start.put()), ZUtils::kSuccess);
    ASSERT_EQ(start->setTime(seconds(3), true), ZUtils::kSuccess);
    // It is stacked by its new start, after the one at 1 s.
    auto secondStart = [&] {
        ZMath::Box3f box;
        return ZUtils::succeeded(diagram->getElementItemBox(1, &box)) ? box.min.x : -1.0f;
    };
    EXPECT_TRUE(afterPosted([&] { return secondStart() == 75.0f; })) << secondStart();

    ZShowPlan::CChangeAttributeElement joining;
    ZUtils::Ptr<ZShowPlan::Element> joined;
    ASSERT_EQ(joined.query(joining.get()), ZUtils::kSuccess);
    ASSERT_EQ(plan->addChild(joined.get()), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return diagram->getElementItemCount() == 4; }));
    ASSERT_EQ(plan->removeChild(first.get()), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return diagram->getElementItemCount() == 3; }));
}

// What a diagram announces: the flag of each rebuilt message.
class RebuildRecorder final : public ZUtils::Implement<ZMessage::Receiver> {
public:
    ZUtils::Result receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message) override
    {
        ZUtils::Ptr<ZMessage::Field> flag;
        if (message->getType() == ZStudio::kDiagramRebuiltMessage &&
            ZUtils::succeeded(message->getField(0, flag.put())) && flag)
            flags.push_back(flag->getBool());
        return ZUtils::kSuccess;
    }
    std::vector<bool> flags;
};

TEST_F(PlanDiagram, AnnouncesEachRebuild)
{
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(messages);
    auto recorder = ZUtils::make<RebuildRecorder>();
    ASSERT_EQ(messages->subscribe(diagram.get(), recorder.get()), ZUtils::kSuccess);
    ASSERT_EQ(diagram->layout(), ZUtils::kSuccess);
    ASSERT_EQ(diagram->setElementGroup(nullptr), ZUtils::kSuccess);
    messages->unsubscribe(diagram.get(), recorder.get());
    // Going and built for the layout; going only when nothing is shown.
    EXPECT_EQ(recorder->flags, (std::vector<bool>{false, true, false}));
}

TEST_F(PlanDiagram, ConvertsBetweenLengthsAndTimes)
{
    struct Case {
        float x;
        int64_t time;
    };
    const Case cases[] = {{-10.0f, 0}, {0.0f, 0}, {25.0f, 1000000}, {12.5f, 500000}, {62.5f, 2500000}};
    for (const Case& c : cases) {
        Time time;
        ASSERT_EQ(diagram->lengthToTime(c.x, &time), ZUtils::kSuccess);
        EXPECT_EQ(time.value(), c.time) << c.x;
    }
    EXPECT_FLOAT_EQ(diagram->timeToLength(seconds(2)), 50.0f);
    EXPECT_FLOAT_EQ(diagram->timeToLength(seconds(0.5)), 12.5f);
    EXPECT_EQ(diagram->lengthToTime(1.0f, nullptr), ZUtils::kInvalidData);
}

TEST_F(PlanDiagram, DrawsItsItemsInAViewportThroughAnOrthographicCamera)
{
    // The camera looks along +z from in front of the items; the frustum runs y down,
    // one diagram unit a pixel.
    constexpr int kSize = 200;
    ZUtils::Ptr<ZScene::Zone> scene;
    ASSERT_EQ(diagram->getScene(scene.put()), ZUtils::kSuccess);
    ZScene::CTransform eye;
    ZUtils::Ptr<ZScene::Camera> lens(ZScene::CCamera::kCLSID);
    ASSERT_TRUE(eye && lens);
    eye->setPosition(ZMath::Vec3<float>(0.0f, 0.0f, -1000.0f));
    ASSERT_EQ(lens->setOrthographic(true), ZUtils::kSuccess);
    lens->setFrontClip(1.0f);
    lens->setBackClip(2000.0f);
    ASSERT_EQ(lens->setFrustumScreen(ZMath::Box2f(0.0f, float(kSize), float(kSize), 0.0f)), ZUtils::kSuccess);
    lens->setInput(ZScene::kAttrWorldMatrix, 0, eye.get(), ZScene::kAttrWorldMatrix, 0);
    ASSERT_EQ(scene->addNode(eye.get()), ZUtils::kSuccess);
    ASSERT_EQ(scene->addNode(lens.get()), ZUtils::kSuccess);

    ZStudioHost::SceneViewport viewport;
    viewport.resize(kSize, kSize);
    viewport.show();
    ASSERT_EQ(viewport.viewportObject()->setContent(lens.get()), ZUtils::kSuccess);
    std::string problem;
    ASSERT_TRUE(viewport.redraw(&problem)) << problem;
    const QImage picture = viewport.picture();
    ASSERT_EQ(picture.size(), QSize(kSize, kSize));
    picture.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_timeline.png");

    struct Probe {
        int x, y;
        bool item;
    };
    const Probe probes[] = {
        {5, 4, true},     {140, 4, true},   {160, 4, false},                     // the plan's bar, 0 s to 6 s, 8 high
        {5, 60, true},    {45, 60, true},   {55, 60, false},                     // 0 s to 2 s
        {20, 110, false}, {30, 110, true},  {45, 110, true},                     // 1 s to 2 s
        {95, 160, false}, {105, 160, true}, {145, 160, true}, {155, 160, false}, // 4 s to 6 s
        {5, 30, false},   {5, 190, false},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(!DiagramTest::isBackground(picture.pixel(probe.x, probe.y)), probe.item)
            << probe.x << "," << probe.y << ": " << std::hex << picture.pixel(probe.x, probe.y);

    // Selected, the first element's box is drawn in the selected fill; the others stay.
    ZUtils::Ptr<ZStudio::DiagramItem> first;
    ZUtils::Ptr<ZScene::Intersection> hit;
    ASSERT_EQ(diagram->pick(5.0f, 60.0f, first.put(), hit.put()), ZUtils::kSuccess);
    ASSERT_EQ(first->setSelected(true), ZUtils::kSuccess);
    ASSERT_TRUE(viewport.redraw(&problem)) << problem;
    const QImage selected = viewport.picture();
    selected.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_selected.png");
    EXPECT_NE(selected.pixel(20, 60), picture.pixel(20, 60));
    EXPECT_FALSE(DiagramTest::isBackground(selected.pixel(20, 60)));
    EXPECT_EQ(selected.pixel(120, 160), picture.pixel(120, 160));

    // Under the pointer, the end handle of the last box (at 6 s) takes the highlighted look.
    ZUtils::Ptr<ZStudio::DiagramItem> last;
    ZUtils::Ptr<ZScene::Intersection> onHandle;
    ASSERT_EQ(diagram->pick(150.0f, 142.0f, last.put(), onHandle.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ElementItem> lastElement;
    ASSERT_EQ(lastElement.query(last.get()), ZUtils::kSuccess);
    ASSERT_EQ(lastElement->classifyHit(onHandle.get()), ZStudio::kHitConnector);
    ASSERT_EQ(last->setHighlightEnabled(true), ZUtils::kSuccess);
    ASSERT_EQ(last->highlightPart(onHandle.get()), ZUtils::kSuccess);
    ASSERT_TRUE(viewport.redraw(&problem)) << problem;
    const QImage highlighted = viewport.picture();
    EXPECT_NE(highlighted.pixel(150, 142), selected.pixel(150, 142));
    EXPECT_EQ(highlighted.pixel(100, 142), selected.pixel(100, 142));
    ASSERT_EQ(last->setHighlightEnabled(false), ZUtils::kSuccess);

    // The host's fill colour changed: the boxes are drawn in the new colour at once.
    ZUtils::Ptr<ZStudio::PaletteSource> source(ZStudio::kInterfaceCommandServiceClass);
    ZUtils::Ptr<ZStudio::Palette> hostPalette;
    ASSERT_TRUE(source);
    ASSERT_EQ(source->getPalette(hostPalette.put()), ZUtils::kSuccess);
    auto* editable = dynamic_cast<ZStudioHost::HostPaletteImpl*>(hostPalette.get());
    ASSERT_TRUE(editable);
    ZMath::Vec4f before;
    ASSERT_EQ(hostPalette->getColor(ZStudio::kFillColour[0], &before), ZUtils::kSuccess);
    ASSERT_EQ(editable->setColor(ZStudio::kFillColour[0], ZMath::Vec4f(1.0f, 0.0f, 0.0f, 1.0f)), ZUtils::kSuccess);
    ASSERT_TRUE(viewport.redraw(&problem)) << problem;
    const QImage recoloured = viewport.picture();
    recoloured.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_recoloured.png");
    EXPECT_EQ(qRed(recoloured.pixel(120, 160)), 255);
    EXPECT_LT(qGreen(recoloured.pixel(120, 160)), 10);
    ASSERT_EQ(editable->setColor(ZStudio::kFillColour[0], before), ZUtils::kSuccess);
}

} // namespace

namespace {

TEST(TimelineDiagramClass, IsDescribedUnderItsNameBasedId)
{
    ZUtils::UUID id;
    ASSERT_EQ(id.createNameBased(ZStudio::kTimelineDiagramClass, "ZStudio::CTimelineDiagram"), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ClassDesc> description(id);
    ASSERT_TRUE(description);
    ZUtils::UUID described;
    ASSERT_EQ(description->getUUID(&described), ZUtils::kSuccess);
    EXPECT_EQ(described, ZStudio::kTimelineDiagramClass);
    EXPECT_STREQ(description->getName(), "TimelineDiagram");
    EXPECT_STREQ(description->getDescription(), "Diagram for viewing a Timeline Show Plan");
    EXPECT_FALSE(description->getFlagA());
    EXPECT_FALSE(description->getFlagB());
    EXPECT_EQ(description->getFlags(), 0u);
    EXPECT_EQ(description->getFirstCode(), 0);
}

} // namespace
