// Opening databases and listing their entries in the main window; the origin goes
// with its database; progress dialogs of plug-ins' jobs; the help bound to a part of
// the window, the plug-ins' help contents and the help commands.
#include <string.h>

#include <filesystem>
#include <fstream>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HelpCommands.h"
#include "HelpWindow.h"
#include "HostServicesImpl.h"
#include "HostTestSupport.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/EditorDialogs.h"
#include "zstudiohosttest/MessageCounter.h"
#include "ztest/TestSupport.h"

namespace {

TEST(HostWindow, ListsTheEntriesOfAnXmlDatabaseByClass)
{
    // Locals are destroyed in reverse order, so the window, declared after the folder, is gone
    // before the folder that holds its database.
    ZTest::TempFolder folder;
    ZStudioHost::MainWindow window;
    // A fatal failure in the helper ends only the helper, so the macro is what stops this test
    // before it reads a tree that was not filled.
    ASSERT_NO_FATAL_FAILURE(HostTest::openSamples(window, folder / "samples.zml2"));
    QTreeWidget* tree = window.objectTree();
    // Asserted, not expected: topLevelItem(0) gives null on an empty tree, and the next lines use
    // the item unchecked.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* samples = tree->topLevelItem(0);
    EXPECT_EQ(samples->text(0), "Sample");
    EXPECT_FALSE(samples->icon(0).isNull());
    ASSERT_EQ(samples->childCount(), 2);
    EXPECT_EQ(samples->child(0)->text(0), "first");
    EXPECT_EQ(samples->child(1)->text(0), "second");
}

// One case of the suite below. The name becomes the last part of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct BadDatabase {
    const char* name;
    // Joined to the temporary folder to give the path, and looked for again in the reported
    // problem, so the message has to name the file.
    const char* file;
    // Null: the file is not made.
    const char* contents;
};

// Adds nothing to the fixture; the class exists so that TEST_P and the instantiation have a suite
// to hang the cases on.
class UnreadableDatabase : public testing::TestWithParam<BadDatabase> {};

TEST_P(UnreadableDatabase, IsReportedAndLeavesTheWindowEmpty)
{
    ZTest::TempFolder folder;
    const std::string path = folder / GetParam().file;
    if (GetParam().contents) {
        // The stream closes at the end of this block, so the contents are written out before the
        // window opens the file.
        std::ofstream file(path);
        file << GetParam().contents;
    }
    ZStudioHost::MainWindow window;
    std::string problem;
    EXPECT_FALSE(window.openDatabase(path, &problem));
    EXPECT_NE(problem.find(GetParam().file), std::string::npos) << problem;
    EXPECT_EQ(window.objectTree()->topLevelItemCount(), 0);
    // openDatabase has already returned while the box still exists, so the report must not block
    // its caller. The box is a child of the window, found by its object name.
    auto* box = window.findChild<QMessageBox*>("problem");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), problem);
    // Nothing was written into the file.
    if (GetParam().contents) {
        // Compares the length alone: the 19 characters of "not a volume at all" must still be 19
        // bytes after the failed opening.
        EXPECT_EQ(std::filesystem::file_size(path), strlen(GetParam().contents));
    }
    // The window opens a good database afterwards.
    HostTest::writeSamples(folder / "good.zml2");
    // The same window is used again on purpose: a failed opening must leave nothing behind that
    // stops the next one.
    EXPECT_TRUE(window.openDatabase(folder / "good.zml2", &problem)) << problem;
}

// The lambda names each case after its first field, giving for example
// HostWindow/UnreadableDatabase.IsReportedAndLeavesTheWindowEmpty/Missing instead of a bare index.
INSTANTIATE_TEST_SUITE_P(HostWindow, UnreadableDatabase,
                         testing::Values(BadDatabase{"Missing", "missing.z2", nullptr},
                                         BadDatabase{"DamagedXml", "damaged.zml2", "<database><entry><oid>2"},
                                         BadDatabase{"DamagedVolume", "damaged.z2", "not a volume at all"},
                                         BadDatabase{"Folder", ".", nullptr},
                                         BadDatabase{"EmptyVolume", "empty.z2", ""},
                                         BadDatabase{"EmptyXml", "empty.zml2", ""}),
                         [](const testing::TestParamInfo<BadDatabase>& info) { return info.param.name; });

} // namespace

namespace {

// The origin is told about as it changes and is let go with its database, so no
// origin outlives the entry it names.
TEST(HostWindow, TheOriginIsAnnouncedAndGoesWithItsDatabase)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "samples.zml2";
    ZStudioHost::MainWindow window;
    ASSERT_NO_FATAL_FAILURE(HostTest::openSamples(window, path));
    ZUtils::Ptr<ZStudio::OriginService> origin(ZStudio::kOriginServiceClass);
    ZUtils::Ptr<ZStudio::MessageService> messages = ZStudio::getMessageService();
    ASSERT_TRUE(origin && messages);
    auto recorder = ZUtils::make<ZStudioHostTest::MessageCounter>(ZStudio::kOriginChangedMessage);
    // Subscribed before the first setOrigin, since the counts expected below start from zero
    // changes.
    messages->subscribe(origin.get(), recorder.get());

    ZUtils::Ptr<ZStudio::Entry> first(HostTest::entryNamed("first"));
    ASSERT_EQ(origin->setOrigin(first.get()), ZUtils::kSuccess);
    ASSERT_EQ(origin->setOrigin(first.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZStudio::Entry> got;
    ASSERT_EQ(origin->getOrigin(got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), first.get());
    EXPECT_EQ(recorder->count, 1) << "setting the same origin again is no change";

    // The test drops its own references first; otherwise they could keep the entry alive while its
    // database is replaced.
    got = nullptr;
    first = nullptr;
    std::string problem;
    // Opening the same path again still replaces the database. The origin is cleared and that is
    // announced once, taking the count from 1 to 2, while getOrigin succeeds and hands back null.
    ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
    ASSERT_EQ(origin->getOrigin(got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), nullptr);
    EXPECT_EQ(recorder->count, 2);
    // Ends the subscription while both objects still exist, so a change of the origin while the
    // locals are destroyed is not counted.
    messages->unsubscribe(origin.get(), recorder.get());
}

} // namespace

namespace {

// Searches the application's top-level windows, because the service interface does not hand out
// its Qt dialog. Gives the first visible progress dialog, or null, so a dialog left open by
// another test would be found too.
QProgressDialog* shownProgress()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// A plug-in's long job shows its label and progress; the button cancels it, and the
// dialog goes with the job's last reference.
TEST(HostWindow, AProgressDialogShowsTheJobAndCancelsIt)
{
    ZUtils::Ptr<ZStudio::ProgressDialog> progress(ZStudio::kProgressDialogClass);
    ASSERT_TRUE(progress);
    ZUtils::Ptr<ZStudio::ProgressDialog> another(ZStudio::kProgressDialogClass);
    EXPECT_NE(progress.get(), another.get()) << "one dialog for each job";
    another = nullptr;
    progress->setLabel("Importing clips...");
    progress->setButtonText("Cancel");
    EXPECT_EQ(shownProgress(), nullptr) << "not shown before the job asks";
    ASSERT_EQ(progress->show(), ZUtils::kSuccess);
    QProgressDialog* dialog = shownProgress();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(), "Importing clips...");

    // The bar counts tenths of a percent and the input is clamped to 0 to 100: 33.3 gives 333, -3
    // gives 0 and 250 gives 1000. A lower step follows the 1000, so the dialog must not reset
    // itself at the top, as QProgressDialog does by default.
    const struct {
        float percent;
        int value;
    } steps[] = {{50.0f, 500}, {-3.0f, 0}, {250.0f, 1000}, {33.3f, 333}};
    for (const auto& step : steps) {
        progress->setProgress(step.percent);
        EXPECT_EQ(dialog->value(), step.value) << step.percent;
    }
    EXPECT_FALSE(progress->wasCancelled());
    auto* cancel = dialog->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The job reports progress once more after the click; this late report must not wipe out the
    // cancellation.
    progress->setProgress(40.0f);
    EXPECT_TRUE(progress->wasCancelled());

    // A QPointer turns null when its object is destroyed. The test runs no event loop between the
    // release and the check, so the dialog has to be deleted at once. The plain pointers dialog
    // and cancel dangle from then on.
    QPointer<QProgressDialog> watched(dialog);
    progress = nullptr;
    EXPECT_TRUE(watched.isNull());
}

TEST(HostWindow, HelpIsTheFocusedWidgetsOrTheNearestAboveIt)
{
    ZStudioHost::MainWindow window;
    window.show();
    ZUtils::Ptr<ZStudio::WindowHelp> help(ZStudio::kWindowHelpClass);
    ASSERT_TRUE(help);
    EXPECT_EQ(help->bindHelp(nullptr, "/tmp/page.html"), ZUtils::kFailure);
    QWidget* tree = window.objectTree();
    // The host's own help of the tree, taken away to see the parent's.
    EXPECT_EQ(ZStudioHost::helpPathOf(tree), "zstudio/host/objects");
    // A null path removes the widget's own binding; the lookup then climbs to the parent, until
    // the tree gets a page of its own again, which wins over the parent's.
    help->bindHelp(tree, nullptr);
    ASSERT_EQ(help->bindHelp(tree->parentWidget(), "/tmp/page.html"), ZUtils::kSuccess);
    EXPECT_EQ(ZStudioHost::helpPathOf(tree), "/tmp/page.html");
    help->bindHelp(tree, "/tmp/tree.html");
    EXPECT_EQ(ZStudioHost::helpPathOf(tree), "/tmp/tree.html");
    help->bindHelp(tree, nullptr);
    help->bindHelp(tree->parentWidget(), "");
    EXPECT_EQ(ZStudioHost::helpPathOf(tree), "");
    // F1 without help says so.
    QApplication::setActiveWindow(&window);
    // Focus takes effect only in the active window, so the window is activated first.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_F1);
    EXPECT_EQ(window.statusBar()->currentMessage(), "There is no help for this part of the window.");
}

// The handle between the tree and the page, dragged to the window's left edge, leaves
// the tree its narrowest width, not none; so does the handle before the viewport
// dragged to the right edge.
TEST(HostWindow, NoPaneIsDraggedToNothing)
{
    ZStudioHost::MainWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The three panes are the tree, the page and the viewport. QSplitter's handle(i) sits before
    // pane i, so handle 1 borders the tree and handle 2 the viewport.
    auto* split = qobject_cast<QSplitter*>(window.centralWidget());
    ASSERT_TRUE(split);
    ASSERT_EQ(split->count(), 3);
    auto drag = [&](int handle, int toX) {
        QSplitterHandle* grip = split->handle(handle);
        const QPoint from = grip->rect().center();
        // The target is given in the splitter's coordinates, but mouse events want the handle's
        // own, hence the way through global ones. With the handle at x = 200, a target of 0
        // becomes -200.
        const QPoint to(grip->mapFromGlobal(split->mapToGlobal(QPoint(toX, from.y()))).x(), from.y());
        QTest::mousePress(grip, Qt::LeftButton, {}, from);
        QTest::mouseMove(grip, to);
        QTest::mouseRelease(grip, Qt::LeftButton, {}, to);
    };
    const int before = split->sizes()[0];
    drag(1, 0);
    // Without this check the next one would also pass if the drag had done nothing at all.
    EXPECT_LT(split->sizes()[0], before) << "the drag did not move the handle";
    EXPECT_GT(split->sizes()[0], 0) << "the tree was dragged to nothing";
    EXPECT_GT(window.objectTree()->width(), 0);
    drag(2, split->width());
    EXPECT_GT(split->sizes()[2], 0) << "the viewport was dragged to nothing";
}

TEST(HostWindow, TheHelpMenuListsThePluginsContentsThenTheWindowsHelpAndAbout)
{
    ZStudioHost::MainWindow window;
    window.show();
    QMenu* help = window.menuBar()->findChild<QMenu*>("help");
    ASSERT_NE(help, nullptr);
    QStringList texts;
    for (QAction* action : window.fillHelp(help))
        texts << action->text();
    // The scene plug-in's one contents item, a separator, the window's help and About.
    EXPECT_EQ(texts, (QStringList{"Scene Contents", "", "Help on This &Part", "&About zstudio"}));
    // The contents item opens its page in the host's help window.
    help->actions()[0]->trigger();
    EXPECT_EQ(window.statusBar()->currentMessage(), "Help: Scene Contents");
    EXPECT_TRUE(ZStudioHost::HelpWindow::shared().isVisible());
    EXPECT_TRUE(ZStudioHost::HelpWindow::shared().shownFile().endsWith("/help/zstudio/scene/index.html"));
    // The index counts the separator: contents 0, separator 1, help on this part 2, About 3.
    help->actions()[3]->trigger();
    QPointer<QMessageBox> about = window.findChild<QMessageBox*>("about");
    ASSERT_FALSE(about.isNull());
    EXPECT_TRUE(about->isVisible());
    EXPECT_TRUE(about->text().startsWith("zstudio edits the engine's databases"));
    about->close();
    // The closed box must be destroyed, not just hidden. Qt puts off deleting a widget on close,
    // so events are run before the check.
    QApplication::processEvents();
    EXPECT_TRUE(about.isNull());
}

TEST(HostWindow, TheHelpCommandsAreTheHostsAndStayOutOfTheCommandsMenu)
{
    const std::pair<ZUtils::UUID, const char*> commands[] = {{ZStudio::kHelpContentsCommandClass, "&Contents"},
                                                             {ZStudio::kHelpOnWindowCommandClass, "Help on &Window"},
                                                             {ZStudio::kAboutCommandClass, "&About zstudio"}};
    ZStudioHost::MainWindow window;
    window.show();
    QMenu commandsMenu;
    QStringList listed;
    // The texts are collected with their ampersands, as in the table above, so the later
    // comparison is of whole strings.
    for (QAction* action : window.fillCommands(&commandsMenu))
        listed << action->text();
    for (const auto& [classId, text] : commands) {
        ZUtils::Ptr<ZStudio::Command> command;
        // Created from its class id alone, not taken from a menu, which shows that the command is
        // registered although the Commands menu leaves it out.
        ASSERT_EQ(command.create(classId), ZUtils::kSuccess) << text;
        EXPECT_STREQ(command->getText(), text);
        EXPECT_TRUE(command->isEnabled()) << text;
        EXPECT_FALSE(listed.contains(text)) << text;
    }
    // The window's help: the focused part's, else the nearest above it; none says so.
    ZUtils::Ptr<ZStudio::WindowHelp> help(ZStudio::kWindowHelpClass);
    ASSERT_TRUE(help);
    QApplication::setActiveWindow(&window);
    window.objectTree()->setFocus();
    EXPECT_TRUE(ZStudioHost::openFocusedHelp());
    EXPECT_EQ(window.statusBar()->currentMessage(), "Help: Objects");
    help->bindHelp(window.objectTree(), nullptr);
    EXPECT_FALSE(ZStudioHost::openFocusedHelp());
    EXPECT_EQ(window.statusBar()->currentMessage(), "There is no help for this part of the window.");
    // A binding to a page that does not exist is a different failure from no binding: the message
    // names the path instead of saying that there is no help.
    help->bindHelp(window.objectTree()->parentWidget(), "/nonexistent/tree.html");
    EXPECT_FALSE(ZStudioHost::openFocusedHelp());
    EXPECT_EQ(window.statusBar()->currentMessage(), "The help page \"/nonexistent/tree.html\" could not be opened.");
    help->bindHelp(window.objectTree()->parentWidget(), nullptr);
}

// A dialog of the window bound to the help file, holding one focusable label; shown,
// active and with the label focused once show() ran.
struct HelpDialog {
    HelpDialog(ZStudioHost::MainWindow& window, const char* path) : dialog(&window, "toolDialog", false)
    {
        // The dialog is a member of this struct, not a heap object, so deleting itself on close
        // would free memory it does not own.
        dialog.setAttribute(Qt::WA_DeleteOnClose, false);
        contents = new QLabel("contents", &dialog);
        // A QLabel has no focus policy by default; this makes it a widget that the keyboard can
        // reach.
        contents->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(&dialog))->addWidget(contents);
        // An ASSERT macro returns from the function, which does not compile in a constructor, so a
        // failure here is recorded and the test goes on.
        EXPECT_EQ(dialog.setHelpPath(path), ZUtils::kSuccess);
    }
    void show()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        contents->setFocus();
    }

    // Its Qt parent is the main window, which deletes the children it still has. A HelpDialog must
    // therefore be declared after the window, so that it is destroyed first and leaves the
    // parent's list.
    ZStudio::DialogBase dialog;
    QLabel* contents = nullptr;
};

TEST(HostWindow, ADialogsHelpOnWindowAnswersInTheWindowsStatusBar)
{
    ZStudioHost::MainWindow window;
    window.show();
    HelpDialog shown(window, "zstudio/scene/meshdataeditor");
    // Built before the search below, which walks the dialog's menu bar: the menu's title carries
    // an ampersand, the item's text does not.
    shown.dialog.buildMenus(ZStudio::DialogBase::kAllMenus);
    shown.show();
    QAction* item = nullptr;
    for (QAction* menu : shown.dialog.dialogMenuBar()->actions())
        if (menu->menu() && menu->text() == "&Help")
            for (QAction* action : menu->menu()->actions())
                if (action->text() == "Help on window")
                    item = action;
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(window.statusBar()->currentMessage(), "Help: Mesh Data Editor");
}

TEST(HostWindow, ADialogHandedToTheHostAnswersTheHelpKey)
{
    ZStudioHost::MainWindow window;
    window.show();
    // The first pass is the control: without the registration F1 leaves the status bar empty, so
    // the message in the second pass can be put down to it.
    for (const bool handed : {false, true}) {
        SCOPED_TRACE(handed ? "handed to the host" : "not handed");
        // Both passes share one window, so a message left in its status bar would spoil the
        // comparison.
        window.statusBar()->clearMessage();
        HelpDialog shown(window, "zstudio/scene/trackseteditor");
        if (handed) {
            ASSERT_EQ(ZStudio::registerDialogWidget(&shown.dialog), ZUtils::kSuccess);
        }
        shown.show();
        // The key is sent to the label, not to the dialog that has the help, so the answer depends
        // on looking upwards from the focused widget.
        QTest::keyClick(shown.contents, Qt::Key_F1);
        EXPECT_EQ(window.statusBar()->currentMessage(), handed ? "Help: Track Set Editor" : "");
    }
}

} // namespace
