// The draw-device scale transform maker: a chunk's map shrunk by a whole factor on the
// draw device, each destination texel the mean of its factor x factor block of the
// source ("up-downsize2x2" to "up-downsize16x16"; "up-copy" for any other factor). The
// factor follows the planet manager's tessellation when the task is made.
#pragma once

#include <stdint.h>

#include "GPUMapMaker.h"
#include "planet/DataCreators.h"
#include "zio/StoredVersion.h"

namespace HV {

class GPUScaleTransformMakerImpl;

class GPUScaleTransformer final : public GPUTaskBase {
public:
    GPUScaleTransformer(GPUScaleTransformMakerImpl* maker, ChunkRuntime* chunk);

    // 16 up to tessellation 5, 8 at 6, else 4.
    static uint32_t factorOf(int32_t tessellation);
    static const char* shaderName(uint32_t factor);

    const char* getShaderName() override { return shaderName(mFactor); }

protected:
    // The source's extent divided by the factor; the source's height range kept.
    // kFailure without the source.
    ZUtils::Result prepareTargets() override;
    // The user vector: source width and height, destination width and height.
    ZUtils::Result setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer) override;

private:
    uint32_t mFactor = 4;
};

class GPUScaleTransformMakerImpl final
    : public GPUMapMaker<GPUScaleTransformMakerAsset, GPUScaleTransformer, GPUScaleTransformMakerImpl> {
public:
    explicit GPUScaleTransformMakerImpl(ZUtils::Unknown* outer = nullptr) : GPUMapMaker(outer) {}

    // The texture class is not used: the destination is a render texture.
    ZUtils::Result setDestination(uint32_t name, uint32_t category, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;

    // Version 1: the stored form of a draw-device maker.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUScaleTransformMakerAssetClass, 1);
    }
};

} // namespace HV
