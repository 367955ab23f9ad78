// The sprite renderer on the null device: one quad kept across draws, a new one on
// another device, and a quad the device lost made again once, never more.
#include <gtest/gtest.h>

#include "RendererDoubles.h"
#include "SpriteRendererImpl.h"
#include "zdrawnull/NullRenderer.h"
#include "ztest/TestSupport.h"

namespace {

using ZUtils::Ptr;

constexpr float kWhole[4] = {0.0f, 0.0f, 1.0f, 1.0f};
constexpr float kHalf[4] = {0.0f, 0.0f, 0.5f, 0.5f};
constexpr ZUtils::Result kQuadLost = ZUtils::resultCode(0x80040303);

class SpriteRenderer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(ZDraw::createNullRenderer(device.put()), ZUtils::kSuccess);
        shader = ZUtils::make<PlanetTest::SamplerShaderDouble>(device.get());
    }

    Ptr<ZDraw::Renderer> device;
    Ptr<PlanetTest::SamplerShaderDouble> shader;
    Ptr<HV::SpriteRendererImpl> sprites = ZTest::make<HV::SpriteRendererImpl>();
};

TEST_F(SpriteRenderer, OneQuadServesEveryDrawOnTheSameDevice)
{
    EXPECT_EQ(sprites->render(kWhole, kWhole, shader.get(), device.get()), ZUtils::kSuccess);
    EXPECT_EQ(sprites->render(kHalf, kWhole, shader.get(), device.get()), ZUtils::kSuccess);
    EXPECT_EQ(sprites->render(kHalf, kHalf, shader.get(), device.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->models.size(), 3u);
    EXPECT_EQ(shader->models[0], shader->models[1]);
    EXPECT_EQ(shader->models[1], shader->models[2]);

    Ptr<ZDraw::Renderer> other;
    ASSERT_EQ(ZDraw::createNullRenderer(other.put()), ZUtils::kSuccess);
    auto otherShader = ZUtils::make<PlanetTest::SamplerShaderDouble>(other.get());
    EXPECT_EQ(sprites->render(kHalf, kHalf, otherShader.get(), other.get()), ZUtils::kSuccess);
    Ptr<ZDraw::Renderer> owner;
    ASSERT_EQ(otherShader->models.size(), 1u);
    otherShader->models[0]->getRenderer(owner.put());
    EXPECT_EQ(owner.get(), other.get()) << "a quad of the other device";
}

TEST_F(SpriteRenderer, ALostQuadIsMadeAgainOnceAndASecondLossIsTheAnswer)
{
    struct Case {
        std::vector<ZUtils::Result> answers;
        ZUtils::Result result;
    } cases[] = {
        {{kQuadLost, ZUtils::kSuccess}, ZUtils::kSuccess},
        {{kQuadLost}, kQuadLost}, // lost every time: no endless retry
        {{ZUtils::kFailure}, ZUtils::kFailure},
    };
    for (const Case& c : cases) {
        auto sprite = ZTest::make<HV::SpriteRendererImpl>();
        auto drawn = ZUtils::make<PlanetTest::SamplerShaderDouble>(device.get());
        drawn->answers = c.answers;
        EXPECT_EQ(sprite->render(kWhole, kWhole, drawn.get(), device.get()), c.result);
        const size_t tries = c.answers.front() == kQuadLost ? 2 : 1;
        EXPECT_EQ(drawn->models.size(), tries);
    }
}

} // namespace
