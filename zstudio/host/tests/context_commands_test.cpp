// The editor plug-ins' commands in the editor host, used as a person would: a
// database made by the test holds a stage (a zone) and an area (a region); the area's
// context menu offers "Edit" (a modeless editor, checked while it is open) and "Put on
// Stage" (re-parenting through a parent plug-in, one undo step). A create tool made
// current in the host places a transform where a view is clicked, also one undo step.
#include <algorithm>
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zmessage/Field.h"
#include "zscene/ContainerOf.h"
#include "zscene/Region.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/HostViews.h"
#include "zsdescriptions/ViewportEventBase.h"
#include "zsframework/Actions.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorHost.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/ShowEditor.h"
#include "zsscene/CreateTools.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"

namespace {

// Each id is used twice: to register a plug-in at the bottom of this block, and to name it where
// it is needed. The edit id also goes to the command's base class and to findShowEditorCtxt() in
// the first test, so the places must agree.
constexpr ZUtils::UUID kEditAreaClass = ZUtils::UUID::literal("{6A0E3C41-7D2B-4F19-8E55-0B9C2A7D4E01}");
constexpr ZUtils::UUID kPutOnStageClass = ZUtils::UUID::literal("{6A0E3C41-7D2B-4F19-8E55-0B9C2A7D4E02}");
constexpr ZUtils::UUID kAreaDescClass = ZUtils::UUID::literal("{6A0E3C41-7D2B-4F19-8E55-0B9C2A7D4E03}");

class AreaCtxt : public ZStudio::ShowEditorCtxt {
public:
    Z_INTERFACE(AreaCtxt, ShowEditorCtxt, "{6A0E3C41-7D2B-4F19-8E55-0B9C2A7D4E04}");
};

class AreaDialog final : public ZStudio::DialogBase {
public:
    AreaDialog(QWidget* parent, const char* name, bool modal) : DialogBase(parent, name, modal)
    {
        // editorShown() finds the dialog among the top-level windows by this name, so the two
        // strings change together.
        setObjectName("areaEditor");
    }
    void setContext(ZStudio::ShowEditorCtxt*) {}
};

// Only the id and the texts are given here; opening and closing come from the base class. The
// first test runs the command twice for one area: the first run shows the dialog, the second hides
// it.
class EditAreaCmd final : public ZStudio::ShowEditorCmdBase<AreaCtxt, AreaDialog> {
public:
    EditAreaCmd() : ShowEditorCmdBase(kEditAreaClass)
    {
        setName("zstudio:scene:region.edit");
        setText("Edit Area...");
    }
};

// Puts a node into a container (or takes it out); a node goes into a container only.
class ContainerParents final : public ZUtils::Implement<ZStudio::ParentPlugin> {
public:
    ZUtils::Result registerUUIDs(ZUtils::UUIDCollector* collector) override
    {
        collector->add(1, &ZScene::Container::kIID);
        return ZUtils::kSuccess;
    }
    // Both queries serve only as probes, and the pointers let go of what they got on return. A
    // null entry on either side gives kCannotParent.
    int32_t canParent(ZStudio::Entry* parent, ZStudio::Entry* child) override
    {
        ZUtils::Ptr<ZScene::Container> container;
        ZUtils::Ptr<ZScene::Node> node;
        // The conditional operator binds weaker than &&, so the whole chain is its condition. The
        // null checks come first because the queries dereference both entries.
        return parent && child && ZUtils::succeeded(parent->getObject(ZScene::Container::kIID, container.putVoid())) &&
                       ZUtils::succeeded(child->getObject(ZScene::Node::kIID, node.putVoid()))
                   ? kCanParent
                   : kCannotParent;
    }
    // Both entries must be non-null here, unlike in canParent(). The container's own result is
    // passed on, so a refused addNode() or removeNode() reaches the caller.
    ZUtils::Result reparent(bool add, ZStudio::Entry* parent, ZStudio::Entry* child, ZUtils::Unknown*,
                            ZUtils::Unknown*) override
    {
        ZUtils::Ptr<ZScene::Container> container;
        ZUtils::Ptr<ZScene::Node> node;
        if (ZUtils::failed(parent->getObject(ZScene::Container::kIID, container.putVoid())) ||
            ZUtils::failed(child->getObject(ZScene::Node::kIID, node.putVoid())))
            return ZUtils::kFailure;
        return add ? container->addNode(node.get()) : container->removeNode(node.get());
    }
};

// The context command: the entry the context names goes on the stage.
class PutOnStageCmd final : public ZStudio::CommandBase<> {
public:
    PutOnStageCmd()
    {
        setName("zstudio:scene:region.stage");
        setText("Put on Stage");
    }
    ZUtils::Result onExecute(ZMessage::Message* context) override
    {
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<ZStudio::Entry> entry;
        // The order matters: field is only dereferenced once getField() has succeeded. A missing
        // context, a missing entry field or an object that is no entry ends the command before
        // anything is changed.
        if (!context || ZUtils::failed(context->getField(ZStudio::kEntryField, field.put())) ||
            ZUtils::failed(field->getObject(ZStudio::Entry::kIID, entry.putVoid())))
            return ZUtils::kInvalidData;
        ZUtils::Ptr<ContainerParents> parents = ZUtils::make<ContainerParents>();
        // The parent plug-in is handed over directly, so no lookup by class id is involved. The
        // value true means add; the first test expects the result as a single step called "Set
        // Parent".
        return ZStudio::reparentEntry(parents.get(), true, HostTest::entryNamed("stage"), entry.get());
    }
};

class AreaDesc final : public ZStudio::ClassDescBase {
public:
    AreaDesc()
    {
        setClassId(ZScene::CRegion::kCLSID);
        setName("Area");
        setDescription("A region of the test");
    }
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ZStudio::ContextMenu* menu) override
    {
        // Without an object there is no area to act on, so the base class decides what the menu
        // gets.
        if (!object)
            return ClassDescBase::addContextCommands(object, menu);
        // Both items share this context. It carries the area under kEntryField, the same field
        // PutOnStageCmd::onExecute() reads back.
        ZUtils::Ptr<ZMessage::Message> context = ZStudio::makeCommandContext(ZStudio::kEntryField, object);
        menu->addItem(nullptr, 1, 0);
        // These texts are what the menu shows and what chooseFromContextMenu() compares with, not
        // the commands' own texts: the edit command calls itself "Edit Area..." but is chosen as
        // "Edit".
        for (const auto& [command, text] :
             {std::pair{kEditAreaClass, "Edit"}, std::pair{kPutOnStageClass, "Put on Stage"}}) {
            ZUtils::Ptr<ZStudio::CommandItem> item = ZStudio::createClassCommandMenuItem(
                command, static_cast<int32_t>(ZStudio::kEntryField), 0, context.get(), text, 0, 0);
            menu->addItem(item.get(), 1, 0);
        }
        return ZUtils::kSuccess;
    }
};

// The three objects stand at namespace scope, so they are constructed during static initialisation
// and the classes are there when a test first opens the menu.
const ZStudio::PluginSingleton<EditAreaCmd> sEditArea(kEditAreaClass, "ZStudioHostTest::EditAreaCmd", "Edit Area...",
                                                      HostTest::kTestLibrary);
const ZStudio::PluginSingleton<PutOnStageCmd> sPutOnStage(kPutOnStageClass, "ZStudioHostTest::PutOnStageCmd",
                                                          "Put on Stage", HostTest::kTestLibrary);
// kAreaDescClass identifies the description itself; the class it describes, CRegion, is set in its
// constructor.
const ZStudio::PluginSingleton<AreaDesc> sAreaDesc(kAreaDescClass, "ZStudioHostTest::AreaDesc", "AreaDesc",
                                                   HostTest::kTestLibrary);

// Must return void, because ASSERT_TRUE returns from the function it stands in. The area is
// written beside the stage, not inside it, and the first test relies on its having no container at
// the start.
void writeStage(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    ASSERT_TRUE(writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID));
    ASSERT_TRUE(writer.create<ZScene::Region>("area", ZScene::CRegion::kCLSID));
}

class ContextCommands : public testing::Test {
protected:
    void SetUp() override
    {
        writeStage(folder / "stage.zml2");
        std::string problem;
        ASSERT_TRUE(window.openDatabase(folder / "stage.zml2", &problem)) << problem;
        // The tests ask for the exact undo text and for an empty history, so they must begin with
        // no step left from before.
        ZStudioHost::hostActions()->clear();
    }
    // Objects given to deleteLater() go only when this event is delivered, and no event loop is
    // sure to run between tests. The window is still alive here, as members are destroyed after
    // TearDown().
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before the window and so destroyed after it: the folder outlasts the window that
    // has a file in it open.
    ZTest::TempFolder folder;
    ZStudioHost::MainWindow window;
};

// Right-clicks the item in the object tree and chooses the entry of the menu that
// opens with the keyboard; false when the menu has no such entry.
bool chooseFromContextMenu(ZStudioHost::MainWindow& window, QTreeWidgetItem* item, const QString& text)
{
    bool chosen = false;
    // A std::function rather than auto, since the lambda has to name itself to try again. It
    // captures the locals by reference, so it must run before this function returns.
    std::function<void()> choose = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(10, choose);
            return;
        }
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                menu->setActiveAction(action);
                chosen = true;
            }
        }
        // Return triggers the entry made active above. Escape closes a menu without a match, so
        // that the menu does not stay open and the caller gets false.
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    };
    // Armed before the event is sent: chosen is read right after sendEvent(), so the choice has to
    // happen while the menu is holding that call.
    QTimer::singleShot(0, choose);
    QTreeWidget* tree = window.objectTree();
    // visualItemRect() is in viewport coordinates, which is why the event goes to the viewport and
    // not to the tree itself.
    const QPoint at = tree->visualItemRect(item).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &click);
    return chosen;
}

// Whether the area's editor is on the screen.
bool editorShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Hidden windows are in the list too, so the name alone would not do. This looks at the real
    // widget, while isEditorShown() gives the context's own view of it.
    return std::any_of(windows.begin(), windows.end(),
                       [](QWidget* w) { return w->objectName() == "areaEditor" && w->isVisible(); });
}

// The window's Undo or Redo entry, as its menu shows it.
void useEditEntry(ZStudioHost::MainWindow& window, const QString& start)
{
    for (QAction* action : window.findChildren<QAction*>()) {
        // The text includes Qt's "&" mnemonic mark, and only its start is compared. A disabled
        // entry is passed over, so a step that cannot be undone shows up as the failure below.
        if (action->text().startsWith(start) && action->isEnabled()) {
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no enabled entry " << start.toStdString();
}

TEST_F(ContextCommands, TheAreasMenuOpensItsEditorAndPutsItOnTheStageUndoably)
{
    window.show();
    QTreeWidgetItem* item = HostTest::itemOf(window, "area");
    ASSERT_NE(item, nullptr);
    window.selectItem(item);

    // "Edit" opens the one editor of the area, and closes it again.
    ASSERT_TRUE(chooseFromContextMenu(window, item, "Edit"));
    // Looked up after the first "Edit" and held to the end, so the same context can be asked again
    // once the editor is closed and once the database is replaced.
    ZUtils::Ptr<AreaCtxt> context =
        ZStudio::findShowEditorCtxt<AreaCtxt, AreaDialog>(HostTest::entryNamed("area"), kEditAreaClass);
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->isEditorShown());
    EXPECT_TRUE(editorShown());
    ZUtils::Ptr<ZStudio::ToggleCommand> toggle;
    // The toggle is made once and never refreshed by the test; the later isChecked() calls show
    // that it follows the editor by itself.
    ASSERT_EQ(context->createCommand(toggle.put()), ZUtils::kSuccess);
    EXPECT_TRUE(toggle->isChecked());
    ASSERT_TRUE(chooseFromContextMenu(window, item, "Edit"));
    EXPECT_FALSE(context->isEditorShown());
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(ZStudioHost::hostActions()->canUndo()) << "opening an editor is no step";

    // "Put on Stage" is one step, undone and redone from the window's Edit menu.
    ZUtils::Ptr<ZScene::Region> area = HostTest::objectNamed<ZScene::Region>("area");
    ZUtils::Ptr<ZScene::Zone> zone = HostTest::objectNamed<ZScene::Zone>("stage");
    ZUtils::Ptr<ZScene::Container> stageContainer;
    stageContainer.query(zone.get());
    ASSERT_TRUE(area && stageContainer);
    EXPECT_FALSE(ZScene::containerOf(area.get()));
    ASSERT_TRUE(chooseFromContextMenu(window, item, "Put on Stage"));
    EXPECT_EQ(ZScene::containerOf(area.get()).get(), stageContainer.get());
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Set Parent");
    useEditEntry(window, "&Undo Set Parent");
    EXPECT_FALSE(ZScene::containerOf(area.get()));
    useEditEntry(window, "&Redo Set Parent");
    EXPECT_EQ(ZScene::containerOf(area.get()).get(), stageContainer.get());
    stageContainer->removeNode(area.get());

    // Another database: the area's entry goes, and its editor with it.
    ASSERT_TRUE(chooseFromContextMenu(window, item, "Edit"));
    EXPECT_TRUE(editorShown());
    // The test drops its own references first, so they do not keep the old objects alive while the
    // database is replaced. The context and the toggle stay, as the checks below read them.
    area = nullptr;
    zone = nullptr;
    stageContainer = nullptr;
    writeStage(folder / "other.zml2");
    std::string problem;
    ASSERT_TRUE(window.openDatabase(folder / "other.zml2", &problem)) << problem;
    EXPECT_FALSE(context->isEditorShown());
    EXPECT_FALSE(editorShown());
    EXPECT_FALSE(toggle->isChecked());
    ZUtils::Ptr<ZStudio::Entry> gone;
    // The context outlives its entry: asking for the object still succeeds, but gives null.
    EXPECT_EQ(context->getObject(gone.put()), ZUtils::kSuccess);
    EXPECT_FALSE(gone);
}

// A 3D view of the test: a click maps to (x, 5, y) on the ground, new objects go on
// the stage keeping to the ground plane; a pick hits the area twice where it lies.
class GroundView final
    : public ZUtils::Implement<ZStudio::ViewportHolder, ZStudio::SceneView, ZStudio::CreationTarget, ZStudio::HitList> {
public:
    ZUtils::Result getView3D(ZUtils::Unknown** out) override
    {
        *out = static_cast<ZStudio::SceneView*>(this);
        // The view hands itself out through the out parameter, and the caller releases what it
        // gets, so each such getter adds a reference first.
        addRef();
        return ZUtils::kSuccess;
    }
    // The view is its own hit list, so the list always reflects the last position picked; a new
    // pick changes what an earlier list reports.
    ZUtils::Result pick(const ZMath::Vec2<int32_t>& position, float, int32_t, ZStudio::HitList** out) override
    {
        hitAt = position;
        *out = this;
        addRef();
        return ZUtils::kSuccess;
    }
    // Screen y becomes scene z: (3, 4) gives (3, 5, 4). The height of 5 lies off the ground plane,
    // so the test can tell whether the tool applied the plane.
    ZUtils::Result mapToScene(const ZMath::Vec2<int32_t>& position, ZMath::Vec3<float>* out) override
    {
        *out = ZMath::Vec3<float>(static_cast<float>(position.x), 5.0f, static_cast<float>(position.y));
        return ZUtils::kSuccess;
    }
    ZUtils::Result getCreationTarget(ZStudio::CreationTarget** out) override
    {
        *out = this;
        addRef();
        return ZUtils::kSuccess;
    }
    ZUtils::Result getContainer(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(stage).detach();
        return ZUtils::kSuccess;
    }
    bool isPlaneConstrained() override { return true; }
    ZMath::Vec3<float> getPlaneAxis() override { return {0.0f, 1.0f, 0.0f}; }
    // Hits need both x equal to 100 and an area set; any other click counts as empty ground.
    uint32_t getCount() override { return hitAt.x == 100 && area ? 2 : 0; }
    // An index past the count gives a null node and kInvalidData. Both valid indexes give the same
    // node and the same point.
    ZUtils::Result getHit(uint32_t index, ZUtils::Unknown** node, ZMath::Vec3<float>* point) override
    {
        *node = index < getCount() ? ZUtils::Ptr<ZUtils::Unknown>(area).detach() : nullptr;
        *point = ZMath::Vec3<float>(7.0f, 8.0f, 9.0f);
        return *node ? ZUtils::kSuccess : ZUtils::kInvalidData;
    }

    ZUtils::Ptr<ZUtils::Unknown> stage;
    ZUtils::Ptr<ZUtils::Unknown> area;
    ZMath::Vec2<int32_t> hitAt{0, 0};
};

// The transforms of the open database.
std::vector<ZUtils::Ptr<ZScene::Transform>> transforms()
{
    return ZStudioHostTest::objectsWith<ZScene::Transform>();
}

TEST_F(ContextCommands, ACreateToolPlacesATransformWhereTheViewIsClicked)
{
    ZUtils::Ptr<ZStudio::Tool> tool(ZStudio::kCreateTransformToolClass);
    ZUtils::Ptr<ZStudio::ToggleCommand> command;
    ZUtils::Ptr<ZStudio::EventHandler> events;
    ZUtils::Ptr<ZStudio::ToolService> tools(ZStudio::kToolServiceClass);
    // The tool, its command and its event handler are one object seen through three interfaces, so
    // a change made through one shows in the others.
    ASSERT_TRUE(tool && tools && ZUtils::succeeded(command.query(tool.get())) &&
                ZUtils::succeeded(events.query(tool.get())));
    EXPECT_STREQ(command->getName(), "zstudio:scene:transform.create");
    EXPECT_STREQ(tool->getText(), "Create Transform");
    EXPECT_EQ(command->getToggleStyle(), 0);
    EXPECT_EQ(command->getCommandFlag(), 1);

    ZUtils::Ptr<GroundView> view = ZUtils::make<GroundView>();
    view->stage = HostTest::objectNamed<ZScene::Zone>("stage");
    ZUtils::Ptr<ZScene::Container> stage;
    stage.query(view->stage.get());
    ZUtils::Unknown* viewport = static_cast<ZStudio::ViewportHolder*>(view.get());

    // Running the command makes the tool current; the second button puts it away.
    ZUtils::Ptr<ZStudio::CommandExecutor> executor = ZStudio::createCommandExecutor();
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    EXPECT_TRUE(tool->isActive());
    EXPECT_TRUE(command->isChecked());
    auto cancel =
        ZUtils::make<ZStudio::PlainViewportEvent>(ZStudio::kViewportCancel, ZMath::Vec2<int32_t>(1, 1), viewport);
    events->handleEvent(ZStudio::kViewportEventKind, cancel.get());
    EXPECT_TRUE(cancel->isHandled());
    EXPECT_FALSE(tool->isActive());
    EXPECT_TRUE(transforms().empty());
    // With the enabled field set to false, running the command must not make the tool current.
    ASSERT_EQ(executor->execute(command.get(),
                                ZStudio::makeCommandContextEnabled(ZStudio::kEnabledField, false, 0, nullptr).get()),
              ZUtils::kSuccess);
    EXPECT_FALSE(tool->isActive());

    // A click in empty ground places a transform on the stage, on the ground plane.
    ASSERT_EQ(executor->execute(command.get(), nullptr), ZUtils::kSuccess);
    auto click =
        ZUtils::make<ZStudio::PlainViewportEvent>(ZStudio::kViewportClick, ZMath::Vec2<int32_t>(3, 4), viewport);
    // An event of another kind comes back with its number unchanged and leaves the tool active,
    // which the real click on the next line needs.
    EXPECT_EQ(events->handleEvent(17, click.get()), 17) << "other events are left alone";
    events->handleEvent(ZStudio::kViewportEventKind, click.get());
    EXPECT_TRUE(click->isHandled());
    EXPECT_FALSE(tool->isActive()) << "the tool puts itself away after creating";
    std::vector<ZUtils::Ptr<ZScene::Transform>> made = transforms();
    ASSERT_EQ(made.size(), 1u);
    ZMath::Vec3<float> position{};
    made[0]->getPosition(position);
    EXPECT_EQ(position.x, 3.0f);
    // The view mapped the click to height 5; the plane with the axis (0, 1, 0) brings it down to
    // 0, while x and z stay 3 and 4.
    EXPECT_EQ(position.y, 0.0f);
    EXPECT_EQ(position.z, 4.0f);
    EXPECT_EQ(ZScene::containerOf(made[0].get()).get(), stage.get());

    // The creation and its placing are one step.
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Create Transform");
    // The test's reference goes before the undo, and the list is fetched anew after the redo.
    made.clear();
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    EXPECT_TRUE(transforms().empty());
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    made = transforms();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(ZScene::containerOf(made[0].get()).get(), stage.get());
    made[0]->getPosition(position);
    EXPECT_EQ(position.z, 4.0f);

    // A click on the area (two hits) creates in the area's container at the hit point,
    // at once when the command is given the view and the position.
    ZUtils::Ptr<ZScene::Region> area = HostTest::objectNamed<ZScene::Region>("area");
    // The area itself is put on the stage first, so "the container of what was hit" has an answer
    // to compare with.
    ASSERT_EQ(stage->addNode(area.get()), ZUtils::kSuccess);
    view->area = area.get();
    ZUtils::Ptr<ZMessage::Message> at = ZStudio::makeCommandContext(ZStudio::kViewField, viewport);
    // View and position together let one execute() create at once, without a click event. The x of
    // 100 is what makes pick() report hits.
    ZUtils::Ptr<ZMessage::Field> where(ZMessage::CField::kCLSID);
    where->setId(ZStudio::kPositionField);
    where->setVec2f(ZMath::Vec2<float>(100.0f, 2.0f));
    at->addField(where.get());
    ASSERT_EQ(executor->execute(command.get(), at.get()), ZUtils::kSuccess);
    EXPECT_FALSE(tool->isActive());
    made = transforms();
    ASSERT_EQ(made.size(), 2u);
    made[1]->getPosition(position);
    // The hit point (7, 8, 9) is used as it is: y stays 8 and is not flattened to the ground
    // plane.
    EXPECT_EQ(position.x, 7.0f);
    EXPECT_EQ(position.y, 8.0f);
    EXPECT_EQ(ZScene::containerOf(made[1].get()).get(), stage.get());
    // The references, the link to the stage and the undo history are given up while the window and
    // its database still exist.
    made.clear();
    view->area = nullptr;
    view->stage = nullptr;
    stage->removeNode(area.get());
    ZStudioHost::hostActions()->clear();
}

} // namespace
