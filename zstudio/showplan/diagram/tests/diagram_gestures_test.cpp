// Drags in a timeline diagram's view, as the host's viewport hands its pointer events
// on (a plan in an XML database opened by the host): with the move tool on, a drag of
// an element's body moves it as one "Move Elements" step (an element fed by a
// connection by that connection's duration, the element feeding it staying), a drag
// of an end handle resizes it, of a tag moves the tag within its element; with the
// connect tool a drag from a handle to another connects the two ("Connect Elements");
// with the group tool an element goes into the group it is dropped on. Undo gives the
// plan back exactly. Presses that start nothing: no tool on, a modifier held, an
// unselected item, a double click. Ctrl+T and then C or G choose the connect or the
// group tool. The hovered item's tool tip shows in the viewport until the items are made
// anew. The view maps pixels to the diagram and keeps its camera, zoom and guides in the
// stored state.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DiagramHostHelpers.h"
#include "KeyBindingServiceImpl.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zmath/Box.h"
#include "zmessage/Message.h"
#include "zscene/Intersection.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/StudioServices.h"
#include "zsdescriptions/ViewportEventBase.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/KeyBindings.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace {

using namespace DiagramTest;
using ZShowPlan::Time;

template <class I>
ZUtils::Ptr<ZStudio::Tool> tool(const ZUtils::UUID& classId)
{
    ZUtils::Ptr<ZStudio::Tool> made;
    ZUtils::PtrBase::createInstance(classId, nullptr, ZStudio::Tool::kIID, made.putVoid());
    return made;
}

// A viewport's event as the host makes it: a press of the first button alone, once,
// is a click; the handler that captures the pointer gets the following events first.
class FakeEvent final
    : public ZStudio::ViewportEventBase<ZStudio::ViewportPointer, ZStudio::ViewportKey, ZStudio::PointerGrab> {
public:
    FakeEvent(int32_t kind, ZMath::Vec2<int32_t> at, uint32_t modifiers, int32_t clicks, std::string key,
              ZUtils::Ptr<ZUtils::Unknown>* capture)
        : ViewportEventBase(
              kind == ZStudio::kViewportEventKind && modifiers == 0 && clicks == 1 ? ZStudio::kViewportClick : 0, at,
              nullptr),
          mHandlerKind(kind), mModifiers(modifiers), mClicks(clicks), mKey(std::move(key)), mCapture(capture)
    {}
    int32_t getButton() override
    {
        return mHandlerKind == ZStudio::kViewportEventKind || mHandlerKind == ZStudio::kViewportButtonRelease
                   ? ZStudio::kFirstButton
                   : 0;
    }
    bool isButtonDown(int32_t button) override
    {
        return button == ZStudio::kFirstButton &&
               (mHandlerKind == ZStudio::kViewportEventKind || mHandlerKind == ZStudio::kViewportPointerMove);
    }
    uint32_t getModifiers() override { return mModifiers; }
    int32_t getClickCount() override { return mClicks; }
    float getWheelSteps() override { return 0.0f; }
    int32_t getKey() override { return 0; }
    uint32_t getKeyModifiers() override { return mModifiers; }
    const char* getKeyText() override { return mKey.c_str(); }
    bool isAutoRepeat() override { return false; }
    ZUtils::Result capturePointer(ZUtils::Unknown* handler, bool capture) override
    {
        if (capture)
            *mCapture = handler;
        else if (mCapture->get() == handler)
            *mCapture = nullptr;
        return ZUtils::kSuccess;
    }

private:
    // The kind handleEvent is given with the event.
    int32_t mHandlerKind;
    uint32_t mModifiers;
    int32_t mClicks;
    std::string mKey;
    ZUtils::Ptr<ZUtils::Unknown>* mCapture;
};

// The plan "show": "first" (0 s to 2 s, the tag "cue" at 1 s), "second" (3 s to 4 s),
// "third" (5 s to 6 s) and the group "outer", which holds "inner" (1 s to 2 s).
void writeGesturesPlan(const std::string& path)
{
    writeShowPlan(path,
                  {{"first", 0, 2, false}, {"second", 3, 1, false}, {"third", 5, 1, false}, {"inner", 1, 1, true}},
                  [](const char* name, ZShowPlan::TimeElement* element) {
                      if (std::string(name) != "first")
                          return;
                      ZUtils::Ptr<ZShowPlan::TaggableElement> taggable;
                      ZUtils::Ptr<ZShowPlan::TimeConnector> cue;
                      ASSERT_EQ(taggable.query(element), ZUtils::kSuccess);
                      ASSERT_EQ(taggable->addTag("cue", ZShowPlan::kNoPoint, seconds(1), cue.put()), ZUtils::kSuccess);
                      ASSERT_EQ(cue->setMovable(true), ZUtils::kSuccess);
                  });
}

ZUtils::Ptr<ZShowPlan::TimeConnector> connectorOf(const char* name, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> element = objectNamed<ZShowPlan::TimeElement>(name);
    ZUtils::Ptr<ZShowPlan::Connector> connector;
    ZUtils::Ptr<ZShowPlan::TimeConnector> timed;
    if (element && ZUtils::succeeded(element->getConnector(pointId, connector.put())) && connector)
        timed.query(connector.get());
    return timed;
}

// The tag of "first" (the connector past start and end).
ZUtils::Ptr<ZShowPlan::TimeConnector> cueOf()
{
    ZUtils::Ptr<ZShowPlan::Element> first = objectNamed("first");
    ZUtils::Ptr<ZUtils::UnknownCollector> connectors;
    ZUtils::Ptr<ZShowPlan::TimeConnector> cue;
    if (!first || ZUtils::failed(first->getConnectors(connectors.put())) || !connectors)
        return cue;
    ZUtils::forEachOffering<ZShowPlan::TimeConnector>(connectors.get(), [&](ZShowPlan::TimeConnector* connector) {
        if (connector->getPointId() > ZShowPlan::kEndPoint)
            cue = connector;
    });
    return cue;
}

Time timeOf(ZShowPlan::TimeConnector* connector)
{
    Time time = Time::unset();
    if (connector)
        connector->getTime(&time);
    return time;
}

// Every element's start and end, to compare the plan before and after.
std::vector<int64_t> planTimes()
{
    std::vector<int64_t> times;
    for (const char* name : {"first", "second", "third", "inner"})
        for (uint32_t point : {ZShowPlan::kStartPoint, ZShowPlan::kEndPoint})
            times.push_back(timeOf(connectorOf(name, point).get()).value());
    times.push_back(timeOf(cueOf().get()).value());
    return times;
}

class DiagramGestures : public testing::Test {
protected:
    void SetUp() override
    {
        writeGesturesPlan(mPath);
        std::string problem;
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
        ASSERT_TRUE(diagram && view && selection);
        ASSERT_EQ(diagram->setElementGroup(objectNamed<ZShowPlan::ElementGroup>("show").get()), ZUtils::kSuccess);
        ASSERT_EQ(view->setDiagram(diagram.get()), ZUtils::kSuccess);
        ASSERT_EQ(view->setViewportRect(0, 0, 400, 300), ZUtils::kSuccess);
        actions().clear();
    }
    void TearDown() override
    {
        if (ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass); tools)
            tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
        for (const ZUtils::UUID& id : {ZStudio::kMoveToolClass, ZStudio::kConnectToolClass, ZStudio::kGroupToolClass})
            if (ZUtils::Ptr<ZStudio::Tool> switched = tool<ZStudio::Tool>(id))
                switched->deactivate();
        selection->select(nullptr);
        view->setDiagram(nullptr);
        actions().clear();
        diagram = nullptr;
        entries().close();
    }
    void switchOn(const ZUtils::UUID& toolClass)
    {
        ZUtils::Ptr<ZStudio::Tool> switched = tool<ZStudio::Tool>(toolClass);
        ASSERT_TRUE(switched);
        switched->activate();
    }
    // Another tool (a create tool, say) current in the viewport: none of the diagram's
    // is on.
    void makeOtherToolCurrent()
    {
        ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
        ASSERT_TRUE(tools);
        ASSERT_EQ(tools->setCurrentTool(ZStudio::kViewportToolSlot, mOtherTool.get()), ZUtils::kSuccess);
    }
    void select(const char* name) { ASSERT_EQ(selection->select(entryNamed(name)), ZUtils::kSuccess); }
    // The viewport pixel of the diagram point.
    ZMath::Vec2<int32_t> pixelOf(float x, float y)
    {
        ZMath::Vec2<float> origin;
        view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &origin);
        return ZMath::Vec2<int32_t>(static_cast<int32_t>(x - origin.x), static_cast<int32_t>(y - origin.y));
    }
    ZMath::Box3f boxOf(const char* name) { return DiagramTest::boxOf(diagram.get(), name); }
    // Inside the element's box, below its handles.
    ZMath::Vec2<int32_t> bodyOf(const char* name)
    {
        const ZMath::Box3f box = boxOf(name);
        return pixelOf((box.min.x + box.max.x) / 2.0f, box.max.y - 4.0f);
    }
    // On the handle of the connector at the time (the handles lie along the top of the
    // element's box).
    ZMath::Vec2<int32_t> handleOf(const char* name, Time time)
    {
        return pixelOf(25.0f * static_cast<float>(time.value()) / 1e6f + 0.5f, boxOf(name).min.y + 0.5f);
    }
    bool send(int32_t kind, ZMath::Vec2<int32_t> at, uint32_t modifiers = 0, int32_t clicks = 1, const char* key = "")
    {
        auto event = ZUtils::make<FakeEvent>(kind, at, modifiers, clicks, key, &mCapture);
        ZUtils::Ptr<ZStudio::EventHandler> first;
        if (mCapture)
            first.query(mCapture.get());
        if (first)
            first->handleEvent(kind, static_cast<ZStudio::ViewportEvent*>(event.get()));
        if (!event->isHandled())
            view->handleEvent(kind, static_cast<ZStudio::ViewportEvent*>(event.get()));
        return event->isHandled();
    }
    // Press, moves in steps of at most 10 pixels, release; whether the press was taken.
    bool drag(ZMath::Vec2<int32_t> from, ZMath::Vec2<int32_t> to, uint32_t modifiers = 0, int32_t clicks = 1)
    {
        const bool taken = send(ZStudio::kViewportEventKind, from, modifiers, clicks);
        const int steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / 10);
        for (int step = 1; step <= steps; ++step)
            send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(from.x + (to.x - from.x) * step / steps,
                                                                     from.y + (to.y - from.y) * step / steps));
        send(ZStudio::kViewportButtonRelease, to);
        return taken;
    }
    // The time connection that feeds the element, or null.
    ZUtils::Ptr<ZShowPlan::TimeConnection> inputOf(const char* name)
    {
        ZUtils::Ptr<ZShowPlan::TimeConnection> input;
        if (ZUtils::Ptr<ZShowPlan::TimeConnector> start = connectorOf(name, ZShowPlan::kStartPoint))
            start->getInputConnection(input.put());
        return input;
    }
    // "third"'s start takes its input from "first"'s end, connected in one undo step.
    void expectTheEndOfFirstFeedsThird()
    {
        ZUtils::Ptr<ZShowPlan::TimeConnection> made = inputOf("third");
        ASSERT_TRUE(made);
        ZUtils::Ptr<ZShowPlan::TimeConnector> source;
        made->getFromConnector(source.put());
        EXPECT_EQ(source.get(), connectorOf("first", ZShowPlan::kEndPoint).get());
        EXPECT_EQ(actions().stepCount(), 1u);
        EXPECT_STREQ(actions().getUndoText(), "Connect Elements");
    }
    // Connects "first"'s end to "second"'s start through the plan pages' command (1 s).
    void connectFirstToSecond()
    {
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        ZUtils::Ptr<ZMessage::Message> context =
            ZStudio::makeCommandContext(2, connectorOf("first", ZShowPlan::kEndPoint).get());
        ASSERT_TRUE(executor && context);
        context->addObjectField(3, connectorOf("second", ZShowPlan::kStartPoint).get());
        ASSERT_EQ(executor->executeByClassId(ZShowPlan::kCreateTimeConnectionCmdClass, context.get()),
                  ZUtils::kSuccess);
        // The new connection passes its feeder's times on once they change.
        for (double start : {0.5, 0.0})
            ASSERT_EQ(startOf(objectNamed("first").get())->setTime(seconds(start), true), ZUtils::kSuccess);
        actions().clear();
    }

    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plan.zml2";
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram{ZStudio::kTimelineDiagramClass};
    ZUtils::Ptr<ZStudio::TimelineDiagramView> view{ZStudio::kTimelineDiagramViewClass};
    ZUtils::Ptr<ZStudio::SelectionService> selection{ZStudio::kSelectionServiceClass};
    ZUtils::Ptr<ZUtils::Unknown> mCapture;
    ZUtils::Ptr<ZStudio::Tool> mOtherTool{ZUtils::make<SwitchTool<ZStudio::Tool>>("other").get()};
};

TEST_F(DiagramGestures, ADragOfABodyMovesTheElementAsOneStepThatUndoes)
{
    switchOn(ZStudio::kMoveToolClass);
    select("third");
    const std::vector<int64_t> before = planTimes();
    // 50 pixels at zoom 1 are 2 s; the element follows the pointer live.
    const ZMath::Vec2<int32_t> from = bodyOf("third");
    ASSERT_TRUE(send(ZStudio::kViewportEventKind, from));
    EXPECT_TRUE(mCapture) << "the drag holds the pointer";
    send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(from.x + 25, from.y));
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(6));
    send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(from.x + 50, from.y));
    EXPECT_EQ(actions().stepCount(), 0u) << "nothing is recorded before the release";
    send(ZStudio::kViewportButtonRelease, ZMath::Vec2<int32_t>(from.x + 50, from.y));
    EXPECT_FALSE(mCapture);
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(7));
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kEndPoint).get()), seconds(8));
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Move Elements");
    EXPECT_TRUE(afterPosted([&] { return boxOf("third").min.x < 175.5f && boxOf("third").min.x > 173.5f; }))
        << boxOf("third").min.x;
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);
    ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(7));
}

TEST_F(DiagramGestures, WithNoToolCurrentADragMovesTheElementAsWithTheMoveTool)
{
    // As after start-up: the viewport's events go to the host's pointer tool, and the
    // diagram takes a drag of a selected element as the move tool would.
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    ASSERT_TRUE(tools);
    ZUtils::Ptr<ZStudio::Tool> current;
    tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    ASSERT_FALSE(current);
    select("third");
    const std::vector<int64_t> before = planTimes();
    const ZMath::Vec2<int32_t> from = bodyOf("third");
    ASSERT_TRUE(drag(from, ZMath::Vec2<int32_t>(from.x + 50, from.y)));
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(7));
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Move Elements");
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);
}

TEST_F(DiagramGestures, AMoveStopsAtTheLimitOfTheElementsGroup)
{
    // "inner" (1 s to 2 s) lies in "outer", which starts no earlier than 0 s: dragged
    // 3 s earlier it stops at 0 s, and back to where it began it is at 1 s again.
    switchOn(ZStudio::kMoveToolClass);
    select("inner");
    const std::vector<int64_t> before = planTimes();
    const ZMath::Vec2<int32_t> from = bodyOf("inner");
    ASSERT_TRUE(send(ZStudio::kViewportEventKind, from));
    send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(from.x - 75, from.y));
    EXPECT_EQ(timeOf(connectorOf("inner", ZShowPlan::kStartPoint).get()), seconds(0));
    EXPECT_EQ(timeOf(connectorOf("inner", ZShowPlan::kEndPoint).get()), seconds(1));
    send(ZStudio::kViewportPointerMove, from);
    EXPECT_EQ(planTimes(), before);
    send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(from.x - 75, from.y));
    send(ZStudio::kViewportButtonRelease, ZMath::Vec2<int32_t>(from.x - 75, from.y));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);
}

TEST_F(DiagramGestures, AFedElementMovesByItsConnectionAndItsFeederStays)
{
    connectFirstToSecond();
    ZUtils::Ptr<ZShowPlan::TimeConnection> input = inputOf("second");
    ASSERT_TRUE(input);
    Time lag = Time::unset();
    input->getDuration(&lag);
    ASSERT_EQ(lag, seconds(1));
    switchOn(ZStudio::kMoveToolClass);
    select("second");
    const std::vector<int64_t> before = planTimes();
    const ZMath::Vec2<int32_t> from = bodyOf("second");
    ASSERT_TRUE(drag(from, ZMath::Vec2<int32_t>(from.x + 25, from.y)));
    input->getDuration(&lag);
    EXPECT_EQ(lag, seconds(2));
    EXPECT_EQ(timeOf(connectorOf("second", ZShowPlan::kStartPoint).get()), seconds(4));
    EXPECT_EQ(timeOf(connectorOf("first", ZShowPlan::kStartPoint).get()), seconds(0));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);

    // Moving the feeder moves what it feeds.
    select("first");
    const ZMath::Vec2<int32_t> feeder = bodyOf("first");
    ASSERT_TRUE(drag(feeder, ZMath::Vec2<int32_t>(feeder.x + 25, feeder.y)));
    EXPECT_EQ(timeOf(connectorOf("first", ZShowPlan::kStartPoint).get()), seconds(1));
    EXPECT_EQ(timeOf(connectorOf("second", ZShowPlan::kStartPoint).get()), seconds(4));
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);
}

// Whether something is drawn within `reach` pixels of the pixel.
bool drawnNear(const QImage& picture, ZMath::Vec2<int32_t> at, int reach)
{
    for (int y = at.y - reach; y <= at.y + reach; ++y)
        for (int x = at.x - reach; x <= at.x + reach; ++x)
            if (picture.rect().contains(x, y) && !isBackground(picture.pixel(x, y)))
                return true;
    return false;
}

TEST_F(DiagramGestures, AMouseDragInTheHostsViewportMovesTheElementItShows)
{
    // The host's viewport shows the view's camera and hands the view the events its
    // tool leaves, as the navigator of a diagram's viewport.
    constexpr int kWidth = 240;
    constexpr int kHeight = 280;
    ZStudioHost::SceneViewport viewport;
    viewport.resize(kWidth, kHeight);
    viewport.show();
    ASSERT_EQ(view->setViewportRect(0, 0, kWidth, kHeight), ZUtils::kSuccess);
    ASSERT_EQ(view->reset(), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Camera> camera;
    ASSERT_EQ(view->getCamera(camera.put()), ZUtils::kSuccess);
    ASSERT_EQ(viewport.viewportObject()->setContent(camera.get()), ZUtils::kSuccess);
    ASSERT_EQ(view->setViewport(viewport.viewportObject()), ZUtils::kSuccess);
    viewport.setNavigator(view.get());
    connectFirstToSecond();
    switchOn(ZStudio::kMoveToolClass);
    select("second");

    // "second" (3 s to 4 s), fed by "first", dragged 2 s later, in steps, with the first
    // button.
    const ZMath::Vec2<int32_t> from = bodyOf("second");
    const QPoint at(from.x, from.y);
    ASSERT_TRUE(QRect(0, 0, kWidth, kHeight).contains(at)) << at.x() << "," << at.y();
    QTest::mousePress(&viewport, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 10; step <= 50; step += 10)
        QTest::mouseMove(&viewport, at + QPoint(step, 0));
    QTest::mouseRelease(&viewport, Qt::LeftButton, Qt::NoModifier, at + QPoint(50, 0));
    EXPECT_EQ(timeOf(connectorOf("second", ZShowPlan::kStartPoint).get()), seconds(5));
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Move Elements");

    // Drawn again, the box stands 50 pixels further right.
    ASSERT_TRUE(afterPosted([&] { return boxOf("second").min.x > 124.0f; })) << boxOf("second").min.x;
    std::string problem;
    ASSERT_TRUE(viewport.redraw(&problem)) << problem;
    const QImage picture = viewport.picture();
    picture.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_moved.png");
    EXPECT_TRUE(isBackground(picture.pixel(at.x() - 5, at.y())));
    EXPECT_FALSE(isBackground(picture.pixel(at.x() + 50, at.y())));
    // The connection's heads: along x halfway from 2 s to 5 s, and on the leg down.
    const ZMath::Box3f first = boxOf("first");
    const ZMath::Vec2<int32_t> alongX = pixelOf(50.0f + 32.5f + 5.0f, first.min.y);
    const ZMath::Vec2<int32_t> down =
        pixelOf(125.0f, first.min.y + (boxOf("second").min.y - first.min.y) / 2.0f + 1.0f);
    EXPECT_TRUE(drawnNear(picture, alongX, 3)) << alongX.x << "," << alongX.y;
    EXPECT_TRUE(drawnNear(picture, down, 3)) << down.x << "," << down.y;
    // Nothing between them, off both legs.
    EXPECT_FALSE(drawnNear(picture, pixelOf(100.0f, first.min.y + 20.0f), 3));
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(timeOf(connectorOf("second", ZShowPlan::kStartPoint).get()), seconds(3));
    viewport.setNavigator(nullptr);
    viewport.clear();
}

TEST_F(DiagramGestures, ShownByTheHostsViewportTheDiagramIsDrawnAtThePointersScale)
{
    // As the host shows a diagram: the view is the viewport's content, in a viewport
    // twice as wide as high, with no tool current. A drag moves the element under the
    // pointer, and the drawn box, its label and the time axis stand where the view maps
    // them, and still do after a pan.
    constexpr int kWidth = 720;
    constexpr int kHeight = 360;
    ZStudioHost::SceneViewport viewport;
    viewport.resize(kWidth, kHeight);
    viewport.show();
    ASSERT_EQ(viewport.viewportObject()->setContent(view.get()), ZUtils::kSuccess);
    select("third");
    const ZMath::Vec2<int32_t> from = bodyOf("third");
    const QPoint at(from.x, from.y);
    ASSERT_TRUE(QRect(0, 0, kWidth, kHeight).contains(at)) << at.x() << "," << at.y();
    QTest::mousePress(&viewport, Qt::LeftButton, Qt::NoModifier, at);
    for (int step = 10; step <= 50; step += 10)
        QTest::mouseMove(&viewport, at + QPoint(step, 0));
    QTest::mouseRelease(&viewport, Qt::LeftButton, Qt::NoModifier, at + QPoint(50, 0));
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(7));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_TRUE(afterPosted([&] { return boxOf("third").min.x > 174.0f; })) << boxOf("third").min.x;
    // Drawn after the drag, and again after the middle button panned the view.
    for (const char* after : {"drag", "pan"}) {
        SCOPED_TRACE(after);
        if (std::string(after) == "pan") {
            const QPoint grab(kWidth - 40, kHeight - 40);
            QTest::mousePress(&viewport, Qt::MiddleButton, Qt::NoModifier, grab);
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(&viewport, grab - QPoint(10 * step, 5 * step));
            QTest::mouseRelease(&viewport, Qt::MiddleButton, Qt::NoModifier, grab - QPoint(40, 20));
        }
        std::string problem;
        ASSERT_TRUE(viewport.redraw(&problem)) << problem;
        const QImage picture = viewport.picture();
        picture.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_host_view_" + after + ".png");
        // The box's left edge at 7 s.
        const ZMath::Vec2<int32_t> edge = pixelOf(175.0f, boxOf("third").max.y - 4.0f);
        EXPECT_TRUE(isBackground(picture.pixel(edge.x - 3, edge.y))) << edge.x << "," << edge.y;
        EXPECT_FALSE(isBackground(picture.pixel(edge.x + 3, edge.y))) << edge.x << "," << edge.y;
        // Its name, too long for the narrow box, is cut at the box's end: nothing is
        // drawn beside the box.
        const ZMath::Box3f moved = boxOf("third");
        const float middle = (moved.min.y + moved.max.y) / 2.0f;
        EXPECT_FALSE(drawnNear(picture, pixelOf(moved.max.x + 15.0f, middle), 6));
        EXPECT_FALSE(drawnNear(picture, pixelOf(moved.max.x + 80.0f, middle), 6));
        // The axis's major tick at 5 s (ticks every 5 s at this zoom) against the band
        // beside it.
        const int tick = pixelOf(125.0f, 0.0f).x;
        ASSERT_TRUE(tick > 10 && tick < kWidth - 10) << tick;
        const QRgb band = picture.pixel(tick + 10, 12);
        EXPECT_EQ(picture.pixel(tick + 14, 12), band);
        EXPECT_TRUE(picture.pixel(tick - 1, 12) != band || picture.pixel(tick, 12) != band ||
                    picture.pixel(tick + 1, 12) != band)
            << tick;
    }
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(5));
    viewport.clear();
}

TEST_F(DiagramGestures, AConnectionsItemFollowsTheHandlesItJoins)
{
    connectFirstToSecond();
    auto itemOfInput = [&] {
        ZUtils::Ptr<ZStudio::DiagramItem> item;
        ZUtils::Ptr<ZStudio::ConnectionItem> connection;
        if (ZUtils::Ptr<ZShowPlan::TimeConnection> input = inputOf("second");
            input && ZUtils::succeeded(diagram->findItem(ZStudio::findEntry(input.get()).get(), item.put())) && item)
            connection.query(item.get());
        return connection;
    };
    ASSERT_TRUE(afterPosted([&] { return static_cast<bool>(itemOfInput()); }));
    ZUtils::Ptr<ZStudio::ConnectionItem> connection = itemOfInput();
    // From the end of "first" (2 s) to the start of "second" (3 s), one row down: no
    // head on the 25 units along x, one on the leg down.
    const float rowDown = boxOf("second").min.y - boxOf("first").min.y;
    EXPECT_FLOAT_EQ(connection->getDelta().x, 25.0f);
    EXPECT_FLOAT_EQ(connection->getDelta().y, rowDown);
    EXPECT_EQ(connection->getArrowCount(), 1u);

    // "second" moved 2 s later: the line grows along x and gets its second head.
    switchOn(ZStudio::kMoveToolClass);
    select("second");
    const ZMath::Vec2<int32_t> from = bodyOf("second");
    ASSERT_TRUE(drag(from, ZMath::Vec2<int32_t>(from.x + 50, from.y)));
    ASSERT_TRUE(afterPosted([&] { return itemOfInput() && itemOfInput()->getDelta().x == 75.0f; }));
    EXPECT_EQ(itemOfInput()->getArrowCount(), 2u);
}

TEST_F(DiagramGestures, AGroupsItemShowsItsMembersUntilItIsCollapsed)
{
    // "outer" is expanded at first: "inner" has its item inside the group's box.
    ZUtils::Ptr<ZStudio::DiagramItem> outerItem;
    ASSERT_EQ(diagram->findItem(entryNamed("outer"), outerItem.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ElementGroupItem> outer;
    ASSERT_EQ(outer.query(outerItem.get()), ZUtils::kSuccess);
    EXPECT_TRUE(outer->isExpanded());
    const ZMath::Box3f expanded = boxOf("outer");
    const ZMath::Box3f inner = boxOf("inner");
    EXPECT_GT(inner.min.y, expanded.min.y);
    EXPECT_LT(inner.max.y, expanded.max.y);
    EXPECT_FLOAT_EQ(inner.min.x, 25.0f);
    const float belowBefore = boxOf("third").min.y;

    // Collapsed by its command: the member's item goes, the group is one row high and
    // the rows below move up; the diagram keeps the flag.
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(0, diagram.get());
    ASSERT_TRUE(executor && context);
    context->addObjectField(1, entryNamed("outer"));
    ASSERT_EQ(executor->executeByClassId(ZStudio::kExpandGroupItemCommandClass, context.get()), ZUtils::kSuccess);
    EXPECT_FALSE(outer->isExpanded());
    ZUtils::Ptr<ZStudio::DiagramItem> gone;
    EXPECT_EQ(diagram->findItem(entryNamed("inner"), gone.put()), ZUtils::kFailure);
    EXPECT_FLOAT_EQ(outer->getHeight(), 42.0f);
    EXPECT_LT(boxOf("third").min.y, belowBefore);
    EXPECT_FALSE(diagram->isGroupExpanded(entryNamed("outer")));
    EXPECT_EQ(executor->executeByClassId(ZStudio::kExpandGroupItemCommandClass, nullptr), ZUtils::kInvalidData);

    // A plain click on its button (with a tool on) expands it again.
    switchOn(ZStudio::kMoveToolClass);
    const ZMath::Box3f collapsed = boxOf("outer");
    const ZMath::Vec2<int32_t> button = pixelOf(collapsed.min.x + 4.0f, collapsed.max.y - 4.0f);
    send(ZStudio::kViewportPointerMove, button);
    EXPECT_TRUE(send(ZStudio::kViewportEventKind, button));
    send(ZStudio::kViewportButtonRelease, button);
    EXPECT_TRUE(outer->isExpanded());
    EXPECT_EQ(diagram->findItem(entryNamed("inner"), gone.put()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(boxOf("third").min.y, belowBefore);
    EXPECT_EQ(actions().stepCount(), 0u) << "expanding is no change of the plan";
}

TEST_F(DiagramGestures, AnElementDroppedOnAGroupGoesIntoItAsOneStep)
{
    switchOn(ZStudio::kGroupToolClass);
    select("third");
    ASSERT_TRUE(drag(bodyOf("third"), bodyOf("outer")));
    EXPECT_EQ(parentOf(objectNamed("third").get()).get(), objectNamed<ZShowPlan::ElementGroup>("outer").get());
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentOf(objectNamed("third").get()).get(), objectNamed<ZShowPlan::ElementGroup>("show").get());
}

TEST_F(DiagramGestures, TheHoveredItemsToolTipGoesWhenTheItemsAreRebuilt)
{
    // The view shows its tips in the host's viewport.
    ZStudioHost::SceneViewport viewport;
    viewport.resize(400, 300);
    viewport.show();
    ASSERT_EQ(view->setViewport(viewport.viewportObject()), ZUtils::kSuccess);
    switchOn(ZStudio::kMoveToolClass);
    send(ZStudio::kViewportPointerMove, handleOf("first", seconds(1)));
    EXPECT_EQ(viewport.toolTip(), "cue: first");
    // The group shown again makes every item anew: the tip described an item that is
    // gone, and the pointer moving on finds the new item and its tip.
    ASSERT_EQ(diagram->setElementGroup(objectNamed<ZShowPlan::ElementGroup>("show").get()), ZUtils::kSuccess);
    EXPECT_EQ(viewport.toolTip(), "");
    send(ZStudio::kViewportPointerMove, bodyOf("second"));
    EXPECT_EQ(viewport.toolTip(), "second");
    // So does "Layout Diagram".
    ASSERT_EQ(diagram->layout(), ZUtils::kSuccess);
    EXPECT_EQ(viewport.toolTip(), "");
    view->setViewport(nullptr);
}

TEST_F(DiagramGestures, PressesThatStartNothing)
{
    const std::vector<int64_t> before = planTimes();
    const ZMath::Vec2<int32_t> from = bodyOf("third");
    const ZMath::Vec2<int32_t> to(from.x + 50, from.y);
    // No tool of the diagram's on: another tool is current in the viewport.
    select("third");
    makeOtherToolCurrent();
    EXPECT_FALSE(drag(from, to));
    switchOn(ZStudio::kMoveToolClass);
    // A modifier held, a double click.
    EXPECT_FALSE(drag(from, to, ZStudio::kControlModifier));
    EXPECT_FALSE(drag(from, to, 0, 2));
    // An item that is not selected, and empty space.
    select("first");
    EXPECT_FALSE(drag(from, to));
    EXPECT_FALSE(drag(ZMath::Vec2<int32_t>(390, 290), ZMath::Vec2<int32_t>(395, 290)));
    EXPECT_EQ(planTimes(), before);
    EXPECT_EQ(actions().stepCount(), 0u);
}

TEST_F(DiagramGestures, TheLayoutKeyTheManagerBoundIsTakenOnlyWhileAToolIsOn)
{
    const ZMath::Vec2<int32_t> at = bodyOf("third");
    // The host's service holds the binding the diagram manager registered.
    ZUtils::Ptr<ZStudio::KeyBindingRegistry> bindings(ZStudio::kKeyBindingServiceClass);
    ZUtils::Ptr<ZStudio::KeyBinding> layout;
    ASSERT_TRUE(bindings);
    ASSERT_EQ(bindings->getBinding(ZStudio::kLayoutBinding, layout.put()), ZUtils::kSuccess);
    EXPECT_EQ(std::string(layout->getKeyText()), "L");
    makeOtherToolCurrent();
    EXPECT_FALSE(send(ZStudio::kViewportKeyPress, at, 0, 0, "L"));
    switchOn(ZStudio::kMoveToolClass);
    // Zoomed in on "third", then laid out: the whole plan is framed in the view.
    ZUtils::Ptr<ZStudio::ObjectList> listed(ZStudio::kObjectListClass);
    ASSERT_TRUE(listed);
    listed->add(entryNamed("third"), 0);
    ASSERT_EQ(view->frameObjects(listed.get()), ZUtils::kSuccess);
    EXPECT_TRUE(send(ZStudio::kViewportKeyPress, at, 0, 0, "L"));
    ZMath::Vec2<float> topLeft;
    ZMath::Vec2<float> bottomRight;
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &topLeft), ZUtils::kSuccess);
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(400, 300), &bottomRight), ZUtils::kSuccess);
    EXPECT_LE(topLeft.x, boxOf("show").min.x);
    EXPECT_GE(bottomRight.x, boxOf("show").max.x);
    for (const char* other : {"Shift+L", "K", "M", ""})
        EXPECT_FALSE(send(ZStudio::kViewportKeyPress, at, 0, 0, other)) << other;
    EXPECT_EQ(actions().stepCount(), 0u);
}

TEST_F(DiagramGestures, CtrlTThenCOrGChoosesTheConnectOrTheGroupTool)
{
    // The tools' own keys of two presses, pressed as the host's window hands keys on.
    ZStudioHost::KeyBindingServiceImpl* keys = ZStudioHost::hostKeyBindings();
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    ASSERT_TRUE(keys && tools);
    const struct {
        const char* second;
        ZUtils::UUID tool;
    } cases[] = {{"C", ZStudio::kConnectToolClass}, {"G", ZStudio::kGroupToolClass}};
    for (const auto& one : cases) {
        EXPECT_TRUE(keys->runKey("Ctrl+T")) << "the first press is taken";
        EXPECT_TRUE(keys->runKey(one.second)) << one.second;
        ZUtils::Ptr<ZStudio::Tool> current;
        ASSERT_EQ(tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put()), ZUtils::kSuccess);
        EXPECT_EQ(current.get(), tool<ZStudio::Tool>(one.tool).get()) << one.second;
    }
}

// The diagram's keys pressed where no widget takes them reach the host's window with
// the selection as their context, which names no diagram: "Esc" (stop), "X" and "L"
// are left alone there, and nothing is logged as an error.
TEST_F(DiagramGestures, TheDiagramKeysWithNoDiagramInTheirContextAreLeftAloneQuietly)
{
    ZStudioHost::KeyBindingServiceImpl* keys = ZStudioHost::hostKeyBindings();
    ASSERT_TRUE(keys);
    select("third");
    ZTest::LogRecorder log;
    for (const char* key : {"Esc", "X", "L"})
        EXPECT_FALSE(keys->runKey(key)) << key;
    EXPECT_EQ(log.matching("Raising error"), "");
    EXPECT_FALSE(diagram->isExecuting());
}

TEST_F(DiagramGestures, AnEndHandleDragResizesAndATagStaysWithinItsElement)
{
    switchOn(ZStudio::kMoveToolClass);
    select("third");
    const std::vector<int64_t> before = planTimes();
    // The end of "third" (6 s), 1 s further: 2 s long; then back past its start: 0 s.
    const ZMath::Vec2<int32_t> end = handleOf("third", seconds(6));
    ASSERT_TRUE(send(ZStudio::kViewportEventKind, end));
    send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(end.x + 25, end.y));
    Time duration = Time::unset();
    objectNamed<ZShowPlan::TimeElement>("third")->getDuration(&duration);
    EXPECT_EQ(duration, seconds(2));
    send(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(end.x - 50, end.y));
    send(ZStudio::kViewportButtonRelease, ZMath::Vec2<int32_t>(end.x - 50, end.y));
    objectNamed<ZShowPlan::TimeElement>("third")->getDuration(&duration);
    EXPECT_EQ(duration, seconds(0));
    EXPECT_EQ(timeOf(connectorOf("third", ZShowPlan::kStartPoint).get()), seconds(5));
    EXPECT_EQ(actions().stepCount(), 1u) << "the drag is one step";
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);

    // The tag "cue" (1 s) dragged 3 s later stops at the end of "first" (2 s).
    select("first");
    ASSERT_TRUE(drag(handleOf("first", seconds(1)),
                     ZMath::Vec2<int32_t>(handleOf("first", seconds(1)).x + 75, handleOf("first", seconds(1)).y)));
    EXPECT_EQ(timeOf(cueOf().get()), seconds(2));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(planTimes(), before);
}

TEST_F(DiagramGestures, ADragFromAHandleToAnotherConnectsThemAsOneStep)
{
    switchOn(ZStudio::kConnectToolClass);
    select("first");
    const ZMath::Vec2<int32_t> from = handleOf("first", seconds(2));
    // Over the body of "third" or back on "first" itself: nothing is connected.
    ASSERT_TRUE(drag(from, bodyOf("third")));
    ASSERT_TRUE(drag(from, handleOf("first", seconds(0))));
    EXPECT_FALSE(inputOf("third"));
    EXPECT_EQ(actions().stepCount(), 0u);

    // The end of "first" (2 s) to the start of "third" (5 s).
    ASSERT_TRUE(drag(from, handleOf("third", seconds(5))));
    ASSERT_NO_FATAL_FAILURE(expectTheEndOfFirstFeedsThird());

    // A connection back upstream would close a loop: refused.
    select("third");
    ASSERT_TRUE(drag(handleOf("third", seconds(6)), handleOf("first", seconds(0))));
    EXPECT_FALSE(inputOf("first"));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_FALSE(inputOf("third"));
}

TEST_F(DiagramGestures, ADragFromABodyToAnotherConnectsTheEndToTheStartAsOneStep)
{
    switchOn(ZStudio::kConnectToolClass);
    select("first");
    // Onto its own body or onto empty space: nothing is connected.
    const auto beside = [](ZMath::Vec2<int32_t> at, int32_t x, int32_t y) {
        return ZMath::Vec2<int32_t>(at.x + x, at.y + y);
    };
    ASSERT_TRUE(drag(bodyOf("first"), beside(bodyOf("first"), 10, 0)));
    ASSERT_TRUE(drag(bodyOf("first"), beside(bodyOf("third"), 0, 60)));
    EXPECT_FALSE(inputOf("third"));
    EXPECT_EQ(actions().stepCount(), 0u);

    // The end of "first" (2 s) to the start of "third" (5 s).
    ASSERT_TRUE(drag(bodyOf("first"), bodyOf("third")));
    ASSERT_NO_FATAL_FAILURE(expectTheEndOfFirstFeedsThird());

    // Back upstream, body to body, would close a loop: refused.
    select("third");
    ASSERT_TRUE(drag(bodyOf("third"), bodyOf("first")));
    EXPECT_FALSE(inputOf("first"));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_FALSE(inputOf("third"));
}

TEST_F(DiagramGestures, ConnectingToAFedElementReplacesItsInputInTheSameStep)
{
    connectFirstToSecond();
    ZUtils::Ptr<ZShowPlan::TimeConnection> old = inputOf("second");
    ASSERT_TRUE(old);
    switchOn(ZStudio::kConnectToolClass);
    select("third");
    // From the start of "third" (5 s) to the start of "second" (3 s).
    ASSERT_TRUE(drag(handleOf("third", seconds(5)), handleOf("second", seconds(3))));
    ZUtils::Ptr<ZShowPlan::TimeConnection> now = inputOf("second");
    ASSERT_TRUE(now);
    EXPECT_NE(now.get(), old.get());
    // The replaced connection was deleted through the host's delete command.
    EXPECT_FALSE(ZStudioHost::hostEntries()->entryOf(old.get()));
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_TRUE(ZStudioHost::hostEntries()->entryOf(old.get()));
    ZUtils::Ptr<ZShowPlan::TimeConnection> back = inputOf("second");
    ASSERT_TRUE(back);
    ZUtils::Ptr<ZShowPlan::TimeConnector> feeder;
    back->getFromConnector(feeder.put());
    EXPECT_EQ(feeder.get(), connectorOf("first", ZShowPlan::kEndPoint).get());
}

TEST_F(DiagramGestures, TheGrouperMovesAnElementIntoTheGroupItIsDroppedOn)
{
    // With the group tool, a press on a body starts a grouper; dropping on the
    // element's own group changes nothing.
    switchOn(ZStudio::kGroupToolClass);
    select("third");
    ASSERT_TRUE(drag(bodyOf("third"), bodyOf("first")));
    EXPECT_EQ(parentOf(objectNamed("third").get()).get(), objectNamed<ZShowPlan::ElementGroup>("show").get());
    EXPECT_EQ(actions().stepCount(), 0u);

    // "inner" lies in "outer"; dropped on empty diagram space it goes to the plan.
    ZUtils::Ptr<ZStudio::ElementGrouper> grouper(ZStudio::kElementGrouperClass);
    ASSERT_TRUE(grouper);
    grouper->setDiagram(diagram.get());
    ASSERT_EQ(grouper->setItem(entryNamed("inner")), ZUtils::kSuccess);
    ZMath::Vec2<float> start;
    view->pixelToDiagram(bodyOf("first"), &start);
    grouper->begin(bodyOf("first"), start);
    auto move =
        ZUtils::make<FakeEvent>(ZStudio::kViewportPointerMove, ZMath::Vec2<int32_t>(390, 290), 0, 1, "", &mCapture);
    EXPECT_EQ(grouper->handleEvent(ZStudio::kViewportPointerMove, static_cast<ZStudio::ViewportEvent*>(move.get())), 0);
    EXPECT_TRUE(move->isHandled());
    grouper = nullptr;
    EXPECT_EQ(parentOf(objectNamed("inner").get()).get(), objectNamed<ZShowPlan::ElementGroup>("show").get());
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(parentOf(objectNamed("inner").get()).get(), objectNamed<ZShowPlan::ElementGroup>("outer").get());
}

TEST_F(DiagramGestures, TheViewMapsPixelsAtItsZoomAndFollowsThePlansTime)
{
    // The diagram's origin a tenth of the viewport from its left and top.
    ZMath::Vec2<float> point;
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(40, 30), &point), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(point.x, 0.0f);
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(140, 80), &point), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(point.x, 100.0f);
    EXPECT_FLOAT_EQ(point.y, 50.0f);
    ZMath::Vec2<float> units;
    ASSERT_EQ(view->getUnitsPerPixel(&units), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(units.x, 1.0f);
    EXPECT_EQ(std::string(view->getTitle()), "Timeline Diagram: show");

    // Later rectangles keep the camera; an empty one maps every pixel to its centre.
    ASSERT_EQ(view->setViewportRect(0, 0, 0, 0), ZUtils::kSuccess);
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(10, 10), &point), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(point.x, 160.0f);
    EXPECT_FLOAT_EQ(point.y, 120.0f);
    ASSERT_EQ(view->setViewportRect(0, 0, 400, 300), ZUtils::kSuccess);

    // While the plan runs the camera stands at its time (x = t x 25), then comes back.
    ZUtils::Ptr<ZScene::Camera> camera;
    ASSERT_EQ(view->getCamera(camera.put()), ZUtils::kSuccess);
    ASSERT_TRUE(camera);
    EXPECT_TRUE(camera->isOrthographic());
    ASSERT_EQ(view->beginExecution(seconds(0)), ZUtils::kSuccess);
    ASSERT_EQ(view->setExecutionTime(seconds(2)), ZUtils::kSuccess);
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(200, 150), &point), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(point.x, 50.0f);
    ZTest::LogRecorder log;
    EXPECT_EQ(view->beginExecution(seconds(1)), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Already executing !"), 1u);
    ASSERT_EQ(view->endExecution(), ZUtils::kSuccess);
    EXPECT_FALSE(view->isExecuting());
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(40, 30), &point), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(point.x, 0.0f);

    ASSERT_EQ(view->setDiagram(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(std::string(view->getTitle()), "Timeline Diagram: <null>");
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(40, 30), &point), ZUtils::kSuccess);
    EXPECT_GT(point.x, 1e38f);
}

TEST_F(DiagramGestures, FramingCentresTheItemsAndZoomsToThem)
{
    // "third" (5 s to 6 s, 25 units wide) in the 400 x 300 viewport: 0.9 x 400 / 25.
    ZUtils::Ptr<ZStudio::ObjectList> listed(ZStudio::kObjectListClass);
    ASSERT_TRUE(listed);
    listed->add(entryNamed("third"), 0);
    const ZMath::Box3f box = boxOf("third");
    ASSERT_EQ(view->frameObjects(listed.get()), ZUtils::kSuccess);
    const float zoom = 0.9f * std::min(400.0f / (box.max.x - box.min.x), 300.0f / (box.max.y - box.min.y));
    EXPECT_FLOAT_EQ(view->getZoom(), zoom);
    ZMath::Vec2<float> centre;
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(200, 150), &centre), ZUtils::kSuccess);
    EXPECT_NEAR(centre.x, (box.min.x + box.max.x) / 2.0f, 0.01f);
    EXPECT_NEAR(centre.y, (box.min.y + box.max.y) / 2.0f, 0.01f);

    // Nothing shown: nothing changes; an empty viewport keeps the zoom.
    auto nothing = ZUtils::Ptr<ZStudio::ObjectList>(ZStudio::kObjectListClass);
    nothing->add(entryNamed("inner"), 0);
    ASSERT_EQ(view->frameObjects(nothing.get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(view->getZoom(), zoom);
    ASSERT_EQ(view->setViewportRect(0, 0, 0, 0), ZUtils::kSuccess);
    ASSERT_EQ(view->frameObjects(listed.get()), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(view->getZoom(), zoom);
    ASSERT_EQ(view->setViewportRect(0, 0, 400, 300), ZUtils::kSuccess);
    // The whole plan: from its bar (0 s to 6 s) down to the last row, all in view.
    ASSERT_EQ(view->frameAll(), ZUtils::kSuccess);
    ZMath::Vec2<float> topLeft;
    ZMath::Vec2<float> bottomRight;
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &topLeft), ZUtils::kSuccess);
    ASSERT_EQ(view->pixelToDiagram(ZMath::Vec2<int32_t>(400, 300), &bottomRight), ZUtils::kSuccess);
    const ZMath::Box3f plan = boxOf("show");
    const ZMath::Box3f last = boxOf("third");
    EXPECT_LE(topLeft.x, plan.min.x);
    EXPECT_LE(topLeft.y, plan.min.y);
    EXPECT_GE(bottomRight.x, plan.max.x);
    EXPECT_GE(bottomRight.y, last.max.y);
}

TEST_F(DiagramGestures, EveryViewFollowsTheTwoViewPreferences)
{
    // By default the time axis shows and the vertical guide does not.
    EXPECT_FALSE(view->isShowingVerticalGuide());
    EXPECT_TRUE(view->isShowingTimeAxis());
    ZUtils::Ptr<ZStudio::PreferenceRegistry> registry;
    ZUtils::Ptr<ZStudio::PreferenceManager> preferences(ZStudio::kPreferenceManagerClass);
    ASSERT_TRUE(preferences);
    ASSERT_EQ(registry.query(preferences.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Value> guide;
    ASSERT_EQ(registry->findPreference(ZStudio::kShowVerticalGuidePreference, guide.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::TimelineDiagramView> other(ZStudio::kTimelineDiagramViewClass);
    ZUtils::Ptr<ZStudio::Variant> on = ZStudio::newVariant();
    ASSERT_TRUE(on && other);
    on->setBool(true);
    ASSERT_EQ(preferences->changePreference(guide.get(), on.get()), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return view->isShowingVerticalGuide() && other->isShowingVerticalGuide(); }));
    on->setBool(false);
    ASSERT_EQ(preferences->changePreference(guide.get(), on.get()), ZUtils::kSuccess);
    EXPECT_TRUE(afterPosted([&] { return !view->isShowingVerticalGuide(); }));
}

TEST_F(DiagramGestures, TheViewsCameraAndGuidesAreStoredAndANewerVersionIsRefused)
{
    ASSERT_EQ(view->showTimeAxis(false), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Persistable> state;
    ASSERT_EQ(state.query(view.get()), ZUtils::kSuccess);
    ZUtils::UUID classId{};
    uint32_t version = 0;
    ASSERT_EQ(state->getPersistInfo(&classId, &version), ZUtils::kSuccess);
    EXPECT_EQ(classId, ZStudio::kTimelineDiagramViewClass);
    EXPECT_EQ(version, 2u);
    // A new view reads the shown plan, the camera and the guides back.
    ZUtils::Ptr<ZStudio::TimelineDiagramView> again(ZStudio::kTimelineDiagramViewClass);
    ZUtils::Ptr<ZStudio::Persistable> restored;
    ASSERT_EQ(restored.query(again.get()), ZUtils::kSuccess);
    ASSERT_EQ(again->setViewportRect(0, 0, 400, 300), ZUtils::kSuccess);
    // The view's state as the host's archive codec writes it, read as of the version.
    auto read = [&](uint32_t storedVersion) {
        Archive archive;
        EXPECT_EQ(state->persist(archive.writer(), version), ZUtils::kSuccess);
        return restored->persist(archive.reader(), storedVersion);
    };
    ZTest::LogRecorder log;
    EXPECT_EQ(read(3), ZUtils::kFailure);
    EXPECT_EQ(log.count("Cannot restore DiagramView data from version 3 - expected version 2 or less"), 1u);
    ZUtils::Ptr<ZStudio::Diagram> shown;
    again->getDiagram(shown.put());
    EXPECT_FALSE(shown);
    ASSERT_EQ(read(2), ZUtils::kSuccess);
    again->getDiagram(shown.put());
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::string(again->getTitle()), "Timeline Diagram: show");
    EXPECT_FALSE(again->isShowingTimeAxis());
    ZMath::Vec2<float> point;
    ASSERT_EQ(again->pixelToDiagram(ZMath::Vec2<int32_t>(40, 30), &point), ZUtils::kSuccess);
    EXPECT_FLOAT_EQ(point.x, 0.0f);
    EXPECT_FLOAT_EQ(point.y, 0.0f);
    again->setDiagram(nullptr);
}

} // namespace
