// A timeline diagram's view in the host's viewport, used as a person would: the time
// axis across its top (ticks and labels at the zoom's spacing, the band dragged down
// with the mouse and stopped at the bottom), the vertical guide following a held
// button, the two toggle commands, a clone of the view, and running the plan: the
// executive advances on the engine's ticks, the host's background task hands its time
// to the view, whose camera and execute guide follow it until the plan ends.
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "DiagramHostHelpers.h"
#include "ProjectArchive.h"
#include "diagram/TimelineExecution.h"
#include "view/TimeAxisImpl.h"
#include "view/TimelineDiagramViewImpl.h"
#include "view/ViewToggleCommands.h"
#include "zmath/Matrix.h"
#include "zmessage/TickBroadcaster.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/CameraLayer.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostPreferences.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/SceneViewport.h"
#include "zsys23.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"

namespace {

using namespace DiagramTest;

constexpr int kWidth = 400;
constexpr int kHeight = 300;

// The plan "show": "first" from 0 s to 2 s and "second" from 1 s to 11 s.
void writeOverlaysPlan(const std::string& path)
{
    writeShowPlan(path, {{"first", 0, 2, false}, {"second", 1, 10, false}});
}

// Whether something is drawn at the pixel or one beside it in its row (a line a
// pixel wide falls on one of two pixels when it lies on their border).
bool drawnAt(const QImage& picture, int x, int y)
{
    return !isBackground(picture.pixel(x - 1, y)) || !isBackground(picture.pixel(x, y));
}

// A clone of the view, made through the host's view interface as the host asks for it.
ZUtils::Ptr<ZStudio::TimelineDiagramView> cloneOf(ZStudio::TimelineDiagramView* view)
{
    ZUtils::Ptr<ZStudio::View> hosted;
    ZUtils::Ptr<ZStudio::View> copy;
    ZUtils::Ptr<ZStudio::TimelineDiagramView> timeline;
    if (ZUtils::failed(hosted.query(view)) || ZUtils::failed(hosted->clone(copy.put())) || !copy ||
        ZUtils::failed(timeline.query(copy.get())))
        return nullptr;
    return timeline;
}

class ViewOverlays : public testing::Test {
protected:
    void SetUp() override
    {
        writeOverlaysPlan(mPath);
        std::string problem;
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
        ASSERT_TRUE(diagram && view);
        ASSERT_EQ(diagram->setElementGroup(objectNamed<ZShowPlan::ElementGroup>("show").get()), ZUtils::kSuccess);
        ASSERT_EQ(view->setDiagram(diagram.get()), ZUtils::kSuccess);
        viewport.resize(kWidth, kHeight);
        viewport.show();
        ASSERT_EQ(view->setViewportRect(0, 0, kWidth, kHeight), ZUtils::kSuccess);
        ASSERT_EQ(view->reset(), ZUtils::kSuccess);
        // The host draws the view's own layer, which keeps the camera's rectangle.
        ZUtils::Ptr<ZScene::CameraLayer> layer;
        ASSERT_EQ(view->getCameraLayer(layer.put()), ZUtils::kSuccess);
        ASSERT_EQ(viewport.viewportObject()->setContent(layer.get()), ZUtils::kSuccess);
        viewport.setNavigator(view.get());
    }
    void TearDown() override
    {
        diagram->stop();
        viewport.setNavigator(nullptr);
        viewport.clear();
        view->setDiagram(nullptr);
        diagram = nullptr;
        entries().close();
    }
    QImage drawn()
    {
        ZIF_PollTasks();
        QTest::qWait(50);
        ZIF_PollTasks();
        std::string problem;
        EXPECT_TRUE(viewport.redraw(&problem)) << problem;
        return viewport.picture();
    }
    ZStudio::TimelineDiagramViewImpl& impl() { return *static_cast<ZStudio::TimelineDiagramViewImpl*>(view.get()); }
    // The diagram x at the view's centre (where the execute guide stands).
    float centreX()
    {
        ZMath::Vec2<float> point;
        view->pixelToDiagram(ZMath::Vec2<int32_t>(kWidth / 2, kHeight / 2), &point);
        return point.x;
    }
    // Runs the plan with the host's own clock paused: the test's ticks alone advance it.
    void execute()
    {
        ASSERT_EQ(diagram->execute(), ZUtils::kSuccess);
        ZUtils::Ptr<ZStudio::PreferenceManager> preferences(ZStudio::kPreferenceManagerClass);
        ZUtils::Ptr<ZStudio::PreferenceRegistry> registry;
        ZUtils::Ptr<ZStudio::Value> paused;
        ZUtils::Ptr<ZStudio::Variant> on = ZStudio::newVariant();
        if (preferences && on && ZUtils::succeeded(registry.query(preferences.get())) &&
            ZUtils::succeeded(registry->findPreference(ZStudio::kSimulationPausedPreference, paused.put())) && paused) {
            on->setBool(true);
            preferences->changePreference(paused.get(), on.get());
        }
    }
    // One engine tick of the seconds, then the host's background tasks run.
    void tick(float seconds)
    {
        ZMessage::CTickBroadcaster ticks;
        ASSERT_TRUE(ticks);
        ticks->tick(seconds);
        QTest::qWait(20);
    }

    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plan.zml2";
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram{ZStudio::kTimelineDiagramClass};
    ZUtils::Ptr<ZStudio::TimelineDiagramView> view{ZStudio::kTimelineDiagramViewClass};
    ZStudioHost::SceneViewport viewport;
};

TEST(TickSpacing, KeepsMajorTicksAboutSeventyFivePixelsApart)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
    ASSERT_TRUE(manager);
    struct Case {
        uint32_t format;
        float framesPerSecond;
        float unitsPerPixel;
        float step;
        int64_t framesPerStep;
        bool frames;
    };
    // Seconds at zoom 1 grow 1 -> 5 (2 s is not above the 3 s that 75 pixels span); at
    // zoom 100 they shrink to 0.02 s; 25 frames a second grow by frames to 100 frames.
    const Case cases[] = {
        {0, 1.0f, 1.0f, 5.0f, 5, false},
        {0, 1.0f, 0.01f, 0.02f, 1, false},
        {3, 25.0f, 1.0f, 4.0f, 100, true},
        {3, 25.0f, 0.001f, 0.04f, 1, true},
    };
    for (const Case& c : cases) {
        const ZStudio::TickSpacing spacing = ZStudio::chooseTickSpacing(c.format, c.framesPerSecond, c.unitsPerPixel);
        EXPECT_FLOAT_EQ(spacing.step, c.step) << c.format << " " << c.unitsPerPixel;
        EXPECT_EQ(spacing.framesPerStep, c.framesPerStep) << c.format << " " << c.unitsPerPixel;
        EXPECT_EQ(spacing.framesLabels, c.frames);
        EXPECT_EQ(spacing.minorCount, 4u);
    }
}

TEST_F(ViewOverlays, TheTimeAxisLiesAcrossTheTopWithTicksEveryFiveSecondsAndCanBeDraggedDown)
{
    ASSERT_TRUE(view->isShowingTimeAxis());
    ZStudio::TimeAxisImpl* axis = impl().timeAxis();
    ASSERT_NE(axis, nullptr);
    // The origin stands at pixel 40: the view spans -1.6 s to 14.4 s; labels every 5 s.
    const std::vector<std::string> labels = axis->labels();
    for (const char* expected : {"0", "5", "10"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), expected), labels.end()) << expected;
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "2"), labels.end());

    QImage picture = drawn();
    picture.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_axis.png");
    // The band fills the top 40 rows; below it the background shows.
    EXPECT_FALSE(isBackground(picture.pixel(300, 2)));
    EXPECT_FALSE(isBackground(picture.pixel(300, 38)));
    EXPECT_TRUE(isBackground(picture.pixel(300, 45)));
    // The major tick of 5 s at pixel 40 + 125, from row 5 to row 20, differs from the
    // band beside it.
    const QRgb band = picture.pixel(150, 12);
    EXPECT_TRUE(picture.pixel(164, 12) != band || picture.pixel(165, 12) != band);
    EXPECT_EQ(picture.pixel(155, 12), band);
    // A minor tick (at pixel 190) ends above row 12.
    EXPECT_EQ(picture.pixel(190, 12), band);
    // Each label is drawn under its tick from row 20: nothing between the labels,
    // nothing beside the tick above them.
    const auto inked = [&](int left, int right, int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += picture.pixel(x, y) != band;
        return count;
    };
    for (int tick : {40, 165, 290})
        EXPECT_GT(inked(tick - 12, tick + 12, 20, 29), 8) << "the label at pixel " << tick;
    EXPECT_EQ(inked(80, 125, 20, 29), 0);
    EXPECT_EQ(inked(168, 180, 11, 20), 0);
    // The plan's bar lies under the band from row 30: below the labels, the band covers
    // it.
    EXPECT_EQ(inked(50, 280, 36, 40), 0);

    // Dragged down by 100 pixels with the first button, the band moves and the
    // camera stays.
    ZMath::Vec2<float> before;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &before);
    QTest::mousePress(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
    for (int step = 20; step <= 100; step += 20)
        QTest::mouseMove(&viewport, QPoint(300, 10 + step));
    QTest::mouseRelease(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(300, 110));
    EXPECT_NEAR(axis->positionFraction(), 100.0f / kHeight, 1.5f / kHeight);
    ZMath::Vec2<float> after;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &after);
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    picture = drawn();
    EXPECT_TRUE(isBackground(picture.pixel(300, 20)));
    EXPECT_FALSE(isBackground(picture.pixel(300, 120)));

    // Past the bottom it stops with its lower edge on the view's; a rebuild keeps it.
    QTest::mousePress(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(300, 120));
    QTest::mouseMove(&viewport, QPoint(300, 290));
    QTest::mouseMove(&viewport, QPoint(300, 299));
    QTest::mouseRelease(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(300, 299));
    EXPECT_FLOAT_EQ(axis->positionFraction(), float(kHeight - 40) / kHeight);
    axis->rebuild();
    picture = drawn();
    EXPECT_FALSE(isBackground(picture.pixel(300, kHeight - 2)));
    EXPECT_TRUE(isBackground(picture.pixel(300, kHeight - 45)));
}

TEST_F(ViewOverlays, TheVerticalGuideFollowsAHeldButtonAndGoesAtTheRelease)
{
    ASSERT_EQ(view->showVerticalGuide(true), ZUtils::kSuccess);
    ASSERT_EQ(view->showTimeAxis(false), ZUtils::kSuccess);
    // Held with the middle button, which pans the camera as the pointer moves. Below
    // the elements' rows nothing else is drawn.
    constexpr int kRow = 250;
    EXPECT_TRUE(isBackground(drawn().pixel(100, kRow)));
    QTest::mousePress(&viewport, Qt::MiddleButton, Qt::NoModifier, QPoint(100, kRow));
    QImage picture = drawn();
    EXPECT_TRUE(drawnAt(picture, 100, kRow));
    EXPECT_TRUE(drawnAt(picture, 100, 5));
    EXPECT_TRUE(isBackground(picture.pixel(104, kRow)));
    QTest::mouseMove(&viewport, QPoint(150, kRow));
    picture = drawn();
    EXPECT_TRUE(drawnAt(picture, 150, kRow));
    EXPECT_FALSE(drawnAt(picture, 100, kRow));
    QTest::mouseRelease(&viewport, Qt::MiddleButton, Qt::NoModifier, QPoint(150, kRow));
    EXPECT_FALSE(drawnAt(drawn(), 150, kRow));
}

// A plain drag of the first button on the diagram's empty space tilts nothing: the
// camera keeps its orientation and the same pixel shows the same diagram point; with
// Shift the same drag pans, flat.
TEST_F(ViewOverlays, ADragOnEmptySpaceKeepsTheViewFlat)
{
    ASSERT_EQ(view->showTimeAxis(false), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Camera> camera;
    ASSERT_EQ(view->getCamera(camera.put()), ZUtils::kSuccess);
    const ZMath::Matrix4f* placed = ZStudio::findTransformMatrix(camera.get());
    ASSERT_NE(placed, nullptr);
    const ZMath::Matrix4f before = *placed;
    ZMath::Vec2<float> at, moved;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(100, 250), &at);
    auto drag = [&](Qt::KeyboardModifiers modifiers) {
        QTest::mousePress(&viewport, Qt::LeftButton, modifiers, QPoint(100, 250));
        for (int step = 10; step <= 60; step += 10)
            QTest::mouseMove(&viewport, QPoint(100 + step, 250 - step));
        QTest::mouseRelease(&viewport, Qt::LeftButton, modifiers, QPoint(160, 190));
        drawn();
    };
    drag(Qt::NoModifier);
    const ZMath::Matrix4f* after = ZStudio::findTransformMatrix(camera.get());
    ASSERT_NE(after, nullptr);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FLOAT_EQ((*after)[row][column], before[row][column]) << "the camera turned: " << row << column;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(100, 250), &moved);
    EXPECT_FLOAT_EQ(moved.x, at.x);
    EXPECT_FLOAT_EQ(moved.y, at.y);
    drag(Qt::ShiftModifier);
    after = ZStudio::findTransformMatrix(camera.get());
    ASSERT_NE(after, nullptr);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_FLOAT_EQ((*after)[row][column], before[row][column]) << "panning turned the camera";
    view->pixelToDiagram(ZMath::Vec2<int32_t>(100, 250), &moved);
    EXPECT_NE(moved.x, at.x) << "Shift and the first button did not pan";
}

TEST_F(ViewOverlays, TheToggleCommandsActOnTheirOwnViewOnly)
{
    ZUtils::Ptr<ZStudio::TimelineDiagramView> other = cloneOf(view.get());
    ASSERT_TRUE(other);
    std::vector<ZUtils::Ptr<ZStudio::Command>> mine = ZStudio::makeViewToggleCommands(view.get());
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_STREQ(mine[0]->getText(), "Show Vertical Guide");
    ZUtils::Ptr<ZStudio::ToggleCommand> guide;
    ASSERT_EQ(guide.query(mine[0].get()), ZUtils::kSuccess);

    // Twice back to the first state; the clone keeps its own.
    const bool shown = view->isShowingVerticalGuide();
    ASSERT_EQ(mine[0]->execute(nullptr), ZUtils::kSuccess);
    EXPECT_NE(view->isShowingVerticalGuide(), shown);
    EXPECT_EQ(guide->isChecked(), view->isShowingVerticalGuide());
    EXPECT_EQ(other->isShowingVerticalGuide(), shown);
    ASSERT_EQ(mine[0]->execute(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(view->isShowingVerticalGuide(), shown);
    ASSERT_EQ(mine[1]->execute(nullptr), ZUtils::kSuccess);
    EXPECT_FALSE(view->isShowingTimeAxis());
    EXPECT_TRUE(other->isShowingTimeAxis());

    // The shared command sets the state a context asks for; without a view it refuses.
    ZUtils::Ptr<ZStudio::Command> shared(ZStudio::kShowTimeAxisCommandClass);
    ASSERT_TRUE(shared);
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContextEnabled(
        ZStudio::kEnabledField, true, 0, static_cast<ZStudio::TimelineDiagramView*>(other.get()));
    ASSERT_EQ(shared->execute(context.get()), ZUtils::kSuccess);
    EXPECT_TRUE(other->isShowingTimeAxis());
    EXPECT_EQ(shared->execute(ZStudio::makeCommandContext(0, nullptr).get()), ZUtils::kInvalidData);
    EXPECT_EQ(shared->execute(nullptr), ZUtils::kFailure);
    other->setDiagram(nullptr);
}

TEST_F(ViewOverlays, ACloneShowsTheSameGroupFromTheSameCamera)
{
    view->frameAll();
    ZUtils::Ptr<ZStudio::TimelineDiagramView> copy = cloneOf(view.get());
    ASSERT_TRUE(copy);
    ZUtils::Ptr<ZStudio::Diagram> shown;
    ASSERT_EQ(copy->getDiagram(shown.put()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::TimelineDiagram> timeline;
    ASSERT_EQ(timeline.query(shown.get()), ZUtils::kSuccess);
    EXPECT_NE(timeline.get(), diagram.get());
    ZUtils::Ptr<ZUtils::Unknown> group;
    ASSERT_EQ(timeline->getElementGroup(group.put()), ZUtils::kSuccess);
    EXPECT_EQ(group.get(), objectNamed<ZShowPlan::ElementGroup>("show").get());
    EXPECT_FLOAT_EQ(copy->getZoom(), 1.0f);
    ZMath::Vec2<float> mine;
    ZMath::Vec2<float> theirs;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(kWidth / 2, kHeight / 2), &mine);
    copy->pixelToDiagram(ZMath::Vec2<int32_t>(kWidth / 2, kHeight / 2), &theirs);
    EXPECT_FLOAT_EQ(theirs.x, mine.x);
    EXPECT_FLOAT_EQ(theirs.y, mine.y);
    copy->setDiagram(nullptr);
}

TEST_F(ViewOverlays, ExecutingRunsThePlanOnTheTicksAndTheExecuteGuideFollowsItsTime)
{
    ZMath::Vec2<float> origin;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &origin);
    constexpr int kRow = 250;
    EXPECT_TRUE(isBackground(drawn().pixel(kWidth / 2, kRow)));
    ASSERT_EQ(diagram->stop(), ZUtils::kSuccess);
    execute();
    EXPECT_TRUE(diagram->isExecuting());
    EXPECT_TRUE(view->isExecuting());
    EXPECT_FLOAT_EQ(centreX(), 0.0f);
    // The host's save-project command saved the project first: its archive lies beside
    // the database.
    EXPECT_TRUE(std::filesystem::exists(ZStudioHost::projectArchivePath(mPath)));

    // After a second of ticks the view's centre, and the guide, stand at 1 s (25
    // units); after another a second later. (Drawing the viewport ticks the engine
    // too, by the time a frame takes.)
    tick(1.0f);
    ASSERT_TRUE(afterPosted([&] { return centreX() >= 25.0f; })) << centreX();
    const float first = centreX();
    EXPECT_LT(first, 75.0f);
    QImage picture = drawn();
    picture.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_executing.png");
    EXPECT_FALSE(isBackground(picture.pixel(kWidth / 2, kRow)));
    EXPECT_FALSE(isBackground(picture.pixel(kWidth / 2 + 15, kRow)));
    EXPECT_TRUE(isBackground(picture.pixel(kWidth / 2 + 25, kRow)));
    tick(1.0f);
    ASSERT_TRUE(afterPosted([&] { return centreX() >= first + 25.0f; })) << centreX();
    EXPECT_FALSE(isBackground(drawn().pixel(kWidth / 2, kRow)));
    // The view's events are the diagram's while it runs: a drag moves no camera.
    ZMath::Vec2<float> centre;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(kWidth / 2, kHeight / 2), &centre);
    QTest::mousePress(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QTest::mouseMove(&viewport, QPoint(250, 220));
    QTest::mouseRelease(&viewport, Qt::LeftButton, Qt::NoModifier, QPoint(250, 220));
    ZMath::Vec2<float> after;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(kWidth / 2, kHeight / 2), &after);
    EXPECT_FLOAT_EQ(after.y, centre.y);

    // Executing again starts from 0; the plan (11 s) ends by itself and the view comes
    // back.
    execute();
    EXPECT_FLOAT_EQ(centreX(), 0.0f);
    tick(12.0f);
    ASSERT_TRUE(afterPosted([&] { return !diagram->isExecuting(); }));
    EXPECT_FALSE(view->isExecuting());
    ZMath::Vec2<float> back;
    view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &back);
    EXPECT_FLOAT_EQ(back.x, origin.x);
    EXPECT_TRUE(isBackground(drawn().pixel(kWidth / 2, kRow)));
    EXPECT_EQ(diagram->stop(), ZUtils::kSuccess);
}

// The host's save-project command saves the plan's database before it runs: a file
// that cannot be written is not saved, and the plan does not run.
TEST_F(ViewOverlays, APlanWhoseProjectCannotBeSavedDoesNotRun)
{
    std::string problem;
    entries().close();
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
    ASSERT_TRUE(entries().isReadOnly());
    ASSERT_EQ(diagram->setElementGroup(objectNamed<ZShowPlan::ElementGroup>("show").get()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    ASSERT_EQ(diagram->execute(), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Couldn't save project - can't run timeline."), 1u);
    ASSERT_TRUE(afterPosted([&] { return !diagram->isExecuting(); }));
    EXPECT_FALSE(view->isExecuting());
}

TEST_F(ViewOverlays, StoppingEndsTheRunAndADestroyedDiagramStopsItsExecutive)
{
    execute();
    tick(1.0f);
    ASSERT_EQ(diagram->stop(), ZUtils::kSuccess);
    EXPECT_FALSE(view->isExecuting());
    EXPECT_FLOAT_EQ(centreX(), 160.0f);
    ZUtils::Ptr<ZStudio::BackgroundTaskService> runner(ZStudio::kBackgroundTaskServiceClass);
    ASSERT_TRUE(runner);
    EXPECT_EQ(runner->getTaskCount(), 0u);

    // The execute and stop keys in the viewport, with no tool on.
    viewport.setFocus();
    QTest::keyClick(&viewport, Qt::Key_X);
    EXPECT_TRUE(diagram->isExecuting());
    QTest::keyClick(&viewport, Qt::Key_Escape);
    EXPECT_FALSE(diagram->isExecuting());
    EXPECT_FLOAT_EQ(centreX(), 160.0f);

    // A second diagram of the plan, destroyed while it runs, leaves no task behind.
    ZUtils::Ptr<ZStudio::TimelineDiagram> other(ZStudio::kTimelineDiagramClass);
    ASSERT_TRUE(other);
    other->setElementGroup(objectNamed<ZShowPlan::ElementGroup>("show").get());
    ASSERT_EQ(other->execute(), ZUtils::kSuccess);
    EXPECT_EQ(runner->getTaskCount(), 1u);
    other = nullptr;
    EXPECT_EQ(runner->getTaskCount(), 0u);
}

} // namespace
