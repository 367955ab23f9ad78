// Samplers: the filter table, anisotropy, the comparison state and lazy rebuilding.
#include "DX11Sampler.h"
#include "DX11TestSupport.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

class DX11SamplerTest : public DX11Test {
protected:
    void SetUp() override
    {
        device = initDevice();
        ZUtils::Ptr<Sampler> made;
        ASSERT_EQ(device->createSampler(made.put()), ZUtils::kSuccess);
        sampler = ZUtils::Ptr<DX11Sampler>(static_cast<DX11Sampler*>(made.get()));
    }
    // Description of the state without comparison. It asks the sampler again on each call, so it
    // reflects the setters called since the last one.
    D3D11_SAMPLER_DESC plain()
    {
        D3D11_SAMPLER_DESC desc{};
        sampler->getSamplerState(false)->GetDesc(&desc);
        return desc;
    }
    ZUtils::Ptr<DX11RendererImpl> device;
    ZUtils::Ptr<DX11Sampler> sampler;
};

TEST_F(DX11SamplerTest, FiltersFollowTheTableAndAnisotropyOverridesThem)
{
    D3D11_SAMPLER_DESC desc = plain();
    // A new sampler filters linearly in all three steps, wraps, and has no upper limit on the mip
    // level.
    EXPECT_EQ(desc.Filter, D3D11_FILTER_MIN_MAG_MIP_LINEAR);
    EXPECT_EQ(desc.AddressU, D3D11_TEXTURE_ADDRESS_WRAP);
    EXPECT_EQ(desc.MaxLOD, D3D11_FLOAT32_MAX);
    struct Case {
        uint32_t minification, magnification, filter;
        float maxLod;
    };
    // Filter values are sums of Direct3D bits: 0x10 linear minification, 0x04 linear
    // magnification, 0x01 linear between mips. So (3, 1) gives 0x10 + 0x04 = 0x14. Minification 0
    // and 1 use no mips, which MaxLOD 0 enforces. Magnification 7 ends up as point filtering.
    const Case cases[] = {
        {0, 1, 0x04, 0.0f}, {4, 0, 0x01, D3D11_FLOAT32_MAX}, {1, 7, 0x10, 0.0f}, {3, 1, 0x14, D3D11_FLOAT32_MAX}};
    for (const Case& c : cases) {
        sampler->setFilter(c.minification, c.magnification);
        desc = plain();
        EXPECT_EQ(desc.Filter, c.filter) << c.minification << "," << c.magnification;
        EXPECT_EQ(desc.MaxLOD, c.maxLod) << c.minification;
    }
    // Anisotropy replaces the filter left by the last case, (3, 1), without the filter being set
    // again.
    sampler->setMaxAnisotropy(8);
    desc = plain();
    EXPECT_EQ(desc.Filter, D3D11_FILTER_ANISOTROPIC);
    EXPECT_EQ(desc.MaxAnisotropy, 8u);
    // Values above 16, the Direct3D 11 maximum, are clamped when set, so the getter returns 16 and
    // not 64.
    sampler->setMaxAnisotropy(64);
    EXPECT_EQ(sampler->getMaxAnisotropy(), 16u);
}

TEST_F(DX11SamplerTest, TheComparisonStateCompareLessAndBothStatesAreRebuiltAfterAChange)
{
    sampler->setAddressMode(0, 1, 3);
    ID3D11SamplerState* comparison = sampler->getSamplerState(true);
    ASSERT_NE(comparison, nullptr);
    D3D11_SAMPLER_DESC desc{};
    comparison->GetDesc(&desc);
    // 0x80 marks a comparison filter and is added to the normal value: 0x80 + 0x15 for the default
    // linear filter. With point filtering below only 0x80 remains.
    EXPECT_EQ(desc.Filter, 0x95u);
    EXPECT_EQ(desc.ComparisonFunc, D3D11_COMPARISON_LESS);
    EXPECT_EQ(desc.AddressU, D3D11_TEXTURE_ADDRESS_CLAMP);
    EXPECT_EQ(desc.AddressV, D3D11_TEXTURE_ADDRESS_BORDER);
    EXPECT_EQ(desc.AddressW, D3D11_TEXTURE_ADDRESS_MIRROR);
    // With nothing changed in between, the same object comes back; it is not created again for
    // each request.
    EXPECT_EQ(sampler->getSamplerState(true), comparison);
    sampler->setFilter(0, 0);
    // The state is requested again because the earlier pointer stands for the old filter. Callers
    // should not keep it across a setter.
    sampler->getSamplerState(true)->GetDesc(&desc);
    EXPECT_EQ(desc.Filter, 0x80u);
    EXPECT_EQ(plain().Filter, 0x00u);
}

TEST_F(DX11SamplerTest, HoldsTheDriversOwnTexturesOnly)
{
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(
        device->createTexture(ZUtils::Ptr<PixelFormat>(kDefaultColorFormatClass).get(), 0, 4, 4, 1, 0, texture.put()),
        ZUtils::kSuccess);
    EXPECT_EQ(sampler->setTexture(texture.get()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureBase> held;
    EXPECT_EQ(sampler->getTexture(held.put()), ZUtils::kSuccess);
    // The getter hands out the base type, so the texture is converted to it before the pointers
    // are compared.
    EXPECT_EQ(held.get(), static_cast<TextureBase*>(texture.get()));
    // Null is a valid argument that empties the sampler; the getter then still succeeds and resets
    // the caller's pointer to null.
    EXPECT_EQ(sampler->setTexture(nullptr), ZUtils::kSuccess);
    EXPECT_EQ(sampler->getTexture(held.put()), ZUtils::kSuccess);
    EXPECT_FALSE(held);
}

} // namespace
} // namespace DX11Test
