// Profile renderables on the null device: scheduling by activity and filter, state
// blocks saved, applied and restored across phases, the screen quad's matrices and
// target size, sub-renders under another profile, the flip list, and the stored form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "TextureStub.h"
#include "zdrawstates/States.h"
#include "zio/BinaryCodec.h"
#include "zio/XMLCodec.h"
#include "ziotest/StoredVersions.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderProfile.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zrendertest/NullContextTest.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace {

using ZRender::ProfileRenderable;
using ZRender::RenderContext;
using ZUtils::Ptr;

// A renderable that runs `onSchedule` and `onRender` and queues itself in `phase`.
class Probe final : public ZUtils::Implement<ZRender::Renderable> {
public:
    // Records the profile before looking at phase, so a probe that is never queued still shows
    // which profiles it was scheduled under.
    ZUtils::Result scheduleRender(RenderContext* context, ZDraw::Renderer*, ZRender::ShaderProfile* profile,
                                  ZUtils::Unknown*, uint32_t) override
    {
        scheduledWith.push_back(profile);
        return phase ? context->queueRenderable(this, phase, 0, nullptr, 1, 0) : ZUtils::kSuccess;
    }
    ZUtils::Result render(RenderContext*, ZDraw::Renderer* device, ZRender::ShaderProfile*, uint32_t,
                          ZUtils::Unknown*) override
    {
        if (onRender)
            onRender(device);
        return ZUtils::kSuccess;
    }

    // 0 keeps the probe out of the queue: it is scheduled, but adds nothing to the queued count.
    uint32_t phase = 0;
    // Bare pointers in the order of scheduling, compared for identity; the tests own the profiles.
    std::vector<ZRender::ShaderProfile*> scheduledWith;
    std::function<void(ZDraw::Renderer*)> onRender;
};

// A shader that records the device's drawing states when asked to begin.
class QuadProbe final : public ZUtils::Implement<ZRender::Shader> {
public:
    ZUtils::Result getPhases(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, ZUtils::UInt32Collector**) override
    {
        return ZUtils::kSuccess;
    }
    // Reads the states here because the step has set them for its quad by now and puts them back
    // afterwards; once the frame is over a test could no longer see them.
    ZUtils::Result beginPhase(RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t phase,
                              ZDraw::Shader** drawShader, ZUtils::Unknown**, bool& rebuilt) override
    {
        beganInPhase = phase;
        device->getState(ZDraw::StateWorldMatrix, 0, world);
        device->getState(ZDraw::StateViewMatrix, 0, view);
        device->getState(ZDraw::StateTextureMatrix, 0, texture);
        device->getState(ZDraw::StateTextureTransform, 0, textureTransform);
        device->getState(ZDraw::StateUserVec4f, 0, targetSize);
        // Each call creates a new draw shader, so each call also reports a rebuild.
        rebuilt = true;
        return device->createShader(ZDraw::StandardShader::kIID, reinterpret_cast<void**>(drawShader));
    }
    ZUtils::Result endPhase(RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t, ZUtils::Unknown*) override
    {
        ++ended;
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0; }

    // Starts at a value no test expects, so the 0 checked later proves that beginPhase ran.
    uint32_t beganInPhase = 0xFFFFFFFF;
    ZDraw::Matrix4f world, view, texture;
    bool textureTransform = false;
    ZDraw::Vec4f targetSize{0.0f};
    int ended = 0;
};

// Sets up a context on a 64 x 32 null device whose profile holds one step; root is the scene that
// the tests render under that profile.
struct ProfileRenderableTest : ZRenderTest::NullContextTest {
    ProfileRenderableTest() : NullContextTest(64, 32) {}

    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns from that function alone. Without this
        // wrapper the lines below would go on to use a context that may not exist.
        ASSERT_NO_FATAL_FAILURE(NullContextTest::SetUp());
        context->setShaderProfile(profile.get());
        ASSERT_TRUE(step && profile);
        step->setPhase(ZRender::kPhaseBackground);
        // The tests change step after it has been added here, so they rely on the profile reading
        // the step's settings at each render. Steps they create themselves have to be added
        // separately.
        profile->addRenderable(step.get());
    }

    ZUtils::CSymbolManager symbols;
    ZRender::CShaderProfile profile;
    ZRender::CProfileRenderable step;
    Ptr<Probe> root = ZUtils::make<Probe>();
};

TEST_F(ProfileRenderableTest, InactiveOrFilteredOutStepsQueueNothing)
{
    ZRender::CShaderFilter filter;
    const uint32_t high = symbols->intern("testHigh");
    filter->addVariable(high);
    // The variable starts out false, so the filter turns the step away in the first render.
    profile->addVariable(high, "", false);
    step->setFilter(filter.get());
    // Gives the step work to do, so that a count of 1 is down to the filter or the activity switch
    // and not to an empty step.
    step->setClearMask(ZDraw::kClearColor);
    // The count is reset before each render so that each expectation covers that render alone.
    context->resetQueuedCount();
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->getQueuedCount(), 1u) << "only the profile itself";

    profile->setVariable(high, true);
    // The filter now lets the step through, so inactivity is the one thing that keeps the count at
    // 1. With both conditions met it becomes 2: the profile and the step.
    step->setActive(false);
    context->resetQueuedCount();
    context->render(root.get());
    EXPECT_EQ(context->getQueuedCount(), 1u);
    step->setActive(true);
    context->resetQueuedCount();
    context->render(root.get());
    EXPECT_EQ(context->getQueuedCount(), 2u);
}

TEST_F(ProfileRenderableTest, BlocksSavedAndAppliedInOnePhaseAreRestoredInALaterOne)
{
    ZRender::CStateBlock saved, set;
    // Names the state to capture without giving a value; the value comes from the device when the
    // step runs.
    saved->addSavedState(ZDraw::StateDepthWrite, 0);
    set->disableState(ZDraw::StateDepthWrite, 0);
    step->setPhase(ZRender::kPhaseBackground);
    step->setSaveBlock(saved.get());
    // The step has to save before it applies. Depth write starts enabled, is saved as enabled, and
    // is then disabled for the probe. Were the two swapped, the block would capture the disabled
    // state and the last check would fail.
    step->setSetBlock(set.get());
    ZRender::CProfileRenderable after;
    after->setPhase(ZRender::kPhaseForeground);
    // The same block object as in the first step: it carries the captured value from one step to
    // the other.
    after->setRestoreBlock(saved.get());
    profile->addRenderable(after.get());

    root->phase = ZRender::kPhaseSimpleLighting;
    // Starts at the value the check rejects, so the test also fails if the probe never draws.
    bool depthWriteWhileDrawing = true;
    root->onRender = [&](ZDraw::Renderer* d) { depthWriteWhileDrawing = d->isStateEnabled(ZDraw::StateDepthWrite, 0); };
    device->enableState(ZDraw::StateDepthWrite, 0);
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_FALSE(depthWriteWhileDrawing);
    EXPECT_TRUE(device->isStateEnabled(ZDraw::StateDepthWrite, 0));
}

TEST_F(ProfileRenderableTest, OneStepSwitchesTheTargetAndALaterOneRestoresIt)
{
    Ptr<ZDraw::RenderTarget> original, other;
    ASSERT_EQ(device->getRenderTarget(original.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createRenderTarget(other.put()), ZUtils::kSuccess);
    Ptr<ZDraw::Buffer> back;
    device->getBackBuffer(back.put());
    // Both targets draw to the same back buffer, so the checks below tell them apart by the
    // identity of the target objects.
    other->attach(0, 0, back.get());
    ZRender::CCurrentRenderTarget switcher;
    // capture takes the target that is bound at that moment, so other is bound briefly and
    // original is put back before the frame starts.
    device->setRenderTarget(other.get());
    ASSERT_EQ(switcher->capture(device.get()), ZUtils::kSuccess);
    device->setRenderTarget(original.get());

    // Saving has to come before the switch to other; the step in the foreground phase then gets
    // original back, after the probe has drawn.
    step->setSaveRenderTarget(true);
    step->setTarget(switcher.get());
    ZRender::CProfileRenderable restoring;
    restoring->setPhase(ZRender::kPhaseForeground);
    restoring->setRestoreRenderTarget(true);
    profile->addRenderable(restoring.get());
    root->phase = ZRender::kPhaseSimpleLighting;
    ZDraw::RenderTarget* whileDrawing = nullptr;
    root->onRender = [&](ZDraw::Renderer* d) {
        Ptr<ZDraw::RenderTarget> bound;
        d->getRenderTarget(bound.put());
        // A bare address outlives the callback, while bound drops its reference there; other keeps
        // the target alive for the comparison.
        whileDrawing = bound.get();
    };
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(whileDrawing, other.get());
    Ptr<ZDraw::RenderTarget> after;
    device->getRenderTarget(after.put());
    EXPECT_EQ(after.get(), original.get());

    // Both switches on one step: pushed and popped at once.
    ZRender::CProfileRenderable both;
    both->setSaveRenderTarget(true);
    both->setRestoreRenderTarget(true);
    ZTest::LogRecorder log;
    // Called directly, without scheduling. If the step restored before it saved, there would be
    // nothing to pop and the message would be logged.
    ASSERT_EQ(both->render(context.get(), device.get(), profile.get(), 0, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(log.count("No more render targets to restore"), 0u);
}

TEST_F(ProfileRenderableTest, TheQuadMapsItsBoxesAndRestoresTheMatrices)
{
    auto quad = ZUtils::make<QuadProbe>();
    ZRender::QuadBox source, destination;
    // The box runs from (0.5, 0.25) to (1.0, 0.75). Its size, 0.5 x 0.5, becomes the scale on the
    // world matrix's diagonal, and its minimum corner becomes the translation in row 3.
    destination.bmin = {0.5f, 0.25f};
    destination.bmax = {1.0f, 0.75f};
    ASSERT_EQ(step->setQuad(quad.get(), source, destination), ZUtils::kSuccess);
    step->setPhase(ZRender::kPhaseForeground);
    ZDraw::Matrix4f placed = ZDraw::Matrix4f::identity;
    // A translation that the quad's own matrix does not have; finding z = 5 again after the frame
    // shows that the world matrix was put back.
    placed[3] = ZDraw::Vec4f(3.0f, 4.0f, 5.0f, 1.0f);
    device->setState(ZDraw::StateWorldMatrix, 0, placed);
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);

    // The quad's shader is begun with phase 0, although the step itself is scheduled in the
    // foreground phase.
    EXPECT_EQ(quad->beganInPhase, 0u);
    EXPECT_EQ(quad->ended, 1);
    EXPECT_EQ(quad->world[0].x, 0.5f);
    EXPECT_EQ(quad->world[1].y, 0.5f);
    EXPECT_EQ(quad->world[3].x, 0.5f);
    EXPECT_EQ(quad->world[3].y, 0.25f);
    EXPECT_EQ(quad->texture[0].x, 1.0f) << "the default source box is the identity";
    EXPECT_EQ(quad->texture[3].x, 0.0f);
    // A scale of 2 and an offset of -1 fit a view that takes box coordinates from 0..1 to -1..1:
    // 0.5 lands on 0 and 1.0 on 1.
    EXPECT_EQ(quad->view[0].x, 2.0f);
    EXPECT_EQ(quad->view[3].y, -1.0f);
    EXPECT_TRUE(quad->textureTransform);
    // The vector carries the target's width in x and the reciprocal of its height in w, here 64
    // and 1/32.
    EXPECT_EQ(quad->targetSize.x, 64.0f);
    EXPECT_EQ(quad->targetSize.w, 1.0f / 32.0f);

    ZDraw::Matrix4f world;
    device->getState(ZDraw::StateWorldMatrix, 0, world);
    EXPECT_EQ(world[3].z, 5.0f);
    // Starts true so that the false checked below must come from the device.
    bool textureTransform = true;
    device->getState(ZDraw::StateTextureTransform, 0, textureTransform);
    EXPECT_FALSE(textureTransform);

    // The quad model is kept between frames.
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // Keeping the model does not skip the shader: endPhase has run once for each of the two
    // frames.
    EXPECT_EQ(quad->ended, 2);
}

TEST_F(ProfileRenderableTest, ASubRenderDrawsTheRootAgainUnderItsProfile)
{
    ZRender::CShaderProfile sub;
    ASSERT_EQ(step->setSubRender(nullptr, sub.get(), ZDraw::StateViewMatrix, ZDraw::StateProjectionMatrix),
              ZUtils::kSuccess);
    // Nothing here asked for the target to be saved; setSubRender turned that on by itself.
    EXPECT_TRUE(step->getSaveRenderTarget());
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // root has phase 0, so it is scheduled twice and never drawn. The main profile comes first,
    // and the sub-render then schedules the same root under sub.
    ASSERT_EQ(root->scheduledWith.size(), 2u);
    EXPECT_EQ(root->scheduledWith[0], profile.get());
    EXPECT_EQ(root->scheduledWith[1], sub.get());

    ZRender::CProfileRenderable plain;
    Ptr<ZRender::RenderTarget> target;
    Ptr<ZRender::ShaderProfile> readProfile;
    // Marker values: a step without a sub-render answers kFailure and leaves these as the caller
    // set them.
    uint32_t view = 7, projection = 7;
    EXPECT_EQ(plain->getSubRender(target.put(), readProfile.put(), view, projection), ZUtils::kFailure);
    EXPECT_EQ(view, 7u);
}

TEST_F(ProfileRenderableTest, ComputeShadersNeedTheDirect3D11Device)
{
    auto quad = ZUtils::make<QuadProbe>();
    step->setComputeShader(quad.get(), 1, 2, 3);
    ZTest::LogRecorder log;
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    // The frame still succeeds on the null device; the refused dispatch shows up as a single log
    // line, and the step keeps its shader settings.
    EXPECT_EQ(log.count("Compute shaders not implemented"), 1u);
    uint32_t x = 0, y = 0, z = 0;
    Ptr<ZRender::Shader> shader;
    step->getComputeShader(shader.put(), x, y, z);
    EXPECT_EQ(z, 3u);
}

// A render texture that counts its flips.
class FlipCounter final : public RenderTest::TextureStub<ZRender::RenderTexture> {
public:
    // Apart from flip, the overrides here are fixed answers. Those that would hand out an object
    // fail without writing their out pointer.
    ZUtils::Result getFormat(ZImageTools::PixelFormat**) override { return ZUtils::kFailure; }
    ZUtils::Result recreate(RenderContext*) override { return ZUtils::kSuccess; }
    ZUtils::Result setFormat(ZImageTools::PixelFormat*) override { return ZUtils::kSuccess; }
    ZUtils::Result setExtent(int32_t, int32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result getExtent(int32_t&, int32_t&) override { return ZUtils::kSuccess; }
    ZUtils::Result setExtentScale(float) override { return ZUtils::kSuccess; }
    float getExtentScale() override { return 1.0f; }
    ZUtils::Result setScaleOptions(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getScaleOptions() override { return 0; }
    ZUtils::Result setLevels(uint32_t) override { return ZUtils::kSuccess; }
    uint32_t getLevels() override { return 1; }
    ZUtils::Result setDoubleBuffered(bool) override { return ZUtils::kSuccess; }
    bool isDoubleBuffered() override { return true; }
    ZUtils::Result flip(RenderContext*) override
    {
        ++flips;
        return ZUtils::kSuccess;
    }
    ZUtils::Result getBuffer(uint32_t, ZRender::RenderBuffer**) override { return ZUtils::kFailure; }
    ZUtils::Result getLevelDrawBuffer(ZDraw::Renderer*, RenderContext*, uint32_t, ZDraw::Buffer**) override
    {
        return ZUtils::kFailure;
    }
    ZUtils::Result releaseDrawObjects() override { return ZUtils::kSuccess; }

    int flips = 0;
};

TEST_F(ProfileRenderableTest, TheFlipListFlipsEachTextureOnceAFrame)
{
    auto a = ZUtils::make<FlipCounter>(), b = ZUtils::make<FlipCounter>();
    ASSERT_EQ(step->addSwapTexture(a.get()), ZUtils::kSuccess);
    step->addSwapTexture(b.get());
    // The list now holds a, b, a. Duplicates are kept and each entry is flipped once per frame,
    // which is why a counts two flips after one render and b counts one.
    step->addSwapTexture(a.get());
    Ptr<ZRender::RenderTexture> single;
    step->getSwapTexture(single.put());
    EXPECT_FALSE(single) << "more than one texture: left alone";
    ASSERT_EQ(context->render(root.get()), ZUtils::kSuccess);
    EXPECT_EQ(a->flips, 2);
    EXPECT_EQ(b->flips, 1);
    // Each call takes out one entry, so a has to be removed twice; the third call finds none left
    // and answers kInvalidData.
    EXPECT_EQ(step->removeSwapTexture(a.get()), ZUtils::kSuccess);
    EXPECT_EQ(step->removeSwapTexture(a.get()), ZUtils::kSuccess);
    EXPECT_EQ(step->removeSwapTexture(a.get()), ZUtils::kInvalidData);
    // b is still in the list at this point. Setting it leaves one entry rather than two, so
    // getSwapTexture can name it again.
    ASSERT_EQ(step->setSwapTexture(b.get()), ZUtils::kSuccess);
    step->getSwapTexture(single.put());
    EXPECT_EQ(single.get(), b.get());
}

TEST_F(ProfileRenderableTest, StoredThroughBothCodecs)
{
    ZRender::CStateBlock block;
    block->enableState(ZDraw::StateBlending, 0);
    step->setSetBlock(block.get());
    // Two flags combined, so the copy must bring back the whole mask and not just one bit.
    step->setClearMask(ZDraw::kClearColor | ZDraw::kClearDepth);
    step->setPhase(ZRender::kPhaseForeground);
    // A step is active unless told otherwise, so false in the copy can only come from the stored
    // data.
    step->setActive(false);
    ZRender::CShaderFilter filter;
    filter->addVariable(symbols->intern("testHigh"));
    step->setFilter(filter.get());
    step->setTexture(symbols->intern("diffuseMap"), nullptr);
    ZRender::QuadBox source, destination;
    destination.bmax = {0.5f, 0.5f};
    // The boxes are stored even though the shader is null; the same goes for the three compute
    // counts below.
    step->setQuad(nullptr, source, destination);
    step->setComputeShader(nullptr, 4, 5, 6);
    // The same step goes through the binary and the XML form, and each copy has to pass the same
    // checks.
    for (const ZUtils::UUID& codec : {ZIO::CBinaryCodec::kCLSID, ZIO::CXMLCodec::kCLSID}) {
        Ptr<ProfileRenderable> copy = ZIOTest::roundTripAs<ProfileRenderable>(step.get(), codec);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->getPhase(), ZRender::kPhaseForeground);
        EXPECT_EQ(copy->getClearMask(), uint32_t{ZDraw::kClearColor | ZDraw::kClearDepth});
        EXPECT_FALSE(copy->isActive());
        Ptr<ZRender::StateBlock> readBlock;
        copy->getSetBlock(readBlock.put());
        ASSERT_TRUE(readBlock);
        EXPECT_TRUE(readBlock->isStateEnabled(ZDraw::StateBlending, 0));
        Ptr<ZRender::ShaderFilter> readFilter;
        copy->getFilter(readFilter.put());
        EXPECT_TRUE(readFilter);
        uint32_t entry = 0;
        Ptr<ZRender::Texture> texture;
        copy->getTexture(entry, texture.put());
        // Interning the same text again gives the same number, so the entry that was read can be
        // compared with a fresh intern.
        EXPECT_EQ(entry, symbols->intern("diffuseMap"));
        Ptr<ZRender::Shader> shader;
        ZRender::QuadBox readSource, readDestination;
        copy->getQuad(shader.put(), readSource, readDestination);
        EXPECT_EQ(readDestination.bmax.x, 0.5f);
        uint32_t x = 0, y = 0, z = 0;
        copy->getComputeShader(shader.put(), x, y, z);
        EXPECT_EQ(y, 5u);
    }
    // A stored form marked as version 8 has to be refused rather than read as if its layout were
    // known.
    ZIOTest::expectVersionsRefused(step.get(), {8u});
}

} // namespace
