// 2D textures: level locks through one staging copy uploaded at bind or at a
// read-back, and block-compressed sizes (the read-back and the lock protocol's codes
// are rules of the draw conformance suite).
#include "DX11Errors.h"
#include "DX11TestSupport.h"
#include "DX11Texture.h"
#include "zdrawd3dtest/DeviceObjects.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// The tests work on the driver's own texture type, because the shader view is not reached through
// the general interface here.
class DX11TextureTest : public DX11TextureDeviceTest {
protected:
    ZUtils::Ptr<DX11Texture> makeTexture(uint32_t width, uint32_t height, uint32_t levels, bool render = false)
    {
        return ZDrawD3DTest::texture2DOf<DX11Texture>(*device, format.get(), width, height, levels, render);
    }
};

TEST_F(DX11TextureTest, LockedLevelsAreUploadedOnceAtBindOrRead)
{
    // Two levels, so that the locked one, level 1 at 50x30, is not the base level.
    ZUtils::Ptr<DX11Texture> texture = makeTexture(100, 60, 2);
    const ZD3D11::ContextRecord& record = contextRecord(*device);
    for (bool bind : {true, false}) {
        ZUtils::Ptr<Image> level;
        ASSERT_EQ(texture->lockLevel(1, level.put()), ZUtils::kSuccess);
        EXPECT_EQ(texture->unlockLevel(1, true), ZUtils::kSuccess);
        // Taken after the unlock, so copies made by the earlier round on the same texture are
        // already in the baseline.
        const size_t copies = record.count("CopyResource");
        ZUtils::Ptr<Image> read;
        if (bind)
            ASSERT_NE(texture->getShaderView(), nullptr);
        else
            ASSERT_EQ(texture->readLevel(1, read.put()), ZUtils::kSuccess);
        // By now the bind or the read has uploaded the level, so this request must add no copy:
        // the total stays at one more than the baseline.
        ASSERT_NE(texture->getShaderView(), nullptr);
        EXPECT_EQ(record.count("CopyResource"), copies + 1) << (bind ? "bound" : "read") << ", then bound";
    }
}

TEST_F(DX11TextureTest, ARenderTextureOnlyLockedKeepsItsRenderedContent)
{
    ZUtils::Ptr<DX11Texture> texture = makeTexture(16, 16, 1, true);
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    // The level is still locked and was never handed back as written. An upload at this point
    // would replace the rendered content with the staging copy.
    ASSERT_NE(texture->getShaderView(), nullptr);
    EXPECT_EQ(contextRecord(*device).count("CopyResource"), 0u);
    ZUtils::Ptr<Buffer> buffer;
    ASSERT_EQ(texture->getLevelBuffer(0, buffer.put()), ZUtils::kSuccess);
    uint32_t width = 0;
    uint32_t height = 0;
    buffer->getExtent(width, height);
    EXPECT_EQ(width, 16u);
}

TEST_F(DX11TextureTest, BlockCompressedTexturesBelowFourTexelsAreRefused)
{
    const ZUtils::UUID bc1 = ZUtils::UUID::literal("{D7737256-FDF3-11D9-93F5-0003C923BD89}");
    // Registered first, so that the refusal below comes from the size and not from an unknown
    // format.
    ASSERT_EQ(device->registerPixelFormat(formatOf(bc1).get(), DXGI_FORMAT_BC1_UNORM), ZUtils::kSuccess);
    ZUtils::Ptr<RenderTexture> texture;
    // The height of 2 is less than one 4x4 block. The 4x4 texture below is exactly one block and
    // is accepted.
    EXPECT_EQ(device->createTexture(formatOf(bc1).get(), 0, 4, 2, 1, 0, texture.put()), kTextureTooSmallForBlocks);
    EXPECT_FALSE(texture);
    EXPECT_EQ(device->createTexture(formatOf(bc1).get(), 0, 4, 4, 1, 0, texture.put()), ZUtils::kSuccess);
}

} // namespace
} // namespace DX11Test
