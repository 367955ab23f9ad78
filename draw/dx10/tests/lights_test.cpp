// Lights and light lists of the device: the light states read from the current list
// (counts, kinds, enabled flags, vectors in their spaces, matrices), lists of the
// driver's lights only, and lights that outlive their device.
#include "DX10Light.h"
#include "DX10TestSupport.h"
#include "zdrawstates/States.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

class DX10LightsTest : public DX10DeviceTest {
protected:
    // Makes a light through the public interface and gives it as the driver's class. The cast
    // relies on this device creating only DX10Light objects. The returned pointer needs a
    // reference of its own, because the local one is released on return.
    ZUtils::Ptr<DX10Light> makeLight(uint32_t kind)
    {
        ZUtils::Ptr<Light> light;
        // EXPECT and not ASSERT, since ASSERT returns without a value and so can't be used in a
        // function that gives one back.
        EXPECT_EQ(device->createLight(kind, light.put()), ZUtils::kSuccess);
        return ZUtils::Ptr<DX10Light>(static_cast<DX10Light*>(light.get()));
    }
    Vec4f vectorState(uint32_t id, uint32_t index)
    {
        // Starting from -1 keeps a state that writes nothing from passing for the zero vector that
        // some cases expect.
        Vec4f value(-1.0f, -1.0f, -1.0f, -1.0f);
        EXPECT_EQ(device->getState(id, index, value), ZUtils::kSuccess);
        return value;
    }
};

TEST_F(DX10LightsTest, LightStatesReadTheCurrentList)
{
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    // Two lights share kind 2, so the combined kinds must come out as 2 | 4 = 6; adding them up
    // would give 8.
    ZUtils::Ptr<DX10Light> lights[] = {makeLight(2), makeLight(4), makeLight(2)};
    for (const auto& light : lights) {
        ASSERT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    }
    // The lights are changed after they joined the list, so the list has to refer to the lights
    // themselves and not to their values at the time of adding.
    lights[2]->setPosition(1.0f, 2.0f, 3.0f);
    lights[1]->setColor(0.5f, 0.25f, 1.0f);
    lights[1]->setEnabled(false);
    lights[0]->setColor(0.5f, 0.5f, 0.5f);
    ASSERT_EQ(device->setLightList(list.get()), ZUtils::kSuccess);
    Matrix4f view = Matrix4f::identity;
    // The view only moves by 10 along z, which takes the position (1, 2, 3) of light 2 to (1, 2,
    // 13) in eye space.
    view.setPosition(ZMath::Vec3<float>(0.0f, 0.0f, 10.0f));
    ASSERT_EQ(device->setState(StateViewMatrix, 0, view), ZUtils::kSuccess);
    // The diffuse state is the product of light and material: 0.5 grey times (1, 0.5, 1) gives
    // (0.5, 0.25, 0.5) for light 0.
    ASSERT_EQ(device->setState(StateDiffuseColor, 0, Vec4f(1.0f, 0.5f, 1.0f, 1.0f)), ZUtils::kSuccess);

    struct IntCase {
        uint32_t id;
        uint32_t index;
        int32_t expected;
    };
    // The list ends at index 2. Asking for the type of light 3 still succeeds and reads 0.
    const IntCase ints[] = {
        {StateLightCount, 0, 3}, {StateLightsTypes, 0, 6}, {StateLightType, 1, 4}, {StateLightType, 3, 0}};
    for (const IntCase& c : ints) {
        int32_t value = -1;
        EXPECT_EQ(device->getState(c.id, c.index, value), ZUtils::kSuccess);
        EXPECT_EQ(value, c.expected) << "state " << c.id << " of light " << c.index;
    }
    // Starts as true, so that false can only come from the state.
    bool enabled = true;
    device->getState(StateLightEnabled, 1, enabled);
    EXPECT_FALSE(enabled);

    struct VectorCase {
        uint32_t id;
        uint32_t index;
        Vec4f expected;
    };
    // A light that exists has w = 1 in its position, while an index past the end gives zero in all
    // four parts. Light 1 keeps the colour it was given but reads as black, alpha included, while
    // it is disabled.
    const VectorCase vectors[] = {
        {StateLightPosition, 2, Vec4f(1.0f, 2.0f, 3.0f, 1.0f)},
        {StateLightEyePosition, 2, Vec4f(1.0f, 2.0f, 13.0f, 1.0f)},
        {StateLightColor, 1, Vec4f(0.0f, 0.0f, 0.0f, 0.0f)}, // disabled: no colour
        {StateLightDiffuse, 0, Vec4f(0.5f, 0.25f, 0.5f, 1.0f)},
        {StateLightPosition, 7, Vec4f(0.0f, 0.0f, 0.0f, 0.0f)}, // no such light
    };
    for (const VectorCase& c : vectors) {
        const Vec4f value = vectorState(c.id, c.index);
        // Exact comparison works here because all these values and their products are exact in
        // binary floating point.
        EXPECT_TRUE(value.x == c.expected.x && value.y == c.expected.y && value.z == c.expected.z &&
                    value.w == c.expected.w)
            << "state " << c.id << " of light " << c.index << ": " << value.x << " " << value.y << " " << value.z << " "
            << value.w;
    }
    // There is no light 5 in a list of three, so its view matrix reads as identity.
    Matrix4f matrix;
    device->getState(StateLightViewMatrix, 5, matrix);
    EXPECT_TRUE(matrix == Matrix4f::identity);

    // Without a list the states read as for no light.
    ASSERT_EQ(device->setLightList(nullptr), ZUtils::kSuccess);
    int32_t count = -1;
    device->getState(StateLightCount, 0, count);
    EXPECT_EQ(count, 0);
}

TEST_F(DX10LightsTest, ALightIsAListOfItselfAndListsTakeOnlyTheDriversLights)
{
    ZUtils::Ptr<DX10Light> light = makeLight(2);
    // A light can stand in for a list, so a single light can be made current without creating a
    // list around it.
    ASSERT_EQ(device->setLightList(static_cast<Light*>(light.get())), ZUtils::kSuccess);
    int32_t count = 0;
    device->getState(StateLightCount, 0, count);
    EXPECT_EQ(count, 1);

    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    ZUtils::Ptr<LightList> other;
    ASSERT_EQ(device->createLightList(other.put()), ZUtils::kSuccess);
    EXPECT_EQ(list->addLight(nullptr), ZUtils::kInvalidData);
    // The pointer claims to be a light but points to a list. The type system can't catch this, so
    // addLight has to find out from the object itself.
    EXPECT_EQ(list->addLight(reinterpret_cast<Light*>(other.get())), ZUtils::kInvalidData);
    EXPECT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    // Duplicates are kept: the same light counts twice, and one removal takes away one entry, so
    // the count goes from 2 to 1.
    EXPECT_EQ(list->addLight(light.get()), ZUtils::kSuccess);
    EXPECT_EQ(list->getLightCount(), 2u);
    EXPECT_TRUE(list->removeLight(light.get()));
    EXPECT_EQ(list->getLightCount(), 1u);
}

TEST_F(DX10LightsTest, LightsAndListsThatOutliveTheDeviceNoLongerReachIt)
{
    ZUtils::Ptr<DX10Light> light = makeLight(2);
    ZUtils::Ptr<LightList> list;
    ASSERT_EQ(device->createLightList(list.put()), ZUtils::kSuccess);
    // The light and the list are both in this count. Releasing the light must take it out at once,
    // so the count falls by exactly one.
    const size_t listed = device->resourceCount();
    light = nullptr;
    EXPECT_EQ(device->resourceCount(), listed - 1);
    ASSERT_EQ(device->shutdown(), ZUtils::kSuccess);
    ZUtils::Ptr<Renderer> renderer;
    // The test's reference keeps the list alive past the shutdown, but the list must have let go
    // of its device and so can't name a renderer.
    EXPECT_EQ(list->getRenderer(renderer.put()), ZUtils::kFailure);
}

} // namespace
} // namespace DX10Test
