/*
 * Draws a chunk's normals on the GPU from its height texture, with one of two shaders chosen by
 * the chunk's level. The maker's constructor sets the default source and destination; a task takes
 * the destination from its maker and the displacement range from the planet when it is built. At
 * draw time setShaderParameters sets the states that go with the chosen shader, and renderOnGPU
 * builds the mip chain once the draw has succeeded.
 */
#include "NormalMapMaker.h"

#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "zio/StoredVersion.h"

namespace HV {

NormalMapTask::NormalMapTask(NormalMapMakerImpl* maker, ChunkRuntime* chunk) : GPUTaskBase(chunk)
{
    mSamplerBindings[0] = kNormalSourceHeightMapEntry;
    ZUtils::Ptr<Planet> planet;
    if (chunk)
        chunk->getPlanet(planet.put());
    if (planet)
        planet->getDisplacementRange(&mDisplacement[0], &mDisplacement[1]);
    setUpDestination(maker->getGPU(), maker->getDestinationName(), maker->getDestinationCategory());
}

const char* NormalMapTask::getShaderName()
{
    // setShaderParameters branches on this same test, so the two must change together: level 8
    // draws with the face inverse set, level 9 with the chunk's edge length.
    return mChunk->getKey().level >= kTextureSpaceLevel ? "up-normalmap-texturespace" : "up-normalmap";
}

ZUtils::Result NormalMapTask::setShaderParameters(ZDraw::Shader*, ZDraw::Renderer* renderer)
{
    ZUtils::Ptr<Planet> planet;
    mChunk->getPlanet(planet.put());
    if (!planet)
        return ZUtils::raiseError(ZUtils::kFailure);
    ZMath::Vec4f range(mDisplacement[0], mDisplacement[1], 0.0f, 0.0f);
    int64_t low = 0, high = 0;
    Texture* heights = mSources.empty() ? nullptr : mSources[0].get();
    // The map's heights are in thousandths and get the radius added: with a radius of 1000, a
    // range of -2000 to 5000 becomes 998 to 1005. A range of 0 to 0 counts as unset and leaves the
    // displacement range in place.
    if (heights && ZUtils::succeeded(heights->getHeightRange(&low, &high)) && (low != 0 || high != 0)) {
        const double radius = planet->getRadius();
        range.x = float(double(low) / 1000.0 + radius);
        range.y = float(double(high) / 1000.0 + radius);
    }
    renderer->setState(kHeightRangeState, 0, range);
    setDirectionMatrices(mChunk.get(), renderer);
    const ChunkKey key = mChunk->getKey();
    if (key.level >= kTextureSpaceLevel) {
        renderer->setState(kPlanetChunkEdgeLengthState, 0, planet->getChunkEdgeLength(key.group, key.level));
    } else {
        ZMath::Matrix4f frame = ZMath::Matrix4f::identity, inverse;
        planet->getGroupMatrix(key.group, &frame);
        inverse.invert(frame);
        renderer->setState(kPlanetFaceInverseState, 0, inverse);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NormalMapTask::renderOnGPU(TaskContext* context)
{
    const ZUtils::Result result = GPUTaskBase::renderOnGPU(context);
    ZUtils::Ptr<VideoRenderTexture> drawn;
    // A destination that keeps no chain is sampled through its one level.
    if (ZUtils::succeeded(result) && ZUtils::succeeded(drawn.query(mDestination.get())) && drawn)
        drawn->makeMipChain();
    // The draw's own result goes back, whether or not a mip chain was made.
    return result;
}

NormalMapMakerImpl::NormalMapMakerImpl(ZUtils::Unknown* outer) : GPUMapMaker(outer)
{
    setSource(kHeightMapKey, kChunkMapsCategory);
    const ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    setDestination(kNormalMapKey, kChunkMapsCategory, rgba.get());
}

ZUtils::Result NormalMapMakerImpl::setDestination(uint32_t name, uint32_t category, ZImageTools::PixelFormat* format)
{
    assignDestination(name, category, format);
    return ZUtils::kSuccess;
}

} // namespace HV
