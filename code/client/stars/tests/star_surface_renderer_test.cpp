// The star surface renderer: queued once per phase of its near shader, drawing with the
// near or the simple shader as the star says, the planet's displacement range set as
// its shaders' state, the star and the planet kept from their first attachment, the
// shaders stored and marking the stored renderer modified only when they change.
#include <gtest/gtest.h>

#include <vector>

#include "planet/Planet.h"
#include "planettest/PhaseShader.h"
#include "planettest/ShaderPairStoredForm.h"
#include "planettest/StarDouble.h"
#include "planettest/StoredObject.h"
#include "stars/StarSurfaceRenderer.h"
#include "stars/StarsSymbols.h"
#include "zdraw/Renderer.h"
#include "zrender/RenderContext.h"
#include "zscenetest/NullDevice.h"
#include "zutils/Implement.h"

namespace {

using PlanetTest::PhaseShader;
using ZUtils::Ptr;

// A star near or far from the camera, as the test sets it.
class NearStar final : public PlanetTest::StarDouble {
public:
    ZUtils::Result applySurfaceStates(ZRender::RenderContext*, ZDraw::Renderer*, bool& detailed) override
    {
        ++applied;
        detailed = near;
        return ZUtils::kSuccess;
    }
    bool near = false;
    int applied = 0;
};

struct StarSurfaceRendererTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(device && renderer && planet && context);
        device->declareUserState(HV::kStarSurfaceDisplacementRange, 0, ZDraw::kStateVec4f, "");
        near->phases = {2, 5};
        renderer->setSource(near.get());
        renderer->setSimpleShader(far.get());
        context->setRenderer(device.get());
    }
    void render(uint32_t phase) { renderer->render(context.get(), device.get(), nullptr, phase, nullptr); }

    ZSceneTest::NullDevice device;
    Ptr<HV::StarSurfaceRenderer> renderer{HV::kStarSurfaceRendererClass};
    Ptr<HV::Planet> planet{HV::kPlanetClass};
    Ptr<ZRender::RenderContext> context{ZRender::CRenderContext::kCLSID};
    Ptr<PhaseShader> near = ZUtils::make<PhaseShader>(device.get());
    Ptr<PhaseShader> far = ZUtils::make<PhaseShader>(device.get());
    Ptr<NearStar> star = ZUtils::make<NearStar>();
};

TEST_F(StarSurfaceRendererTest, IsQueuedOncePerPhaseOfItsNearShader)
{
    // A render context queues what its root schedules: the near shader's phases, also
    // when the far shader has others.
    far->phases = {7};
    context->resetQueuedCount();
    ASSERT_EQ(context->render(renderer.get()), ZUtils::kSuccess);
    EXPECT_EQ(context->getQueuedCount(), 2u);
    near->phases.clear();
    context->resetQueuedCount();
    context->render(renderer.get());
    EXPECT_EQ(context->getQueuedCount(), 0u);
    EXPECT_EQ(renderer->scheduleRender(context.get(), device.get(), nullptr, nullptr, 0), ZUtils::kFalse)
        << "no phase enumerator: nothing queued";
}

TEST_F(StarSurfaceRendererTest, DrawsWithTheShaderTheStarCallsForAndSetsTheDisplacementRange)
{
    render(2);
    EXPECT_TRUE(near->begun.empty() && far->begun.empty()) << "nothing before the star and the planet are attached";
    renderer->setStar(star.get());
    ASSERT_EQ(renderer->setPlanet(planet.get()), ZUtils::kSuccess);
    planet->setDisplacementRange(6.3e6f, 6.4e6f);
    struct Case {
        bool near;
        PhaseShader* drawing;
        PhaseShader* idle;
    } cases[] = {{true, near.get(), far.get()}, {false, far.get(), near.get()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.near ? "near" : "far");
        star->near = c.near;
        device->setState(HV::kStarSurfaceDisplacementRange, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
        c.drawing->begun.clear();
        c.drawing->ended.clear();
        c.idle->begun.clear();
        render(5);
        // No chunk of the planet is visible: nothing is drawn, the phase still begins
        // and ends.
        EXPECT_EQ(c.drawing->begun, std::vector<uint32_t>{5});
        EXPECT_EQ(c.drawing->ended, std::vector<uint32_t>{5});
        EXPECT_TRUE(c.idle->begun.empty());
        ZDraw::Vec4f range;
        device->getState(HV::kStarSurfaceDisplacementRange, 0, range);
        EXPECT_EQ(range, ZDraw::Vec4f(6.3e6f, 6.4e6f, 0.0f, 1.0f));
    }
    EXPECT_EQ(star->applied, 2);

    // A phase without a draw shader sets nothing but is ended.
    star->near = true;
    near->noDrawShader = true;
    near->ended.clear();
    device->setState(HV::kStarSurfaceDisplacementRange, 0, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
    render(2);
    EXPECT_EQ(near->ended, std::vector<uint32_t>{2});
    ZDraw::Vec4f range;
    device->getState(HV::kStarSurfaceDisplacementRange, 0, range);
    EXPECT_EQ(range, ZDraw::Vec4f(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(StarSurfaceRendererTest, KeepsTheFirstStarAndPlanet)
{
    Ptr<NearStar> second = ZUtils::make<NearStar>();
    Ptr<HV::Planet> other{HV::kPlanetClass};
    renderer->setStar(star.get());
    renderer->setStar(second.get());
    renderer->setPlanet(planet.get());
    renderer->setPlanet(other.get());
    Ptr<HV::Star> kept;
    ASSERT_EQ(renderer->getStar(kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), static_cast<HV::Star*>(star.get()));
    planet->setDisplacementRange(1.0f, 2.0f);
    other->setDisplacementRange(3.0f, 4.0f);
    render(2);
    ZDraw::Vec4f range;
    device->getState(HV::kStarSurfaceDisplacementRange, 0, range);
    EXPECT_EQ(range.x, 1.0f) << "the first planet's range";
}

TEST_F(StarSurfaceRendererTest, AChangedShaderMarksTheStoredRendererModified)
{
    PlanetTest::StoredObject<HV::StarSurfaceRenderer> surface(HV::kStarSurfaceRendererClass, "Surface");
    ASSERT_TRUE(surface.stored);
    HV::StarSurfaceRenderer& renderer = *surface.object;
    using Setter = ZUtils::Result (HV::StarSurfaceRenderer::*)(ZRender::Shader*);
    for (Setter set :
         {Setter(&HV::StarSurfaceRenderer::setSource), Setter(&HV::StarSurfaceRenderer::setSimpleShader)}) {
        (renderer.*set)(near.get());
        surface.stored->setModified(false);
        EXPECT_EQ((renderer.*set)(near.get()), ZUtils::kSuccess);
        EXPECT_FALSE(surface.stored->isModified()) << "the same shader";
        (renderer.*set)(far.get());
        EXPECT_TRUE(surface.stored->isModified()) << "another shader";
    }
}

TEST(StarSurfaceRendererStoredForm, KeepsBothShaders)
{
    PlanetTest::expectBothShadersStored<HV::StarSurfaceRenderer>(HV::kStarSurfaceRendererClass, "StarSurfaceNear",
                                                                 "StarSurfaceFar");
}

} // namespace
