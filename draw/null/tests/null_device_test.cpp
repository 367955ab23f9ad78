// The null device: stored states with their initial values and ranges, derived
// matrices, overrides, render-target attach rules, sampler binding and lights.
#include <functional>
#include <string>
#include <vector>

#include "NullDeviceTest.h"
#include "zdrawstates/States.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"

namespace {

using namespace ZDraw;

class NullDevice : public ZDrawNullTest::NullDeviceTest {
protected:
    // Puts the offset into m[3], so translation(1, 2, 3) holds (1, 2, 3, 1) there and is the
    // identity elsewhere.
    Matrix4f translation(float x, float y, float z)
    {
        Matrix4f m = Matrix4f::identity;
        m[3] = Vec4f(x, y, z, 1.0f);
        return m;
    }
};

// Allows each entry a difference of 1e-5, because derived matrices are computed and may be off in
// the last digits.
bool same(const Matrix4f& a, const Matrix4f& b)
{
    for (unsigned r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (std::abs(a[r][c] - b[r][c]) > 1e-5f)
                return false;
        }
    }
    return true;
}

// One row per edge case: what is done to a fresh device and the result it must give.
struct EdgeCase {
    const char* name;
    // Returns the result of the call under test, or, where a value matters, folds its own check
    // into kSuccess or kFailure.
    std::function<ZUtils::Result(Renderer&)> act;
    ZUtils::Result expected;
};

// Each row gets a device of its own, made and shut down in the loop, so a state set by one row
// cannot affect the next.
TEST_F(NullDevice, EdgeCaseTable)
{
    const Matrix4f identity = Matrix4f::identity;
    // Limits are tried from both sides: line width 0.5 fails and 1.0 passes, depth function 8
    // fails and 7 passes, palette index 256 fails and 255 passes. The results differ by cause:
    // kInvalidData for a value out of range, kStateInvalid for an index out of range or a state
    // that is not stored, kStateTypeMismatch for the wrong type, and kFailure for a write to a
    // read-only state.
    const EdgeCase cases[] = {
        {"LineWidth 0.5 refused", [](Renderer& d) { return d.setState(StateLineWidth, 0, 0.5f); },
         ZUtils::kInvalidData},
        {"LineWidth 1.0 accepted", [](Renderer& d) { return d.setState(StateLineWidth, 0, 1.0f); }, ZUtils::kSuccess},
        {"DepthFunction 8 out of range", [](Renderer& d) { return d.setState(StateDepthFunction, 0, int32_t{8}); },
         ZUtils::kInvalidData},
        {"DepthFunction 7 accepted", [](Renderer& d) { return d.setState(StateDepthFunction, 0, int32_t{7}); },
         ZUtils::kSuccess},
        {"DepthFunction -1 is unsigned, out of range",
         [](Renderer& d) { return d.setState(StateDepthFunction, 0, int32_t{-1}); }, ZUtils::kInvalidData},
        {"ColorCombine takes any value", [](Renderer& d) { return d.setState(StateColorCombine, 0, int32_t{5}); },
         ZUtils::kSuccess},
        {"SourceBlendFactor 10 out of range",
         [](Renderer& d) { return d.setState(StateSourceBlendFactor, 0, int32_t{10}); }, ZUtils::kInvalidData},
        {"PaletteMatrix 255", [&](Renderer& d) { return d.setState(StatePaletteMatrix, 255, identity); },
         ZUtils::kSuccess},
        {"PaletteMatrix 256", [&](Renderer& d) { return d.setState(StatePaletteMatrix, 256, identity); },
         kStateInvalid},
        {"TextureMatrix 16", [&](Renderer& d) { return d.setState(StateTextureMatrix, 16, identity); }, kStateInvalid},
        {"UserFloat 255", [](Renderer& d) { return d.setState(StateUserFloat, 255, 1.0f); }, ZUtils::kSuccess},
        {"UserFloat 256", [](Renderer& d) { return d.setState(StateUserFloat, 256, 1.0f); }, kStateInvalid},
        {"read UserBool 256",
         [](Renderer& d) {
             // Needs no value, as only the result is checked and index 256 is refused.
             bool v;
             return d.getState(StateUserBool, 256, v);
         },
         kStateInvalid},
        {"derived matrix read-only", [&](Renderer& d) { return d.setState(StateWorldViewMatrix, 0, identity); },
         ZUtils::kFailure},
        {"SceneColor read-only", [](Renderer& d) { return d.setState(StateSceneColor, 0, Vec4f(0.0f)); },
         ZUtils::kFailure},
        {"bool on a float state", [](Renderer& d) { return d.setState(StateFogStart, 0, true); }, kStateTypeMismatch},
        {"WireframeMode is not stored", [](Renderer& d) { return d.setState(StateWireframeMode, 0, true); },
         kStateInvalid},
        {"FrameDuration reads",
         [](Renderer& d) {
             // Starts at 1, so a read that writes nothing cannot pass for the expected 0.
             float v = 1.0f;
             d.getState(StateFrameDuration, 0, v);
             return v == 0.0f ? ZUtils::kSuccess : ZUtils::kFailure;
         },
         ZUtils::kSuccess},
        {"createShader of another kind",
         [](Renderer& d) {
             void* s = nullptr;
             return d.createShader(Light::kIID, &s);
         },
         ZUtils::kFailure},
        {"occlusion query",
         [](Renderer& d) {
             // The null device makes no occlusion queries, so callers have to cope with kFailure.
             ZUtils::Ptr<OcclusionQuery> q;
             return d.createOcclusionQuery(q.put());
         },
         ZUtils::kFailure},
        {"light list before any",
         [](Renderer& d) {
             ZUtils::Ptr<LightList> l;
             return d.getLightList(l.put());
         },
         ZUtils::kFailure},
        {"null render target refused", [](Renderer& d) { return d.setRenderTarget(nullptr); }, ZUtils::kInvalidData},
        {"unbound sampler entry",
         [](Renderer& d) {
             // An entry that was never bound gives kInvalidData. The next row binds the same entry
             // to null and gets kFailure, so the two cases can be told apart.
             ZUtils::Ptr<Sampler> s;
             return d.getSampler(0x25000, 0, s.put());
         },
         ZUtils::kInvalidData},
        {"entry bound to no sampler",
         [](Renderer& d) {
             d.setSampler(0x25000, 0, nullptr);
             ZUtils::Ptr<Sampler> s;
             return d.getSampler(0x25000, 0, s.put());
         },
         ZUtils::kFailure},
        {"WorldView of a translated world",
         [](Renderer& d) {
             Matrix4f world = Matrix4f::identity;
             // The view matrix is not set and starts as the identity, so the product must equal
             // the world matrix itself.
             world[3] = Vec4f(1.0f, 2.0f, 3.0f, 1.0f);
             d.setState(StateWorldMatrix, 0, world);
             Matrix4f worldView;
             d.getState(StateWorldViewMatrix, 0, worldView);
             return same(worldView, world) ? ZUtils::kSuccess : ZUtils::kFailure;
         },
         ZUtils::kSuccess},
        {"box inside the clip cube is visible",
         [](Renderer& d) {
             // No matrix has been set, so the corners count as clip coordinates as they stand: x
             // and y from -0.5 to 0.5 and z from 0.1 to 0.5.
             return d.isBoxVisible(
                        ZMath::Box3f(ZMath::Vec3<float>(-0.5f, -0.5f, 0.1f), ZMath::Vec3<float>(0.5f, 0.5f, 0.5f)))
                        ? ZUtils::kSuccess
                        : ZUtils::kFailure;
         },
         ZUtils::kSuccess},
        {"attach at colour 16",
         [](Renderer& d) {
             ZUtils::Ptr<RenderTarget> t;
             ZUtils::Ptr<Buffer> b;
             d.createRenderTarget(t.put());
             d.createBuffer(nullptr, 4, 4, b.put());
             return t->attach(kAttachColor, 16, b.get());
         },
         ZUtils::kInvalidData},
        {"multi-stream component set twice",
         [](Renderer& d) {
             ZUtils::Ptr<VertexArray> a;
             ZUtils::Ptr<MultiVertexArray> m;
             d.createVertexArray(kUsageStatic, a.put());
             d.createMultiVertexArray(kUsageStatic, m.put());
             m->setComponent(0, 0, a.get());
             // Repeats the first argument of the call before and changes only the second; the
             // repeat is what gets refused.
             return m->setComponent(0, 1, a.get());
         },
         ZUtils::kInvalidData},
        {"level extent of a small mip",
         [](Renderer& d) {
             ZUtils::Ptr<RenderTexture> t;
             d.createTexture(nullptr, 0, 256, 64, 1, t.put());
             uint32_t w = 0;
             uint32_t h = 0;
             // Shifting 256 or 64 right by 10 would give 0, so this level tests the floor of 1.
             // The outputs start at 0, so a call that writes nothing fails the row.
             t->getLevelExtent(10, w, h);
             return w == 1 && h == 1 ? ZUtils::kSuccess : ZUtils::kFailure;
         },
         ZUtils::kSuccess},
        {"getRenderTarget before init",
         [](Renderer& d) {
             ZUtils::Ptr<RenderTarget> t;
             return d.getRenderTarget(t.put());
         },
         ZUtils::kFailure},
    };
    for (const EdgeCase& c : cases) {
        ZUtils::Ptr<Renderer> fresh;
        // ASSERT ends the test, since no row can run without a device, while the EXPECT below lets
        // the remaining rows go on after a mismatch.
        ASSERT_EQ(createNullRenderer(fresh.put()), ZUtils::kSuccess);
        EXPECT_EQ(c.act(*fresh), c.expected) << c.name;
        fresh->shutdown();
    }
}

TEST_F(NullDevice, StatesStartWithTheDeviceValues)
{
    // The locals start with values other than the expected ones, here 0 for 1 and below 9 for 0,
    // so a read that leaves them alone is caught.
    int32_t combine = 0;
    ASSERT_EQ(device->getState(StateColorCombine, 0, combine), ZUtils::kSuccess);
    EXPECT_EQ(combine, 1);
    Vec4f ambient(9.0f);
    ASSERT_EQ(device->getState(StateAmbientLight, 0, ambient), ZUtils::kSuccess);
    EXPECT_EQ(ambient.w, 0.0f);
    EXPECT_FALSE(device->isStateEnabled(StateLocalViewer, 0));
    EXPECT_TRUE(device->isStateEnabled(StateDepthTest, 0));
    Matrix4f user;
    ASSERT_EQ(device->getState(StateUserMatrix, 17, user), ZUtils::kSuccess);
    EXPECT_TRUE(same(user, Matrix4f::identity));
    int32_t depthFunction = 0;
    // A refused value must not replace the stored one: after the attempt with 8 the state still
    // reads its initial 3.
    ASSERT_EQ(device->setState(StateDepthFunction, 0, int32_t{8}), ZUtils::kInvalidData);
    ASSERT_EQ(device->getState(StateDepthFunction, 0, depthFunction), ZUtils::kSuccess);
    EXPECT_EQ(depthFunction, 3);
}

TEST_F(NullDevice, DerivedMatricesFollowWorldViewAndProjection)
{
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, translation(1, 2, 3)), ZUtils::kSuccess);
    Matrix4f m;
    ASSERT_EQ(device->getState(StateWorldViewMatrix, 0, m), ZUtils::kSuccess);
    EXPECT_TRUE(same(m, translation(1, 2, 3)));
    // The inverse of a move by (1, 2, 3) is a move by (-1, -2, -3).
    ASSERT_EQ(device->getState(StateInverseWorldMatrix, 0, m), ZUtils::kSuccess);
    EXPECT_TRUE(same(m, translation(-1, -2, -3)));
    // The move does not reach the normal matrix: a world without rotation or scale gives the
    // identity.
    ASSERT_EQ(device->getState(StateNormalMatrix, 0, m), ZUtils::kSuccess);
    EXPECT_TRUE(same(m, Matrix4f::identity));

    Matrix4f projection = Matrix4f::identity;
    // These two entries make the projection differ from the identity, so an untouched default
    // could not pass the comparison below.
    projection[0][0] = 2.0f;
    projection[2][3] = 1.0f;
    ASSERT_EQ(device->setState(StateProjectionMatrix, 0, projection), ZUtils::kSuccess);
    // The null device leaves the projection as it is, so both adjusted matrices must equal their
    // plain forms.
    ASSERT_EQ(device->getState(StateAdjProjectionMatrix, 0, m), ZUtils::kSuccess);
    EXPECT_TRUE(same(m, projection));
    Matrix4f viewProjection;
    ASSERT_EQ(device->getState(StateViewProjectionMatrix, 0, viewProjection), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(StateViewAdjProjectionMatrix, 0, m), ZUtils::kSuccess);
    EXPECT_TRUE(same(m, viewProjection));
}

TEST_F(NullDevice, SceneColorAndDiffuseAlpha)
{
    ASSERT_EQ(device->setState(StateAmbientLight, 0, Vec4f(0.5f, 0.5f, 0.5f, 1.0f)), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateLightScale, 0, 2.0f), ZUtils::kSuccess);
    Vec4f scene;
    // The scene colour is ambient light times light scale: 0.5 * 2 = 1 in x and 1 * 2 = 2 in w.
    // The fourth component is scaled too, and nothing is clamped to 1. These numbers are exact in
    // binary, so plain equality works.
    ASSERT_EQ(device->getState(StateSceneColor, 0, scene), ZUtils::kSuccess);
    EXPECT_EQ(scene.x, 1.0f);
    EXPECT_EQ(scene.w, 2.0f);

    ASSERT_EQ(device->setState(StateDiffuseAlpha, 0, 0.25f), ZUtils::kSuccess);
    Vec4f diffuse;
    ASSERT_EQ(device->getState(StateDiffuseColor, 0, diffuse), ZUtils::kSuccess);
    EXPECT_EQ(diffuse.w, 0.25f);
}

// DiffuseAlpha is the fourth component of DiffuseColor: a listed block holding one
// of them keeps its part of the colour in force.
TEST_F(NullDevice, DiffuseColourAndAlphaUnderOverrides)
{
    ZUtils::Ptr<StateBlock> alphaBlock;
    ASSERT_EQ(device->createStateBlock(alphaBlock.put()), ZUtils::kSuccess);
    ASSERT_EQ(alphaBlock->setState(StateDiffuseAlpha, 0, 0.25f), ZUtils::kSuccess);
    ASSERT_EQ(device->addOverride(alphaBlock.get()), ZUtils::kSuccess);
    // The write reports success although a part of it is held back: red, green and blue go in,
    // while the fourth component stays at the block's 0.25 and the 0.9 is not seen.
    EXPECT_EQ(device->setState(StateDiffuseColor, 0, Vec4f(0.1f, 0.2f, 0.3f, 0.9f)), ZUtils::kSuccess);
    Vec4f colour;
    ASSERT_EQ(device->getState(StateDiffuseColor, 0, colour), ZUtils::kSuccess);
    EXPECT_EQ(colour, Vec4f(0.1f, 0.2f, 0.3f, 0.25f));
    // Writing the overridden state directly also succeeds, yet 0.25 stays in force.
    EXPECT_EQ(device->setState(StateDiffuseAlpha, 0, 0.75f), ZUtils::kSuccess);
    float alpha = 0.0f;
    ASSERT_EQ(device->getState(StateDiffuseAlpha, 0, alpha), ZUtils::kSuccess);
    EXPECT_EQ(alpha, 0.25f);
    // Taken off before the second half, so that one block at a time acts on the colour.
    ASSERT_EQ(device->removeOverride(alphaBlock.get()), ZUtils::kSuccess);

    ZUtils::Ptr<StateBlock> colourBlock;
    ASSERT_EQ(device->createStateBlock(colourBlock.put()), ZUtils::kSuccess);
    ASSERT_EQ(colourBlock->setState(StateDiffuseColor, 0, Vec4f(0.5f, 0.5f, 0.5f, 0.5f)), ZUtils::kSuccess);
    ASSERT_EQ(device->addOverride(colourBlock.get()), ZUtils::kSuccess);
    // Now the whole colour is overridden. Its fourth component, 0.5, is also what DiffuseAlpha
    // reads, so the 1.0 has no visible effect.
    EXPECT_EQ(device->setState(StateDiffuseAlpha, 0, 1.0f), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(StateDiffuseAlpha, 0, alpha), ZUtils::kSuccess);
    EXPECT_EQ(alpha, 0.5f);
    ASSERT_EQ(device->removeOverride(colourBlock.get()), ZUtils::kSuccess);

    // With no block listed the alpha write takes effect again. The 0.5 in red, green and blue
    // stays on the device after the block is removed, so the colour reads (0.5, 0.5, 0.5, 1.0).
    ASSERT_EQ(device->setState(StateDiffuseAlpha, 0, 1.0f), ZUtils::kSuccess);
    ASSERT_EQ(device->getState(StateDiffuseColor, 0, colour), ZUtils::kSuccess);
    EXPECT_EQ(colour, Vec4f(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST_F(NullDevice, OverridesAreListedInOrder)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> listed;
    // Having no overrides is reported as kFailure without a collector, not as an empty collector.
    EXPECT_EQ(device->getOverrides(listed.put()), ZUtils::kFailure);
    EXPECT_FALSE(listed);

    ZUtils::Ptr<StateBlock> first;
    ZUtils::Ptr<StateBlock> second;
    ASSERT_EQ(device->createStateBlock(first.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createStateBlock(second.put()), ZUtils::kSuccess);
    // The block created second is added first, which tells the order of adding from the order of
    // creation.
    ASSERT_EQ(device->addOverride(second.get()), ZUtils::kSuccess);
    ASSERT_EQ(device->addOverride(first.get()), ZUtils::kSuccess);
    auto blocks = [&] {
        std::vector<ZUtils::Unknown*> found;
        ZUtils::Ptr<ZUtils::UnknownCollector> collector;
        EXPECT_EQ(device->getOverrides(collector.put()), ZUtils::kSuccess);
        ZUtils::forEachItem(collector.get(), [&](ZUtils::Unknown* item) { found.push_back(item); });
        return found;
    };
    // Built as Unknown pointers, the type the collector gives, so the comparison is by object and
    // by position.
    const std::vector<ZUtils::Unknown*> both = {second.get(), first.get()};
    EXPECT_EQ(blocks(), both);
    ASSERT_EQ(device->removeOverride(second.get()), ZUtils::kSuccess);
    const std::vector<ZUtils::Unknown*> one = {first.get()};
    EXPECT_EQ(blocks(), one);
}

TEST_F(NullDevice, RenderTargetAttachRules)
{
    ZUtils::Ptr<RenderTarget> target;
    ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    // The extent is unknown until a buffer is attached, and asking for it fails.
    EXPECT_EQ(target->getExtent(width, height), ZUtils::kInvalidData);
    ZUtils::Ptr<Buffer> first;
    ZUtils::Ptr<Buffer> other;
    ASSERT_EQ(device->createBuffer(nullptr, 64, 32, first.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createBuffer(nullptr, 16, 16, other.put()), ZUtils::kSuccess);
    // The four refusals cover a colour index past 15, a depth index other than 0, an unknown kind
    // and a null buffer.
    EXPECT_EQ(target->attach(kAttachColor, 16, first.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(kAttachDepth, 1, first.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(2, 0, first.get()), ZUtils::kInvalidData);
    EXPECT_EQ(target->attach(kAttachColor, 0, nullptr), ZUtils::kInvalidData);
    // The last colour point may be filled first; this buffer fixes the extent of the target at 64
    // x 32.
    ASSERT_EQ(target->attach(kAttachColor, 15, first.get()), ZUtils::kSuccess);
    // 16 x 16 does not match 64 x 32, so the buffer is refused and the depth point stays empty, as
    // the getAttachment call below confirms.
    EXPECT_EQ(target->attach(kAttachDepth, 0, other.get()), ZUtils::kInvalidData);
    ZUtils::Ptr<Buffer> none;
    EXPECT_EQ(target->getAttachment(kAttachDepth, 0, none.put()), ZUtils::kFailure);
    ASSERT_EQ(target->getExtent(width, height), ZUtils::kSuccess);
    EXPECT_EQ(width, 64u);
    EXPECT_EQ(target->getMaxAttachments(), 16u);
}

TEST_F(NullDevice, SamplersAndLights)
{
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    // The request for 16 is accepted, but the null sampler keeps 1.
    sampler->setMaxAnisotropy(16);
    EXPECT_EQ(sampler->getMaxAnisotropy(), 1u);
    ASSERT_EQ(device->setSampler(0x25000, 0, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> bound;
    ASSERT_EQ(device->getSampler(0x25000, 0, bound.put()), ZUtils::kSuccess);
    EXPECT_EQ(bound.get(), sampler.get());

    ZUtils::Ptr<Light> light;
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLight(kLightPoint, light.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    // Two adds and one removal leave one entry, because removal drops a single match. The third
    // add makes it two, so removeAllLights has more than one light to clear.
    list->addLight(light.get());
    list->addLight(light.get());
    EXPECT_TRUE(list->removeLight(light.get()));
    EXPECT_EQ(list->getLightCount(), 1u);
    list->addLight(light.get());
    ASSERT_EQ(list->removeAllLights(), ZUtils::kSuccess);
    EXPECT_EQ(list->getLightCount(), 0u);
    ZUtils::Ptr<Light> past;
    // Index 0 is already past the end of an empty list.
    EXPECT_EQ(list->getLight(0, past.put()), ZUtils::kFailure);
    // Nothing here sets the range, so 1000 is the value a light starts with.
    EXPECT_EQ(light->getRange(), 1000.0f);
}

} // namespace

namespace {

// Uses a plain TEST because the device comes from its class id and not from the fixture's
// createNullRenderer; the test therefore shuts it down itself.
TEST(NullDeviceClass, IsMadeByClassIdAndAnswersItsIdentity)
{
    ZUtils::Ptr<ZDraw::Renderer> device(ZDraw::kNullRendererClass);
    ASSERT_TRUE(device);
    ZUtils::Ptr<ZDraw::NullRendererIdentity> identity;
    // A successful query leaves a second reference in identity, which is dropped at the end of the
    // test, after shutdown.
    EXPECT_EQ(device->queryInterface(ZDraw::NullRendererIdentity::kIID, reinterpret_cast<void**>(identity.put())),
              ZUtils::kSuccess);
    device->shutdown();
}

} // namespace
