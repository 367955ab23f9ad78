// The zstudio program on a real X server (Xvfb) with a plan database, driven through
// xdotool as a person would: the plan "show" is shown as a diagram from the viewport's
// context menu (Diagram > show), "first" is selected in the tree, the connect tool is
// chosen with Ctrl+T, C and the mouse drags from the body of "first" to the body of
// "third" in the viewport; saved, the file holds the connection from the end of
// "first" to the start of "third"; undone and saved again, it holds none. F1 on the
// diagram opens the diagram's help page; a label too long for its box ends at the box's
// end. Where the
// menu entries, the row and the bodies are is found on a window of this process of the
// same size showing a copy of the database. Skipped, with a message, when Xvfb or
// xdotool is missing or no X server starts.
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "DiagramHostHelpers.h"
#include "zmessage/Message.h"
#include "zsdescriptions/HostServices.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplandiagram/DiagramTools.h"
#include "zsshowplandiagram/DiagramView.h"
#include "zstudiohost/MainWindow.h"
#include "zstudiohost/SceneViewport.h"
#include "zstudiohosttest/ProgramOnX.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

using namespace DiagramTest;

// The element whose name is too long for its box.
constexpr const char* kLongName = "a name too long for its box";

void writeConnectPlan(const std::string& path)
{
    writeShowPlan(path, {{"first", 0, 2, false}, {"third", 5, 1, false}, {kLongName, 8, 4, false}});
}

// What the window of the size shows where: the row of "first" in the tree, the point
// of the viewport right-clicked for its menu, how many entries down that menu's
// "Diagram" is, and the bodies of "first" and "third" once the plan is shown; all in
// the window's coordinates.
struct WindowLayout {
    QPoint firstRow;
    QPoint menuAt;
    int diagramDown = -1;
    QPoint firstBody;
    QPoint thirdBody;
    // The box of the element with the long name, and the viewport.
    QRect longBox;
    QRect viewportArea;
};

// Counts the entries a Down key goes through in the menu before the one with the text
// (visible, enabled, not separators); -1 when there is no such entry.
int menuEntriesBefore(QMenu* menu, const QString& text)
{
    int before = 0;
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return before;
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            ++before;
    }
    return -1;
}

QAction* menuEntryNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

WindowLayout windowLayoutOf(QSize size)
{
    WindowLayout layout;
    ZTest::TempFolder folder;
    writeConnectPlan(folder / "plan.zml2");
    ZStudioHost::MainWindow window;
    std::string problem;
    if (!window.openDatabase(folder / "plan.zml2", &problem))
        return layout;
    window.resize(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return layout;
    QCoreApplication::processEvents();
    QTreeWidget* tree = window.objectTree();
    const QList<QTreeWidgetItem*> rows = tree->findItems("first", Qt::MatchExactly | Qt::MatchRecursive);
    if (rows.isEmpty())
        return layout;
    layout.firstRow = tree->viewport()->mapTo(&window, tree->visualItemRect(rows.front()).center());

    // The viewport's menu, opened near the middle of its lower edge, where no item lies.
    ZStudioHost::SceneViewport* viewport = window.viewport();
    const QPoint corner(viewport->width() / 2, viewport->height() - 20);
    layout.menuAt = viewport->mapTo(&window, corner);
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        layout.diagramDown = menuEntriesBefore(menu, "Diagram");
        if (QAction* diagram = menuEntryNamed(menu, "Diagram"); diagram && diagram->menu())
            if (QAction* show = menuEntryNamed(diagram->menu(), "show");
                show && menuEntriesBefore(diagram->menu(), "show") == 0)
                show->trigger();
        menu->close();
    });
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, corner);
    // The diagram's tool box docks beside the viewport, which then has its final place.
    if (!QTest::qWaitFor(
            [&] {
                for (QDockWidget* dock : window.findChildren<QDockWidget*>())
                    if (dock->windowTitle() == "Elements" && dock->isVisible())
                        return true;
                return false;
            },
            20000))
        return layout;
    QCoreApplication::processEvents();
    ZUtils::Ptr<ZStudio::TimelineDiagramView> view;
    ZUtils::Ptr<ZStudio::Diagram> shown;
    ZUtils::Ptr<ZStudio::TimelineDiagram> diagram;
    if (ZUtils::failed(view.query(viewport->viewContent().get())) || ZUtils::failed(view->getDiagram(shown.put())) ||
        !shown || ZUtils::failed(diagram.query(shown.get())))
        return layout;
    // The diagram points of two pixels give the pixel of a point (the units of a pixel
    // along each axis, signed).
    ZMath::Vec2<float> origin;
    ZMath::Vec2<float> far;
    if (ZUtils::failed(view->pixelToDiagram(ZMath::Vec2<int32_t>(0, 0), &origin)) ||
        ZUtils::failed(view->pixelToDiagram(ZMath::Vec2<int32_t>(100, 100), &far)) || far.x == origin.x ||
        far.y == origin.y)
        return layout;
    const float unitsX = (far.x - origin.x) / 100.0f;
    const float unitsY = (far.y - origin.y) / 100.0f;
    // Inside the element's box, 4 pixels above its lower edge, below its handles.
    auto bodyOf = [&](const char* name) {
        const ZMath::Box3f box = boxOf(diagram.get(), name);
        const float x = ((box.min.x + box.max.x) / 2.0f - origin.x) / unitsX;
        const float y = (box.max.y - origin.y) / unitsY - 4.0f;
        return viewport->mapTo(&window, QPoint(static_cast<int>(x), static_cast<int>(y)));
    };
    layout.firstBody = bodyOf("first");
    layout.thirdBody = bodyOf("third");
    const ZMath::Box3f named = boxOf(diagram.get(), kLongName);
    const auto pixel = [&](float x, float y) {
        return viewport->mapTo(
            &window, QPoint(static_cast<int>((x - origin.x) / unitsX), static_cast<int>((y - origin.y) / unitsY)));
    };
    layout.longBox = QRect(pixel(named.min.x, named.min.y), pixel(named.max.x, named.max.y)).normalized();
    layout.viewportArea = QRect(viewport->mapTo(&window, QPoint(0, 0)), viewport->size());
    return layout;
}

class DiagramProgramOnX : public ZStudioHostTest::ProgramOnX {
protected:
    void SetUp() override
    {
        ZStudioHostTest::ProgramOnX::SetUp();
        if (IsSkipped())
            return;
        mPath = mFolder / "plan.zml2";
        writeConnectPlan(mPath);
        // The diagram is drawn through Mesa (see Leaks).
        launch({"-style", "Windows", QString::fromStdString(mPath)}, "plan.zml2", Leaks::Unchecked);
    }
    // Whether the saved file has "third" fed by a connection from the end of "first".
    bool storedConnected()
    {
        ZStudioHostTest::DatabaseReader stored(mPath);
        ZUtils::Ptr<ZShowPlan::TimeElement> third = stored.object<ZShowPlan::TimeElement>("third");
        ZUtils::Ptr<ZShowPlan::TimeConnector> start;
        ZUtils::Ptr<ZShowPlan::TimeConnection> input;
        ZUtils::Ptr<ZShowPlan::TimeConnector> from;
        ZUtils::Ptr<ZShowPlan::Element> feeder;
        return third && ZUtils::succeeded(third->getTimeConnector(ZShowPlan::kStartPoint, start.put())) && start &&
               ZUtils::succeeded(start->getInputConnection(input.put())) && input &&
               ZUtils::succeeded(input->getFromConnector(from.put())) && from &&
               from->getPointId() == ZShowPlan::kEndPoint && ZUtils::succeeded(from->getElement(feeder.put())) &&
               feeder && feeder.get() == stored.object<ZShowPlan::Element>("first").get();
    }
    bool fileShowsConnected(bool connected)
    {
        return QTest::qWaitFor([&] { return storedConnected() == connected; }, 20000);
    }
    void moveTo(QPoint point)
    {
        xdotool({"mousemove", "--window", mWindow, "--sync", QString::number(point.x()), QString::number(point.y())});
    }
    // Waits until as many windows of the program show as given (its main window and
    // its open menus).
    bool windowsShow(int count)
    {
        return QTest::qWaitFor(
            [&] {
                return xdotool({"search", "--onlyvisible", "--class", "zstudio"}).trimmed().split('\n').size() == count;
            },
            20000);
    }

    // Diagram > show from the viewport's menu: Down to the entry, Right into it (its
    // first entry, the plan), Return.
    void showThePlan(const WindowLayout& layout)
    {
        moveTo(layout.menuAt);
        xdotool({"click", "3"});
        ASSERT_TRUE(windowsShow(2)) << "the viewport's menu did not open";
        QStringList choose;
        for (int down = 0; down <= layout.diagramDown; ++down)
            choose.append("Down");
        keys(choose);
        keys({"Right"});
        ASSERT_TRUE(windowsShow(3)) << "the Diagram menu did not open";
        keys({"Return"});
        ASSERT_TRUE(windowsShow(1)) << "the menus did not close";
    }
    // The window at the top left of the screen at the size (so that every point found
    // is on the screen), and where it shows what.
    void placeWindow(WindowLayout& layout)
    {
        const QSize size(1200, 720);
        xdotool({"windowmove", "--sync", mWindow, "0", "0"});
        xdotool({"windowsize", "--sync", mWindow, QString::number(size.width()), QString::number(size.height())});
        ASSERT_TRUE(QTest::qWaitFor([&] { return windowSize() == size; }, 20000)) << "the window kept another size";
        layout = windowLayoutOf(size);
        ASSERT_GE(layout.diagramDown, 0) << "the viewport's menu has no Diagram entry";
        ASSERT_FALSE(layout.firstBody.isNull()) << "the plan was not shown";
    }

    // The program's window as the X server shows it, kept in the tests' folder; null
    // when no screenshot could be taken.
    QImage windowShot(const char* name) { return ZStudioHostTest::screenshot(mServer.display(), mWindow, name); }

    ZTest::TempFolder mFolder;
    std::string mPath;
};

TEST_F(DiagramProgramOnX, ADragFromOneBodyToAnotherWithTheConnectToolConnectsThem)
{
    WindowLayout layout;
    ASSERT_NO_FATAL_FAILURE(placeWindow(layout));
    ASSERT_FALSE(storedConnected());

    ASSERT_NO_FATAL_FAILURE(showThePlan(layout));

    // "first" selected in the tree, the connect tool chosen, and the drag in steps,
    // each reached at the server before the next.
    moveTo(layout.firstRow);
    xdotool({"click", "1"});
    keys({"ctrl+t", "c"});
    moveTo(layout.firstBody);
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 10; ++step)
        moveTo(layout.firstBody + (layout.thirdBody - layout.firstBody) * step / 10);
    xdotool({"mouseup", "1"});
    keys({"ctrl+s"});
    EXPECT_TRUE(fileShowsConnected(true)) << "the connection was not saved";
    keys({"ctrl+z", "ctrl+s"});
    EXPECT_TRUE(fileShowsConnected(false)) << "undo did not take the connection back";
    ASSERT_NO_FATAL_FAILURE(quit());
}

// An element's name too long for its box: the label shows its beginning inside the
// box and is cut at the box's end, so nothing of it is drawn on the background beside
// the box, where it would run into what lies right of it.
TEST_F(DiagramProgramOnX, ALabelTooLongForItsBoxEndsAtTheBoxsEnd)
{
    WindowLayout layout;
    ASSERT_NO_FATAL_FAILURE(placeWindow(layout));
    ASSERT_NO_FATAL_FAILURE(showThePlan(layout));
    const QRect box = layout.longBox;
    ASSERT_GT(box.width(), 40);
    // Beside the box, as far as the viewport reaches (at most 90 pixels).
    const int besideEnd = std::min(box.right() + 90, layout.viewportArea.right() - 2);
    ASSERT_GT(besideEnd, box.right() + 30) << "the box ends too near the viewport's edge";
    // Shown once the box is drawn where the layout puts it, background left of it.
    QImage shot;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shot = windowShot("zsshowplandiagram_x_label.png");
            return !shot.isNull() && shot.rect().contains(besideEnd, box.bottom()) &&
                   !isBackground(shot.pixel(box.center().x(), box.bottom() - 3), 8) &&
                   isBackground(shot.pixel(box.left() - 4, box.bottom() - 3), 8);
        },
        30000))
        << "the element's box was not drawn";
    // The label's dark text on the box's light fill, in the box's left half.
    const auto dark = [](QRgb pixel) { return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 90; };
    int inside = 0;
    for (int y = box.top() + 3; y < box.bottom() - 3; ++y)
        for (int x = box.left() + 2; x < box.center().x(); ++x)
            inside += dark(shot.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(inside, 10) << "the label shows nothing inside its box";
    int beside = 0;
    for (int y = box.top() + 3; y < box.bottom() - 3; ++y)
        for (int x = box.right() + 3; x <= besideEnd; ++x)
            beside += isBackground(shot.pixel(x, y), 8) ? 0 : 1;
    EXPECT_EQ(beside, 0) << "the label runs past the end of its box";
    ASSERT_NO_FATAL_FAILURE(quit());
}

TEST_F(DiagramProgramOnX, F1OnTheDiagramOpensTheDiagramsHelp)
{
    WindowLayout layout;
    ASSERT_NO_FATAL_FAILURE(placeWindow(layout));
    ASSERT_NO_FATAL_FAILURE(showThePlan(layout));
    // A click on the diagram's empty space gives the viewport the focus.
    moveTo(layout.menuAt);
    xdotool({"click", "1"});
    keys({"F1"});
    QString help;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !(help = xdotool({"search", "--onlyvisible", "--name", "zstudio Help - Timeline Diagram"}).trimmed())
                        .isEmpty();
        },
        20000))
        << "F1 opened no help on the diagram";
    if (!help.isEmpty())
        xdotool({"windowunmap", "--sync", help.split('\n').front()});
    // The main window active again, and a row clicked, for the keys that follow.
    xdotool({"windowactivate", "--sync", mWindow});
    moveTo(layout.firstRow);
    xdotool({"click", "1"});
    ASSERT_NO_FATAL_FAILURE(quit());
}

} // namespace
