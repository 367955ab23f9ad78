// Particle sources on the null device: emission cadence and the clamp to one lifetime,
// deaths, motion along the parabola, camera-facing squares, texture cells, colours and
// radii over the life through the interpolators, reproducible runs for a seed, queueing
// per shader phase, the bounded particle count, clones and the stored form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "CodecRoundTrip.h"
#include "MapCloneContext.h"
#include "MeshTestSupport.h"
#include "NullDeviceTest.h"
#include "ParticleInterpolatorsImpl.h"
#include "ParticleSourceImpl.h"
#include "zdrawstates/States.h"
#include "zscene/Intersection.h"
#include "zscene/Lights.h"
#include "zscene/Transform.h"
#include "zscenetest/StepContext.h"
#include "zshell/Attribute.h"
#include "ztest/TestSupport.h"

namespace {

using ZMath::Vec3;
using ZMath::Vec4f;
using ZUtils::Ptr;
using Particle = ZScene::ParticleSourceImpl::Particle;

// Leaves room for float rounding where the source and the test work out the same value by
// different steps.
constexpr float kParticleTolerance = 1e-4f;

// One vertex as read back from the device: 12 bytes of position, 8 of texture coordinates and 4 of
// packed colour. These leave no gaps between them, so whole vectors of vertices can be compared
// with memcmp.
struct Vertex {
    Vec3<float> position;
    float u, v;
    uint32_t color;
};

// Particles in view of the identity view and projection: boxes near z = 0.5.
const ZMath::Box3f kEmitter{-0.1f, -0.1f, 0.4f, 0.1f, 0.1f, 0.6f};

struct ParticleTest : RenderablesTest::NullDeviceTest {
    ParticleTest() : NullDeviceTest(64, 64) {}

    void SetUp() override
    {
        // The root and the source are of no use without the device, so a failed base set-up ends
        // here.
        ASSERT_NO_FATAL_FAILURE(NullDeviceTest::SetUp());
        ASSERT_TRUE(random);
        root = ZUtils::make<RenderablesTest::Root>();
        // The sources draw their random numbers from this generator. Seeding it before the source
        // is made gives each test the same particles, whatever ran before it.
        random->setSeed(1234);
        source = makeSource();
    }
    void TearDown() override { NullDeviceTest::TearDown(); }
    static Ptr<ZScene::ParticleSourceImpl> makeSource()
    {
        auto made = ZUtils::make<ZScene::ParticleSourceImpl>(nullptr);
        made->setBox(kEmitter);
        return made;
    }
    // One frame: an update of `seconds`, then a drawing; the source's scheduling result.
    ZUtils::Result frame(float seconds, ZScene::ParticleSourceImpl* node = nullptr)
    {
        // Without a node the fixture's own source is used, so a test can run further sources
        // through the same steps.
        node = node ? node : source.get();
        auto step = ZUtils::make<ZSceneTest::StepContext>(seconds);
        ZScene::UpdateState state;
        // The update takes in the time that has passed and reports the box; births, ageing and
        // deaths happen in the drawing. A frame therefore needs both, in this order.
        node->update(step.get(), state, 0);
        // Holds for a source without particles too: it has to be updated again to give birth to
        // some.
        EXPECT_TRUE(state.hasBox && state.wantsUpdate);
        root->part = node;
        // Cleared before the drawing, so that the queued count read after frame() covers this
        // frame alone.
        context->resetQueuedCount();
        EXPECT_EQ(context->render(root.get()), ZUtils::kSuccess);
        // The root records what the node's scheduling returned during render: kSuccess when
        // something was queued, kFalse when nothing was.
        return root->scheduled;
    }
    // The vertices written for the live particles.
    static std::vector<Vertex> vertices(ZScene::ParticleSourceImpl* node)
    {
        std::vector<Vertex> out(node->drawnVertexCount());
        ZDraw::VertexArray* array = node->vertexArray();
        // With no particles drawn there is nothing to read, and a source that has not been drawn
        // yet may have no array.
        if (out.empty() || !array)
            return out;
        // Each field has its own stride and its own lock, so the reading does not depend on
        // whether the fields share one buffer.
        uint32_t positionStride = 0, textureStride = 0, colorStride = 0;
        auto* positions = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticPosition, 0, 0, 0, 0, positionStride));
        auto* textures = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticTexture, 0, 0, 0, 0, textureStride));
        auto* colors = static_cast<uint8_t*>(array->lock(ZDraw::kSemanticColor, 0, 0, 0, 0, colorStride));
        EXPECT_TRUE(positions && textures && colors);
        // EXPECT_TRUE reports a failed lock but does not leave the function, so the pointers are
        // tested again before they are read.
        for (size_t i = 0; i < out.size() && positions && textures && colors; ++i) {
            std::memcpy(&out[i].position, positions + i * positionStride, 12);
            std::memcpy(&out[i].u, textures + i * textureStride, 4);
            std::memcpy(&out[i].v, textures + i * textureStride + 4, 4);
            std::memcpy(&out[i].color, colors + i * colorStride, 4);
        }
        array->unlock(ZDraw::kSemanticPosition, 0);
        array->unlock(ZDraw::kSemanticTexture, 0);
        array->unlock(ZDraw::kSemanticColor, 0);
        return out;
    }
    // The centre of particle `i`'s square (its four corners are vertices 6i + 5, 6i + 2,
    // 6i + 1 and 6i).
    static Vec3<float> centre(const std::vector<Vertex>& drawn, size_t i)
    {
        // These are two opposite corners of the square, so their midpoint is its centre however
        // far the square is turned.
        const Vec3<float>& a = drawn[6 * i + 5].position;
        const Vec3<float>& c = drawn[6 * i + 1].position;
        return (a + c) * 0.5f;
    }

    Ptr<RenderablesTest::Root> root;
    // Shared with the sources under test: setting the seed here fixes where and when their next
    // particles are born.
    ZUtils::CPseudoRandomGenerator random;
    Ptr<ZScene::ParticleSourceImpl> source;
};

TEST(ParticleInterpolatorTest, LinearSawtoothAndRandomValuesOverTheLife)
{
    struct UIntCase {
        ZScene::UIntInterpolator* interpolator;
        uint32_t start, end;
        float t;
        uint32_t expected;
    };
    ZScene::UIntInterpolator* linear = ZScene::linearUIntInterpolator();
    auto sawtooth = ZUtils::make<ZScene::UIntSawtoothInterpolator>(nullptr);
    // The linear form splits the life into as many equal parts as there are whole values, ends
    // included: from 0 to 3 that is four, so t = 0.24 gives 0.96, cut to 0, and t = 0.25 gives 1.
    // Downwards, 3 to 0 at 0.5 gives 3 - 2 = 1. A NAN yields the start. The sawtooth rises over
    // the first half and falls over the second: t = 0.25 acts as 0.5 and gives 2, t = 0.9 acts as
    // 0.2 and gives 0, and the peak at 0.5 gives 4, one above the end value.
    for (const UIntCase& c :
         {UIntCase{linear, 0, 3, 0.0f, 0}, UIntCase{linear, 0, 3, 0.24f, 0}, UIntCase{linear, 0, 3, 0.25f, 1},
          UIntCase{linear, 0, 3, 0.99f, 3}, UIntCase{linear, 3, 0, 0.0f, 3}, UIntCase{linear, 3, 0, 0.5f, 1},
          UIntCase{linear, 3, 0, 0.99f, 0}, UIntCase{linear, 5, 5, 0.0f, 5}, UIntCase{linear, 5, 5, 0.99f, 5},
          UIntCase{linear, 0, 3, NAN, 0}, UIntCase{sawtooth.get(), 0, 3, 0.25f, 2},
          UIntCase{sawtooth.get(), 0, 3, 0.5f, 4}, UIntCase{sawtooth.get(), 0, 3, 0.9f, 0}})
        EXPECT_EQ(c.interpolator->interpolate(c.start, c.end, c.t), c.expected)
            << c.start << " to " << c.end << " at " << c.t;

    EXPECT_FLOAT_EQ(ZScene::linearFloatInterpolator()->interpolate(2.0f, 4.0f, 0.25f), 2.5f);
    Vec4f out;
    ZScene::linearVec4fInterpolator()->interpolate(Vec4f(0.0f), Vec4f(1, 2, 3, 4), 0.5f, out);
    EXPECT_EQ(out, Vec4f(0.5f, 1.0f, 1.5f, 2.0f));
    auto vecSawtooth = ZUtils::make<ZScene::Vec4fSawtoothInterpolator>(nullptr);
    // A quarter of the life after birth and a quarter before death lie equally high on the two
    // slopes: both act as 0.5.
    for (float t : {0.25f, 0.75f}) {
        EXPECT_EQ(vecSawtooth->interpolate(Vec4f(0.0f), Vec4f(1.0f), t, out), ZUtils::kSuccess);
        EXPECT_EQ(out, Vec4f(0.5f)) << t;
    }

    auto randomPick = ZUtils::make<ZScene::Vec4fRandomInterpolator>(nullptr);
    // With equal ends there is no range to pick from, so the result is exact in spite of the
    // random choice.
    randomPick->interpolate(Vec4f(2.0f), Vec4f(2.0f), 0.5f, out);
    EXPECT_EQ(out, Vec4f(2.0f));
    Vec4f first, second;
    randomPick->interpolate(Vec4f(0.0f), Vec4f(1.0f), 0.5f, first);
    randomPick->interpolate(Vec4f(0.0f), Vec4f(1.0f), 0.5f, second);
    // The two calls have the same arguments, t included, so the value is drawn anew per call and
    // not derived from t.
    EXPECT_NE(first, second);
    for (int lane = 0; lane < 4; ++lane) {
        // The start value can be drawn, the end value cannot.
        EXPECT_GE(first[lane], 0.0f);
        EXPECT_LT(first[lane], 1.0f);
    }
    // Made by class id; the stored form has no fields and version 1 only.
    ZUtils::Ptr<ZIO::Persistent> stored(ZScene::CVec4fRandomInterpolator::kCLSID);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(ZTest::create<ZScene::UIntInterpolator>(ZScene::CUIntSawtoothInterpolator::kCLSID));
    EXPECT_TRUE(ZTest::create<ZScene::Vec4fInterpolator>(ZScene::CVec4fSawtoothInterpolator::kCLSID));
    EXPECT_EQ(stored->persist(nullptr, 2), ZUtils::kFailure);
}

TEST_F(ParticleTest, EmissionCarriesFractionsAndALongStepCountsAsOneLifetime)
{
    // Rate 1, steps of 0.4 s: the carry goes 0.4, 0.8, 1.2.
    EXPECT_EQ(frame(0.4f), ZUtils::kFalse);
    EXPECT_EQ(frame(0.4f), ZUtils::kFalse);
    frame(0.4f);
    // The third frame is the first to bring the carry to 1 or more, so one particle is born; the
    // first two frames had nothing to queue.
    EXPECT_EQ(source->particles().size(), 1u);

    auto burst = makeSource();
    burst->setRate(10.0f);
    // Rate 10 over 5 s would mean 50 births, but a particle older than the 1 s lifetime would be
    // dead already. Simulating the last second alone gives the 10 that can be alive.
    frame(5.0f, burst.get());
    ASSERT_EQ(burst->particles().size(), 10u) << "5 s are simulated as the 1 s lifetime";
    for (const Particle& particle : burst->particles()) {
        EXPECT_GE(particle.age, 0.0f);
        EXPECT_LT(particle.age, 1.0f);
        // Age and remaining life always add up to the lifetime, here the default of 1 s.
        EXPECT_FLOAT_EQ(particle.age + particle.life, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // The position kept in a particle is where it was born, not where it is now, so it
            // lies in the emitter box at any age. The movement is added when the vertices are
            // written.
            EXPECT_GE(particle.position[axis], kEmitter.min[axis]);
            EXPECT_LE(particle.position[axis], kEmitter.max[axis]);
        }
    }
}

TEST_F(ParticleTest, AParticleIsRemovedInTheDrawWhereItsLifeReachesZero)
{
    frame(1.0f);
    ASSERT_EQ(source->particles().size(), 1u);
    // Stops the births, so that a new particle cannot hide the death of the old one.
    source->setRate(0.0f);
    const float left = source->particles()[0].life;
    ASSERT_GT(left, 0.0f);
    // The step is exactly the life that is left. The particle has to go in this very drawing, at
    // zero, and not one frame later.
    EXPECT_EQ(frame(left), ZUtils::kFalse) << "no particles: nothing to queue";
    EXPECT_TRUE(source->particles().empty());
    EXPECT_EQ(source->drawnVertexCount(), 0u);
}

TEST_F(ParticleTest, AHiddenSourceKeepsItsTimeAndCatchesUpAtMostOneLifetime)
{
    // The identity view and projection show x and y from -1 to 1, so a box from 5 to 6 is culled.
    source->setBox(ZMath::Box3f{5.0f, 5.0f, 5.0f, 6.0f, 6.0f, 6.0f});
    source->setRate(4.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(frame(0.5f), ZUtils::kFalse);
    EXPECT_TRUE(source->particles().empty()) << "not simulated out of view";
    source->setBox(kEmitter);
    // A step of no length: what is born now comes from the banked time alone. 1.5 s at rate 4
    // would give 6, and the limit of one 1 s lifetime gives 4.
    frame(0.0f);
    EXPECT_EQ(source->particles().size(), 4u) << "the 1.5 s banked count as one lifetime";
}

TEST_F(ParticleTest, ParticlesMoveAlongTheirParabolaAndRepeatForTheSameSeed)
{
    auto parent = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(parent);
    parent->setPosition(Vec3<float>(0.2f, 0.0f, 0.0f));
    ZScene::UpdateState placed;
    // The transform works out its world matrix in its update, so this comes before a source linked
    // to it is drawn.
    parent->update(nullptr, placed, 0);
    auto run = [&](std::vector<Vertex>& drawn, std::vector<Particle>& alive) {
        // Both the seed and the node start afresh in each run. A node used again would bring along
        // its old particles and its carry.
        random->setSeed(99);
        auto node = makeSource();
        node->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
        node->setRate(20.0f);
        node->setLifetime(0.5f);
        node->setVelocity(Vec3<float>(0.0f, 1.0f, 0.0f));
        node->setAcceleration(Vec3<float>(0.0f, -2.0f, 0.0f));
        node->setColor(Vec4f(1.0f, 0.0f, 0.0f, 1.0f));
        node->setEndColor(Vec4f(0.0f, 0.0f, 1.0f, 1.0f));
        node->setEndRadius(0.3f);
        // Six steps make 0.6 s, longer than the 0.5 s lifetime, so the run includes deaths as well
        // as births.
        for (int i = 0; i < 6; ++i)
            frame(0.1f, node.get());
        drawn = vertices(node.get());
        alive = node->particles();
    };
    std::vector<Vertex> drawn, again;
    std::vector<Particle> alive, aliveAgain;
    run(drawn, alive);
    run(again, aliveAgain);
    ASSERT_FALSE(alive.empty());
    // The live particles and their vertices are in the same order, six vertices to a particle,
    // which the loop below relies on to pair them.
    ASSERT_EQ(drawn.size(), 6 * alive.size());
    ASSERT_EQ(again.size(), drawn.size());
    EXPECT_EQ(std::memcmp(again.data(), drawn.data(), drawn.size() * sizeof(Vertex)), 0)
        << "the same seed draws the same particles";

    for (size_t i = 0; i < alive.size(); ++i) {
        const Particle& particle = alive[i];
        const float age = particle.age;
        EXPECT_NEAR(particle.position.x, 0.2f, 0.1f + kParticleTolerance) << "born in the box, placed by the parent";
        // Birth place plus v t + a t²/2, with v = 1 and a = -2 along y: at age 0.25 the particle
        // is 0.25 - 0.0625 = 0.1875 above its birth place.
        const Vec3<float> expected(particle.position.x, particle.position.y + age - age * age, particle.position.z);
        const Vec3<float> at = centre(drawn, i);
        EXPECT_NEAR(at.x, expected.x, kParticleTolerance) << "particle " << i;
        EXPECT_NEAR(at.y, expected.y, kParticleTolerance) << "particle " << i;
        EXPECT_NEAR(at.z, expected.z, kParticleTolerance) << "particle " << i;
        // Radius and colour go linearly from their start to their end values.
        const float u = age / 0.5f;
        // The start radius is the default of 0.1 and the end radius 0.3, so halfway through the
        // life it is 0.2.
        const float radius = 0.1f + 0.2f * u;
        // Vertices 6i and 6i + 5 are the ends of one edge. It lies along x because neither the
        // camera nor the square is turned, and it is two radii long.
        EXPECT_NEAR(std::fabs(drawn[6 * i].position.x - drawn[6 * i + 5].position.x), 2.0f * radius,
                    kParticleTolerance);
        // Red fades out as blue comes in: at u = 0.25 the colour is (0.75, 0, 0.25, 1) before it
        // is packed.
        EXPECT_EQ(drawn[6 * i].color, ZMath::Color4b(Vec4f(1.0f - u, 0.0f, u, 1.0f)).value());
        for (int k = 1; k < 6; ++k)
            EXPECT_EQ(drawn[6 * i + k].color, drawn[6 * i].color);
    }
}

TEST_F(ParticleTest, SquaresFaceTheCameraWithTheirRotation)
{
    // A camera at the origin turned a quarter about y: it looks along -x.
    ZMath::Matrix4f camera = ZMath::Matrix4f::identity;
    camera.setRotation(Vec3<float>(0.0f, 1.0f, 0.0f), -1.5707964f);
    ZMath::Matrix4f view;
    // The view matrix takes world points into camera space, so it is the inverse of the camera's
    // placement. It has to be set before the frame, as the squares are turned when they are drawn.
    view.invertAffine(camera);
    device->setState(ZDraw::StateViewMatrix, 0, view);
    // Start and end are equal, so the angle does not depend on the age the particle happens to
    // have.
    source->setOrientation(0.5f);
    source->setEndOrientation(0.5f);
    frame(1.0f);
    const std::vector<Vertex> drawn = vertices(source.get());
    ASSERT_EQ(drawn.size(), 6u);
    const Vec3<float> middle = centre(drawn, 0);
    const Vec3<float> k0 = drawn[5].position - middle;
    const Vec3<float> k1 = drawn[2].position - middle;
    for (const Vec3<float>& corner : {k0, k1}) {
        EXPECT_NEAR(ZMath::dot(corner, camera.direction()), 0.0f, kParticleTolerance) << "in the view plane";
        // The half diagonal of a square with a half side of 0.1 is about 0.141, and the turn
        // leaves it as it is.
        EXPECT_NEAR(std::sqrt(ZMath::dot(corner, corner)), 0.1f * std::sqrt(2.0f), kParticleTolerance);
    }
    // K0 = (-1, -1) turned by -0.5 rad in the plane (side, up) of the facing frame.
    const Vec3<float> side = ZMath::cross(camera.up(), -camera.direction());
    const float c = 0.1f * std::cos(0.5f), s = 0.1f * std::sin(0.5f);
    // In numbers c is about 0.088 and s about 0.048, so K0 lies at about -0.136 along the side and
    // -0.040 along up. Swapping the sense of the turn would exchange the two.
    EXPECT_NEAR(ZMath::dot(k0, side), -c - s, kParticleTolerance);
    EXPECT_NEAR(ZMath::dot(k0, camera.up()), s - c, kParticleTolerance);
    // One cell: the whole texture, u0 with K3 and K2, v0 with K3 and K0.
    EXPECT_EQ(drawn[0].u, 0.0f);
    EXPECT_EQ(drawn[0].v, 0.0f);
    EXPECT_EQ(drawn[2].u, 1.0f);
    EXPECT_EQ(drawn[2].v, 1.0f);
}

TEST_F(ParticleTest, TextureCellsStepThroughTheGridOverTheLife)
{
    source->setTextureCellsX(2);
    source->setTextureCellsY(2);
    // The end cell is 3 and the start cell stays 0, which covers the four cells of the 2 by 2
    // grid.
    source->setTextureEndCell(3);
    // One particle, born within the first hundredth of a second.
    source->setRate(100.0f);
    frame(0.01f);
    // No more births, so the loop below follows a single particle and ends when it dies.
    source->setRate(0.0f);
    ASSERT_EQ(source->particles().size(), 1u);
    // Walk the one particle through its life in small steps.
    std::vector<bool> seen(4, false);
    // Steps of 0.05 s over a life of 1 s give about five drawings per cell, so no cell is stepped
    // over.
    while (!source->particles().empty()) {
        const float age = source->particles()[0].age;
        const std::vector<Vertex> drawn = vertices(source.get());
        ASSERT_EQ(drawn.size(), 6u);
        // With a lifetime of 1 s the age is also the fraction of the life. Cells run along a row
        // first: age 0.3 is cell 1 at (0.5, 0), age 0.6 is cell 2 at (0, 0.5).
        const uint32_t cell = static_cast<uint32_t>(age * 4.0f);
        EXPECT_EQ(drawn[0].u, static_cast<float>(cell % 2) / 2.0f) << "age " << age;
        EXPECT_EQ(drawn[0].v, static_cast<float>(cell / 2) / 2.0f) << "age " << age;
        EXPECT_EQ(drawn[2].u, static_cast<float>(cell % 2 + 1) / 2.0f) << "age " << age;
        seen[cell] = true;
        frame(0.05f);
    }
    EXPECT_EQ(seen, std::vector<bool>(4, true));

    // No cells is refused; through the attribute it draws as one column.
    EXPECT_EQ(source->setTextureCellsX(0), ZUtils::kInvalidData);
    EXPECT_EQ(source->setTextureCellsY(0), ZUtils::kInvalidData);
    // A refused value leaves the old one in place.
    EXPECT_EQ(source->getTextureCellsX(), 2u);
    Ptr<ZShell::Attribute> cells;
    ASSERT_EQ(source->getAttribute(ZScene::kAttrIndex, 0, cells.put()), ZUtils::kSuccess);
    // The attribute accepts the 0 that the setter refuses, so the drawing has to cope with it: the
    // width of a cell is one divided by the count.
    ASSERT_EQ(cells->setUInt(0), ZUtils::kSuccess);
    source->setRate(1.0f);
    frame(1.0f);
    const std::vector<Vertex> drawn = vertices(source.get());
    ASSERT_EQ(drawn.size(), 6u);
    EXPECT_EQ(drawn[0].u, 0.0f);
    EXPECT_EQ(drawn[2].u, 1.0f);
}

TEST_F(ParticleTest, TheSourceIsQueuedOncePerShaderPhaseAndDrawsUnlit)
{
    // Long enough for the first particle to live through the whole test, so that a frame with
    // nothing queued is due to the missing shader and not to a lack of particles.
    source->setLifetime(10.0f);
    EXPECT_EQ(frame(1.0f), ZUtils::kFalse) << "no shader";
    EXPECT_EQ(context->getQueuedCount(), 0u);

    auto shader = ZUtils::make<RenderablesTest::RecordingShader>();
    // Two phases mean two queue entries. The log below shows the same phases as decimal numbers:
    // 0x40000 is 262144 and 0x6070000 is 101122048.
    shader->phases = {0x40000, 0x6070000};
    source->setShader(shader.get());
    // Switched on beforehand, so that the unlit draws have a value to put back.
    device->setState(ZDraw::StateLighting, 0, true);
    EXPECT_EQ(frame(0.5f), ZUtils::kSuccess);
    EXPECT_EQ(context->getQueuedCount(), 2u);
    EXPECT_EQ(shader->log,
              (std::vector<std::string>{"begin 262144", "end 262144", "begin 101122048", "end 101122048"}));
    bool lighting = false;
    device->getState(ZDraw::StateLighting, 0, lighting);
    EXPECT_TRUE(lighting) << "restored after each draw";
    ASSERT_EQ(shader->endStates.size(), 2u);
    EXPECT_EQ(shader->endStates[0], shader->endStates[1]) << "one shader state for the source";
    EXPECT_EQ(shader->statesMade, 1);

    // A new shader starts from a new state.
    auto other = ZUtils::make<RenderablesTest::RecordingShader>();
    // The state belongs to the shader that made it, so the source has to drop the old one here and
    // ask the new shader for its own.
    source->setShader(other.get());
    frame(0.1f);
    EXPECT_EQ(other->statesMade, 1);
}

TEST_F(ParticleTest, TheBoundHoldsTheWholePathAndTheCountIsBounded)
{
    // Thrown up against gravity: the top of the path lies between birth and death.
    source->setBox(ZMath::Box3f{0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.5f});
    source->setVelocity(Vec3<float>(0.0f, 2.0f, 0.0f));
    source->setAcceleration(Vec3<float>(0.0f, -2.0f, 0.0f));
    source->setLifetime(2.0f);
    ZScene::UpdateState state;
    source->update(nullptr, state, 0);
    // The height is 2t - t², which is 1 at t = 1 and back to 0 at the death at t = 2. A bound
    // taken from the two ends alone would miss the top. The radius of 0.1 is added on each side.
    EXPECT_NEAR(state.box.max.y, 1.0f + 0.1f, kParticleTolerance) << "the top of the parabola";
    EXPECT_NEAR(state.box.min.y, -0.1f, kParticleTolerance);

    // Far more births than a 32-bit count can hold, so the limit has to be applied before the
    // number becomes a whole count.
    source->setRate(1.0e30f);
    frame(1.0f);
    EXPECT_EQ(source->particles().size(), ZScene::kMostParticles);
    // The vertex array is bounded along with the particles.
    EXPECT_EQ(source->vertexArray()->getVertexCount(), 12u * ZScene::kMostParticles);
}

TEST_F(ParticleTest, ClonesCopyTheSettingsButNeitherParticlesNorInterpolators)
{
    auto parent = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    auto parentCopy = ZTest::create<ZScene::Transform>(ZScene::CTransform::kCLSID);
    ASSERT_TRUE(parent && parentCopy);
    auto shader = ZUtils::make<RenderablesTest::RecordingShader>();
    source->setShader(shader.get());
    source->setInput(ZScene::kAttrWorldMatrix, 0, parent.get(), ZScene::kAttrWorldMatrix, 0);
    source->setRate(7.0f);
    source->setEndColor(Vec4f(0.5f));
    source->setTextureCellsY(4);
    source->setColorInterpolator(ZScene::linearVec4fInterpolator());
    // Gives the original live particles, so that an empty list in the copy shows they were left
    // behind.
    frame(1.0f);
    ASSERT_FALSE(source->particles().empty());

    auto clones = ZUtils::make<RenderablesTest::MapCloneContext>();
    // Links are looked up by their Node pointer, hence the casts. The context now answers with
    // parentCopy when asked for parent.
    clones->addMapping(static_cast<ZScene::Node*>(parent.get()), static_cast<ZScene::Node*>(parentCopy.get()));
    Ptr<ZUtils::Unknown> made;
    ASSERT_EQ(source->clone(clones.get(), made.put()), ZUtils::kSuccess);
    // The clone arrives as the Unknown base of its Cloneable side, so the cast goes down to
    // Cloneable first and from there to the class.
    auto* copy = dynamic_cast<ZScene::ParticleSourceImpl*>(static_cast<ZScene::Cloneable*>(made.get()));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->particles().empty());
    EXPECT_EQ(copy->getRate(), 7.0f);
    EXPECT_EQ(copy->getTextureCellsY(), 4u);
    Vec4f color;
    copy->getEndColor(color);
    EXPECT_EQ(color, Vec4f(0.5f));
    Ptr<ZScene::Vec4fInterpolator> interpolator;
    copy->getColorInterpolator(interpolator.put());
    EXPECT_FALSE(interpolator);
    Ptr<ZRender::Shader> held;
    copy->getShader(held.put());
    // The shader is shared with the original, not cloned.
    EXPECT_EQ(held.get(), static_cast<ZRender::Shader*>(shader.get()));
    Ptr<ZScene::Node> linked;
    copy->getInput(ZScene::kAttrWorldMatrix, 0, linked.put(), nullptr, nullptr);
    // The link went through the context, so the copy follows the copied parent and not the
    // original one.
    EXPECT_EQ(linked.get(), static_cast<ZScene::Node*>(parentCopy.get()));
}

TEST_F(ParticleTest, SourcesRoundTripThroughBothCodecsWithTheirInterpolators)
{
    source->setRate(3.0f);
    source->setVelocity(Vec3<float>(1.0f, 2.0f, 3.0f));
    source->setAcceleration(Vec3<float>(0.0f, -9.8f, 0.0f));
    source->setColor(Vec4f(1.0f, 0.5f, 0.25f, 1.0f));
    source->setRadius(0.5f);
    source->setLifetime(4.0f);
    source->setEndOrientation(3.0f);
    source->setTextureCellsX(4);
    source->setTextureEndCell(15);
    // Colour and cell get interpolators of different classes and the radius gets none, so both a
    // stored object and a stored null are checked.
    source->setColorInterpolator(ZUtils::make<ZScene::Vec4fRandomInterpolator>(nullptr).get());
    source->setCellInterpolator(ZUtils::make<ZScene::UIntSawtoothInterpolator>(nullptr).get());
    for (const ZUtils::UUID& codec : {ZIO::CXMLCodec::kCLSID, ZIO::CBinaryCodec::kCLSID}) {
        auto copy = RenderablesTest::storedCopy<ZScene::ParticleSourceImpl>(codec, source.get(), 1);
        ASSERT_TRUE(copy);
        ZMath::Box3f box;
        copy->getBox(box);
        EXPECT_TRUE(box == kEmitter);
        Vec3<float> velocity, acceleration;
        copy->getVelocity(velocity);
        copy->getAcceleration(acceleration);
        EXPECT_TRUE(velocity == Vec3<float>(1.0f, 2.0f, 3.0f));
        EXPECT_TRUE(acceleration == Vec3<float>(0.0f, -9.8f, 0.0f));
        Vec4f color;
        copy->getColor(color);
        EXPECT_EQ(color, Vec4f(1.0f, 0.5f, 0.25f, 1.0f));
        EXPECT_EQ(copy->getRate(), 3.0f);
        EXPECT_EQ(copy->getRadius(), 0.5f);
        EXPECT_EQ(copy->getLifetime(), 4.0f);
        EXPECT_EQ(copy->getEndOrientation(), 3.0f);
        EXPECT_EQ(copy->getTextureCellsX(), 4u);
        EXPECT_EQ(copy->getTextureEndCell(), 15u);
        Ptr<ZScene::Vec4fInterpolator> colorI;
        Ptr<ZScene::UIntInterpolator> cellI;
        Ptr<ZScene::FloatInterpolator> radiusI;
        copy->getColorInterpolator(colorI.put());
        copy->getCellInterpolator(cellI.put());
        copy->getRadiusInterpolator(radiusI.put());
        // The class has to survive the trip, not just the fact that there was an interpolator.
        EXPECT_TRUE(dynamic_cast<ZScene::Vec4fRandomInterpolator*>(colorI.get()));
        EXPECT_TRUE(dynamic_cast<ZScene::UIntSawtoothInterpolator*>(cellI.get()));
        EXPECT_FALSE(radiusI);
    }
}

TEST_F(ParticleTest, TheSourceIsMadeByClassIdWithItsDefaults)
{
    auto made = ZTest::create<ZScene::ParticleSource>(ZScene::CParticleSource::kCLSID);
    ASSERT_TRUE(made);
    // The tests above build on these defaults: rate 1 with lifetime 1 gives one birth in a frame
    // of 1 s, and the radius of 0.1 enters the bounds and the square sizes.
    EXPECT_EQ(made->getRate(), 1.0f);
    EXPECT_EQ(made->getLifetime(), 1.0f);
    EXPECT_EQ(made->getRadius(), 0.1f);
    EXPECT_EQ(made->getTextureCellsX(), 1u);
    Vec4f color;
    made->getEndColor(color);
    EXPECT_EQ(color, Vec4f(1.0f));
}

} // namespace
