#include "demoplanet/DemoPlanetClips.h"

#include <math.h>
#include <stdio.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "zimagetools/ImageTools.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zstore/Clip.h"

namespace DemoPlanet {

namespace {

// A smooth value noise in [0, 1] over a group's square, its lattice `cells` to a side.
float valueNoise(uint32_t group, uint32_t octave, double u, double v, double cells)
{
    auto lattice = [group, octave](int64_t i, int64_t j) {
        uint32_t h = uint32_t(i) * 374761393u + uint32_t(j) * 668265263u + group * 2246822519u + octave * 3266489917u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return float((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    const double x = u * cells, y = v * cells;
    const int64_t i = int64_t(floor(x)), j = int64_t(floor(y));
    const float fu = float(x - double(i)), fv = float(y - double(j));
    const float su = fu * fu * (3.0f - 2.0f * fu), sv = fv * fv * (3.0f - 2.0f * fv);
    const float top = lattice(i, j) + (lattice(i + 1, j) - lattice(i, j)) * su;
    const float bottom = lattice(i, j + 1) + (lattice(i + 1, j + 1) - lattice(i, j + 1)) * su;
    return top + (bottom - top) * sv;
}

// The surface's colour at a point (u, v) of a group's square: octaves of noise, each
// twice as fine as the one before, down to the finest clips' texels; seas below a
// level of it, shores, then grass rising to rock.
ZImageTools::Texel surfaceColour(uint32_t group, double u, double v)
{
    float n = 0.0f, weight = 0.5f, total = 0.0f;
    double cells = 4.0;
    for (uint32_t octave = 0; octave < 2 + kDeepestLevel * 2; ++octave, weight *= 0.55f, cells *= 2.0) {
        n += weight * valueNoise(group, octave, u, v, cells);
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

// Writes the chunk's colour clip with the tile-image writer.
bool writeColourClip(uint32_t group, uint32_t level, uint32_t x, uint32_t y, const std::filesystem::path& file)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!rgba || ZUtils::failed(rgba->createImage(kClipSize, kClipSize, image.put())) || !image)
        return false;
    const double side = double(1u << level);
    for (uint32_t ty = 0; ty < kClipSize; ++ty)
        for (uint32_t tx = 0; tx < kClipSize; ++tx) {
            const double u = (double(x) + (double(tx) + 0.5) / kClipSize) / side;
            const double v = (double(y) + (double(ty) + 0.5) / kClipSize) / side;
            rgba->writePixel(image.get(), tx, ty, surfaceColour(group, u, v));
        }
    ZStore::CClip clip;
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    if (!clip || !uris)
        return false;
    clip->setMimeType("image/kedg");
    if (ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid())) ||
        !destination || ZUtils::failed(destination->write(image.get())))
        return false;
    ZUtils::Ptr<ZIO::ReadStream> in;
    if (ZUtils::failed(clip->openRead(0, 0, in.put())) || !in)
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    char buffer[4096];
    uint32_t count = 0;
    while (ZUtils::succeeded(in->read(buffer, sizeof buffer, &count, true)) && count)
        out.write(buffer, count);
    return bool(out.flush());
}

} // namespace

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
    for (uint32_t group = 0; group < kGroupCount; ++group)
        for (uint32_t level = 0; level <= kDeepestLevel; ++level)
            for (uint32_t y = 0; y < 1u << level; ++y)
                for (uint32_t x = 0; x < 1u << level; ++x) {
                    std::string name = colourClipName(group, level, x, y);
                    if (!writeColourClip(group, level, x, y, std::filesystem::path(folder) / name))
                        return {};
                    names.push_back(std::move(name));
                }
    return names;
}

} // namespace DemoPlanet
