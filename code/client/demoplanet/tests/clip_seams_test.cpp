// The demo planet's colour clips, as the build wrote them, meet without seams: the
// border texels of clips that share a side (two texture groups at level 0, the chunks
// of a group at level 1) lie on the same points of the sphere and have the same colour
// there; and every texel, inside or on the border, has the colour of its point and of
// the planet's height there.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <array>
#include <string>
#include <vector>

#include "demoplanet/DemoPlanetClips.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "ztest/TestSupport.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// A border texel of a clip: the clip's number, its point of the sphere and its colour.
struct BorderTexel {
    uint32_t clip;
    ZMath::Vec4f direction;
    Rgba colour;
};

std::vector<Rgba> readClip(const std::string& path)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> file;
    ZUtils::Ptr<ZImageTools::Source> source;
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    const uint32_t side = DemoPlanet::kClipSize;
    if (ZUtils::failed(uris->resolve(path.c_str(), file.put())) ||
        ZUtils::failed(uris->createMediaHandler(file.get(), ZImageTools::Source::kIID, source.putVoid())) ||
        ZUtils::failed(rgba->createImage(side, side, image.put())) ||
        ZUtils::failed(source->read(image.get(), 0, side)))
        return {};
    std::vector<Rgba> texels(size_t(side) * side);
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x)
            std::copy_n(image->getData() + size_t(y) * image->getPitch() + x * 4, 4,
                        texels[size_t(y) * side + x].begin());
    return texels;
}

class DemoClipSeams : public testing::Test {
protected:
    // The process's work queue serves the tests after these too: it is shut down as the
    // program ends.
    static void SetUpTestSuite() { ZTest::shutDownWorkQueueAtEnd(); }

    // The border texels of every clip of a level.
    std::vector<BorderTexel> borderTexels(uint32_t level)
    {
        std::vector<BorderTexel> border;
        const uint32_t last = DemoPlanet::kClipSize - 1;
        uint32_t clip = 0;
        for (uint32_t group = 0; group < DemoPlanet::kGroupCount; ++group)
            for (uint32_t y = 0; y < 1u << level; ++y)
                for (uint32_t x = 0; x < 1u << level; ++x, ++clip) {
                    const std::string name = DemoPlanet::colourClipName(group, level, x, y);
                    const std::vector<Rgba> texels = readClip(std::string(Z_DEMO_PLANET_FOLDER "/clips/") + name);
                    EXPECT_FALSE(texels.empty()) << name;
                    if (texels.empty())
                        continue;
                    for (uint32_t ty = 0; ty <= last; ++ty)
                        for (uint32_t tx = 0; tx <= last; ++tx) {
                            if (tx != 0 && ty != 0 && tx != last && ty != last)
                                continue;
                            ZMath::Vec4f direction;
                            EXPECT_EQ(
                                planet->getSpherePoint({DemoPlanet::texelPosition(tx), DemoPlanet::texelPosition(ty)},
                                                       HV::ChunkKey{group, level, x, y}, &direction),
                                ZUtils::kSuccess);
                            border.push_back({clip, direction, texels[size_t(ty) * DemoPlanet::kClipSize + tx]});
                        }
                }
        return border;
    }

    // Every pair of border texels of two clips on one point of the sphere: how many
    // there are and how many differ in colour by more than a step.
    struct Meetings {
        uint32_t pairs = 0;
        uint32_t differing = 0;
    };
    static Meetings meetings(const std::vector<BorderTexel>& border)
    {
        Meetings found;
        for (size_t i = 0; i < border.size(); ++i)
            for (size_t j = i + 1; j < border.size(); ++j) {
                if (border[i].clip == border[j].clip)
                    continue;
                const ZMath::Vec4f d = border[i].direction - border[j].direction;
                if (ZMath::dot(d, d) > 1e-10f)
                    continue;
                ++found.pairs;
                for (int k = 0; k < 3; ++k)
                    if (abs(int(border[i].colour[k]) - int(border[j].colour[k])) > 1) {
                        ++found.differing;
                        break;
                    }
            }
        return found;
    }

    ZUtils::Ptr<HV::Planet> planet = DemoPlanet::makeSphereMapping();
};

TEST_F(DemoClipSeams, NeighbouringClipsShowTheSameColoursAlongTheSidesTheyShare)
{
    ASSERT_TRUE(planet);
    // Level 0: each group's four sides, each shared with one other group (the texels at
    // the corners meet more clips).
    const Meetings groups = meetings(borderTexels(0));
    EXPECT_GE(groups.pairs, DemoPlanet::kGroupCount * 4 * DemoPlanet::kClipSize / 2);
    EXPECT_EQ(groups.differing, 0u) << "of " << groups.pairs;
    // Level 1: the four chunks of a group meet inside it as well.
    const Meetings chunks = meetings(borderTexels(1));
    EXPECT_GE(chunks.pairs, DemoPlanet::kGroupCount * 4 * 4 * DemoPlanet::kClipSize / 2);
    EXPECT_EQ(chunks.differing, 0u) << "of " << chunks.pairs;
}

TEST_F(DemoClipSeams, AClipTexelHasThePlanetsColourAtItsPointOfTheSphere)
{
    ASSERT_TRUE(planet);
    // Texels inside and on the border of a level-2 clip, against the colour function at
    // the planet's height there: the clips are coded without loss, the inside as
    // exactly as the border.
    DemoPlanet::GroundHeights heights;
    ASSERT_TRUE(heights.make(planet.get()));
    const HV::ChunkKey key{7, 2, 1, 3};
    const std::vector<Rgba> texels = readClip(std::string(Z_DEMO_PLANET_FOLDER "/clips/") +
                                              DemoPlanet::colourClipName(key.group, key.level, key.x, key.y));
    ASSERT_FALSE(texels.empty());
    for (const auto& [tx, ty] : {std::pair{0u, 0u}, {17u, 40u}, {63u, 5u}, {31u, 63u}}) {
        ZMath::Vec4f direction;
        ASSERT_EQ(
            planet->getSpherePoint({DemoPlanet::texelPosition(tx), DemoPlanet::texelPosition(ty)}, key, &direction),
            ZUtils::kSuccess);
        const ZImageTools::Texel colour = DemoPlanet::surfaceColour(
            direction, heights.aboveSea(key, DemoPlanet::texelPosition(tx), DemoPlanet::texelPosition(ty)));
        const float expected[3] = {colour.r, colour.g, colour.b};
        const Rgba& texel = texels[size_t(ty) * DemoPlanet::kClipSize + tx];
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(texel[k], expected[k] * 255.0f, 1.0f) << tx << ", " << ty << " channel " << k;
    }
}

} // namespace
