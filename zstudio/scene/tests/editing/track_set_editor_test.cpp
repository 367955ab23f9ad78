// The track set editor in the editor host, used as a person would: a database made here
// holds a track set of a float track on slot 2 and a four-float track on slot 10 that
// share a key time, a track animation playing a stretch of it and an empty track set.
// The editor opens from the track set's edit command, its page toggle, its context
// menu's Edit and the host's Edit action (one dialog per object); the slot tree lists
// the slots in numeric order with their key counts; the spreadsheet fills from the
// host's background steps, one track's rows at a time, and a number typed into a key's
// cell is one undo step that the saved database keeps, while other input is refused;
// the graph draws the selected curves and keys where the view puts them and is zoomed
// with Alt and the right button; an animation's editor names its segment.
#include <cmath>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ShaderPagesSupport.h"
#include "zanimation/KeyTrack.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HostCommands.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zsframework/CommandContexts.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/ShowEditor.h"
#include "zsscene/AnimationEditors.h"

namespace {

using ShaderPages::symbol;
using ZUtils::Ptr;

const uint32_t kLift = symbol("trackEditorLift");
const uint32_t kTint = symbol("trackEditorTint");

// "moves": "trackEditorLift" on slot 2 (float, 0 at 0.5 s, 0.5 at 1 s) and
// "trackEditorTint" on slot 10 (four floats, (1 2 3 4) at 0.5 s and (5 6 7 8) at 2 s);
// "walk" plays moves from 0.5 s to 2 s; "bare" holds no tracks.
void writeTracks(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto moves = writer.create<ZAnimation::TrackSet>("moves", ZAnimation::CTrackSet::kCLSID);
    auto walk = writer.create<ZAnimation::TrackAnimation>("walk", ZAnimation::CTrackAnimation::kCLSID);
    auto bare = writer.create<ZAnimation::TrackSet>("bare", ZAnimation::CTrackSet::kCLSID);
    ZAnimation::CFloatKeyTrack lift;
    ZAnimation::CVec4fKeyTrack tint;
    ASSERT_TRUE(moves && walk && bare && lift && tint);
    lift->addKey(ZAnimation::kKeyLinear, 0.5f, 0.0f, nullptr);
    lift->addKey(ZAnimation::kKeyLinear, 1.0f, 0.5f, nullptr);
    tint->addKey(ZAnimation::kKeyLinear, 0.5f, ZMath::Vec4f(1, 2, 3, 4), nullptr);
    tint->addKey(ZAnimation::kKeyLinear, 2.0f, ZMath::Vec4f(5, 6, 7, 8), nullptr);
    moves->setTrack(kLift, 2, lift.get());
    moves->setTrack(kTint, 10, tint.get());
    walk->setTrackSet(moves.get());
    walk->setStart(0.5f);
    walk->setEnd(2.0f);
}

// The value of a key of the track of the attribute and slot, as four floats.
ZMath::Vec4f keyValue(ZAnimation::TrackSet* tracks, uint32_t id, uint32_t slot, uint32_t index)
{
    Ptr<ZAnimation::Track> track;
    Ptr<ZAnimation::KeyTrack> keys;
    Ptr<ZShell::Attribute> value;
    ZMath::Vec4f read(0, 0, 0, 0);
    if (tracks && ZUtils::succeeded(tracks->getTrack(id, slot, track.put())) &&
        ZUtils::succeeded(keys.query(track.get())) &&
        ZUtils::succeeded(keys->getKey(index, nullptr, nullptr, value.put())) && value)
        value->getVec4f(read);
    return read;
}

ZMath::Vec4f tintKey(ZAnimation::TrackSet* tracks, uint32_t index)
{
    return keyValue(tracks, kTint, 10, index);
}

QStringList headerTexts(QTableWidget* table, Qt::Orientation orientation)
{
    QStringList texts;
    const int count = orientation == Qt::Horizontal ? table->columnCount() : table->rowCount();
    for (int i = 0; i < count; ++i) {
        QTableWidgetItem* item =
            orientation == Qt::Horizontal ? table->horizontalHeaderItem(i) : table->verticalHeaderItem(i);
        texts << (item ? item->text() : QString());
    }
    return texts;
}

class TrackSetEditor : public ShaderPages::PagesTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("tracks.zml2", writeTracks)); }
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(widget))
                widget->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs the edit command on the object as the host's executor does.
    static ZUtils::Result runEdit(const ZUtils::UUID& command, const char* name)
    {
        Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
        Ptr<ZMessage::Message> context =
            ZStudio::makeCommandContext(ZStudio::kEntryField, name ? ShaderPages::entryNamed(name) : nullptr);
        return executor ? ZStudio::executeCommandByClassId(executor.get(), command, context.get()) : ZUtils::kFailure;
    }

    // The shown editor whose caption begins with the text; null when none is.
    static QDialog* editorCaptioned(const QString& caption)
    {
        QDialog* found = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible() &&
                                                               dialog->objectName() == "TrackSetEditorDlg" &&
                                                               dialog->windowTitle().startsWith(caption))
                found = dialog;
        return found;
    }

    // Selects the track set, runs its edit command and hands out the editor shown.
    QDialog* openEditor(const char* name)
    {
        EXPECT_TRUE(select<ZAnimation::TrackSet>(name));
        EXPECT_EQ(runEdit(ZStudio::kEditTrackSetCmdClass, name), ZUtils::kSuccess);
        return editorCaptioned(QStringLiteral("Track Editor - %1").arg(name));
    }

    // Lets the host run its background steps until none is left.
    static void finishBuilds()
    {
        Ptr<ZStudio::BackgroundTaskService> tasks(ZStudio::kBackgroundTaskServiceClass);
        ASSERT_TRUE(tasks);
        // A change the host announced reaches the editor with the next events.
        QCoreApplication::processEvents();
        for (int pass = 0; pass < 1000 && tasks->getTaskCount() > 0; ++pass)
            QCoreApplication::processEvents();
        EXPECT_EQ(tasks->getTaskCount(), 0u);
    }

    static uint32_t pendingBuilds()
    {
        Ptr<ZStudio::BackgroundTaskService> tasks(ZStudio::kBackgroundTaskServiceClass);
        return tasks ? tasks->getTaskCount() : 0;
    }

    // Selects only these tree items.
    static void selectRows(QTreeWidget* tree, std::initializer_list<QTreeWidgetItem*> rows)
    {
        tree->clearSelection();
        for (QTreeWidgetItem* row : rows)
            row->setSelected(true);
    }

    static void typeCell(QTableWidget* table, int row, int column, const char* text)
    {
        QTableWidgetItem* cell = table->item(row, column);
        ASSERT_NE(cell, nullptr) << row << "," << column;
        cell->setText(QString::fromUtf8(text));
        QCoreApplication::processEvents();
    }
};

TEST_F(TrackSetEditor, TheEditCommandOpensTheTrackSetWithItsSlotsInNumericOrder)
{
    QDialog* editor = openEditor("moves");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Track Editor - moves (2 tracks)");

    auto* tree = editor->findChild<QTreeWidget*>(ZStudio::kTrackSetSelectorName);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(tree->columnCount(), 2);
    EXPECT_EQ(tree->headerItem()->text(0), "Track");
    EXPECT_EQ(tree->headerItem()->text(1), "Keys");
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "slot: 2");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "slot: 10");
    QTreeWidgetItem* lift = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* tint = tree->topLevelItem(1)->child(0);
    ASSERT_TRUE(lift && tint);
    EXPECT_EQ(lift->text(0), "trackEditorLift");
    EXPECT_EQ(lift->text(1), "2");
    // The first track is selected, and its spreadsheet is built in the background.
    EXPECT_TRUE(lift->isSelected());
    auto* sheet = editor->findChild<QTableWidget*>(ZStudio::kTrackSetSpreadsheetName);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(pendingBuilds(), 1u);
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    EXPECT_EQ(headerTexts(sheet, Qt::Horizontal), (QStringList{"0.5", "1"}));
    // Without a description an attribute shows four components.
    EXPECT_EQ(headerTexts(sheet, Qt::Vertical), (QStringList{"trackEditorLift[2] (x)", "trackEditorLift[2] (y)",
                                                             "trackEditorLift[2] (z)", "trackEditorLift[2] (w)"}));
    EXPECT_EQ(sheet->item(0, 1)->text(), "0.5");

    // A slot row selects its tracks; keys at one time share a column.
    selectRows(tree, {tree->topLevelItem(0), tree->topLevelItem(1)});
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    EXPECT_EQ(headerTexts(sheet, Qt::Horizontal), (QStringList{"0.5", "1", "2"}));
    ASSERT_EQ(sheet->rowCount(), 8);
    EXPECT_EQ(sheet->verticalHeaderItem(5)->text(), "trackEditorTint[10] (y)");
    EXPECT_EQ(sheet->item(5, 0)->text(), "2");
    EXPECT_EQ(sheet->item(5, 2)->text(), "6");
    EXPECT_EQ(sheet->item(5, 1), nullptr);
}

TEST_F(TrackSetEditor, TheSpreadsheetFillsOneTrackPerBackgroundStep)
{
    QDialog* editor = openEditor("moves");
    ASSERT_NE(editor, nullptr);
    auto* tree = editor->findChild<QTreeWidget*>(ZStudio::kTrackSetSelectorName);
    auto* sheet = editor->findChild<QTableWidget*>(ZStudio::kTrackSetSpreadsheetName);
    ASSERT_TRUE(tree && sheet);
    ASSERT_NO_FATAL_FAILURE(finishBuilds());

    std::vector<int> rowsSeen;
    QObject::connect(sheet->model(), &QAbstractItemModel::rowsInserted, sheet,
                     [&] { rowsSeen.push_back(sheet->rowCount()); });
    selectRows(tree, {tree->topLevelItem(0)->child(0), tree->topLevelItem(1)->child(0)});
    // Selecting did not fill the spreadsheet: the steps come from the host's idle loop.
    EXPECT_EQ(sheet->rowCount(), 4);
    EXPECT_EQ(pendingBuilds(), 1u);
    // A new selection while a build runs replaces it.
    selectRows(tree, {tree->topLevelItem(1)->child(0), tree->topLevelItem(0)->child(0)});
    EXPECT_EQ(pendingBuilds(), 1u);
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    EXPECT_EQ(rowsSeen, (std::vector<int>{4, 8}));
    EXPECT_EQ(sheet->columnCount(), 3);
}

TEST_F(TrackSetEditor, ATypedKeyValueIsOneStepThatTheSavedDatabaseKeeps)
{
    QDialog* editor = openEditor("moves");
    Ptr<ZAnimation::TrackSet> moves = ShaderPages::objectNamed<ZAnimation::TrackSet>("moves");
    ASSERT_TRUE(moves);
    ASSERT_NE(editor, nullptr);
    auto* tree = editor->findChild<QTreeWidget*>(ZStudio::kTrackSetSelectorName);
    auto* sheet = editor->findChild<QTableWidget*>(ZStudio::kTrackSetSpreadsheetName);
    ASSERT_TRUE(tree && sheet);
    selectRows(tree, {tree->topLevelItem(1)->child(0)});
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    ASSERT_EQ(headerTexts(sheet, Qt::Horizontal), (QStringList{"0.5", "2"}));

    // The y of the key at 2 s.
    ASSERT_NO_FATAL_FAILURE(typeCell(sheet, 1, 1, "9.5"));
    EXPECT_EQ(tintKey(moves.get(), 1), ZMath::Vec4f(5, 9.5f, 7, 8));
    EXPECT_EQ(steps(), 1u);
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    EXPECT_EQ(sheet->item(1, 1)->text(), "9.5");

    // Not a number, not a finite one, nothing: refused, nothing changes and the cell
    // shows the key again.
    for (const char* wrong : {"far", "inf", ""}) {
        ASSERT_NO_FATAL_FAILURE(typeCell(sheet, 1, 1, wrong));
        EXPECT_EQ(sheet->item(1, 1)->text(), "9.5") << wrong;
    }
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(tintKey(moves.get(), 1), ZMath::Vec4f(5, 9.5f, 7, 8));

    ASSERT_EQ(undo(), ZUtils::kSuccess);
    EXPECT_EQ(tintKey(moves.get(), 1), ZMath::Vec4f(5, 6, 7, 8));
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    EXPECT_EQ(sheet->item(1, 1)->text(), "6");
    ASSERT_EQ(redo(), ZUtils::kSuccess);
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    EXPECT_EQ(sheet->item(1, 1)->text(), "9.5");
    // The key kept its place and time.
    EXPECT_EQ(tintKey(moves.get(), 0), ZMath::Vec4f(1, 2, 3, 4));

    ASSERT_NO_FATAL_FAILURE(save());
    ShaderPages::readStored<ZAnimation::TrackSet>(path, "moves", [](ZAnimation::TrackSet* stored) {
        EXPECT_EQ(tintKey(stored, 1), ZMath::Vec4f(5, 9.5f, 7, 8));
    });
}

TEST_F(TrackSetEditor, TheGraphDrawsTheSelectedCurveAndItsKeys)
{
    QDialog* editor = openEditor("moves");
    ASSERT_NE(editor, nullptr);
    auto* graph = editor->findChild<QWidget*>(ZStudio::kTrackSetGraphName);
    ASSERT_NE(graph, nullptr);
    ASSERT_GT(graph->width(), 100);
    ASSERT_GT(graph->height(), 60);
    const QImage shown = graph->grab().toImage();
    // The view fits the keys' times (from 0 to 2 s) to the width, at 100 pixels per
    // value unit with 0 at the middle.
    const float w = static_cast<float>(graph->width());
    const float h = static_cast<float>(graph->height());
    auto x = [&](float time) { return static_cast<int>(time / 2.0f * w); };
    auto y = [&](float value) { return static_cast<int>(h / 2.0f - value * 100.0f); };
    // A float reads as four equal components: the last drawn, the fourth, shows, its
    // key at (1 s, 0.5) in the fourth key colour and its curve between the keys in the
    // fourth curve colour.
    auto near = [&](int cx, int cy, QColor colour) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (shown.pixelColor(cx + dx, cy + dy) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(near(x(1.0f), y(0.5f), QColor(127, 0, 127)));
    EXPECT_TRUE(near(x(0.75f), y(0.25f), QColor(204, 0, 204)));
    // Before the first key there is no curve: background or grid.
    const QColor left = shown.pixelColor(x(0.25f) + 3, y(0.25f) + 3);
    EXPECT_TRUE(left == QColor(255, 255, 255) || left == QColor(216, 216, 216)) << left.name().toStdString();
    if (const char* keep = std::getenv("Z_TEST_KEEP_PICTURES"))
        editor->grab().toImage().save(keep);
}

TEST_F(TrackSetEditor, AltWithTheRightButtonZoomsWithinItsLimits)
{
    QDialog* editor = openEditor("moves");
    ASSERT_NE(editor, nullptr);
    auto* graph = editor->findChild<QWidget*>(ZStudio::kTrackSetGraphName);
    ASSERT_NE(graph, nullptr);
    const QImage before = graph->grab().toImage();
    auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPoint at,
                    Qt::KeyboardModifiers keys) {
        QMouseEvent event(type, QPointF(at), QPointF(graph->mapToGlobal(at)), button, held, keys);
        QApplication::sendEvent(graph, &event);
        return event.isAccepted();
    };
    const QPoint centre(graph->width() / 2, graph->height() / 2);
    // The left button with Alt does nothing.
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, centre, Qt::AltModifier);
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, centre + QPoint(50, 0), Qt::AltModifier);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, centre + QPoint(50, 0), Qt::AltModifier);
    EXPECT_EQ(graph->grab().toImage(), before);
    // A long drag to the right zooms the time axis in up to its limit.
    EXPECT_TRUE(send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, centre, Qt::AltModifier));
    EXPECT_TRUE(send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, centre + QPoint(3000, 0), Qt::AltModifier));
    const QImage zoomed = graph->grab().toImage();
    EXPECT_NE(zoomed, before);
    // At the largest scale, zooming on changes nothing.
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, centre + QPoint(6000, 0), Qt::AltModifier);
    EXPECT_EQ(graph->grab().toImage(), zoomed);
    // Releasing Alt anywhere ends the drag: moving on changes nothing.
    QKeyEvent alt(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(editor, &alt);
    send(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, centre + QPoint(-3000, 0), Qt::NoModifier);
    EXPECT_EQ(graph->grab().toImage(), zoomed);
}

TEST_F(TrackSetEditor, ThePageTheMenuAndTheEditActionShareOneEditor)
{
    ASSERT_TRUE(select<ZAnimation::TrackSet>("moves"));
    auto* toggle = window.findChild<QPushButton*>("zstudio:scene:trackSet.edit");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Edit TrackSet...");
    QTest::mouseClick(toggle, Qt::LeftButton);
    QDialog* fromPage = editorCaptioned("Track Editor - moves");
    ASSERT_NE(fromPage, nullptr);
    EXPECT_TRUE(toggle->isChecked());

    // The host's Edit action raises the same editor.
    Ptr<ZStudio::SceneHandler> handler(ZStudio::kTrackSetHandlerClass);
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->activateObject(ZAnimation::TrackSet::kIID, ShaderPages::entryNamed("moves"), ZStudio::kEditVerb,
                                      nullptr),
              ZUtils::kSuccess);
    EXPECT_EQ(editorCaptioned("Track Editor - moves"), fromPage);
    // The toggle closes it.
    QTest::mouseClick(toggle, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(editorCaptioned("Track Editor - moves"), nullptr);

    // The context menu's Edit opens it again.
    QMenu menu;
    QAction* edit = nullptr;
    for (QAction* action : window.contextActions(ShaderPages::itemOf(window, "moves"), &menu))
        if (action->text().remove('&') == "Edit")
            edit = action;
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    QCoreApplication::processEvents();
    EXPECT_NE(editorCaptioned("Track Editor - moves"), nullptr);

    // Without an object there is nothing to edit.
    EXPECT_EQ(runEdit(ZStudio::kEditTrackSetCmdClass, nullptr), ZUtils::kInvalidData);
}

TEST_F(TrackSetEditor, AnEmptyTrackSetShowsNoKeysAndNoSpreadsheet)
{
    QDialog* editor = openEditor("bare");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Track Editor - bare (0 tracks)");
    auto* tree = editor->findChild<QTreeWidget*>(ZStudio::kTrackSetSelectorName);
    auto* sheet = editor->findChild<QTableWidget*>(ZStudio::kTrackSetSpreadsheetName);
    ASSERT_TRUE(tree && sheet);
    EXPECT_EQ(tree->columnCount(), 1);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(TrackSetEditor, EditAnimationShowsTheTrackSegmentFromItsStart)
{
    ASSERT_TRUE(select<ZAnimation::Animation>("walk"));
    auto* toggle = window.findChild<QPushButton*>("zstudio:scene:animation.edit");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), "Edit Animation...");
    QTest::mouseClick(toggle, Qt::LeftButton);
    QDialog* editor = editorCaptioned("Animation Editor - walk");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Animation Editor - walk (duration = 1.5s, track segment @ 0.5s, 2 playouts)");
    auto* sheet = editor->findChild<QTableWidget*>(ZStudio::kTrackSetSpreadsheetName);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NO_FATAL_FAILURE(finishBuilds());
    // The keys at 0.5 s and 1 s of the set are 0 s and 0.5 s into the animation.
    EXPECT_EQ(headerTexts(sheet, Qt::Horizontal), (QStringList{"0", "0.5"}));
    // A typed key goes into the animation's track set, one step.
    ASSERT_NO_FATAL_FAILURE(typeCell(sheet, 0, 1, "0.75"));
    EXPECT_EQ(steps(), 1u);
    EXPECT_EQ(keyValue(ShaderPages::objectNamed<ZAnimation::TrackSet>("moves").get(), kLift, 2, 1).x, 0.75f);

    // A track animation has "Edit" in its context menu; it opens the same editor.
    QMenu menu;
    bool hasEdit = false;
    for (QAction* action : window.contextActions(ShaderPages::itemOf(window, "walk"), &menu))
        hasEdit = hasEdit || action->text().remove('&') == "Edit";
    EXPECT_TRUE(hasEdit);
    ASSERT_EQ(runEdit(ZStudio::kEditAnimationCmdClass, "walk"), ZUtils::kSuccess);
    EXPECT_EQ(editorCaptioned("Animation Editor - walk"), nullptr) << "the command toggles the editor";
    QCoreApplication::processEvents();

    // The track set's command given the animation's editor context shows that editor.
    ZStudio::Entry* walk = ShaderPages::entryNamed("walk");
    Ptr<ZStudio::ShowEditorCtxt> context;
    for (uint32_t i = 0; walk && !context && i < walk->getContextCount(); ++i) {
        Ptr<ZUtils::Unknown> attached;
        if (ZUtils::succeeded(walk->getContext(i, attached.put())) && attached)
            context.query(attached.get());
    }
    ASSERT_TRUE(context);
    Ptr<ZStudio::CommandExecutor> executor(ZStudio::kCommandExecutorClass);
    Ptr<ZMessage::Message> message = ZStudio::makeCommandContext(ZStudio::kEntryField, context.get());
    ASSERT_EQ(ZStudio::executeCommandByClassId(executor.get(), ZStudio::kEditTrackSetCmdClass, message.get()),
              ZUtils::kSuccess);
    EXPECT_NE(editorCaptioned("Animation Editor - walk"), nullptr);
}

} // namespace
