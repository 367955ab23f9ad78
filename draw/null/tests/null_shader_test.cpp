// The null standard shader: its states and samplers reach the device in renderModel,
// and its parameter states come back to the device's values afterwards.
#include "NullDeviceTest.h"
#include "zdrawstates/States.h"

namespace {

using namespace ZDraw;

class NullShader : public ZDrawNullTest::NullDeviceTest {
protected:
    void SetUp() override
    {
        NullDeviceTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so without this check
        // the code below would go on with a device that may not exist.
        if (HasFatalFailure()) {
            return;
        }
        void* made = nullptr;
        ASSERT_EQ(device->createShader(StandardShader::kIID, &made), ZUtils::kSuccess);
        shader.attach(static_cast<StandardShader*>(made));
    }
    void TearDown() override
    {
        // The fixture's members are destroyed only after TearDown, so the shader has to be dropped
        // here to go before the device is torn down.
        shader = nullptr;
        NullDeviceTest::TearDown();
    }
    ZUtils::Ptr<StandardShader> shader;
};

TEST_F(NullShader, RenderModelBindsSamplersAndKeepsParameters)
{
    ZUtils::Ptr<Sampler> diffuse;
    ASSERT_EQ(device->createSampler(diffuse.put()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setSampler(kDiffuseMapEntry, 0, diffuse.get()), ZUtils::kSuccess);
    ASSERT_EQ(shader->setState(StateBlending, 0, true), ZUtils::kSuccess);
    // addShaderState makes fog start a parameter state of the shader. The shader's value is 5 and
    // the device's is 2, so reading 2 after renderModel shows the device's value was put back,
    // while blending, a plain state, stays enabled.
    ASSERT_EQ(shader->addShaderState(StateFogStart, 0), ZUtils::kSuccess);
    ASSERT_EQ(shader->setState(StateFogStart, 0, 5.0f), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(StateFogStart, 0, 2.0f), ZUtils::kSuccess);

    ASSERT_EQ(shader->renderModel(nullptr, 0), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> bound;
    ASSERT_EQ(device->getSampler(kDiffuseMapEntry, 0, bound.put()), ZUtils::kSuccess);
    EXPECT_EQ(bound.get(), diffuse.get());
    ZUtils::Ptr<Sampler> specular;
    EXPECT_EQ(device->getSampler(kSpecularMapEntry, 0, specular.put()), ZUtils::kFailure);
    EXPECT_TRUE(device->isStateEnabled(StateBlending, 0));
    float fogStart = 0.0f;
    ASSERT_EQ(device->getState(StateFogStart, 0, fogStart), ZUtils::kSuccess);
    EXPECT_EQ(fogStart, 2.0f);
}

TEST_F(NullShader, SamplerEntriesAndSlots)
{
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    EXPECT_EQ(shader->setSampler(kSpecularMapEntry, 1, sampler.get()), ZUtils::kInvalidData);
    EXPECT_EQ(shader->setSampler(0x25002, 0, sampler.get()), ZUtils::kInvalidData);
    // A small number works as an entry too: 1 reaches the same sampler as kSpecularMapEntry, as
    // the read below shows.
    ASSERT_EQ(shader->setSampler(1, 0, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> back;
    ASSERT_EQ(shader->getSampler(kSpecularMapEntry, 0, back.put()), ZUtils::kSuccess);
    EXPECT_EQ(back.get(), sampler.get());
    EXPECT_EQ(shader->addShaderState(0x31000, 0), kStateInvalid);

    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> entries;
    ASSERT_EQ(shader->getSamplerEntries(entries.put()), ZUtils::kSuccess);
    // This lists the entries the shader offers, not the samplers bound: two remain although only
    // one was set.
    EXPECT_EQ(entries->remaining(), 2u);
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> parameters;
    ASSERT_EQ(shader->getShaderStates(parameters.put()), ZUtils::kSuccess);
    // The state refused above left no parameter behind.
    EXPECT_EQ(parameters->remaining(), 0u);
}

} // namespace
