/*
 * Sets up a GPU task that draws a detail colour map, and keeps the maker's settings for it. The
 * task binds its sources by fixed index, picks the shader phase by which of the first three are
 * present, and passes the height map on to the parameters. The maker's setters report a
 * modification only when a value really changes, and its stored form is the one GPU makers share.
 */
#include "DetailColourMaker.h"

#include "MakerFields.h"
#include "StoredLinks.h"
#include "planet/FixedSymbols.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace HV {

DetailColourMakerTask::DetailColourMakerTask(DetailColourMakerImpl* maker, ChunkRuntime* chunk) : GPUTaskBase(chunk)
{
    setUpDestination(maker->gpu(), maker->destination().name, maker->destination().category);
    ZUtils::Ptr<Planet> planet;
    if (chunk)
        chunk->getPlanet(planet.put());
    // Worked out once when the task is made; without a chunk the planet pointer passed is null.
    mParameters = DetailColourParameters::of(planet.get());
    // Pairs each source index with its shader entry: 0 is the colour map, 1 the type map, 2 the
    // height map. The index tests in getShaderName and setShaderParameters depend on this
    // numbering.
    mSamplerBindings = {{0, kDetailSourceColourMapEntry}, {1, kDetailSourceTypeMapEntry},
                        {2, kDetailSourceHeightMapEntry}, {3, kDetailSource3Entry},
                        {4, kDetailSource4Entry},         {5, kDetailSource5Entry},
                        {6, kDetailSource6Entry}};
}

const char* DetailColourMakerTask::phaseName(bool colourMap, bool heightMap, bool typeMap)
{
    static const char* const kNames[8] = {
        "up-detail-colour-no-colourmap-no-heightmap-no-typemap",
        "up-detail-colour-no-colourmap-no-heightmap",
        "up-detail-colour-no-colourmap-no-typemap",
        "up-detail-colour-no-colourmap",
        "up-detail-colour-no-heightmap-no-typemap",
        "up-detail-colour-no-heightmap",
        "up-detail-colour-no-typemap",
        "up-detail-colour",
    };
    // The table is ordered by these weights: colour and type maps without a height map give 4 + 0
    // + 1 = 5, "up-detail-colour-no-heightmap". Reordering the names would pick the wrong phase.
    return kNames[(colourMap ? 4 : 0) + (heightMap ? 2 : 0) + (typeMap ? 1 : 0)];
}

const char* DetailColourMakerTask::getShaderName()
{
    // The arguments go colour, height, type, so source 2 comes before source 1.
    return phaseName(hasSource(0), hasSource(2), hasSource(1));
}

ZUtils::Result DetailColourMakerTask::setShaderParameters(ZDraw::Shader*, ZDraw::Renderer* renderer)
{
    // Without a height map a null is passed, in step with the phase chosen by getShaderName.
    return mParameters.set(mChunk.get(), hasSource(2) ? mSources[2].get() : nullptr, renderer);
}

void DetailColourMakerImpl::modified()
{
    markModified(static_cast<DetailColourMakerAsset*>(this));
}

ZUtils::Result DetailColourMakerImpl::setSource(uint32_t index, const AssetId& source)
{
    const auto held = mGPU.sources.find(index);
    // An index not yet held counts as a change, even if the id given is a default one.
    if (held != mGPU.sources.end() && held->second == source)
        return ZUtils::kSuccess;
    mGPU.sources[index] = source;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DetailColourMakerImpl::setDestination(const AssetId& destination, ZImageTools::PixelFormat* format,
                                                     uint32_t width, uint32_t height)
{
    // Formats are compared by pointer, so another object of the same format counts as a change.
    if (destination == this->destination() && format == mGPU.format.get() && width == mGPU.width &&
        height == mGPU.height)
        return ZUtils::kSuccess;
    mName = destination.name;
    mCategory = destination.category;
    mGPU.format = format;
    mGPU.width = width;
    mGPU.height = height;
    modified();
    return ZUtils::kSuccess;
}

// Changes only the id; the format and the extents stay as they were.
ZUtils::Result DetailColourMakerImpl::setDestinationId(const AssetId& destination)
{
    if (destination == this->destination())
        return ZUtils::kSuccess;
    mName = destination.name;
    mCategory = destination.category;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result DetailColourMakerImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Refused before the codec is touched, so the held fields keep their values.
    if (version != 1)
        return ZIO::refuseStoredVersion();
    // A null format read keeps the one held.
    return mGPU.code(codec, mName, mCategory, GPUMakerBase::NullFormatRead::KeepsHeld);
}

} // namespace HV
