// A skeleton's page in the editor host, used as a person would: the joint selector
// lists the joints, "+" adds one, "-" removes the last as one undo step that brings
// its values, parent and children back, the parent combo box skips the selected joint,
// typed joint values keep the others, and the saved database holds the changes.
#include <string>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "ShaderPagesSupport.h"
#include "zscenerenderables/Skeleton.h"
#include "zsscene/SkeletonEditor.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstudiohost/MainWindow.h"
#include "ztest/TestSupport.h"

namespace {

using ShaderPages::choose;
using ShaderPages::textsOf;
using ZStudio::kSkeletonJointParentRow;
using ZStudio::kSkeletonJointRow;

// "bones": three joints, the first two hanging from the third, which sits at (1, 2, 3)
// with scale 2; "empty": no joints.
void writeSkeletons(const std::string& path)
{
    // Declared before bones, so it is destroyed after it: the local reference to the skeleton is
    // gone by the time the writer ends.
    ZStudioHostTest::DatabaseWriter writer(path);
    auto bones = writer.create<ZScene::Skeleton>("bones", ZScene::CSkeleton::kCLSID);
    ASSERT_TRUE(bones && writer.create<ZScene::Skeleton>("empty", ZScene::CSkeleton::kCLSID));
    // The joints must exist before they are set: indices 0 to 2 are used below.
    ASSERT_EQ(bones->setJointCount(3), ZUtils::kSuccess);
    // The rotation is the identity, its w component last; component 3 of the orientation row is
    // therefore w in the tests.
    ASSERT_EQ(bones->setJoint(2, {1.0f, 2.0f, 3.0f}, ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f), {2.0f, 2.0f, 2.0f}),
              ZUtils::kSuccess);
    // The parent is the joint with the highest index, so removing the last joint takes the parent
    // from both others.
    ASSERT_EQ(bones->setJointParent(0, 2), ZUtils::kSuccess);
    ASSERT_EQ(bones->setJointParent(1, 2), ZUtils::kSuccess);
}

// Starts from -2, which is neither a joint index nor the -1 of a joint without parent, so a call
// that writes nothing fails every comparison made here.
int32_t parentOf(ZScene::Skeleton* skeleton, uint32_t joint)
{
    int32_t parent = -2;
    skeleton->getJointParent(joint, parent);
    return parent;
}

// Each test calls select first: it fills the widget pointers and the skeleton reference, which are
// null until then.
class SkeletonPage : public ShaderPages::PagesTest {
protected:
    // An ASSERT inside a helper only leaves that helper; this wrapper turns it into a failure of
    // SetUp, after which the test body is not run.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(open("skeletons.zml2", writeSkeletons)); }
    // Hides the base's select, hence the qualified call in the body.
    void select(const char* name)
    {
        ASSERT_NO_FATAL_FAILURE(PagesTest::select(name));
        auto* row = window.findChild<QWidget*>(kSkeletonJointRow);
        ASSERT_NE(row, nullptr);
        // These names are looked up inside the joint row, so a button called "add" in another row
        // is not picked up. The parent combo box carries its own key and is sought in the whole
        // window.
        joints = row->findChild<QComboBox*>("joints");
        add = row->findChild<QPushButton*>("add");
        remove = row->findChild<QPushButton*>("remove");
        parent = window.findChild<QComboBox*>(kSkeletonJointParentRow);
        ASSERT_TRUE(joints && add && remove && parent);
        // Only checked for presence here. component and typeComponent look the rows up again on
        // each call, so no spin box pointer is kept across an edit.
        for (const char* key : {ZStudio::kSkeletonJointPositionKey, ZStudio::kSkeletonJointOrientationKey,
                                ZStudio::kSkeletonJointScaleKey})
            ASSERT_NE(window.findChild<QWidget*>(key), nullptr) << key;
        skeleton = ShaderPages::objectNamed<ZScene::Skeleton>(name);
        ASSERT_TRUE(skeleton);
    }
    // Index 0 to 2 is x to z, and 3 the quaternion's w. A missing row or spin box gives -1000, a
    // value no test expects, so the comparison fails without a null pointer being followed.
    double component(const char* key, int index)
    {
        auto* widget = window.findChild<QWidget*>(key);
        auto* spin = widget ? widget->findChild<QDoubleSpinBox*>(QStringLiteral("component%1").arg(index)) : nullptr;
        return spin ? spin->value() : -1000.0;
    }
    // The key must be one of the rows select has found, as the row is used without a check of its
    // own.
    void typeComponent(const char* key, int index, const char* text)
    {
        auto* spin =
            window.findChild<QWidget*>(key)->findChild<QDoubleSpinBox*>(QStringLiteral("component%1").arg(index));
        ASSERT_NE(spin, nullptr);
        ShaderPages::typeInto(spin, text);
    }
    // Runs even when a test stopped at an ASSERT, so the reference is dropped before the fixture
    // is destroyed.
    void TearDown() override { skeleton = nullptr; }

    // The widgets belong to their Qt parents; the fixture only borrows them.
    QComboBox* joints = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QComboBox* parent = nullptr;
    ZUtils::Ptr<ZScene::Skeleton> skeleton;
};

TEST_F(SkeletonPage, RemovingTheLastJointIsUndoneWithItsValuesParentAndChildren)
{
    select("bones");
    EXPECT_EQ(textsOf(joints), QStringList({"joint 0 out of 3", "joint 1 out of 3", "joint 2 out of 3"}));
    EXPECT_EQ(joints->currentIndex(), 0);
    // Only the last joint can be removed: with 0 of 3 selected the button is off, with 2 of 3 it
    // is on.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(textsOf(parent), QStringList({"no parent", "joint 1", "joint 2"}));
    EXPECT_EQ(parent->currentText(), "joint 2");

    ShaderPages::stepTo(joints, 2);
    EXPECT_TRUE(remove->isEnabled());
    EXPECT_EQ(component(ZStudio::kSkeletonJointPositionKey, 1), 2.0);
    EXPECT_EQ(component(ZStudio::kSkeletonJointScaleKey, 0), 2.0);
    EXPECT_EQ(parent->currentText(), "no parent");

    // Read after the joint was selected, so only the click is counted.
    const uint32_t before = steps();
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(skeleton->getJointCount(), 2u);
    // Both joints pointed at index 2, which no longer exists, so they fall back to -1.
    EXPECT_EQ(parentOf(skeleton.get(), 0), -1);
    EXPECT_EQ(parentOf(skeleton.get(), 1), -1);
    // The removal and the two cleared parents make one step together.
    EXPECT_EQ(steps(), before + 1);
    EXPECT_STREQ(ZStudioHost::hostActions()->getUndoText(), "Remove joint 2 of bones");
    // The selection moved to the new last joint.
    EXPECT_EQ(textsOf(joints), QStringList({"joint 0 out of 2", "joint 1 out of 2"}));
    EXPECT_EQ(joints->currentIndex(), 1);
    EXPECT_TRUE(remove->isEnabled());

    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(skeleton->getJointCount(), 3u);
    ZMath::Vec3<float> position, scale;
    ZMath::Quat4f orientation;
    ASSERT_EQ(skeleton->getJoint(2, position, orientation, scale), ZUtils::kSuccess);
    // A joint merely added again would read position 0 and scale 1, as "+" makes it; these values
    // show that undo restores the joint's own.
    EXPECT_EQ(position, ZMath::Vec3<float>(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(scale, ZMath::Vec3<float>(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(parentOf(skeleton.get(), 0), 2);
    EXPECT_EQ(parentOf(skeleton.get(), 1), 2);
    EXPECT_EQ(parentOf(skeleton.get(), 2), -1);
    // The page follows: three joints again, the selection kept.
    EXPECT_EQ(textsOf(joints), QStringList({"joint 0 out of 3", "joint 1 out of 3", "joint 2 out of 3"}));
    EXPECT_EQ(joints->currentIndex(), 1);
    // Index 1 was the last of two joints but is not the last of three, so the button goes off
    // although the selection stayed.
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(parent->currentText(), "joint 2");
    ASSERT_EQ(ZStudioHost::hostActions()->redo(), ZUtils::kSuccess);
    EXPECT_EQ(skeleton->getJointCount(), 2u);
    EXPECT_EQ(textsOf(joints), QStringList({"joint 0 out of 2", "joint 1 out of 2"}));
    EXPECT_EQ(parent->currentText(), "no parent");
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    // The second undo brings the parent back again after a redo, and the save below then writes
    // three joints.
    EXPECT_EQ(parentOf(skeleton.get(), 1), 2);

    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
}

TEST_F(SkeletonPage, AddedJointsAndParentsAndTypedValues)
{
    select("bones");
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(skeleton->getJointCount(), 4u);
    // The page selects the joint it has just added, so the values below are a new joint's: no
    // offset, identity rotation, scale 1.
    EXPECT_EQ(joints->currentText(), "joint 3 out of 4");
    EXPECT_EQ(component(ZStudio::kSkeletonJointPositionKey, 0), 0.0);
    EXPECT_EQ(component(ZStudio::kSkeletonJointOrientationKey, 3), 1.0);
    EXPECT_EQ(component(ZStudio::kSkeletonJointScaleKey, 2), 1.0);
    EXPECT_EQ(parent->currentText(), "no parent");

    // Joint 2 of four: the parent entries skip it. (Its children first lose it, so that
    // each choice below closes no loop.)
    ASSERT_EQ(skeleton->setJointParent(0, -1), ZUtils::kSuccess);
    ASSERT_EQ(skeleton->setJointParent(1, -1), ZUtils::kSuccess);
    ShaderPages::stepTo(joints, 2);
    EXPECT_EQ(textsOf(parent), QStringList({"no parent", "joint 0", "joint 1", "joint 3"}));
    // Entry 0 is "no parent". Skipping joint 2 shifts the rest: entry 2 is joint 1, but entry 3 is
    // joint 3. The last pick leaves joint 2 without a parent, which the refusal below relies on.
    const struct {
        int entry;
        int32_t parent;
    } picked[] = {{3, 3}, {2, 1}, {0, -1}};
    for (const auto& c : picked) {
        choose(parent, c.entry);
        EXPECT_EQ(parentOf(skeleton.get(), 2), c.parent) << c.entry;
    }
    // A parent that would close a loop is refused; the combo box shows what holds.
    ASSERT_EQ(skeleton->setJointParent(3, 2), ZUtils::kSuccess);
    // Entry 3 was accepted in the loop above; now joint 3 hangs from joint 2, so the choice would
    // make 2 and 3 each other's parent.
    choose(parent, 3);
    EXPECT_EQ(parentOf(skeleton.get(), 2), -1);
    EXPECT_EQ(parent->currentText(), "no parent");

    // A typed position keeps the joint's orientation and scale, as one undo step.
    const uint32_t before = steps();
    typeComponent(ZStudio::kSkeletonJointPositionKey, 0, "5");
    ZMath::Vec3<float> position, scale;
    ZMath::Quat4f orientation;
    ASSERT_EQ(skeleton->getJoint(2, position, orientation, scale), ZUtils::kSuccess);
    EXPECT_EQ(position, ZMath::Vec3<float>(5.0f, 2.0f, 3.0f));
    EXPECT_EQ(scale, ZMath::Vec3<float>(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(steps(), before + 1);
    // A step of its own: the undo below takes back the scale's 4 and leaves the position's 5,
    // which the saved database must still hold.
    typeComponent(ZStudio::kSkeletonJointScaleKey, 1, "4");
    ASSERT_EQ(skeleton->getJoint(2, position, orientation, scale), ZUtils::kSuccess);
    EXPECT_EQ(position, ZMath::Vec3<float>(5.0f, 2.0f, 3.0f));
    EXPECT_EQ(scale, ZMath::Vec3<float>(2.0f, 4.0f, 2.0f));
    ASSERT_EQ(ZStudioHost::hostActions()->undo(), ZUtils::kSuccess);
    ASSERT_EQ(skeleton->getJoint(2, position, orientation, scale), ZUtils::kSuccess);
    EXPECT_EQ(scale, ZMath::Vec3<float>(2.0f, 2.0f, 2.0f));
    // The spin box follows the undo without the joint being selected again.
    EXPECT_EQ(component(ZStudio::kSkeletonJointScaleKey, 1), 2.0);

    // From here the values are checked through the stored skeleton, not the edited one.
    skeleton = nullptr;
    std::string problem;
    ASSERT_TRUE(window.save(&problem)) << problem;
    ShaderPages::readStored<ZScene::Skeleton>(path, "bones", [&](ZScene::Skeleton* stored) {
        EXPECT_EQ(stored->getJointCount(), 4u);
        ASSERT_EQ(stored->getJoint(2, position, orientation, scale), ZUtils::kSuccess);
        EXPECT_EQ(position, ZMath::Vec3<float>(5.0f, 2.0f, 3.0f));
        EXPECT_EQ(parentOf(stored, 3), 2);
    });
}

TEST_F(SkeletonPage, ASkeletonWithoutJointsShowsNoneUntilOneIsAdded)
{
    select("empty");
    EXPECT_EQ(textsOf(joints), QStringList({"no joints"}));
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(component(ZStudio::kSkeletonJointPositionKey, 0), 0.0);
    // A w of 0 marks the absence of a joint; a real new joint shows 1, as after the click below.
    EXPECT_EQ(component(ZStudio::kSkeletonJointOrientationKey, 3), 0.0);
    // Typed values change nothing without a joint.
    typeComponent(ZStudio::kSkeletonJointPositionKey, 0, "7");
    EXPECT_EQ(skeleton->getJointCount(), 0u);

    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(textsOf(joints), QStringList({"joint 0 out of 1"}));
    // The only joint is also the last, so it can be removed.
    EXPECT_TRUE(remove->isEnabled());
    // The 7 typed earlier was not kept for the new joint.
    EXPECT_EQ(component(ZStudio::kSkeletonJointPositionKey, 0), 0.0);
    EXPECT_EQ(component(ZStudio::kSkeletonJointOrientationKey, 3), 1.0);
    EXPECT_EQ(component(ZStudio::kSkeletonJointScaleKey, 0), 1.0);
    // The one joint is itself the selected one and is skipped, which leaves no joint to offer.
    EXPECT_EQ(textsOf(parent), QStringList({"no parent"}));
}

} // namespace
