// The height modifier: a chunk's height map, every map carrying its height range
// (thousandths of a metre relative to the planet's radius; texels hold fractions of
// it). The map is the chunk's own clip unpacked when it may have one and the clip can
// be had; on a planet with fractal height, level 0 takes the planet's fractal heights
// and every deeper chunk is extrapolated from its level-0 ancestor; otherwise the
// chunk is extrapolated from the nearest ancestor whose clip is in the local clip
// cache. Extrapolation draws the chunk's part of the ancestor's map into a new map
// whose range covers that part, widened by one texel before and two after, converting
// each height between the two ranges: bilinearly, or bicubically with the planet
// manager's upscale filter 1, and then across the edges of the ancestor's square from
// its neighbours' maps when the manager samples neighbours. With the planet's height
// detail noise, gradient noise of the chunk's level is drawn over the own or
// extrapolated heights into a map whose range is widened by the noise's reach. Source
// maps are shared with their images through the texture cache's modified-map cache 2.
#pragma once

#include <stdint.h>

#include <array>
#include <vector>

#include "MakerFields.h"
#include "ModifyList.h"
#include "NoiseTextures.h"
#include "planet/DataCreators.h"
#include "planet/Planet.h"
#include "planet/PlanetDetailRoadSpline.h"
#include "planet/PlanetTextureCache.h"
#include "planetcreatorbase/ChunkAssetTaskBase.h"
#include "planetcreatorbase/ChunkDirectionBase.h"
#include "planetcreatorbase/SimpleChunkAsset.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"

namespace HV {

class GPUHeightModifierMakerImpl;
class PlanetManager;

// The height range of the planet's fractal heights: its displacement range relative to
// its radius, widened by the fractal base noise when that has a frequency and a height.
void fractalHeightRange(Planet* planet, int64_t& low, int64_t& high);

// The height range of the part (x0, y0, x1, y1) of a height image whose range is (low,
// high): the extremes of the first channel over the part's texels, one before and two
// after, texels past an edge extrapolated linearly from it.
void extrapolatedHeightRange(ZImageTools::Image* image, const float rect[4], int64_t low, int64_t high, int64_t& outLow,
                             int64_t& outHigh);

class GPUHeightModifier final : public ChunkAssetTaskBase, protected ChunkDirectionBase {
public:
    GPUHeightModifier(GPUHeightModifierMakerImpl* maker, ChunkRuntime* chunk);

    // The shader class of the drawing: by extrapolation, the upscale filter (1 bicubic),
    // neighbour sampling and noise; null when nothing is to be drawn.
    static const char* phaseName(bool extrapolate, int32_t filter, bool sampleNeighbours, bool noise);

protected:
    ZUtils::Result start(TaskContext* context) override;
    ZUtils::Result prepare(TaskContext* context) override;
    // Draws the extrapolation or the noise into the destination (the roads' pass follows
    // in the next step), then the roads' pass; kFailure without the Screen's renderer.
    ZUtils::Result execute(TaskContext* context) override;
    void onFinished(TaskContext* context, ZUtils::Result result) override;

private:
    // One source map: an ancestor's (or the chunk's own) heights. Extrapolating
    // bicubically with neighbour sampling near an edge of the ancestor's square, the
    // cells form a 2 x 2 block (cell x + 2y) around the centre cell, the others holding
    // the ancestor's neighbours across those edges (their matrices map into another
    // texture group's square).
    struct Source {
        ChunkKey key{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        float rect[4] = {0.0f, 0.0f, 1.0f, 1.0f};
        ZUtils::Ptr<ChunkRuntime> chunk;
        ZUtils::Ptr<TaskHandle> load, unpack;
        ZUtils::Ptr<Texture> texture;
        ZUtils::Ptr<ZImageTools::Image> image;
        int64_t low = 0, high = 0;
        ZMath::Matrix4f matrix = ZMath::Matrix4f::identity;
        bool swapped = false;
        bool used = false;
    };

    Source& centre() { return mCells[mCentreX + 2 * mCentreY]; }

    bool isFractal() const;
    // The nearest authored ancestor of the key (the key itself first when `fromKey`) and
    // the key's square in it: level 0 on a fractal planet, else the nearest whose own map
    // is made from its own clip (findOwnClipAncestor); kFailure raised when there is none.
    ZUtils::Result findAuthoredAncestor(const ChunkKey& key, bool fromKey, ChunkKey& ancestor, float rect[4]);
    ZUtils::Result setUpSource(TaskContext* context);
    // The cell's map (with its key and rectangle set) from the texture cache, the
    // fractal heights or its clip.
    ZUtils::Result loadSource(TaskContext* context, Source& cell);
    ZUtils::Result makeSourceTexture(Source& cell);
    // The chunk's own map (clip or fractal heights) is source 0: it is the destination,
    // or the source of the noise drawn into a new one.
    ZUtils::Result ownMapTaken();
    ZUtils::Result createDestination();
    // Whether the first pass samples the neighbours' maps: the manager's setting, for a
    // part near an edge of its map (whose neighbours the set-up fetched).
    bool samplesNeighbours(PlanetManager* manager) const;
    // The first pass: the whole map with the centre's program, then the strips along the
    // edges whose neighbours are sampled with the neighbours' program.
    ZUtils::Result drawFirstPass(ZDraw::Renderer* renderer);
    ZUtils::Result drawFirstPassProgram(ZDraw::Renderer* renderer, ZDraw::RenderTarget* target, const char* name,
                                        bool neighbourMode, const std::vector<std::array<float, 4>>& rectangles);
    // The rectangles of the map (texture coordinates) whose texels' splines reach past an
    // edge of the centre's map near which the part lies.
    std::vector<std::array<float, 4>> neighbourStrips();
    ZUtils::Result setFirstPassParameters(ZDraw::Shader* parameters, ZDraw::Renderer* renderer, bool neighbourMode);
    PlanetTextureCache* textureCache();

    ZUtils::Ptr<GPUHeightModifierMakerImpl> mMaker;
    ZUtils::Ptr<ChunkRuntime> mChunk;
    ZUtils::Ptr<Planet> mPlanet;
    ChunkKey mKey;
    bool mExtrapolate = false;
    bool mApplyNoise = false;
    // Whether the chunk's roads are drawn into the map (the program shows roads and
    // detail, the planet roads, the maker processes detail and modifies the chunk).
    bool mRoads = false;
    bool mRoadsLooked = false;
    std::vector<ZUtils::Ptr<PlanetDetailRoadSpline>> mChunkRoads;
    ZUtils::Ptr<TaskHandle> mOwnLoad, mOwnUnpack, mFractal;
    ZUtils::Ptr<Texture> mDestination;
    Source mCells[4];
    uint32_t mCentreX = 0, mCentreY = 0;
    // Whether the part lies near an edge of its map with neighbour sampling on (the
    // neighbours' cells were fetched).
    bool mNeighbours = false;
    ZUtils::Ptr<PlanetTextureCache> mCache;
};

class GPUHeightModifierMakerImpl final : public SimpleChunkAssetMaker<GPUHeightModifierMakerAsset, CoopSchedulerHandle,
                                                                      GPUHeightModifier, GPUHeightModifierMakerImpl> {
public:
    explicit GPUHeightModifierMakerImpl(ZUtils::Unknown* outer = nullptr) : SimpleChunkAssetMaker(outer) {}

    ZUtils::Result setClipStore(ClipStore* store) override;
    // The noise of height maps is the planet's: not supported, nothing changes.
    ZUtils::Result setNoiseAmplitude(float) override { return ZUtils::kNotImplemented; }
    float getNoiseAmplitude() override { return 0.0f; }
    ZUtils::Result setNoiseFrequency(float) override { return ZUtils::kNotImplemented; }
    float getNoiseFrequency() override { return 0.0f; }
    ZUtils::Result setNoiseTextures(ZRender::Texture* permutation, ZRender::Texture* gradient) override;
    ZUtils::Result setDestination(uint32_t name, uint32_t category, uint32_t dataType, const ZUtils::UUID& textureClass,
                                  ZImageTools::PixelFormat* format) override;
    ZUtils::Result addModifyChunk(const ChunkKey& key) override;
    bool isChunkModified(const ChunkKey& key) override;
    ZUtils::Result setProcessDetail(bool process) override;
    bool getProcessDetail() override { return mProcessDetail; }

    // Version 3; versions 1 and 2 carry a noise amplitude and frequency that are
    // dropped, version 1 no detail flag.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kGPUHeightModifierMakerAssetClass, 3);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    ClipStore* getStore() const { return mStore.get(); }
    uint32_t getDataType() const { return mDataType; }
    const ZUtils::UUID& getTextureClass() const { return mTextureClass; }
    ZImageTools::PixelFormat* getFormat() const { return mFormat.get(); }
    ZRender::Texture* getPermutationTexture() const { return mNoise.permutation.get(); }
    ZRender::Texture* getGradientTexture() const { return mNoise.gradient.get(); }

private:
    void modified();
    MapDestination destination() { return {mName, mCategory, mDataType, mTextureClass, mFormat}; }

    ZUtils::Ptr<ClipStore> mStore;
    uint32_t mDataType = 0;
    ZUtils::UUID mTextureClass{};
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    NoiseTextures mNoise;
    ModifyList mModifyList;
    bool mProcessDetail = true;
};

} // namespace HV
