// The constraints of a transform's page in the editor: its local and world matrices
// are shown beside its values and follow what is typed, a move of its parent shows
// in its world matrix at once, and renaming the origin renames the "Origin: " choice.
#include <cmath>
#include <string>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "EntryManagerImpl.h"
#include "HostTestSupport.h"
#include "zscene/Transform.h"
#include "zsdescriptions/HostServices.h"
#include "zsscene/TransformEditor.h"
#include "zstudiohosttest/StoredDatabase.h"
#include "ztest/TestSupport.h"

namespace {

// A carrier at (10, 0, 0), an arm placed by it at (1, 0, 0) and a pivot.
void writeTransforms(const std::string& path)
{
    ZStudioHostTest::DatabaseWriter writer(path);
    auto carrier = writer.create<ZScene::Transform>("carrier", ZScene::CTransform::kCLSID);
    auto arm = writer.create<ZScene::Transform>("arm", ZScene::CTransform::kCLSID);
    ASSERT_TRUE(carrier && arm && writer.create<ZScene::Transform>("pivot", ZScene::CTransform::kCLSID));
    carrier->setPosition({10.0f, 0.0f, 0.0f});
    arm->setPosition({1.0f, 0.0f, 0.0f});
    arm->setInput(ZScene::kAttrWorldMatrix, 0, carrier.get(), ZScene::kAttrWorldMatrix, 0);
}

// The position row of the matrix the page shows under the key; NaN without one.
ZMath::Vec3<float> shownPosition(ZStudioHost::MainWindow& window, const char* key)
{
    auto* table = HostTest::valueWidget<QTableWidget>(window, key);
    if (!table)
        return {NAN, NAN, NAN};
    auto part = [&](int column) { return table->item(3, column)->text().toFloat(); };
    return {part(0), part(1), part(2)};
}

class HostTransformConstraints : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string path = mFolder / "transforms.zml2";
        writeTransforms(path);
        std::string problem;
        ASSERT_TRUE(mWindow.openDatabase(path, &problem)) << problem;
        mWindow.show();
        mWindow.selectItem(HostTest::itemOf(mWindow, "arm"));
    }
    void TearDown() override
    {
        if (ZUtils::Ptr<ZStudio::OriginService> origins(ZStudio::kOriginServiceClass); origins)
            origins->setOrigin(nullptr);
    }

    ZTest::TempFolder mFolder;
    ZStudioHost::MainWindow mWindow;
};

TEST_F(HostTransformConstraints, WorldMatrixFollowsTheTypedPositionAndTheParent)
{
    using ZStudio::kTransformMatrixKey;
    using ZStudio::kTransformWorldMatrixKey;
    EXPECT_EQ(shownPosition(mWindow, kTransformMatrixKey).x, 1.0f);
    EXPECT_EQ(shownPosition(mWindow, kTransformWorldMatrixKey).x, 11.0f);

    // Typed in the local frame: both matrices show it at once.
    HostTest::typeInto(mWindow, ZStudio::kTransformPositionKey, "component0", "3");
    EXPECT_EQ(shownPosition(mWindow, kTransformMatrixKey).x, 3.0f);
    EXPECT_EQ(shownPosition(mWindow, kTransformWorldMatrixKey).x, 13.0f);

    // The carrier moved elsewhere (the host tells of its change): the arm's page shows
    // its new world place; its local matrix stays.
    ZStudioHost::EntryImpl* carrier = HostTest::entryNamed("carrier");
    ASSERT_NE(carrier, nullptr);
    ZUtils::Ptr<ZScene::Transform> moved;
    ASSERT_EQ(carrier->getObject(ZScene::Transform::kIID, moved.putVoid()), ZUtils::kSuccess);
    moved->setPosition({20.0f, 5.0f, 0.0f});
    ZStudioHost::hostEntries()->notifyChanged(carrier);
    const ZMath::Vec3<float> world = shownPosition(mWindow, kTransformWorldMatrixKey);
    EXPECT_EQ(world.x, 23.0f);
    EXPECT_EQ(world.y, 5.0f);
    EXPECT_EQ(shownPosition(mWindow, kTransformMatrixKey).x, 3.0f);

    // A transform without parent shows its own place as its world matrix.
    mWindow.selectItem(HostTest::itemOf(mWindow, "carrier"));
    EXPECT_EQ(shownPosition(mWindow, kTransformWorldMatrixKey).x, 20.0f);
}

TEST_F(HostTransformConstraints, RenamingTheOriginRenamesItsChoice)
{
    ZUtils::Ptr<ZStudio::OriginService> origins(ZStudio::kOriginServiceClass);
    ASSERT_TRUE(origins);
    ZStudioHost::EntryImpl* pivot = HostTest::entryNamed("pivot");
    ASSERT_NE(pivot, nullptr);
    origins->setOrigin(pivot);
    auto* frames = HostTest::valueWidget<QComboBox>(mWindow, ZStudio::kTransformCoordSystemKey);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->count(), 3);
    EXPECT_EQ(frames->itemText(2), "Origin: pivot");

    std::string problem;
    ASSERT_TRUE(ZStudioHost::hostEntries()->renameEntry(pivot->oid(), "hub", &problem)) << problem;
    // The tree lists the new name, and the page is shown again.
    frames = HostTest::valueWidget<QComboBox>(mWindow, ZStudio::kTransformCoordSystemKey);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->itemText(2), "Origin: hub");
    EXPECT_EQ(frames->currentIndex(), 0);
    EXPECT_EQ(HostTest::entryNamed("pivot"), nullptr);
    EXPECT_NE(HostTest::itemOf(mWindow, "hub"), nullptr);

    // A name that is taken, or none, is refused and changes nothing.
    for (const char* refused : {"arm", ""}) {
        EXPECT_FALSE(ZStudioHost::hostEntries()->renameEntry(pivot->oid(), refused, &problem)) << refused;
    }
    EXPECT_EQ(problem, "An object's name cannot be empty.");
    EXPECT_STREQ(pivot->getName(), "hub");
    frames = HostTest::valueWidget<QComboBox>(mWindow, ZStudio::kTransformCoordSystemKey);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames->itemText(2), "Origin: hub");

    // Without an origin the third choice goes.
    origins->setOrigin(nullptr);
    EXPECT_EQ(frames->count(), 2);
}

} // namespace
