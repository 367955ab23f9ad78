// The callout picture: the fill shaded from bottom to top, the outline, the rounded
// corners and the arrows, as tables of pixels; boxes smaller than their pieces and
// missing pieces; and the picture found by name and queued into a draw block.
#include <gtest/gtest.h>

#include <cmath>

#include "UIDrawBlockImpl.h"
#include "uiframetest/CalloutFrameImages.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "ztest/TestSupport.h"

namespace {

using UIFrameTest::PieceDatabase;
using UIFrameTest::testPieces;
using ZImageTools::Texel;
using ZUtils::Ptr;

const ZMath::Vec3<float> kColourA(0.05f, 0.05f, 0.05f);
const ZMath::Vec3<float> kColourB(0.3f, 0.3f, 0.3f);
constexpr float kOpacity = 0.6f;
constexpr float kEdge = 0.1f;
// The picture is kept in bytes.
constexpr float kByte = 1.0f / 255.0f;

// The fill's grey at row y of a picture 10 rows high.
float fill(int y)
{
    return 0.05f + 0.25f * float(y) / 10.0f;
}

struct PixelCase {
    const char* what;
    uint32_t x, y;
    Texel expected;
};

void expectPixels(ZImageTools::Image* image, const std::vector<PixelCase>& cases)
{
    ASSERT_TRUE(image);
    Ptr<ZImageTools::PixelFormat> format;
    image->getPixelFormat(format.put());
    for (const PixelCase& c : cases) {
        const Texel got = format->readPixel(image, c.x, c.y);
        EXPECT_NEAR(got.r, c.expected.r, kByte) << c.what;
        EXPECT_NEAR(got.g, c.expected.g, kByte) << c.what;
        EXPECT_NEAR(got.b, c.expected.b, kByte) << c.what;
        EXPECT_NEAR(got.a, c.expected.a, kByte) << c.what;
    }
}

TEST(CalloutFrame, WithoutArrowsTheBoxFillsThePictureWithItsOutlineAndCorners)
{
    auto image = HV::composeCalloutFrame(testPieces(), 12, 10, kColourA, kColourB, kOpacity, kEdge, {});
    const float outlineBottom = fill(0) * 0.9f + 0.1f;
    const float outlineTop = fill(9) * 0.9f + 0.1f;
    const float cornerRed = fill(0) * 0.9f;
    expectPixels(
        image.get(),
        {
            {"bottom-left corner, cut", 0, 0, {cornerRed, cornerRed, cornerRed + 0.1f, 0}},
            {"bottom-left corner piece", 1, 0, {cornerRed, cornerRed, cornerRed + 0.1f, kOpacity}},
            {"bottom-right corner, cut", 11, 0, {cornerRed, cornerRed, cornerRed + 0.1f, 0}},
            {"top-left corner, cut", 0, 9, {fill(9) * 0.9f, fill(9) * 0.9f, fill(9) * 0.9f + 0.1f, 0}},
            {"top-right corner, cut", 11, 9, {fill(9) * 0.9f, fill(9) * 0.9f, fill(9) * 0.9f + 0.1f, 0}},
            {"bottom outline", 5, 0, {outlineBottom, outlineBottom, outlineBottom, kOpacity}},
            {"top outline", 5, 9, {outlineTop, outlineTop, outlineTop, kOpacity}},
            {"left outline", 0, 5, {fill(5) * 0.9f + 0.1f, fill(5) * 0.9f + 0.1f, fill(5) * 0.9f + 0.1f, kOpacity}},
        });
}

TEST(CalloutFrame, TheFillIsShadedFromTheBottomRowUp)
{
    auto image = HV::composeCalloutFrame(testPieces(), 12, 10, kColourA, kColourB, kOpacity, kEdge, {});
    std::vector<PixelCase> column;
    for (uint32_t y = 1; y <= 8; ++y)
        column.push_back({"inside", 5, y, {fill(int(y)), fill(int(y)), fill(int(y)), kOpacity}});
    expectPixels(image.get(), column);
}

TEST(CalloutFrame, ABottomArrowHangsBelowTheBoxInTheMiddle)
{
    HV::CalloutArrows arrows;
    arrows.bottom = true;
    auto image = HV::composeCalloutFrame(testPieces(), 12, 10, kColourA, kColourB, kOpacity, kEdge, arrows);
    // The box starts at row 2; the arrow covers columns 3 to 6 of rows 0 to 2.
    expectPixels(
        image.get(),
        {
            {"beside the arrow", 0, 0, {0, 0, 0, 0}},
            {"beside the arrow, row 1", 10, 1, {0, 0, 0, 0}},
            {"the tip row is cut", 4, 0, {fill(0) * 0.9f, fill(0) * 0.9f + 0.1f, fill(0) * 0.9f, 0}},
            {"the arrow one row out", 4, 1, {fill(1) * 0.9f, fill(1) * 0.9f + 0.1f, fill(1) * 0.9f, kOpacity}},
            {"the arrow's cut side", 3, 1, {fill(1) * 0.9f, fill(1) * 0.9f + 0.1f, fill(1) * 0.9f, 0}},
            {"where the arrow joins the box", 5, 2, {fill(2) * 0.9f, fill(2) * 0.9f + 0.1f, fill(2) * 0.9f, kOpacity}},
            {"the box's lower outline",
             8,
             2,
             {fill(2) * 0.9f + 0.1f, fill(2) * 0.9f + 0.1f, fill(2) * 0.9f + 0.1f, kOpacity}},
        });
}

TEST(CalloutFrame, ASideArrowPointsOutOfItsSide)
{
    struct Case {
        const char* side;
        HV::CalloutArrows arrows;
        uint32_t tipX, tipY;       // the arrow's row one pixel short of its tip, middle
        uint32_t besideX, besideY; // outside the box beside the arrow
    };
    // 12 x 20 picture: the right arrow is centred on the right edge, the left one
    // hangs 10 rows below the top; the top arrow is centred on the top edge.
    const Case cases[] = {
        {"right", {false, true, false, false}, 10, 9, 11, 2},
        {"left", {true, false, false, false}, 1, 7, 0, 2},
        {"top", {false, false, true, false}, 5, 18, 0, 19},
    };
    for (const Case& c : cases) {
        auto image = HV::composeCalloutFrame(testPieces(), 12, 20, kColourA, kColourB, kOpacity, kEdge, c.arrows);
        ASSERT_TRUE(image) << c.side;
        Ptr<ZImageTools::PixelFormat> format;
        image->getPixelFormat(format.put());
        const Texel tip = format->readPixel(image.get(), c.tipX, c.tipY);
        EXPECT_NEAR(tip.a, kOpacity, kByte) << c.side;
        EXPECT_NEAR(tip.g - tip.r, 0.1f, 2 * kByte) << "the arrow's green outline: " << c.side;
        EXPECT_EQ(format->readPixel(image.get(), c.besideX, c.besideY).a, 0.0f) << c.side;
    }
}

// A box smaller than its pieces, and a left arrow whose place lies below the picture,
// write only the pixels inside the picture.
TEST(CalloutFrame, ATinyBoxKeepsItsPiecesInsideThePicture)
{
    for (uint32_t size : {1u, 2u, 5u}) {
        HV::CalloutArrows all{true, true, true, true};
        EXPECT_TRUE(HV::composeCalloutFrame(testPieces(), size, size, kColourA, kColourB, kOpacity, kEdge, all))
            << size;
    }
}

TEST(CalloutFrame, AMissingPieceGivesNoPicture)
{
    HV::CalloutPieces pieces = testPieces();
    pieces.arrowAlpha = nullptr;
    EXPECT_FALSE(HV::composeCalloutFrame(pieces, 12, 10, kColourA, kColourB, kOpacity, kEdge, {}));
}

TEST(CalloutFrame, IsQueuedAsOneQuadOfTheUnroundedSize)
{
    auto block = ZUtils::make<HV::UIDrawBlockImpl>();
    HV::drawCalloutFrame(block.get(), {10, 20}, {100.7f, 30}, kColourA, kColourB, kOpacity, kEdge, false, false, false,
                         true);
    EXPECT_TRUE(block->texturedModels().empty()) << "no pieces, no picture";

    PieceDatabase database;
    HV::drawCalloutFrame(block.get(), {10, 20}, {100.7f, 30}, kColourA, kColourB, kOpacity, kEdge, false, false, false,
                         true);
    ASSERT_EQ(block->texturedModels().size(), 1u);
    const auto& model = block->texturedModels()[0];
    EXPECT_EQ(model.triangles.size(), 2u);
    float right = 0;
    for (const auto& vertex : model.vertices)
        right = std::max(right, vertex.position.x);
    EXPECT_FLOAT_EQ(right, 110.7f);

    // The texture holds the picture as PNG, 100 pixels wide.
    Ptr<ZRender::MipMapTexture> texture;
    ASSERT_EQ(texture.query(model.texture.get()), ZUtils::kSuccess);
    Ptr<ZIO::MediaObject> level;
    ASSERT_EQ(texture->getLevel(0, level.put()), ZUtils::kSuccess);
    EXPECT_STREQ(level->mimeType(), "image/png");
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Source> source;
    ASSERT_EQ(uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid()), ZUtils::kSuccess);
    EXPECT_EQ(source->getWidth(), 100u);
    EXPECT_EQ(source->getHeight(), 30u);
}

} // namespace
