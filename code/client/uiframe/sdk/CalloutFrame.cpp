/*
 * Composes the callout picture on the processor and hands it to a draw block as a texture.
 * drawCalloutFrame takes the pieces from processPieces, has composeCalloutFrame paint the box and
 * lay the pieces over it through blendFramePiece, and wraps the result with frameTexture. The
 * pieces are the only state kept between calls; the picture and its texture are made anew for each
 * drawing. Within the composition the fill must come first, because the pieces mix into its
 * colours and scale down its opacity.
 */
#include "uiframe/CalloutFrame.h"

#include "zimagetools/ReadImage.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

// An inclusive rectangle of pixels; an empty one has its minimum above its maximum.
struct PixelRect {
    // The default maximum of -1 lies below the minimum of 0, so holds refuses every pixel; a side
    // without an arrow keeps this rectangle and claims no area.
    int32_t minX = 0, minY = 0, maxX = -1, maxY = -1;
    bool holds(int32_t x, int32_t y) const { return minX <= x && x <= maxX && minY <= y && y <= maxY; }
};

// Reads and writes the pixels of one image through its own format.
class Pixels {
public:
    // Keeps a bare pointer, so the image must outlive this object. A null image leaves the format
    // null and both sizes 0, and holds then answers false everywhere.
    explicit Pixels(ZImageTools::Image* image) : mImage(image)
    {
        if (image) {
            image->getPixelFormat(mFormat.put());
            mWidth = int32_t(image->getWidth());
            mHeight = int32_t(image->getHeight());
        }
    }
    bool holds(int32_t x, int32_t y) const { return mFormat && 0 <= x && x < mWidth && 0 <= y && y < mHeight; }
    // Neither read nor write checks its coordinates, and the cast turns a negative one into a huge
    // unsigned number, so callers ask holds first or loop within the image's size.
    ZImageTools::Texel read(int32_t x, int32_t y) { return mFormat->readPixel(mImage, uint32_t(x), uint32_t(y)); }
    void write(int32_t x, int32_t y, const ZImageTools::Texel& texel)
    {
        mFormat->writePixel(mImage, uint32_t(x), uint32_t(y), texel);
    }
    int32_t width() const { return mWidth; }
    int32_t height() const { return mHeight; }

private:
    ZImageTools::Image* mImage;
    ZUtils::Ptr<ZImageTools::PixelFormat> mFormat;
    int32_t mWidth = 0, mHeight = 0;
};

const char* const kPieceNames[4] = {"round-corner-border", "round-corner-alpha", "arrow-border", "arrow-alpha"};

// The process's pieces; each is looked for again while it is missing.
CalloutPieces& processPieces()
{
    static CalloutPieces pieces;
    // The slots stand in the order of kPieceNames, since one index picks both; changing one list
    // alone would put a mask where an outline belongs. A slot once filled is not looked up again.
    ZUtils::Ptr<ZImageTools::Image>* slots[4] = {&pieces.cornerBorder, &pieces.cornerAlpha, &pieces.arrowBorder,
                                                 &pieces.arrowAlpha};
    for (int i = 0; i < 4; ++i)
        if (!*slots[i])
            *slots[i] = loadFrameImage(kPieceNames[i]);
    return pieces;
}

// The picture as PNG data in a memory clip, wrapped as a one-level texture.
ZUtils::Ptr<ZRender::Texture> frameTexture(ZImageTools::Image* image)
{
    ZStore::CClip clip;
    ZIO::CURIManager uris;
    ZRender::CMipMapTexture texture;
    if (!clip || !uris || !texture)
        return nullptr;
    clip->setMimeType("image/png");
    ZUtils::Ptr<ZImageTools::Destination> destination;
    uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid());
    if (destination)
        destination->write(image);
    texture->setLevelCount(1);
    texture->setLevel(0, clip.get());
    return ZUtils::Ptr<ZRender::Texture>(texture.get());
}

} // namespace

ZUtils::Ptr<ZImageTools::Image> loadFrameImage(const char* name)
{
    ZIO::CURIManager uris;
    if (!uris)
        return nullptr;
    ZUtils::Ptr<ZStore::Clip> clip;
    {
        // A missing piece is an expected outcome, so the nothing-found error is suppressed, but
        // only for the lookup: the scope closes before the clip is opened as an image.
        ZUtils::ErrorSuppression quiet(ZStore::kNothingFound);
        clip = ZStore::findNamedObject<ZStore::Clip>(name);
    }
    ZUtils::Ptr<ZImageTools::Source> source;
    if (!clip || ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Source::kIID, source.putVoid())))
        return nullptr;
    return ZImageTools::readWholeImage(source.get());
}

void blendFramePiece(ZImageTools::Image* frame, const Vec2i& target, ZImageTools::Image* border,
                     ZImageTools::Image* mask, float edge, const Vec2i& origin, const Vec2i& stepX, const Vec2i& stepY)
{
    Pixels framePixels(frame), borderPixels(border), maskPixels(mask);
    int32_t across = borderPixels.width(), up = borderPixels.height();
    // With a turned piece, i walks along the piece's rows and j along its columns, so the extents
    // swap: a 4 x 3 arrow covers 3 pixels across and 4 up.
    if (stepX.x == 0)
        std::swap(across, up);
    for (int32_t i = 0; i < across; ++i) {
        for (int32_t j = 0; j < up; ++j) {
            const int32_t px = target.x + i, py = target.y + j;
            const int32_t sx = origin.x + i * stepX.x + j * stepY.x, sy = origin.y + i * stepX.y + j * stepY.y;
            if (!framePixels.holds(px, py) || !borderPixels.holds(sx, sy) || !maskPixels.holds(sx, sy))
                continue;
            ZImageTools::Texel f = framePixels.read(px, py);
            const ZImageTools::Texel b = borderPixels.read(sx, sy);
            const ZImageTools::Texel m = maskPixels.read(sx, sy);
            // The outline's weight is its own opacity times the edge: 1.0 with an edge of 0.5
            // turns a red of 0.2 under an outline red of 1.0 into 0.6. The frame's opacity depends
            // on the mask alone, so where pieces overlap their masks multiply.
            const float t = b.a * edge;
            f.r = f.r * (1.0f - t) + b.r * t;
            f.g = f.g * (1.0f - t) + b.g * t;
            f.b = f.b * (1.0f - t) + b.b * t;
            f.a = f.a * m.a;
            framePixels.write(px, py, f);
        }
    }
}

ZUtils::Ptr<ZImageTools::Image> composeCalloutFrame(const CalloutPieces& pieces, uint32_t width, uint32_t height,
                                                    const ZMath::Vec3<float>& colourA,
                                                    const ZMath::Vec3<float>& colourB, float opacity, float edge,
                                                    const CalloutArrows& arrows)
{
    if (!pieces.complete() || width == 0 || height == 0)
        return nullptr;
    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!format || ZUtils::failed(format->createImage(width, height, image.put())) || !image)
        return nullptr;
    Pixels frame(image.get());
    const int32_t W = int32_t(width), H = int32_t(height);
    const int32_t c = int32_t(pieces.cornerBorder->getWidth());
    const int32_t aw = int32_t(pieces.arrowAlpha->getWidth()), ah = int32_t(pieces.arrowAlpha->getHeight());

    // The body gives up one pixel less than the arrow's depth on each arrow side, so the arrow's
    // row 0 lies on the body's border line. With a depth of 3 on the left, the body starts at
    // column 2 and the arrow covers columns 0 to 2.
    PixelRect body{0, 0, W - 1, H - 1};
    if (arrows.left)
        body.minX += ah - 1;
    if (arrows.right)
        body.maxX -= ah - 1;
    if (arrows.top)
        body.maxY -= ah - 1;
    if (arrows.bottom)
        body.minY += ah - 1;
    // Taken after the body has shrunk, so that arrows are centred on the body and not on the whole
    // picture: rows 2 to 19 give a middle of 10.
    const Vec2i mid((body.minX + body.maxX) / 2, (body.minY + body.maxY) / 2);

    PixelRect left, right, top, bottom;
    // The left arrow is not centred but hangs ten rows below the picture's top: with a height of
    // 40 and an arrow width of 4 it covers rows 26 to 29.
    if (arrows.left)
        left = {0, H - 10 - aw, ah - 1, H - 11};
    if (arrows.right)
        right = {W - ah, mid.y - aw / 2, W - 1, mid.y + aw / 2 - 1};
    if (arrows.top)
        top = {mid.x - aw / 2, H - ah, mid.x + aw / 2 - 1, H - 1};
    if (arrows.bottom)
        bottom = {mid.x - aw / 2, 0, mid.x + aw / 2 - 1, ah - 1};
    const PixelRect arrowRects[4] = {left, right, top, bottom};
    const PixelRect corners[4] = {{body.minX, body.minY, body.minX + c - 1, body.minY + c - 1},
                                  {body.maxX - c + 1, body.minY, body.maxX, body.minY + c - 1},
                                  {body.minX, body.maxY - c + 1, body.minX + c - 1, body.maxY},
                                  {body.maxX - c + 1, body.maxY - c + 1, body.maxX, body.maxY}};
    auto inArrow = [&](int32_t x, int32_t y) {
        for (const PixelRect& rect : arrowRects)
            if (rect.holds(x, y))
                return true;
        return false;
    };
    auto inCorner = [&](int32_t x, int32_t y) {
        for (const PixelRect& rect : corners)
            if (rect.holds(x, y))
                return true;
        return false;
    };

    // The fill, darker at the bottom, and the outline along the body's border.
    for (int32_t x = 0; x < W; ++x) {
        for (int32_t y = 0; y < H; ++y) {
            ZImageTools::Texel texel{0.0f, 0.0f, 0.0f, 0.0f};
            if (body.holds(x, y) || inArrow(x, y)) {
                // Dividing by the height and not by the height less one keeps the share below 1,
                // so the top row only comes close to colourB: four rows get 0, 0.25, 0.5 and 0.75.
                const float share = float(y) / float(H);
                texel = {colourA.x + (colourB.x - colourA.x) * share, colourA.y + (colourB.y - colourA.y) * share,
                         colourA.z + (colourB.z - colourA.z) * share, opacity};
            }
            const bool onBorder =
                body.holds(x, y) && (x == body.minX || x == body.maxX || y == body.minY || y == body.maxY);
            // Arrow and corner areas are left out because their pieces bring their own outline; a
            // line drawn here would also cross the opening where an arrow joins the body.
            // Elsewhere the edge mixes in white: 0.2 with an edge of 0.5 becomes 0.6.
            if (onBorder && !inArrow(x, y) && !inCorner(x, y)) {
                texel.r = texel.r * (1.0f - edge) + edge;
                texel.g = texel.g * (1.0f - edge) + edge;
                texel.b = texel.b * (1.0f - edge) + edge;
            }
            frame.write(x, y, texel);
        }
    }

    ZImageTools::Image* cornerBorder = pieces.cornerBorder.get();
    ZImageTools::Image* cornerAlpha = pieces.cornerAlpha.get();
    struct Placement {
        Vec2i target, origin, stepX, stepY;
    };
    // One stored corner serves all four by mirroring: the origin is the piece pixel read for the
    // target's lower left, and a step of -1 reads backwards. For the bottom right with c = 3,
    // columns 2, 1, 0 are read, which puts the outer pixel at body.maxX.
    const Placement cornerPlacements[4] = {
        {{corners[0].minX, corners[0].minY}, {0, 0}, {1, 0}, {0, 1}},
        {{corners[1].minX, corners[1].minY}, {c - 1, 0}, {-1, 0}, {0, 1}},
        {{corners[2].minX, corners[2].minY}, {0, c - 1}, {1, 0}, {0, -1}},
        {{corners[3].minX, corners[3].minY}, {c - 1, c - 1}, {-1, 0}, {0, -1}},
    };
    for (const Placement& p : cornerPlacements)
        blendFramePiece(image.get(), p.target, cornerBorder, cornerAlpha, edge, p.origin, p.stepX, p.stepY);

    ZImageTools::Image* arrowBorder = pieces.arrowBorder.get();
    ZImageTools::Image* arrowAlpha = pieces.arrowAlpha.get();
    // Top and bottom keep the piece upright or flip its rows; left and right turn it by stepping
    // through its rows as i grows. The left one starts at row ah - 1, so the tip falls on column 0
    // and row 0 meets the body.
    const struct {
        bool wanted;
        PixelRect rect;
        Vec2i origin, stepX, stepY;
    } arrowPlacements[4] = {
        {arrows.top, top, {0, 0}, {1, 0}, {0, 1}},
        {arrows.bottom, bottom, {0, ah - 1}, {1, 0}, {0, -1}},
        {arrows.left, left, {0, ah - 1}, {0, -1}, {1, 0}},
        {arrows.right, right, {aw - 1, 0}, {0, 1}, {-1, 0}},
    };
    for (const auto& p : arrowPlacements)
        if (p.wanted)
            blendFramePiece(image.get(), Vec2i(p.rect.minX, p.rect.minY), arrowBorder, arrowAlpha, edge, p.origin,
                            p.stepX, p.stepY);
    return image;
}

// Asking also fetches pieces still missing, so the answer can change from false to true once their
// clips can be found.
bool hasCalloutFrame()
{
    return processPieces().complete();
}

void drawCalloutFrame(UIDrawBlock* block, const ZMath::Vec2<float>& position, const ZMath::Vec2<float>& size,
                      const ZMath::Vec3<float>& colourA, const ZMath::Vec3<float>& colourB, float opacity, float edge,
                      bool left, bool right, bool top, bool bottom)
{
    // Written as a negated comparison so that a NaN is refused too, before the casts below, which
    // are undefined for NaN and for values of -1 or less.
    if (!(size.x >= 1.0f) || !(size.y >= 1.0f))
        return;
    ZUtils::Ptr<ZImageTools::Image> image =
        composeCalloutFrame(processPieces(), uint32_t(size.x), uint32_t(size.y), colourA, colourB, opacity, edge,
                            CalloutArrows{left, right, top, bottom});
    if (!image)
        return;
    ZUtils::Ptr<ZRender::Texture> texture = frameTexture(image.get());
    if (!texture)
        return;
    // The quad keeps the untruncated size, so a width of 58.7 stretches a picture of 58 pixels
    // slightly.
    block->addTexturedRect(ZMath::Box2f(position.x, position.y, position.x + size.x, position.y + size.y),
                           ZMath::Box2f(0.0f, 0.0f, 1.0f, 1.0f), ZMath::Vec4f(1.0f, 1.0f, 1.0f, 1.0f), texture.get());
}

} // namespace HV
