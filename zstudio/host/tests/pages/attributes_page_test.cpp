// The "Attributes" group of a page on the demo scene: every attribute is shown with all
// its components (a transform's position with three, its orientation, a quaternion, with
// four, a camera's viewport, a 2D box, with four), a number too large for fixed decimals
// in exponent form (and typed so), and an edit of a component is one undo step that changes the
// attribute.
#include <filesystem>

#include <QDoubleSpinBox>
#include <QTest>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostServices.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

class AttributesPage : public testing::Test {
protected:
    AttributesPage()
    {
        std::filesystem::copy_file(Z_DEMO_SCENE, mPath);
        window.show();
        std::string problem;
        EXPECT_TRUE(window.openDatabase(mPath, &problem)) << problem;
    }

    // The spin boxes of the row whose widget has the name, on the named object's page.
    QList<QDoubleSpinBox*> spinsOf(const char* object, const char* row)
    {
        window.selectItem(HostTest::itemOf(window, object));
        QCoreApplication::processEvents();
        auto* widget = window.findChild<QWidget*>(row);
        return widget ? widget->findChildren<QDoubleSpinBox*>() : QList<QDoubleSpinBox*>();
    }

    ZTest::TempFolder mFolder;
    std::string mPath = mFolder / "demo.zml2";
    ZStudioHost::MainWindow window;
};

TEST_F(AttributesPage, ShowsEveryComponent)
{
    const struct {
        const char* object;
        const char* row;
        int components;
    } rows[] = {{"redPlace", "Position[0]", 3}, {"redPlace", "Orientation[0]", 4}, {"demoCamera", "Viewport[0]", 4}};
    for (const auto& row : rows)
        EXPECT_EQ(spinsOf(row.object, row.row).size(), row.components) << row.object << " " << row.row;
    const QList<QDoubleSpinBox*> viewport = spinsOf("demoCamera", "Viewport[0]");
    ASSERT_EQ(viewport.size(), 4);
    EXPECT_EQ(viewport[0]->text(), "-0.200");
    EXPECT_EQ(viewport[3]->text(), "0.200");
}

TEST_F(AttributesPage, AnUnboundedRadiusReadsInExponentForm)
{
    window.selectItem(HostTest::itemOf(window, "demoZone"));
    QCoreApplication::processEvents();
    const QList<QDoubleSpinBox*> spins = window.findChildren<QDoubleSpinBox*>("number");
    ASSERT_FALSE(spins.isEmpty());
    for (QDoubleSpinBox* spin : spins)
        EXPECT_EQ(spin->text(), "3.402823e+38");
    // Ended without a change, the radius stays exactly what it was: no step.
    const size_t steps = ZStudioHost::hostActions()->stepCount();
    spins.front()->setFocus();
    QTest::keyClick(spins.front(), Qt::Key_Return);
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps);
    // Typed in exponent form, a radius is taken as one step.
    HostTest::typeInto(spins.front(), "2.5e+3");
    EXPECT_EQ(ZStudioHost::hostActions()->stepCount(), steps + 1);
    EXPECT_EQ(spins.front()->value(), 2500.0);
}

TEST_F(AttributesPage, AnOrientationComponentIsEditedAsOneStep)
{
    const QList<QDoubleSpinBox*> orientation = spinsOf("redPlace", "Orientation[0]");
    ASSERT_EQ(orientation.size(), 4);
    ZStudioHost::ActionManagerImpl* history = ZStudioHost::hostActions();
    const size_t steps = history->stepCount();
    HostTest::typeInto(orientation[1], "0.5");
    EXPECT_EQ(history->stepCount(), steps + 1);
    ZUtils::Ptr<ZScene::Transform> place = HostTest::objectNamed<ZScene::Transform>("redPlace");
    ASSERT_TRUE(place);
    const auto y = [&] {
        ZMath::Quat4f q(0.0f);
        place->getOrientation(q);
        return q.vec().y;
    };
    EXPECT_NE(y(), 0.0f);
    ASSERT_EQ(history->undo(), ZUtils::kSuccess);
    EXPECT_EQ(y(), 0.0f);
}

} // namespace

// An edit of a zone's radius ended in its box queues the check of the radius bound for
// when the event loop is back. The page (and its values) may go before that, and the
// database's entries with them: the queued check then does nothing, and reads no value
// of the gone page.
TEST(AttributesPageGone, TheBoundCheckAnEditQueuedIsDroppedWithThePage)
{
    ZTest::TempFolder folder;
    const std::string path = folder / "demo.zml2";
    std::filesystem::copy_file(Z_DEMO_SCENE, path);
    {
        ZStudioHost::MainWindow window;
        window.show();
        std::string problem;
        ASSERT_TRUE(window.openDatabase(path, &problem)) << problem;
        window.selectItem(HostTest::itemOf(window, "demoZone"));
        QCoreApplication::processEvents();
        const QList<QDoubleSpinBox*> spins = window.findChildren<QDoubleSpinBox*>("number");
        ASSERT_FALSE(spins.isEmpty());
        spins.front()->setFocus();
        QTest::keyClick(spins.front(), Qt::Key_Return);
        HostTest::typeInto(spins.front(), "2.5e+3");
        EXPECT_EQ(spins.front()->value(), 2500.0);
    }
    // Nothing else holds the entries: the undo step of the edit and the selection go too.
    ZStudioHost::hostActions()->clear();
    if (ZUtils::Ptr<ZStudio::SelectionService> selection(ZStudio::kSelectionServiceClass); selection)
        selection->select(nullptr);
    ZStudioHost::hostEntries()->close();
    // Runs what the edit queued, with the page and the entries gone.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ZStudioHost::hostEntries()->isOpen());
}
