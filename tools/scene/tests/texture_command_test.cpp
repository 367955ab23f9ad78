// The console's "texture" command run by the shell host: a family of level files
// becomes one texture with a level per file, a gap in the family ends it, and files
// that are no images are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::HostRun;

// The width of each level's image, in level order (0 for a level without one).
std::vector<uint32_t> levelWidths(ZRender::MipMapTexture* texture)
{
    std::vector<uint32_t> widths;
    ZIO::CURIManager uris;
    for (uint32_t level = 0; level < texture->getLevelCount(); ++level) {
        ZUtils::Ptr<ZIO::MediaObject> media;
        ZUtils::Ptr<ZImageTools::Source> source;
        if (ZUtils::succeeded(texture->getLevel(level, media.put())) && media &&
            ZUtils::succeeded(uris->createMediaHandler(media.get(), ZImageTools::Source::kIID, source.putVoid())))
            widths.push_back(source->getWidth());
        else
            widths.push_back(0);
    }
    return widths;
}

TEST(TextureCommand, LevelFilesBecomeTheLevelsOfOneTexture)
{
    const struct {
        std::vector<uint32_t> files; // the sizes of the files grass_<size>.png
        const char* line;
        const char* texture;
        std::vector<uint32_t> levels; // the level images' widths
    } cases[] = {
        // Largest first; the level count runs down to 1 x 1 although three are set.
        {{256, 128, 64}, "texture grass.png", "texture/grass", {256, 128, 64, 0, 0, 0, 0, 0, 0}},
        {{256, 128, 64}, "texture -l=3 grass.png", "texture/grass", {256, 128, 64}},
        // The scan stops at the first gap after a level.
        {{256, 64}, "texture grass.png", "texture/grass", {64, 0, 0, 0, 0, 0, 0}},
        // A name with a size suffix looks no further than that size.
        {{256, 128, 64}, "texture grass_128.png", "texture/grass_128", {128, 64, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        ZTest::TempFolder folder;
        for (uint32_t size : entry.files)
            SceneToolsTest::writePng(folder / ("grass_" + std::to_string(size) + ".png"), size, size);
        HostRun run =
            ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=textures.zml2", std::string("-c=") + entry.line});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto database = SceneToolsTest::openDatabase(folder / "textures.zml2");
        auto texture = SceneToolsTest::named<ZRender::MipMapTexture>(database.get(), entry.texture);
        ASSERT_TRUE(texture) << run.output;
        EXPECT_EQ(levelWidths(texture.get()), entry.levels);
        for (uint32_t size : entry.levels) {
            const std::string clip = "image/grass_" + std::to_string(size);
            if (size != 0) {
                EXPECT_TRUE(SceneToolsTest::named<ZStore::Clip>(database.get(), clip.c_str())) << clip;
            }
        }
    }
}

TEST(TextureCommand, ASingleImageGivesAFullLevelCount)
{
    ZTest::TempFolder folder;
    SceneToolsTest::writePng(folder / "stone.png", 32, 16);
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=textures.zml2", "-c=tex stone.png"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto database = SceneToolsTest::openDatabase(folder / "textures.zml2");
    auto texture = SceneToolsTest::named<ZRender::MipMapTexture>(database.get(), "texture/stone");
    ASSERT_TRUE(texture);
    // 1, 2, 4, 8, 16 and 32 texels: six levels, the stored one first.
    EXPECT_EQ(levelWidths(texture.get()), (std::vector<uint32_t>{32, 0, 0, 0, 0, 0}));
    auto clip = SceneToolsTest::named<ZStore::Clip>(database.get(), "image/stone");
    ASSERT_TRUE(clip);
    EXPECT_STREQ(clip->mimeType(), "image/png");
}

TEST(TextureCommand, FilesThatAreNoImagesAreRefused)
{
    ZTest::TempFolder folder;
    std::vector<unsigned char> corrupt = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    corrupt.resize(64, 0xEE);
    ZTest::writeFile(folder / "corrupt.png", corrupt);
    ZTest::writeFile(folder / "words.txt", std::vector<unsigned char>(40, 'w'));
    const struct {
        const char* line;
        std::vector<const char*> said;
    } cases[] = {
        {"texture corrupt.png",
         {"Data cannot be decoded", "doesn't contain a valid mip image", "Cannot locate or use texture 'corrupt'"}},
        {"texture words.txt", {"Data is not an image", "doesn't contain a valid mip image"}},
        {"texture missing.png", {"Cannot locate or use texture 'missing'"}},
        {"texture _64.png", {"Failed to read base name from filename '_64.png'"}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        HostRun run =
            ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=textures.zml2", std::string("-c=") + entry.line});
        EXPECT_NE(run.exitCode, 0) << run.output;
        for (const char* text : entry.said)
            EXPECT_NE(run.output.find(text), std::string::npos) << text << "\n" << run.output;
    }
    HostRun run = ZTest::runShellHost(folder.path(), {"--mode=edit", "-c=texture corrupt.png"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("No writable database available"), std::string::npos) << run.output;
}

} // namespace
