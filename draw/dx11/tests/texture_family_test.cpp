// Cube textures, texture arrays and volume textures: subresources of faces and slices,
// their views, the upload of locked levels, read-back of a face, texture copies with
// the compatibility rules, and the creation rules of render textures.
#include <cstring>

#include "DX11Errors.h"
#include "DX11TestSupport.h"
#include "DX11Texture.h"
#include "DX11VolumeTexture.h"
#include "zimagetools/ImageTools.h"

namespace DX11Test {
namespace {

using namespace ZDraw;

// BC1 packs a 4x4 block into 8 bytes and BC3 into 16. The copy test below rests on that
// difference.
const ZUtils::UUID kBC1 = ZUtils::UUID::literal("{D7737256-FDF3-11D9-93F5-0003C923BD89}");
const ZUtils::UUID kBC3 = ZUtils::UUID::literal("{D7737259-FDF3-11D9-93F5-0003C923BD89}");

// The device and the pixel format come from the base fixture. The byte offsets in these tests
// count four bytes to a texel, so a base format of another size would break them.
class DX11TextureFamilyTest : public DX11TextureDeviceTest {
protected:
    // Writes one RGBA texel at (x, y) of a locked image.
    static void writeTexel(Image* image, uint32_t x, uint32_t y, const uint8_t (&texel)[4])
    {
        // Rows are stepped by the image's own pitch, since a mapped row may be longer than width x
        // 4. Nothing checks the bounds, so (x, y) must lie inside the locked level.
        std::memcpy(image->getData() + y * image->getPitch() + x * 4, texel, 4);
    }
};

TEST_F(DX11TextureFamilyTest, CubeFacesAndArraySlicesLockTheirOwnSubresource)
{
    ZUtils::Ptr<CubeRenderTexture> cube;
    // The levels are 32, 16, 8, 4 and 2 texels wide. The 1 after the level count asks for a
    // writable texture, which the access view at the end of the test needs.
    ASSERT_EQ(device->createCubeTexture(format.get(), 32, 5, 1, cube.put()), ZUtils::kSuccess);
    ZUtils::Ptr<TextureArray> array;
    // Five levels like the cube, then three slices. The equal level count is what gives both
    // textures the same subresource number below.
    ASSERT_EQ(device->createTextureArray(format.get(), 0, 32, 32, 5, 3, array.put()), ZUtils::kSuccess);
    auto* cubeTexture = static_cast<DX11CubeTexture*>(cube.get());
    auto* arrayTexture = static_cast<DX11TextureArray*>(array.get());

    const uint8_t texel[4] = {1, 2, 3, 4};
    ZUtils::Ptr<Image> face;
    // A cube takes the face first and then the level.
    ASSERT_EQ(cube->lockLevel(2, 1, face.put()), ZUtils::kSuccess);
    EXPECT_EQ(face->getWidth(), 16u);
    writeTexel(face.get(), 5, 6, texel);
    ASSERT_EQ(cube->unlockLevel(2, 1, true), ZUtils::kSuccess);
    ZUtils::Ptr<Image> slice;
    // An array takes the level first and then the slice, the reverse of the cube: (1, 2) here and
    // (2, 1) above both mean level 1 of the third image.
    ASSERT_EQ(array->lockLevel(1, 2, slice.put()), ZUtils::kSuccess);
    writeTexel(slice.get(), 5, 6, texel);
    ASSERT_EQ(array->unlockLevel(1, 2, true), ZUtils::kSuccess);
    // Faces beyond 5, slices beyond the array and levels beyond the count are refused.
    ZUtils::Ptr<Image> none;
    // Each call goes one past the last valid index: faces run from 0 to 5, slices from 0 to 2 and
    // levels from 0 to 4.
    EXPECT_EQ(cube->lockLevel(6, 0, none.put()), ZUtils::kFailure);
    EXPECT_EQ(array->lockLevel(0, 3, none.put()), ZUtils::kFailure);
    EXPECT_EQ(array->lockLevel(5, 0, none.put()), ZUtils::kFailure);

    // Face 2, level 1 and slice 2, level 1 are both subresource 11 (level + slice x 5).
    for (DX11ShaderView* view :
         {static_cast<DX11ShaderView*>(cubeTexture), static_cast<DX11ShaderView*>(arrayTexture)}) {
        // Asking for the view is the bind step that sends the written levels to the texture, so it
        // has to come before the bytes are compared.
        ASSERT_NE(view->getShaderView(), nullptr);
    }
    for (ID3D11Texture2D* texture : {cubeTexture->texture(), arrayTexture->texture()}) {
        const std::vector<uint8_t>& bytes = ZD3D11::bytesOf(texture, 11);
        const UINT pitch = ZD3D11::rowPitchOf(texture, 11);
        EXPECT_EQ(std::memcmp(bytes.data() + 6 * pitch + 5 * 4, texel, 4), 0);
        // Subresource 1 is the same level of face or slice 0. An upload that dropped the face or
        // slice number would land there and leave a 1 instead of 0.
        EXPECT_EQ(ZD3D11::bytesOf(texture, 1)[6 * pitch + 5 * 4], 0);
    }

    D3D11_SHADER_RESOURCE_VIEW_DESC view{};
    cubeTexture->getShaderView()->GetDesc(&view);
    EXPECT_EQ(view.ViewDimension, D3D11_SRV_DIMENSION_TEXTURECUBE);
    // For a cube view Count is the number of mip levels; for the access view further down it is
    // the number of faces.
    EXPECT_EQ(view.Count, 5u);
    arrayTexture->getShaderView()->GetDesc(&view);
    EXPECT_EQ(view.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE2DARRAY);
    EXPECT_EQ(view.ArraySize, 3u);
    // Only the writable one has an unordered-access view, over all six faces.
    EXPECT_EQ(arrayTexture->getUnorderedAccessView(), nullptr);
    ASSERT_NE(cubeTexture->getUnorderedAccessView(), nullptr);
    D3D11_UNORDERED_ACCESS_VIEW_DESC access{};
    cubeTexture->getUnorderedAccessView()->GetDesc(&access);
    // Direct3D 11 has no cube dimension for unordered access, so the faces are seen as a 2D array.
    EXPECT_EQ(access.ViewDimension, D3D11_UAV_DIMENSION_TEXTURE2DARRAY);
    EXPECT_EQ(access.Count, 6u);
}

TEST_F(DX11TextureFamilyTest, AFaceOfACubeIsReadBack)
{
    ZUtils::Ptr<CubeRenderTexture> cube;
    ASSERT_EQ(device->createCubeTexture(format.get(), 8, 1, cube.put()), ZUtils::kSuccess);
    const uint8_t texel[4] = {9, 8, 7, 6};
    ZUtils::Ptr<Image> face;
    ASSERT_EQ(cube->lockLevel(4, 0, face.put()), ZUtils::kSuccess);
    writeTexel(face.get(), 1, 2, texel);
    ASSERT_EQ(cube->unlockLevel(4, 0, true), ZUtils::kSuccess);
    // Sends the write to the texture without a view being asked for.
    ASSERT_EQ(cube->flushUpload(), ZUtils::kSuccess);
    // The one-slice read-back copy is made without the cube flag, which Direct3D refuses
    // for a single slice.
    ZUtils::Ptr<Image> read;
    ASSERT_EQ(cube->readLevel(4, 0, read.put()), ZUtils::kSuccess);
    // The offset uses the pitch of the read-back image, which need not equal that of the locked
    // face. Texel (1, 2) starts 4 bytes into row 2.
    EXPECT_EQ(std::memcmp(read->getData() + 2 * read->getPitch() + 4, texel, 4), 0);
}

TEST_F(DX11TextureFamilyTest, VolumeLevelsAreUploadedAtBindWithTheirDepth)
{
    ZUtils::Ptr<VolumeTexture> volume;
    ASSERT_EQ(device->createVolumeTexture(format.get(), 8, 4, 6, 2, 1, volume.put()), ZUtils::kSuccess);
    auto* own = static_cast<DX11VolumeTexture*>(volume.get());
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    // All three extents halve, so 8x4x6 becomes 4x2x3. Depth shrinks with the level, unlike the
    // slice count of an array.
    volume->getLevelExtent(1, width, height, depth);
    EXPECT_EQ(width, 4u);
    EXPECT_EQ(height, 2u);
    EXPECT_EQ(depth, 3u);

    ZUtils::Ptr<Image> level;
    ASSERT_EQ(volume->lockLevel(1, level.put()), ZUtils::kSuccess);
    EXPECT_EQ(level->getDepth(), 3u);
    // Four texels of 4 bytes make a row of 16 bytes, and two rows make a depth slice of 32.
    EXPECT_EQ(level->getPitch(), 16u);
    EXPECT_EQ(level->getDepthPitch(), 32u);
    const uint8_t texel[4] = {5, 6, 7, 8};
    // The offset is 2 x 32 + 16 + 12 = 92, the last texel of the 96-byte level, so a wrong row or
    // slice pitch in the upload would misplace it.
    std::memcpy(level->getData() + 2 * level->getDepthPitch() + 1 * level->getPitch() + 3 * 4, texel, 4);
    ZUtils::Ptr<Image> again;
    // A level can be locked once at a time, and the second unlock below finds no lock left to end.
    EXPECT_EQ(volume->lockLevel(1, again.put()), kAlreadyLocked);
    ASSERT_EQ(volume->unlockLevel(1, true), ZUtils::kSuccess);
    EXPECT_EQ(volume->unlockLevel(1, true), kNotLocked);

    const ZD3D11::ContextRecord& record = contextRecord(*device);
    // Unlocking alone copies nothing; the level only waits for the next bind.
    EXPECT_EQ(record.count("CopyResource"), 0u);
    ASSERT_NE(own->getShaderView(), nullptr);
    // The second request finds nothing pending, which is why the count below is 1 and not 2.
    ASSERT_NE(own->getShaderView(), nullptr);
    EXPECT_EQ(record.count("CopyResource"), 1u);
    // A volume has no array slices, so its subresource number is simply the level.
    EXPECT_EQ(std::memcmp(ZD3D11::bytesOf(own->texture(), 1).data() + 2 * 32 + 16 + 12, texel, 4), 0);

    D3D11_SHADER_RESOURCE_VIEW_DESC view{};
    own->getShaderView()->GetDesc(&view);
    EXPECT_EQ(view.ViewDimension, D3D11_SRV_DIMENSION_TEXTURE3D);
    EXPECT_EQ(view.Count, 2u);
    D3D11_UNORDERED_ACCESS_VIEW_DESC access{};
    ASSERT_NE(own->getUnorderedAccessView(), nullptr);
    own->getUnorderedAccessView()->GetDesc(&access);
    EXPECT_EQ(access.ViewDimension, D3D11_UAV_DIMENSION_TEXTURE3D);
    // Here Count is the depth of level 0, while in the shader view above it is the two mip levels.
    EXPECT_EQ(access.Count, 6u);
}

TEST_F(DX11TextureFamilyTest, CopiesMoveTheSourceWithItsPendingWritesInto)
{
    ZUtils::Ptr<RenderTexture> source;
    ZUtils::Ptr<RenderTexture> target;
    ASSERT_EQ(device->createTexture(format.get(), 0, 16, 8, 1, source.put()), ZUtils::kSuccess);
    ASSERT_EQ(device->createTexture(format.get(), 0, 16, 8, 1, target.put()), ZUtils::kSuccess);
    const uint8_t texel[4] = {40, 30, 20, 10};
    ZUtils::Ptr<Image> image;
    ASSERT_EQ(source->lockLevel(0, image.put()), ZUtils::kSuccess);
    // The last texel of the 16x8 image, so a copy that stops short of the full extent is noticed.
    writeTexel(image.get(), 15, 7, texel);
    ASSERT_EQ(source->unlockLevel(0, true), ZUtils::kSuccess);
    // No bind comes between the unlock and this call, so the source's write is still pending. The
    // copy has to send it first, or the target would receive the older content.
    ASSERT_EQ(target->copyFrom(source.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Image> read;
    ASSERT_EQ(target->readLevel(0, read.put()), ZUtils::kSuccess);
    EXPECT_EQ(std::memcmp(read->getData() + 7 * read->getPitch() + 15 * 4, texel, 4), 0);

    // Another size, or an object of no driver's, is refused.
    ZUtils::Ptr<RenderTexture> larger;
    ASSERT_EQ(device->createTexture(format.get(), 0, 32, 8, 1, larger.put()), ZUtils::kSuccess);
    EXPECT_EQ(larger->copyFrom(source.get()), ZUtils::kFailure);
    EXPECT_EQ(target->copyFrom(nullptr), ZUtils::kFailure);
}

TEST_F(DX11TextureFamilyTest, BlockCompressedCopiesNeedBlockSizedSourcesOfTheirKind)
{
    // One texel of four 16-bit channels takes 8 bytes, as much as one BC1 block, so each source
    // texel can carry a whole block.
    ZUtils::Ptr<PixelFormat> blocks8(ZImageTools::kFormatRGBA16);
    ASSERT_TRUE(blocks8);
    ZUtils::Ptr<RenderTexture> source;
    ASSERT_EQ(device->createTexture(blocks8.get(), 0, 64, 64, 1, source.put()), ZUtils::kSuccess);

    struct Case {
        ZUtils::UUID destination;
        uint32_t edge;
        ZUtils::Result result;
        const char* message;
    };
    // The source is 64 texels wide and each texel fills a block 4 texels wide, so the target must
    // be 64 x 4 = 256 wide. BC3 at 256 has the right number of blocks, but they are 16 bytes each.
    // BC1 at 128 has only 32 blocks across.
    const Case cases[] = {
        {kBC1, 256, ZUtils::kSuccess, nullptr},
        {kBC3, 256, ZUtils::kFailure, "copyFrom incompatable types"},
        {kBC1, 128, ZUtils::kFailure, "copyFrom - incompatable sizes"},
    };
    for (const Case& c : cases) {
        ZUtils::Ptr<RenderTexture> target;
        ASSERT_EQ(device->createTexture(blockFormatOf(c.destination).get(), 0, c.edge, c.edge, 1, target.put()),
                  ZUtils::kSuccess);
        // Started after the target is made, so that only messages from the copy are counted.
        ZTest::LogRecorder log;
        EXPECT_EQ(target->copyFrom(source.get()), c.result) << c.edge;
        if (c.message == nullptr) {
            EXPECT_TRUE(log.messages.empty());
        } else {
            ASSERT_EQ(log.messages.size(), 1u);
            // The text is compared exactly, so a change to the driver's wording has to be made in
            // the table too.
            EXPECT_EQ(log.messages[0].text, c.message);
        }
    }
}

TEST_F(DX11TextureFamilyTest, RenderTexturesNeedARenderTargetOrDepthFormat)
{
    const ZUtils::UUID depth = ZUtils::UUID::literal("{256D5365-17A2-11D9-B851-0050DADF7A2A}");
    ZUtils::Ptr<CubeRenderTexture> shadow;
    ASSERT_EQ(device->createCubeRenderTexture(formatOf(depth).get(), 16, 1, shadow.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Buffer> face;
    // A depth format gives access to single faces as well: this is face 3, level 0.
    EXPECT_EQ(shadow->getLevelBuffer(3, 0, face.put()), ZUtils::kSuccess);

    // BC1 is neither: nothing is made.
    ZUtils::Ptr<RenderTextureArray> array;
    EXPECT_EQ(device->createRenderTextureArray(formatOf(kBC1).get(), 16, 16, 1, 2, array.put()), ZUtils::kFailure);
    EXPECT_FALSE(array);
    // Volumes of an unregistered format are not made.
    ZUtils::Ptr<VolumeTexture> volume;
    const ZUtils::UUID unknown = ZUtils::UUID::literal("{7A6B5C4D-0000-4000-8000-00000000F00D}");
    EXPECT_EQ(device->createVolumeTexture(formatOf(unknown).get(), 4, 4, 4, 1, volume.put()), ZUtils::kFailure);
    EXPECT_FALSE(volume);
}

// Volume extents are kept in 16 bits: a larger one is refused rather than cut.
TEST_F(DX11TextureFamilyTest, VolumesAbove65535AreRefused)
{
    struct Extent {
        uint32_t width, height, depth;
        ZUtils::Result expected;
    };
    // Cut to 16 bits, 65536 would become 0, but 0x10004 would become 4 and pass for a valid 4x2x2
    // volume. The last entry shows that an ordinary size still works.
    for (const Extent& e : {Extent{65536, 1, 1, ZUtils::kInvalidData}, Extent{1, 65536, 1, ZUtils::kInvalidData},
                            Extent{1, 1, 65536, ZUtils::kInvalidData}, Extent{0x10004, 2, 2, ZUtils::kInvalidData},
                            Extent{4, 4, 4, ZUtils::kSuccess}}) {
        ZUtils::Ptr<VolumeTexture> volume;
        EXPECT_EQ(device->createVolumeTexture(format.get(), e.width, e.height, e.depth, 1, volume.put()), e.expected)
            << e.width << "x" << e.height << "x" << e.depth;
        // The pointer must be filled exactly when the call succeeds.
        EXPECT_EQ(bool(volume), e.expected == ZUtils::kSuccess);
        if (volume) {
            uint32_t width = 0, height = 0, depth = 0;
            volume->getLevelExtent(0, width, height, depth);
            EXPECT_EQ(width, e.width);
            EXPECT_EQ(depth, e.depth);
        }
    }
}

} // namespace
} // namespace DX11Test
