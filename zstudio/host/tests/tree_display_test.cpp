// The host's tree display as an editor makes it by class id: it finds the registered
// controller that names its class, is attached to it and has it build the items under
// the project; items show their entries' names with the display's icon, once each,
// under their parents, and go with their entries; a click selects the entry; refresh
// builds again; the tip is the tree's; docked, its title is followed; when it goes the
// build is cancelled and the controller let go.
#include <string>
#include <vector>

#include <QDockWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "TreeDisplayImpl.h"
#include "zsdescriptions/HostDocks.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostTreeDisplays.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace {

// What the controller was asked, kept past its life.
struct Calls {
    // The display last attached. Detaching leaves it as it was and only raises detached, so it
    // tells who was attached, not whether it still is.
    ZStudio::TreeDisplay* attached = nullptr;
    // The roots are kept for comparing addresses only; no reference is held on them.
    std::vector<ZUtils::Unknown*> builds;
    std::vector<ZUtils::Unknown*> cancels;
    int detached = 0;
    // Raised by the constructor and lowered by the destructor, so it shows both a second
    // controller left alive and one that was not released with its display.
    int alive = 0;
};
// Shared by the whole program because the display creates the controller through its class id,
// which leaves a test no pointer to ask. SetUp empties it, so each test counts from zero.
Calls sCalls;

// A controller of the host's tree display: it lists the samples at the top, each
// build at once, headed "Sample"; the first gets the tip and the flags 5.
class SampleController final : public ZUtils::Implement<ZStudio::TreeDisplayController> {
public:
    SampleController() { ++sCalls.alive; }
    ~SampleController() override { --sCalls.alive; }

    ZUtils::Result getPersistInfo(ZUtils::UUID*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kNotImplemented; }
    // This answer ties the controller to a kind of display: the host compares it with the class of
    // the display looking for a controller.
    ZUtils::Result getTreeDisplayClass(ZUtils::UUID* out) override
    {
        *out = ZStudio::kTreeDisplayClass;
        return ZUtils::kSuccess;
    }
    // Called with the display to attach and with null to detach. build uses mDisplay without a
    // check, so it may only run between the two.
    ZUtils::Result attach(ZStudio::TreeDisplay* display) override
    {
        mDisplay = display;
        if (!display) {
            ++sCalls.detached;
            return ZUtils::kSuccess;
        }
        sCalls.attached = display;
        // The tip is an extra: a display that does not offer PopupHelp is still attached. The
        // result of the attachment is that of setting the flags.
        if (ZUtils::Ptr<ZStudio::PopupHelp> help; ZUtils::succeeded(help.query(display)))
            help->setTip("Samples of the project");
        return display->setFeatureFlags(5);
    }
    const char* getTreeKey() override { return "zstudio:test:tree"; }
    const ZStudio::TreeColumn* getColumns(uint32_t* count) override
    {
        // Static because the caller gets a pointer to the array and reads it after this call has
        // returned. The count given must be the array's length.
        static const ZStudio::TreeColumn kColumns[] = {{"name", "Sample"}};
        *count = 1;
        return kColumns;
    }
    ZUtils::Result build(ZUtils::Unknown* root) override
    {
        sCalls.builds.push_back(root);
        // The null parent puts the items at the top, in this order. The tests rely on it: row 0 is
        // "first" and row 1 is "second".
        for (const char* name : {"first", "second"})
            mDisplay->addItem(nullptr, HostTest::entryNamed(name));
        return ZUtils::kSuccess;
    }
    bool cancel(ZUtils::Unknown* root) override
    {
        // Nothing is left to stop, as build adds its items before it returns. The root is noted so
        // that a test can compare it with the one that was built.
        sCalls.cancels.push_back(root);
        return true;
    }
    bool hasContainerChild(ZUtils::Unknown*) override { return false; }

private:
    // A plain pointer on purpose: the display holds the controller, and a counted reference back
    // would keep both alive for good.
    ZStudio::TreeDisplay* mDisplay = nullptr;
};
// Registered while the program starts, before any test runs. Displays made by class id can then
// find the controller without a test naming it.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<SampleController>> sController(
    ZUtils::UUID::literal("{6B0D3E52-9A41-4C7F-8E15-2D9C4A7B3F60}"), "HostTest::SampleController", "Samples tree");

// A one-colour icon of the host's, as a plug-in makes it.
ZUtils::Ptr<ZStudio::Icon> redIcon()
{
    // An XPM picture: 2 wide, 2 high, 1 colour, 1 character per pixel. The dot stands for pure red
    // and both rows are two dots, so whichever pixel is read is (255, 0, 0).
    static const char* const kXpm = "2 2 1 1\n. c #FF0000\n..\n..";
    ZUtils::Ptr<ZStudio::IconImage> image(ZStudio::kIconImageClass);
    ZUtils::Ptr<ZStudio::IconEntry> entry(ZStudio::kIconEntryClass);
    ZUtils::Ptr<ZStudio::Icon> icon(ZStudio::kIconClass);
    // The three creations are checked first, since the calls after them use the pointers. The
    // picture goes into the entry and the entry into the icon; a failure on the way gives null,
    // which the caller has to check.
    if (!image || !entry || !icon || ZUtils::failed(image->setXpm(kXpm)) ||
        ZUtils::failed(entry->setImage(image.get(), 0, 0)) || ZUtils::failed(icon->addEntry(entry.get())))
        return nullptr;
    return icon;
}

class HostTreeDisplay : public testing::Test {
protected:
    // The order counts. The calls are emptied first, then the samples are opened, and only then is
    // the display made, because making it already runs the controller's build, which looks the
    // entries up by name.
    void SetUp() override
    {
        sCalls = Calls{};
        ASSERT_NO_FATAL_FAILURE(HostTest::openSamples(mWindow, mFolder / "samples.zml2"));
        ASSERT_EQ(ZUtils::PtrBase::createInstance(ZStudio::kTreeDisplayClass, nullptr, ZStudio::DockPane::kIID,
                                                  mPane.putVoid()),
                  ZUtils::kSuccess);
        // The pane is asked for by its interface, as an editor would do it. The cast reaches the
        // host's own class for what the interface does not offer, such as the tree and the flags.
        mDisplay = dynamic_cast<ZStudioHost::TreeDisplayImpl*>(mPane.get());
        ASSERT_TRUE(mDisplay);
        mTree = mDisplay->tree();
        ASSERT_EQ(mPane->getWidget(), mTree);
    }

    // Lists the top level only; an item under another one does not appear here and has to be
    // checked through its parent.
    std::vector<std::string> topRows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < mTree->topLevelItemCount(); ++i)
            rows.push_back(mTree->topLevelItem(i)->text(0).toStdString());
        return rows;
    }

    // Members are destroyed in reverse order: first the pane, then the window with its open
    // database, and the folder that holds the database file last. Moving a declaration changes
    // that order.
    ZTest::TempFolder mFolder;
    ZStudioHost::MainWindow mWindow;
    ZUtils::Ptr<ZStudio::DockPane> mPane;
    // Borrowed from the object mPane holds, so it has to be given up together with the pane.
    ZStudioHost::TreeDisplayImpl* mDisplay = nullptr;
    QTreeWidget* mTree = nullptr;
};

TEST_F(HostTreeDisplay, ItsControllerFillsItUnderTheProjectAndIsLetGoWithIt)
{
    ZUtils::Ptr<ZStudio::EntryManager> project(ZStudio::kEntryManagerClass);
    EXPECT_EQ(sCalls.attached, static_cast<ZStudio::TreeDisplay*>(mDisplay));
    EXPECT_EQ(sCalls.builds, std::vector<ZUtils::Unknown*>{project.get()});
    EXPECT_EQ(sCalls.alive, 1) << "only the controller it keeps";
    EXPECT_EQ(mTree->headerItem()->text(0), "Sample");
    EXPECT_EQ(topRows(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(mTree->toolTip(), "Samples of the project");
    EXPECT_EQ(mDisplay->featureFlags(), 5u);

    // Drops the last reference, which destroys the display. What it does on its way out can be
    // read afterwards because sCalls does not belong to the controller.
    mPane = nullptr;
    mDisplay = nullptr;
    EXPECT_EQ(sCalls.cancels, std::vector<ZUtils::Unknown*>{project.get()});
    EXPECT_EQ(sCalls.detached, 1);
    EXPECT_EQ(sCalls.alive, 0);
}

TEST_F(HostTreeDisplay, AddsEachEntryOnceUnderAParentItShows)
{
    ZUtils::Ptr<ZStudio::TreeDisplay> display;
    ASSERT_EQ(display.query(mPane.get()), ZUtils::kSuccess);
    ZStudio::Entry* first = HostTest::entryNamed("first");
    ZStudio::Entry* second = HostTest::entryNamed("second");
    // SetUp has built once already, so this is the second build. It must cancel the first and
    // empty the tree, or there would be four rows instead of two.
    ASSERT_EQ(display->refresh(), ZUtils::kSuccess);
    EXPECT_EQ(sCalls.builds.size(), 2u) << "built again";
    EXPECT_EQ(sCalls.cancels.size(), 1u) << "the first build cancelled";
    ASSERT_EQ(topRows(), (std::vector<std::string>{"first", "second"})) << "emptied first";
    // Empties the widget behind the display's back. The cases below need the display to see that
    // the items are gone: "first" must count as not shown until it is added again.
    mTree->clear();

    struct Case {
        const char* what;
        ZUtils::Unknown* parent;
        ZStudio::Entry* entry;
        ZUtils::Result result;
        // The top rows expected after the call, not the rows it added.
        std::vector<std::string> rows;
    };
    // The cases run in this order on one tree and build on each other. "first" is refused as a
    // parent until the third case adds it, and the fifth puts "second" under it. The last finds
    // "second" there, reports success and leaves it in place, so the top still has one row.
    const Case cases[] = {
        {"no entry", nullptr, nullptr, ZUtils::kInvalidData, {}},
        {"a parent not shown", first, second, ZUtils::kFailure, {}},
        {"at the top", nullptr, first, ZUtils::kSuccess, {"first"}},
        {"shown already", nullptr, first, ZUtils::kSuccess, {"first"}},
        {"under an item", first, second, ZUtils::kSuccess, {"first"}},
        {"shown already under another", nullptr, second, ZUtils::kSuccess, {"first"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(display->addItem(c.parent, c.entry), c.result) << c.what;
        EXPECT_EQ(topRows(), c.rows) << c.what;
    }
    ASSERT_EQ(mTree->topLevelItem(0)->childCount(), 1);
    QTreeWidgetItem* child = mTree->topLevelItem(0)->child(0);
    EXPECT_EQ(child->text(0), "second");
    EXPECT_EQ(mDisplay->entryOf(child), second);

    // An item shows the name its entry has now.
    std::string problem;
    // child is used again after the renaming, so the display has to change the text of the item it
    // has and not put a new item in its place.
    ASSERT_TRUE(ZStudioHost::hostEntries()->renameEntry(HostTest::entryNamed("second")->oid(), "later", &problem))
        << problem;
    EXPECT_EQ(child->text(0), "later");
}

TEST_F(HostTreeDisplay, AnEntryGoneTakesItsItemAndThoseUnderItAlong)
{
    ZUtils::Ptr<ZStudio::TreeDisplay> display;
    ASSERT_EQ(display.query(mPane.get()), ZUtils::kSuccess);
    // The build put both entries at the top. They are added again with "second" under "first", so
    // that deleting the one entry has a child to take along.
    mTree->clear();
    ZStudioHost::EntryImpl* first = HostTest::entryNamed("first");
    ASSERT_EQ(display->addItem(nullptr, first), ZUtils::kSuccess);
    ASSERT_EQ(display->addItem(first, HostTest::entryNamed("second")), ZUtils::kSuccess);
    ASSERT_TRUE(ZStudioHost::hostEntries()->deleteEntry(first->oid()));
    EXPECT_EQ(mTree->topLevelItemCount(), 0);
}

TEST_F(HostTreeDisplay, ItemsShowTheIconAndAClickSelectsTheEntry)
{
    ZUtils::Ptr<ZStudio::Icon> icon = redIcon();
    ASSERT_TRUE(icon);
    ZUtils::Ptr<ZStudio::TreeDisplay> display;
    ASSERT_EQ(display.query(mPane.get()), ZUtils::kSuccess);
    // The rows were built before the icon was set, so the display has to give it to items it
    // already shows as well.
    ASSERT_EQ(display->setIcon(icon.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> kept;
    ASSERT_EQ(mPane->getIcon(kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), static_cast<ZUtils::Unknown*>(icon.get())) << "the pane's icon too";
    // Asked for at the picture's own size of 2 by 2, so no scaling can alter the colour that is
    // compared.
    const QImage shown = mTree->topLevelItem(1)->icon(0).pixmap(2, 2).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0));

    mTree->resize(200, 200);
    mTree->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mTree));
    // The rectangle is in the coordinates of the viewport, which is why the click goes to the
    // viewport and not to the tree. It has a usable place only once the tree is shown and laid
    // out.
    const QRect row = mTree->visualItemRect(mTree->topLevelItem(1));
    QTest::mouseClick(mTree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass);
    ASSERT_TRUE(selection);
    ASSERT_EQ(selection->getCount(), 1u);
    ZUtils::Ptr<ZStudio::Entry> selected;
    ASSERT_EQ(selection->getEntry(0, selected.put()), ZUtils::kSuccess);
    EXPECT_EQ(selected.get(), static_cast<ZStudio::Entry*>(HostTest::entryNamed("second")));
    // The selection service is shared by the whole program; without this the next test would start
    // with an entry selected.
    selection->select(nullptr);
}

TEST_F(HostTreeDisplay, DocksNamedAfterItselfAndTheDockFollowsItsTitle)
{
    ZUtils::Ptr<ZStudio::DockArea> area(ZStudio::kDockAreaClass);
    ASSERT_TRUE(area);
    // Set before the pane is added, because the dock is named after the pane and is looked up by
    // that name below.
    mPane->setName("zstudio:test:Samples");
    mPane->setTitle("Samples");
    ASSERT_EQ(area->addPane(mPane.get()), ZUtils::kSuccess);
    auto* dock = mWindow.findChild<QDockWidget*>("zstudio:test:Samples");
    ASSERT_TRUE(dock);
    EXPECT_EQ(dock->widget(), mTree);
    EXPECT_EQ(dock->windowTitle(), "Samples");
    // Changed while docked: the dock must follow the title and not keep the one it was given at
    // the start.
    mPane->setTitle("All samples");
    EXPECT_EQ(dock->windowTitle(), "All samples");
    EXPECT_STREQ(mPane->getTitle(), "All samples");
    // Takes the pane out again before the fixture lets go of it and of the window.
    EXPECT_EQ(area->removePane(mPane.get()), ZUtils::kSuccess);
}

} // namespace
