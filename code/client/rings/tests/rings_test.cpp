// The ring on the null device: the surface and depth meshes it builds on its first
// draw, its state blocks, the lighting side test, the settings that make it draw
// nothing, and its stored form.
#include <gtest/gtest.h>

#include <memory>

#include "RingsImpl.h"
#include "RockMeshDouble.h"
#include "planet/Planet.h"
#include "planettest/StarDouble.h"
#include "rings/Rings.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/XMLCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/ShaderInstances.h"
#include "zscene/Transform.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenetest/NullDevice.h"
#include "zscenetest/PlacedTransform.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;
using ZUtils::Ptr;

using PlanetTest::StarDouble;

using ZSceneTest::placedAt;

// The view of a camera at `eye` looking along +z.
ZMath::Matrix4f viewFrom(const Vec3<float>& eye)
{
    ZMath::Matrix4f view = ZMath::Matrix4f::identity;
    // The camera is not rotated, so its inverse is a shift by minus the eye. In the view y still
    // points up from the ring's plane, and z grows ahead of the viewer.
    view.setPosition(Vec3<float>(-eye.x, -eye.y, -eye.z));
    return view;
}

// The indexed mesh data drawn by a mesh node.
Ptr<ZScene::IndexedMeshData> meshOf(ZScene::Mesh* node)
{
    Ptr<ZScene::IndexedMeshData> mesh;
    Ptr<ZUtils::UnknownCollector> datas;
    // A missing node, a failed call and a missing collector all give an empty pointer, so a test
    // can pass a node that was not built and check the result alone.
    if (!node || ZUtils::failed(node->getMeshDatas(datas.put())) || !datas)
        return mesh;
    ZUtils::Unknown* first = nullptr;
    // A reference comes along with the raw pointer. The query takes its own, and the one received
    // has to be given back or the mesh would leak.
    if (datas->next(1, &first, nullptr) == ZUtils::kSuccess) {
        mesh.query(first);
        first->release();
    }
    return mesh;
}

// A ring from 1000 to 2000, 10 deep, with the star 100000 above its plane and the viewer 500 above
// it, so both are on the same side. Ring, shaders and context are new for each test, while the
// device is shared by the suite. No rock field and no depth shader are set here; the tests that
// need them add them.
struct RingsTest : testing::Test {
    static void SetUpTestSuite() { running = std::make_unique<ZSceneTest::RunningScreen>(64, 48); }
    static void TearDownTestSuite() { running.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(rings && planet && surfaceShader && depthShader);
        // A plain pointer for reading the nodes, state blocks and side values. It holds no
        // reference and is good for as long as rings is.
        impl = static_cast<HV::RingsImpl*>(rings.get());
        rings->setInnerRadius(1000.0f);
        rings->setOuterRadius(2000.0f);
        rings->setDepth(10.0f);
        rings->setPlanet(planet.get());
        // The star takes its world matrix from starPlace, so a test moves the star by moving that
        // transform and updating it.
        star->setInput(ZScene::kAttrWorldMatrix, 0, starPlace.get(), ZScene::kAttrWorldMatrix, 0);
        rings->setStar(star.get());
        // Slot 1 is the shader of the visible surface; the depth surface takes slot 3.
        rings->setShader(1, surfaceShader.get());
        context->setRenderer(running->device());
        context->setNearClip(1.0f);
        context->setFarClip(100000.0f);
        view(Vec3<float>(0.0f, 500.0f, -5000.0f));
    }

    void view(const Vec3<float>& eye) { running->device()->setState(ZDraw::StateViewMatrix, 0, viewFrom(eye)); }

    ZUtils::Result draw()
    {
        Ptr<ZRender::Renderable> renderable;
        renderable.query(rings.get());
        // Meshes and state blocks are made inside this call, so a test has to draw before it reads
        // them from impl.
        return renderable->scheduleRender(context.get(), running->device(), nullptr, nullptr, 0);
    }

    // The next frame: the ring's update makes the side test due again.
    void nextFrame()
    {
        ZScene::UpdateState state;
        rings->update(nullptr, state, 0);
        // The ring has to keep asking for updates, or the side test would not be repeated when the
        // viewer or the star moves.
        EXPECT_TRUE(state.wantsUpdate);
    }

    static inline std::unique_ptr<ZSceneTest::RunningScreen> running;
    Ptr<HV::Rings> rings = ZTest::create<HV::Rings>(HV::CRings::kCLSID);
    HV::RingsImpl* impl = nullptr;
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    Ptr<ZScene::Transform> starPlace = placedAt(Vec3<float>(0.0f, 100000.0f, 0.0f));
    Ptr<StarDouble> star = ZUtils::make<StarDouble>();
    ZRender::CRawShader surfaceShader;
    ZRender::CRawShader depthShader;
    ZRender::CRenderContext context;
};

// 360 slices need 361 pairs of vertices, which makes 722, and two triangles each, which makes 720.
// Vertex 2i is the inner and 2i + 1 the outer one of pair i, and the last pair lies on the first.
TEST_F(RingsTest, FirstDrawBuildsAClosedAnnulusOf722VerticesAnd720Triangles)
{
    EXPECT_EQ(draw(), ZUtils::kSuccess);
    Ptr<ZScene::IndexedMeshData> mesh = meshOf(impl->surfaceNode());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getVertexCount(), 722u);
    EXPECT_EQ(mesh->getTriangleCount(), 720u);
    Vec3<float> position;
    ZMath::Vec2<float> texture;
    struct Corner {
        uint32_t vertex;
        Vec3<float> position;
        ZMath::Vec2<float> texture;
    } corners[] = {
        {0, {1000.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},
        {1, {2000.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
        {720, {1000.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},
        {721, {2000.0f, 0.0f, 0.0f}, {1.0f, 0.0f}},
    };
    // The comparison is exact, so vertices 720 and 721 must coincide with 0 and 1 and leave no gap
    // at the seam. The sine of a rounded 2π, times a radius of 1000 or 2000, would give a z
    // slightly off 0.
    for (const Corner& c : corners) {
        ASSERT_EQ(mesh->getVertexField(c.vertex, ZScene::kSemanticPosition, 0, position), ZUtils::kSuccess);
        EXPECT_EQ(position.x, c.position.x) << c.vertex;
        EXPECT_EQ(position.y, c.position.y) << c.vertex;
        EXPECT_EQ(position.z, c.position.z) << c.vertex;
        ASSERT_EQ(mesh->getVertexField(c.vertex, ZScene::kSemanticTexture, 0, texture), ZUtils::kSuccess);
        EXPECT_EQ(texture.x, c.texture.x) << c.vertex;
    }
    // A quarter of the way round the outer edge lies on the z axis.
    ASSERT_EQ(mesh->getVertexField(181, ZScene::kSemanticPosition, 0, position), ZUtils::kSuccess);
    // 181 is 2 x 90 + 1, the outer vertex of pair 90 out of 360. The half unit allows for
    // rounding, and the absolute value on the next line leaves open which way round the ring is
    // built.
    EXPECT_NEAR(position.x, 0.0f, 0.5f);
    EXPECT_NEAR(std::abs(position.z), 2000.0f, 0.5f);
    uint32_t a = 0, b = 0, c = 0;
    // The second triangle of the first slice: 3 and 2 are the outer and inner vertex of pair 1,
    // and 0 is the inner vertex of pair 0.
    ASSERT_EQ(mesh->getTriangle(1, a, b, c), ZUtils::kSuccess);
    EXPECT_EQ(a, 3u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(c, 0u);
    Ptr<ZRender::Shader> drawnWith;
    ASSERT_EQ(mesh->getShader(drawnWith.put()), ZUtils::kSuccess);
    EXPECT_EQ(drawnWith.get(), static_cast<ZRender::Shader*>(surfaceShader.get()));
}

TEST_F(RingsTest, RingStateBlockCarriesTheDrawStatesAndShaderValues)
{
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    ZRender::StateBlock* block = impl->ringStates();
    ASSERT_TRUE(block);
    // No rock field was given, so no block is made for one.
    EXPECT_EQ(impl->rockStates(), nullptr);
    Ptr<ZRender::StateBlock> given;
    // The shader has to hold the very block that impl keeps and not a copy, so that values the
    // ring writes into it later reach the surface.
    ASSERT_EQ(surfaceShader->getStateBlock(given.put()), ZUtils::kSuccess);
    EXPECT_EQ(given.get(), block);
    // The ring is blended over what lies behind it: it is tested against the depth but writes
    // none, and its back faces are kept so that it shows from above and from below.
    struct IntState {
        uint32_t id;
        int32_t value;
    } ints[] = {
        {ZDraw::StateColorWrite, 1},     {ZDraw::StateDepthWrite, 0},        {ZDraw::StateDepthTest, 1},
        {ZDraw::StateBlending, 1},       {ZDraw::StateSourceBlendFactor, 6}, {ZDraw::StateDestinationBlendFactor, 7},
        {ZDraw::StateCullBackFacing, 0},
    };
    for (const IntState& s : ints) {
        // -1 is none of the expected values, so a state that was not read cannot pass by accident.
        int32_t value = -1;
        ASSERT_EQ(block->getState(s.id, 0, value), ZUtils::kSuccess) << std::hex << s.id;
        EXPECT_EQ(value, s.value) << std::hex << s.id;
    }
    ZMath::Vec4f ambient;
    ASSERT_EQ(block->getState(ZDraw::StateAmbientLight, 0, ambient), ZUtils::kSuccess);
    EXPECT_EQ(ambient, ZMath::Vec4f(0.4f, 0.4f, 0.4f, 1.0f));
    // A fade from 0 to 1 is what a ring without rocks gets; with a field the end follows the
    // field's range. The two side values are compared with impl because they depend on where the
    // viewer and the star are.
    struct FloatState {
        uint32_t id;
        float value;
    } floats[] = {
        {HV::kRingRockFadeStart, 0.0f},           {HV::kRingRockFadeEnd, 1.0f},
        {HV::kRingBackScatteredBrightness, 1.0f}, {HV::kRingForwardScatteredBrightness, 1.0f},
        {HV::kRingLitSide, impl->litSide()},      {HV::kRingStarSide, impl->starSide()},
    };
    for (const FloatState& s : floats) {
        float value = -1.0f;
        ASSERT_EQ(block->getState(s.id, 0, value), ZUtils::kSuccess) << std::hex << s.id;
        EXPECT_EQ(value, s.value) << std::hex << s.id;
    }
    ZMath::Vec4f diffuse;
    ASSERT_EQ(block->getState(ZDraw::StateDiffuseColor, 0, diffuse), ZUtils::kSuccess);
    EXPECT_EQ(diffuse, impl->diffuseColor());
}

TEST_F(RingsTest, DepthSurfaceWritesDepthWithoutColourAndOnlyWithItsShader)
{
    // The first draw has no shader in slot 3 and must leave no depth node. The second has to add
    // one even though the visible surface has already been built.
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    EXPECT_EQ(impl->depthNode(), nullptr);
    ASSERT_EQ(rings->setShader(3, depthShader.get()), ZUtils::kSuccess);
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    Ptr<ZScene::IndexedMeshData> mesh = meshOf(impl->depthNode());
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->getVertexCount(), 722u);
    ZRender::StateBlock* block = impl->depthStates();
    ASSERT_TRUE(block);
    Ptr<ZRender::StateBlock> given;
    ASSERT_EQ(depthShader->getStateBlock(given.put()), ZUtils::kSuccess);
    EXPECT_EQ(given.get(), block);
    // The opposite of the visible surface: depth is written, colour is not, and nothing is
    // blended. Culling stays off, so the depth is laid down from either side of the plane.
    struct IntState {
        uint32_t id;
        int32_t value;
    } ints[] = {
        {ZDraw::StateColorWrite, 0}, {ZDraw::StateDepthWrite, 1},     {ZDraw::StateDepthTest, 1},
        {ZDraw::StateBlending, 0},   {ZDraw::StateCullBackFacing, 0},
    };
    for (const IntState& s : ints) {
        int32_t value = -1;
        ASSERT_EQ(block->getState(s.id, 0, value), ZUtils::kSuccess) << std::hex << s.id;
        EXPECT_EQ(value, s.value) << std::hex << s.id;
    }
}

TEST_F(RingsTest, InvalidSettingsDrawNothingAndAreReportedAtEveryDraw)
{
    // Equal radii, radii the wrong way round, and a depth of 0. The values are judged together at
    // the draw, which is where the failure is expected.
    struct Case {
        float inner, outer, depth;
    } cases[] = {{1000.0f, 1000.0f, 10.0f}, {2000.0f, 1000.0f, 10.0f}, {1000.0f, 2000.0f, 0.0f}};
    for (const Case& c : cases) {
        rings->setInnerRadius(c.inner);
        rings->setOuterRadius(c.outer);
        rings->setDepth(c.depth);
        // A new recorder for each case, so that the count of 2 stands for this case's two draws.
        ZTest::LogRecorder log;
        EXPECT_EQ(draw(), ZUtils::kFailure);
        EXPECT_EQ(draw(), ZUtils::kFailure);
        // One report per draw, unlike a missing shader, which is logged once for two failed draws.
        EXPECT_EQ(log.count("Invalid ring settings"), 2u);
        // The refusal comes before anything is built, so no mesh with unusable radii is left
        // behind.
        EXPECT_EQ(impl->surfaceNode(), nullptr);
    }
}

TEST_F(RingsTest, WithoutTheSurfaceShaderEveryDrawFails)
{
    // Null is accepted and empties the slot that SetUp filled.
    ASSERT_EQ(rings->setShader(1, nullptr), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(draw(), ZUtils::kFailure);
    EXPECT_EQ(draw(), ZUtils::kFailure);
    // Both draws fail but the message appears once, so the result and not the log tells a caller
    // about the later failures.
    EXPECT_EQ(log.count("No Shader"), 1u);
    // An empty result covers a missing node as well as a node without a mesh, so the test leaves
    // open which of the two remains.
    EXPECT_FALSE(meshOf(impl->surfaceNode()));
    EXPECT_EQ(impl->ringStates(), nullptr);
}

TEST_F(RingsTest, WithoutAPlanetNothingIsBuilt)
{
    ASSERT_EQ(rings->setPlanet(nullptr), ZUtils::kSuccess);
    // The result is kFalse and not kFailure: a ring without a planet has nothing to draw, which is
    // kept apart from an error.
    EXPECT_EQ(draw(), ZUtils::kFalse);
    EXPECT_EQ(impl->surfaceNode(), nullptr);
    EXPECT_EQ(impl->ringStates(), nullptr);
}

TEST_F(RingsTest, ChangesDropWhatDependsOnThem)
{
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    // Kept to compare identity: an unchanged pointer shows that nothing was dropped and made
    // again. Neither pointer may be followed once its object has been dropped.
    ZRender::StateBlock* states = impl->ringStates();
    ZScene::Mesh* surface = impl->surfaceNode();
    // The same shader again changes nothing.
    ASSERT_EQ(rings->setShader(1, surfaceShader.get()), ZUtils::kSuccess);
    EXPECT_EQ(impl->ringStates(), states);
    EXPECT_EQ(impl->surfaceNode(), surface);
    // A radius drops the meshes only.
    ASSERT_EQ(rings->setOuterRadius(3000.0f), ZUtils::kSuccess);
    // The radii are in the mesh's vertices, so the mesh has to be built again, while the draw
    // states do not depend on them and stay.
    EXPECT_EQ(impl->surfaceNode(), nullptr);
    EXPECT_EQ(impl->ringStates(), states);
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    // A brightness attribute drops the state blocks.
    Ptr<ZShell::AttributeProvider> attributes;
    // A change through the attribute goes round the ring's own setters, so the ring has to notice
    // it by itself or it would go on drawing with the old brightness.
    attributes.query(rings.get());
    Ptr<ZShell::Attribute> brightness;
    ASSERT_EQ(attributes->getAttribute(HV::kRingBackScatteredBrightness, 0, brightness.put()), ZUtils::kSuccess);
    ASSERT_EQ(brightness->setFloat(0.5f), ZUtils::kSuccess);
    EXPECT_EQ(impl->ringStates(), nullptr);
    EXPECT_NE(impl->surfaceNode(), nullptr);
    // The draw builds a new block with the new value, which is why ringStates is asked again below
    // and the pointer in states is not used.
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    float value = 0.0f;
    ASSERT_EQ(impl->ringStates()->getState(HV::kRingBackScatteredBrightness, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 0.5f);
    // Another shader drops both.
    ZRender::CRawShader other;
    // The mesh holds its shader and the block was given to that shader, so neither can be kept for
    // another one.
    ASSERT_EQ(rings->setShader(1, other.get()), ZUtils::kSuccess);
    EXPECT_EQ(impl->surfaceNode(), nullptr);
    EXPECT_EQ(impl->ringStates(), nullptr);
}

TEST_F(RingsTest, DiffuseColourFollowsTheSideTheViewerSeesLit)
{
    const ZMath::Vec4f lit(1.0f, 0.97075f, 0.952f, 1.0f);
    const ZMath::Vec4f unlit(1.0f, 1.0f, 1.0f, 1.0f);
    // The star stays above the plane and only the eye changes sides. On the star's side litSide is
    // 1 with the tinted colour, on the other it is 0 with white. The third step goes back up, so
    // the switch is tried in both directions.
    struct Step {
        float eyeHeight;
        float litSide;
        ZMath::Vec4f diffuse;
    } steps[] = {
        {500.0f, 1.0f, lit},    // the star and the viewer above the ring
        {-500.0f, 0.0f, unlit}, // the viewer crossed the ring plane
        {800.0f, 1.0f, lit},
    };
    for (const Step& s : steps) {
        view(Vec3<float>(0.0f, s.eyeHeight, -5000.0f));
        // Without an update between the steps the draw would keep the side found in the step
        // before.
        nextFrame();
        ASSERT_EQ(draw(), ZUtils::kSuccess);
        EXPECT_EQ(impl->litSide(), s.litSide) << s.eyeHeight;
        EXPECT_EQ(impl->diffuseColor(), s.diffuse) << s.eyeHeight;
        ZMath::Vec4f given;
        // The colour has to arrive in the state block as well as in impl, since the block is what
        // the surface is drawn with.
        ASSERT_EQ(impl->ringStates()->getState(ZDraw::StateDiffuseColor, 0, given), ZUtils::kSuccess);
        EXPECT_EQ(given, s.diffuse) << s.eyeHeight;
    }
}

TEST_F(RingsTest, StarSideFactorIsTheHorizontalDirectionOfTheStarInTheView)
{
    // The eye from SetUp is at z -5000, looking along +z. The height is left out and the remaining
    // offset is scaled to length 1, and the factor fits (1 + z) / 2. An offset of 105000 along z
    // gives 1, one of -95000 gives 0, and one along x alone gives 0.5.
    struct Case {
        Vec3<float> star;
        float factor;
    } cases[] = {
        {{0.0f, 100000.0f, 100000.0f}, 1.0f},  // ahead of the viewer
        {{0.0f, 100000.0f, -100000.0f}, 0.0f}, // behind
        {{100000.0f, 0.0f, -5000.0f}, 0.5f},   // to the side
    };
    for (const Case& c : cases) {
        starPlace->setPosition(c.star);
        ZScene::UpdateState placed;
        // The transform is updated before the ring, or the star would still give its earlier world
        // matrix to the side test.
        starPlace->update(nullptr, placed, 0);
        nextFrame();
        ASSERT_EQ(draw(), ZUtils::kSuccess);
        EXPECT_NEAR(impl->starSide(), c.factor, 1e-5f) << c.star.z;
        float given = -1.0f;
        ASSERT_EQ(impl->ringStates()->getState(HV::kRingStarSide, 0, given), ZUtils::kSuccess);
        // The factor itself is compared with a tolerance, but the block has to carry exactly the
        // number impl holds.
        EXPECT_EQ(given, impl->starSide());
    }
}

TEST_F(RingsTest, TheRingConfiguresItsRockFieldAndSchedulesItOnlyWithinItsRange)
{
    Ptr<HV::RingRocks> rocks = ZTest::create<HV::RingRocks>(HV::CRingRocks::kCLSID);
    ASSERT_TRUE(rocks);
    // A rock mesh without a shader: scheduling the field fails, which tells that it ran.
    auto small = ZUtils::make<::RingsTest::RockMeshDouble>(1.0f);
    auto large = ZUtils::make<::RingsTest::RockMeshDouble>(2.0f);
    rocks->addRock(small.get());
    rocks->addRock(large.get());
    rocks->setSegmentCount(64);
    // The range settles two things below: whether the field is scheduled, which needs the eye
    // within 400 of the ring's box, and where the ring's fade ends, at 0.75 x 400 = 300.
    rocks->setRange(400.0f);
    ASSERT_EQ(rings->setRocks(rocks.get()), ZUtils::kSuccess);

    view(Vec3<float>(0.0f, 500.0f, -5000.0f)); // 3000 from the ring's box
    // Out of range the field is not scheduled, so the draw succeeds in spite of the rocks' missing
    // shader. The ring's settings are handed to the field all the same, as the checks below show.
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    EXPECT_EQ(rocks->getDensity(), 1.0f);
    // Index 1 is the larger of the two rocks, as the field orders them by volume.
    EXPECT_EQ(rocks->getRockRenderIndex(), 1u);
    EXPECT_EQ(rocks->getInnerRadius(), 1000.0f);
    EXPECT_EQ(rocks->getOuterRadius(), 2000.0f);
    EXPECT_EQ(rocks->getDepth(), 10.0f);
    float fadeEnd = 0.0f;
    ASSERT_EQ(impl->ringStates()->getState(HV::kRingRockFadeEnd, 0, fadeEnd), ZUtils::kSuccess);
    EXPECT_EQ(fadeEnd, 300.0f);
    ZRender::StateBlock* rockStates = impl->rockStates();
    ASSERT_TRUE(rockStates);
    // Unlike the ring's surface, the rocks write depth, are not blended and have their back faces
    // culled.
    struct IntState {
        uint32_t id;
        int32_t value;
    } ints[] = {
        {ZDraw::StateColorWrite, 1}, {ZDraw::StateDepthWrite, 1},     {ZDraw::StateDepthTest, 1},
        {ZDraw::StateBlending, 0},   {ZDraw::StateCullBackFacing, 1},
    };
    for (const IntState& s : ints) {
        int32_t value = -1;
        ASSERT_EQ(rockStates->getState(s.id, 0, value), ZUtils::kSuccess) << std::hex << s.id;
        EXPECT_EQ(value, s.value) << std::hex << s.id;
    }
    nextFrame();
    ASSERT_EQ(draw(), ZUtils::kSuccess);
    float elapsed = -1.0f;
    // The pointer is still the one from the first draw: the block is kept from frame to frame and
    // the time is written into it. The context was given no time, so 0 is expected, and the -1
    // shows that it was really read.
    ASSERT_EQ(rockStates->getState(HV::kRingElapsedTime, 0, elapsed), ZUtils::kSuccess);
    EXPECT_EQ(elapsed, 0.0f);

    view(Vec3<float>(0.0f, 300.0f, -1500.0f)); // 295 above the ring's box
    // The box reaches 5 above the plane and z -1500 lies within it, so the distance is 300 - 5 =
    // 295, under the 400. The field is scheduled, and its rock without a shader makes the draw
    // fail.
    EXPECT_EQ(draw(), ZUtils::kFailure);
    view(Vec3<float>(0.0f, 2.0f, 0.0f)); // inside the box
    // Inside the box the distance counts as 0. The eye is in the empty middle of the ring, at
    // radius 0, so it is the box that is measured and not the annulus.
    EXPECT_EQ(draw(), ZUtils::kFailure);
}

TEST_F(RingsTest, TheBoxSpansTheOuterRadiusAndHalfTheDepth)
{
    ZMath::Box3f box;
    ZMath::Matrix4f matrix;
    ASSERT_EQ(rings->getBoundingBox(box, matrix), ZUtils::kSuccess);
    // x and z take the outer radius, 2000, and y half the depth of 10 on either side of the plane.
    // The inner radius plays no part, and no draw is needed first.
    EXPECT_EQ(box, ZMath::Box3f(-2000.0f, -5.0f, -2000.0f, 2000.0f, 5.0f, 2000.0f));
    EXPECT_EQ(matrix, ZMath::Matrix4f::identity);
}

// The ring's fields coded in the group "ring".
ZUtils::Result inGroup(ZIO::Codec* codec, ZIO::Persistent* ring, uint32_t version)
{
    // The group's name has to match the one version1Stream writes. The version is passed in, so
    // that the helper serves both the old form and the current one.
    ZUtils::Result result = codec->beginGroup("ring");
    if (ZUtils::succeeded(result))
        result = ring->persist(codec, version);
    return ZUtils::succeeded(result) ? codec->endGroup("ring") : result;
}

// A stored form of version 1: the fields of its time, with the ones dropped since.
std::string version1Stream()
{
    // The fields are coded one by one and not through the ring, so the stream stays the same when
    // the ring's current form changes. After a failure the remaining steps are skipped and that
    // failure is returned.
    return ZIOTest::writeFields(ZIO::CXMLCodec::kCLSID, [](ZIO::Codec* codec) {
        ZScene::ChildHelper parent;
        float inner = 100.0f, outer = 300.0f, depth = 4.0f;
        size_t sliceCount = 12;
        ZMath::Vec4f diffuse(0.5f, 0.5f, 0.5f, 1.0f), ambient(0.1f, 0.2f, 0.3f, 1.0f);
        Vec3<float> noise(1.0f, 2.0f, 3.0f);
        float back = 0.25f, forward = 0.75f;
        // One null pointer stands in for every object field: the shaders, the star and the planet
        // are present in the stream but empty.
        void* none = nullptr;
        ZUtils::Result result = codec->beginGroup("ring");
        if (ZUtils::succeeded(result))
            result = parent.persist(codec, "parent");
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("innerRadius", &inner);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("outerRadius", &outer);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("depth", &depth);
        for (int i = 0; i < 5 && ZUtils::succeeded(result); ++i)
            result = codec->codeObject("Shader", nullptr, ZRender::RawShader::kIID, &none, 1);
        if (ZUtils::succeeded(result))
            result = codec->codeSizeT("sliceCount", &sliceCount);
        if (ZUtils::succeeded(result))
            result = codec->codeVec4f("diffuseColor", &diffuse);
        if (ZUtils::succeeded(result))
            result = codec->codeVec4f("ambientLight", &ambient);
        if (ZUtils::succeeded(result))
            result = codec->codeVec3f("noiseExtent", &noise);
        if (ZUtils::succeeded(result))
            result = codec->codeObject("star", nullptr, HV::Star::kIID, &none, 1);
        if (ZUtils::succeeded(result))
            result = codec->codeObject("planet", nullptr, HV::Planet::kIID, &none, 1);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("backScatteredBrightness", &back);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("forwardScatteredBrightness", &forward);
        return ZUtils::succeeded(result) ? codec->endGroup("ring") : result;
    });
}

TEST(RingsStore, AVersion1StreamLoadsWithoutTheFieldsDroppedSince)
{
    const std::string stream = version1Stream();
    // An empty string means that writing failed, and the load below would then prove nothing about
    // version 1.
    ASSERT_FALSE(stream.empty());
    Ptr<HV::Rings> rings = ZTest::create<HV::Rings>(HV::CRings::kCLSID);
    Ptr<ZIO::Persistent> stored;
    stored.query(rings.get());
    ASSERT_EQ(
        ZIOTest::readFields(ZIO::CXMLCodec::kCLSID, stream, [&](ZIO::Codec* c) { return inGroup(c, stored.get(), 1); }),
        ZUtils::kSuccess);
    EXPECT_EQ(rings->getInnerRadius(), 100.0f);
    EXPECT_EQ(rings->getOuterRadius(), 300.0f);
    EXPECT_EQ(rings->getDepth(), 4.0f);
    EXPECT_EQ(rings->getBackScatteredBrightness(), 0.25f);
    EXPECT_EQ(rings->getForwardScatteredBrightness(), 0.75f);
    // No draw has taken place, so the side test has not yet replaced the stored colour with one of
    // its own.
    EXPECT_EQ(static_cast<HV::RingsImpl*>(rings.get())->diffuseColor(), ZMath::Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
    Ptr<HV::RingRocks> rocks;
    // Version 1 holds no rock field. Asking for it still succeeds and gives an empty pointer.
    EXPECT_EQ(rings->getRocks(rocks.put()), ZUtils::kSuccess);
    EXPECT_FALSE(rocks);
}

TEST(RingsStore, CurrentFormRoundTripsAndNewerVersionsAreRefused)
{
    Ptr<HV::Rings> rings = ZTest::create<HV::Rings>(HV::CRings::kCLSID);
    rings->setInnerRadius(10.0f);
    rings->setOuterRadius(20.0f);
    // A brightness above 1 is accepted and has to come back unchanged.
    rings->setForwardScatteredBrightness(3.0f);
    Ptr<ZIO::Persistent> stored;
    stored.query(rings.get());
    ZIO::PersistentInfo info;
    ASSERT_EQ(stored->getPersistentInfo(&info), ZUtils::kSuccess);
    // The calls below pass this same version, so a new stored form means raising the 4 in all
    // three places and keeping the refused number above it.
    EXPECT_EQ(info.version, 4u);
    EXPECT_EQ(info.clsid, HV::CRings::kCLSID);
    Ptr<HV::Rings> copy = ZTest::create<HV::Rings>(HV::CRings::kCLSID);
    Ptr<ZIO::Persistent> copied;
    copied.query(copy.get());
    ASSERT_EQ(ZIOTest::rewrite(
                  ZIO::CXMLCodec::kCLSID, [&](ZIO::Codec* c) { return inGroup(c, stored.get(), 4); },
                  [&](ZIO::Codec* c) { return inGroup(c, copied.get(), 4); }),
              ZUtils::kSuccess);
    EXPECT_EQ(copy->getInnerRadius(), 10.0f);
    EXPECT_EQ(copy->getOuterRadius(), 20.0f);
    EXPECT_EQ(copy->getForwardScatteredBrightness(), 3.0f);
    // 5 is one above the current version. The refusal has to come without any use of the codec,
    // which is null here.
    EXPECT_EQ(stored->persist(nullptr, 5), ZUtils::kFailure);
}

} // namespace
