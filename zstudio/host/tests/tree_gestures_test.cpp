// The host's gestures the editors build on: Ctrl clicks in the object tree select
// several objects and the selection service answers them all; popup menus hold
// submenus whose items run command objects with the nearest context; the Zoom command
// moves the viewport's camera along its line of sight until it frames the objects;
// objects and files dropped on the tree go to the plug-ins' drop handlers (overlong
// file names left out); the entries of a database file that cannot be written are
// read-only and their pages edit nothing.
#include <sys/stat.h>

#include <string>
#include <vector>

#include <QAction>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "PopupMenuImpl.h"
#include "zmath/Matrix.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/HostServices.h"
#include "zsframework/EditorFunctions.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohost/SceneViewport.h"

namespace {

std::vector<std::string> selectedNames()
{
    std::vector<std::string> names;
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    for (uint32_t i = 0; selection && i < selection->getCount(); ++i) {
        ZUtils::Ptr<ZStudio::Entry> entry;
        if (ZUtils::succeeded(selection->getEntry(i, entry.put())) && entry)
            names.emplace_back(entry->getName());
    }
    return names;
}

class TreeGestures : public HostTest::WindowOnDatabaseTest {
protected:
    // The window on the database, exposed.
    void open(Write write, const char* file = "samples.zml2")
    {
        ASSERT_NO_FATAL_FAILURE(WindowOnDatabaseTest::open(file, write));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    void click(const char* name, Qt::KeyboardModifiers modifiers = {})
    {
        QTreeWidgetItem* item = HostTest::itemOf(window, name);
        ASSERT_NE(item, nullptr) << name;
        QTreeWidget* tree = window.objectTree();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
    }
};

TEST_F(TreeGestures, CtrlClicksSelectSeveralObjectsTheCurrentOneFirst)
{
    ASSERT_NO_FATAL_FAILURE(open(HostTest::writeSamples));
    ASSERT_NO_FATAL_FAILURE(click("first"));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"first"});
    ASSERT_NO_FATAL_FAILURE(click("second", Qt::ControlModifier));
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"second", "first"}));
    // The current one's page shows.
    ASSERT_NE(HostTest::valueWidget<QWidget>(window, ZStudioHostTest::kLevelKey), nullptr);
    // A plain click selects the one alone again; so does selecting it from the code.
    ASSERT_NO_FATAL_FAILURE(click("first"));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"first"});
    window.selectItems({HostTest::itemOf(window, "first"), HostTest::itemOf(window, "second")});
    EXPECT_EQ(selectedNames(), (std::vector<std::string>{"first", "second"}));
    window.selectItem(HostTest::itemOf(window, "second"));
    EXPECT_EQ(selectedNames(), std::vector<std::string>{"second"});
    window.selectItem(nullptr);
    EXPECT_TRUE(selectedNames().empty());
}

// A command that keeps the context it ran with.
class GestureRecorder final : public ZUtils::Implement<ZStudio::Command> {
public:
    ZUtils::Result setName(const char*) override { return ZUtils::kNotImplemented; }
    const char* getName() override { return "recorder"; }
    const char* getText() override { return "GestureRecorder"; }
    bool isEnabled() override { return true; }
    ZUtils::Result setEnabled(bool) override { return ZUtils::kNotImplemented; }
    ZUtils::Result execute(ZMessage::Message* context) override
    {
        ran = context;
        ++runs;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZMessage::Message> ran;
    int runs = 0;
};

TEST_F(TreeGestures, APopupMenusSubmenusRunTheirCommandObjectsWithTheMenusContext)
{
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    ZUtils::Ptr<ZStudio::PopupMenu> popup = ZStudio::createPopupMenu(context.get(), nullptr);
    ASSERT_TRUE(popup);
    ZUtils::Ptr<ZStudio::ContextMenu> outer = ZStudio::addSubMenu(popup.get(), "Outer", nullptr);
    ASSERT_TRUE(outer);
    ZUtils::Ptr<ZStudio::ContextMenu> inner = ZStudio::addSubMenu(outer.get(), "Inner", nullptr);
    ASSERT_TRUE(inner);
    ZUtils::Ptr<GestureRecorder> recorder = ZUtils::make<GestureRecorder>();
    ZUtils::Ptr<ZStudio::CommandItem> item = ZStudio::createCommandMenuItem(recorder.get(), nullptr, "Record", nullptr);
    ASSERT_TRUE(item);
    ASSERT_EQ(inner->addItem(item.get(), 0, 0), ZUtils::kSuccess);
    // The Qt menus nest as the submenus were made.
    auto* shown = dynamic_cast<ZStudioHost::PopupMenuImpl*>(popup.get());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->menu()->actions().size(), 1);
    QMenu* outerMenu = shown->menu()->actions()[0]->menu();
    ASSERT_NE(outerMenu, nullptr);
    EXPECT_EQ(outerMenu->title(), "Outer");
    ASSERT_EQ(outerMenu->actions().size(), 1);
    QMenu* innerMenu = outerMenu->actions()[0]->menu();
    ASSERT_NE(innerMenu, nullptr);
    ASSERT_EQ(innerMenu->actions().size(), 1);
    EXPECT_EQ(innerMenu->actions()[0]->text(), "Record");
    innerMenu->actions()[0]->trigger();
    EXPECT_EQ(recorder->runs, 1);
    EXPECT_EQ(recorder->ran.get(), context.get());
}

TEST_F(TreeGestures, ZoomMovesTheCameraAlongItsLineOfSightToFrameTheObjects)
{
    ASSERT_NO_FATAL_FAILURE(open(HostTest::writeLampStage, "lamp.zml2"));
    ZUtils::Ptr<ZScene::Node> area = HostTest::objectNamed<ZScene::Node>("area");
    ZUtils::Ptr<ZScene::Transform> eye = HostTest::objectNamed<ZScene::Transform>("eye");
    ASSERT_TRUE(area && eye);
    ZMath::Box3f box, placed;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(area->getBoundingBox(box, matrix), ZUtils::kSuccess);
    matrix.transform(box, placed);
    const ZMath::Vec3<float> centre = placed.center();

    ZUtils::Ptr<ZStudio::ObjectList> entries(ZStudio::kObjectListClass);
    ASSERT_TRUE(entries);
    entries->add(HostTest::entryNamed("area"), 1);
    ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext();
    context->addObjectField(ZStudio::kZoomEntriesField, entries.get());
    ZUtils::Ptr<ZStudio::CommandExecutor> commands(ZStudio::kCommandExecutorClass);
    ASSERT_EQ(commands->executeByClassId(ZStudio::kZoomActiveViewCommand, context.get()), ZUtils::kSuccess);
    // The camera still looks along +z, now straight at the box's centre, in front of
    // it by more than the box's size.
    ZMath::Vec3<float> at;
    ASSERT_EQ(eye->getPosition(at), ZUtils::kSuccess);
    EXPECT_NEAR(at.x, centre.x, 1e-3f);
    EXPECT_NEAR(at.y, centre.y, 1e-3f);
    EXPECT_LT(at.z, centre.z - 1.0f);
    EXPECT_GT(at.z, -10.0f);
    ZMath::Quat4f orientation;
    ASSERT_EQ(eye->getOrientation(orientation), ZUtils::kSuccess);
    EXPECT_NEAR(orientation.direction().z, 1.0f, 1e-4f);
    // An object without a node, or none, frames nothing.
    ZUtils::Ptr<ZStudio::ObjectList> none(ZStudio::kObjectListClass);
    ZUtils::Ptr<ZMessage::Message> empty = ZStudio::makeCommandContext();
    empty->addObjectField(ZStudio::kZoomEntriesField, none.get());
    EXPECT_EQ(commands->executeByClassId(ZStudio::kZoomAllViewsCommand, empty.get()), ZUtils::kFailure);
}

TEST_F(TreeGestures, DropsGoToTheTargetsDropHandler)
{
    ASSERT_NO_FATAL_FAILURE(open(HostTest::writeSamples));
    QTreeWidgetItem* first = HostTest::itemOf(window, "first");
    QTreeWidgetItem* second = HostTest::itemOf(window, "second");
    // "second" dragged onto "first": asked first, then done.
    window.selectItem(second);
    EXPECT_TRUE(window.dropOnTree(first, nullptr, true, false, false));
    ZUtils::Ptr<ZStudioHostTest::Sample> partner;
    HostTest::sampleNamed("first")->getPartner(partner.put());
    EXPECT_FALSE(partner);
    EXPECT_TRUE(window.dropOnTree(first, nullptr, true, false, true));
    HostTest::sampleNamed("first")->getPartner(partner.put());
    EXPECT_EQ(partner.get(), HostTest::sampleNamed("second").get());
    // Onto itself, or onto the tree itself, nothing takes it.
    window.selectItem(first);
    EXPECT_FALSE(window.dropOnTree(first, nullptr, true, false, true));
    EXPECT_FALSE(window.dropOnTree(nullptr, nullptr, true, false, true));
    // Files: the last name kept becomes the title; a name longer than an import reads
    // is left out.
    QMimeData files;
    const std::string overlong(ZStudioHost::MainWindow::kLongestDroppedName + 1, 'x');
    files.setUrls({QUrl::fromLocalFile("/data/kept.png"), QUrl::fromLocalFile(QString::fromStdString("/" + overlong))});
    EXPECT_TRUE(window.dropOnTree(second, &files, false, false, true));
    EXPECT_STREQ(HostTest::sampleNamed("second")->getTitle(), "kept.png");
    QMimeData nothing;
    EXPECT_FALSE(window.dropOnTree(second, &nothing, false, false, true));
}

TEST_F(TreeGestures, TheEntriesOfAFileThatCannotBeWrittenAreReadOnly)
{
    path = folder / "samples.zml2";
    HostTest::writeSamples(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    ZStudioHost::EntryImpl* first = HostTest::entryNamed("first");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isReadOnly());
    window.selectItem(HostTest::itemOf(window, "first"));
    auto* level = HostTest::valueWidget<QWidget>(window, ZStudioHostTest::kLevelKey);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->isEnabled());
    ::chmod(path.c_str(), 0644);
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    EXPECT_FALSE(HostTest::entryNamed("first")->isReadOnly());
    window.selectItem(HostTest::itemOf(window, "first"));
    EXPECT_TRUE(HostTest::valueWidget<QWidget>(window, ZStudioHostTest::kLevelKey)->isEnabled());
}

// A create refused in a read-only file says why and leaves the window unmarked.
TEST_F(TreeGestures, ACreateRefusedInAReadOnlyFileSaysWhyAndMarksNothing)
{
    path = folder / "samples.zml2";
    HostTest::writeSamples(path);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    QMenu menu;
    QAction* create = nullptr;
    for (QAction* action : window.fillNewMenu(&menu))
        if (action->text().startsWith("Create "))
            create = create ? create : action;
    ASSERT_NE(create, nullptr);
    const QString text = create->text().section('\t', 0, 0);
    create->trigger();
    EXPECT_EQ(window.statusBar()->currentMessage(),
              "\"" + text + "\" could not be done: the database is opened read-only.");
    EXPECT_FALSE(window.isWindowModified()) << "a refused create marked the window";
    ::chmod(path.c_str(), 0644);
}

} // namespace
