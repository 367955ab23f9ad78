// The cylinder and the sphere: their unit meshes against the analytic shapes for a few
// tessellations, the placement between and at linked transforms, shader-chosen vertex
// fields, ray tests, clones and the stored forms; and the classes made by class id.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "CodecRoundTrip.h"
#include "CylinderImpl.h"
#include "MapCloneContext.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "SphereImpl.h"
#include "zrender/ShaderInstances.h"
#include "zrender/UndescribedShaderClass.h"
#include "zscene/CloneContext.h"
#include "zscene/Intersection.h"
#include "zscene/Transform.h"
#include "zscenerenderables/GeometryTools.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec2;
using ZMath::Vec3;
using ZUtils::Ptr;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kPrimitiveTolerance = 1e-5f;

// Compares component by component, so a failure names the axis as well as the vertex; the index
// serves the message alone.
void expectNear(const Vec3<float>& actual, const Vec3<float>& expected, const char* what, uint32_t vertex)
{
    EXPECT_NEAR(actual.x, expected.x, kPrimitiveTolerance) << what << " of vertex " << vertex;
    EXPECT_NEAR(actual.y, expected.y, kPrimitiveTolerance) << what << " of vertex " << vertex;
    EXPECT_NEAR(actual.z, expected.z, kPrimitiveTolerance) << what << " of vertex " << vertex;
}

struct PrimitiveVertex {
    Vec3<float> position;
    Vec3<float> normal;
    Vec2<float> texture;
};

// Reads by semantic through the mesh's interface and not from raw bytes, so it works for any
// vertex layout the mesh was built with.
PrimitiveVertex vertexOf(ZScene::IndexedMeshData* mesh, uint32_t index)
{
    PrimitiveVertex vertex;
    mesh->getVertexField(index, ZScene::kSemanticPosition, 0, vertex.position);
    mesh->getVertexField(index, ZScene::kSemanticNormal, 0, vertex.normal);
    mesh->getVertexField(index, ZScene::kSemanticTexture, 0, vertex.texture);
    return vertex;
}

// Every triangle of `mesh` faces away from `inside` (counter-clockwise seen from
// outside) and has an area.
void expectFacingOut(ZScene::IndexedMeshData* mesh, const Vec3<float>& inside)
{
    for (uint32_t triangle = 0; triangle < mesh->getTriangleCount(); ++triangle) {
        uint32_t a = 0, b = 0, c = 0;
        ASSERT_EQ(mesh->getTriangle(triangle, a, b, c), ZUtils::kSuccess);
        Vec3<float> p0 = vertexOf(mesh, a).position;
        Vec3<float> p1 = vertexOf(mesh, b).position;
        Vec3<float> p2 = vertexOf(mesh, c).position;
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the area.
        Vec3<float> facing = ZMath::cross(p1 - p0, p2 - p0);
        Vec3<float> centre = (p0 + p1 + p2) * (1.0f / 3.0f);
        // Strictly greater than zero: a triangle turned inwards gives a negative value and one
        // without area gives zero, so both fail. The test suits convex shapes with `inside` within
        // them.
        EXPECT_GT(ZMath::dot(facing, centre - inside), 0.0f) << "triangle " << triangle;
    }
}

// A transform at `position`, updated, as the source of a world matrix input.
Ptr<ZScene::Transform> transformAt(const Vec3<float>& position, const Vec3<float>& scale = {1, 1, 1})
{
    auto transform = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    // Callers have to check for null, which is what a failed creation gives.
    if (!transform)
        return nullptr;
    transform->setPosition(position);
    transform->setScale(scale);
    ZScene::UpdateState state;
    // The world matrix is worked out in the update; a primitive linked before it would not see the
    // position and scale just set.
    transform->update(nullptr, state, 0);
    return transform;
}

// A shader class that draws in no phase and lists the given vertex fields
// (semantic, optional).
class FieldsClass final : public ZRender::UndescribedShaderClass<ZUtils::Implement<ZRender::ShaderClass>> {
public:
    // The order of the list is kept, as it can decide which fields a sphere builds.
    explicit FieldsClass(std::vector<std::pair<uint32_t, bool>> fields) : mFields(std::move(fields)) {}

    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override
    {
        // An empty collector is made just for a caller that brought none, and ownership passes to
        // that caller. A collector already there stays as it is, since there is no phase to add.
        if (!*collector) {
            ZUtils::CUInt32Collector made;
            *collector = made.detach();
        }
        return ZUtils::kSuccess;
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t, ZDraw::Shader**,
                              ZUtils::Unknown**, bool&) override
    {
        // kFalse fits a class that lists no phases: there is nothing to begin.
        return ZUtils::kFalse;
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown*) override
    {
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }
    uint32_t getFieldCount() override { return static_cast<uint32_t>(mFields.size()); }
    ZUtils::Result getField(uint32_t index, uint32_t& type, uint32_t& usage, uint32_t& usageIndex,
                            bool& optional) override
    {
        type = 0;
        // The semantic goes out as the usage. at() throws for an index past the list instead of
        // reading beyond it.
        usage = mFields.at(index).first;
        usageIndex = 0;
        optional = mFields.at(index).second;
        return ZUtils::kSuccess;
    }
    ZUtils::Result prepare(ZDraw::Renderer*) override { return ZUtils::kSuccess; }
    bool isSupported(ZDraw::Renderer*) override { return true; }

private:
    std::vector<std::pair<uint32_t, bool>> mFields;
};

struct PrimitivesTest : RenderablesTest::NullDeviceTest {
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(NullDeviceTest::SetUp());
        root = ZUtils::make<RenderablesTest::Root>();
        meshContext = ZUtils::make<RenderablesTest::RecordingContext>();
        // The root passes this context on for the drawing of meshes, so it must be in place before
        // the first schedule().
        root->meshContext = meshContext.get();
    }
    void TearDown() override { NullDeviceTest::TearDown(); }
    // Schedules the node once (which builds its mesh); the node's result.
    ZUtils::Result schedule(ZRender::Renderable* node)
    {
        // Reset for each call, so that a world matrix left by an earlier drawing cannot shift the
        // node.
        device->setState(ZDraw::StateWorldMatrix, 0, ZMath::Matrix4f::identity);
        root->part = node;
        EXPECT_EQ(context->render(root.get()), ZUtils::kSuccess);
        return root->scheduled;
    }

    // A primitive of the given tessellation, updated and scheduled once.
    template <class Primitive>
    Ptr<Primitive> built(uint32_t rings, uint32_t sections)
    {
        auto node = ZUtils::make<Primitive>(nullptr);
        // The divisions are set before the scheduling that builds the mesh; a change afterwards
        // would throw the mesh away again.
        node->setRings(rings);
        node->setSections(sections);
        ZScene::UpdateState state;
        // The sphere's scheduling tests its box against the view, and the box is worked out in the
        // update.
        node->update(nullptr, state, 0);
        EXPECT_EQ(schedule(node.get()), ZUtils::kSuccess);
        return node;
    }

    Ptr<RenderablesTest::Root> root;
    Ptr<RenderablesTest::RecordingContext> meshContext;
};

TEST_F(PrimitivesTest, TheCylinderMeshIsTheUnitCylinderWithBandedCapsAndASeamColumn)
{
    struct Case {
        // The last two are the divisions the mesh is really built with, once the requested ones
        // have been brought into range.
        uint32_t rings, sections, builtRings, builtSections;
    };
    // Fewer than 3 sections become 3, 0 rings become 1, and a huge ring count is cut to
    // kMostPrimitiveDivisions, which keeps the vertex count from overflowing.
    for (Case c : {Case{16, 16, 16, 16}, Case{3, 2, 3, 3}, Case{0, 5, 1, 5}, Case{2, 7, 2, 7},
                   Case{0xFFFFFFFFu, 4, ZScene::kMostPrimitiveDivisions, 4}}) {
        SCOPED_TRACE(testing::Message() << c.rings << " rings, " << c.sections << " sections");
        auto node = built<ZScene::CylinderImpl>(c.rings, c.sections);
        ZScene::IndexedMeshData* mesh = node->mesh();
        ASSERT_TRUE(mesh);
        const uint32_t n = c.builtSections, rings = c.builtRings, caps = ZScene::CylinderImpl::kCapRings;
        // Two cap centres, two caps of caps + 1 circles with n vertices each, and rings + 1 side
        // rows of n + 1. For 16 by 16 with kCapRings = 3: 2 + 128 + 289 = 419.
        ASSERT_EQ(mesh->getVertexCount(), 2 + 2 * n * (caps + 1) + (rings + 1) * (n + 1));
        // A fan of n triangles round each cap centre, two triangles per section in each cap band
        // on both caps, and two per section in each side band. For 16 by 16: 32 + 192 + 512 = 736.
        ASSERT_EQ(mesh->getTriangleCount(), 2 * n + 4 * n * caps + 2 * n * rings);
        if (c.rings == 16 && c.sections == 16) {
            EXPECT_EQ(mesh->getVertexCount(), 419u);
            EXPECT_EQ(mesh->getTriangleCount(), 736u);
        }
        Ptr<ZRender::Shader> drawn;
        EXPECT_EQ(mesh->getShader(drawn.put()), ZUtils::kSuccess);
        EXPECT_TRUE(drawn) << "the default shader draws a cylinder without one";

        // Angle 0 points along +y and grows towards +x, hence sin for x and cos for y below.
        auto angle = [&](uint32_t s) { return static_cast<float>(s) * 2.0f * kPi / static_cast<float>(n); };
        // The caps: centres, then the rings at a quarter, half, three quarters and all
        // of the radius, top before bottom; flat normals, texture by x and y.
        for (uint32_t k = 0; k <= caps; ++k)
            for (uint32_t s = 0; s < n; ++s)
                for (uint32_t bottom = 0; bottom < 2; ++bottom) {
                    // Top and bottom vertices alternate behind the two centres. With n = 16,
                    // circle 1, section 2 at the bottom is 2 + 2 * 18 + 1 = 39.
                    uint32_t index = 2 + 2 * (k * n + s) + bottom;
                    float radius = static_cast<float>(k + 1) / 4.0f;
                    PrimitiveVertex v = vertexOf(mesh, index);
                    Vec3<float> expected(radius * std::sin(angle(s)), radius * std::cos(angle(s)),
                                         bottom ? 0.0f : 1.0f);
                    expectNear(v.position, expected, "cap position", index);
                    expectNear(v.normal, Vec3<float>(0, 0, bottom ? -1.0f : 1.0f), "cap normal", index);
                    // The disc is fitted into the unit square: x from -1 to 1 becomes 0 to 1, and
                    // y is flipped, so that y = 1 lands at v = 0.
                    EXPECT_NEAR(v.texture.x, (expected.x + 1) / 2, kPrimitiveTolerance);
                    EXPECT_NEAR(v.texture.y, (1 - expected.y) / 2, kPrimitiveTolerance);
                }
        expectNear(vertexOf(mesh, 0).position, Vec3<float>(0, 0, 1), "top centre", 0);
        expectNear(vertexOf(mesh, 1).position, Vec3<float>(0, 0, 0), "bottom centre", 1);
        // The side, row 0 at the top; column n repeats column 0 with u = 1.
        const uint32_t sideStart = 2 + 2 * n * (caps + 1);
        // A row has n + 1 columns because the vertex at the seam needs both u = 0 and u = 1. With
        // a shared vertex the last section would run back through the whole texture.
        for (uint32_t i = 0; i <= rings; ++i)
            for (uint32_t s = 0; s <= n; ++s) {
                uint32_t index = sideStart + i * (n + 1) + s;
                PrimitiveVertex v = vertexOf(mesh, index);
                float z = 1.0f - static_cast<float>(i) / static_cast<float>(rings);
                expectNear(v.position, Vec3<float>(std::sin(angle(s)), std::cos(angle(s)), z), "side position", index);
                expectNear(v.normal, Vec3<float>(std::sin(angle(s)), std::cos(angle(s)), 0), "side normal", index);
                EXPECT_NEAR(v.texture.x, static_cast<float>(s) / static_cast<float>(n), kPrimitiveTolerance) << index;
                EXPECT_NEAR(v.texture.y, 1.0f - z, kPrimitiveTolerance) << index;
            }
        // The reference point is the middle of the axis, which lies inside the side and between
        // the caps.
        expectFacingOut(mesh, Vec3<float>(0, 0, 0.5f));
    }
}

TEST_F(PrimitivesTest, TheCylinderSpansItsTwoLinkedPositions)
{
    auto node = ZUtils::make<ZScene::CylinderImpl>(nullptr);
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    EXPECT_EQ(node->getLength(), 0.0f) << "unlinked inputs are both the identity";
    EXPECT_EQ(node->upAxis(), Vec3<float>(1, 0, 0)) << "the direction is +y when the ends meet";
    // The z row carries the length, which is 0 here, while the radius still spans the other two
    // rows.
    EXPECT_EQ(node->localMatrix()[2], ZMath::Vec4f(0, 0, 0, 0)) << "flattened to a disc";

    auto start = transformAt(Vec3<float>(1, 2, 3));
    auto end = transformAt(Vec3<float>(1, 2, 7));
    ASSERT_TRUE(start && end);
    // Input 0 places the z = 0 end of the unit mesh and input 1 the z = 1 end.
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, start.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 1, end.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kSuccess);
    // There are just two world matrix inputs, and the radius cannot be linked as one; both
    // attempts are turned away.
    EXPECT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 2, end.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    EXPECT_EQ(node->setInput(ZScene::kAttrRadius, 0, end.get(), ZScene::kAttrWorldMatrix, 0), ZUtils::kFailure);
    Ptr<ZScene::Node> linked;
    ASSERT_EQ(node->getInput(ZScene::kAttrWorldMatrix, 1, linked.put(), nullptr, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(linked.get(), static_cast<ZScene::Node*>(end.get()));
    node->setRadius(0.5f);
    node->update(nullptr, state, 0);
    // From (1, 2, 3) to (1, 2, 7) the distance is 4.
    EXPECT_FLOAT_EQ(node->getLength(), 4.0f);
    // The length follows from the two linked positions, so it cannot be set.
    EXPECT_EQ(node->setLength(2.0f), ZUtils::kNotImplemented);
    // Along z the least aligned world axis is x (the first of x and y).
    EXPECT_EQ(node->upAxis(), Vec3<float>(1, 0, 0));
    // A point (x, y, z) of the unit cylinder lands at start + r x side + r y up + L z d.
    auto place = [&](const Vec3<float>& p) {
        // Points are row vectors multiplied from the left, so the rows of the matrix are the side,
        // the up axis, the direction and the start.
        ZMath::Vec4f out = ZMath::Vec4f(p, 1.0f) * node->localMatrix();
        return Vec3<float>(out.x, out.y, out.z);
    };
    expectNear(place(Vec3<float>(0, 0, 1)), Vec3<float>(1, 2, 7), "end", 0);
    expectNear(place(Vec3<float>(0, 1, 0)), Vec3<float>(1.5f, 2, 3), "up", 0);
    // The side is up cross direction, x cross z = -y. Half the radius-scaled path is easy to
    // follow: y = 2 - 0.5 = 1.5, and z = 3 + 0.5 * 4 = 5.
    expectNear(place(Vec3<float>(1, 0, 0.5f)), Vec3<float>(1, 1.5f, 5), "side", 0);
    EXPECT_NEAR(state.box.min.z, 3.0f, kPrimitiveTolerance);
    EXPECT_NEAR(state.box.max.z, 7.0f, kPrimitiveTolerance);
    // Across the axis the box is two radii wide.
    EXPECT_NEAR(state.box.max.x - state.box.min.x, 1.0f, kPrimitiveTolerance);

    // Turning the end towards x keeps the up axis until it comes within about 18 degrees.
    end->setPosition(Vec3<float>(1 + 4 * std::sin(1.2f), 2, 3 + 4 * std::cos(1.2f)));
    // The transform first, then the node: the cylinder reads the world matrix that the transform's
    // update has just written.
    end->update(nullptr, state, 0);
    node->update(nullptr, state, 0);
    // The y axis would be less aligned already, but the old axis is kept while it still serves.
    // Choosing afresh at each update could make the cylinder jump about its axis.
    EXPECT_EQ(node->upAxis(), Vec3<float>(1, 0, 0)) << "|cos| = sin 1.2 = 0.93";
    end->setPosition(Vec3<float>(1 + 4 * std::sin(1.3f), 2, 3 + 4 * std::cos(1.3f)));
    end->update(nullptr, state, 0);
    node->update(nullptr, state, 0);
    // cos 18 degrees is about 0.95: 0.93 is still below it and 0.96 is past it, so the axis is
    // chosen anew and y, at a right angle to the direction, wins.
    EXPECT_EQ(node->upAxis(), Vec3<float>(0, 1, 0)) << "|cos| = sin 1.3 = 0.96";

    // A ray across the placed cylinder hits its side, half a unit from the axis.
    ASSERT_EQ(schedule(node.get()), ZUtils::kSuccess);
    Ptr<ZScene::Intersection> hit;
    ZMath::Vec4f middle = ZMath::Vec4f(Vec3<float>(0, 0, 0.5f), 1.0f) * node->localMatrix();
    Vec3<float> centre(middle.x, middle.y, middle.z);
    // The up axis is y now and column 0 of the side lies along it, so this ray along y meets the
    // flat-sided mesh at an edge, at the full radius, and not at the slightly nearer middle of a
    // flat face.
    ASSERT_EQ(node->intersect(ZMath::Rayf(centre + Vec3<float>(0, 5, 0), centre - Vec3<float>(0, 5, 0)), 1, nullptr,
                              hit.put()),
              ZUtils::kSuccess);
    Vec3<float> point;
    hit->getCoord(point);
    EXPECT_NEAR(point.y, centre.y + 0.5f, 1e-4f);
}

TEST_F(PrimitivesTest, TheRadiusKeepsTheMeshAndRingsOrSectionsRebuildIt)
{
    auto cylinder = ZUtils::make<ZScene::CylinderImpl>(nullptr);
    auto sphere = ZUtils::make<ZScene::SphereImpl>(nullptr);
    Ptr<ZScene::Intersection> hit;
    ZMath::Rayf ray(Vec3<float>(0, 0, 5), Vec3<float>(0, 0, -5));
    // Ray tests use the built mesh, and it is the scheduling that builds it, so before the first
    // one there is nothing to hit.
    EXPECT_EQ(cylinder->intersect(ray, 1, nullptr, hit.put()), ZUtils::kFalse) << "no mesh yet";
    EXPECT_EQ(sphere->intersect(ray, 1, nullptr, hit.put()), ZUtils::kFalse) << "no mesh yet";
    ZScene::UpdateState state;
    // Just the sphere needs its box before it is scheduled, because it is tested against the view.
    sphere->update(nullptr, state, 0);
    ASSERT_EQ(schedule(cylinder.get()), ZUtils::kSuccess);
    ASSERT_EQ(schedule(sphere.get()), ZUtils::kSuccess);
    ZScene::IndexedMeshData* cylinderMesh = cylinder->mesh();
    ZScene::IndexedMeshData* sphereMesh = sphere->mesh();
    // The radius goes into the local matrix; the mesh has unit size whatever the radius, so the
    // same object can stay.
    cylinder->setRadius(3.0f);
    sphere->setRadius(3.0f);
    EXPECT_EQ(cylinder->mesh(), cylinderMesh);
    EXPECT_EQ(sphere->mesh(), sphereMesh);
    cylinder->setSections(5);
    sphere->setRings(4);
    // The mesh is dropped in the setter itself and stays null until the next scheduling builds
    // another.
    EXPECT_EQ(cylinder->mesh(), nullptr);
    EXPECT_EQ(sphere->mesh(), nullptr);
    schedule(cylinder.get());
    schedule(sphere.get());
    // 10 in the fans, 60 in the cap bands and 160 on the side, with the 16 rings left at their
    // default.
    EXPECT_EQ(cylinder->mesh()->getTriangleCount(), 2u * 5 + 4 * 5 * 3 + 2 * 5 * 16);
    // Through the attribute the same.
    Ptr<ZShell::Attribute> sections;
    ASSERT_EQ(sphere->getAttribute(ZScene::kAttrSections, 0, sections.put()), ZUtils::kSuccess);
    // A write through the attribute has to drop the mesh just as the setter does, or the old
    // tessellation would go on being drawn.
    ASSERT_EQ(sections->setUInt(6), ZUtils::kSuccess);
    EXPECT_EQ(sphere->getSections(), 6u);
    EXPECT_EQ(sphere->mesh(), nullptr);
}

TEST_F(PrimitivesTest, TheSphereMeshIsTheUnitSphereWithOutwardTriangles)
{
    struct Case {
        uint32_t rings, sections;
    };
    for (Case c : {Case{16, 16}, Case{2, 3}, Case{5, 8}}) {
        SCOPED_TRACE(testing::Message() << c.rings << " rings, " << c.sections << " sections");
        auto node = built<ZScene::SphereImpl>(c.rings, c.sections);
        ZScene::IndexedMeshData* mesh = node->mesh();
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->getFieldCount(), 3u) << "position, normal and texture without a shader";
        // One more row than rings and one more column than sections: both poles have a full row,
        // and the seam is doubled for the texture. 16 by 16 gives 289.
        ASSERT_EQ(mesh->getVertexCount(), (c.rings + 1) * (c.sections + 1));
        // A band has two triangles per section, but the two bands at the poles have one each. For
        // 2 rings and 3 sections that is 3 + 3 = 6, equal to 2 * 3 * 1.
        EXPECT_EQ(mesh->getTriangleCount(), 2 * c.sections * (c.rings - 1)) << "no triangles of no area at the poles";
        for (uint32_t index = 0; index < mesh->getVertexCount(); ++index) {
            PrimitiveVertex v = vertexOf(mesh, index);
            // The expected position is derived from the vertex's own texture coordinates, so the
            // two are checked against each other: v runs from the +z pole to the -z pole, u turns
            // from +y towards +x.
            float polar = kPi * v.texture.y;
            float around = 2 * kPi * v.texture.x;
            expectNear(
                v.position,
                Vec3<float>(std::sin(polar) * std::sin(around), std::sin(polar) * std::cos(around), std::cos(polar)),
                "position", index);
            // On a unit sphere about the origin the outward normal is the position itself.
            expectNear(v.normal, v.position, "normal", index);
            EXPECT_NEAR(v.position.length(), 1.0f, kPrimitiveTolerance);
        }
        expectFacingOut(mesh, Vec3<float>(0, 0, 0));
    }
}

TEST_F(PrimitivesTest, TheSphereBoxUsesTheRadiusAsGivenAtItsParentPosition)
{
    auto node = ZUtils::make<ZScene::SphereImpl>(nullptr);
    node->setRadius(2.0f);
    for (float scale : {1.0f, 3.0f}) {
        // The same radius under two parent scales separates the two uses of it: the box takes just
        // the parent's position, the matrix takes its scale as well.
        auto parent = transformAt(Vec3<float>(10, 0, 0), Vec3<float>(scale, scale, scale));
        ASSERT_TRUE(parent);
        ASSERT_EQ(node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0),
                  ZUtils::kSuccess);
        ZScene::UpdateState state;
        node->update(nullptr, state, 0);
        EXPECT_TRUE(state.hasBox);
        // Centre 10 with radius 2 gives 8 to 12 along x for both scales.
        EXPECT_EQ(state.box, ZMath::Box3f(8, -2, -2, 12, 2, 2)) << "scale " << scale;
        EXPECT_FLOAT_EQ(node->localMatrix()[0].x, 2.0f * scale) << "the mesh is drawn scaled by the parent";
    }
}

TEST_F(PrimitivesTest, TheSphereShaderChoosesWhiteColoursOrATangentFrame)
{
    using Fields = std::vector<std::pair<uint32_t, bool>>;
    // The extra fields expected beside position, normal and texture.
    enum Expect { none, colors, tangents };
    const uint32_t tangent = ZScene::kSemanticTangent, binormal = ZScene::kSemanticBinormal,
                   color = ZScene::kSemanticColor;
    struct Case {
        Fields fields;
        Expect expect;
    };
    // Between a required colour and a required tangent the first in the list decides. An optional
    // tangent gives way to a colour behind it, and an optional binormal alone adds nothing.
    for (const Case& c :
         {Case{{{color, false}, {tangent, false}}, colors}, Case{{{tangent, false}, {color, false}}, tangents},
          Case{{{tangent, true}, {color, true}}, colors}, Case{{{binormal, true}}, none}}) {
        SCOPED_TRACE(testing::Message() << "expect " << c.expect);
        ZRender::CRawShader shader;
        ASSERT_TRUE(shader);
        // The class is in place before the scheduling, since the fields are chosen when the mesh
        // is built.
        shader->setShaderClass(ZUtils::make<FieldsClass>(c.fields).get());
        auto node = ZUtils::make<ZScene::SphereImpl>(nullptr);
        node->setShader(shader.get());
        ZScene::UpdateState state;
        node->update(nullptr, state, 0);
        ASSERT_EQ(schedule(node.get()), ZUtils::kSuccess);
        ZScene::IndexedMeshData* mesh = node->mesh();
        ASSERT_TRUE(mesh);
        uint8_t type = 0;
        EXPECT_EQ(mesh->findField(ZScene::kSemanticColor, 0, type) == ZUtils::kSuccess, c.expect == colors);
        EXPECT_EQ(mesh->findField(ZScene::kSemanticTangent, 0, type) == ZUtils::kSuccess, c.expect == tangents);
        // Tangent and binormal come as a pair, although the shader class asked for the tangent
        // alone.
        EXPECT_EQ(mesh->findField(ZScene::kSemanticBinormal, 0, type) == ZUtils::kSuccess, c.expect == tangents);
        for (uint32_t index = 0; index < mesh->getVertexCount(); ++index) {
            PrimitiveVertex v = vertexOf(mesh, index);
            if (c.expect == colors) {
                ZMath::Color4b white;
                mesh->getVertexField(index, ZScene::kSemanticColor, 0, white);
                EXPECT_EQ(white, ZMath::Color4b(255, 255, 255, 255));
            }
            // At a pole the columns of the row share one point, so there is no single direction
            // along u to compare with.
            bool pole = std::fabs(v.position.z) > 0.999f;
            if (c.expect != tangents || pole)
                continue;
            // Along u the sphere turns about z, along v it runs from pole to pole; the
            // frames of the flat triangles next to the poles lean up to about 12 degrees.
            float polar = kPi * v.texture.y;
            float around = 2 * kPi * v.texture.x;
            // The derivative of the position by the angle around the axis, brought to unit length:
            // at around = 0 it points along +x.
            Vec3<float> alongU(std::cos(around), -std::sin(around), 0);
            // The derivative by the polar angle, which has unit length already: on the equator it
            // points along -z, towards the far pole.
            Vec3<float> alongV(std::cos(polar) * std::sin(around), std::cos(polar) * std::cos(around),
                               -std::sin(polar));
            Vec3<float> t, b;
            mesh->getVertexField(index, ZScene::kSemanticTangent, 0, t);
            mesh->getVertexField(index, ZScene::kSemanticBinormal, 0, b);
            EXPECT_NEAR(t.length(), 1.0f, 1e-4f);
            EXPECT_NEAR(ZMath::dot(t, v.normal), 0.0f, 1e-4f);
            // 0.97 is the cosine of about 14 degrees, just enough to let the 12 degrees near the
            // poles through.
            EXPECT_GT(ZMath::dot(t, alongU), 0.97f) << "tangent of vertex " << index;
            EXPECT_NEAR(ZMath::dot(b, v.normal), 0.0f, 1e-4f);
            EXPECT_GT(ZMath::dot(b, alongV), 0.97f) << "binormal of vertex " << index;
        }
    }
    // The fields stay those of the build when the shader changes afterwards.
    auto node = ZUtils::make<ZScene::SphereImpl>(nullptr);
    ZScene::UpdateState state;
    node->update(nullptr, state, 0);
    ASSERT_EQ(schedule(node.get()), ZUtils::kSuccess);
    ZRender::CRawShader shader;
    // A required colour: at build time this class would have added a fourth field.
    shader->setShaderClass(ZUtils::make<FieldsClass>(Fields{{color, false}}).get());
    node->setShader(shader.get());
    schedule(node.get());
    EXPECT_EQ(node->mesh()->getFieldCount(), 3u);
    Ptr<ZRender::Shader> drawn;
    node->mesh()->getShader(drawn.put());
    // The new shader is used for the drawing all the same, with the mesh as it was built.
    EXPECT_EQ(drawn.get(), static_cast<ZRender::Shader*>(shader.get()));
}

TEST_F(PrimitivesTest, TheSphereIsAlwaysTestedAgainstTheViewAndBothDrawRenormalised)
{
    auto sphere = ZUtils::make<ZScene::SphereImpl>(nullptr);
    auto aside = transformAt(Vec3<float>(10, 0, 0));
    ASSERT_TRUE(aside);
    sphere->setInput(ZScene::kAttrWorldMatrix, 0, aside.get(), ZScene::kAttrWorldMatrix, 0);
    // At x = 10 with radius 2 the box runs from 8 to 12, well outside the view.
    sphere->setRadius(2.0f);
    ZScene::UpdateState state;
    sphere->update(nullptr, state, 0);
    // Identity view and projection: the view is the cube (-1, -1, 0)-(1, 1, 1).
    EXPECT_EQ(sphere->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse)
        << "no visibility test asked for, outside all the same";
    // The mesh exists even though the sphere was not queued, so the build does not depend on the
    // outcome of the view test.
    EXPECT_TRUE(sphere->mesh()) << "built before the test";

    auto cylinder = ZUtils::make<ZScene::CylinderImpl>(nullptr);
    cylinder->setRadius(2.0f);
    cylinder->update(nullptr, state, 0);
    // Both are reached through their RenderableContext side, so one loop checks the same behaviour
    // for the two classes.
    for (ZRender::RenderableContext* node : {static_cast<ZRender::RenderableContext*>(sphere.get()),
                                             static_cast<ZRender::RenderableContext*>(cylinder.get())}) {
        // Starts as false, so that both the switch to true and the return to the old value can be
        // seen.
        device->setState(ZDraw::StateRenormalize, 0, false);
        ASSERT_EQ(node->applyContext(context.get(), device.get(), nullptr), ZUtils::kSuccess);
        bool renormalize = false;
        device->getState(ZDraw::StateRenormalize, 0, renormalize);
        // The local matrix stretches the unit normals by the radius, here to length 2, which would
        // spoil the lighting unless they are brought back to length 1.
        EXPECT_TRUE(renormalize);
        ZMath::Matrix4f world;
        device->getState(ZDraw::StateWorldMatrix, 0, world);
        EXPECT_FLOAT_EQ(Vec3<float>(world[0].x, world[0].y, world[0].z).length(), 2.0f)
            << "the local matrix, scaled by the radius";
        // Restoring has to follow the apply of the same node, as it puts back the states found at
        // that time.
        node->restoreContext(context.get(), device.get(), nullptr);
        device->getState(ZDraw::StateRenormalize, 0, renormalize);
        EXPECT_FALSE(renormalize);
    }
}

TEST_F(PrimitivesTest, ClonesCopyTheSettingsAndRemapTheLinksButNotTheMesh)
{
    // The first is given a copy in the clone context and the third is not, so the cylinder has one
    // link of each kind.
    auto inside = transformAt(Vec3<float>(0, 0, 0));
    auto insideCopy = transformAt(Vec3<float>(0, 0, 1));
    auto outside = transformAt(Vec3<float>(0, 0, 5));
    ASSERT_TRUE(inside && insideCopy && outside);
    ZRender::CRawShader shader;
    auto cylinder = ZUtils::make<ZScene::CylinderImpl>(nullptr);
    cylinder->setRadius(0.5f);
    cylinder->setRings(3);
    cylinder->setSections(4);
    cylinder->setShader(shader.get());
    cylinder->setInput(ZScene::kAttrWorldMatrix, 0, inside.get(), ZScene::kAttrWorldMatrix, 0);
    cylinder->setInput(ZScene::kAttrWorldMatrix, 1, outside.get(), ZScene::kAttrWorldMatrix, 0);
    auto sphere = ZUtils::make<ZScene::SphereImpl>(nullptr);
    sphere->setRadius(0.5f);
    sphere->setInput(ZScene::kAttrWorldMatrix, 0, inside.get(), ZScene::kAttrWorldMatrix, 0);
    ZScene::UpdateState state;
    cylinder->update(nullptr, state, 0);
    sphere->update(nullptr, state, 0);
    // Builds both meshes, so that a null mesh in the copies shows that it was not taken over.
    schedule(cylinder.get());
    schedule(sphere.get());

    // From here on this name hides the fixture's render context, while schedule() still uses the
    // fixture's own.
    auto context = ZUtils::make<RenderablesTest::MapCloneContext>();
    context->addMapping(static_cast<ZScene::Node*>(inside.get()), static_cast<ZScene::Node*>(insideCopy.get()));
    Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(cylinder->clone(context.get(), made.put()), ZUtils::kSuccess);
    Ptr<ZScene::Cylinder> copy;
    // Asks the clone for its Cylinder interface first; the cast to the class comes after, for
    // mesh().
    ASSERT_EQ(copy.query(made.get()), ZUtils::kSuccess);
    auto* cylinderCopy = dynamic_cast<ZScene::CylinderImpl*>(copy.get());
    ASSERT_TRUE(cylinderCopy);
    EXPECT_EQ(cylinderCopy->getRadius(), 0.5f);
    EXPECT_EQ(cylinderCopy->getRings(), 3u);
    EXPECT_EQ(cylinderCopy->getSections(), 4u);
    Ptr<ZRender::Shader> held;
    cylinderCopy->getShader(held.put());
    EXPECT_EQ(held.get(), static_cast<ZRender::Shader*>(shader.get()));
    EXPECT_EQ(cylinderCopy->mesh(), nullptr);
    Ptr<ZScene::Node> start, end;
    cylinderCopy->getInput(ZScene::kAttrWorldMatrix, 0, start.put(), nullptr, nullptr);
    cylinderCopy->getInput(ZScene::kAttrWorldMatrix, 1, end.put(), nullptr, nullptr);
    EXPECT_EQ(start.get(), static_cast<ZScene::Node*>(insideCopy.get())) << "a link into the copied subtree";
    EXPECT_EQ(end.get(), static_cast<ZScene::Node*>(outside.get())) << "a link out of it";
    // The copy spans z = 1 to z = 5, while the original spans 5 units from z = 0, so the length
    // too follows the remapped link.
    EXPECT_FLOAT_EQ(cylinderCopy->getLength(), 4.0f);

    ASSERT_EQ(sphere->clone(context.get(), made.put()), ZUtils::kSuccess);
    // Unlike the cylinder above, the sphere is reached by a cast through the Cloneable base that
    // clone() hands out.
    auto* sphereCopy = dynamic_cast<ZScene::SphereImpl*>(static_cast<ZScene::Cloneable*>(made.get()));
    ASSERT_TRUE(sphereCopy);
    EXPECT_EQ(sphereCopy->getRadius(), 0.5f);
    EXPECT_EQ(sphereCopy->mesh(), nullptr);
    Ptr<ZScene::Node> parent;
    sphereCopy->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), nullptr, nullptr);
    EXPECT_EQ(parent.get(), static_cast<ZScene::Node*>(insideCopy.get()));
}

TEST_F(PrimitivesTest, CylindersAndSpheresRoundTripThroughBothCodecs)
{
    auto cylinder = ZUtils::make<ZScene::CylinderImpl>(nullptr);
    // The values differ from the defaults of 1, 16 and 16, so a field that was not stored would
    // show in the copy.
    cylinder->setRadius(2.5f);
    cylinder->setRings(5);
    cylinder->setSections(7);
    auto sphere = ZUtils::make<ZScene::SphereImpl>(nullptr);
    sphere->setRadius(0.25f);
    sphere->setRings(9);
    sphere->setSections(11);
    // Generic, as the cylinder and the sphere share these getters but are compared through their
    // own types.
    auto expectSame = [](auto* copy, auto* original) {
        EXPECT_EQ(copy->getRadius(), original->getRadius());
        EXPECT_EQ(copy->getRings(), original->getRings());
        EXPECT_EQ(copy->getSections(), original->getSections());
    };
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        // Fresh copies for each codec, so that values read by the first cannot stand in for a
        // failed read by the second.
        auto cylinderCopy = ZUtils::make<ZScene::CylinderImpl>(nullptr);
        auto sphereCopy = ZUtils::make<ZScene::SphereImpl>(nullptr);
        for (auto pair : {std::pair<ZIO::Persistent*, ZIO::Persistent*>{cylinder.get(), cylinderCopy.get()},
                          {sphere.get(), sphereCopy.get()}}) {
            // Named apart: clang before 16 cannot capture a structured binding.
            ZIO::Persistent* original = pair.first;
            ZIO::Persistent* copy = pair.second;
            // Reading has to use the same grouping and the same version as this writing, or the
            // fields would not be found again.
            std::string bytes = RenderablesTest::writeFields(
                codec, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, original, 1); });
            ASSERT_FALSE(bytes.empty());
            ASSERT_EQ(RenderablesTest::readFields(
                          codec, bytes, [&](ZIO::Codec* c) { return RenderablesTest::persistGrouped(c, copy, 1); }),
                      ZUtils::kSuccess);
            // The copy has been filled already, so the refused version must also leave its values
            // alone: they are compared after this loop.
            EXPECT_EQ(RenderablesTest::readFields(codec, bytes, [&](ZIO::Codec* c) { return copy->persist(c, 2); }),
                      ZUtils::kFailure)
                << "only version 1";
        }
        expectSame(cylinderCopy.get(), cylinder.get());
        expectSame(sphereCopy.get(), sphere.get());
    }
}

TEST_F(PrimitivesTest, ThePrimitivesAndTheirGeometryToolsAreMadeByClassId)
{
    // Created through the class id and not by the constructor, so the registration of the class is
    // checked too.
    auto cylinder = ZTest::create<ZScene::Cylinder>(ZScene::CCylinder::kCLSID);
    ASSERT_TRUE(cylinder);
    EXPECT_EQ(cylinder->getRadius(), 1.0f);
    // The triangle count in the rebuild test relies on this default of 16 rings.
    EXPECT_EQ(cylinder->getRings(), 16u);
    EXPECT_EQ(cylinder->getSections(), 16u);
    auto sphere = ZTest::create<ZScene::Sphere>(ZScene::CSphere::kCLSID);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->getRings(), 16u);
    // The helpers that lay out vertices and texture coordinates have class ids of their own, so
    // each can be created without a primitive.
    EXPECT_TRUE(ZTest::create<ZDraw::TexCoordMapper>(ZDraw::CDiscTexCoordMapper::kCLSID));
    EXPECT_TRUE(ZTest::create<ZDraw::TexCoordMapper>(ZDraw::CCylinderTexCoordMapper::kCLSID));
    EXPECT_TRUE(ZTest::create<ZDraw::RowTexCoordMapper>(ZDraw::CCylinderRowTexCoordMapper::kCLSID));
    EXPECT_TRUE(ZTest::create<ZDraw::MeshGenerator>(ZDraw::CSphereMeshGenerator::kCLSID));
}

} // namespace
