// The map compressor: a chunk's normal map or colour map drawn as DXT5 blocks into the
// block target of a compressed video render texture ("up-compress-normalmap-dxt5" or
// "up-compress-colourmap-ycocg-dxt5"), which then resolves them into its compressed
// texture. With the planet manager's compressed maps off the source map itself is the
// result. There is no path on the processor: a source or destination outside video
// memory fails the task.
#pragma once

#include <stdint.h>

#include "GPUMapMaker.h"
#include "planet/DataCreators.h"
#include "zio/StoredVersion.h"

namespace HV {

class MapCompressorImpl;

class MapCompressorTask final : public GPUTaskBase {
public:
    MapCompressorTask(MapCompressorImpl* maker, ChunkRuntime* chunk);

    const char* getShaderName() override;

protected:
    // The first source set, in index order, is the one compressed (kFailure without
    // one): handed on as the destination with compression off, else its extent is the
    // destination's when the maker gives none.
    ZUtils::Result prepareTargets() override;
    // Draws the blocks, then resolves them into the compressed texture.
    ZUtils::Result renderOnGPU(TaskContext* context) override;

private:
    ZUtils::Ptr<ZImageTools::PixelFormat> mPrestructuredFormat;
    uint32_t mTextureType = 0;
};

class MapCompressorImpl final : public GPUMapMaker<MapCompressorAsset, MapCompressorTask, MapCompressorImpl> {
public:
    explicit MapCompressorImpl(ZUtils::Unknown* outer = nullptr) : GPUMapMaker(outer) {}

    // The texture class is not used: the destination is a compressed video render
    // texture in the format given.
    ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;
    ZUtils::Result setTextureType(uint32_t type) override;
    uint32_t getTextureType() override { return mTextureType; }
    ZUtils::Result setPrestructuredFormat(ZImageTools::PixelFormat* format) override;
    ZUtils::Result getPrestructuredFormat(ZImageTools::PixelFormat** format) override;

    // Version 2: "prestructuredFormatType", the stored form of a draw-device maker, then
    // "textureType" (absent from version 1, whose makers keep the type they have).
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kMapCompressorAssetClass, 2);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    ZUtils::Ptr<ZImageTools::PixelFormat> mPrestructuredFormat;
    uint32_t mTextureType = 0;
};

} // namespace HV
