// The zstudio program on a real X server (Xvfb), driven through xdotool as a person
// would with the keyboard: open the samples' database, select "first", type a level,
// save, undo, save, redo with Ctrl+Y and with Ctrl+Shift+Z, type another, and quit
// answering the question about unsaved changes with Save; File > Open with unsaved
// changes asks the same question first (Cancel keeps them, Save saves); a read-only
// database says so in the title, takes no rename or edit and is not saved; and on a stage seen through a camera, choose the create tool of
// transforms in the Tools menu, click into the viewport with the mouse and save.
// And on the samples: edit a title in the script editor the test plug-in puts on
// the page; rename one with F2 and undo it, run its context menu's command
// from its interface description, and make a sample with a key pressed in the viewport
// under a tool that takes it (the lifetime plug-in titles what the create command
// made); and select two transforms with a click and a Ctrl click and connect one's
// parent to the other through the context menu's Connect submenu, and drag one onto
// another in the tree with the mouse (it keeps its place in the world), undo that and
// open the saved database again; make a sphere from its class's menu (the tree shown
// by class), delete it with Del, undo and redo that, and open the saved database
// again; open the help with F1, and make a light with the tool bar's button; clear a
// sample's count with a key of two presses (Ctrl+E, Z) in the tree. Each step is
// checked in the database file the program writes. Skipped, with a
// message, when Xvfb or xdotool is missing or no X server starts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "HostTestSupport.h"
#include "ProjectArchive.h"
#include "zrender/Light.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/Camera.h"
#include "zscenerenderables/Primitives.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstudiohosttest/CameraPlacement.h"
#include "zstudiohosttest/ProgramOnX.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"
#include "zutils/EnumWalk.h"

namespace {

// The file's bytes.
std::string fileText(const std::string& path)
{
    std::ifstream stored(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
}

// Zone "stage" holding the transforms "left", "right" (at (3, 0, 0)) and "child",
// placed by "left".
void writeParents(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    ASSERT_TRUE(stage);
    ZUtils::Ptr<ZScene::Transform> made[3];
    const char* names[] = {"left", "right", "child"};
    for (int i = 0; i < 3; ++i) {
        made[i] = writer.create<ZScene::Transform>(names[i], ZScene::CTransform::kCLSID);
        ASSERT_TRUE(made[i]) << names[i];
        ASSERT_EQ(stage->addNode(made[i].get()), ZUtils::kSuccess);
    }
    made[1]->setPosition({3.0f, 0.0f, 0.0f});
    ASSERT_EQ(made[2]->setInput(ZScene::kAttrWorldMatrix, 0, made[0].get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
}

// Zone "stage" holding the camera "lens", placed by "eye" at (0, 5, -10) looking at the
// origin, and the unit sphere "ball" there.
void writeSphereStage(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto eye = writer.create<ZScene::Transform>("eye", ZScene::CTransform::kCLSID);
    auto lens = writer.create<ZScene::Camera>("lens", ZScene::CCamera::kCLSID);
    auto ball = writer.create<ZScene::Node>("ball", ZScene::CSphere::kCLSID);
    ASSERT_TRUE(stage && eye && lens && ball);
    ZStudioHostTest::aimAtOrigin(eye.get(), lens.get(), ZMath::Vec3<float>(0.0f, 5.0f, -10.0f));
    for (ZScene::Node* node :
         {static_cast<ZScene::Node*>(eye.get()), static_cast<ZScene::Node*>(lens.get()), ball.get()})
        ASSERT_EQ(stage->addNode(node), ZUtils::kSuccess);
}

// How many spheres the database file holds.
int storedSpheres(const std::string& path)
{
    std::ifstream stored(path);
    const std::string all((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
    const std::string sphere = "className=\"ZScene::CSphere\"";
    int count = 0;
    for (size_t at = all.find(sphere); at != std::string::npos; at = all.find(sphere, at + 1))
        ++count;
    return count;
}

// Where a window of the size shows the tree's item of the named object (with `ofClass`,
// the heading of its class), on the database `write` makes (laid out as the program
// lays it out).
QPoint whereTheTreeShows(const char* file, void (*write)(const std::string&), const char* name, QSize size,
                         bool ofClass = false, bool byClass = false)
{
    ZTest::TempFolder folder;
    write(folder / file);
    ZStudioHost::MainWindow window;
    std::string problem;
    if (!window.openDatabase(folder / file, &problem))
        return {-1, -1};
    window.setTreeByClass(ofClass || byClass);
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {-1, -1};
    QCoreApplication::processEvents();
    QTreeWidgetItem* item = HostTest::itemOf(window, name);
    if (item && ofClass)
        item = item->parent();
    if (!item)
        return {-1, -1};
    QTreeWidget* tree = window.objectTree();
    return tree->viewport()->mapTo(&window, tree->visualItemRect(item).center());
}

class ProgramOnX : public ZStudioHostTest::ProgramOnX {
protected:
    // Starts zstudio with the test plug-in on the database `file` that `write` makes,
    // and waits for its window.
    void start(const char* file, void (*write)(const std::string&), Leaks leaks = Leaks::Checked)
    {
        mPath = mFolder / file;
        write(mPath);
        const QString bin = QString::fromStdString(HostTest::binFolder());
        // The Windows style paints on the main thread only (see TestsOnHost.cpp).
        launch({"-style", "Windows", "--registry", bin + "/zstudiohosttest.zcom", QString::fromStdString(mPath)}, file,
               leaks);
    }
    // Waits until the database file holds the level.
    bool fileHoldsLevel(float level)
    {
        return QTest::qWaitFor([&] { return HostTest::readSample(mPath, "first").level == level; }, 20000);
    }

    // Waits until the database file holds the text (or, `held` false, no longer does).
    bool fileHolds(const std::string& text, bool held = true)
    {
        return QTest::qWaitFor(
            [&] {
                std::ifstream stored(mPath);
                const std::string all((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
                return (all.find(text) != std::string::npos) == held;
            },
            20000);
    }
    // Waits for the program's window titled by the pattern (xdotool's --name) and
    // gives it the focus; false when none shows within the time.
    bool focusWindowNamed(const char* pattern, int milliseconds = 20000)
    {
        QString found;
        if (!QTest::qWaitFor(
                [&] {
                    return !(found = xdotool({"search", "--onlyvisible", "--name", pattern}).trimmed()).isEmpty();
                },
                milliseconds))
            return false;
        xdotool({"windowfocus", "--sync", found.split('\n').front()});
        return true;
    }
    // Opens the menu of the window's menu bar with the Alt key given, and chooses its
    // entry `steps` entries down.
    void chooseFromMenu(const char* alt, int steps)
    {
        keys({alt});
        ASSERT_TRUE(menuShows(true)) << "the menu did not open";
        QStringList choose;
        for (int i = 0; i < steps; ++i)
            choose.append("Down");
        choose.append("Return");
        keys(choose);
        ASSERT_TRUE(menuShows(false)) << "the menu did not close";
    }
    // Waits until a menu of the program shows beside its window (or, `shown` false,
    // until none does).
    bool menuShows(bool shown)
    {
        return QTest::qWaitFor(
            [&] {
                const int windows =
                    xdotool({"search", "--onlyvisible", "--class", "zstudio"}).trimmed().split('\n').size();
                return (windows > 1) == shown;
            },
            20000);
    }
    // Starts zstudio on the database of parents, and finds where its tree shows the
    // transforms "right" and "child".
    void startOnParents(QPoint& right, QPoint& child)
    {
        ASSERT_NO_FATAL_FAILURE(start("parents.zml2", writeParents, Leaks::Unchecked));
        const QSize size = windowSize();
        ASSERT_FALSE(size.isEmpty());
        right = whereTheTreeShows("parents.zml2", writeParents, "right", size);
        child = whereTheTreeShows("parents.zml2", writeParents, "child", size);
        ASSERT_GE(right.y(), 0);
        ASSERT_GE(child.y(), 0);
    }
    // Moves the pointer to the point of the window and clicks.
    void clickAt(QPoint point)
    {
        xdotool({"mousemove", "--window", mWindow, "--sync", QString::number(point.x()), QString::number(point.y())});
        xdotool({"click", "1"});
    }
    // Drags the row at `from` onto the row at `to` with the first button. A drag starts
    // once the pointer has moved far enough: rows may be next to each other, so it is
    // begun along the first row, then goes to the other, in steps (each one reached at
    // the server before the next).
    void dragInTheTree(QPoint from, QPoint to)
    {
        clickAt(from);
        xdotool({"mousedown", "1"});
        const QPoint aside = from + QPoint(40, 0);
        for (int step = 1; step <= 20; ++step) {
            const QPoint at = step <= 10 ? from + (aside - from) * step / 10 : aside + (to - aside) * (step - 10) / 10;
            xdotool({"mousemove", "--window", mWindow, "--sync", QString::number(at.x()), QString::number(at.y())});
        }
        xdotool({"mouseup", "1"});
    }
    // Moves the pointer to the viewport (the right part of the window) and clicks.
    void clickIntoTheViewport()
    {
        const QSize size = windowSize();
        ASSERT_FALSE(size.isEmpty());
        clickAt({size.width() - 270, size.height() / 2});
    }

    ZTest::TempFolder mFolder;
    std::string mPath;
};

TEST_F(ProgramOnX, OpensSelectsEditsUndoesAndSaves)
{
    ASSERT_NO_FATAL_FAILURE(start("samples.zml2", HostTest::writeSamples));
    // Select the first sample (the samples are no scene: they stand at the top); Tab goes to its page's first control, the level.
    keys({"Home", "Tab", "ctrl+a"});
    type("7");
    keys({"Return", "ctrl+s"});
    EXPECT_TRUE(fileHoldsLevel(7.0f)) << "the typed level was not saved";
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(fileHoldsLevel(2.0f)) << "undo did not bring the level back";
    // Both redo keys redo.
    for (const char* redo : {"ctrl+y", "ctrl+shift+z"}) {
        keys({redo, "ctrl+s"});
        EXPECT_TRUE(fileHoldsLevel(7.0f)) << redo << " did not redo";
        keys({"ctrl+z", "ctrl+s"});
        EXPECT_TRUE(fileHoldsLevel(2.0f)) << "undo did not bring the level back";
    }
    keys({"ctrl+a"});
    type("4");
    keys({"Return", "ctrl+q"});
    // Closing with unsaved changes asks; Return takes the default answer, Save.
    ASSERT_TRUE(focusWindowNamed("^zstudio$")) << "no question about the unsaved changes";
    keys({"Return"});
    ASSERT_TRUE(mProgram.waitForFinished(20000)) << "zstudio did not quit";
    EXPECT_EQ(mProgram.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(mProgram.exitCode(), 0);
    EXPECT_TRUE(fileHoldsLevel(4.0f)) << "the answer Save did not save";
}

// The title's "*" follows the saved state, not every change of the history: an edit
// undone back to the file clears it, redone sets it, a save clears it, undoing the
// saved edit sets it and redoing it clears it; quitting then asks nothing.
TEST_F(ProgramOnX, TheUnsavedMarkFollowsTheSavedState)
{
    ASSERT_NO_FATAL_FAILURE(start("samples.zml2", HostTest::writeSamples));
    auto marked = [&](bool wanted) {
        return QTest::qWaitFor(
            [&] {
                return xdotool({"getwindowname", mWindow}).trimmed().contains('*') == wanted;
            },
            20000);
    };
    ASSERT_FALSE(xdotool({"getwindowname", mWindow}).contains('*'));
    keys({"Home", "Tab", "ctrl+a"});
    type("7");
    keys({"Return"});
    EXPECT_TRUE(marked(true)) << "an edit did not mark the title";
    keys({"ctrl+z"});
    EXPECT_TRUE(marked(false)) << "undone back to the file, the title kept its mark";
    keys({"ctrl+y"});
    EXPECT_TRUE(marked(true)) << "redone, the title has no mark";
    keys({"ctrl+s"});
    EXPECT_TRUE(fileHoldsLevel(7.0f));
    EXPECT_TRUE(marked(false)) << "saved, the title kept its mark";
    keys({"ctrl+z"});
    EXPECT_TRUE(marked(true)) << "the saved edit undone, the title has no mark";
    keys({"ctrl+y"});
    EXPECT_TRUE(marked(false)) << "back at the saved state, the title kept its mark";
    // Nothing unsaved: Ctrl+Q quits without a question.
    ASSERT_NO_FATAL_FAILURE(quit());
}

TEST_F(ProgramOnX, AsksAboutUnsavedChangesBeforeOpeningAnotherDatabase)
{
    ASSERT_NO_FATAL_FAILURE(start("samples.zml2", HostTest::writeSamples));
    keys({"Home", "Tab", "ctrl+a"});
    type("7");
    keys({"Return", "ctrl+o"});
    // Cancel: the changes stay, unsaved, and no file dialog opens.
    ASSERT_TRUE(focusWindowNamed("^zstudio$")) << "File > Open did not ask about the unsaved changes";
    keys({"Escape"});
    EXPECT_FALSE(focusWindowNamed("^Open a database$", 2000)) << "Cancel went on to the file dialog";
    EXPECT_EQ(HostTest::readSample(mPath, "first").level, 2.0f);
    // Save: the changes are saved before the file dialog opens.
    xdotool({"windowfocus", "--sync", mWindow});
    keys({"ctrl+o"});
    ASSERT_TRUE(focusWindowNamed("^zstudio$")) << "File > Open did not ask again";
    keys({"Return"});
    EXPECT_TRUE(fileHoldsLevel(7.0f)) << "the answer Save did not save";
    ASSERT_TRUE(focusWindowNamed("^Open a database$")) << "no file dialog after the answer";
    keys({"Escape"});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return xdotool({"search", "--onlyvisible", "--name", "^Open a database$"}).trimmed().isEmpty();
        },
        20000))
        << "the file dialog did not close";
    xdotool({"windowfocus", "--sync", mWindow});
    quit();
}

// The viewports' background and the colour of a selected object's gizmo.
constexpr uint32_t kViewportBackground = 0x262933u;
constexpr uint32_t kSelectedGizmo = 0xFFD020u;

// How many pixels of the screen's right half (where the viewport is) the test takes;
// -1 when no screenshot could be taken. The screenshot is kept in the tests' folder.
int pixelsWhere(const std::string& display, const char* name, const std::function<bool(QRgb)>& counted)
{
    const QImage screen = ZStudioHostTest::screenshot(display, "root", name);
    if (screen.isNull())
        return -1;
    int count = 0;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = screen.width() / 2; x < screen.width(); ++x)
            count += counted(screen.pixel(x, y)) ? 1 : 0;
    return count;
}

// How many pixels of the viewport's half of the screen show the colour.
int pixelsOfColour(const std::string& display, const char* name, uint32_t colour)
{
    const auto close = [](int channel, uint32_t wanted) {
        const int difference = channel - static_cast<int>(wanted & 0xFF);
        return difference > -24 && difference < 24;
    };
    return pixelsWhere(display, name, [&](QRgb pixel) {
        return close(qRed(pixel), colour >> 16) && close(qGreen(pixel), colour >> 8) && close(qBlue(pixel), colour);
    });
}

// The demo scene as the database console copies it into a ".z2" of its own.
void writeConsoleCopyOfTheDemo(const std::string& path)
{
    QProcess console;
    console.start(QString::fromStdString(HostTest::binFolder() + "/zshellhost"),
                  {"--mode=edit", "-O", QString::fromStdString(path), "-c=copydb " Z_DEMO_SCENE});
    ASSERT_TRUE(console.waitForFinished(60000)) << "the database console did not end";
    ASSERT_EQ(console.exitCode(), 0) << console.readAllStandardError().toStdString();
    ASSERT_TRUE(std::filesystem::exists(path));
}

// A database the console made opens with its scene in the viewport, the demo's red
// sphere seen through its camera, before anything is selected.
TEST_F(ProgramOnX, ShowsTheSceneOfAConsoleMadeDatabaseAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(start("demo.z2", writeConsoleCopyOfTheDemo, Leaks::Unchecked));
    const auto red = [](QRgb pixel) { return qRed(pixel) > 100 && qRed(pixel) > 2 * qGreen(pixel) + 20; };
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return pixelsWhere(mServer.display(), "zstudio_console_demo.png", red) > 500; }, 60000))
        << "the red sphere is not drawn";
    ASSERT_NO_FATAL_FAILURE(quit());
}

// On a stage with a light, the light selected by typing its name into the object tree
// shows its range in the viewport, seen in the screenshot of the X server.
TEST_F(ProgramOnX, ShowsTheRangeOfTheLightSelectedInTheTree)
{
    ASSERT_NO_FATAL_FAILURE(start("lamp.zml2", HostTest::writeLampStage, Leaks::Unchecked));
    // The viewport looks through the stage's camera at the light's marker; no range.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return pixelsOfColour(mServer.display(), "zstudio_lamp_x0.png", kViewportBackground) > 10000; }, 20000))
        << "the viewport is not shown";
    EXPECT_EQ(pixelsOfColour(mServer.display(), "zstudio_lamp_x0.png", kSelectedGizmo), 0);
    // Typed into the object tree, the light's name selects it: its range is drawn.
    type("lamp");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pixelsOfColour(mServer.display(), "zstudio_lamp_x1.png", kSelectedGizmo) > 200; }, 20000))
        << "the selected light's range is not drawn";
    ASSERT_NO_FATAL_FAILURE(quit());
}

// How many entries the Tools menu lists that the keyboard passes before the one with
// the text (the window of the tests lists the same plug-ins' tools); -1 when it is
// not listed.
int stepsTo(const QString& text)
{
    ZStudioHost::MainWindow window;
    QMenu menu;
    int steps = 0;
    for (QAction* action : window.fillTools(&menu)) {
        if (action->text() == text)
            return steps;
        steps += action->isEnabled() && !action->isSeparator() ? 1 : 0;
    }
    return -1;
}

// Where a window of the size shows the named widget of the sample's page: a window of
// this program's laid out the same way on the same database.
QPoint whereThePageShows(const char* sample, const char* widget, QSize size)
{
    ZTest::TempFolder folder;
    HostTest::writeSamples(folder / "samples.zml2");
    ZStudioHost::MainWindow window;
    std::string problem;
    if (!window.openDatabase(folder / "samples.zml2", &problem))
        return {-1, -1};
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {-1, -1};
    window.selectItem(HostTest::itemOf(window, sample));
    QCoreApplication::processEvents();
    auto* found = window.findChild<QWidget*>(widget);
    return found ? found->mapTo(&window, found->rect().center()) : QPoint(-1, -1);
}

TEST_F(ProgramOnX, EditsATitleInTheScriptEditorOfItsPage)
{
    ASSERT_NO_FATAL_FAILURE(start("samples.zml2", HostTest::writeSamples));
    keys({"Home"});
    const QPoint text = whereThePageShows("first", "scriptText", windowSize());
    const QPoint save = whereThePageShows("first", "saveScript", windowSize());
    ASSERT_GE(text.y(), 0) << "the page shows no script editor";
    clickAt(text);
    keys({"ctrl+End"});
    type(" and more");
    clickAt(save);
    keys({"ctrl+s"});
    EXPECT_TRUE(fileHolds("<string name=\"title\">One and more</string>"))
        << "the script editor's Save did not write the title through its handler";
    ASSERT_NO_FATAL_FAILURE(quit());
}

TEST_F(ProgramOnX, ChoosesACreateToolAndClicksIntoTheViewport)
{
    const int steps = stepsTo("Create Transform");
    ASSERT_GE(steps, 0) << "the Tools menu offers no create tool of transforms";
    ASSERT_NO_FATAL_FAILURE(start("stage.zml2", HostTest::writeCameraStage, Leaks::Unchecked));
    ASSERT_EQ(HostTest::storedTransformCount(mPath), 1) << "the camera's eye";
    // The Tools menu (a window of the program's class beside the main one) opens on
    // its first entry.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu("alt+t", steps));
    // The viewport's middle looks at the box.
    ASSERT_NO_FATAL_FAILURE(clickIntoTheViewport());
    keys({"ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return HostTest::storedTransformCount(mPath) == 2; }, 20000))
        << "no transform was made where the viewport was clicked";
    // Undone and saved, it is gone again.
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return HostTest::storedTransformCount(mPath) == 1; }, 20000))
        << "undo did not take the transform back";
    ASSERT_NO_FATAL_FAILURE(quit());
}

TEST_F(ProgramOnX, RenamesRunsAnInterfacesCommandAndMakesASampleWithAKey)
{
    const int steps = stepsTo(ZStudioHostTest::kSampleKeysText);
    ASSERT_GE(steps, 0) << "the Tools menu offers no sample keys";
    ASSERT_NO_FATAL_FAILURE(start("samples.zml2", HostTest::writeSamples));
    // F2 on the first sample edits its name in place.
    keys({"Home", "F2", "ctrl+a"});
    type("renamed");
    keys({"Return", "ctrl+s"});
    // An object's name is stored beside it.
    const std::string renamed = "<string name=\"value\">renamed</string>";
    EXPECT_TRUE(fileHolds(renamed)) << "the new name was not saved";
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(fileHolds(renamed, false)) << "undo did not give the old name back";
    EXPECT_EQ(HostTest::readSample(mPath, "first").level, 2.0f);

    // The menu key opens the sample's context menu; its one entry (from the sample's
    // interface description) doubles the count.
    keys({"Menu"});
    ASSERT_TRUE(menuShows(true)) << "the context menu did not open";
    keys({"Down", "Return", "ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return HostTest::readSample(mPath, "first").count == 6; }, 20000))
        << "the context menu's command did not run on the sample";

    // Under the sample keys, N pressed in the viewport makes a sample.
    ASSERT_NO_FATAL_FAILURE(chooseFromMenu("alt+t", steps));
    ASSERT_NO_FATAL_FAILURE(clickIntoTheViewport());
    keys({"n", "ctrl+s"});
    EXPECT_TRUE(fileHolds(std::string(">") + ZStudioHostTest::kMadeTitle + "<"))
        << "no sample was made by the key, or the lifetime plug-in was not told";
    ASSERT_NO_FATAL_FAILURE(quit());
}

TEST_F(ProgramOnX, ClearsASampleWithAKeyOfTwoPressesInTheTree)
{
    ASSERT_NO_FATAL_FAILURE(start("samples.zml2", HostTest::writeSamples));
    // The tree has the focus: End and Home select the first sample (count 3); the
    // test plug-in's "Clear the count", kept for the sample interface, runs on Ctrl+E
    // and then Z.
    ASSERT_EQ(HostTest::readSample(mPath, "first").count, 3u);
    keys({"End", "Home", "ctrl+e", "z", "ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return HostTest::readSample(mPath, "first").count == 0; }, 20000))
        << "the key of two presses did not clear the sample";
    ASSERT_NO_FATAL_FAILURE(quit());
}

TEST_F(ProgramOnX, LeavesAReadOnlyDatabaseAsItIs)
{
    mPath = mFolder / "samples.zml2";
    HostTest::writeSamples(mPath);
    std::filesystem::permissions(mPath, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    const std::string before = fileText(mPath);
    const QString bin = QString::fromStdString(HostTest::binFolder());
    // The title says the database is read-only.
    launch({"-style", "Windows", "--registry", bin + "/zstudiohosttest.zcom", QString::fromStdString(mPath)},
           "samples\\.zml2 \\[read-only\\]");
    // F2 edits no name, the level takes no typing, and saving says why it cannot.
    keys({"Home", "F2", "ctrl+a"});
    type("renamed");
    keys({"Return", "Tab", "ctrl+a"});
    type("7");
    keys({"Return", "ctrl+s"});
    ASSERT_TRUE(focusWindowNamed("^zstudio$")) << "saving a read-only database said nothing";
    keys({"Return"});
    xdotool({"windowfocus", "--sync", mWindow});
    ASSERT_NO_FATAL_FAILURE(quit());
    EXPECT_EQ(fileText(mPath), before) << "the read-only file was changed";
    EXPECT_FALSE(std::filesystem::exists(ZStudioHost::projectArchivePath(mPath)))
        << "a project archive was written beside the read-only database";
}

// The stored local position of the transform, "x y z"; "?" when there is none.
std::string storedPosition(const std::string& path, const char* name)
{
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Transform> transform = database.object<ZScene::Transform>(name);
    ZMath::Vec3<float> at;
    if (!transform || ZUtils::failed(transform->getPosition(at)))
        return "?";
    return QStringLiteral("%1 %2 %3").arg(at.x).arg(at.y).arg(at.z).toStdString();
}

// The name of the node that places the stored transform; "" for none, "?" when the
// file cannot be read.
std::string storedParent(const std::string& path, const char* name)
{
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Node> transform = database.object<ZScene::Node>(name);
    if (!transform)
        return "?";
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    std::string parent;
    if (ZUtils::succeeded(transform->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot)) && source) {
        ZUtils::Ptr<ZStore::Storable> stored;
        if (ZUtils::succeeded(stored.query(source.get()))) {
            const char* named = database.names()->getName(stored->getOid());
            parent = named ? named : "";
        }
    }
    return parent;
}

// Two transforms selected with a click and a Ctrl click, the second's context menu
// opened with the menu key and its Connect submenu walked with the arrow keys: the
// transform is placed by the other one selected, saved, and undone.
TEST_F(ProgramOnX, ConnectsTheParentOfATransformToAnotherSelectedOne)
{
    QPoint right, child;
    ASSERT_NO_FATAL_FAILURE(startOnParents(right, child));
    clickAt(right);
    xdotool({"mousemove", "--window", mWindow, "--sync", QString::number(child.x()), QString::number(child.y())});
    xdotool({"keydown", "ctrl", "click", "1", "keyup", "ctrl"});
    keys({"Menu"});
    ASSERT_TRUE(menuShows(true)) << "the context menu did not open";
    // Up from the top: the last entry, "Delete", then "Connect"; then the parent input's
    // submenu, the source "right" and its world matrix.
    keys({"Up", "Up", "Right", "Right", "Right", "Return", "ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedParent(mPath, "child") == "right"; }, 20000))
        << "child was not connected to right: " << storedParent(mPath, "child");
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedParent(mPath, "child") == "left"; }, 20000))
        << "undo did not give child its parent back";
    ASSERT_NO_FATAL_FAILURE(quit());
}

// A transform dragged with the mouse in the tree onto another is placed by it and
// keeps its place in the world; undone, it has its parent and its very position back,
// saved and opened again too. Screenshots of each state are kept in the tests' folder.
TEST_F(ProgramOnX, DragsATransformOntoAnotherInTheTreeAndUndoesIt)
{
    QPoint right, child;
    ASSERT_NO_FATAL_FAILURE(startOnParents(right, child));
    auto shoot = [&](const char* name) { ZStudioHostTest::screenshot(mServer.display(), "root", name); };
    shoot("zstudio_drag_0.png");
    dragInTheTree(child, right);
    QTest::qWait(300);
    shoot("zstudio_drag_1.png");
    keys({"ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedParent(mPath, "child") == "right"; }, 20000))
        << "child was not placed by right: " << storedParent(mPath, "child");
    // Placed by right (at (3, 0, 0)), child stands where it stood: 3 to the left of it.
    EXPECT_EQ(storedPosition(mPath, "child"), "-3 0 0");
    keys({"ctrl+z"});
    QTest::qWait(300);
    shoot("zstudio_drag_2.png");
    keys({"ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedParent(mPath, "child") == "left"; }, 20000))
        << "undo did not give child its parent back: " << storedParent(mPath, "child");
    EXPECT_EQ(storedPosition(mPath, "child"), "0 0 0");
    ASSERT_NO_FATAL_FAILURE(quit());

    const QString bin = QString::fromStdString(HostTest::binFolder());
    launch({"-style", "Windows", "--registry", bin + "/zstudiohosttest.zcom", QString::fromStdString(mPath)},
           "parents.zml2", Leaks::Unchecked);
    QTest::qWait(500);
    shoot("zstudio_drag_3.png");
    EXPECT_EQ(storedParent(mPath, "child"), "left");
    EXPECT_EQ(whereTheTreeShows("parents.zml2", writeParents, "child", windowSize()), child)
        << "child's row is not where it was";
    ASSERT_NO_FATAL_FAILURE(quit());
}

// The zones "stage" and "other"; in stage the transform "redPlace" and the sphere
// "redSphere" it places.
void writeRedPair(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto stage = writer.create<ZScene::Zone>("stage", ZScene::CZone::kCLSID);
    auto other = writer.create<ZScene::Zone>("other", ZScene::CZone::kCLSID);
    auto place = writer.create<ZScene::Transform>("redPlace", ZScene::CTransform::kCLSID);
    auto sphere = writer.create<ZScene::Node>("redSphere", ZScene::CSphere::kCLSID);
    ASSERT_TRUE(stage && other && place && sphere);
    ASSERT_EQ(stage->addNode(place.get()), ZUtils::kSuccess);
    ASSERT_EQ(stage->addNode(sphere.get()), ZUtils::kSuccess);
    ASSERT_EQ(sphere->setInput(ZScene::kAttrWorldMatrix, 0, place.get(), ZScene::kAttrWorldMatrix, 0),
              ZUtils::kSuccess);
}

// The name of the zone that holds the named node in the file; "none" for none.
std::string storedZone(const std::string& path, const char* name)
{
    ZStudioHostTest::DatabaseReader database(path);
    ZUtils::Ptr<ZScene::Node> node = database.object<ZScene::Node>(name);
    ZUtils::Ptr<ZScene::Container> container;
    if (!node || ZUtils::failed(node->getContainer(container.put())))
        return "?";
    ZUtils::Ptr<ZStore::Storable> stored;
    if (!container || ZUtils::failed(stored.query(container.get())))
        return "none";
    const char* named = database.names()->getName(stored->getOid());
    return named ? named : "";
}

// redPlace dragged with the mouse in the tree onto the zone "other": redSphere, which
// it places, goes with it; undo brings both back to stage. Each state is read from
// the saved file.
TEST_F(ProgramOnX, DragsANodeOntoAZoneWithTheNodeItPlaces)
{
    ASSERT_NO_FATAL_FAILURE(start("redpair.zml2", writeRedPair, Leaks::Unchecked));
    const QSize size = windowSize();
    ASSERT_FALSE(size.isEmpty());
    const QPoint place = whereTheTreeShows("redpair.zml2", writeRedPair, "redPlace", size);
    const QPoint other = whereTheTreeShows("redpair.zml2", writeRedPair, "other", size);
    ASSERT_GE(place.y(), 0);
    ASSERT_GE(other.y(), 0);
    dragInTheTree(place, other);
    keys({"ctrl+s"});
    auto saved = [&](const char* zone) {
        return QTest::qWaitFor(
            [&] { return storedZone(mPath, "redPlace") == zone && storedZone(mPath, "redSphere") == zone; }, 20000);
    };
    EXPECT_TRUE(saved("other")) << "redPlace in " << storedZone(mPath, "redPlace") << ", redSphere in "
                                << storedZone(mPath, "redSphere");
    EXPECT_EQ(storedParent(mPath, "redSphere"), "redPlace");
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(saved("stage")) << "undone: redPlace in " << storedZone(mPath, "redPlace") << ", redSphere in "
                                << storedZone(mPath, "redSphere");
    ASSERT_NO_FATAL_FAILURE(quit());
}

// A sphere made from its class's menu in the tree, deleted with Del, brought back with
// Ctrl+Z and deleted again with Ctrl+Shift+Z, each state saved; the database opened
// again holds the one sphere left.
TEST_F(ProgramOnX, CreatesASphereDeletesItAndUndoesAndRedoesTheDeletion)
{
    ASSERT_NO_FATAL_FAILURE(start("spheres.zml2", writeSphereStage, Leaks::Unchecked));
    const QSize size = windowSize();
    ASSERT_FALSE(size.isEmpty());
    // The tree by class (View > By Class): the class's heading offers its creation.
    keys({"alt+v", "c"});
    const QPoint heading = whereTheTreeShows("spheres.zml2", writeSphereStage, "ball", size, true);
    const QPoint ball = whereTheTreeShows("spheres.zml2", writeSphereStage, "ball", size, false, true);
    ASSERT_GE(heading.y(), 0);
    ASSERT_EQ(storedSpheres(mPath), 1);
    auto spheresSaved = [&](int count) {
        keys({"ctrl+s"});
        return QTest::qWaitFor([&] { return storedSpheres(mPath) == count; }, 20000);
    };
    // The heading's menu holds "Create Sphere" alone.
    xdotool({"mousemove", "--window", mWindow, "--sync", QString::number(heading.x()), QString::number(heading.y())});
    xdotool({"click", "3"});
    ASSERT_TRUE(menuShows(true)) << "the class's menu did not open";
    keys({"Down", "Return"});
    ASSERT_TRUE(menuShows(false));
    EXPECT_TRUE(spheresSaved(2)) << "no sphere was made";
    // The new sphere, unnamed ("#<id>"), is listed first, where "ball" was.
    clickAt(ball);
    keys({"Delete"});
    EXPECT_TRUE(spheresSaved(1)) << "Del did not delete the new sphere";
    keys({"ctrl+z"});
    EXPECT_TRUE(spheresSaved(2)) << "undo did not bring the sphere back";
    keys({"ctrl+shift+z"});
    EXPECT_TRUE(spheresSaved(1)) << "redo did not delete it again";
    ASSERT_NO_FATAL_FAILURE(quit());

    const QString bin = QString::fromStdString(HostTest::binFolder());
    launch({"-style", "Windows", "--registry", bin + "/zstudiohosttest.zcom", QString::fromStdString(mPath)},
           "spheres.zml2", Leaks::Unchecked);
    EXPECT_TRUE(spheresSaved(1));
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace

namespace {

// Where a window of the size shows the tool-bar button of the text (laid out as the
// program lays it out).
QPoint whereTheToolBarShows(const QString& text, QSize size)
{
    ZStudioHost::MainWindow window;
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return {-1, -1};
    QCoreApplication::processEvents();
    auto* tools = window.findChild<QToolBar*>("tools");
    for (QAction* action : tools ? tools->actions() : QList<QAction*>())
        if (action->text() == text)
            if (QWidget* button = tools->widgetForAction(action))
                return button->mapTo(&window, button->rect().center());
    return {-1, -1};
}

// The screen as a picture in the tests' folder (for a person to look at); whether it
// was taken.
bool keepScreen(const std::string& display, const char* name)
{
    return !ZStudioHostTest::screenshot(display, "root", name).isNull();
}

// F1 on the object tree opens the host's help window on the tree's page; the light's
// button on the tool bar makes the light's create tool current, and a click into the
// viewport makes a light there, saved with Ctrl+S; the Commands menu shows keys.
TEST_F(ProgramOnX, OpensHelpWithF1AndCreatesALightFromTheToolBar)
{
    ASSERT_NO_FATAL_FAILURE(start("stage.zml2", HostTest::writeCameraStage, Leaks::Unchecked));
    keys({"F1"});
    QString help;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !(help = xdotool({"search", "--onlyvisible", "--name", "zstudio Help - Objects"}).trimmed())
                        .isEmpty();
        },
        20000))
        << "F1 opened no help window on the objects";
    EXPECT_TRUE(keepScreen(mServer.display(), "zstudio_help_x.png"));
    if (!help.isEmpty())
        xdotool({"windowunmap", "--sync", help});
    xdotool({"windowactivate", "--sync", mWindow});

    const QPoint light = whereTheToolBarShows("Create Light", windowSize());
    ASSERT_GE(light.x(), 0) << "the tool bar has no light button";
    ASSERT_EQ(HostTest::storedNodeCount<ZRender::Light>(mPath), 0);
    clickAt(light);
    ASSERT_NO_FATAL_FAILURE(clickIntoTheViewport());
    EXPECT_TRUE(keepScreen(mServer.display(), "zstudio_toolbar_x.png"));
    keys({"ctrl+s"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return HostTest::storedNodeCount<ZRender::Light>(mPath) == 1; }, 20000))
        << "the tool bar's light button made no light where the viewport was clicked";
    // The Commands menu shows Rebuild's key beside it (seen in the picture).
    keys({"alt+c"});
    ASSERT_TRUE(menuShows(true)) << "the Commands menu did not open";
    EXPECT_TRUE(keepScreen(mServer.display(), "zstudio_commands_x.png"));
    keys({"Escape"});
    ASSERT_TRUE(menuShows(false));
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace
