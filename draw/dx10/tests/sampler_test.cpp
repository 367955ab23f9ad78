// Samplers: the Direct3D 10 sampler states built from their fields, rebuilt per kind
// after a change, and the device's sampler entries.
#include <functional>

#include "DX10Sampler.h"
#include "DX10TestSupport.h"
#include "zdrawstates/States.h"

namespace DX10Test {

namespace {

// Turns a sampler's filter, addressing and anisotropy fields into Direct3D sampler states and
// reads their descriptions back. SetUp makes one sampler, and described asks it for the plain or
// the comparison state, which getSamplerState builds when needed and then keeps. The two kinds are
// kept apart, so a changed field has to reach both, whichever is asked for first. The last test
// passes samplers to the device's entries and checks which ones are refused.
class SamplerTest : public DX10SmallDeviceTest {
protected:
    void SetUp() override
    {
        DX10SmallDeviceTest::SetUp();
        ZUtils::Ptr<ZDraw::Sampler> made;
        ASSERT_EQ(device->createSampler(made.put()), ZUtils::kSuccess);
        sampler = static_cast<ZDraw::DX10Sampler*>(made.get());
    }

    D3D11_SAMPLER_DESC described(bool comparison = false)
    {
        D3D11_SAMPLER_DESC desc{};
        ID3D10SamplerState* state = sampler->getSamplerState(comparison);
        EXPECT_NE(state, nullptr);
        // EXPECT does not stop the test, so a null state is stepped over and the zeroed
        // description is returned.
        if (state != nullptr)
            state->GetDesc(&desc);
        return desc;
    }

    ZUtils::Ptr<ZDraw::DX10Sampler> sampler;
};

TEST_F(SamplerTest, FiltersAddressingAndAnisotropyMakeTheirStates)
{
    const struct {
        const char* name;
        std::function<void(ZDraw::Sampler&)> set;
        // Direct3D's filter bits: 0x10 is linear minification, 0x04 linear magnification, 0x01
        // linear mip filtering, and 0x55 is anisotropic. So setFilter(4, 1) gives 0x04 + 0x01 =
        // 0x05.
        uint32_t filter;
        // Direct3D has no filter without mip maps; a maximum of 0 holds sampling to the top level
        // instead.
        float maxLod;
        D3D11_TEXTURE_ADDRESS_MODE u;
    } cases[] = {
        {"new: trilinear, wrapped", [](ZDraw::Sampler&) {}, 0x15, D3D11_FLOAT32_MAX, D3D11_TEXTURE_ADDRESS_WRAP},
        {"linear without mip maps, point magnification", [](ZDraw::Sampler& s) { s.setFilter(1, 0); }, 0x10, 0.0f,
         D3D11_TEXTURE_ADDRESS_WRAP},
        {"point with linear mip filtering", [](ZDraw::Sampler& s) { s.setFilter(4, 1); }, 0x05, D3D11_FLOAT32_MAX,
         D3D11_TEXTURE_ADDRESS_WRAP},
        {"anisotropy whatever the filters", [](ZDraw::Sampler& s) { s.setMaxAnisotropy(4); }, 0x55, D3D11_FLOAT32_MAX,
         D3D11_TEXTURE_ADDRESS_WRAP},
        {"clamped", [](ZDraw::Sampler& s) { s.setAddressMode(0, 2, 2); }, 0x15, D3D11_FLOAT32_MAX,
         D3D11_TEXTURE_ADDRESS_CLAMP},
        {"border", [](ZDraw::Sampler& s) { s.setAddressMode(1, 2, 2); }, 0x15, D3D11_FLOAT32_MAX,
         D3D11_TEXTURE_ADDRESS_BORDER},
        {"mirrored", [](ZDraw::Sampler& s) { s.setAddressMode(3, 2, 2); }, 0x15, D3D11_FLOAT32_MAX,
         D3D11_TEXTURE_ADDRESS_MIRROR},
    };
    for (const auto& c : cases) {
        // A new sampler for each row keeps one row's settings out of the next.
        ZUtils::Ptr<ZDraw::Sampler> fresh;
        ASSERT_EQ(device->createSampler(fresh.put()), ZUtils::kSuccess);
        sampler = static_cast<ZDraw::DX10Sampler*>(fresh.get());
        c.set(*sampler);
        const D3D11_SAMPLER_DESC desc = described();
        EXPECT_EQ(uint32_t(desc.Filter), c.filter) << c.name;
        EXPECT_EQ(desc.MaxLOD, c.maxLod) << c.name;
        EXPECT_EQ(desc.AddressU, c.u) << c.name;
    }
    // Requests above 16, Direct3D's limit, are lowered to it and not refused.
    sampler->setMaxAnisotropy(32);
    EXPECT_EQ(sampler->getMaxAnisotropy(), 16u);
}

TEST_F(SamplerTest, AChangeRebuildsEachKindOnItsNextUse)
{
    ID3D10SamplerState* plain = sampler->getSamplerState(false);
    ID3D10SamplerState* comparison = sampler->getSamplerState(true);
    ASSERT_NE(comparison, nullptr);
    // The comparison kind adds 0x80 to the same filter: 0x80 + 0x15 = 0x95.
    EXPECT_EQ(uint32_t(described(true).Filter), 0x95u);
    EXPECT_EQ(described(true).ComparisonFunc, D3D11_COMPARISON_LESS);
    EXPECT_EQ(sampler->getSamplerState(false), plain) << "unchanged: the cached state";

    // After a change the plain state is asked for first; the comparison state must not
    // keep the old settings.
    sampler->setFilter(0, 0);
    EXPECT_EQ(uint32_t(described(false).Filter), 0x00u);
    // If the rebuild of the plain state marked both kinds as current, this would still read 0x95.
    EXPECT_EQ(uint32_t(described(true).Filter), 0x80u);

    // Drops the state objects but not the fields, so the rebuilt state has the filter set above.
    sampler->releaseDeviceObjects();
    EXPECT_EQ(uint32_t(described(true).Filter), 0x80u) << "made again after the device objects went";
}

TEST_F(SamplerTest, EntriesTakeOnlySamplersOfThisDevice)
{
    ASSERT_EQ(device->setSampler(ZDraw::kDiffuseMapEntry, 0, sampler.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZDraw::Sampler> kept;
    ASSERT_EQ(device->getSampler(ZDraw::kDiffuseMapEntry, 0, kept.put()), ZUtils::kSuccess);
    EXPECT_EQ(kept.get(), static_cast<ZDraw::Sampler*>(sampler.get()));
    EXPECT_EQ(device->getSampler(ZDraw::kDiffuseMapEntry, 1, kept.put()), ZUtils::kInvalidData);

    ZUtils::Ptr<ZDraw::DX10RendererImpl> other = initDevice(32, 32);
    // A sampler state belongs to the device that created it, so a sampler of one device is refused
    // by another.
    EXPECT_EQ(other->setSampler(ZDraw::kDiffuseMapEntry, 0, sampler.get()), ZUtils::kInvalidData);
    // Null is refused here, unlike in the programmable shader's setSampler, which keeps an empty
    // entry.
    EXPECT_EQ(device->setSampler(ZDraw::kDiffuseMapEntry, 0, nullptr), ZUtils::kInvalidData);
    other->shutdown();

    ZUtils::Ptr<ZDraw::TextureBase> none;
    ASSERT_EQ(sampler->setTexture(nullptr), ZUtils::kSuccess);
    ASSERT_EQ(sampler->getTexture(none.put()), ZUtils::kSuccess);
    EXPECT_FALSE(none);
}

} // namespace

} // namespace DX10Test
