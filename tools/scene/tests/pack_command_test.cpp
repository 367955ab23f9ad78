// The image packer and the console's "pack" command: images placed without overlap,
// their margins kept, every texel copied; an atlas of three halving levels in PNG
// clips with the mapping printed; inputs that are not there refused.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zscenetools/ImagePacker.h"
#include "zstore/Clip.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::HostRun;
using ZUtils::Ptr;

// A rectangle in atlas texels, without its margin. Both atlas tests turn their results into a list
// of these, the first from the packer's placements and the second from the printed u and v values,
// and then run the same two checks on it.
struct Placed {
    uint32_t x, y, width, height;
};

// No two rectangles, each grown by the margin, overlap; all lie inside the atlas.
void expectApartAndInside(const std::vector<Placed>& placed, uint32_t margin, uint32_t width, uint32_t height)
{
    for (size_t a = 0; a < placed.size(); ++a) {
        // The right and bottom edges are tested with the bare image size, and an image may end
        // exactly on the border: x 960 with width 64 passes in an atlas 1024 wide.
        EXPECT_LE(placed[a].x + placed[a].width, width) << a;
        EXPECT_LE(placed[a].y + placed[a].height, height) << a;
        // Starting at a + 1 tests each pair once and never an image against itself. With a single
        // image there is no pair, so just the border checks count.
        for (size_t b = a + 1; b < placed.size(); ++b) {
            // One free axis is enough to part two images. The gap must hold both margins: with
            // margin 3, an image at x 3 and 100 wide needs its right neighbour at x 109 or beyond.
            // With margin 0 they may touch.
            const bool apart = placed[a].x + placed[a].width + 2 * margin <= placed[b].x ||
                               placed[b].x + placed[b].width + 2 * margin <= placed[a].x ||
                               placed[a].y + placed[a].height + 2 * margin <= placed[b].y ||
                               placed[b].y + placed[b].height + 2 * margin <= placed[a].y;
            EXPECT_TRUE(apart) << a << " and " << b;
        }
    }
}

// Every texel of each tagged image is in the atlas where it was placed.
void expectTexelsIntact(ZImageTools::Image* atlas, const std::vector<Placed>& placed)
{
    // The format is asked of the atlas, because this check also receives an image decoded from a
    // stored clip, whose format readClip takes from its source.
    Ptr<ZImageTools::PixelFormat> format;
    atlas->getPixelFormat(format.put());
    // Image k is expected to bear the tag k + 1, so the list must have the order in which the
    // images were tagged. Sorting it would make every comparison look for the wrong image.
    for (size_t k = 0; k < placed.size(); ++k) {
        // Mismatches are counted and reported once per image; a misplaced 64 x 64 image would
        // otherwise give up to 4096 separate failures.
        size_t wrong = 0;
        for (uint32_t y = 0; y < placed[k].height; ++y)
            for (uint32_t x = 0; x < placed[k].width; ++x)
                wrong += format->getPixel(atlas, placed[k].x + x, placed[k].y + y) !=
                         SceneToolsTest::taggedTexel(x, y, uint32_t(k + 1));
        EXPECT_EQ(wrong, 0u) << "image " << k;
    }
}

// Fills each texel with a value computed from its position and the tag, which expectTexelsIntact
// computes again to find texels taken from another image or shifted.
Ptr<ZImageTools::Image> taggedImage(uint32_t width, uint32_t height, uint32_t tag)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> image;
    format->createImage(width, height, image.put());
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            format->setPixel(image.get(), x, y, SceneToolsTest::taggedTexel(x, y, tag));
    return image;
}

TEST(ImagePacker, PlacesEveryImageApartAndCopiesItsTexels)
{
    // Four equal squares with no margin, a mix of long, tall and single-texel images with a
    // margin, and one image alone, where nothing but the border matters.
    const struct {
        std::vector<std::pair<uint32_t, uint32_t>> sizes;
        uint32_t margin;
    } cases[] = {
        {{{64, 64}, {64, 64}, {64, 64}, {64, 64}}, 0},
        {{{100, 20}, {7, 90}, {33, 33}, {1, 1}, {64, 8}}, 3},
        {{{256, 256}}, 4},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.margin);
        ZScene::CImagePacker packer;
        ASSERT_TRUE(packer);
        packer->setMargin(entry.margin);
        EXPECT_EQ(packer->getMargin(), entry.margin);
        // This vector owns the images, while pointers holds plain addresses in the same order for
        // pack(). It must therefore outlive the call.
        std::vector<Ptr<ZImageTools::Image>> images;
        std::vector<ZImageTools::Image*> pointers;
        for (const auto& size : entry.sizes) {
            // The tag is worked out before push_back adds the image, so the first image gets 1,
            // the second 2, in step with the k + 1 of expectTexelsIntact.
            images.push_back(taggedImage(size.first, size.second, uint32_t(images.size() + 1)));
            pointers.push_back(images.back().get());
        }
        Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
        std::vector<ZMath::Vec2<unsigned>> placements(images.size());
        Ptr<ZImageTools::Image> atlas;
        // 1024 x 1024 is the upper limit given to the packer. The checks below use the size of the
        // atlas that comes back, which may be smaller.
        ASSERT_EQ(packer->pack(atlas.put(), format.get(), ZMath::Vec2<unsigned>(1024, 1024), uint32_t(images.size()),
                               placements.data(), pointers.data()),
                  ZUtils::kSuccess);
        std::vector<Placed> placed;
        for (size_t k = 0; k < images.size(); ++k) {
            // A placement has a position but no size, so the size comes from the table entry of
            // the same index. This relies on placements coming back in input order, whatever order
            // the packer works in.
            placed.push_back({placements[k].x, placements[k].y, entry.sizes[k].first, entry.sizes[k].second});
            // A placement names the first texel of the image itself, not of its margin, so with
            // margin 3 neither coordinate can be below 3.
            EXPECT_GE(placements[k].x, entry.margin);
            EXPECT_GE(placements[k].y, entry.margin);
        }
        expectApartAndInside(placed, entry.margin, atlas->getWidth(), atlas->getHeight());
        expectTexelsIntact(atlas.get(), placed);
    }
    // Images that do not fit into the largest atlas fail.
    ZScene::CImagePacker packer;
    auto big = taggedImage(300, 300, 1);
    // The same 300 x 300 image is passed twice. One fits into 512 x 512, but two need 600 texels
    // in one direction even before any margin.
    ZImageTools::Image* both[] = {big.get(), big.get()};
    ZMath::Vec2<unsigned> placements[2];
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> atlas;
    EXPECT_TRUE(
        ZUtils::failed(packer->pack(atlas.put(), format.get(), ZMath::Vec2<unsigned>(512, 512), 2, placements, both)));
    // A failed pack must leave the caller's atlas pointer null.
    EXPECT_FALSE(atlas);
}

// The image of a clip, read through the image tools.
Ptr<ZImageTools::Image> readClip(ZStore::Clip* clip)
{
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Source> source;
    Ptr<ZImageTools::PixelFormat> format;
    Ptr<ZImageTools::Image> image;
    // Each step needs the result of the one before, so the chain stops at the first failure and an
    // empty pointer is returned, which the caller has to test.
    if (ZUtils::failed(uris->createMediaHandler(clip, ZImageTools::Source::kIID, source.putVoid())) ||
        ZUtils::failed(source->getPixelFormat(format.put())) ||
        ZUtils::failed(format->createImage(source->getWidth(), source->getHeight(), image.put())) ||
        ZUtils::failed(source->read(image.get(), 0, 0)))
        return {};
    return image;
}

TEST(PackCommand, PacksTexturesIntoAnAtlasOfThreeLevels)
{
    ZTest::TempFolder folder;
    const std::vector<std::pair<const char*, uint32_t>> inputs = {{"a", 64}, {"b", 32}, {"c", 16}};
    std::string line = "-c=";
    // Writes each PNG with tag k + 1 and builds one command line: "texture a.png;texture
    // b.png;texture c.png;pack ...". The textures must be loaded before the pack command can name
    // them.
    for (size_t k = 0; k < inputs.size(); ++k) {
        SceneToolsTest::writePng(folder / (std::string(inputs[k].first) + ".png"), inputs[k].second, inputs[k].second,
                                 uint32_t(k + 1));
        line += std::string("texture ") + inputs[k].first + ".png;";
    }
    line += "pack --margin=2 texture/a texture/b texture/c";
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=atlas.zml2", line});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The position of the heading is kept as the start of the later search, so that input names
    // printed earlier in the output are not taken for rows of the mapping.
    const size_t table = run.output.find("Packed texture mapping (original name, min u, min v, max u, max v):\n");
    ASSERT_NE(table, std::string::npos) << run.output;

    auto database = SceneToolsTest::openDatabase(folder / "atlas.zml2");
    auto atlas = SceneToolsTest::named<ZRender::MipMapTexture>(database.get(), "texture/a:packed");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getLevelCount(), 3u);
    uint32_t width = 0;
    std::vector<Ptr<ZImageTools::Image>> levels;
    for (uint32_t level = 0; level < 3; ++level) {
        Ptr<ZIO::MediaObject> media;
        ASSERT_EQ(atlas->getLevel(level, media.put()), ZUtils::kSuccess);
        Ptr<ZStore::Clip> clip;
        ASSERT_EQ(clip.query(media.get()), ZUtils::kSuccess);
        EXPECT_STREQ(clip->mimeType(), "image/png");
        levels.push_back(readClip(clip.get()));
        ASSERT_TRUE(levels.back());
        // The width of level 0 is the base for all levels: if it is 128, the levels must be 128,
        // 64 and 32 wide, and the last clip is named "image/texture/a:packed32".
        if (level == 0)
            width = levels[0]->getWidth();
        EXPECT_EQ(levels.back()->getWidth(), width >> level);
        const std::string name = "image/texture/a:packed" + std::to_string(width >> level);
        EXPECT_TRUE(SceneToolsTest::named<ZStore::Clip>(database.get(), name.c_str())) << name;
    }

    // The printed mapping places each input; in texels it is where its image is.
    const float w = float(levels[0]->getWidth()), h = float(levels[0]->getHeight());
    std::vector<Placed> placed;
    size_t at = table;
    for (const auto& input : inputs) {
        const std::string prefix = std::string("texture/") + input.first + ", ";
        // The search goes on from the previous match, so the rows must come in the order of the
        // command's arguments.
        at = run.output.find(prefix, at);
        ASSERT_NE(at, std::string::npos) << run.output;
        float u0, v0, u1, v1;
        ASSERT_EQ(sscanf(run.output.c_str() + at + prefix.size(), "%f, %f, %f, %f", &u0, &v0, &u1, &v1), 4);
        // The mapping is in fractions of the atlas: an image 32 wide in an atlas 128 wide spans
        // 0.25 in u, and 0.25 * 128 gives 32 again.
        EXPECT_FLOAT_EQ((u1 - u0) * w, float(input.second));
        EXPECT_FLOAT_EQ((v1 - v0) * h, float(input.second));
        // Adding 0.5 rounds to the nearest texel. Without it a product such as 65.9999 would be
        // cut to 65 and every texel compared one column off.
        placed.push_back({uint32_t(u0 * w + 0.5f), uint32_t(v0 * h + 0.5f), input.second, input.second});
    }
    expectApartAndInside(placed, 2, levels[0]->getWidth(), levels[0]->getHeight());
    // These texels have been through the PNG clip in the database, so this also checks that
    // storing level 0 kept them exact.
    expectTexelsIntact(levels[0].get(), placed);
}

TEST(PackCommand, RefusesInputsThatAreNotThere)
{
    ZTest::TempFolder folder;
    SceneToolsTest::writePng(folder / "a.png", 8, 8);
    HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=atlas.zml2", "-c=texture a.png;pack texture/a nosuch"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Could not find input MipMapTexture 'nosuch'."), std::string::npos) << run.output;
    // One input is not enough.
    run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=atlas.zml2", "-c=texture a.png;pack texture/a"});
    EXPECT_NE(run.exitCode, 0) << run.output;
}

} // namespace
