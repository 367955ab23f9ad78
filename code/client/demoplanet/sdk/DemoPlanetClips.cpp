/*
 * Paints a colour clip for every chunk of the demo planet down to kDeepestLevel and writes them to
 * a folder. writeClips first has makeSphereMapping set up a planet, which supplies both the
 * mapping from chunk positions to directions and the fractal settings. GroundHeights then fetches
 * one height map per texture group from it, so the groups must exist before the heights are made,
 * and the heights before the first clip. For each texel surfaceColour turns a direction and a
 * height over the sea into a colour, and writeClipFile encodes the finished image and copies it to
 * disk.
 */
#include "demoplanet/DemoPlanetClips.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "demoplanet/DescentNavigator.h"
#include "demoplanet/PlanetSurface.h"
#include "kedg/KEDG.h"
#include "planet/ChunkAssets.h"
#include "planet/ChunkRuntime.h"
#include "planet/PlanetManager.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zrender/Renderable.h"
#include "zshell/Attribute.h"
#include "task/Scheduler.h"
#include "zmessage/TickBroadcaster.h"
#include "zstore/Clip.h"
#include "zsys23.h"

namespace DemoPlanet {

namespace {

// A smooth value noise in [0, 1] over space, its lattice `cells` to a unit of length.
float valueNoise(uint32_t octave, const ZMath::Vec4f& point, double cells)
{
    // A hash of the lattice corner. The unsigned products wrap, so negative corners work too, and
    // the same corner gives the same value whichever chunk asks. Dividing 16 bits by 65535 reaches
    // both 0 and 1.
    auto lattice = [octave](int64_t i, int64_t j, int64_t k) {
        uint32_t h =
            uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + uint32_t(k) * 2246822519u + octave * 3266489917u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    const double x = double(point.x) * cells, y = double(point.y) * cells, z = double(point.z) * cells;
    // floor, not a plain cast: -0.25 belongs to cell -1 with fraction 0.75, where truncation would
    // give cell 0 and a negative fraction.
    const int64_t i = int64_t(floor(x)), j = int64_t(floor(y)), k = int64_t(floor(z));
    // Its slope is zero at 0 and 1, so no crease shows where cells meet; 0.25 becomes 0.15625.
    auto smooth = [](double t) { return float(t * t * (3.0 - 2.0 * t)); };
    const float su = smooth(x - double(i)), sv = smooth(y - double(j)), sw = smooth(z - double(k));
    // Trilinear interpolation: `along` blends in x, `plane` blends two of those in y, and the
    // return blends two planes in z.
    auto along = [&](int64_t jj, int64_t kk) {
        return lattice(i, jj, kk) + (lattice(i + 1, jj, kk) - lattice(i, jj, kk)) * su;
    };
    auto plane = [&](int64_t kk) { return along(j, kk) + (along(j + 1, kk) - along(j, kk)) * sv; };
    return plane(k) + (plane(k + 1) - plane(k)) * sw;
}

// The tile writer keeps a clip's border exact and codes the rest lossily; the lossy
// inside of a noisy clip then differs from its exact border by several steps, a thin
// line along every side of every chunk. Coded without loss, the whole clip is what was
// written.
bool setLosslessMainImage(ZImageTools::Destination* destination)
{
    ZUtils::Ptr<ZShell::AttributeProvider> attributes;
    ZUtils::Ptr<ZShell::Attribute> quality;
    // A destination without this attribute counts as a failure, so that writeClipFile gives up
    // instead of writing a lossy clip.
    if (ZUtils::failed(attributes.query(destination)) ||
        ZUtils::failed(attributes->getAttribute(HV::kMainQualityAttribute, 0, quality.put())) || !quality)
        return false;
    return ZUtils::succeeded(quality->setUInt(ZImageTools::kLosslessQuality));
}

} // namespace

ZImageTools::Texel surfaceColour(const ZMath::Vec4f& direction, float aboveSea)
{
    // The sand's height over the sea, and the height over it where grass has become
    // rock (metres).
    constexpr float kShore = 0.3f;
    constexpr float kRock = 4.0f;
    float n = 0.0f, weight = 0.5f, total = 0.0f;
    double cells = 4.0;
    // Each octave has twice the cells and 0.55 of the weight of the one before: 0.5, 0.275,
    // 0.15125. Dividing by the sum of the weights keeps n in [0, 1] for any number of octaves. The
    // noise is taken over the direction, not the chunk's own coordinates, so neighbouring chunks
    // agree along a shared side.
    for (uint32_t octave = 0; octave < 2 + kDeepestLevel * 2; ++octave, weight *= 0.55f, cells *= 2.0) {
        n += weight * valueNoise(octave, direction, cells);
        total += weight;
    }
    n /= total;
    if (aboveSea < 0.0f)
        return {0.04f, 0.1f + 0.4f * n, 0.3f + 0.7f * n, 1.0f};
    if (aboveSea < kShore)
        return {0.76f, 0.7f, 0.5f, 1.0f};
    // 0 is grass and 1 is rock. At 2.3 m with n = 0.5 the rise is 2 / 4 = 0.5, giving (0.4, 0.425,
    // 0.31). The noise shifts the rise by up to 0.3 either way, or 1.2 m of height, which breaks
    // up the contour line.
    const float rise = std::clamp((aboveSea - kShore) / kRock + (n - 0.5f) * 0.6f, 0.0f, 1.0f);
    return {0.2f + 0.4f * rise, 0.45f - 0.05f * rise, 0.12f + 0.38f * rise, 1.0f};
}

bool GroundHeights::make(HV::Planet* planet)
{
    // The planet makes a map on its runner threads, which the threaded scheduler's
    // ticks hand its tasks to, and hands it over once asked again after it is done.
    constexpr uint32_t kTries = 6000;
    constexpr double kPause = 0.01;
    ZUtils::Ptr<ZMessage::TickListener> ticks;
    ticks.query(ZUtils::Ptr<HV::Scheduler>(HV::kThreadedSchedulerClass).get());
    mMaps.clear();
    for (uint32_t group = 0; group < planet->getGroupCount(); ++group) {
        ZUtils::Ptr<HV::ChunkRuntime> runtime;
        if (ZUtils::failed(planet->getChunkRuntime(HV::ChunkKey{group, 0, 0, 0}, runtime.put())) || !runtime)
            return false;
        ZUtils::Ptr<ZImageTools::Image> map;
        // A call that succeeds but leaves `map` empty means the work is still under way: tick the
        // scheduler, pause and ask again.
        for (uint32_t i = 0; i < kTries && !map; ++i) {
            ZUtils::Ptr<HV::TaskHandle> task;
            if (ZUtils::failed(planet->getFractalHeightMap(runtime.get(), map.put(), task.put())))
                return false;
            if (!map && ticks)
                ticks->tick(nullptr, 0, float(kPause));
            if (!map)
                ZIF_SuspendFor(kPause);
        }
        if (!map)
            return false;
        // Pushed in group order, so the index in mMaps is the group number, which aboveSea relies
        // on.
        mMaps.push_back(map);
    }
    // A map's values span the displacement range, widened on both sides by the base
    // noise's reach when there is noise, as the planet's height modifier reads them.
    float lowest = 0.0f, highest = 0.0f;
    planet->getDisplacementRange(&lowest, &highest);
    const float relief = highest - lowest;
    const float reach = planet->getFractalBaseNoiseAmplitude() * planet->getFractalBaseNoiseHeightRange();
    const bool noise = fabsf(planet->getFractalBaseNoiseFrequency()) > 0.001f && fabsf(reach) > 0.001f;
    mReach = noise ? reach : 0.0f;
    // With a relief of 0.1, a reach of 0.02 and a base radius of 0.5, the span is 0.14 and the sea
    // 0.05. A map value of 0.5 then gives 0.07 - 0.02 - 0.05 = 0, exactly sea level.
    mSpan = relief + 2.0f * mReach;
    mSea = relief * planet->getBaseRadius();
    return !mMaps.empty();
}

// Interpolates the group's map at a place in the chunk, (u, v) running from 0 to 1 across it.
// Without a readable map it returns 0, which surfaceColour paints as sand.
float GroundHeights::aboveSea(const HV::ChunkKey& key, float u, float v) const
{
    const float unit[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    float rect[4];
    // Climbing all of the key's levels gives the chunk's rectangle in the root square, which is
    // what the map covers.
    HV::ChunkKey::mapRectToAncestor(key, key.level, unit, rect);
    ZImageTools::Image* map = key.group < mMaps.size() ? mMaps[key.group].get() : nullptr;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (!map || ZUtils::failed(map->getPixelFormat(format.put())) || !format)
        return 0.0f;
    // The map's first and last texels lie on the square's sides.
    const uint32_t width = map->getWidth(), height = map->getHeight();
    const float x = std::clamp(rect[0] + u * (rect[2] - rect[0]), 0.0f, 1.0f) * float(width - 1);
    const float y = std::clamp(rect[1] + v * (rect[3] - rect[1]), 0.0f, 1.0f) * float(height - 1);
    // Stopping at the last texel but one keeps x0 + 1 inside the map: for a width of 257 and x =
    // 256, x0 is 255 and fx is 1, which reads the last texel exactly. The map must be at least two
    // texels a side.
    const uint32_t x0 = std::min(uint32_t(x), width - 2), y0 = std::min(uint32_t(y), height - 2);
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](uint32_t i, uint32_t j) { return format->readPixel(map, i, j).r; };
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * fx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * fx;
    const float value = top + (bottom - top) * fy;
    return value * mSpan - mReach - mSea;
}

// The first texel lies at exactly 0 and the last at exactly 1, so adjoining chunks sample the same
// points on their common side.
float texelPosition(uint32_t texel)
{
    return float(texel) / float(kClipSize - 1);
}

ZUtils::Ptr<HV::Planet> makeSphereMapping()
{
    ZUtils::Ptr<HV::Planet> planet(HV::kPlanetClass);
    ZUtils::Ptr<HV::PlanetManager> manager(HV::kPlanetManagerClass);
    ZUtils::Ptr<ZRender::Renderable> renderable;
    renderable.query(planet.get());
    if (!planet || !manager || !renderable)
        return nullptr;
    // A planet builds its root faces, and with them its texture groups, when it is first
    // scheduled while active; a camera in orbit makes it active, and that first
    // scheduling draws nothing.
    planet->setDisplacementRange(kRadius, kRadius + kHeightRange);
    // Given as a fraction of the displacement range, not as a length: GroundHeights::make
    // multiplies it by the relief.
    planet->setBaseRadius(kSeaLevel);
    planet->setFractalHeight(true);
    planet->setFractalSeed(kFractalSeed);
    planet->setFractalIterations(kFractalPlanes);
    planet->setFractalBaseNoiseAmplitude(kBaseNoiseAmplitude);
    planet->setFractalBaseNoiseFrequency(kBaseNoiseFrequency);
    planet->setFractalBaseNoiseHeightRange(kBaseNoiseHeightRange);
    // The chunks' runtimes, which the fractal heights are asked for, come from a chunk
    // asset that makes nothing.
    ZUtils::Ptr<HV::Store> store(HV::kChunkStoreClass);
    ZUtils::Ptr<HV::ChunkAssetMaker> asset(HV::kDefaultChunkAssetClass);
    if (!store || !asset || ZUtils::failed(store->addChunkAsset(asset.get())) ||
        ZUtils::failed(planet->setChunkStore(store.get())))
        return nullptr;
    // A new navigator is already in orbit, as its constructor calls moveTo(0).
    auto navigator = ZUtils::make<DescentNavigator>(kRadius);
    manager->setNavigator(navigator.get());
    ZScene::UpdateState state;
    planet->update(nullptr, state, 0);
    renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0);
    manager->setNavigator(nullptr);
    // writeClips loops over kGroupCount groups, so a planet that did not build exactly that many
    // is refused.
    if (planet->getGroupCount() != kGroupCount)
        return nullptr;
    return planet;
}

bool writeColourClip(HV::Planet* planet, const HV::ChunkKey& key, const std::string& file, const ColourAt& colourAt)
{
    // The lambda takes three arguments, which selects the TexelColour overload below and not this
    // one again.
    return writeColourClip(planet, key, file,
                           [&](float, float, const ZMath::Vec4f& direction) { return colourAt(direction); });
}

bool writeColourClip(HV::Planet* planet, const HV::ChunkKey& key, const std::string& file, const TexelColour& colourAt)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!rgba || ZUtils::failed(rgba->createImage(kClipSize, kClipSize, image.put())) || !image)
        return false;
    for (uint32_t ty = 0; ty < kClipSize; ++ty)
        for (uint32_t tx = 0; tx < kClipSize; ++tx) {
            ZMath::Vec4f direction;
            const float u = texelPosition(tx), v = texelPosition(ty);
            if (ZUtils::failed(planet->getSpherePoint({u, v}, key, &direction)))
                return false;
            rgba->writePixel(image.get(), tx, ty, colourAt(u, v, direction));
        }
    return writeClipFile(image.get(), file);
}

// Encodes into a clip first and opens the file only after that has succeeded, so a failed encoding
// leaves an existing file untouched. The quality and the value range have to be set before
// write().
bool writeClipFile(ZImageTools::Image* image, const std::string& file, int64_t low, int64_t high)
{
    ZStore::CClip clip;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    ZUtils::Ptr<HV::KEDGInfo> range;
    if (!clip || !uris)
        return false;
    clip->setMimeType("image/kedg");
    if (ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid())) ||
        !destination || !setLosslessMainImage(destination.get()) || ZUtils::failed(range.query(destination.get())) ||
        !range || ZUtils::failed(range->setMinValue(low)) || ZUtils::failed(range->setMaxValue(high)) ||
        ZUtils::failed(destination->write(image)))
        return false;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::failed(clip->openRead(0, 0, in.put())) || !in)
        return false;
    std::ofstream out(std::filesystem::path(file), std::ios::binary | std::ios::trunc);
    char buffer[4096];
    uint32_t count = 0;
    while (ZUtils::succeeded(in->read(buffer, sizeof buffer, &count, true)) && count)
        out.write(buffer, count);
    // Flushing before the test brings out late write errors such as a full disk; a file that could
    // not be opened gives false here too.
    return bool(out.flush());
}

std::string colourClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y)
{
    char name[64];
    snprintf(name, sizeof name, kColourClipFormat, int(group), int(level), int(x), int(y));
    return name;
}

// Returns the names in order of group, level, row and column, or an empty list on the first
// failure; clips written before it stay in the folder. A level has 4^level chunks in each group,
// so a deepest level of 2 would mean 1 + 4 + 16 = 21 clips a group.
std::vector<std::string> writeClips(const std::string& folder)
{
    std::error_code error;
    // The error is not looked at here: without the folder the first clip's write fails and ends
    // the run.
    std::filesystem::create_directories(folder, error);
    std::vector<std::string> names;
    ZUtils::Ptr<HV::Planet> planet = makeSphereMapping();
    GroundHeights heights;
    if (!planet || !heights.make(planet.get()))
        return {};
    for (uint32_t group = 0; group < kGroupCount; ++group)
        for (uint32_t level = 0; level <= kDeepestLevel; ++level)
            for (uint32_t y = 0; y < 1u << level; ++y)
                for (uint32_t x = 0; x < 1u << level; ++x) {
                    std::string name = colourClipName(group, level, x, y);
                    const HV::ChunkKey key{group, level, x, y};
                    const auto colour = [&](float u, float v, const ZMath::Vec4f& direction) {
                        return surfaceColour(direction, heights.aboveSea(key, u, v));
                    };
                    if (!writeColourClip(planet.get(), key, (std::filesystem::path(folder) / name).string(), colour))
                        return {};
                    names.push_back(std::move(name));
                }
    return names;
}

} // namespace DemoPlanet
