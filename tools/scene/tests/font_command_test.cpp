// The console's "font" command run by the shell host: the font, its clip and its
// texture in the output database, and the lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Font.h"
#include "zstore/Clip.h"
#include "ztest/TestSupport.h"

namespace {

using ZTest::HostRun;

TEST(FontCommand, MakesTheFontItsClipAndItsTexture)
{
    ZTest::TempFolder folder;
    // The host runs to its end before the database is opened, so everything checked below was read
    // back from the file and not from the memory of the run that made it.
    HostRun run =
        ZTest::runShellHost(folder.path(), {"--mode=edit", "-O=fonts.z2", "--path=" + SceneToolsTest::fontFolder(),
                                            "-c=font DejaVuSans.ttf"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    auto database = SceneToolsTest::openDatabase(folder / "fonts.z2");
    ASSERT_TRUE(database);
    auto font = SceneToolsTest::named<ZScene::Font>(database.get(), "DejaVuSans");
    ASSERT_TRUE(font);
    ZScene::GlyphMetrics metrics;
    ZScene::GlyphImage cell;
    // The default ranges: Latin, punctuation, currency and the stand-in glyph.
    for (uint32_t code : {uint32_t('g'), 0xE9u, 0x141u, 0x2014u, 0x20ACu, 0x25AFu})
        EXPECT_TRUE(font->getGlyph(code, metrics, cell, false)) << code;
    EXPECT_FALSE(font->getGlyph(0x416, metrics, cell, false));
    auto clip = SceneToolsTest::named<ZStore::Clip>(database.get(), "image/DejaVuSans");
    ASSERT_TRUE(clip);
    EXPECT_STREQ(clip->mimeType(), "image/png");
    EXPECT_GT(clip->size(), 1000u);
    ZUtils::Ptr<ZRender::Texture> texture;
    font->getTexture(texture.put());
    ZUtils::Ptr<ZRender::MipMapTexture> levels;
    ASSERT_TRUE(texture && ZUtils::succeeded(levels.query(texture.get())));
    // Nine levels fit a texture of 512 texels a side whose chain halves down to 2: 512, 256, 128,
    // 64, 32, 16, 8, 4, 2.
    EXPECT_EQ(levels->getLevelCount(), 9u);
    ZUtils::Ptr<ZIO::MediaObject> level;
    ASSERT_EQ(levels->getLevel(0, level.put()), ZUtils::kSuccess);
    ASSERT_TRUE(level);
    // Level 0 has as many bytes as the named clip, which ties the texture to the clip the command
    // stored.
    EXPECT_EQ(level->size(), clip->size());
}

TEST(FontCommand, RefusedLinesSayWhy)
{
    ZTest::TempFolder folder;
    // The file has the right extension but 300 bytes of 'x', so it is found and read and fails
    // only when it is parsed as a font.
    ZTest::writeFile(folder / "notafont.ttf", std::vector<unsigned char>(300, 'x'));
    // The first two cases run the same line because one failure prints two messages, the creator's
    // and the command's. A range needs exactly two ends: "0x41" has one and "1-2-3" three, and
    // both print the usage text. The last range is well formed but the font has no glyphs there.
    const struct {
        const char* line;
        const char* said;
    } cases[] = {
        {"font notafont.ttf", "Can't open font file"},
        {"font notafont.ttf", "Can't convert font file \"notafont.ttf\""},
        {"font missing.ttf", "Can't read media object"},
        {"font -r=0x41 DejaVuSans.ttf", "font: Import a font."},
        {"font -r=1-2-3 DejaVuSans.ttf", "font: Import a font."},
        {"font -r=0x10FF00-0x10FF10 DejaVuSans.ttf", "Font does not contain any glyphs in the given ranges"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.line);
        HostRun run = ZTest::runShellHost(folder.path(),
                                          {"--mode=edit", "-O=fonts.zml2", "--path=" + SceneToolsTest::fontFolder(),
                                           std::string("-c=") + entry.line});
        // The exit code and the text are checked separately, so a line that prints its complaint
        // but still reports success fails the test.
        EXPECT_NE(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(entry.said), std::string::npos) << run.output;
    }
    // Without an output database the command does not run.
    HostRun run = ZTest::runShellHost(
        folder.path(), {"--mode=edit", "--path=" + SceneToolsTest::fontFolder(), "-c=font DejaVuSans.ttf"});
    EXPECT_NE(run.exitCode, 0) << run.output;
    // Same line as the successful import apart from the missing -O option, so the refusal can come
    // only from the absent output.
    EXPECT_NE(run.output.find("font requires an output database"), std::string::npos) << run.output;
}

} // namespace
