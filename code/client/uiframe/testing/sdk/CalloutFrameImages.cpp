/*
 * Supplies the callout pieces for tests, either directly through testPieces or as named clips that
 * the normal lookup can find while a PieceDatabase is connected. Images already fetched by that
 * lookup stay with the process after the database has gone.
 */
#include "uiframetest/CalloutFrameImages.h"

#include <gtest/gtest.h>

#include "zio/URIManager.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zstoretest/MemoryDatabase.h"

namespace UIFrameTest {

namespace {

using ZImageTools::Texel;
using ZUtils::Ptr;

// A width x height image whose pixel (x, y) is texel(x, y).
template <class F>
Ptr<ZImageTools::Image> makeImage(uint32_t width, uint32_t height, F texel)
{
    Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    Ptr<ZImageTools::Image> image;
    EXPECT_EQ(format->createImage(width, height, image.put()), ZUtils::kSuccess);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            format->writePixel(image.get(), x, y, texel(x, y));
    return image;
}

} // namespace

HV::CalloutPieces testPieces()
{
    HV::CalloutPieces pieces;
    // The outlines are fully opaque, so the edge passed to the composition is their exact blend
    // weight, and blue against green tells which piece coloured a pixel.
    pieces.cornerBorder = makeImage(3, 3, [](uint32_t, uint32_t) { return Texel{0, 0, 1, 1}; });
    pieces.cornerAlpha = makeImage(3, 3, [](uint32_t x, uint32_t y) { return Texel{0, 0, 0, x + y == 0 ? 0.f : 1.f}; });
    pieces.arrowBorder = makeImage(4, 3, [](uint32_t, uint32_t) { return Texel{0, 1, 0, 1}; });
    pieces.arrowAlpha = makeImage(4, 3, [](uint32_t x, uint32_t y) {
        const bool solid = y == 0 || (y == 1 && (x == 1 || x == 2));
        return Texel{0, 0, 0, solid ? 1.f : 0.f};
    });
    return pieces;
}

PieceDatabase::PieceDatabase()
{
    // Opened first because store creates its clips in it. The names below must match those the
    // frame code looks up, or its set of pieces stays incomplete.
    mDatabase = ZStoreTest::openMemoryDatabase();
    const HV::CalloutPieces pieces = testPieces();
    store("round-corner-border", pieces.cornerBorder.get());
    store("round-corner-alpha", pieces.cornerAlpha.get());
    store("arrow-border", pieces.arrowBorder.get());
    store("arrow-alpha", pieces.arrowAlpha.get());
}

// The fatal checks need a function returning void, which a constructor cannot offer. A failed one
// leaves only this call, and the constructor goes on to the next piece.
void PieceDatabase::store(const char* name, ZImageTools::Image* image)
{
    Ptr<ZStore::Clip> clip;
    ASSERT_EQ(mDatabase->createObject(0, name, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid()),
              ZUtils::kSuccess);
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    Ptr<ZImageTools::Destination> destination;
    ASSERT_EQ(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid()),
              ZUtils::kSuccess);
    ASSERT_EQ(destination->write(image), ZUtils::kSuccess);
}

} // namespace UIFrameTest
