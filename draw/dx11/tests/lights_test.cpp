// Lights and light lists: defaults and spot factors, the shadow matrices, lights as lists
// of themselves, list membership, and the light states and "_L" buffers read from the
// current light list.
#include <cmath>
#include <cstring>
#include <vector>

#include "DX11Light.h"
#include "DX11ProgramImpl.h"
#include "DX11TestSupport.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zdrawstates/States.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// Fixture that reaches lights in two ways: directly through DX11Light, and through the states the
// device works out from its current light list. A test therefore has to call setLightList, or
// factorsOf, before it reads a light state.
class DX11LightsTest : public DX11DeviceTest {
protected:
    // The cast to DX11Light is unchecked; it relies on this device creating its own light class.
    ZUtils::Ptr<DX11Light> makeLight(uint32_t kind = 2)
    {
        ZUtils::Ptr<Light> light;
        EXPECT_EQ(device->createLight(kind, light.put()), ZUtils::kSuccess);
        return ZUtils::Ptr<DX11Light>(static_cast<DX11Light*>(light.get()));
    }

    // Leaves the light set as the device's current list, where it is light 0. Light states read
    // afterwards come from this light until setLightList is called again.
    Vec4f factorsOf(DX11Light* light)
    {
        device->setLightList(static_cast<Light*>(light));
        Vec4f factors;
        EXPECT_EQ(device->getState(StateLightFactors, 0, factors), ZUtils::kSuccess);
        return factors;
    }
};

TEST_F(DX11LightsTest, NewLightsHaveTheDefaultsAndSpotFactorsFollowTheCone)
{
    ZUtils::Ptr<DX11Light> light = makeLight(4);
    EXPECT_EQ(light->getKind(), 4u);
    EXPECT_TRUE(light->isEnabled());
    EXPECT_EQ(light->getRange(), 1000.0f);
    EXPECT_EQ(light->getSpotFalloff(), 0.5f);
    float x = 0;
    float y = 0;
    float z = 0;
    light->getDirection(x, y, z);
    EXPECT_EQ(z, 1.0f);
    light->getAttenuation(x, y, z);
    EXPECT_EQ(x, 1.0f);

    struct Case {
        float inner;
        float outer;
        Vec4f factors;
    };
    const float pi = 3.14159265f;
    // x is the range and y its square. z is the cosine of half the outer angle, and w is 1 /
    // (cos(inner / 2) - cos(outer / 2)): for 0 and pi / 2 that is 1 / (1 - 0.7071) = 3.4142. Equal
    // angles would divide by zero and give 100000 instead. An outer angle of 0 gives -2, which is
    // below any cosine.
    const Case cases[] = {
        {0.0f, 0.0f, Vec4f(1000.0f, 1000000.0f, -2.0f, 100000.0f)},
        {0.0f, pi / 2, Vec4f(1000.0f, 1000000.0f, 0.70710677f, 3.4142137f)},
        {0.5f, 0.5f, Vec4f(1000.0f, 1000000.0f, std::cos(0.25f), 100000.0f)},
    };
    for (const Case& c : cases) {
        light->setSpotInnerAngle(c.inner);
        light->setSpotOuterAngle(c.outer);
        const Vec4f factors = factorsOf(light.get());
        EXPECT_FLOAT_EQ(factors.x, c.factors.x);
        EXPECT_FLOAT_EQ(factors.y, c.factors.y);
        EXPECT_NEAR(factors.z, c.factors.z, 1e-6f) << c.outer;
        EXPECT_NEAR(factors.w, c.factors.w, 1e-3f) << c.outer;
    }
}

TEST_F(DX11LightsTest, ProjectionsFollowTheConeAndRangeAndWorldViewProjectionTheWorld)
{
    ZUtils::Ptr<DX11Light> light = makeLight();
    light->setSpotOuterAngle(3.14159265f / 2);
    light->setRange(100.0f);
    Matrix4f projection = light->getLightMatrix(kLightProjection);
    // The cone is 90 degrees wide, so the scale is 1 / tan(45 degrees) = 1 in x and y.
    EXPECT_NEAR(projection[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(projection[1].y, 1.0f, 1e-6f);
    // With the far plane at the range, 100, and the near plane at 0.5, this is 100 / (100 - 0.5) =
    // 1.0050251, and the entry in row 3 is -0.5 times that.
    EXPECT_FLOAT_EQ(projection[2].z, 1.0050251f);
    EXPECT_FLOAT_EQ(projection[3].z, -0.50251256f);
    EXPECT_EQ(projection[2].w, 1.0f);
    EXPECT_EQ(projection[3].w, 0.0f);
    light->setRange(0.0f);
    projection = light->getLightMatrix(kLightProjection);
    // Range 0 in the same formula would give 0 / -0.5 = 0. The expected 1 and -0.5 are instead the
    // limits for a far plane at infinity.
    EXPECT_EQ(projection[2].z, 1.0f);
    EXPECT_EQ(projection[3].z, -0.5f);
    EXPECT_TRUE(light->getLightMatrix(3) == Matrix4f::identity);

    // Seen through the device: a new world matrix shows in kind 8 only.
    device->setLightList(static_cast<Light*>(light.get()));
    Matrix4f before;
    device->getState(StateLightWorldViewProjectionMatrix, 0, before);
    Matrix4f viewProjection;
    device->getState(StateLightViewProjectionMatrix, 0, viewProjection);
    Matrix4f world = Matrix4f::identity;
    world.setPosition(ZMath::Vec3<float>(10.0f, 0.0f, 0.0f));
    device->setState(StateWorldMatrix, 0, world);
    Matrix4f after;
    device->getState(StateLightWorldViewProjectionMatrix, 0, after);
    Matrix4f expected;
    // World comes first in the product, then view-projection; the other order gives a different
    // matrix for this translation.
    expected.product(world, viewProjection);
    EXPECT_TRUE(after == expected);
    EXPECT_TRUE(after != before);
    Matrix4f unchanged;
    device->getState(StateLightViewProjectionMatrix, 0, unchanged);
    EXPECT_TRUE(unchanged == viewProjection);
    // No such light: the identity.
    device->getState(StateLightViewMatrix, 1, unchanged);
    EXPECT_TRUE(unchanged == Matrix4f::identity);
}

TEST_F(DX11LightsTest, ALightIsAListOfItselfAndListsCountRepeatedLights)
{
    ZUtils::Ptr<DX11Light> a = makeLight();
    ZUtils::Ptr<DX11Light> b = makeLight();
    EXPECT_EQ(a->getLightCount(), 1u);
    ZUtils::Ptr<Light> got;
    EXPECT_EQ(a->getLight(0, got.put()), ZUtils::kSuccess);
    EXPECT_EQ(got.get(), static_cast<Light*>(a.get()));
    // Index 0 is the only one a lone light answers to, and addLight can't make it grow: the count
    // is still 1 afterwards.
    EXPECT_EQ(a->getLight(1, got.put()), ZUtils::kInvalidData);
    EXPECT_EQ(a->addLight(b.get()), ZUtils::kNotImplemented);
    EXPECT_EQ(a->getLightCount(), 1u);

    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    list->addLight(a.get());
    list->addLight(a.get());
    EXPECT_EQ(list->getLightCount(), 2u);
    // Removal takes out one entry, not every entry for the light, so a list holding it twice still
    // has it once.
    EXPECT_TRUE(list->removeLight(a.get()));
    EXPECT_EQ(list->getLightCount(), 1u);
    EXPECT_FALSE(list->removeLight(b.get()));
}

TEST_F(DX11LightsTest, LightStatesAndLightBuffersReadTheCurrentList)
{
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    std::vector<ZUtils::Ptr<DX11Light>> lights;
    for (uint32_t kind : {2u, 4u, 2u}) {
        lights.push_back(makeLight(kind));
        list->addLight(lights.back().get());
    }
    lights[2]->setPosition(1.0f, 2.0f, 3.0f);
    lights[1]->setColor(0.5f, 0.25f, 1.0f);
    lights[1]->setEnabled(false);
    device->setLightList(list.get());

    int32_t count = 0;
    device->getState(StateLightCount, 0, count);
    EXPECT_EQ(count, 3);
    device->getState(StateLightsTypes, 0, count);
    // Kinds are combined bit by bit: 2 | 4 | 2 = 6, where a sum would give 8. The disabled light
    // still contributes its 4, just as it is included in the count of 3.
    EXPECT_EQ(count, 6);
    Vec4f colour;
    device->getState(StateLightColor, 1, colour); // disabled: no colour
    EXPECT_EQ(colour.x, 0.0f);

    // The suffix _2 picks light 2 of the list, the one that was given position 1, 2, 3.
    const char* source = "cbuffer Lights_L : register(b0) { float4 StateLightPosition_2; int StateLightCount; };\n"
                         "float4 main() : SV_Target { return StateLightPosition_2 * StateLightCount; }\n";
    ZUtils::Ptr<DX11ProgramImpl> program = ZDrawD3DTest::shaderOf<DX11ProgramImpl, DX11Program>(*device);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->compileProgramText(kPixelStage, source, "main", 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    const ZD3D11::StageRecord& stage = contextRecord(*device).stages[ZD3D11::kPixelStage];
    ASSERT_EQ(stage.constantBuffers.size(), 1u);
    ASSERT_NE(stage.constantBuffers[0], nullptr);
    const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(stage.constantBuffers[0]);
    float position[4];
    std::memcpy(position, bytes.data(), sizeof(position));
    EXPECT_EQ(position[0], 1.0f);
    EXPECT_EQ(position[1], 2.0f);
    EXPECT_EQ(position[2], 3.0f);
    EXPECT_EQ(position[3], 1.0f);
    int32_t lightCount = 0;
    // The float4 fills the first 16 bytes of the buffer, so the int starts at byte 16.
    std::memcpy(&lightCount, bytes.data() + 16, sizeof(lightCount));
    EXPECT_EQ(lightCount, 3);

    // Without a light list there is no holder for "_L" buffers: nothing is bound there.
    device->setLightList(nullptr);
    ASSERT_EQ(program->bindVariants(0, 0, 0), ZUtils::kSuccess);
    EXPECT_EQ(stage.constantBuffers[0], nullptr);
}

} // namespace
} // namespace DX11Test
