// The planet textures: every map of a chunk (heights, colours, normals ...) is held in
// a two-dimensional texture whose texels live in system memory ("HV::CSystemTexture")
// or on the draw device ("HV::CVideoTexture"). A texture records where its texels came from: the chunk key,
// the height range (thousandths of the planet's length unit) and origin flags, each
// set once by whoever fills it.
//
//     ZUtils::Ptr<HV::Texture> texture(HV::kSystemTextureClass);
//     texture->initialise(256, 256, format);
//     ZUtils::Ptr<ZImageTools::Image> texels;
//     texture->lock(texels.put());            // write the texels
//     texture->unlock(texels.get());
#pragma once

#include <stdint.h>

#include <utility>

#include "planet/ChunkKey.h"
#include "zdraw/Resources.h"
#include "zimagetools/ImageTools.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace HV {

// How a planet object reports its system-memory and video-memory bytes.
class MemoryUsage : public ZUtils::Unknown {
public:
    Z_INTERFACE(MemoryUsage, ZUtils::Unknown, "{69723B38-7FC7-11DB-88F7-00508DE5EA5D}");
    virtual ZUtils::Result getMemoryUsage(uint32_t* systemBytes, uint32_t* videoBytes) = 0;
};

class Texture : public MemoryUsage {
public:
    Z_INTERFACE(Texture, MemoryUsage, "{D4A54906-1BCF-11DB-9069-00FF90B54E33}");

    // Sets the size and pixel format; both filter modes become 1.
    virtual ZUtils::Result initialise(uint32_t width, uint32_t height, ZImageTools::PixelFormat* format) = 0;
    // Selector 0 (update) or 1 (render), mode 0 or 1; anything else raises 0x80000003.
    virtual ZUtils::Result setFilterMode(int32_t selector, int32_t mode) = 0;
    virtual int32_t getFilterMode(int32_t selector) = 0;
    virtual bool isVideoMemory() = 0;
    virtual std::pair<uint32_t, uint32_t> getSize() = 0;
    virtual ZUtils::Result getPixelFormat(ZImageTools::PixelFormat** format) = 0;
    // The image of the texels to write, with a reference for the caller.
    virtual ZUtils::Result lock(ZImageTools::Image** image) = 0;
    virtual ZUtils::Result unlock(ZImageTools::Image* image) = 0;
    // The device texture (a texture array for an element of one), with a reference.
    virtual ZUtils::Result getDrawTexture(ZDraw::TextureBase** texture) = 0;
    virtual ZUtils::Result getDrawSampler(ZDraw::Sampler** sampler) = 0;
    // Copies the texels into the image: one of the texture's extent, or one without
    // pixels, which first takes the texture's extent and pixel format.
    virtual ZUtils::Result readBack(ZImageTools::Image* image) = 0;
    // Stores the range when none is recorded (both 0) or it is the same; otherwise
    // raises 0x80000000 and keeps the recorded one.
    virtual ZUtils::Result setHeightRange(int64_t minimum, int64_t maximum) = 0;
    // 0x80000000 (outputs untouched) when no range is recorded.
    virtual ZUtils::Result getHeightRange(int64_t* minimum, int64_t* maximum) = 0;
    virtual ZUtils::Result setChunkKey(const ChunkKey& key) = 0;
    virtual const ChunkKey* getChunkKey() = 0;
    // Stores the flags while they are 0; otherwise raises 0x80000000.
    virtual ZUtils::Result setFlags(uint32_t flags) = 0;
    virtual uint32_t getFlags() = 0;
};

// A texture on the draw device that can be drawn into.
class VideoRenderTexture : public ZUtils::Unknown {
public:
    Z_INTERFACE(VideoRenderTexture, ZUtils::Unknown, "{1D32B1C1-5587-11DC-B7C7-A0B1C2D3E4F5}");
    // The draw render target whose colour is the texture, with a reference.
    virtual ZUtils::Result getRenderTarget(ZDraw::RenderTarget** target) = 0;
    // Makes the full chain of mip levels from what the texture holds, which it is then
    // sampled through when filtered linearly (in the level nearest to its size on the
    // screen) until it is drawn into or written again; 0x80000001 for a texture that
    // keeps no chain, 0x80000000 while locked or without a draw texture.
    virtual ZUtils::Result makeMipChain() = 0;
};

// A texture on the draw device whose texels are block compressed by drawing: the
// render target draws one texel per 4 x 4 block of the texture (its extent a quarter
// of the texture's, remainders dropped) in the prestructured pixel format, a texel
// the size of one compressed block; resolve turns those blocks into the compressed
// texture that the texture draws with, and drops the block texture and its target.
// Its texels are never written through lock.
//
//     texture->setPrestructuredFormat(words);          // ZImageTools::kFormatRGBA32UI
//     texture->initialise(256, 256, dxt5);             // ZImageTools::kFormatDXT5
//     ... draw the blocks into texture->getRenderTarget(...) ...
//     texture->resolve();
class CompressedVideoRenderTexture : public VideoRenderTexture {
public:
    Z_INTERFACE(CompressedVideoRenderTexture, VideoRenderTexture, "{B2CC6207-6699-11E0-A771-90FBA6984601}");
    // Keeps the format of the block texture's texels; 0.
    virtual ZUtils::Result setPrestructuredFormat(ZImageTools::PixelFormat* format) = 0;
    // Copies the drawn blocks into the compressed texture (made when there is none)
    // and drops the block texture and render target; 0x80000000 when nothing was
    // drawn, the device's failure otherwise (the blocks then stay).
    virtual ZUtils::Result resolve() = 0;
};

// Textures of one size and pixel format on the draw device, drawn into one at a time
// and read by a shader together through one sampler.
class TextureArray : public MemoryUsage {
public:
    Z_INTERFACE(TextureArray, MemoryUsage, "{EFB70251-5577-11DC-B7C7-A0B1C2D3E4F5}");
    // Keeps the size and format and makes the element slots exactly `count`; the
    // elements are made on the device at the first getElement of an empty slot.
    virtual ZUtils::Result initialise(uint32_t count, uint32_t width, uint32_t height,
                                      ZImageTools::PixelFormat* format) = 0;
    virtual uint32_t getCount() = 0;
    // The element (a Texture that answers VideoRenderTexture), with a reference.
    virtual ZUtils::Result getElement(uint32_t index, Texture** element) = 0;
    // The device's texture array, with a reference; null on a device without texture
    // arrays, whose elements are then textures of their own.
    virtual ZUtils::Result getDrawTexture(ZDraw::TextureArray** texture) = 0;
};

inline constexpr ZUtils::UUID kSystemTextureClass = ZUtils::UUID::literal("{D4A54907-1BCF-11DB-9069-00FF90B54E33}");
// Texels in a texture of the Screen's draw device, written between lock and unlock.
inline constexpr ZUtils::UUID kVideoTextureClass = ZUtils::UUID::literal("{D4A54909-1BCF-11DB-9069-00FF90B54E33}");
// Texels on the draw device of the Screen; answers VideoRenderTexture.
inline constexpr ZUtils::UUID kVideoRenderTextureClass =
    ZUtils::UUID::literal("{BB415840-3F35-11DB-9069-00FF90B54E33}");
// Answers CompressedVideoRenderTexture.
inline constexpr ZUtils::UUID kCompressedVideoRenderTextureClass =
    ZUtils::UUID::literal("{B2CC6208-6699-11E0-A771-90FBA6984601}");
// Answers TextureArray.
inline constexpr ZUtils::UUID kVideoRenderTextureArrayClass =
    ZUtils::UUID::literal("{DCD4DF41-5577-11DC-B7C7-A0B1C2D3E4F5}");

} // namespace HV
