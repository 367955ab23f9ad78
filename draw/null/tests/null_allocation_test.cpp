// Objects that cannot be allocated: every create operation of the null device and its
// textures fails with kOutOfMemory and hands out null, and the device keeps nothing of
// a failed init.
#include <functional>

#include "NullDeviceTest.h"
#include "zdraw/StateBlock.h"
#include "zdrawstates/DrawAllocation.h"

namespace {

using namespace ZDraw;

class NullAllocation : public ZDrawNullTest::NullDeviceTest {
protected:
    void TearDown() override
    {
        // Clears a refusal that a test armed but did not use up, before shutdown and before the
        // next test makes its device.
        refuseAllocations(0);
        NullDeviceTest::TearDown();
    }
};

// A create operation, its out value handed back as Unknown.
struct CreateCase {
    const char* name;
    // Hands the object back as a raw pointer, so whoever runs the case must release it.
    std::function<ZUtils::Result(Renderer&, ZUtils::Unknown*&)> create;
};

// Wraps a typed create call so that cases of different interfaces fit one table. The call fills an
// I* of its own, which is then converted to Unknown*; casting the I** instead would skip the
// address adjustment that a base class can need.
template <class I>
CreateCase creating(const char* name, std::function<ZUtils::Result(Renderer&, I**)> call)
{
    // The call is captured by value because the returned case outlives this function's parameter.
    return {name, [call](Renderer& device, ZUtils::Unknown*& out) {
                I* made = nullptr;
                const ZUtils::Result result = call(device, &made);
                out = made;
                return result;
            }};
}

// Each case runs twice on the same device, first with one refusal armed and then without. The
// second run shows that the arguments are acceptable, so the failure of the first comes from the
// allocation.
TEST_F(NullAllocation, EveryCreateOperationFailsWithNothingMade)
{
    using R = Renderer;
    const CreateCase cases[] = {
        creating<Buffer>("buffer", [](R& d, Buffer** m) { return d.createBuffer(nullptr, 4, 4, m); }),
        creating<RenderTarget>("render target", [](R& d, RenderTarget** m) { return d.createRenderTarget(m); }),
        creating<VertexArray>("vertex array",
                              [](R& d, VertexArray** m) { return d.createVertexArray(kUsageStatic, m); }),
        creating<MultiVertexArray>(
            "multi-stream array", [](R& d, MultiVertexArray** m) { return d.createMultiVertexArray(kUsageStatic, m); }),
        creating<Model>("model of streams",
                        [](R& d, Model** m) {
                            // The cast picks the overload; a bare nullptr would fit both the
                            // MultiVertexArray and the VertexArray form.
                            return d.createModel(kUsageStatic, kPrimitiveTriangles, true,
                                                 static_cast<MultiVertexArray*>(nullptr), m);
                        }),
        creating<Model>("model of vertices",
                        [](R& d, Model** m) {
                            return d.createModel(kUsageStatic, kPrimitiveTriangles, false,
                                                 static_cast<VertexArray*>(nullptr), m);
                        }),
        creating<StateBlock>("state block", [](R& d, StateBlock** m) { return d.createStateBlock(m); }),
        creating<StandardShader>(
            "standard shader",
            [](R& d, StandardShader** m) { return d.createShader(StandardShader::kIID, reinterpret_cast<void**>(m)); }),
        creating<Sampler>("sampler", [](R& d, Sampler** m) { return d.createSampler(m); }),
        creating<RenderTexture>("texture",
                                [](R& d, RenderTexture** m) { return d.createTexture(nullptr, 0, 8, 8, 1, m); }),
        creating<RenderTexture>("texture, long form",
                                [](R& d, RenderTexture** m) { return d.createTexture(nullptr, 0, 8, 8, 1, 0, m); }),
        creating<VolumeTexture>("volume texture",
                                [](R& d, VolumeTexture** m) { return d.createVolumeTexture(nullptr, 8, 8, 8, 1, m); }),
        creating<CubeRenderTexture>("cube texture",
                                    [](R& d, CubeRenderTexture** m) { return d.createCubeTexture(nullptr, 8, 1, m); }),
        creating<RenderTexture>("render texture",
                                [](R& d, RenderTexture** m) { return d.createRenderTexture(nullptr, 8, 8, 1, m); }),
        creating<CubeRenderTexture>(
            "cube render texture",
            [](R& d, CubeRenderTexture** m) { return d.createCubeRenderTexture(nullptr, 8, 1, m); }),
        creating<Light>("light", [](R& d, Light** m) { return d.createLight(kLightPoint, m); }),
        creating<LightList>("light list", [](R& d, LightList** m) { return d.createLightList(m); }),
    };
    for (const CreateCase& c : cases) {
        ZUtils::Unknown* made = nullptr;
        // Armed again for each case, since the first allocation that meets a refusal uses it up.
        refuseAllocations(1);
        EXPECT_EQ(c.create(*device, made), kOutOfMemory) << c.name;
        EXPECT_EQ(made, nullptr) << c.name;
        // The refusal is spent: the next one is made.
        ASSERT_EQ(c.create(*device, made), ZUtils::kSuccess) << c.name;
        ASSERT_NE(made, nullptr) << c.name;
        // The pointer is raw, so the reference from the second run is given back by hand.
        made->release();
    }
}

TEST_F(NullAllocation, TexturesMakeNoLevelBufferOrDerivedTexture)
{
    ZUtils::Ptr<RenderTexture> texture;
    // Made before a refusal is armed, so the failures below belong to what the texture makes.
    ASSERT_EQ(device->createTexture(nullptr, 0, 16, 16, 1, texture.put()), ZUtils::kSuccess);
    refuseAllocations(1);
    ZUtils::Ptr<Buffer> level;
    EXPECT_EQ(texture->getLevelBuffer(0, level.put()), kOutOfMemory);
    EXPECT_FALSE(level);
    // The level buffer used up the first refusal. Deriving from 1 level to 3 passes the extent
    // check, as 16 grows to 64, and so reaches the allocation.
    refuseAllocations(1);
    ZUtils::Ptr<TextureBase> derived;
    EXPECT_EQ(texture->deriveTexture(3, derived.put()), kOutOfMemory);
    EXPECT_FALSE(derived);

    ZUtils::Ptr<Renderer> none;
    refuseAllocations(1);
    EXPECT_EQ(createNullRenderer(none.put()), kOutOfMemory);
    EXPECT_FALSE(none);
}

// A default buffer that cannot be made leaves the device without buffers and targets,
// as before init.
TEST_F(NullAllocation, AFailedInitKeepsNothing)
{
    refuseAllocations(1);
    EXPECT_EQ(device->init(nullptr, "", 64, 64, nullptr, nullptr, false), kOutOfMemory);
    // Lifts the refusal so that the second init is not affected by it.
    refuseAllocations(0);
    ZUtils::Ptr<RenderTarget> target;
    // The same answer as on a device that was never initialised.
    EXPECT_EQ(device->getRenderTarget(target.put()), ZUtils::kFailure);
    ZUtils::Ptr<Buffer> back;
    EXPECT_EQ(device->getBackBuffer(back.put()), ZUtils::kFailure);
    // A failed init does not block a retry: the same arguments succeed on the same device, which
    // then has a render target.
    EXPECT_EQ(device->init(nullptr, "", 64, 64, nullptr, nullptr, false), ZUtils::kSuccess);
    EXPECT_EQ(device->getRenderTarget(target.put()), ZUtils::kSuccess);
}

} // namespace
