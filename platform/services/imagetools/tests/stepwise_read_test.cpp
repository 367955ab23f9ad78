/*
 * Checks that an image source can be read a few rows at a time, with kWorkNotFinished after each
 * step that leaves rows over and kSuccess after the one that ends the read. Both fixtures write
 * patterned images to a temporary folder, open them as sources and keep the originals to compare
 * with what is read back. The first reads a single image in two file types; the second joins six
 * sources into a cube and reads it face by face. A source remembers its place between calls, so
 * the order of the reads within a test matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ImageTestSupport.h"
#include "ztest/TestSupport.h"
#include "zutils/Result.h"

using namespace ZImageTools;

namespace {

// Whether rows [first, last) of the top-left `width` texels of two RGBA8 images agree.
bool sameRows(Image* a, Image* b, uint32_t width, uint32_t first, uint32_t last)
{
    // Only width * 4 bytes of a row are compared, each image stepping by its own pitch, so row
    // padding is ignored and the images may differ in width.
    for (uint32_t row = first; row < last; ++row)
        if (std::memcmp(a->getData() + row * a->getPitch(), b->getData() + row * b->getPitch(), width * 4) != 0)
            return false;
    return true;
}

// Shows that a step wrote nothing beyond its rows; this relies on the image having been all zero
// before the read.
bool zeroRows(Image* image, uint32_t first, uint32_t last)
{
    for (uint32_t row = first; row < last; ++row)
        for (uint32_t i = 0; i < image->getWidth() * 4; ++i)
            if (image->getData()[row * image->getPitch() + i] != 0)
                return false;
    return true;
}

class StepwiseRead : public testing::TestWithParam<const char*> {
protected:
    // An 8 x 10 RGBA8 image written in the parameter's file type and opened again.
    void SetUp() override
    {
        written = ImageTest::makeImage(kFormatRGBA8, 8, 10);
        ImageTest::fillPattern(written.get(), 7);
        // writeImage gets no type argument, so the extension alone carries it: "png" gives
        // "a.png".
        path = folder / (std::string("a.") + GetParam());
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use source
        // unchecked.
        ASSERT_EQ(ImageTest::writeImage(path, written.get()), ZUtils::kSuccess);
        source = ImageTest::openSource(path);
        ASSERT_TRUE(source);
    }

    // Declared first and so destroyed last, after the source opened from a file in it.
    ZTest::TempFolder folder;
    std::string path;
    ZUtils::Ptr<Image> written;
    ZUtils::Ptr<Source> source;
};

// Three rows a step: each step adds exactly its rows, the last one is shorter and
// ends the read, and the source is then ready for a new read.
TEST_P(StepwiseRead, HandsOutTheNextRowsEachCall)
{
    auto image = ImageTest::makeImage(kFormatRGBA8, 8, 10);
    for (uint32_t done : {3u, 6u, 9u}) {
        ASSERT_EQ(source->read(image.get(), 0, 3), ZUtils::kWorkNotFinished) << done;
        EXPECT_TRUE(sameRows(image.get(), written.get(), 8, 0, done)) << done;
        EXPECT_TRUE(zeroRows(image.get(), done, 10)) << done;
    }
    // Nine of the ten rows are done, so this call asks for three but finds one.
    ASSERT_EQ(source->read(image.get(), 0, 3), ZUtils::kSuccess);
    EXPECT_TRUE(ImageTest::sameTexels(image.get(), written.get()));

    auto again = ImageTest::makeImage(kFormatRGBA8, 8, 10);
    ASSERT_EQ(source->read(again.get(), 0, 4), ZUtils::kWorkNotFinished);
    // Four rows are done, so this call delivers the other six.
    ASSERT_EQ(source->read(again.get(), 0, 0), ZUtils::kSuccess) << "0 reads all that remain";
    EXPECT_TRUE(ImageTest::sameTexels(again.get(), written.get()));
}

// A larger image gets the level at its top-left corner; its other texels stay.
TEST_P(StepwiseRead, FillsALargerImageFromItsOrigin)
{
    auto large = ImageTest::makeImage(kFormatRGBA8, 12, 13);
    ImageTest::fillPattern(large.get(), 3);
    // Same size and pattern seed as large, so it stands for large as it was before the read.
    auto before = ImageTest::makeImage(kFormatRGBA8, 12, 13);
    ImageTest::fillPattern(before.get(), 3);
    ASSERT_EQ(source->read(large.get(), 0, 0), ZUtils::kSuccess);
    EXPECT_TRUE(sameRows(large.get(), written.get(), 8, 0, 10));
    for (uint32_t row = 0; row < 13; ++row) {
        // Rows 0 to 9 skip the 32 bytes the read filled and compare the remaining 16; rows 10 to
        // 12 compare all 48.
        const uint32_t from = row < 10 ? 8 * 4 : 0;
        EXPECT_EQ(std::memcmp(large->getData() + row * large->getPitch() + from,
                              before->getData() + row * before->getPitch() + from, 12 * 4 - from),
                  0)
            << row;
    }
}

// A failed step ends the read: the next read starts from the first row.
TEST_P(StepwiseRead, AFailedStepEndsTheRead)
{
    auto image = ImageTest::makeImage(kFormatRGBA8, 8, 10);
    ASSERT_EQ(source->read(image.get(), 0, 5), ZUtils::kWorkNotFinished);
    // One texel too narrow for the 8-texel rows, which makes the second step fail.
    auto narrow = ImageTest::makeImage(kFormatRGBA8, 7, 10);
    EXPECT_LT(source->read(narrow.get(), 0, 5), 0);
    // A new image tells the two outcomes apart: a continued read would fill rows 5 to 9 and leave
    // 0 to 4 zero.
    auto fresh = ImageTest::makeImage(kFormatRGBA8, 8, 10);
    ASSERT_EQ(source->read(fresh.get(), 0, 5), ZUtils::kWorkNotFinished);
    EXPECT_TRUE(sameRows(fresh.get(), written.get(), 8, 0, 5));
    EXPECT_TRUE(zeroRows(fresh.get(), 5, 10));
    EXPECT_EQ(source->read(fresh.get(), 1, 0), ZUtils::kFailure) << "one level only";
}

INSTANTIATE_TEST_SUITE_P(FileTypes, StepwiseRead, testing::Values("png", "j2k"));

class CubeSource : public testing::Test {
protected:
    // Six 4 x 4 faces, each of its own pattern, as sources.
    void SetUp() override
    {
        for (uint32_t i = 0; i < 6; ++i) {
            faces[i] = ImageTest::makeImage(kFormatRGBA8, 4, 4);
            // Seeds 1 to 6 differ, so a face delivered in place of another would show.
            ImageTest::fillPattern(faces[i].get(), i + 1);
            std::string path = folder / ("face" + std::to_string(i) + ".png");
            ASSERT_EQ(ImageTest::writeImage(path, faces[i].get()), ZUtils::kSuccess);
            sources[i] = ImageTest::openSource(path);
            ASSERT_TRUE(sources[i]);
        }
        // Both are interfaces of the one cube object: faces set through setup are read through
        // multi and cube.
        ASSERT_EQ(setup.query(cube.get()), ZUtils::kSuccess);
        ASSERT_EQ(multi.query(cube.get()), ZUtils::kSuccess);
    }

    ZTest::TempFolder folder;
    ZUtils::Ptr<Image> faces[6];
    ZUtils::Ptr<Source> sources[6];
    ZUtils::Ptr<Source> cube{kCLSIDCubeSource};
    ZUtils::Ptr<CubeFaces> setup;
    ZUtils::Ptr<MultiSource> multi;
};

TEST_F(CubeSource, ReadsEachFaceStepwise)
{
    for (uint32_t i = 0; i < 6; ++i)
        ASSERT_EQ(setup->setFace(i, sources[i].get()), ZUtils::kSuccess);
    // Face indices run from 0 to 5; the refused call leaves the six faces set, as the cube is
    // still ready below.
    EXPECT_EQ(setup->setFace(6, sources[0].get()), ZUtils::kFailure);
    ASSERT_TRUE(cube->isReady());
    EXPECT_EQ(cube->getSourceFlags(), kSourceCubeMap);
    EXPECT_EQ(multi->getFaceCount(), 6u);
    EXPECT_EQ(cube->getWidth(), 4u);
    EXPECT_EQ(multi->getFaceLevelCount(5), 1u);

    for (uint32_t i = 0; i < 6; ++i) {
        auto image = ImageTest::makeImage(kFormatRGBA8, 4, 4);
        // Four rows in steps of three: three rows, then the last one.
        ASSERT_EQ(multi->read(image.get(), i, 0, 3), ZUtils::kWorkNotFinished) << i;
        ASSERT_EQ(multi->read(image.get(), i, 0, 3), ZUtils::kSuccess) << i;
        EXPECT_TRUE(ImageTest::sameTexels(image.get(), faces[i].get())) << i;
    }
    auto image = ImageTest::makeImage(kFormatRGBA8, 4, 4);
    EXPECT_LT(multi->read(image.get(), 6, 0, 0), 0);
    EXPECT_EQ(multi->getFaceWidth(6), 0u);
    ASSERT_EQ(cube->read(image.get(), 0, 0), ZUtils::kSuccess) << "as a plain source: the first face";
    EXPECT_TRUE(ImageTest::sameTexels(image.get(), faces[0].get()));
}

// A cube is ready only with all six faces square and of one size and format.
TEST_F(CubeSource, IsNotReadyWithAMissingOrMismatchedFace)
{
    for (uint32_t i = 0; i < 5; ++i)
        setup->setFace(i, sources[i].get());
    EXPECT_FALSE(cube->isReady());
    EXPECT_FALSE(multi->isFaceReady(5));

    // Each odd image breaks one rule: this one is not square, the next is 4 x 4 but RGB8 among
    // RGBA8 faces.
    auto wide = ImageTest::makeImage(kFormatRGBA8, 8, 4);
    ASSERT_EQ(ImageTest::writeImage(folder / "wide.png", wide.get()), ZUtils::kSuccess);
    auto other = ImageTest::makeImage(kFormatRGB8, 4, 4);
    ASSERT_EQ(ImageTest::writeImage(folder / "rgb.png", other.get()), ZUtils::kSuccess);
    for (const char* name : {"wide.png", "rgb.png"}) {
        ZUtils::Ptr<Source> odd = ImageTest::openSource(folder / name);
        ASSERT_TRUE(odd);
        setup->setFace(5, odd.get());
        EXPECT_FALSE(cube->isReady()) << name;
    }
    // Readiness follows the faces now set: replacing the odd one is enough, without setting the
    // other five again.
    setup->setFace(5, sources[5].get());
    EXPECT_TRUE(cube->isReady());
}

} // namespace
