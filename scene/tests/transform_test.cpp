// The transform node: its local matrix, the world matrix under a parent (read as other
// code reads a node's placement), the scheduling of its updates through the container,
// storage and clone.
#include <gtest/gtest.h>

#include <cmath>

#include "SceneTestSupport.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "zscene/CloneContext.h"
#include "zscene/Transform.h"
#include "zscenehelp/WorldMatrix.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;

// A container that counts the changes its children report.
class ChangeCountingGroup final
    : public ZScene::SimpleContainer<ZUtils::Implement<ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                                       ZScene::Intersectable, ZScene::Overlappable>> {
public:
    // Counts first and then hands the change to the base class, so the group still behaves as a
    // container while it is watched.
    ZUtils::Result onChildChanged(ZScene::Node* child, uint32_t flag, ZScene::ContainerEntry* entry) override
    {
        ++changes;
        lastFlag = flag;
        return SimpleContainer::onChildChanged(child, flag, entry);
    }
    int changes = 0;
    uint32_t lastFlag = 0;
};

ZUtils::Ptr<ZScene::Transform> makeTransform()
{
    return ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
}

// Points are row vectors multiplied from the left, so in a product of matrices the left one acts
// first. The w of 1 lets the translation take effect.
ZMath::Vec4f apply(const ZMath::Matrix4f& m, float x, float y, float z)
{
    return ZMath::Vec4f(x, y, z, 1.0f) * m;
}

// The tolerance absorbs rounding: float(M_PI / 2) is not an exact quarter turn, so a coordinate
// expected as 0 may come out slightly off.
void expectPoint(const ZMath::Vec4f& p, float x, float y, float z)
{
    EXPECT_NEAR(p.x, x, 1e-5f);
    EXPECT_NEAR(p.y, y, 1e-5f);
    EXPECT_NEAR(p.z, z, 1e-5f);
}

// A node without a readable world matrix fails the test here, but the test goes on, with the
// matrix having started as the identity.
ZMath::Matrix4f worldOf(ZScene::Transform* transform)
{
    ZMath::Matrix4f world = ZMath::Matrix4f::identity;
    EXPECT_TRUE(ZScene::worldMatrixOf(transform, world));
    return world;
}

TEST(TransformTest, TheLocalMatrixScalesRotatesThenTranslates)
{
    auto transform = makeTransform();
    ASSERT_TRUE(transform);
    ZMath::Matrix4f local;
    transform->getLocalMatrix(local);
    EXPECT_TRUE(local == ZMath::Matrix4f::identity);

    transform->setPosition(Vec3<float>(1, 2, 3));
    transform->getLocalMatrix(local);
    expectPoint(apply(local, 0, 0, 0), 1, 2, 3);
    expectPoint(apply(local, 1, 1, 1), 2, 3, 4);

    transform->setPosition(Vec3<float>(1, 0, 0));
    transform->setScale(Vec3<float>(2, 2, 2));
    transform->setOrientation(ZMath::Quat4f(Vec3<float>(0, 0, 1), float(M_PI / 2)));
    transform->getLocalMatrix(local);
    // (1, 0, 0) scales to (2, 0, 0), turns to (0, 2, 0) and moves to (1, 2, 0).
    expectPoint(apply(local, 1, 0, 0), 1, 2, 0);
    // (0, 0, 1) scales to (0, 0, 2), is left alone by the turn about z and moves to (1, 0, 2).
    expectPoint(apply(local, 0, 0, 1), 1, 0, 2);
}

TEST(TransformTest, TheWorldMatrixIsTheLocalMatrixUnderTheParents)
{
    auto parent = makeTransform(), child = makeTransform();
    const uint32_t world = ZScene::kAttrWorldMatrix;
    ASSERT_EQ(child->setInput(world, 0, parent.get(), world, 0), ZUtils::kSuccess);
    child->activate();
    parent->setPosition(Vec3<float>(10, 0, 0));
    parent->setOrientation(ZMath::Quat4f(Vec3<float>(0, 0, 1), float(M_PI / 2)));
    // Turned a quarter about z, the child's offset (1, 0, 0) becomes (0, 1, 0); with the parent's
    // (10, 0, 0) added, its origin lands at (10, 1, 0).
    child->setPosition(Vec3<float>(1, 0, 0));

    ZScene::UpdateState state;
    state.wantsUpdate = true;
    // No container schedules these nodes, so the test updates them by hand, source before reader,
    // for the child to find its parent's new matrix. wantsUpdate was set to true beforehand to
    // prove that update() clears it.
    parent->update(nullptr, state, 0);
    EXPECT_FALSE(state.wantsUpdate) << "no driven attributes, no further update asked";
    child->update(nullptr, state, 0);
    // The child's origin sits one unit along the parent's turned x axis.
    expectPoint(apply(worldOf(child.get()), 0, 0, 0), 10, 1, 0);
    expectPoint(apply(worldOf(parent.get()), 0, 0, 0), 10, 0, 0);

    // The matrix on the child's input is the parent's world matrix; the parent's input
    // is unbound, and no node has an attribute of an unknown id.
    ZMath::Matrix4f bound;
    ASSERT_TRUE(ZScene::inputWorldMatrixOf(child.get(), bound));
    expectPoint(apply(bound, 0, 0, 0), 10, 0, 0);
    EXPECT_FALSE(ZScene::inputWorldMatrixOf(parent.get(), bound));
    EXPECT_FALSE(ZScene::matrixAttributeOf(parent.get(), 0x7FFF0001, 0, bound));
}

TEST(TransformTest, EveryChangeSchedulesTheNodeEvenWhenTheValueIsTheSame)
{
    ZUtils::Ptr<ChangeCountingGroup> group = ZUtils::make<ChangeCountingGroup>();
    auto transform = makeTransform();
    ASSERT_EQ(group->addNode(transform.get()), ZUtils::kSuccess);
    // Adding the node may report changes of its own, so the later counts are taken from this base.
    const int afterAdd = group->changes;
    transform->setPosition(Vec3<float>(1, 2, 3));
    transform->setPosition(Vec3<float>(1, 2, 3));
    EXPECT_EQ(group->changes, afterAdd + 2);
    EXPECT_EQ(group->lastFlag, 1u);

    // A write through the attribute takes the same path and dirties the matrix.
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(transform.get());
    ZUtils::Ptr<ZShell::Attribute> scale;
    ASSERT_EQ(provider->getAttribute(ZScene::kAttrScale, 0, scale.put()), ZUtils::kSuccess);
    ASSERT_EQ(scale->setVec3f(Vec3<float>(3, 3, 3)), ZUtils::kSuccess);
    EXPECT_EQ(group->changes, afterAdd + 3);
    ZMath::Matrix4f local;
    transform->getLocalMatrix(local);
    // The x of 1 is scaled by 3 and moved by 1 to 4; y and z are the position alone. The old scale
    // would give 2 instead of 4.
    expectPoint(apply(local, 1, 0, 0), 4, 2, 3);

    // The world matrix and the local matrix attribute are read only.
    ZUtils::Ptr<ZShell::Attribute> matrix;
    ASSERT_EQ(provider->getAttribute(ZScene::kAttrMatrix, 0, matrix.put()), ZUtils::kSuccess);
    EXPECT_TRUE(ZUtils::failed(matrix->setMatrix4f(ZMath::Matrix4f::identity)));
}

class TransformStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(TransformStored, RoundTripsItsValuesAndRefusesOtherVersions)
{
    auto transform = makeTransform();
    transform->setPosition(Vec3<float>(1, 2, 3));
    transform->setOrientation(ZMath::Quat4f(Vec3<float>(0, 1, 0), 0.5f));
    // The three scale factors differ, so a mix-up of axes on the way through the codec changes the
    // matrix.
    transform->setScale(Vec3<float>(4, 5, 6));
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(transform.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZScene::Transform> back = ZIOTest::roundTripAs<ZScene::Transform>(persistent.get(), GetParam());
    ASSERT_TRUE(back);
    ZMath::Matrix4f expected, actual;
    transform->getLocalMatrix(expected);
    back->getLocalMatrix(actual);
    // Compared exactly, so the text codec too must write these floats without losing digits that
    // matter.
    EXPECT_TRUE(expected == actual);

    // Made after the round trip, so the one message counted comes from the refused version 2.
    ZTest::LogRecorder log;
    ZUtils::Ptr<ZIO::Codec> codec(GetParam());
    EXPECT_EQ(persistent->persist(codec.get(), 2), ZUtils::kFailure);
    EXPECT_EQ(log.count("Version not supported"), 1u);
}

// Runs the stored test once per codec, with the codec's class id as the parameter.
INSTANTIATE_TEST_SUITE_P(Codecs, TransformStored, ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

TEST(TransformTest, AClonedChildFollowsTheCopiedParent)
{
    auto parent = makeTransform(), child = makeTransform();
    const uint32_t world = ZScene::kAttrWorldMatrix;
    ASSERT_EQ(child->setInput(world, 0, parent.get(), world, 0), ZUtils::kSuccess);
    child->setPosition(Vec3<float>(7, 8, 9));

    // One context serves both clones. It remembers which copy belongs to which original, so the
    // child's input, bound to parent, can be turned to parentCopy; a second context would not know
    // that copy.
    auto context = ZTest::create<ZScene::CloneContext>(ZScene::CDBCloneContext::kCLSID);
    ZUtils::Ptr<ZScene::Cloneable> cloneable;
    ZUtils::Ptr<ZUtils::Unknown> parentCopy, childCopy;
    cloneable.query(parent.get());
    ASSERT_EQ(cloneable->clone(context.get(), parentCopy.put()), ZUtils::kSuccess);
    cloneable.query(child.get());
    ASSERT_EQ(cloneable->clone(context.get(), childCopy.put()), ZUtils::kSuccess);

    ZUtils::Ptr<ZScene::Transform> copy;
    ASSERT_EQ(copy.query(childCopy.get()), ZUtils::kSuccess);
    Vec3<float> position;
    copy->getPosition(position);
    EXPECT_EQ(position.x, 7.0f);
    EXPECT_EQ(position.z, 9.0f);
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t id = 0, slot = 0;
    ASSERT_EQ(copy->getInput(world, 0, source.put(), &id, &slot), ZUtils::kSuccess);
    ZUtils::Ptr<ZUtils::Unknown> sourceIdentity, parentCopyIdentity;
    // Pointers to different interfaces of one object can differ, so both sides are reduced to
    // Unknown before they are compared.
    sourceIdentity.query(source.get());
    parentCopyIdentity.query(parentCopy.get());
    EXPECT_EQ(sourceIdentity.get(), parentCopyIdentity.get());
}

} // namespace
