// The noise map maker: a chunk's procedural noise map drawn on the draw device. At
// level 0 the map is noise alone ("up-generate-noisemap-k"); at every finer level the
// parent chunk's map of the same name is the one source, its quarter under the chunk
// enlarged and detail noise added ("up-extrapolate-noisemap-k"), k being 1 + the
// destination format's layout index. The parent's map is taken from the texture cache
// when it is there, else from the parent chunk's asset. The height-noise map
// (HV::HeightNoiseMap) of a level-0 chunk gets the planet's displacement range as its
// height range; a finer one keeps its parent's.
#pragma once

#include <stdint.h>

#include "NoiseTextures.h"
#include "planet/DataCreators.h"
#include "planetcreatorbase/ChunkDirectionBase.h"
#include "planetcreatorbase/GPUTaskBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"
#include "zmath/Vec4f.h"

namespace HV {

class GPUNoiseMapMakerImpl;

class GPUNoiseMapMakerTask final : public GPUTaskBase, protected ChunkDirectionBase {
public:
    GPUNoiseMapMakerTask(GPUNoiseMapMakerImpl* maker, ChunkRuntime* chunk);

    // The chunk's quarter of its parent's square: (left, top, width, height).
    static ZMath::Vec4f parentRect(const ChunkKey& key);

    // Null without a destination format.
    const char* getShaderName() override;

protected:
    // kFailure (not raised) for a chunk below the maker's maximum level.
    ZUtils::Result prepare(TaskContext* context) override;
    // Above level 0: the parent's map is required and lends its height range.
    ZUtils::Result prepareTargets() override;
    // The noise textures and octaves, the level, the parent's quarter and the direction
    // matrices; kFailure without both noise textures.
    ZUtils::Result setShaderParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    ZUtils::Ptr<GPUNoiseMapMakerImpl> mMaker;
    ZUtils::Ptr<ZRender::Texture> mPermutation, mGradient;
};

class GPUNoiseMapMakerImpl final : public SimpleChunkAssetMaker<GPUNoiseMapMakerAsset, CoopSchedulerHandle,
                                                                GPUNoiseMapMakerTask, GPUNoiseMapMakerImpl> {
public:
    static constexpr uint32_t kOctaves = 4;

    explicit GPUNoiseMapMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    ZUtils::Result setAmplitude(float value, uint32_t octave) override { return setOctave(mAmplitude, value, octave); }
    float getAmplitude(uint32_t octave) override { return getOctave(mAmplitude, octave); }
    ZUtils::Result setFrequency(float value, uint32_t octave) override { return setOctave(mFrequency, value, octave); }
    float getFrequency(uint32_t octave) override { return getOctave(mFrequency, octave); }
    ZUtils::Result setDestination(uint32_t name, uint32_t category, uint32_t width, uint32_t height,
                                  ZImageTools::PixelFormat* format) override;
    ZUtils::Result setDetailAmplitude(float value, uint32_t octave) override
    {
        return setOctave(mDetailAmplitude, value, octave);
    }
    float getDetailAmplitude(uint32_t octave) override { return getOctave(mDetailAmplitude, octave); }
    ZUtils::Result setDetailFrequency(float value, uint32_t octave) override
    {
        return setOctave(mDetailFrequency, value, octave);
    }
    float getDetailFrequency(uint32_t octave) override { return getOctave(mDetailFrequency, octave); }
    ZUtils::Result setDetailScale(float value, uint32_t octave) override
    {
        return setOctave(mDetailScale, value, octave);
    }
    float getDetailScale(uint32_t octave) override { return getOctave(mDetailScale, octave); }
    ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) override;
    ZUtils::Result setMaxLevel(uint32_t level) override;
    uint32_t getMaxLevel() override { return mMaxLevel; }

    // Version 2: the stored form of a draw-device maker, "permTex", "gradTex",
    // "amplitude", "frequency", "detailamplitude", "detailfrequency", "detailScale",
    // and from version 2 "maxLevel".
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUNoiseMapMakerAssetClass, 2);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    const GPUMakerBase& getGPU() const { return mGPU; }
    ZRender::Texture* getPermutationTexture() const { return mNoise.permutation.get(); }
    ZRender::Texture* getGradientTexture() const { return mNoise.gradient.get(); }
    const ZMath::Vec4f& amplitudes() const { return mAmplitude; }
    const ZMath::Vec4f& frequencies() const { return mFrequency; }
    const ZMath::Vec4f& detailAmplitudes() const { return mDetailAmplitude; }
    const ZMath::Vec4f& detailFrequencies() const { return mDetailFrequency; }
    const ZMath::Vec4f& detailScales() const { return mDetailScale; }

private:
    ZUtils::Result setOctave(ZMath::Vec4f& octaves, float value, uint32_t octave);
    float getOctave(const ZMath::Vec4f& octaves, uint32_t octave);
    void modified();

    GPUMakerBase mGPU;
    NoiseTextures mNoise;
    ZMath::Vec4f mAmplitude{1.0f, 1.0f, 1.0f, 1.0f};
    ZMath::Vec4f mFrequency{25.0f, 50.0f, 75.0f, 100.0f};
    ZMath::Vec4f mDetailAmplitude{0.31f, 0.155f, 0.31f / 3.0f, 0.0775f};
    ZMath::Vec4f mDetailFrequency{330.0f, 660.0f, 990.0f, 1320.0f};
    ZMath::Vec4f mDetailScale{1.0f, 1.0f, 1.0f, 1.0f};
    uint32_t mMaxLevel = 1024;
};

} // namespace HV
