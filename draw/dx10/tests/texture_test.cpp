// 2D, cube and volume textures: the pixel-format registry with its canonical formats,
// level locks through one staging copy uploaded at bind, render bind flags, copies and
// block-compressed sizes (the read-back and the lock protocol's codes are rules of the
// draw conformance suite).
#include <cstring>

#include "DX10TestSupport.h"
#include "DX10Texture.h"
#include "zdrawd3d/D3DErrors.h"
#include "zdrawd3dtest/ClassIdFormat.h"
#include "zdrawd3dtest/DeviceObjects.h"
#include "zimagetools/ImageTools.h"

namespace DX10Test {
namespace {

using namespace ZDraw;

// Tests reach the driver's classes in two ways: makeTexture returns DX10Texture directly, while
// textures created through the device's interface are cast down with static_cast to read desc().
// Those casts are unchecked, so they hold only while the device under test hands out DX10 objects.
class DX10TextureTest : public DX10DeviceTest {
protected:
    static ZUtils::Ptr<PixelFormat> formatOf(const ZUtils::UUID& classId)
    {
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // can't stand in a function that returns one. After a failed creation the caller therefore
        // goes on with an empty pointer.
        ZUtils::Ptr<PixelFormat> format(classId);
        EXPECT_TRUE(format);
        return format;
    }
    ZUtils::Ptr<DX10Texture> makeTexture(uint32_t width, uint32_t height, uint32_t levels, bool render = false)
    {
        // The temporary format lives until the end of this full expression, so the raw pointer
        // stays valid for the whole texture2DOf call.
        return ZDrawD3DTest::texture2DOf<DX10Texture>(*device, formatOf(ZImageTools::kFormatRGBA8).get(), width, height,
                                                      levels, render);
    }
};

TEST_F(DX10TextureTest, TexturesTakeTheRegisteredFormatAndReportTheCanonicalPixelFormat)
{
    // One registry row: the class asked for, the DXGI formats of the resource and of its shader
    // view, and the class the texture has to report. The reported class differs from the requested
    // one only in the second row.
    struct Case {
        ZUtils::UUID classId;
        DXGI_FORMAT texture;
        DXGI_FORMAT view;
        UINT bindFlags; // of a render texture
        ZUtils::UUID canonical;
    };
    const Case cases[] = {
        {ZImageTools::kFormatRGBA8, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_FORMAT_R8G8B8A8_UNORM,
         D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, ZImageTools::kFormatRGBA8},
        // The 8-bit family shares one DXGI format and reports its first class.
        {ZUtils::UUID::literal("{0E051BEB-C694-11D8-808F-000102AC7283}"), DXGI_FORMAT_R8G8B8A8_UNORM,
         DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, ZImageTools::kFormatRGBA8},
        // Depth formats are typeless textures read through a typed view.
        {ZImageTools::kFormatD24S8, DXGI_FORMAT_R24G8_TYPELESS, DXGI_FORMAT_R24_UNORM_X8_TYPELESS,
         D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_DEPTH_STENCIL, ZImageTools::kFormatD24S8},
        {ZUtils::UUID::literal("{9D8F595E-B04D-11DA-8F00-000FEAE922AD}"), DXGI_FORMAT_R16_FLOAT, DXGI_FORMAT_R16_FLOAT,
         D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET,
         ZUtils::UUID::literal("{9D8F595E-B04D-11DA-8F00-000FEAE922AD}")},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(testing::Message() << "DXGI format " << row.texture);
        ZUtils::Ptr<PixelFormat> format = formatOf(row.classId);
        ZUtils::Ptr<RenderTexture> plain;
        // The argument after the format selects the usage: 0 gives a default texture here, 1 gives
        // a dynamic one in the next test. The last number before the output is the flag that asks
        // for unordered access.
        ASSERT_EQ(device->createTexture(format.get(), 0, 8, 8, 1, 0, plain.put()), ZUtils::kSuccess);
        const auto* texture = static_cast<DX10Texture*>(plain.get());
        EXPECT_EQ(texture->desc().Format, row.texture);
        EXPECT_EQ(texture->desc().BindFlags, UINT{D3D11_BIND_SHADER_RESOURCE});
        EXPECT_EQ(texture->desc().Usage, D3D11_USAGE_DEFAULT);
        // Only the depth row changes here: R24G8_TYPELESS maps to R24_UNORM_X8_TYPELESS, which
        // reads the depth bits. The other rows map to themselves.
        EXPECT_EQ(D3DPixelFormats::shaderViewFormat(device->device(), row.texture), row.view);
        ZUtils::Ptr<PixelFormat> reported;
        // The class is read back from the texture, not from the format object passed in, so a
        // texture made with the 8-bit alias of the second row has to answer kFormatRGBA8.
        ASSERT_EQ(plain->getFormat(reported.put()), ZUtils::kSuccess);
        ZUtils::UUID id;
        reported->getClassId(id);
        EXPECT_EQ(id, row.canonical);

        ZUtils::Ptr<RenderTexture> render;
        ASSERT_EQ(device->createRenderTexture(format.get(), 8, 8, 1, 0, render.put()), ZUtils::kSuccess);
        // The second bind flag follows the format: the D24S8 row expects a depth-stencil binding
        // where the colour rows expect a render target, so the same create call serves both kinds.
        EXPECT_EQ(static_cast<DX10Texture*>(render.get())->desc().BindFlags, row.bindFlags);
    }
}

TEST_F(DX10TextureTest, DynamicAndCubeTexturesAndTheUnorderedAccessFlag)
{
    ZUtils::Ptr<PixelFormat> format = formatOf(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<RenderTexture> dynamic;
    ASSERT_EQ(device->createTexture(format.get(), 1, 8, 8, 1, 0, dynamic.put()), ZUtils::kSuccess);
    const auto* texture = static_cast<DX10Texture*>(dynamic.get());
    EXPECT_EQ(texture->desc().Usage, D3D11_USAGE_DYNAMIC);
    // Direct3D refuses a dynamic resource without CPU write access, so the two fields have to
    // change together.
    EXPECT_EQ(texture->desc().CPUAccessFlags, UINT{D3D11_CPU_ACCESS_WRITE});

    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(format.get(), 16, 2, 0, cube.put()), ZUtils::kSuccess);
    const auto* faces = static_cast<DX10CubeTexture*>(cube.get());
    // To Direct3D a cube is a 2D texture array of six slices plus the cube flag; a plain array, as
    // in the next test, leaves that flag out.
    EXPECT_EQ(faces->desc().ArraySize, 6u);
    EXPECT_EQ(faces->desc().MiscFlags, UINT{D3D11_RESOURCE_MISC_TEXTURECUBE});
    // Face 2, level 1 is its own subresource: locking it leaves face 0's level 1 free.
    ZUtils::Ptr<Image> face2;
    // The cube takes the face first and the level second. Direct3D numbers subresources as level +
    // slice * levels, so with 2 levels this one is 1 + 2 * 2 = 5, while level 1 of face 0 is 1.
    // The edge of 16 halves to 8 at level 1.
    ASSERT_EQ(cube->lockLevel(2, 1, face2.put()), ZUtils::kSuccess);
    EXPECT_EQ(face2->getWidth(), 8u);
    ZUtils::Ptr<Image> face0;
    EXPECT_EQ(cube->lockLevel(0, 1, face0.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> again;
    // face2 has not been unlocked, so the same subresource is refused with the lock protocol's own
    // code. A face outside 0 to 5 gets the general failure instead.
    EXPECT_EQ(cube->lockLevel(2, 1, again.put()), kAlreadyLocked);
    EXPECT_EQ(cube->lockLevel(6, 0, again.put()), ZUtils::kFailure);

    ZUtils::Ptr<RenderTexture> writable;
    // The 1 before the output asks for unordered access. The refusal has to leave the output
    // pointer empty as well as return an error.
    EXPECT_EQ(device->createTexture(format.get(), 0, 8, 8, 1, 1, writable.put()), ZUtils::kInvalidData);
    EXPECT_FALSE(writable);
}

TEST_F(DX10TextureTest, ArraysLockEachLevelOfEachSliceAndRenderArraysBindAsTargets)
{
    ZUtils::Ptr<PixelFormat> format = formatOf(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<TextureArray> array;
    // After the usage come width 8, height 4, 2 levels and 3 slices.
    ASSERT_EQ(device->createTextureArray(format.get(), 0, 8, 4, 2, 3, array.put()), ZUtils::kSuccess);
    const auto* slices = static_cast<DX10TextureArray*>(array.get());
    EXPECT_EQ(slices->desc().ArraySize, 3u);
    EXPECT_EQ(slices->desc().MiscFlags, 0u);
    ZUtils::Ptr<Image> last;
    // Arrays take the level first and the slice second, the reverse of the cube's face and level.
    // This is level 1 of slice 2, so 8x4 halves to 4x2; swapped arguments would ask for a level 2
    // that doesn't exist.
    ASSERT_EQ(array->lockLevel(1, 2, last.put()), ZUtils::kSuccess);
    EXPECT_EQ(last->getWidth(), 4u);
    EXPECT_EQ(last->getHeight(), 2u);
    ZUtils::Ptr<Image> beyond;
    // With 3 slices the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(array->lockLevel(0, 3, beyond.put()), ZUtils::kFailure);
    EXPECT_EQ(array->unlockLevel(1, 2, true), ZUtils::kSuccess);
    EXPECT_EQ(array->unlockLevel(1, 2, true), kNotLocked);

    ZUtils::Ptr<RenderTextureArray> render;
    // The render variant has no usage argument: the numbers are width 8, height 4, 1 level and 2
    // slices.
    ASSERT_EQ(device->createRenderTextureArray(format.get(), 8, 4, 1, 2, render.put()), ZUtils::kSuccess);
    EXPECT_EQ(static_cast<DX10TextureArray*>(render.get())->desc().BindFlags,
              UINT{D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET});
}

TEST_F(DX10TextureTest, LockedLevelsAreUploadedOnceAtBind)
{
    ZUtils::Ptr<DX10Texture> texture = makeTexture(100, 60, 2);
    ZUtils::Ptr<Image> level;
    ASSERT_EQ(texture->lockLevel(1, level.put()), ZUtils::kSuccess);
    EXPECT_EQ(texture->unlockLevel(1, true), ZUtils::kSuccess);
    // Unlocking only leaves the level pending; nothing reaches the GPU texture until a shader view
    // is asked for.
    EXPECT_EQ(record(*device).count("CopyResource"), 0u);
    ASSERT_NE(texture->getShaderView(), nullptr);
    // The second request finds nothing pending, so the count stays at one. An upload on each bind
    // would show up here as 2.
    ASSERT_NE(texture->getShaderView(), nullptr);
    EXPECT_EQ(record(*device).count("CopyResource"), 1u);
}

TEST_F(DX10TextureTest, ARenderTextureOnlyLockedKeepsItsRenderedContent)
{
    ZUtils::Ptr<DX10Texture> texture = makeTexture(16, 16, 1, true);
    ZUtils::Ptr<Image> image;
    // The level is locked but never unlocked, so nothing has been handed over for upload when the
    // view is fetched. Copying the staging texture at that point would overwrite what was
    // rendered.
    ASSERT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    ASSERT_NE(texture->getShaderView(), nullptr);
    EXPECT_EQ(record(*device).count("CopyResource"), 0u);
    // Committing has no such exception.
    ASSERT_EQ(texture->lockLevel(0, image.put()), ZUtils::kSuccess);
    // flushUpload runs while the level is still locked and copies even for a render texture. The
    // count of 1 covers the whole test, so this is its only copy.
    EXPECT_EQ(texture->flushUpload(), ZUtils::kSuccess);
    EXPECT_EQ(record(*device).count("CopyResource"), 1u);
}

TEST_F(DX10TextureTest, CopiesNeedTheSameShapeAndATextureOfThisDriver)
{
    ZUtils::Ptr<DX10Texture> source = makeTexture(32, 32, 1);
    ZUtils::Ptr<DX10Texture> same = makeTexture(32, 32, 1);
    ZUtils::Ptr<DX10Texture> smaller = makeTexture(16, 16, 1);
    EXPECT_EQ(same->copyFrom(source.get()), ZUtils::kSuccess);
    EXPECT_EQ(record(*device).count("CopyResource"), 1u);
    // CopyResource needs equal dimensions and returns no result, so copyFrom has to compare the
    // shapes itself for the caller to learn of a mismatch, here 32x32 into 16x16.
    EXPECT_EQ(smaller->copyFrom(source.get()), ZUtils::kFailure);
    EXPECT_EQ(same->copyFrom(nullptr), ZUtils::kFailure);
}

TEST_F(DX10TextureTest, BlockCompressedTexturesBelowFourTexelsAreRefused)
{
    const ZUtils::UUID bc1 = ZUtils::UUID::literal("{D7737256-FDF3-11D9-93F5-0003C923BD89}");
    ZUtils::Ptr<PixelFormat> format = ZDrawD3DTest::blockFormatOf(bc1);
    ZUtils::Ptr<RenderTexture> texture;
    // BC1 stores blocks of 4x4 texels. A width of 4 is enough but a height of 2 is not, so one
    // short side is sufficient for the refusal, which has its own code. The 4x4 texture below is
    // exactly one block and passes.
    EXPECT_EQ(device->createTexture(format.get(), 0, 4, 2, 1, 0, texture.put()), kTextureTooSmallForBlocks);
    EXPECT_FALSE(texture);
    ASSERT_EQ(device->createTexture(format.get(), 0, 4, 4, 1, 0, texture.put()), ZUtils::kSuccess);
    EXPECT_EQ(static_cast<DX10Texture*>(texture.get())->desc().Format, DXGI_FORMAT_BC1_UNORM);
}

TEST_F(DX10TextureTest, UnknownClassesMakeEightBitTexturesAndFormatsAddedLaterAreUsed)
{
    const ZUtils::UUID unknown = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    // The qualified name matters: inside the fixture a plain formatOf finds the static member,
    // which creates an object from the class id and expects that to succeed.
    ZUtils::Ptr<PixelFormat> format = ZDrawD3DTest::formatOf(unknown);
    ZUtils::Ptr<RenderTexture> texture;
    ASSERT_EQ(device->createTexture(format.get(), 0, 4, 4, 1, 0, texture.put()), ZUtils::kSuccess);
    EXPECT_EQ(static_cast<DX10Texture*>(texture.get())->desc().Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    // The class has already been looked up once and fell back to the 8-bit format. The
    // registration still has to take effect, so that fallback must not be remembered for the
    // class.
    device->registerPixelFormat(format.get(), DXGI_FORMAT_R16G16_FLOAT);
    device->registerPixelFormat(format.get(), DXGI_FORMAT_R32_FLOAT); // the first registration wins
    ASSERT_EQ(device->createTexture(format.get(), 0, 4, 4, 1, 0, texture.put()), ZUtils::kSuccess);
    EXPECT_EQ(static_cast<DX10Texture*>(texture.get())->desc().Format, DXGI_FORMAT_R16G16_FLOAT);
}

TEST_F(DX10TextureTest, TexturesGiveUpTheirDeviceObjectsWhenTheDeviceShutsDown)
{
    ZUtils::Ptr<DX10Texture> texture = makeTexture(8, 8, 1);
    const size_t withTexture = device->resourceCount();
    // The texture is still referenced during shutdown. It outlives its device objects, and later
    // calls have to answer with null or a failure instead of using them.
    ASSERT_EQ(device->shutdown(), ZUtils::kSuccess);
    EXPECT_EQ(texture->texture(), nullptr);
    EXPECT_EQ(texture->getShaderView(), nullptr);
    ZUtils::Ptr<Image> image;
    EXPECT_EQ(texture->lockLevel(0, image.put()), ZUtils::kFailure);
    texture = nullptr;
    // This is only an upper bound: dropping the texture after shutdown must not raise the count,
    // and the exact number is left open.
    EXPECT_LE(device->resourceCount(), withTexture);
}

TEST_F(DX10TextureTest, VolumeLevelsAreUploadedAtBindAndVolumesCopyOnlyFromVolumes)
{
    ZUtils::Ptr<PixelFormat> format = formatOf(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<VolumeTexture> volume;
    ASSERT_EQ(device->createVolumeTexture(format.get(), 8, 4, 6, 2, volume.put()), ZUtils::kSuccess);
    auto* own = static_cast<DX10VolumeTexture*>(volume.get());
    ZUtils::Ptr<Image> level;
    ASSERT_EQ(volume->lockLevel(1, level.put()), ZUtils::kSuccess);
    EXPECT_EQ(level->getDepth(), 3u);
    // Level 1 of the 8x4x6 volume is 4x2x3. A row is 4 texels * 4 bytes = 16 bytes, and two rows
    // make a slice of 32.
    EXPECT_EQ(level->getDepthPitch(), 32u);
    const uint8_t texel[4] = {5, 6, 7, 8};
    // The texel at x 3, y 1, z 2 starts at 2 * 32 + 16 + 3 * 4 = 92, the last 4 of the level's 96
    // bytes. A mistake in the row or slice pitch would therefore move it.
    std::memcpy(level->getData() + 2 * level->getDepthPitch() + level->getPitch() + 3 * 4, texel, 4);
    ZUtils::Ptr<Image> again;
    EXPECT_EQ(volume->lockLevel(1, again.put()), kAlreadyLocked);
    ASSERT_EQ(volume->unlockLevel(1, true), ZUtils::kSuccess);
    EXPECT_EQ(volume->unlockLevel(1, true), kNotLocked);
    const ZD3D11::ContextRecord& calls = record(*device);
    // Uploads are counted against this baseline. calls is a reference to the live record, so later
    // counts include new calls.
    const size_t copies = calls.count("CopyResource");
    ASSERT_NE(own->getShaderView(), nullptr);
    ASSERT_NE(own->getShaderView(), nullptr);
    EXPECT_EQ(calls.count("CopyResource"), copies + 1) << "uploaded once";
    EXPECT_EQ(std::memcmp(ZD3D11::bytesOf(own->texture(), 1).data() + 2 * 32 + 16 + 12, texel, 4), 0);

    ZUtils::Ptr<VolumeTexture> same;
    ASSERT_EQ(device->createVolumeTexture(format.get(), 8, 4, 6, 2, same.put()), ZUtils::kSuccess);
    EXPECT_EQ(same->copyFrom(volume.get()), ZUtils::kSuccess);
    // Byte 92 holds the texel's first component, 5. The copy is read without binding the volume
    // first, so copyFrom has to write the texture itself and not leave an upload pending.
    EXPECT_EQ(ZD3D11::bytesOf(static_cast<DX10VolumeTexture*>(same.get())->texture(), 1)[2 * 32 + 16 + 12], 5);
    ZUtils::Ptr<RenderTexture> flat;
    // The 2D texture matches the volume in format, width, height and level count, so only its
    // dimension can cause the refusal. The check takes any negative code.
    ASSERT_EQ(device->createTexture(format.get(), 0, 8, 4, 2, 0, flat.put()), ZUtils::kSuccess);
    EXPECT_LT(same->copyFrom(flat.get()), 0) << "a 2D texture is no volume";
}

TEST_F(DX10TextureTest, VolumesRefuseUnknownFormatsExtentsBeyondSixteenBitsAndUnorderedAccess)
{
    ZUtils::Ptr<VolumeTexture> volume;
    const ZUtils::UUID unknown = ZUtils::UUID::literal("{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(device->createVolumeTexture(ZDrawD3DTest::formatOf(unknown).get(), 4, 4, 4, 1, volume.put()),
              ZUtils::kFailure)
        << "the volume map has no default";
    // 0x10000 is 65536, one more than 16 bits can hold. Cut to 16 bits it would become 0, so the
    // extent has to be checked before any narrowing.
    EXPECT_EQ(device->createVolumeTexture(formatOf(ZImageTools::kFormatRGBA8).get(), 0x10000, 4, 4, 1, volume.put()),
              ZUtils::kInvalidData);
    // This call has one more argument than the others: the 1 before the output asks for unordered
    // access.
    EXPECT_EQ(device->createVolumeTexture(formatOf(ZImageTools::kFormatRGBA8).get(), 4, 4, 4, 1, 1, volume.put()),
              ZUtils::kInvalidData);
    EXPECT_FALSE(volume);
}

} // namespace
} // namespace DX10Test
