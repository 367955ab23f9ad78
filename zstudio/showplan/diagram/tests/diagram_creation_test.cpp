// Making elements in a timeline diagram shown in the host's scene viewport, as a person
// would: a plan in an XML database opened by the host, its diagram shown in the
// viewport by the plug-in's view command; a create tool switched on through its command,
// then a mouse click in the viewport places an element of its class there (on empty
// space at the clicked time, on an element as its connected successor, on a connection
// halfway along it in the connection's place), one undo step each, undone, redone,
// saved and read back; the context menu opened by the second button creates the same
// way. Wrong input is refused and records nothing. The connect and group tools switch
// on through their commands while a diagram is shown. Two selected pieces of one
// sample are merged from the menu's "Selection" as one step.
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "DiagramHostHelpers.h"
#include "HostServicesImpl.h"
#include "zmath/Box.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Intersection.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostScreens.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostViewContent.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zsshowplandesign/StandardElements.h"
#include "zsshowplandesignprops/ElementHandler.h"
#include "zsshowplandesignprops/Play2DAudioElementHandler.h"
#include "zsshowplandesignprops/TimeConnectionHandler.h"
#include "zsshowplandiagram/DiagramEditors.h"
#include "zsshowplandiagram/DiagramItems.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zsshowplandiagram/TimelineDiagram.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstudiohost/SceneViewport.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "ztest/WaveFile.h"

namespace {

using namespace DiagramTest;
using ZShowPlan::Time;

constexpr ZUtils::UUID kChangeAttribute = ZShowPlan::CChangeAttributeElement::kCLSID;

// The plan "show": "first" (0 s to 2 s), "second" (4 s to 5 s) and the group "outer"
// holding "inner" (1 s to 2 s).
void writePlan(const std::string& path)
{
    writeShowPlan(path, {{"first", 0, 2, false}, {"second", 4, 1, false}, {"inner", 1, 1, true}});
}

ZUtils::Ptr<ZShowPlan::TimeConnector> connectorOf(ZShowPlan::Element* element, uint32_t pointId)
{
    ZUtils::Ptr<ZShowPlan::TimeElement> timed;
    ZUtils::Ptr<ZShowPlan::TimeConnector> connector;
    if (element && ZUtils::succeeded(timed.query(element)))
        timed->getTimeConnector(pointId, connector.put());
    return connector;
}

Time timeOf(ZShowPlan::Element* element, uint32_t pointId)
{
    Time time = Time::unset();
    if (ZUtils::Ptr<ZShowPlan::TimeConnector> connector = connectorOf(element, pointId))
        connector->getTime(&time);
    return time;
}

// The members of the plan's group, in order.
std::vector<ZUtils::Ptr<ZShowPlan::Element>> membersOf(const char* group)
{
    std::vector<ZUtils::Ptr<ZShowPlan::Element>> members;
    ZUtils::Ptr<ZShowPlan::ElementGroup> shown = objectNamed<ZShowPlan::ElementGroup>(group);
    for (uint32_t i = 0; shown && i < shown->getChildCount(); ++i) {
        ZUtils::Ptr<ZShowPlan::Element> member;
        if (ZUtils::succeeded(shown->getChild(i, member.put())))
            members.push_back(member);
    }
    return members;
}

// The element that feeds the connector's input, or null.
ZUtils::Ptr<ZShowPlan::Element> feederOf(ZShowPlan::Element* element)
{
    ZUtils::Ptr<ZShowPlan::TimeConnection> input;
    ZUtils::Ptr<ZShowPlan::Element> feeder;
    uint32_t point = 0;
    if (ZUtils::Ptr<ZShowPlan::TimeConnector> start = connectorOf(element, ZShowPlan::kStartPoint);
        start && ZUtils::succeeded(start->getInputConnection(input.put())) && input)
        input->getPoint(0, feeder.put(), &point);
    return feeder;
}

class DiagramCreation : public testing::Test {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override { openPlan(writePlan); }
    // The plan that `write` puts in the database file, opened by the host and shown.
    void openPlan(void (*write)(const std::string& path))
    {
        write(mPath);
        std::string problem;
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
        showPlan();
        actions().clear();
    }
    // Saved, closed and opened again by the host (no diagram shown).
    void reopen()
    {
        std::string problem;
        ASSERT_TRUE(entries().save(&problem)) << problem;
        mViewport.clear();
        view = nullptr;
        diagram = nullptr;
        entries().close();
        ASSERT_TRUE(entries().open(mPath, &problem)) << problem;
    }
    void TearDown() override
    {
        if (tools)
            tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
        selection->select(nullptr);
        mViewport.clear();
        view = nullptr;
        diagram = nullptr;
        actions().clear();
        entries().close();
    }
    // The plug-in's view command shows the plan in the host's viewport.
    void showPlan()
    {
        mViewport.resize(kWidth, kHeight);
        mViewport.show();
        ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(0, mViewport.viewportObject());
        ASSERT_TRUE(context && executor);
        context->addObjectField(1, entryNamed("show"));
        ASSERT_EQ(executor->executeByClassId(ZStudio::kViewElementDiagramCmdClass, context.get()), ZUtils::kSuccess);
        ASSERT_TRUE(view.query(mViewport.viewContent().get()) == ZUtils::kSuccess && view);
        ZUtils::Ptr<ZStudio::Diagram> shown;
        ASSERT_EQ(view->getDiagram(shown.put()), ZUtils::kSuccess);
        ASSERT_EQ(diagram.query(shown.get()), ZUtils::kSuccess);
    }
    ZUtils::Ptr<ZStudio::Command> createTool(const ZUtils::UUID& classId)
    {
        ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
        ZUtils::Ptr<ZStudio::Tool> tool;
        ZUtils::Ptr<ZStudio::Command> command;
        if (manager && ZUtils::succeeded(manager->findCreateTool(classId, tool.put())) && tool)
            command.query(tool.get());
        return command;
    }
    ZMath::Box3f boxOf(const char* name) { return DiagramTest::boxOf(diagram.get(), name); }
    QPoint pixelOf(float x, float y)
    {
        ZMath::Vec2<float> origin;
        view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &origin);
        return QPoint(static_cast<int>(x - origin.x), static_cast<int>(y - origin.y));
    }
    ZMath::Vec2<float> pointOf(QPoint pixel)
    {
        ZMath::Vec2<float> point;
        view->pixelToDiagram(ZMath::Vec2<int32_t>(pixel.x(), pixel.y()), &point);
        return point;
    }
    // Switches the tool on through its command and clicks at the pixel.
    void placeWithTool(const ZUtils::UUID& classId, QPoint at)
    {
        ZUtils::Ptr<ZStudio::Command> command = createTool(classId);
        ASSERT_TRUE(command);
        ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
        ZUtils::Ptr<ZStudio::Tool> current;
        tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
        ASSERT_TRUE(current);
        EXPECT_TRUE(current->isActive());
        ASSERT_TRUE(QRect(0, 0, kWidth, kHeight).contains(at)) << at.x() << "," << at.y();
        QTest::mouseClick(&mViewport, Qt::LeftButton, Qt::NoModifier, at);
    }
    // The element the host selected last.
    ZUtils::Ptr<ZShowPlan::Element> selected()
    {
        ZUtils::Ptr<ZStudio::Entry> entry;
        if (selection->getCount() != 1 || ZUtils::failed(selection->getEntry(0, entry.put())))
            return nullptr;
        return ZStudio::entryObject<ZShowPlan::Element>(entry.get());
    }
    void connectFirstToSecond()
    {
        ZUtils::Ptr<ZMessage::Message> context =
            ZStudio::makeCommandContext(2, connectorOf(objectNamed("first").get(), ZShowPlan::kEndPoint).get());
        ASSERT_TRUE(context);
        context->addObjectField(3, connectorOf(objectNamed("second").get(), ZShowPlan::kStartPoint).get());
        ASSERT_EQ(executor->executeByClassId(ZShowPlan::kCreateTimeConnectionCmdClass, context.get()),
                  ZUtils::kSuccess);
        actions().clear();
    }

    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "plan.zml2";
    ZStudioHost::SceneViewport mViewport;
    ZUtils::Ptr<ZStudio::CommandExecutor> executor{ZStudio::kCommandExecutorClass};
    ZUtils::Ptr<ZStudio::ToolService> tools{ZStudio::kToolServiceClass};
    ZUtils::Ptr<ZStudio::SelectionService> selection{ZStudio::kSelectionServiceClass};
    ZUtils::Ptr<ZStudio::TimelineDiagramView> view;
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram;
};

TEST_F(DiagramCreation, AClickWithACreateToolPlacesAnElementThereAsOneStep)
{
    // Below the rows, at 3 s (within the plan, which ends at 5 s).
    const QPoint at = pixelOf(75.0f, boxOf("outer").max.y + 30.0f);
    const size_t before = membersOf("show").size();
    placeWithTool(kChangeAttribute, at);
    ZUtils::Ptr<ZShowPlan::Element> made = selected();
    ASSERT_TRUE(made) << "the new element is the host's selection";
    ASSERT_EQ(membersOf("show").size(), before + 1);
    EXPECT_EQ(membersOf("show").back().get(), made.get());
    Time expected;
    ASSERT_EQ(diagram->lengthToTime(pointOf(at).x, &expected), ZUtils::kSuccess);
    EXPECT_EQ(timeOf(made.get(), ZShowPlan::kStartPoint), expected);
    EXPECT_NEAR(static_cast<double>(expected.value()) / 1e6, 3.0, 0.05);
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Create Timeline Element");
    // One element each time the tool is switched on.
    ZUtils::Ptr<ZStudio::Tool> current;
    tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    EXPECT_FALSE(current);
    ZUtils::Ptr<ZStudio::Tool> placer;
    ASSERT_EQ(placer.query(createTool(kChangeAttribute).get()), ZUtils::kSuccess);
    EXPECT_FALSE(placer->isActive());

    // The new element's item is drawn where it was placed.
    const std::string name = ZStudio::findEntry(made.get())->getName();
    ASSERT_TRUE(afterPosted([&] { return boxOf(name.c_str()).min.x >= 70.0f; }));
    std::string problem;
    ASSERT_TRUE(mViewport.redraw(&problem)) << problem;
    const QImage picture = mViewport.picture();
    picture.save(QString::fromStdString(testing::TempDir()) + "zsshowplandiagram_created.png");
    // A new element lasts no time: the narrowest box, drawn in the selected colour
    // (yellow) at the clicked time's column, and nowhere else.
    const ZMath::Box3f box = boxOf(name.c_str());
    const int column = pixelOf((box.min.x + box.max.x) / 2.0f, 0.0f).x();
    auto yellowIn = [&](int from, int to) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = std::max(0, from); x <= std::min(picture.width() - 1, to); ++x) {
                const QRgb pixel = picture.pixel(x, y);
                count += qRed(pixel) > 200 && qGreen(pixel) > 180 && qBlue(pixel) < 160;
            }
        return count;
    };
    EXPECT_GT(yellowIn(column - 2, column + 2), 10) << column;
    EXPECT_EQ(yellowIn(0, column - 4) + yellowIn(column + 4, picture.width()), 0);

    // Undone the element leaves the plan; redone it comes back at its time.
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(membersOf("show").size(), before);
    ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
    ASSERT_EQ(membersOf("show").size(), before + 1);
    EXPECT_EQ(timeOf(membersOf("show").back().get(), ZShowPlan::kStartPoint), expected);

    // Saved and opened again, the element is in the plan.
    ASSERT_NO_FATAL_FAILURE(reopen());
    ASSERT_EQ(membersOf("show").size(), before + 1);
    EXPECT_EQ(timeOf(membersOf("show").back().get(), ZShowPlan::kStartPoint), expected);
}

TEST_F(DiagramCreation, WithoutAToolAClickSelectsTheElementItHits)
{
    for (const char* name : {"second", "first"}) {
        const ZMath::Box3f box = boxOf(name);
        QTest::mouseClick(&mViewport, Qt::LeftButton, Qt::NoModifier,
                          pixelOf((box.min.x + box.max.x) / 2.0f, box.max.y - 3.0f));
        EXPECT_EQ(selected().get(), objectNamed(name).get()) << name;
    }
    EXPECT_EQ(actions().stepCount(), 0u);
}

TEST_F(DiagramCreation, AClickOnAnElementPlacesItsConnectedSuccessor)
{
    const ZMath::Box3f second = boxOf("second");
    placeWithTool(kChangeAttribute, pixelOf((second.min.x + second.max.x) / 2.0f, second.max.y - 3.0f));
    ZUtils::Ptr<ZShowPlan::Element> made = selected();
    ASSERT_TRUE(made);
    EXPECT_EQ(timeOf(made.get(), ZShowPlan::kStartPoint), seconds(5));
    EXPECT_EQ(feederOf(made.get()).get(), objectNamed("second").get());
    EXPECT_EQ(actions().stepCount(), 1u);
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(membersOf("show").size(), 3u);
    EXPECT_EQ(connectorOf(objectNamed("second").get(), ZShowPlan::kEndPoint)->getConnectionCount(), 0u);
}

TEST_F(DiagramCreation, AnElementPlacedOnAConnectionTakesItsPlaceHalfway)
{
    connectFirstToSecond();
    ZUtils::Ptr<ZShowPlan::Element> first = objectNamed("first");
    ZUtils::Ptr<ZShowPlan::Element> second = objectNamed("second");
    // On the connection's leg along x, halfway from 2 s to 4 s, at the handles' height.
    ASSERT_TRUE(afterPosted([&] {
        ZUtils::Ptr<ZStudio::DiagramItem> item;
        ZUtils::Ptr<ZScene::Intersection> hit;
        ZUtils::Ptr<ZStudio::ConnectionItem> line;
        return ZUtils::succeeded(diagram->pick(75.0f, boxOf("first").min.y + 0.5f, item.put(), hit.put())) && item &&
               ZUtils::succeeded(line.query(item.get()));
    })) << "the connection is picked along its line";
    placeWithTool(kChangeAttribute, pixelOf(75.0f, boxOf("first").min.y + 0.5f));
    ZUtils::Ptr<ZShowPlan::Element> made = selected();
    ASSERT_TRUE(made);
    EXPECT_EQ(timeOf(made.get(), ZShowPlan::kStartPoint), seconds(3));
    EXPECT_EQ(feederOf(made.get()).get(), first.get());
    EXPECT_EQ(feederOf(second.get()).get(), made.get());
    EXPECT_EQ(connectorOf(first.get(), ZShowPlan::kEndPoint)->getConnectionCount(), 1u);
    EXPECT_EQ(actions().stepCount(), 1u);
    // Undone: the old connection is back, the new element gone.
    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(feederOf(second.get()).get(), first.get());
    EXPECT_EQ(membersOf("show").size(), 3u);
}

TEST_F(DiagramCreation, WrongInputIsRefusedAndRecordsNothing)
{
    ZTest::LogRecorder log;
    struct Case {
        const char* what;
        bool diagram, classId;
        ZUtils::UUID placed;
        ZUtils::Result expected;
    };
    const Case cases[] = {
        {"no diagram", false, true, kChangeAttribute, ZUtils::kInvalidData},
        {"no class", true, false, kChangeAttribute, ZUtils::kInvalidData},
        // The diagram's own class is no plan element: the plan takes no member of it.
        {"a class the group does not take", true, true, ZStudio::kTimelineDiagramClass, ZUtils::kInvalidData},
    };
    for (const Case& c : cases) {
        ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
        ASSERT_TRUE(context);
        if (c.diagram)
            context->addObjectField(ZStudio::kCreateDiagramField, diagram.get());
        if (c.classId)
            context->addUUIDField(ZStudio::kCreateClassField, c.placed);
        EXPECT_EQ(executor->executeByClassId(ZStudio::kDiagramCreateElementCmdClass, context.get()), c.expected)
            << c.what;
        EXPECT_EQ(actions().stepCount(), 0u) << c.what;
        EXPECT_EQ(membersOf("show").size(), 3u) << c.what;
    }
    EXPECT_EQ(log.count("Can't add child of class: ZStudio::CTimelineDiagram"), 1u);

    // A click in a viewport that shows no diagram leaves the tool on and makes nothing.
    ZStudioHost::SceneViewport plain;
    plain.resize(120, 90);
    plain.show();
    ZUtils::Ptr<ZStudio::Command> command = createTool(kChangeAttribute);
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    QTest::mouseClick(&plain, Qt::LeftButton, Qt::NoModifier, QPoint(60, 45));
    ZUtils::Ptr<ZStudio::Tool> current;
    tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    EXPECT_TRUE(current && current->isActive());
    EXPECT_EQ(actions().stepCount(), 0u);
    // The second button puts it away.
    QTest::mouseClick(&mViewport, Qt::RightButton, Qt::NoModifier, QPoint(60, 45));
    current = nullptr;
    tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    EXPECT_FALSE(current);
}

// The actions of a Qt menu, by their texts along a path of submenus.
QAction* actionAt(QMenu* menu, const std::vector<QString>& path)
{
    for (size_t i = 0; menu && i < path.size(); ++i) {
        QAction* found = nullptr;
        for (QAction* action : menu->actions())
            if (action->text() == path[i])
                found = action;
        if (!found || i + 1 == path.size())
            return found;
        menu = found->menu();
    }
    return nullptr;
}

TEST_F(DiagramCreation, TheContextMenuOfTheSecondButtonCreatesWhereItWasOpened)
{
    // Opened below the rows at 4.5 s; "Create" > "Timeline Elements" > "Create ...".
    const QPoint at = pixelOf(112.5f, boxOf("outer").max.y + 30.0f);
    std::vector<QString> seen;
    bool chosen = false;
    bool diagramIcon = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            seen.push_back(action->text());
        // The plug-in's submenu shows the timeline plan's icon.
        if (QAction* plans = actionAt(menu, {"Diagram"}))
            diagramIcon = !plans->icon().isNull();
        QAction* create = actionAt(menu, {"Create", "Timeline Elements", "Create Change Attribute"});
        if (create) {
            create->trigger();
            chosen = true;
        }
        menu->close();
    });
    QTest::mousePress(&mViewport, Qt::RightButton, Qt::NoModifier, at);
    ASSERT_TRUE(chosen) << "offered: " << QStringList(seen.begin(), seen.end()).join(", ").toStdString();
    EXPECT_TRUE(std::find(seen.begin(), seen.end(), "Diagram") != seen.end()) << "the plug-in's viewport entries";
    EXPECT_TRUE(diagramIcon);
    ZUtils::Ptr<ZShowPlan::Element> made = selected();
    ASSERT_TRUE(made);
    EXPECT_NEAR(static_cast<double>(timeOf(made.get(), ZShowPlan::kStartPoint).value()) / 1e6, 4.5, 0.05);
    EXPECT_EQ(actions().stepCount(), 1u);
}

// While the viewport shows a diagram, F1 on it opens the diagram's help page; once it
// shows something else, its own again.
TEST_F(DiagramCreation, TheViewportsHelpIsTheDiagramsWhileItShowsOne)
{
    mViewport.clear();
    ZStudioHost::WindowHelpImpl().bindHelp(&mViewport, "zstudio/host/viewport");
    ASSERT_NO_FATAL_FAILURE(showPlan());
    EXPECT_EQ(ZStudioHost::helpPathOf(&mViewport), "zstudio/showplan/diagram");
    mViewport.clear();
    EXPECT_EQ(ZStudioHost::helpPathOf(&mViewport), "zstudio/host/viewport");
}

// "Diagram" > "Create" > "Timeline Plan" makes a plan and shows its diagram as one
// step; the first time it docks the tree display of the plans, "ShowPlans", and only
// then.
TEST_F(DiagramCreation, CreateAndViewShowsANewPlanAndDocksThePlanTreeOnce)
{
    ZUtils::Ptr<ZStudio::ScreenManager> screens(ZStudio::kScreenManagerClass);
    ZUtils::Ptr<ZStudio::DockArea> area;
    ASSERT_TRUE(screens && ZUtils::succeeded(screens->getDockArea(area.put())) && area);
    const uint32_t panes = area->getPaneCount();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        bool chosen = false;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            if (QAction* create = actionAt(menu, {"Diagram", "Create", "Timeline Plan"})) {
                create->trigger();
                chosen = true;
            }
            menu->close();
        });
        QTest::mousePress(&mViewport, Qt::RightButton, Qt::NoModifier, QPoint(kWidth - 20, kHeight - 20));
        ASSERT_TRUE(chosen);
        ZUtils::Ptr<ZStudio::View> shown;
        ASSERT_EQ(shown.query(mViewport.viewContent().get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStudio::TimelineDiagramView> timeline;
        ASSERT_EQ(timeline.query(shown.get()), ZUtils::kSuccess);
        EXPECT_NE(timeline.get(), view.get());
        EXPECT_EQ(actions().stepCount(), static_cast<uint32_t>(run + 1));
        EXPECT_EQ(area->getPaneCount(), panes + 1);
    }
    ZUtils::Ptr<ZStudio::DockPane> tree;
    ASSERT_EQ(area->findPane("ShowPlans", tree.put()), ZUtils::kSuccess);
    EXPECT_STREQ(tree->getTitle(), "ShowPlans");
    EXPECT_EQ(tree->getDockCode(), 0);
    // The host's tree lists the project's plans, built in the background: "show" and
    // the two made.
    auto* rows = static_cast<QTreeWidget*>(tree->getWidget());
    ASSERT_TRUE(rows);
    ASSERT_TRUE(afterPosted([&] { return rows->topLevelItemCount() == 3; })) << rows->topLevelItemCount();
    EXPECT_EQ(rows->headerItem()->text(0), "Item");
    EXPECT_EQ(rows->topLevelItem(0)->text(0), "show");
    EXPECT_EQ(rows->toolTip(), "Show Plan hierarchical display");
    EXPECT_EQ(area->removePane(tree.get()), ZUtils::kSuccess);
}

TEST_F(DiagramCreation, TheMenuOverAnElementOffersItsCommandsAndTheSelections)
{
    // Over "first" near 1.5 s: its submenu offers a connector there; two elements
    // selected give "Selection".
    ASSERT_EQ(
        selection->selectEntries(2, std::vector<ZStudio::Entry*>{entryNamed("first"), entryNamed("second")}.data()),
        ZUtils::kSuccess);
    const ZMath::Box3f first = boxOf("first");
    const QPoint at = pixelOf(37.5f, first.max.y - 3.0f);
    // The connector is offered at the time the pixel shows, from the start at 0 s.
    Time shownAt;
    ASSERT_EQ(diagram->lengthToTime(pointOf(at).x, &shownAt), ZUtils::kSuccess);
    char time[32];
    std::snprintf(time, sizeof time, "%g", static_cast<double>(shownAt.value()) / 1e6);
    const QString offered = QString("Create Connector at %1 (%1)").arg(time);
    std::vector<QString> seen;
    bool chosen = false;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        for (QAction* action : popup->actions())
            seen.push_back(action->text());
        if (QAction* own = actionAt(popup, {"first"}); own && own->menu())
            for (QAction* action : own->menu()->actions())
                seen.push_back("first > " + action->text());
        if (QAction* connector = actionAt(popup, {"first", offered})) {
            connector->trigger();
            chosen = true;
        }
        popup->close();
    });
    QTest::mousePress(&mViewport, Qt::RightButton, Qt::NoModifier, at);
    EXPECT_TRUE(chosen) << QStringList(seen.begin(), seen.end()).join(", ").toStdString();
    for (const char* offered : {"Create", "Selection"})
        EXPECT_TRUE(std::find(seen.begin(), seen.end(), offered) != seen.end()) << offered;
    EXPECT_EQ(actions().stepCount(), 1u) << "the connector made as one step";
}

TEST_F(DiagramCreation, TheManagerSortsClassesIntoCategoriesAndTheModeToolsSwitchOn)
{
    ZUtils::Ptr<ZStudio::DiagramMgr> manager(ZStudio::kDiagramMgrClass);
    ASSERT_TRUE(manager);
    const struct {
        ZUtils::UUID classId;
        const char* category;
    } rows[] = {
        {kChangeAttribute, "Timeline Elements"},
        {ZShowPlan::CTimelineGroup::kCLSID, "Timeline Containers"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(manager->getCategoryName(row.classId), row.category);
    EXPECT_EQ(manager->getCategoryName(ZUtils::UUID::literal("{00000001-0000-0000-0000-000000000000}")), nullptr);
    ZUtils::Ptr<ZStudio::Tool> none;
    EXPECT_EQ(manager->findCreateTool(ZStudio::kTimelineDiagramClass, none.put()), ZUtils::kInvalidData);
    ZUtils::Ptr<ZStudio::Command> create = createTool(kChangeAttribute);
    ASSERT_TRUE(create);
    EXPECT_STREQ(create->getText(), "Create Change Attribute");
    EXPECT_STREQ(create->getName(), "zstudio:showplan:diagram.Change Attribute.create");

    // While a diagram is shown the connect tool switches on through its command; asked
    // again, or asked off, it answers "not implemented" and stays on.
    ZUtils::Ptr<ZStudio::Command> connect(ZStudio::kConnectToolClass);
    ASSERT_TRUE(connect);
    ASSERT_EQ(executor->execute(connect.get(), nullptr), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Tool> current;
    tools->getCurrentTool(ZStudio::kViewportToolSlot, current.put());
    EXPECT_EQ(current.get(), ZUtils::Ptr<ZStudio::Tool>(ZStudio::kConnectToolClass).get());
    EXPECT_EQ(executor->execute(connect.get(), nullptr), ZUtils::kNotImplemented);
    ZUtils::Ptr<ZMessage::Message> off = ZStudio::makeCommandContextFlagged(0, nullptr, ZStudio::kEnabledField, false);
    EXPECT_EQ(executor->execute(connect.get(), off.get()), ZUtils::kNotImplemented);
    EXPECT_TRUE(current->isActive());
    // With no diagram left both mode tools are refused.
    tools->setCurrentTool(ZStudio::kViewportToolSlot, nullptr);
    mViewport.clear();
    view = nullptr;
    diagram = nullptr;
    EXPECT_FALSE(connect->isEnabled());
    EXPECT_FALSE(ZUtils::Ptr<ZStudio::Command>(ZStudio::kGroupToolClass)->isEnabled());
}

// The plan "show" of the merge: the silent 4 s WAV clip "tone" (1000 Hz), played by
// "intro" (its first 2 s, from 0 s) and "outro" (its last 2 s, from 2 s), and the
// change-attribute element "cue" (0 s to 1 s).
void writeAudioPlan(const std::string& path)
{
    writeDatabase(path, [](ZStore::Database* database) {
        auto plan = createStored<ZShowPlan::ElementGroup>(database, "show", ZShowPlan::CTimelinePlan::kCLSID);
        auto tone = createStored<ZStore::Clip>(database, "tone", ZStore::CClip::kCLSID);
        ASSERT_TRUE(plan && tone);
        ASSERT_EQ(tone->setMimeType("audio/x-wav"), ZUtils::kSuccess);
        {
            // The clip holds the bytes once the stream is let go.
            const std::string wave = ZTest::pcm16Wave(1000, 1, std::vector<int16_t>(4000, 0));
            ZUtils::Ptr<ZIO::WriteStream> out;
            uint32_t written = 0;
            ASSERT_EQ(tone->openWrite(0, out.put()), ZUtils::kSuccess);
            ASSERT_EQ(out->write(wave.data(), static_cast<uint32_t>(wave.size()), &written, true), ZUtils::kSuccess);
        }
        for (const double from : {0.0, 2.0}) {
            auto piece = createStored<ZShowPlan::Play2DAudioElement>(database, from == 0.0 ? "intro" : "outro",
                                                                     ZShowPlan::CPlay2DAudioElement::kCLSID);
            ZUtils::Ptr<ZShowPlan::Element> member;
            ASSERT_TRUE(piece && ZUtils::succeeded(member.query(piece.get())));
            ASSERT_EQ(piece->setSample(tone.get()), ZUtils::kSuccess);
            ASSERT_EQ(piece->setStartOffset(seconds(from)), ZUtils::kSuccess);
            ASSERT_EQ(piece->setEndOffset(seconds(from + 2.0)), ZUtils::kSuccess);
            ASSERT_EQ(plan->addChild(member.get()), ZUtils::kSuccess);
            ASSERT_EQ(startOf(member.get())->setTime(seconds(from), true), ZUtils::kSuccess);
        }
        auto cue = createStored<ZShowPlan::TimeElement>(database, "cue", kChangeAttribute);
        ZUtils::Ptr<ZShowPlan::Element> member;
        ASSERT_TRUE(cue && ZUtils::succeeded(member.query(cue.get())));
        ASSERT_EQ(cue->setDuration(seconds(1)), ZUtils::kSuccess);
        ASSERT_EQ(plan->addChild(member.get()), ZUtils::kSuccess);
    });
}

// "start-end [start offset-end offset]" of the piece, in seconds; "-" without it.
std::string pieceOf(const char* name)
{
    ZUtils::Ptr<ZShowPlan::Play2DAudioElement> piece = objectNamed<ZShowPlan::Play2DAudioElement>(name);
    ZUtils::Ptr<ZShowPlan::Element> element = objectNamed(name);
    if (!piece || !element)
        return "-";
    Time from, to;
    piece->getStartOffset(&from);
    piece->getEndOffset(&to);
    char text[64];
    std::snprintf(text, sizeof text, "%g-%g [%g-%g]", timeOf(element.get(), ZShowPlan::kStartPoint).toSeconds(),
                  timeOf(element.get(), ZShowPlan::kEndPoint).toSeconds(), from.toSeconds(), to.toSeconds());
    return text;
}

class DiagramMerge : public DiagramCreation {
protected:
    void SetUp() override { openPlan(writeAudioPlan); }
    // The texts of the context menu's "Selection" opened below the rows with the named
    // elements selected; the entry `chosen` is run when offered.
    std::vector<QString> selectionMenu(std::vector<ZStudio::Entry*> selected, const QString& chosen = {})
    {
        EXPECT_EQ(selection->selectEntries(static_cast<uint32_t>(selected.size()), selected.data()), ZUtils::kSuccess);
        std::vector<QString> offered;
        QTimer::singleShot(0, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!popup)
                return;
            if (QAction* submenu = actionAt(popup, {"Selection"}); submenu && submenu->menu())
                for (QAction* action : submenu->menu()->actions())
                    offered.push_back(action->text());
            if (QAction* run = chosen.isEmpty() ? nullptr : actionAt(popup, {"Selection", chosen}))
                run->trigger();
            popup->close();
        });
        QTest::mousePress(&mViewport, Qt::RightButton, Qt::NoModifier, pixelOf(20.0f, boxOf("cue").max.y + 30.0f));
        return offered;
    }
    static bool has(const std::vector<QString>& texts, const char* text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
};

TEST_F(DiagramMerge, TwoPiecesOfOneSampleAreMergedFromTheSelectionAsOneStep)
{
    ASSERT_EQ(pieceOf("intro"), "0-2 [0-2]");
    ASSERT_EQ(pieceOf("outro"), "2-4 [2-4]");
    // An element that plays no audio is no piece to merge; the grouping is offered.
    const std::vector<QString> mixed = selectionMenu({entryNamed("intro"), entryNamed("cue")});
    EXPECT_TRUE(has(mixed, "Group Elements"));
    EXPECT_FALSE(has(mixed, "Merge"));

    const std::vector<QString> pieces = selectionMenu({entryNamed("outro"), entryNamed("intro")}, "Merge");
    ASSERT_TRUE(has(pieces, "Merge")) << QStringList(pieces.begin(), pieces.end()).join(", ").toStdString();
    // The earlier piece plays the whole sample; the later one went from the plan and
    // its item from the diagram.
    EXPECT_EQ(pieceOf("intro"), "0-4 [0-4]");
    EXPECT_FALSE(entryNamed("outro"));
    EXPECT_EQ(membersOf("show").size(), 2u);
    EXPECT_TRUE(afterPosted([&] {
        ZUtils::Ptr<ZStudio::DiagramItem> item;
        return diagram->findItem(entryNamed("intro"), item.put()) == ZUtils::kSuccess &&
               boxOf("intro").max.x - boxOf("intro").min.x > 90.0f;
    })) << "the item spans 4 s";
    EXPECT_EQ(actions().stepCount(), 1u);
    EXPECT_STREQ(actions().getUndoText(), "Merge Play 2D Audio elements");

    ASSERT_EQ(actions().undo(), ZUtils::kSuccess);
    EXPECT_EQ(pieceOf("intro"), "0-2 [0-2]");
    EXPECT_EQ(pieceOf("outro"), "2-4 [2-4]");
    ASSERT_EQ(actions().redo(), ZUtils::kSuccess);
    EXPECT_EQ(pieceOf("intro"), "0-4 [0-4]");

    // Saved and opened again, the plan holds the merged piece.
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(pieceOf("intro"), "0-4 [0-4]");
    EXPECT_FALSE(entryNamed("outro"));
}

} // namespace
