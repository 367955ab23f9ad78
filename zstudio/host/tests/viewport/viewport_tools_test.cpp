// The main window's viewport with its pointer and keys: the events it hands to the
// current tool (their kinds, positions, buttons, modifiers and keys; a tool that takes
// an event keeps it from the navigator, a key none takes goes on to the window), a create tool chosen and clicked into the viewport
// (a transform on the box clicked, or on the ground, listed in the object tree, one
// undo step), the 3D view's picks through the intersection query, and the screen
// manager's screen: its viewports, the active one, the content under a point, its
// listeners and the dock area.
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zmath/Ray.h"
#include "zrender/Light.h"
#include "zscene/Intersection.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostServices.h"
#include "zsscene/CreateTools.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using Vec3 = ZMath::Vec3<float>;

// A viewport tool that records the events it is given and takes the ones it is told to.
class EventRecordingTool final : public ZUtils::Implement<ZStudio::Tool, ZStudio::EventHandler> {
public:
    struct Seen {
        int32_t kind;
        int32_t eventKind;
        ZMath::Vec2<int32_t> position;
        int32_t button;
        uint32_t modifiers;
        int32_t clicks;
        float wheel;
    };
    const char* getText() override { return "Record"; }
    ZUtils::Result activate() override { return ZUtils::kSuccess; }
    ZUtils::Result deactivate() override { return ZUtils::kSuccess; }
    bool isActive() override { return true; }
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override
    {
        ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
        ZUtils::Ptr<ZStudio::ViewportPointer> pointer;
        if (ZUtils::failed(viewportEvent.query(event)) || ZUtils::failed(pointer.query(event)))
            return kind;
        seen.push_back({kind, viewportEvent->getKind(), viewportEvent->getPosition(), pointer->getButton(),
                        pointer->getModifiers(), pointer->getClickCount(), pointer->getWheelSteps()});
        ZUtils::Ptr<ZUtils::Unknown> viewport;
        viewportEvent->getViewport(viewport.put());
        viewports.push_back(viewport.get());
        ZUtils::Ptr<ZStudio::PointerGrab> grab;
        if (captor && kind == ZStudio::kViewportEventKind && ZUtils::succeeded(grab.query(event)))
            grabResults.push_back(grab->capturePointer(captor, true));
        if (letGo && kind == ZStudio::kViewportButtonRelease && ZUtils::succeeded(grab.query(event)))
            grabResults.push_back(grab->capturePointer(static_cast<ZStudio::EventHandler*>(this), false));
        if (takeAll)
            viewportEvent->setHandled(true);
        return 0;
    }
    std::vector<Seen> seen;
    std::vector<ZUtils::Unknown*> viewports;
    bool takeAll = false;
    // On a press, captures the pointer for the captor; on a release, lets go of its own.
    ZUtils::Unknown* captor = nullptr;
    bool letGo = false;
    std::vector<ZUtils::Result> grabResults;
};

// A handler of the keys pressed in a viewport: what it was given, and whether it takes
// them.
class KeyRecorder final : public ZUtils::Implement<ZStudio::Tool, ZStudio::EventHandler> {
public:
    struct Seen {
        int32_t key;
        std::string text;
        uint32_t modifiers;
        bool repeated;
    };
    const char* getText() override { return "Keys"; }
    ZUtils::Result activate() override { return ZUtils::kSuccess; }
    ZUtils::Result deactivate() override { return ZUtils::kSuccess; }
    bool isActive() override { return true; }
    int32_t handleEvent(int32_t kind, ZUtils::Unknown* event) override
    {
        ZUtils::Ptr<ZStudio::ViewportEvent> viewportEvent;
        ZUtils::Ptr<ZStudio::ViewportKey> key;
        if (kind != ZStudio::kViewportKeyPress)
            return kind;
        if (ZUtils::failed(viewportEvent.query(event)) || ZUtils::failed(key.query(event))) {
            ADD_FAILURE() << "a key event answers ViewportEvent and ViewportKey";
            return kind;
        }
        seen.push_back({key->getKey(), key->getKeyText(), key->getKeyModifiers(), key->isAutoRepeat()});
        if (take)
            viewportEvent->setHandled(true);
        return 0;
    }
    std::vector<Seen> seen;
    bool take = false;
};

// Counts the key presses that reach a widget.
class KeyCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
    int count = 0;
};

class CountingListener final : public ZUtils::Implement<ZStudio::ScreenListener> {
public:
    ZUtils::Result screenUpdated(bool drawn) override
    {
        count += drawn ? 1 : 0;
        return ZUtils::kSuccess;
    }
    int count = 0;
};

class ViewportTools : public testing::Test {
protected:
    void SetUp() override
    {
        HostTest::writeCameraStage(folder / "stage.zml2");
        std::string problem;
        ASSERT_TRUE(window.openDatabase(folder / "stage.zml2", &problem)) << problem;
        // The tools' objects are counted under their classes.
        window.setTreeByClass(true);
        ZStudioHost::hostActions()->clear();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        viewport = window.viewport();
        ASSERT_TRUE(viewport->camera());
        // The camera layer maps pixels once it has drawn.
        ASSERT_TRUE(viewport->redraw(&problem)) << problem;
        ASSERT_TRUE(tools);
    }
    void TearDown() override
    {
        tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
        ZStudioHost::hostActions()->clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPoint centre() const { return viewport->rect().center(); }
    // The pixel a quarter in from the viewport's lower left corner.
    QPoint lowerLeft() const { return {viewport->width() / 4, viewport->height() * 3 / 4}; }
    std::vector<ZUtils::Ptr<ZScene::Transform>> transforms() const
    {
        return ZStudioHostTest::objectsWith<ZScene::Transform>(
            [](ZStudio::Entry* entry) { return std::string(entry->getName()) != "eye"; });
    }
    // The tree's items of the class the transform "eye" is listed under.
    int treeTransforms()
    {
        QTreeWidgetItem* eye = HostTest::itemOf(window, "eye");
        return eye && eye->parent() ? eye->parent()->childCount() : -1;
    }
    ZUtils::Ptr<ZStudio::SceneView> view3D()
    {
        ZUtils::Ptr<ZUtils::Unknown> view;
        ZUtils::Ptr<ZStudio::SceneView> scene;
        if (ZUtils::succeeded(viewport->viewportObject()->getView3D(view.put())) && view)
            scene.query(view.get());
        return scene;
    }

    ZTest::TempFolder folder;
    ZStudioHost::MainWindow window;
    ZStudioHost::SceneViewport* viewport = nullptr;
    ZUtils::Ptr<ZStudio::ToolService> tools{ZStudio::kToolServiceClass};
};

TEST_F(ViewportTools, TheCurrentToolGetsThePointersEventsAndMayKeepThemFromTheNavigator)
{
    ZUtils::Ptr<EventRecordingTool> tool = ZUtils::make<EventRecordingTool>();
    ASSERT_EQ(tools->setCurrentTool(ZStudio::kViewportToolSlot, tool.get()), ZUtils::kSuccess);
    const QPoint at(30, 40);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, QPoint(35, 44));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(35, 44));
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ControlModifier, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::ShiftModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);

    struct Expected {
        int32_t kind;
        int32_t eventKind;
        int32_t button;
        uint32_t modifiers;
        int32_t clicks;
    };
    // A double click comes as a press, a release, then a second press of count 2.
    const Expected expected[] = {
        {ZStudio::kViewportEventKind, ZStudio::kViewportClick, ZStudio::kFirstButton, 0, 1},
        {ZStudio::kViewportPointerMove, 0, 0, 0, 0},
        {ZStudio::kViewportButtonRelease, 0, ZStudio::kFirstButton, 0, 0},
        {ZStudio::kViewportEventKind, ZStudio::kViewportCancel, ZStudio::kSecondButton, 0, 1},
        {ZStudio::kViewportEventKind, 0, ZStudio::kFirstButton, ZStudio::kControlModifier, 1},
    };
    ASSERT_GE(tool->seen.size(), std::size(expected) + 2);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tool->seen[i].kind, expected[i].kind);
        EXPECT_EQ(tool->seen[i].eventKind, expected[i].eventKind);
        EXPECT_EQ(tool->seen[i].button, expected[i].button);
        EXPECT_EQ(tool->seen[i].modifiers, expected[i].modifiers);
        EXPECT_EQ(tool->seen[i].clicks, expected[i].clicks);
    }
    EXPECT_EQ(tool->seen[0].position.x, 30);
    EXPECT_EQ(tool->seen[0].position.y, 40);
    EXPECT_EQ(tool->seen[1].position.x, 35);
    EXPECT_EQ(tool->viewports[0], static_cast<ZUtils::Unknown*>(viewport->viewportObject()));
    // The double click's second press is no click.
    bool doubled = false;
    for (const EventRecordingTool::Seen& seen : tool->seen) {
        if (seen.kind == ZStudio::kViewportEventKind && seen.clicks == 2) {
            doubled = true;
            EXPECT_EQ(seen.eventKind, 0);
        }
    }
    EXPECT_TRUE(doubled);
    const EventRecordingTool::Seen& turned = tool->seen[tool->seen.size() - 2];
    EXPECT_EQ(turned.kind, ZStudio::kViewportWheel);
    EXPECT_EQ(turned.wheel, 2.0f);
    EXPECT_EQ(turned.modifiers, ZStudio::kShiftModifier);
    EXPECT_EQ(tool->seen.back().kind, ZStudio::kViewportPointerLeave);

    // The navigator orbits with what the tool leaves; what the tool takes moves nothing.
    ZUtils::Ptr<ZScene::Transform> eye = HostTest::objectNamed<ZScene::Transform>("eye");
    ASSERT_TRUE(eye);
    Vec3 before, after;
    eye->getPosition(before);
    tool->takeAll = true;
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(60, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(60, 0));
    eye->getPosition(after);
    EXPECT_EQ(ZMath::dot(after - before, after - before), 0.0f) << "the tool took the drag";
    tool->takeAll = false;
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseMove(viewport, at + QPoint(60, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(60, 0));
    eye->getPosition(after);
    EXPECT_GT(ZMath::dot(after - before, after - before), 0.01f) << "the navigator orbits with the drag the tool left";
}

TEST_F(ViewportTools, TheKeysPressedInTheViewportGoToTheToolThenTheNavigatorThenTheWindow)
{
    ZUtils::Ptr<KeyRecorder> tool = ZUtils::make<KeyRecorder>();
    ZUtils::Ptr<KeyRecorder> navigator = ZUtils::make<KeyRecorder>();
    ASSERT_EQ(tools->setCurrentTool(ZStudio::kViewportToolSlot, tool.get()), ZUtils::kSuccess);
    viewport->setNavigator(navigator.get());
    KeyCounter window;
    viewport->parentWidget()->installEventFilter(&window);

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers held;
        const char* text;
        uint32_t modifiers;
    };
    const Case cases[] = {
        {Qt::Key_L, {}, "L", 0},
        {Qt::Key_Escape, {}, "Esc", 0},
        {Qt::Key_T, Qt::ControlModifier, "Ctrl+T", ZStudio::kControlModifier},
        {Qt::Key_X, Qt::ShiftModifier | Qt::AltModifier, "Alt+Shift+X",
         ZStudio::kShiftModifier | ZStudio::kAltModifier},
        // A modifier alone names no key (nor is it held with itself).
        {Qt::Key_Shift, Qt::ShiftModifier, "", 0},
    };
    // Each key with its modifiers held, as one event (a modifier is no key of its own
    // but in the last case).
    const auto press = [this](Qt::Key key, Qt::KeyboardModifiers held) {
        QKeyEvent event(QEvent::KeyPress, key, held);
        QApplication::sendEvent(viewport, &event);
    };
    for (const Case& pressed : cases)
        press(pressed.key, pressed.held);
    ASSERT_EQ(tool->seen.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(tool->seen[i].key, cases[i].key);
        EXPECT_EQ(tool->seen[i].text, cases[i].text);
        EXPECT_EQ(tool->seen[i].modifiers, cases[i].modifiers);
        EXPECT_FALSE(tool->seen[i].repeated);
    }
    // The tool took none: the navigator had each, and the window each after it.
    EXPECT_EQ(navigator->seen.size(), std::size(cases));
    EXPECT_EQ(window.count, static_cast<int>(std::size(cases)));

    // A held key repeats; what the tool takes goes no further.
    tool->take = true;
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, "l", true);
    QApplication::sendEvent(viewport, &repeated);
    ASSERT_EQ(tool->seen.size(), std::size(cases) + 1);
    EXPECT_TRUE(tool->seen.back().repeated);
    EXPECT_EQ(navigator->seen.size(), std::size(cases));
    EXPECT_EQ(window.count, static_cast<int>(std::size(cases)));

    // The navigator may take what the tool leaves.
    tool->take = false;
    navigator->take = true;
    press(Qt::Key_L, {});
    EXPECT_EQ(navigator->seen.size(), std::size(cases) + 1);
    EXPECT_EQ(window.count, static_cast<int>(std::size(cases)));
    viewport->parentWidget()->removeEventFilter(&window);

    // A click gives the viewport the keys; Tab does not stop at it.
    EXPECT_EQ(viewport->focusPolicy(), Qt::ClickFocus);
}

TEST_F(ViewportTools, AHandlerThatCapturedThePointerGetsTheEventsBeforeTheToolUntilItLetsGo)
{
    ZUtils::Ptr<EventRecordingTool> tool = ZUtils::make<EventRecordingTool>();
    ZUtils::Ptr<EventRecordingTool> captor = ZUtils::make<EventRecordingTool>();
    captor->takeAll = true;
    captor->letGo = true;
    tool->captor = static_cast<ZStudio::EventHandler*>(captor.get());
    ASSERT_EQ(tools->setCurrentTool(ZStudio::kViewportToolSlot, tool.get()), ZUtils::kSuccess);
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(viewport, QPoint(20, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(20, 10));
    QTest::mouseMove(viewport, QPoint(30, 10));
    // The tool saw the press and, once the captor let go, the last move; the captor
    // the move and release between (the pointer's coming in aside).
    const auto kinds = [](const EventRecordingTool& recorder) {
        std::vector<int32_t> found;
        for (const EventRecordingTool::Seen& seen : recorder.seen) {
            if (seen.kind != ZStudio::kViewportPointerEnter && seen.kind != ZStudio::kViewportPointerLeave)
                found.push_back(seen.kind);
        }
        return found;
    };
    EXPECT_EQ(kinds(*tool), (std::vector<int32_t>{ZStudio::kViewportEventKind, ZStudio::kViewportPointerMove}));
    EXPECT_EQ(tool->seen.back().position.x, 30);
    EXPECT_EQ(kinds(*captor), (std::vector<int32_t>{ZStudio::kViewportPointerMove, ZStudio::kViewportButtonRelease}));
    ASSERT_EQ(tool->grabResults.size(), 1u);
    EXPECT_EQ(tool->grabResults[0], ZUtils::kSuccess);
    ASSERT_EQ(captor->grabResults.size(), 1u);
    EXPECT_EQ(captor->grabResults[0], ZUtils::kSuccess);

    // Letting go of a capture another holds fails; a handler that answers no events is
    // refused.
    tool->captor = nullptr;
    tool->letGo = true;
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(tool->grabResults.size(), 2u);
    EXPECT_EQ(tool->grabResults[1], ZUtils::kFailure);
    tool->letGo = false;
    ZUtils::Ptr<CountingListener> deaf = ZUtils::make<CountingListener>();
    tool->captor = static_cast<ZStudio::ScreenListener*>(deaf.get());
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_EQ(tool->grabResults.size(), 3u);
    EXPECT_EQ(tool->grabResults[2], ZUtils::kInvalidData);
    tool->captor = nullptr;
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 10));
}

TEST_F(ViewportTools, AChosenCreateToolMakesATransformWhereTheViewportIsClicked)
{
    ZUtils::Ptr<ZStudio::Tool> tool(ZStudio::kCreateTransformToolClass);
    ZUtils::Ptr<ZStudio::Command> command;
    ASSERT_TRUE(tool && ZUtils::succeeded(command.query(tool.get())));
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    const int listed = treeTransforms();
    ASSERT_EQ(listed, 1) << "the eye";

    // On the box: inside the stage, on the box's near face where the ray enters it.
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    ASSERT_TRUE(tool->isActive());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre());
    EXPECT_FALSE(tool->isActive()) << "the tool puts itself away";
    std::vector<ZUtils::Ptr<ZScene::Transform>> made = transforms();
    ASSERT_EQ(made.size(), 1u);
    Vec3 position;
    made[0]->getPosition(position);
    EXPECT_NEAR(position.x, 0.0f, 0.05f);
    EXPECT_NEAR(position.y, 0.5f, 0.1f);
    EXPECT_NEAR(position.z, -1.0f, 0.01f);
    ZUtils::Ptr<ZScene::Container> container;
    made[0]->getContainer(container.put());
    ZUtils::Ptr<ZScene::Node> stage = HostTest::objectNamed<ZScene::Node>("stage");
    EXPECT_EQ(static_cast<ZScene::Node*>(container.get()), stage.get());
    EXPECT_EQ(treeTransforms(), 2) << "the new transform is listed";
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create Transform");

    // Beside the box: on the ground (y = 0), left of the middle and ahead of the camera.
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, lowerLeft());
    made = transforms();
    ASSERT_EQ(made.size(), 2u);
    made[1]->getPosition(position);
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_LT(position.x, -0.5f);
    EXPECT_GT(position.z, -10.0f);
    EXPECT_EQ(treeTransforms(), 3);

    // The second button puts the tool away without making anything; undo takes the
    // last transform back out of the tree.
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    QTest::mouseClick(viewport, Qt::RightButton, {}, centre());
    EXPECT_FALSE(tool->isActive());
    EXPECT_EQ(transforms().size(), 2u);
    made.clear();
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(treeTransforms(), 2);
}

TEST_F(ViewportTools, TheLightCreateToolMakesALightInTheClickedObjectsContainer)
{
    ZUtils::Ptr<ZStudio::Tool> tool(ZStudio::kCreateLightToolClass);
    ZUtils::Ptr<ZStudio::Command> command;
    ASSERT_TRUE(tool && ZUtils::succeeded(command.query(tool.get())));
    ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    const auto lights = [] { return ZStudioHostTest::objectsWith<ZRender::Light>(); };
    const size_t before = lights().size();
    const uint32_t steps = ZStudioHost::hostActions()->stepCount();

    // Clicked on the box: made inside the stage, as one undo step.
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre());
    std::vector<ZUtils::Ptr<ZRender::Light>> made = lights();
    ASSERT_EQ(made.size(), before + 1);
    ZUtils::Ptr<ZScene::Node> node, stage;
    ASSERT_TRUE(ZUtils::succeeded(node.query(made.back().get())));
    ZUtils::Ptr<ZScene::Container> container;
    node->getContainer(container.put());
    stage = HostTest::objectNamed<ZScene::Node>("stage");
    EXPECT_EQ(static_cast<ZScene::Node*>(container.get()), stage.get());
    // Placed where the box was hit, by a new transform there that is its parent.
    ZUtils::Ptr<ZScene::Node> parent;
    uint32_t sourceId = 0, sourceSlot = 0;
    ASSERT_EQ(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Transform> placer;
    ASSERT_TRUE(parent && ZUtils::succeeded(placer.query(parent.get())));
    Vec3 position;
    placer->getPosition(position);
    EXPECT_NEAR(position.x, 0.0f, 0.05f);
    EXPECT_NEAR(position.y, 0.5f, 0.1f);
    EXPECT_NEAR(position.z, -1.0f, 0.01f);
    ZUtils::Ptr<ZScene::Container> placerContainer;
    parent->getContainer(placerContainer.put());
    EXPECT_EQ(placerContainer.get(), container.get());
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create Light");
    made.clear();
    node = nullptr;
    parent = nullptr;
    placer = nullptr;
    placerContainer = nullptr;
    const int listed = treeTransforms();
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(lights().size(), before);
    EXPECT_EQ(treeTransforms(), listed - 1) << "the light's transform goes with it";
}

TEST_F(ViewportTools, TheViewPicksTheBoxUnderThePointerThroughTheIntersectionQuery)
{
    ZUtils::Ptr<ZStudio::SceneView> scene = view3D();
    ASSERT_TRUE(scene);
    ZUtils::Ptr<ZStudio::HitList> hits;
    ASSERT_EQ(scene->pick({centre().x(), centre().y()}, 0.0f, 0, hits.put()), ZUtils::kSuccess);
    ASSERT_EQ(hits->getCount(), 2u) << "the box, then the stage";
    ZUtils::Ptr<ZUtils::Unknown> first, last;
    Vec3 point;
    ASSERT_EQ(hits->getHit(0, first.put(), &point), ZUtils::kSuccess);
    ASSERT_EQ(hits->getHit(1, last.put(), nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Node> area, stage;
    area = HostTest::objectNamed<ZScene::Node>("area");
    stage = HostTest::objectNamed<ZScene::Node>("stage");
    ZUtils::Ptr<ZScene::Node> firstNode, lastNode;
    firstNode.query(first.get());
    lastNode.query(last.get());
    EXPECT_EQ(firstNode.get(), area.get());
    EXPECT_EQ(lastNode.get(), stage.get());
    EXPECT_NEAR(point.z, -1.0f, 0.01f);
    ZUtils::Ptr<ZUtils::Unknown> none;
    EXPECT_LT(hits->getHit(2, none.put(), &point), 0);

    hits = nullptr;
    ASSERT_EQ(scene->pick({lowerLeft().x(), lowerLeft().y()}, 0.0f, 0, hits.put()), ZUtils::kSuccess);
    EXPECT_EQ(hits->getCount(), 0u);
    // Far above the ground the pointer maps to a point ahead along its ray.
    Vec3 mapped;
    ASSERT_EQ(scene->mapToScene({viewport->width() / 2, 0}, &mapped), ZUtils::kSuccess);
    EXPECT_GT(mapped.y, 0.0f);

    // The query itself: a ray along the x axis through the box and one past it; a
    // target that answers no rays.
    ZUtils::Ptr<ZStudio::IntersectionQuery> query(ZStudio::kIntersectionQueryClass);
    ASSERT_TRUE(query);
    hits = nullptr;
    ASSERT_EQ(query->intersect(stage.get(), ZMath::Rayf(Vec3(-5.0f, 0.0f, 0.0f), Vec3(5.0f, 0.0f, 0.0f)),
                               ZScene::kNearestHit, hits.put()),
              ZUtils::kSuccess);
    ASSERT_EQ(hits->getCount(), 2u);
    hits->getHit(0, none.put(), &point);
    EXPECT_NEAR(point.x, -1.0f, 0.01f);
    hits = nullptr;
    ASSERT_EQ(query->intersect(stage.get(), ZMath::Rayf(Vec3(-5.0f, 3.0f, 0.0f), Vec3(5.0f, 3.0f, 0.0f)),
                               ZScene::kNearestHit, hits.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(hits->getCount(), 0u);
    hits = nullptr;
    EXPECT_EQ(query->intersect(static_cast<ZStudio::IntersectionQuery*>(query.get()),
                               ZMath::Rayf(Vec3(0.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f)), 0, hits.put()),
              ZUtils::kInvalidData);
    EXPECT_FALSE(hits);
}

TEST_F(ViewportTools, TheScreenListsItsViewportsTheActiveOneAndTheContentUnderAPoint)
{
    ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
    ZUtils::Ptr<ZStudio::Screen> screen;
    ZUtils::Ptr<ZStudio::ViewportList> list;
    ASSERT_TRUE(screens && ZUtils::succeeded(screens->getCurrentScreen(screen.put())) &&
                ZUtils::succeeded(screen->getViewports(list.put())));
    ASSERT_EQ(list->getCount(), 1u);
    ZUtils::Ptr<ZStudio::Viewport> listed;
    ASSERT_EQ(list->getViewport(0, listed.put()), ZUtils::kSuccess);
    EXPECT_EQ(listed.get(), viewport->viewportObject());
    ZUtils::Ptr<ZStudio::Viewport> beyond;
    EXPECT_LT(list->getViewport(1, beyond.put()), 0);
    EXPECT_EQ(list->getActiveIndex(), -1) << "no viewport was pressed in";

    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre());
    list = nullptr;
    ASSERT_EQ(screen->getViewports(list.put()), ZUtils::kSuccess);
    EXPECT_EQ(list->getActiveIndex(), 0);

    // The content under the viewport's middle is its 3D view, titled with the camera.
    const QPoint middle = viewport->mapToGlobal(centre());
    ZUtils::Ptr<ZUtils::Unknown> content;
    ASSERT_EQ(list->getContentAt({middle.x(), middle.y()}, content.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::ViewportContent> shown;
    ASSERT_TRUE(ZUtils::succeeded(shown.query(content.get())));
    EXPECT_STREQ(shown->getTitle(), "lens");
    const QPoint outside = window.objectTree()->mapToGlobal(window.objectTree()->rect().center());
    content = nullptr;
    EXPECT_EQ(list->getContentAt({outside.x(), outside.y()}, content.put()), ZUtils::kFailure);
    EXPECT_FALSE(content);

    // Contents set through the viewport: nothing, then the camera again; anything else
    // is refused.
    ZUtils::Ptr<ZScene::Camera> camera = viewport->camera();
    ASSERT_EQ(listed->setContent(nullptr), ZUtils::kSuccess);
    ASSERT_EQ(listed->getContent(content.put()), ZUtils::kSuccess);
    EXPECT_FALSE(content);
    EXPECT_EQ(listed->setContent(screen.get()), ZUtils::kInvalidData);
    ASSERT_EQ(listed->setContent(camera.get()), ZUtils::kSuccess);
    EXPECT_EQ(viewport->camera().get(), camera.get());
    ASSERT_EQ(listed->setToolTip("over the box"), ZUtils::kSuccess);
    EXPECT_EQ(viewport->toolTip(), "over the box");

    // Listeners are told at each refresh until they leave; twice is refused.
    ZUtils::Ptr<CountingListener> listener = ZUtils::make<CountingListener>();
    ASSERT_EQ(screen->setListener(listener.get(), true), ZUtils::kSuccess);
    EXPECT_EQ(screen->setListener(listener.get(), true), ZUtils::kFailure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listener->count >= 2; }, 5000));
    ASSERT_EQ(screen->setListener(listener.get(), false), ZUtils::kSuccess);
    EXPECT_EQ(screen->setListener(listener.get(), false), ZUtils::kFailure);
    const int told = listener->count;
    QTest::qWait(3 * 100);
    EXPECT_EQ(listener->count, told);

    // The dock area is the host's; a dock item is found by name.
    ZUtils::Ptr<ZStudio::DockArea> area;
    ASSERT_EQ(screens->getDockArea(area.put()), ZUtils::kSuccess);
    EXPECT_EQ(area.get(), ZUtils::Ptr<ZStudio::DockArea>(ZStudio::kDockAreaClass).get());
    ZUtils::Ptr<ZStudio::DockItem> item;
    EXPECT_EQ(screens->findDockItem("no such pane", item.put()), ZUtils::kFailure);
    EXPECT_FALSE(item);
}

TEST_F(ViewportTools, AZoneMadeFromItsClasssMenuIsSelectedByTheHostsZoneCommand)
{
    QTreeWidgetItem* stage = HostTest::itemOf(window, "stage");
    ASSERT_TRUE(stage && stage->parent());
    QMenu menu;
    QAction* create = nullptr;
    for (QAction* action : window.contextActions(stage->parent(), &menu)) {
        if (action->text() == "Create Zone")
            create = action;
    }
    ASSERT_NE(create, nullptr) << "the class's menu names the class as its description does";
    // The zone's editor runs the host's zone command on the zone made, which is there.
    ZUtils::clearError();
    create->trigger();
    EXPECT_EQ(ZUtils::lastError(), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_EQ(selection->getCount(), 1u);
    ZUtils::Ptr<ZStudio::Entry> selected;
    ASSERT_EQ(selection->getEntry(0, selected.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Zone> zone;
    EXPECT_EQ(selected->getObject(ZScene::Zone::kIID, zone.putVoid()), ZUtils::kSuccess);
    EXPECT_STRNE(selected->getName(), "stage") << "the new zone";
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create Zone");
    // The zone command is the host's own: the Commands menu leaves it out.
    for (QAction* action : window.fillCommands(&menu))
        EXPECT_NE(action->text(), "Zone created");
}

TEST_F(ViewportTools, TheTreeLeavesOutTheObjectsTheirDescriptionsKeepFromLists)
{
    // The stage's root is stored with it, and its description keeps it from lists.
    std::vector<std::string> hidden;
    for (const auto& entry : ZStudioHost::hostEntries()->entries()) {
        if (entry->description() && !entry->description()->isVisible())
            hidden.push_back(entry->className());
    }
    ASSERT_FALSE(hidden.empty());
    for (const std::string& name : hidden)
        EXPECT_TRUE(window.objectTree()
                        ->findItems(QString::fromStdString(name), Qt::MatchExactly | Qt::MatchRecursive, 1)
                        .isEmpty())
            << name;
    EXPECT_TRUE(HostTest::itemOf(window, "stage"));
}

TEST_F(ViewportTools, AClickSelectsTheObjectUnderThePointerAndADragOrbitsWithoutSelecting)
{
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_TRUE(selection);
    // On the box: the box is selected, the tree shows it with its page.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, centre());
    ASSERT_EQ(selection->getCount(), 1u);
    ZUtils::Ptr<ZStudio::Entry> selected;
    ASSERT_EQ(selection->getEntry(0, selected.put()), ZUtils::kSuccess);
    EXPECT_STREQ(selected->getName(), "area");
    ASSERT_TRUE(window.objectTree()->currentItem());
    EXPECT_EQ(window.objectTree()->currentItem()->text(0), "area");

    // A drag from the ground orbits and leaves the selection.
    ZUtils::Ptr<ZScene::Transform> eye = HostTest::objectNamed<ZScene::Transform>("eye");
    Vec3 before, after;
    eye->getPosition(before);
    QTest::mousePress(viewport, Qt::LeftButton, {}, lowerLeft());
    QTest::mouseMove(viewport, lowerLeft() + QPoint(40, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, lowerLeft() + QPoint(40, 0));
    eye->getPosition(after);
    EXPECT_GT(ZMath::dot(after - before, after - before), 0.01f);
    EXPECT_EQ(selection->getCount(), 1u);

    // A click on nothing selects nothing; no undo step is made by selecting.
    eye->setPosition(before);
    ASSERT_TRUE(viewport->redraw());
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() / 2, 2));
    EXPECT_EQ(selection->getCount(), 0u);
    EXPECT_FALSE(window.objectTree()->currentItem());
    EXPECT_FALSE(ZStudioHost::hostActions()->canUndo());
}

} // namespace
