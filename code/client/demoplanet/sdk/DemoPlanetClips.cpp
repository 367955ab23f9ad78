#include "demoplanet/DemoPlanetClips.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "demoplanet/DescentNavigator.h"
#include "demoplanet/PlanetSurface.h"
#include "kedg/KEDG.h"
#include "planet/PlanetManager.h"
#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zrender/Renderable.h"
#include "zshell/Attribute.h"
#include "zstore/Clip.h"

namespace DemoPlanet {

namespace {

// A smooth value noise in [0, 1] over space, its lattice `cells` to a unit of length.
float valueNoise(uint32_t octave, const ZMath::Vec4f& point, double cells)
{
    auto lattice = [octave](int64_t i, int64_t j, int64_t k) {
        uint32_t h =
            uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + uint32_t(k) * 2246822519u + octave * 3266489917u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    const double x = double(point.x) * cells, y = double(point.y) * cells, z = double(point.z) * cells;
    const int64_t i = int64_t(floor(x)), j = int64_t(floor(y)), k = int64_t(floor(z));
    auto smooth = [](double t) { return float(t * t * (3.0 - 2.0 * t)); };
    const float su = smooth(x - double(i)), sv = smooth(y - double(j)), sw = smooth(z - double(k));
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
    if (ZUtils::failed(attributes.query(destination)) ||
        ZUtils::failed(attributes->getAttribute(HV::kMainQualityAttribute, 0, quality.put())) || !quality)
        return false;
    return ZUtils::succeeded(quality->setUInt(ZImageTools::kLosslessQuality));
}

} // namespace

ZImageTools::Texel surfaceColour(const ZMath::Vec4f& direction)
{
    float n = 0.0f, weight = 0.5f, total = 0.0f;
    double cells = 4.0;
    for (uint32_t octave = 0; octave < 2 + kDeepestLevel * 2; ++octave, weight *= 0.55f, cells *= 2.0) {
        n += weight * valueNoise(octave, direction, cells);
        total += weight;
    }
    n /= total;
    if (n < 0.46f)
        return {0.04f, 0.1f + 0.4f * n, 0.3f + 0.7f * n, 1.0f};
    if (n < 0.49f)
        return {0.76f, 0.7f, 0.5f, 1.0f};
    const float rise = std::min((n - 0.49f) / 0.15f, 1.0f);
    return {0.2f + 0.4f * rise, 0.45f - 0.05f * rise, 0.12f + 0.38f * rise, 1.0f};
}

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
    auto navigator = ZUtils::make<DescentNavigator>(kRadius);
    manager->setNavigator(navigator.get());
    ZScene::UpdateState state;
    planet->update(nullptr, state, 0);
    renderable->scheduleRender(nullptr, nullptr, nullptr, nullptr, 0);
    manager->setNavigator(nullptr);
    if (planet->getGroupCount() != kGroupCount)
        return nullptr;
    return planet;
}

bool writeColourClip(HV::Planet* planet, const HV::ChunkKey& key, const std::string& file, const ColourAt& colourAt)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!rgba || ZUtils::failed(rgba->createImage(kClipSize, kClipSize, image.put())) || !image)
        return false;
    for (uint32_t ty = 0; ty < kClipSize; ++ty)
        for (uint32_t tx = 0; tx < kClipSize; ++tx) {
            ZMath::Vec4f direction;
            if (ZUtils::failed(planet->getSpherePoint({texelPosition(tx), texelPosition(ty)}, key, &direction)))
                return false;
            rgba->writePixel(image.get(), tx, ty, colourAt(direction));
        }
    return writeClipFile(image.get(), file);
}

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
    return bool(out.flush());
}

std::string colourClipName(uint32_t group, uint32_t level, uint32_t x, uint32_t y)
{
    char name[64];
    snprintf(name, sizeof name, kColourClipFormat, int(group), int(level), int(x), int(y));
    return name;
}

std::vector<std::string> writeClips(const std::string& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::vector<std::string> names;
    ZUtils::Ptr<HV::Planet> planet = makeSphereMapping();
    if (!planet)
        return {};
    for (uint32_t group = 0; group < kGroupCount; ++group)
        for (uint32_t level = 0; level <= kDeepestLevel; ++level)
            for (uint32_t y = 0; y < 1u << level; ++y)
                for (uint32_t x = 0; x < 1u << level; ++x) {
                    std::string name = colourClipName(group, level, x, y);
                    if (!writeColourClip(planet.get(), HV::ChunkKey{group, level, x, y},
                                         (std::filesystem::path(folder) / name).string(), surfaceColour))
                        return {};
                    names.push_back(std::move(name));
                }
    return names;
}

} // namespace DemoPlanet
