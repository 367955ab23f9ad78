// The texture creator and the texture packer called directly: listeners told of each
// clip and texture made (and not of a texture found again), and a missing input
// packed as one white texel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneToolsTestSupport.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zscenetools/TextureCreator.h"
#include "zscenetools/TexturePacker.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"

namespace {

using ZUtils::Ptr;

class Told final : public ZUtils::Implement<ZScene::TextureCreatorListener> {
public:
    // Asks the object for each interface in turn and notes which one answers, so the list shows
    // both how many objects were announced and in what order. An object with neither interface is
    // not noted.
    void objectCreated(ZUtils::Unknown* object) override
    {
        Ptr<ZStore::Clip> clip;
        Ptr<ZRender::MipMapTexture> texture;
        if (ZUtils::succeeded(clip.query(object)) && clip)
            objects.push_back("clip");
        else if (ZUtils::succeeded(texture.query(object)) && texture)
            objects.push_back("texture");
    }
    std::vector<std::string> objects;
};

class TexturePacking : public ::testing::Test {
protected:
    // Creates the database for writing and connects it and the listener before a test asks for its
    // first texture. A fatal failure here keeps GoogleTest from running the test body.
    void SetUp() override
    {
        database = SceneToolsTest::openDatabase(folder / "atlas.zml2", ZStore::ReadWrite);
        ASSERT_TRUE(database);
        ASSERT_TRUE(creator);
        creator->setDatabase(database.get());
        creator->addListener(told.get());
    }

    // Returns null when the texture could not be made. The check inside is non-fatal, so callers
    // test the result before they use it.
    Ptr<ZRender::MipMapTexture> texture(const std::string& file)
    {
        Ptr<ZRender::MipMapTexture> made;
        EXPECT_EQ(creator->getTexture((folder / file).c_str(), 0, made.put()), ZUtils::kSuccess) << file;
        return made;
    }

    // Members are destroyed in reverse order, so the folder, declared first, outlives the database
    // opened in it.
    ZTest::TempFolder folder;
    Ptr<ZStore::Database> database;
    ZScene::CTextureCreator creator;
    Ptr<Told> told = ZUtils::make<Told>();
};

TEST_F(TexturePacking, ListenersHearOfWhatIsMadeNotOfWhatIsFound)
{
    SceneToolsTest::writePng(folder / "wall.png", 8, 8);
    Ptr<ZRender::MipMapTexture> wall = texture("wall.png");
    ASSERT_TRUE(wall);
    // The image's clip is announced before the texture made from it.
    EXPECT_EQ(told->objects, (std::vector<std::string>{"clip", "texture"}));
    // An 8 x 8 image has levels of 8, 4, 2 and 1 texels.
    EXPECT_EQ(wall->getLevelCount(), 4u);
    // Asking again must return the very same object, with the listener's list still at two
    // entries.
    EXPECT_EQ(texture("wall.png").get(), wall.get());
    EXPECT_EQ(told->objects.size(), 2u);
}

TEST_F(TexturePacking, AMissingInputTakesOneWhiteTexel)
{
    SceneToolsTest::writePng(folder / "wall.png", 16, 16, 1);
    Ptr<ZRender::MipMapTexture> wall = texture("wall.png");
    ASSERT_TRUE(wall);
    ZScene::CTexturePacker packer;
    ASSERT_TRUE(packer);
    packer->setDatabase(database.get());
    packer->setMargin(1);
    EXPECT_EQ(packer->getMargin(), 1u);
    // The null entry is the missing input. Each input gets four floats in the mapping, hence eight
    // for two.
    ZRender::MipMapTexture* inputs[] = {wall.get(), nullptr};
    float mapping[8] = {};
    Ptr<ZRender::MipMapTexture> atlas;
    ASSERT_EQ(packer->pack(atlas.put(), wall.get(), 2, mapping, inputs), ZUtils::kSuccess);
    ASSERT_TRUE(atlas);

    Ptr<ZIO::MediaObject> level;
    ASSERT_EQ(atlas->getLevel(0, level.put()), ZUtils::kSuccess);
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Source> source;
    ASSERT_EQ(uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid()), ZUtils::kSuccess);
    const float width = float(source->getWidth()), height = float(source->getHeight());
    // The four values are left, top, right and bottom as fractions of the atlas size. Multiplied
    // by that size they give texels: the 16 texels of the wall, without the margin of 1, and a
    // single texel for the missing input.
    EXPECT_FLOAT_EQ((mapping[2] - mapping[0]) * width, 16.0f);
    EXPECT_FLOAT_EQ((mapping[6] - mapping[4]) * width, 1.0f);
    EXPECT_FLOAT_EQ((mapping[7] - mapping[5]) * height, 1.0f);
    Ptr<ZImageTools::PixelFormat> format;
    ASSERT_EQ(source->getPixelFormat(format.put()), ZUtils::kSuccess);
    // The image is created from the source's own pixel format and size, so it can take the whole
    // level and the same format can read the texel back.
    Ptr<ZImageTools::Image> image;
    ASSERT_EQ(format->createImage(source->getWidth(), source->getHeight(), image.put()), ZUtils::kSuccess);
    ASSERT_EQ(source->read(image.get(), 0, 0), ZUtils::kSuccess);
    // The left and top fractions of the second input lead back to its texel, which has every
    // channel at its maximum.
    EXPECT_EQ(format->getPixel(image.get(), uint32_t(mapping[4] * width), uint32_t(mapping[5] * height)), 0xFFFFFFFFu);
}

// A first input that cannot be copied into the packer's database (it has none) fails
// the packing: no atlas, and no success.
TEST_F(TexturePacking, AnAtlasThatCannotBeMadeFails)
{
    SceneToolsTest::writePng(folder / "wall.png", 8, 8);
    Ptr<ZRender::MipMapTexture> wall = texture("wall.png");
    ASSERT_TRUE(wall);
    // No setDatabase() follows, unlike in the test before.
    ZScene::CTexturePacker packer;
    ZRender::MipMapTexture* inputs[] = {wall.get(), wall.get()};
    float mapping[8] = {};
    Ptr<ZRender::MipMapTexture> atlas;
    // Recording begins after the texture was made, so the count covers the packing alone.
    ZTest::LogRecorder log;
    EXPECT_TRUE(ZUtils::failed(packer->pack(atlas.put(), wall.get(), 2, mapping, inputs)));
    EXPECT_FALSE(atlas);
    EXPECT_EQ(log.count("cannot be copied"), 1u);
}

} // namespace
