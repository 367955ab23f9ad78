// The skeleton: joints and parents, inverse bind matrices recomputed after edits
// whatever the joint order, and the stored group with its bounds.
#include <gtest/gtest.h>

#include <math.h>

#include "CodecRoundTrip.h"
#include "SkeletonImpl.h"

namespace {

using ZMath::Matrix4f;
using ZMath::Quat4f;
using ZMath::Vec3;
using ZScene::SkeletonImpl;

// The Ptr takes over the object straight from new, allocated in the shared allocator's memory, so
// callers never delete it. Each call gives an independent skeleton with no joints; a test must
// call setJointCount before it poses any.
ZUtils::Ptr<SkeletonImpl> makeSkeleton()
{
    ZUtils::Ptr<SkeletonImpl> skeleton;
    skeleton.attach(new (ZUtils::CAllocator::theAllocator()) SkeletonImpl(nullptr));
    return skeleton;
}

// Entries are compared within 1e-5 because the two sides may reach the same matrix through
// different multiplications and inversions. EXPECT rather than ASSERT lets one call report every
// row that differs.
void expectMatrix(const Matrix4f& a, const Matrix4f& b)
{
    for (unsigned r = 0; r < 4; ++r) {
        EXPECT_NEAR(a[r].x, b[r].x, 1e-5f) << "row " << r;
        EXPECT_NEAR(a[r].y, b[r].y, 1e-5f) << "row " << r;
        EXPECT_NEAR(a[r].z, b[r].z, 1e-5f) << "row " << r;
        EXPECT_NEAR(a[r].w, b[r].w, 1e-5f) << "row " << r;
    }
}

// Joint `child` 1 below joint `parent` 0, both moved and turned.
void pose(SkeletonImpl& s, uint32_t parent, uint32_t child)
{
    // Both indices must already lie inside the joint count. The child's numbers are relative to
    // its parent: 4 up, turned a quarter radian about x, and scaled by 2 so that a lost or
    // misordered scale shows in the inverse.
    s.setJoint(parent, Vec3<float>(1, 2, 3), Quat4f(Vec3<float>(0, 1, 0), 0.5f), Vec3<float>(1, 1, 1));
    s.setJoint(child, Vec3<float>(0, 4, 0), Quat4f(Vec3<float>(1, 0, 0), 0.25f), Vec3<float>(2, 2, 2));
    // Parents are signed because -1 stands for no parent, hence the cast.
    s.setJointParent(child, static_cast<int32_t>(parent));
}

TEST(Skeleton, InverseBindMatricesFollowEditsInAnyJointOrder)
{
    auto s = makeSkeleton();
    Matrix4f m;
    EXPECT_EQ(s->getJointCount(), 0u);
    // With no joints even index 0 is out of range, so the read must fail rather than hand out a
    // default matrix.
    EXPECT_EQ(s->getInverseBindMatrix(0, m), ZUtils::kFailure);
    s->setJointCount(3);
    // Joints that were never set are unmoved roots, so their inverse is the identity.
    for (uint32_t j = 0; j < 3; ++j) {
        ASSERT_EQ(s->getInverseBindMatrix(j, m), ZUtils::kSuccess);
        expectMatrix(m, Matrix4f::identity);
    }

    // Parent first and parent last give the same matrices.
    auto before = makeSkeleton();
    before->setJointCount(2);
    pose(*before, 0, 1);
    auto after = makeSkeleton();
    after->setJointCount(2);
    // The roles are swapped here: joint 0 is the child and joint 1 its parent. A single pass from
    // front to back would reach the child before its parent's matrix is known. The child is
    // therefore read at index 1 in one skeleton and at index 0 in the other.
    pose(*after, 1, 0);
    Matrix4f a, b;
    before->getInverseBindMatrix(1, a);
    after->getInverseBindMatrix(0, b);
    expectMatrix(a, b);
    // The child's bind point maps to its own origin.
    Matrix4f local, parentWorld, world;
    // The expected world matrix is built independently of SkeletonImpl, from the same numbers
    // pose() uses. Vectors are rows, so product(local, parentWorld) applies the child's own
    // transform first and the parent's after it.
    local.set(Quat4f(Vec3<float>(1, 0, 0), 0.25f), ZMath::Vec4f(2, 2, 2, 0), ZMath::Vec4f(0, 4, 0, 1));
    parentWorld.set(Quat4f(Vec3<float>(0, 1, 0), 0.5f), ZMath::Vec4f(1, 1, 1, 0), ZMath::Vec4f(1, 2, 3, 1));
    world.product(local, parentWorld);
    // Row 3 of the world matrix holds the joint's position. The w of 1 makes the inverse's
    // translation count.
    ZMath::Vec4f origin = ZMath::Vec4f(world[3].x, world[3].y, world[3].z, 1.0f) * a;
    EXPECT_NEAR(origin.x, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.y, 0.0f, 1e-5f);
    EXPECT_NEAR(origin.z, 0.0f, 1e-5f);

    // An edit is seen by the next read.
    before->setJoint(1, Vec3<float>(0, 0, 0), Quat4f(0, 0, 0, 1), Vec3<float>(1, 1, 1));
    before->getInverseBindMatrix(1, b);
    Matrix4f expected;
    // With the child's own transform reset, its world matrix equals its parent's. A matrix kept
    // from the earlier read would still hold the 4 up and the scale of 2.
    expected.invertAffine(parentWorld);
    expectMatrix(b, expected);
}

TEST(Skeleton, ParentsAreRefusedOutsideTheListOnItselfAndInLoops)
{
    auto s = makeSkeleton();
    s->setJointCount(3);
    EXPECT_EQ(s->setJointParent(1, 1), ZUtils::kInvalidData);
    // Three joints have indices 0 to 2, so 3 is refused both as a parent and, on the next line, as
    // a child.
    EXPECT_EQ(s->setJointParent(1, 3), ZUtils::kInvalidData);
    EXPECT_EQ(s->setJointParent(3, 0), ZUtils::kInvalidData);
    EXPECT_EQ(s->setJointParent(1, 0), ZUtils::kSuccess);
    EXPECT_EQ(s->setJointParent(2, 1), ZUtils::kSuccess);
    EXPECT_EQ(s->setJointParent(0, 2), ZUtils::kInvalidData); // 0 -> 2 -> 1 -> 0
    // Cutting 2 loose from 1 breaks the chain, which makes the link from 0 to 2, refused just
    // above, legal further down.
    EXPECT_EQ(s->setJointParent(2, -1), ZUtils::kSuccess);
    // Starts at a value that is never a right answer here, so a call that leaves it unwritten is
    // noticed.
    int32_t parent = 5;
    s->getJointParent(2, parent);
    EXPECT_EQ(parent, -1);
    // Shrinking the list turns joints whose parent went away into roots.
    s->setJointParent(0, 2);
    // Joints 0 and 1 remain, while joint 0 still names joint 2 as its parent.
    s->setJointCount(2);
    s->getJointParent(0, parent);
    EXPECT_EQ(parent, -1);
}

class SkeletonStored : public ::testing::TestWithParam<ZUtils::UUID> {};

TEST_P(SkeletonStored, JointsRoundTripAndDamagedListsAreBounded)
{
    auto s = makeSkeleton();
    s->setJointCount(3);
    // The child comes before its parent and joint 1 stays an untouched root, so the stored list
    // has both a forward link and joints without a parent.
    pose(*s, 2, 0);
    std::string bytes = RenderablesTest::writeFields(GetParam(), [&](ZIO::Codec* c) { return s->persist(c, 1); });
    ASSERT_FALSE(bytes.empty());
    auto back = makeSkeleton();
    ASSERT_EQ(RenderablesTest::readFields(GetParam(), bytes, [&](ZIO::Codec* c) { return back->persist(c, 1); }),
              ZUtils::kSuccess);
    // The loaded skeleton is completed here before its matrices are compared with those of the
    // original.
    back->onLoaded();
    ASSERT_EQ(back->getJointCount(), 3u);
    for (uint32_t j = 0; j < 3; ++j) {
        int32_t p1 = 0, p2 = 0;
        s->getJointParent(j, p1);
        back->getJointParent(j, p2);
        EXPECT_EQ(p1, p2);
        Matrix4f a, b;
        s->getInverseBindMatrix(j, a);
        back->getInverseBindMatrix(j, b);
        expectMatrix(a, b);
    }
    // The version has to be turned down before the codec is touched, since the codec is null.
    EXPECT_EQ(s->persist(nullptr, 2), ZUtils::kFailure);

    // A joint count past the bound, and parents pointing past the list.
    auto hostile = [&](uint32_t size, uint32_t parent) {
        // Writes one joint record whatever count it claims, field by field under the names the
        // skeleton reads. After the first failed call the rest are skipped and that result is
        // returned.
        return RenderablesTest::writeFields(GetParam(), [&](ZIO::Codec* c) {
            ZMath::Vec4f v(0, 0, 0, 1);
            Quat4f q(0, 0, 0, 1);
            ZUtils::Result r = c->beginGroup("joints");
            r = ZUtils::failed(r) ? r : c->codeUInt32("size", &size);
            r = ZUtils::failed(r) ? r : c->codeVec4f("position", &v);
            r = ZUtils::failed(r) ? r : c->codeQuat4f("orientation", &q);
            r = ZUtils::failed(r) ? r : c->codeVec4f("scale", &v);
            r = ZUtils::failed(r) ? r : c->codeUInt32("jointParent", &parent);
            return ZUtils::failed(r) ? r : c->endGroup("joints");
        });
    };
    auto victim = makeSkeleton();
    EXPECT_EQ(RenderablesTest::readFields(GetParam(), hostile(0xFFFFFFFFu, 0xFFFFFFFFu),
                                          [&](ZIO::Codec* c) { return victim->persist(c, 1); }),
              ZUtils::kInvalidData);
    // The same object is loaded again after the refused read. A parent of 7 in a list of one joint
    // is repaired to -1, not refused, so the joint itself survives.
    RenderablesTest::readFields(GetParam(), hostile(1, 7), [&](ZIO::Codec* c) { return victim->persist(c, 1); });
    ASSERT_EQ(victim->getJointCount(), 1u);
    int32_t parent = 0;
    victim->getJointParent(0, parent);
    EXPECT_EQ(parent, -1);
    victim->onLoaded();
}

INSTANTIATE_TEST_SUITE_P(Codecs, SkeletonStored, ::testing::Values(ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID));

} // namespace
