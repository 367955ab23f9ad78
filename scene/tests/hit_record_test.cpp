// Hit records: the plain record made with all its values, the mesh record built from a
// triangle hit, and the recycling of both through their free lists.
#include <gtest/gtest.h>

#include "IntersectionImpl.h"
#include "zscenehelp/MeshIntersection.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"

namespace {

// Bare reference-counted object with no behaviour of its own. It stands in for nodes and shaders,
// because these tests look only at its identity and its reference count.
struct Thing final : ZUtils::Implement<ZUtils::Unknown> {};

// Reads the count without changing it: the extra reference is taken and given back, and release
// returns what is left. With one owner the count goes 1, 2, 1 and the result is 1.
uint32_t countOf(ZUtils::Unknown* object)
{
    object->addRef();
    return object->release();
}

ZMath::Matrix4f translation(float x, float y, float z)
{
    // Starting from the identity leaves no rotation or scale, so a point p placed by the result
    // lands at p + (x, y, z).
    ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
    matrix.setPosition(ZMath::Vec3<float>(x, y, z));
    return matrix;
}

// Fetches slot 0 of one attribute through the hit's AttributeProvider interface. It uses EXPECT
// and a null check because gtest's ASSERT macros cannot be used in a function that returns a
// value. The id is printed in hex when the lookup fails.
ZUtils::Ptr<ZShell::Attribute> attribute(ZScene::Intersection* hit, uint32_t id)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    EXPECT_EQ(attributes.query(hit), ZUtils::kSuccess);
    ZUtils::Ptr<ZShell::Attribute> found;
    if (attributes) {
        EXPECT_EQ(attributes->getAttribute(id, 0, found.put()), ZUtils::kSuccess) << std::hex << id;
    }
    return found;
}

TEST(HitRecord, ThePlainRecordHoldsTheValuesItIsMadeWith)
{
    auto node = ZUtils::make<Thing>();
    auto inner = ZUtils::make<ZScene::IntersectionImpl>();
    {
        // Index 3 and the shift of 9 along z differ from zero and from the identity, so a record
        // that kept its defaults would fail the checks below.
        auto hit = ZUtils::make<ZScene::IntersectionImpl>(node.get(), inner.get(), 3u, ZMath::Vec3<float>(1, 2, 3),
                                                          translation(0, 0, 9));
        // One reference is the local node pointer, the other belongs to the record.
        EXPECT_EQ(countOf(node.get()), 2u) << "the record counts its node";
        // This reference to inner lives in the same block as the record, so both are gone at the
        // closing brace and the final count of inner can be exactly 1.
        ZUtils::Ptr<ZScene::Intersection> sub;
        hit->getSubIntersection(sub.put());
        EXPECT_EQ(sub.get(), static_cast<ZScene::Intersection*>(inner.get()));
        EXPECT_EQ(hit->getIndex(), 3u);
        ZMath::Matrix4f matrix;
        hit->getMatrix(matrix);
        EXPECT_TRUE(matrix == translation(0, 0, 9));
    }
    EXPECT_EQ(countOf(node.get()), 1u) << "a dropped record releases its node";
    EXPECT_EQ(countOf(static_cast<ZScene::Intersection*>(inner.get())), 1u);
}

// A translated mesh moves the hit point into the world; the normal stays as the
// triangle test found it, and nothing of the record can be changed.
TEST(HitRecord, AMeshHitPlacesItsPointByTheMatrixAndIsReadOnly)
{
    auto node = ZUtils::make<Thing>(), shader = ZUtils::make<Thing>();
    // The values are the local point, the normal, 4.5, the index 17, no mesh data and the shader.
    // The 4.5 is not read back in this test.
    ZScene::TriangleHit triangle{{1, 2, 3}, {0, 1, 0}, 4.5f, 17, nullptr, shader.get()};
    ZUtils::Ptr<ZScene::Intersection> hit =
        ZUtils::make<ZScene::MeshIntersection>(node.get(), triangle, translation(10, 20, 30));
    ZMath::Vec3<float> coord;
    hit->getCoord(coord);
    // 1 + 10, 2 + 20 and 3 + 30: the record answers with the placed point, not the local one it
    // was given.
    EXPECT_EQ(coord, ZMath::Vec3<float>(11, 22, 33));
    EXPECT_EQ(hit->getIndex(), 17u);
    // The pointer starts out holding a record, so finding it empty afterwards proves that the call
    // produced null.
    ZUtils::Ptr<ZScene::Intersection> sub = ZUtils::make<ZScene::IntersectionImpl>();
    EXPECT_EQ(hit->getSubIntersection(sub.put()), ZUtils::kSuccess);
    EXPECT_FALSE(sub) << "a triangle has no inner part";

    EXPECT_EQ(hit->setCoord(ZMath::Vec3<float>(0, 0, 0)), ZUtils::kFailure);
    EXPECT_EQ(hit->setIndex(1), ZUtils::kFailure);
    EXPECT_EQ(hit->setMatrix(ZMath::Matrix4f::identity), ZUtils::kFailure);
    EXPECT_EQ(hit->setNode(nullptr), ZUtils::kFailure);
    // By now sub is empty, so this passes null, and even that is refused.
    EXPECT_EQ(hit->setSubIntersection(sub.get()), ZUtils::kFailure);
    // Reading the point again shows that the refused setters left no partial change behind.
    hit->getCoord(coord);
    EXPECT_EQ(coord, ZMath::Vec3<float>(11, 22, 33));
    ZUtils::Ptr<ZUtils::Unknown> held;
    hit->getNode(held.put());
    EXPECT_EQ(held.get(), static_cast<ZUtils::Unknown*>(node.get()));

    ZMath::Vec3<float> normal;
    attribute(hit.get(), ZScene::kAttrNormal)->getVec3f(normal);
    EXPECT_EQ(normal, ZMath::Vec3<float>(0, 1, 0));
    // The attribute must agree with getCoord, so it too gives the world point and not (1, 2, 3).
    attribute(hit.get(), ZScene::kAttrCoord)->getVec3f(coord);
    EXPECT_EQ(coord, ZMath::Vec3<float>(11, 22, 33));
    EXPECT_EQ(attribute(hit.get(), ZScene::kAttrIndex)->getUInt(), 17u);
    ZUtils::Ptr<ZUtils::Unknown> object;
    attribute(hit.get(), ZScene::kAttrShader)->getUnknown(ZUtils::Unknown::kIID, object.putVoid());
    EXPECT_EQ(object.get(), static_cast<ZUtils::Unknown*>(shader.get()));
    // Before this call object still holds the shader, so the check below would catch an old
    // pointer left in place.
    attribute(hit.get(), ZScene::kAttrData)->getUnknown(ZUtils::Unknown::kIID, object.putVoid());
    EXPECT_FALSE(object) << "no mesh data was given";
    EXPECT_FALSE(ZUtils::succeeded(attribute(hit.get(), ZScene::kAttrNormal)->setVec3f(coord)));
}

// A released record's block serves the next record: the steady state of a query
// that makes and drops one hit per frame takes nothing from the allocator.
TEST(HitRecord, ReleasedRecordsAreRecycled)
{
    using PlainBlocks = ZScene::RecycledBlocks<ZScene::IntersectionImpl>;
    using MeshBlocks = ZScene::RecycledBlocks<ZScene::MeshIntersection>;
    // The temporary record dies at the end of this statement, so first is the address of a block
    // already back on the free list. It is only compared, never dereferenced.
    void* first = ZUtils::make<ZScene::IntersectionImpl>().get();
    size_t waiting = PlainBlocks::freeCount();
    // A lower bound, since other tests in the same process may have left blocks on the list.
    EXPECT_GE(waiting, 1u);
    for (int frame = 0; frame < 3; ++frame) {
        auto hit = ZUtils::make<ZScene::IntersectionImpl>();
        // The block freed last must be the one handed out next, even when others are waiting.
        EXPECT_EQ(static_cast<void*>(hit.get()), first) << "frame " << frame;
        // One block is in use while hit lives. It returns at the end of the iteration, so each
        // round starts from the same count.
        EXPECT_EQ(PlainBlocks::freeCount(), waiting - 1);
    }
    {
        // Two records alive together need two blocks. Both go back when the scope ends, which is
        // why at least two are waiting afterwards.
        auto a = ZUtils::make<ZScene::IntersectionImpl>(), b = ZUtils::make<ZScene::IntersectionImpl>();
        EXPECT_NE(a.get(), b.get());
    }
    EXPECT_GE(PlainBlocks::freeCount(), 2u);

    ZScene::TriangleHit triangle{{0, 0, 0}, {0, 0, 1}, 1.0f, 0, nullptr, nullptr};
    // Node, data and shader may all be null. As above, only the address of the dropped record is
    // kept.
    void* mesh = ZUtils::make<ZScene::MeshIntersection>(nullptr, triangle, ZMath::Matrix4f::identity).get();
    size_t meshWaiting = MeshBlocks::freeCount();
    auto again = ZUtils::make<ZScene::MeshIntersection>(nullptr, triangle, ZMath::Matrix4f::identity);
    EXPECT_EQ(static_cast<void*>(again.get()), mesh);
    EXPECT_EQ(MeshBlocks::freeCount(), meshWaiting - 1) << "each record class keeps its own list";
}

} // namespace
