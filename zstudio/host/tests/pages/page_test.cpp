// Editing the sample's page with keys and mouse events sent to its widgets, undoing
// and redoing each edit, compound actions cancelled and committed, merged slider
// drags, steps that fail to undo or redo left where they were, saving and opening again; objects the create command makes (named as their
// creator asks, counted in the status bar, the same object again when redone).
#include <fstream>
#include <functional>
#include <iterator>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostGroups.h"
#include "HostServicesImpl.h"
#include "HostTestSupport.h"
#include "MessageServiceImpl.h"
#include "PropertyView.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/HostValues.h"
#include "zsdescriptions/StudioServices.h"
#include "zstore/Storable.h"
#include "ztest/TestSupport.h"

namespace {

using HostTest::valueWidget;
using ZStudioHostTest::Sample;

// Wraps HostTest::typeInto for this file's tests. A missing widget ends this helper alone, since a
// fatal assertion returns from the function it stands in; the calling test goes on and fails again
// where it reads the unchanged value.
void typeInto(QWidget* widget, const QString& text)
{
    ASSERT_NE(widget, nullptr);
    // The UTF-8 bytes live until the end of this statement, so the pointer stays valid for the
    // whole call.
    HostTest::typeInto(widget, text.toUtf8().constData());
    // Item views take what was typed in once the events queued meanwhile are handled.
    QCoreApplication::processEvents();
}

// Drags the slider's handle by `pixels` in steps, as a person's drag.
void dragSlider(QSlider* slider, int pixels)
{
    // The style needs the slider's range and position to tell where the handle is drawn. With the
    // option's defaults the press could land beside the handle and would not start a drag.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = slider->sliderPosition();
    option.sliderValue = slider->value();
    const QPoint start =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    QTest::mousePress(slider, Qt::LeftButton, {}, start);
    // Multiplying before dividing keeps the steps even in whole pixels: 60 gives moves to 12, 24,
    // 36, 48 and 60, and -30 gives -6 down to -30.
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(slider, start + QPoint(pixels * step / 5, 0));
    // Released where the last move ended, so that the release itself moves the handle no further.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(pixels, 0));
}

// Each test starts with a window on a newly written samples file, "first" selected and its page
// shown. The tests count on what that file holds: two samples, "first" with level 2, count 3 and
// title "One", and "second" as its possible partner.
class HostPage : public HostTest::WindowOnDatabaseTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(open("samples.zml2", HostTest::writeSamples));
        // The class's item makes samples: the tree by class.
        window.setTreeByClass(true);
        // The page has to show "first" before a test looks for a widget or calls value(), as both
        // search the page shown at that moment.
        select("first");
        // The tests read the object itself through this pointer, so a widget that shows a new
        // value without passing it on is noticed.
        sample = HostTest::sampleNamed("first");
        ASSERT_TRUE(sample);
    }

    void select(const char* name) { window.selectItem(HostTest::itemOf(window, name)); }
    // Runs "Create Sample" from the samples' class item in the object tree.
    void createFromClassMenu()
    {
        QMenu menu;
        QAction* create = nullptr;
        // Counts on the samples' class being the first item of the tree, which holds while the
        // tree is ordered by class.
        for (QAction* action : window.contextActions(window.objectTree()->topLevelItem(0), &menu)) {
            if (action->text() == "Create Sample")
                create = action;
        }
        // Returns from this helper alone, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(create, nullptr);
        create->trigger();
    }
    // The object id of the partner of "first" in the open database; 0 without one.
    uint32_t partnerOid()
    {
        ZUtils::Ptr<Sample> partner;
        ZUtils::Ptr<ZStore::Storable> stored;
        ZUtils::Ptr<ZStore::Database> database;
        sample->getPartner(partner.put());
        // The order matters: stored is used for its database once the query has filled it. A
        // partner that belongs to another database than the open one counts as none, so an object
        // merely kept alive by a reference does not pass for a stored one.
        if (!partner || ZUtils::failed(stored.query(partner.get())) ||
            ZUtils::failed(stored->getDatabase(database.put())) ||
            database.get() != ZStudioHost::hostEntries()->database())
            return 0;
        return stored->getOid();
    }
    ZStudioHost::ActionManagerImpl* actions() { return ZStudioHost::hostActions(); }

    // The value on the page whose description has the key.
    ZUtils::Ptr<ZStudio::Value> value(const char* key)
    {
        // Walks two levels, the page's groups and the controls in each, and gives the first value
        // whose description has the key. Without a page the loop does not run, and a control of
        // the page that is no group is passed over.
        ZStudioHost::ControlGroupImpl* page = window.properties()->page();
        for (uint32_t i = 0; page && i < page->controlCount(); ++i) {
            auto* group = dynamic_cast<ZStudioHost::ControlGroupImpl*>(page->control(i).get());
            for (uint32_t j = 0; group && j < group->controlCount(); ++j) {
                ZUtils::Ptr<ZStudio::Value> found;
                ZUtils::Ptr<ZStudio::ControlDesc> description;
                if (ZUtils::succeeded(found.query(group->control(j).get())) &&
                    ZUtils::succeeded(found->getDesc(description.put())))
                    if (auto* texts = dynamic_cast<ZStudioHost::PopupHelpTexts*>(description.get());
                        texts && texts->keyText() == key)
                        return found;
            }
        }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and the caller gets null.
        ADD_FAILURE() << "no value " << key;
        return {};
    }

    // Begins the compound step "Two changes" and asks within it for the level 5 and
    // the count 9 of the first sample.
    void changeTwiceInCompound(ZUtils::Ptr<ZStudio::CompoundAction>& step)
    {
        // The step is handed back through the parameter because the assertions here need a void
        // function. It is left open: the caller has to commit or cancel this same object.
        step = ZUtils::Ptr<ZStudio::CompoundAction>(ZStudio::kCompoundActionClass);
        ASSERT_TRUE(step);
        step->setText("Two changes");
        // Begun before the requests, so that both changes are gathered in the compound and do not
        // become steps of their own.
        ASSERT_EQ(actions()->beginCompound(step.get()), ZUtils::kSuccess);
        ZUtils::Ptr<ZStudio::Variant> level = ZStudio::newVariant(), count = ZStudio::newVariant();
        level->setFloat(5.0f);
        count->setUInt(9);
        ZStudio::Entry* entry = HostTest::entryNamed("first");
        // The values are looked up on the shown page, so "first" must still be selected here. The
        // new values differ from the stored 2 and 3; otherwise there would be no change to take
        // back.
        ASSERT_EQ(ZStudio::requestValueChange(entry, value(ZStudioHostTest::kLevelKey).get(), level.get()),
                  ZUtils::kSuccess);
        ASSERT_EQ(ZStudio::requestValueChange(entry, value(ZStudioHostTest::kCountKey).get(), count.get()),
                  ZUtils::kSuccess);
    }

    ZUtils::Ptr<Sample> sample;
};

// One row of the table behind EachControl: how to edit one kind of control, how to read the
// property it belongs to, and what is read afterwards.
struct EditCase {
    const char* name;
    std::function<void(ZStudioHost::MainWindow&)> edit;
    // The sample's property as a text, to compare before, after and undone.
    std::function<std::string(Sample*)> read;
    // Compared as text, so it must be spelled just as read gives it: std::to_string turns a level
    // of 7.5 into "7.500000".
    const char* edited;
};

std::string matrixCell(Sample* sample)
{
    ZMath::Matrix4f placement;
    sample->getPlacement(placement);
    // The same cell that the "Matrix" case types into, row 3 and column 0.
    return std::to_string(placement[3].x);
}

std::string tintText(Sample* sample)
{
    ZMath::Vec4f tint{0.0f};
    sample->getTint(tint);
    // QString's arg writes a number in its shortest form, so a full green gives "0 1 0 1", without
    // trailing zeros.
    return QStringLiteral("%1 %2 %3 %4").arg(tint.x).arg(tint.y).arg(tint.z).arg(tint.w).toStdString();
}

std::string partnerName(Sample* sample)
{
    ZUtils::Ptr<Sample> partner;
    sample->getPartner(partner.put());
    ZUtils::Ptr<ZStudioHost::EntryImpl> entry = ZStudioHost::hostEntries()->entryOf(partner.get());
    return entry ? entry->getName() : "<none>";
}

// Runs the one test below once for each EditCase, each time on a new fixture, so no case sees the
// edit of another.
class EachControl : public HostPage, public testing::WithParamInterface<EditCase> {};

TEST_P(EachControl, EditsTheObjectAsOneStepThatUndoesAndRedoes)
{
    const EditCase& kind = GetParam();
    // Read before the edit, as the undo is compared with this text. The table thus need not know
    // the values the samples file starts with.
    const std::string before = kind.read(sample.get());
    // An assertion that fails inside the edit leaves only the edit; the test goes on and the
    // comparison below fails too.
    kind.edit(window);
    EXPECT_EQ(kind.read(sample.get()), kind.edited);
    // An edit that sends several key presses, like the typed ones, must still end up as a single
    // step.
    EXPECT_EQ(actions()->stepCount(), 1u);
    EXPECT_TRUE(window.isModified());
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(kind.read(sample.get()), before);
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(kind.read(sample.get()), kind.edited);
}

// The last argument names each run after its case, such as "Number". GoogleTest accepts only
// letters, digits and underscores there, and no name twice, which a new case has to respect.
INSTANTIATE_TEST_SUITE_P(
    HostPage, EachControl,
    testing::Values(
        EditCase{"Number",
                 [](ZStudioHost::MainWindow& window) {
                     typeInto(valueWidget<QDoubleSpinBox>(window, ZStudioHostTest::kLevelKey, "number"), "7.5");
                 },
                 [](Sample* sample) { return std::to_string(sample->getLevel()); }, "7.500000"},
        EditCase{"Unsigned",
                 [](ZStudioHost::MainWindow& window) {
                     typeInto(valueWidget<QSpinBox>(window, ZStudioHostTest::kCountKey, "number"), "42");
                 },
                 [](Sample* sample) { return std::to_string(sample->getCount()); }, "42"},
        EditCase{"Text",
                 [](ZStudioHost::MainWindow& window) {
                     typeInto(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey), "Hello");
                 },
                 [](Sample* sample) { return std::string(sample->getTitle()); }, "Hello"},
        EditCase{"Flag",
                 [](ZStudioHost::MainWindow& window) {
                     // Space toggles a check box, so the expected "on" relies on the sample being
                     // stored as not shown.
                     QTest::keyClick(valueWidget<QCheckBox>(window, ZStudioHostTest::kShownKey), Qt::Key_Space);
                 },
                 [](Sample* sample) { return std::string(sample->getShown() ? "on" : "off"); }, "on"},
        EditCase{"Colour",
                 [](ZStudioHost::MainWindow& window) {
                     // Qt reads eight hex digits as alpha, red, green, blue: ff, 00, ff, 00 is an
                     // opaque green, which the tint holds as x 0, y 1, z 0, w 1.
                     typeInto(valueWidget<QLineEdit>(window, ZStudioHostTest::kTintKey, "colour"), "#ff00ff00");
                 },
                 tintText, "0 1 0 1"},
        EditCase{"Choice",
                 [](ZStudioHost::MainWindow& window) {
                     // End picks the last item of the box, here the shape numbered 2. A shape
                     // added to the sample's list would change the expected text.
                     QTest::keyClick(valueWidget<QComboBox>(window, ZStudioHostTest::kShapeKey), Qt::Key_End);
                 },
                 [](Sample* sample) { return std::to_string(sample->getShape()); }, "2"},
        EditCase{"Object",
                 [](ZStudioHost::MainWindow& window) {
                     // The last object offered is "second"; the expected name depends on that
                     // order.
                     QTest::keyClick(valueWidget<QComboBox>(window, ZStudioHostTest::kPartnerKey), Qt::Key_End);
                 },
                 partnerName, "second"},
        EditCase{"Matrix",
                 [](ZStudioHost::MainWindow& window) {
                     auto* table = valueWidget<QTableWidget>(window, ZStudioHostTest::kPlacementKey);
                     ASSERT_NE(table, nullptr);
                     table->setFocus();
                     // F2 edits the current cell, so the cell is set first. The line edit that
                     // takes the text is made by the table when editing begins, so it can be
                     // looked up only after the key press.
                     table->setCurrentCell(3, 0);
                     QTest::keyClick(table, Qt::Key_F2);
                     typeInto(table->viewport()->findChild<QLineEdit*>(), "5");
                 },
                 matrixCell, "5.000000"}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(HostPage, ASliderDragIsOneStep)
{
    auto* slider = valueWidget<QSlider>(window, ZStudioHostTest::kLevelKey, "slider");
    ASSERT_NE(slider, nullptr);
    dragSlider(slider, 60);
    // How far a pixel moves the value depends on the style and the slider's width, so only the
    // direction is checked.
    EXPECT_GT(sample->getLevel(), 2.0f);
    // The five moves of the drag each may change the level, yet they have to be merged into one
    // step.
    EXPECT_EQ(actions()->stepCount(), 1u);
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    // Compared exactly: undo has to bring back the level from before the first move, not from
    // before the last one.
    EXPECT_EQ(sample->getLevel(), 2.0f);
    // The spin box beside it shows the undone value.
    EXPECT_DOUBLE_EQ(valueWidget<QDoubleSpinBox>(window, ZStudioHostTest::kLevelKey, "number")->value(), 2.0);
    // A second drag is a step of its own.
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    // The redo above puts the first drag back into the history. Two steps now show that the
    // merging stops at the end of a drag.
    dragSlider(slider, -30);
    EXPECT_EQ(actions()->stepCount(), 2u);
}

TEST_F(HostPage, SelectionAndPageChangesMakeNoStep)
{
    // Filling a page sets the values of its widgets, which must not come back to the object as
    // edits.
    select("second");
    select("first");
    select(nullptr);
    EXPECT_FALSE(actions()->canUndo());
    EXPECT_FALSE(window.isModified());
}

TEST_F(HostPage, ACancelledCompoundUndoesItsChangesAndKeepsNoStep)
{
    ZUtils::Ptr<ZStudio::CompoundAction> step;
    ASSERT_NO_FATAL_FAILURE(changeTwiceInCompound(step));
    // The changes act on the object at once, while the compound is still open; cancelling
    // therefore has to undo them, not just forget them.
    EXPECT_EQ(sample->getLevel(), 5.0f);
    EXPECT_FALSE(actions()->canUndo()) << "no undo while a compound is open";
    ASSERT_EQ(actions()->cancelCompound(step.get(), 1), ZUtils::kSuccess);
    EXPECT_EQ(sample->getLevel(), 2.0f);
    EXPECT_EQ(sample->getCount(), 3u);
    EXPECT_EQ(actions()->stepCount(), 0u);
}

TEST_F(HostPage, ACommittedCompoundIsOneStep)
{
    ZUtils::Ptr<ZStudio::CompoundAction> step;
    ASSERT_NO_FATAL_FAILURE(changeTwiceInCompound(step));
    // Committing another compound than the innermost one fails.
    ZUtils::Ptr<ZStudio::CompoundAction> other(ZStudio::kCompoundActionClass);
    // This compound was not begun. The refusal must also leave the open one as it is, since the
    // next line commits it.
    EXPECT_EQ(actions()->commitCompound(other.get()), ZUtils::kFailure);
    ASSERT_EQ(actions()->commitCompound(step.get()), ZUtils::kSuccess);
    EXPECT_EQ(actions()->stepCount(), 1u);
    // The step takes the text of the compound, not that of a change inside it.
    EXPECT_STREQ(actions()->getUndoText(), "Two changes");
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(sample->getLevel(), 2.0f);
    EXPECT_EQ(sample->getCount(), 3u);
    // The page shows the undone values.
    EXPECT_EQ(valueWidget<QSpinBox>(window, ZStudioHostTest::kCountKey, "number")->value(), 3);
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(sample->getLevel(), 5.0f);
    EXPECT_EQ(sample->getCount(), 9u);
}

TEST_F(HostPage, UndoStillWorksAfterThePageWasRebuilt)
{
    typeInto(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey), "Changed");
    // Showing another entry and coming back replaces the page the edit was made on, so undo cannot
    // depend on that page's widgets. The line edit is looked up anew below for the same reason.
    select("second");
    select("first");
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_STREQ(sample->getTitle(), "One");
    EXPECT_EQ(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey)->text(), "One");
}

TEST_F(HostPage, UndoingAChangeOfADeletedObjectFailsWithoutTouchingIt)
{
    select("second");
    typeInto(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey), "Doomed");
    select("first");
    ZStudioHost::EntryImpl* doomed = HostTest::entryNamed("second");
    // Deleted straight in the database, past the history, so that the title change stays the
    // newest step and undo meets an object that is gone.
    ASSERT_EQ(ZStudioHost::hostEntries()->database()->deleteObject(doomed->oid(), 0), ZUtils::kSuccess);
    ZUtils::ErrorSuppression quiet(ZUtils::kFailure);
    EXPECT_TRUE(ZUtils::failed(actions()->undo()));
    // The selected sample must not take the undone title in place of the deleted one.
    EXPECT_STREQ(sample->getTitle(), "One");
    EXPECT_TRUE(actions()->canUndo()) << "the step is still done";
    // A failed undo must not move the step over to the redo side.
    EXPECT_FALSE(actions()->canRedo());
}

// An action that fails while it is told to.
class BreakableAction final : public ZUtils::Implement<ZStudio::Action> {
public:
    // Holds a pointer to the test's flag, not a copy, so the test can break and mend the action
    // while the history keeps it. The flag has to live for as long as the action may be undone or
    // redone.
    explicit BreakableAction(const bool* broken) : mBroken(broken) {}
    const char* getDescription() override { return "Breakable"; }
    ZUtils::Result undo() override { return *mBroken ? ZUtils::kFailure : ZUtils::kSuccess; }
    ZUtils::Result redo() override { return undo(); }
    // Refuses to merge, so it remains an action of its own inside the compound.
    bool mergeWith(ZStudio::Action*) override { return false; }
    int32_t getId() override { return 0; }

private:
    const bool* mBroken;
};

// A step that fails to undo (or redo) stays done (or undone) in the history, whole:
// the changes it undid (or redid) before the failure are taken back. Once it can, it
// is undone (or redone).
TEST_F(HostPage, AStepThatFailsToUndoOrRedoStaysWhereItWas)
{
    for (const bool failsOnRedo : {false, true}) {
        SCOPED_TRACE(failsOnRedo ? "redo" : "undo");
        // The action of the pass before points to a flag whose scope has ended, so the history is
        // emptied before anything can call it. The clear after the loop does the same for the last
        // pass.
        actions()->clear();
        const float original = sample->getLevel();
        bool broken = false;
        ZUtils::Ptr<ZStudio::CompoundAction> step(ZStudio::kCompoundActionClass);
        ASSERT_TRUE(step);
        step->setText("Two changes");
        ASSERT_EQ(actions()->beginCompound(step.get()), ZUtils::kSuccess);
        // The breakable action fails after the level's change was undone (or redone).
        ZUtils::Ptr<BreakableAction> breakable = ZUtils::make<BreakableAction>(&broken);
        // A compound is undone backwards and redone forwards. To come second, the breakable action
        // is added before the level's change for the undo pass and after it for the redo pass.
        if (!failsOnRedo) {
            ASSERT_EQ(actions()->addAction(breakable.get()), ZUtils::kSuccess);
        }
        ZUtils::Ptr<ZStudio::Variant> level = ZStudio::newVariant();
        level->setFloat(original + 3.0f);
        ASSERT_EQ(ZStudio::requestValueChange(HostTest::entryNamed("first"), value(ZStudioHostTest::kLevelKey).get(),
                                              level.get()),
                  ZUtils::kSuccess);
        if (failsOnRedo) {
            ASSERT_EQ(actions()->addAction(breakable.get()), ZUtils::kSuccess);
        }
        ASSERT_EQ(actions()->commitCompound(step.get()), ZUtils::kSuccess);
        // There is something to redo only once the step has been undone, which works here because
        // the action is not broken yet.
        if (failsOnRedo) {
            ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
        }
        // The level the failing call has to leave behind: with an original of 2, it is 5 in the
        // undo pass and 2 in the redo pass.
        const float kept = sample->getLevel();

        broken = true;
        EXPECT_EQ(failsOnRedo ? actions()->redo() : actions()->undo(), ZUtils::kFailure);
        // The level's change went through before the failure, so this holds only if the compound
        // took it back.
        EXPECT_EQ(sample->getLevel(), kept);
        // The step stays on its side: still undoable after a failed undo, still redoable after a
        // failed redo.
        EXPECT_EQ(actions()->canUndo(), !failsOnRedo);
        EXPECT_EQ(actions()->canRedo(), failsOnRedo);
        EXPECT_STREQ(failsOnRedo ? actions()->getRedoText() : actions()->getUndoText(), "Two changes");

        broken = false;
        EXPECT_EQ(failsOnRedo ? actions()->redo() : actions()->undo(), ZUtils::kSuccess);
        // A retry runs the whole step: the undo pass ends at 2 and the redo pass at 5. The second
        // pass therefore starts from 2 again.
        EXPECT_EQ(sample->getLevel(), failsOnRedo ? original + 3.0f : original);
        EXPECT_EQ(actions()->canUndo(), failsOnRedo);
        EXPECT_EQ(actions()->canRedo(), !failsOnRedo);
    }
    actions()->clear();
}

TEST_F(HostPage, TheClassMenuCreatesAnObjectAsOneStep)
{
    ASSERT_NO_FATAL_FAILURE(createFromClassMenu());
    // The two samples of the file and the new one. The tree and the status bar are checked beside
    // it, as each has to follow creation, undo and redo.
    EXPECT_EQ(ZStudioHost::hostEntries()->entries().size(), 3u);
    EXPECT_EQ(window.objectTree()->topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(window.findChild<QLabel*>("objectCount")->text(), "3 objects");
    EXPECT_STREQ(actions()->getUndoText(), "Create Sample");
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    EXPECT_EQ(window.objectTree()->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(window.findChild<QLabel*>("objectCount")->text(), "2 objects");
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(window.objectTree()->topLevelItem(0)->childCount(), 3);
    // The page of the entry shown before stays.
    EXPECT_NE(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey), nullptr);
    ASSERT_TRUE(window.save(&problem)) << problem;
    std::ifstream stored(path);
    const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    // The file's count is 4 although three entries are listed, so it is not the number the status
    // bar shows.
    EXPECT_EQ(text.find("<size_t name=\"numObjects\">4</size_t>") != std::string::npos, true) << text;
}

TEST_F(HostPage, TheCreateCommandGivesTheNameItsCreatorAsksFor)
{
    struct Case {
        const char* given;
        const char* named;
    };
    // A taken name is made free; without one the object has none.
    const Case cases[] = {{"third", "third"}, {"second", "second 2"}, {nullptr, ""}};
    // The cases share one database and their objects stay, so a name given in one case is taken
    // for those after it.
    for (const Case& named : cases) {
        SCOPED_TRACE(named.given ? named.given : "no name");
        ZMessage::CMessage context;
        ZUtils::Ptr<ZStudio::TextValue> text(ZStudio::kTextValueClass);
        ZUtils::Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        ASSERT_TRUE(context && text && executor);
        context->setType(ZStudio::kCommandContextMessage);
        context->addUUIDField(ZStudio::kClassIdField, ZStudioHostTest::kSampleClass);
        // Without a name the field is left out altogether, rather than sent with an empty text.
        if (named.given) {
            text->setText(named.given);
            context->addObjectField(ZStudio::kNewValueObjectField, text.get());
        }
        ASSERT_EQ(executor->executeByClassId(ZStudio::kCreateObjectCommand, context.get()), ZUtils::kSuccess);
        // Takes the new object from the end of the list. After undo and redo it is expected there
        // again.
        EXPECT_STREQ(ZStudioHost::hostEntries()->entries().back()->getName(), named.named);
        // Redone, it has the name again.
        ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
        ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
        EXPECT_STREQ(ZStudioHost::hostEntries()->entries().back()->getName(), named.named);
    }
    EXPECT_NE(HostTest::itemOf(window, "second 2"), nullptr);
}

TEST_F(HostPage, ARedoneCreationBringsBackTheObjectALaterChangeChose)
{
    ASSERT_NO_FATAL_FAILURE(createFromClassMenu());
    // The id is kept to tell the same object from a new one of the same class, which would look
    // alike, as it has no name.
    const uint32_t made = ZStudioHost::hostEntries()->entries().back()->oid();
    select("first");
    // The box offers the new object last, so End chooses it and not "second"; the assertion below
    // makes sure of that before anything is undone.
    QTest::keyClick(valueWidget<QComboBox>(window, ZStudioHostTest::kPartnerKey), Qt::Key_End);
    ASSERT_EQ(partnerOid(), made);
    // The first undo takes back the partner, the second the creation. The redos run the other way
    // round, so the object must be back under its old id before the partner change refers to it
    // again.
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(actions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    ASSERT_EQ(actions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(partnerOid(), made);
    ASSERT_TRUE(window.save(&problem)) << problem;
    ZStudioHost::MainWindow other;
    ASSERT_TRUE(other.openDatabase(path, &problem)) << problem;
    other.selectItem(HostTest::itemOf(other, "first"));
    // An object without a name is shown by its id, so the text also proves that the id was saved.
    EXPECT_EQ(valueWidget<QComboBox>(other, ZStudioHostTest::kPartnerKey)->currentText(),
              QStringLiteral("#%1 (Sample)").arg(made));
}

// The menu's commands that the sample's description offers for samples (by class, and
// as a ready-made command object) are enabled while a sample is selected, and only
// then; an entry follows what its command says of its state while the menu shows and
// after it closed.
TEST_F(HostPage, ThePluginsCommandsRunFromTheMenuOnTheSelectedEntry)
{
    QMenu menu;
    QAction* twice = nullptr;
    QAction* halve = nullptr;
    const auto fill = [&] {
        // Cleared on each call, so that an entry missing from a later filling is noticed and the
        // action of an earlier one is not used again.
        twice = halve = nullptr;
        for (QAction* action : window.fillCommands(&menu)) {
            EXPECT_NE(action->text(), "Create") << "the create command needs a class";
            if (action->text() == ZStudioHostTest::kDoubleCountText)
                twice = action;
            if (action->text() == ZStudioHostTest::kHalveCountText)
                halve = action;
        }
        return twice && halve;
    };
    ASSERT_TRUE(fill());
    EXPECT_TRUE(twice->isEnabled());
    EXPECT_TRUE(halve->isEnabled());
    ZUtils::Ptr<ZStudio::Command> command(ZStudioHostTest::kDoubleCountCommand);
    const auto say = [&](bool enabled) {
        // A new message each time, sent with the command as its sender; that is how the menu can
        // tell which entry it concerns.
        ZMessage::CMessage said;
        ASSERT_TRUE(command && said);
        said->setType(ZStudio::kCommandEnabledMessage);
        said->addBoolField(ZStudio::kEnabledField, enabled);
        ZStudioHost::hostMessages()->send(command.get(), nullptr, said.get());
    };
    // Unlike exec, popup returns at once, so the test can go on while the menu shows.
    menu.popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    say(false);
    EXPECT_FALSE(twice->isEnabled()) << "while the menu shows";
    menu.hide();
    say(true);
    EXPECT_TRUE(twice->isEnabled()) << "after the menu closed";
    say(false);
    EXPECT_FALSE(twice->isEnabled());
    say(true);
    twice->trigger();
    // The count goes from 3 to 6, and halving brings it back to 3. Both entries thus act on the
    // selected sample.
    EXPECT_EQ(sample->getCount(), 6u);
    halve->trigger();
    EXPECT_EQ(sample->getCount(), 3u);
    select(nullptr);
    // The menu is filled again because the selection changed. The entries must still be there, but
    // disabled.
    ASSERT_TRUE(fill());
    EXPECT_FALSE(twice->isEnabled()) << "enabled without a sample selected";
    EXPECT_FALSE(halve->isEnabled()) << "enabled without a sample selected";
}

// The object count stays in the status bar while it shows messages (a menu's hints).
TEST_F(HostPage, TheObjectCountOutlastsTheStatusBarsMessages)
{
    const auto* count = window.findChild<QLabel*>("objectCount");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), "2 objects");
    // QStatusBar hides the widgets put in with addWidget while a temporary message shows, but not
    // its permanent ones.
    window.statusBar()->showMessage("Open a database (File > Open).");
    window.statusBar()->clearMessage();
    EXPECT_EQ(count->text(), "2 objects");
    // Asks whether the label would show if the status bar did, so the result does not depend on
    // the window being on screen.
    EXPECT_TRUE(count->isVisibleTo(window.statusBar()));
}

TEST_F(HostPage, SavesAndOpensTheEditsAgain)
{
    typeInto(valueWidget<QDoubleSpinBox>(window, ZStudioHostTest::kLevelKey, "number"), "7.5");
    typeInto(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey), "Saved");
    QTest::keyClick(valueWidget<QComboBox>(window, ZStudioHostTest::kPartnerKey), Qt::Key_End);
    ASSERT_TRUE(window.save(&problem)) << problem;
    EXPECT_FALSE(window.isModified());
    // A second window opens the saved file by its path and the values are read from its widgets,
    // so saving, loading and showing are covered together.
    ZStudioHost::MainWindow other;
    ASSERT_TRUE(other.openDatabase(path, &problem)) << problem;
    other.selectItem(HostTest::itemOf(other, "first"));
    EXPECT_DOUBLE_EQ(valueWidget<QDoubleSpinBox>(other, ZStudioHostTest::kLevelKey, "number")->value(), 7.5);
    EXPECT_EQ(valueWidget<QLineEdit>(other, ZStudioHostTest::kTitleKey)->text(), "Saved");
    EXPECT_EQ(valueWidget<QComboBox>(other, ZStudioHostTest::kPartnerKey)->currentText(), "second (Sample)");
}

TEST_F(HostPage, ClosingWithUnsavedChangesAsks)
{
    typeInto(valueWidget<QLineEdit>(window, ZStudioHostTest::kTitleKey), "Unsaved");
    // Closing shows a modal box and returns only once it is answered. The answer is therefore
    // queued beforehand, and the box's own event loop runs it.
    auto answer = [](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), "unsaved");
            box->button(button)->click();
        });
    };
    answer(QMessageBox::Cancel);
    // Cancel has to keep the window open with its change, so that the second close asks again.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    answer(QMessageBox::Discard);
    EXPECT_TRUE(window.close());
    // Nothing was written.
    std::ifstream stored(path);
    const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Unsaved"), std::string::npos);
    // The old title must still be there; an emptied file would pass the check above.
    EXPECT_NE(text.find("One"), std::string::npos);
}

} // namespace
