// The menu's pictures drawn by code:
//   writePicture                         a picture stored as a PNG clip
//   blend, fillRect, drawStroke          texels, rectangles and strokes
//   TextPainter, drawColumn              text in the menu's font
//   writeTick, writeCloseButton          the 32 x 32 marks
//   writeHelpScreen, writeSplashScreen,  the large pictures
//   writePoweredBy
//   writeCalloutPieces                   the callout frame's corner and arrow
//   writeSliderPictures                  the slider's rail, notch and handle
//   writeTopographyKey, writeFooter      the topography's key, the sign-in footer
#include "MenuPictures.h"

#include <math.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Font.h"
#include "zscenetools/FontCreator.h"
#include "zstore/Clip.h"
#include "zstore/Database.h"

namespace DemoPlanet {

bool writePicture(ZStore::Database* database, const char* name, ZImageTools::Image* image)
{
    // Stored bottom row first: a textured rectangle of the menu samples v = 1 at its top.
    const uint32_t pitch = image->getPitch(), height = image->getHeight();
    std::vector<uint8_t> row(pitch);
    for (uint32_t y = 0; y < height / 2; ++y) {
        uint8_t* top = image->getData() + size_t(y) * pitch;
        uint8_t* bottom = image->getData() + size_t(height - 1 - y) * pitch;
        memcpy(row.data(), top, pitch);
        memcpy(top, bottom, pitch);
        memcpy(bottom, row.data(), pitch);
    }
    ZUtils::Ptr<ZStore::Clip> clip;
    if (ZUtils::failed(database->createObject(0, name, ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid())) ||
        !clip)
        return false;
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    return uris &&
           ZUtils::succeeded(
               uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid())) &&
           ZUtils::succeeded(destination->write(image));
}

namespace {

// The pictures' side, and where their parts lie as they are drawn upright (stored
// bottom row first, the upright top-left is the stored lower-left): the part of the
// help picture the page shows; the splash picture's sky over its title's rows.
constexpr uint32_t kSide = 1024;
constexpr uint32_t kShownWidth = 893;
constexpr uint32_t kShownHeight = 670;
constexpr uint32_t kShownTop = 0;
constexpr uint32_t kSplashSkyRows = 612;
constexpr uint32_t kSplashTitleRows = 410;
constexpr uint32_t kSplashTitleTop = kSide - kSplashTitleRows;

struct Colour {
    float r, g, b, a;
};
constexpr Colour kPanel = {0.04f, 0.07f, 0.13f, 1.0f};
constexpr Colour kRule = {0.95f, 0.55f, 0.1f, 1.0f}; // the logo's colour
constexpr Colour kTitle = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kInput = {1.0f, 0.78f, 0.45f, 1.0f};
constexpr Colour kMeaning = {0.85f, 0.88f, 0.92f, 1.0f};

// What a person does and what it does, as the explorer answers it.
struct HelpLine {
    const char* input;
    const char* meaning;
};
constexpr HelpLine kMouse[] = {
    {"Left drag", "turn around the body"}, {"Middle drag", "look around"},
    {"Middle click", "recentre the view"}, {"Wheel", "nearer (away) or farther"},
    {"Click", "fly to what was clicked"},  {"Right click", "open the page of a place"},
    {"Logo", "open the main menu"},
};
constexpr HelpLine kKeys[] = {
    {"F1", "show or hide this page"},      {"Space", "play the next attract shot"},
    {"C, X, Z", "held: turn, look, zoom"}, {"R", "reset the view"},
    {"F", "pause the dinosaurs"},          {"Q", "quit"},
};

// Blends the colour over the texel with the coverage as its weight.
void blend(ZImageTools::Image* image, int x, int y, const Colour& colour, float coverage)
{
    if (x < 0 || y < 0 || uint32_t(x) >= image->getWidth() || uint32_t(y) >= image->getHeight() || coverage <= 0.0f)
        return;
    uint8_t* texel = image->getData() + size_t(y) * image->getPitch() + size_t(x) * 4;
    const float a = std::min(1.0f, coverage) * colour.a;
    const float under = float(texel[3]) / 255.0f;
    const float out = a + under * (1.0f - a);
    const float channels[3] = {colour.r, colour.g, colour.b};
    for (int c = 0; c < 3; ++c) {
        const float mixed = (channels[c] * a + float(texel[c]) / 255.0f * under * (1.0f - a)) / std::max(out, 1e-6f);
        texel[c] = uint8_t(lroundf(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    texel[3] = uint8_t(lroundf(out * 255.0f));
}

void fillRect(ZImageTools::Image* image, int left, int top, int width, int height, const Colour& colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            blend(image, x, y, colour, 1.0f);
}

// Text in the font the font creator makes from the menu's TrueType file, its glyphs
// scaled from the size they were rendered at to the size asked.
class TextPainter {
public:
    bool load()
    {
        static constexpr ZScene::CodePointRange kPrintable[] = {{32, 126}, {0, 0}};
        ZScene::CFontCreator creator;
        if (!creator ||
            ZUtils::failed(creator->createFont(Z_HELP_FONT_FILE, "help", mFont.put(), 512, 1, 1, kPrintable)) || !mFont)
            return false;
        ZUtils::Ptr<ZRender::Texture> texture;
        ZUtils::Ptr<ZRender::MipMapTexture> levels;
        ZUtils::Ptr<ZIO::MediaObject> level;
        ZIO::CURIManager uris;
        ZUtils::Ptr<ZImageTools::Source> source;
        ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
        if (ZUtils::failed(mFont->getTexture(texture.put())) || !texture ||
            ZUtils::failed(levels.query(texture.get())) || ZUtils::failed(levels->getLevel(0, level.put())) || !level ||
            !uris || !rgba ||
            ZUtils::failed(uris->createMediaHandler(level.get(), ZImageTools::Source::kIID, source.putVoid())) ||
            !source)
            return false;
        mWidth = source->getWidth();
        mHeight = source->getHeight();
        return mWidth > 0 && mHeight > 0 && ZUtils::succeeded(rgba->createImage(mWidth, mHeight, mGlyphs.put())) &&
               ZUtils::succeeded(source->read(mGlyphs.get(), 0, mHeight));
    }

    // The text's advance at the pixel size.
    float width(const char* text, float pixels) const
    {
        ZScene::TextBounds bounds;
        mFont->measureText(text, bounds);
        return bounds.advanceExtent.x * pixels;
    }

    // Draws one line of printable ASCII with its pen starting at (x, baseline).
    void draw(ZImageTools::Image* image, float x, float baseline, float pixels, const char* text,
              const Colour& colour) const
    {
        uint32_t previous = 0;
        for (const char* c = text; *c; ++c) {
            const uint32_t code = uint8_t(*c);
            ZMath::Vec2<float> kerning(0.0f, 0.0f);
            if (previous && mFont->getKerning(previous, code, kerning))
                x += kerning.x * pixels;
            ZScene::GlyphMetrics metrics;
            ZScene::GlyphImage cell;
            if (mFont->getGlyph(code, metrics, cell, true))
                drawGlyph(image, x, baseline, pixels, metrics, cell, colour);
            x += metrics.advance.x * pixels;
            previous = code;
        }
    }

private:
    // The glyph's coverage at a point of the glyph image, in texels, read bilinearly
    // from the texels of its cell only (its neighbours lie a texel away).
    float coverage(float u, float v, const int cell[4]) const
    {
        const int u0 = int(floorf(u)), v0 = int(floorf(v));
        const float fu = u - float(u0), fv = v - float(v0);
        auto at = [&](int x, int y) {
            if (x < cell[0] || y < cell[1] || x >= cell[2] || y >= cell[3])
                return 0.0f;
            return float(mGlyphs->getData()[size_t(y) * mGlyphs->getPitch() + size_t(x) * 4 + 3]) / 255.0f;
        };
        return (at(u0, v0) * (1.0f - fu) + at(u0 + 1, v0) * fu) * (1.0f - fv) +
               (at(u0, v0 + 1) * (1.0f - fu) + at(u0 + 1, v0 + 1) * fu) * fv;
    }

    void drawGlyph(ZImageTools::Image* image, float x, float baseline, float pixels,
                   const ZScene::GlyphMetrics& metrics, const ZScene::GlyphImage& cell, const Colour& colour) const
    {
        const float left = x + metrics.extentMin.x * pixels, right = x + metrics.extentMax.x * pixels;
        const float top = baseline - metrics.extentMax.y * pixels, bottom = baseline - metrics.extentMin.y * pixels;
        if (right <= left || bottom <= top)
            return;
        const float u0 = cell.min.x * float(mWidth), u1 = cell.max.x * float(mWidth);
        const float v0 = cell.min.y * float(mHeight), v1 = cell.max.y * float(mHeight);
        const int texels[4] = {int(lroundf(u0)), int(lroundf(v0)), int(lroundf(u1)), int(lroundf(v1))};
        for (int py = int(floorf(top)); py <= int(ceilf(bottom)); ++py)
            for (int px = int(floorf(left)); px <= int(ceilf(right)); ++px) {
                // The texel centre's place in the glyph's cell, its texels centred too.
                const float s = (float(px) + 0.5f - left) / (right - left);
                const float t = (float(py) + 0.5f - top) / (bottom - top);
                blend(image, px, py, colour, coverage(u0 + s * (u1 - u0) - 0.5f, v0 + t * (v1 - v0) - 0.5f, texels));
            }
    }

    ZUtils::Ptr<ZScene::Font> mFont;
    ZUtils::Ptr<ZImageTools::Image> mGlyphs;
    uint32_t mWidth = 0, mHeight = 0;
};

// One column of the page: its heading over a rule, then each input beside its meaning.
void drawColumn(ZImageTools::Image* image, const TextPainter& text, float left, float top, const char* heading,
                const HelpLine* lines, size_t count)
{
    text.draw(image, left, top + 24.0f, 26.0f, heading, kTitle);
    fillRect(image, int(left), int(top + 36.0f), 390, 2, kRule);
    float baseline = top + 80.0f;
    for (size_t i = 0; i < count; ++i, baseline += 40.0f) {
        text.draw(image, left, baseline, 19.0f, lines[i].input, kInput);
        text.draw(image, left + 125.0f, baseline, 19.0f, lines[i].meaning, kMeaning);
    }
}

// A transparent picture of width x height.
ZUtils::Ptr<ZImageTools::Image> emptyPicture(uint32_t width, uint32_t height)
{
    ZUtils::Ptr<ZImageTools::PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!rgba || ZUtils::failed(rgba->createImage(width, height, image.put())) || !image)
        return nullptr;
    memset(image->getData(), 0, size_t(image->getPitch()) * height);
    return image;
}

// A transparent square picture, of the large pictures' side unless another is given.
ZUtils::Ptr<ZImageTools::Image> emptyPicture(uint32_t side = kSide)
{
    return emptyPicture(side, side);
}

// A straight stroke of the width between two points (texel units, y down), round at
// its ends, its edge smoothed over a texel.
void drawStroke(ZImageTools::Image* image, ZMath::Vec2<float> from, ZMath::Vec2<float> to, float width,
                const Colour& colour)
{
    const ZMath::Vec2<float> along = to - from;
    const float lengthSquared = along.x * along.x + along.y * along.y;
    for (uint32_t y = 0; y < image->getHeight(); ++y)
        for (uint32_t x = 0; x < image->getWidth(); ++x) {
            const ZMath::Vec2<float> at(float(x) + 0.5f, float(y) + 0.5f);
            const ZMath::Vec2<float> fromStart = at - from;
            const float t = std::clamp((fromStart.x * along.x + fromStart.y * along.y) / lengthSquared, 0.0f, 1.0f);
            const ZMath::Vec2<float> off(fromStart.x - along.x * t, fromStart.y - along.y * t);
            blend(image, int(x), int(y), colour, width / 2.0f + 0.5f - sqrtf(off.x * off.x + off.y * off.y));
        }
}

// The small pictures' side; the menu draws them 20 pixels square.
constexpr uint32_t kMarkSide = 32;

// A checked button's tick, in the logo's colour.
bool writeTick(ZStore::Database* database)
{
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture(kMarkSide);
    if (!image)
        return false;
    drawStroke(image.get(), {7.0f, 17.0f}, {13.0f, 24.0f}, 4.5f, kRule);
    drawStroke(image.get(), {13.0f, 24.0f}, {25.0f, 8.0f}, 4.5f, kRule);
    return writePicture(database, "ui-tick", image.get());
}

// A window's close button: a white cross in a thin frame.
bool writeCloseButton(ZStore::Database* database)
{
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture(kMarkSide);
    if (!image)
        return false;
    const float low = 3.0f, high = float(kMarkSide) - 3.0f;
    const ZMath::Vec2<float> corners[4] = {{low, low}, {high, low}, {high, high}, {low, high}};
    for (int side = 0; side < 4; ++side)
        drawStroke(image.get(), corners[side], corners[(side + 1) % 4], 1.5f, kMeaning);
    drawStroke(image.get(), {10.0f, 10.0f}, {22.0f, 22.0f}, 3.0f, kTitle);
    drawStroke(image.get(), {22.0f, 10.0f}, {10.0f, 22.0f}, 3.0f, kTitle);
    return writePicture(database, "ui-close-btn", image.get());
}

// A repeatable hash of a texel's place in [0, 1).
float hash(uint32_t x, uint32_t y)
{
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xFFFFFFu) / float(0x1000000);
}

// The splash's sky: black with faint stars, and the planet's limb rising at the foot,
// lit blue with a thin bright rim.
void drawSplashSky(ZImageTools::Image* image)
{
    const float centreX = float(kSide) / 2.0f, centreY = float(kSplashSkyRows) + 1900.0f, radius = 2000.0f;
    for (uint32_t y = 0; y < kSplashSkyRows; ++y)
        for (uint32_t x = 0; x < kSide; ++x) {
            const float dx = float(x) + 0.5f - centreX, dy = float(y) + 0.5f - centreY;
            const float above = sqrtf(dx * dx + dy * dy) - radius; // pixels above the limb
            Colour colour = {0.0f, 0.0f, 0.0f, 1.0f};
            const float star = hash(x, y);
            // No star behind the title, which the title's picture covers.
            const bool behindTitle = fabsf(float(x) - centreX) < 320.0f && y > 200 && y < 420;
            if (star > 0.9985f && above > 40.0f && !behindTitle) {
                const float light = (star - 0.9985f) / 0.0015f;
                colour = {0.5f + 0.5f * light, 0.5f + 0.5f * light, 0.55f + 0.45f * light, 1.0f};
            }
            if (above < 0.0f) {
                const float depth = std::min(1.0f, -above / 60.0f);
                colour = {0.05f + 0.1f * (1.0f - depth), 0.12f + 0.2f * (1.0f - depth), 0.3f + 0.25f * (1.0f - depth),
                          1.0f};
            } else if (above < 45.0f) {
                const float glow = expf(-above / 12.0f);
                colour = {std::max(colour.r, 0.35f * glow), std::max(colour.g, 0.6f * glow),
                          std::max(colour.b, 1.0f * glow), 1.0f};
            }
            blend(image, int(x), int(y), colour, 1.0f);
        }
}

bool writeHelpScreen(ZStore::Database* database, const TextPainter& text)
{
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture();
    if (!image)
        return false;
    const float top = float(kShownTop);
    fillRect(image.get(), 0, int(kShownTop), int(kShownWidth), int(kShownHeight), kPanel);
    fillRect(image.get(), 0, int(kShownTop), int(kShownWidth), 4, kRule);
    const char* title = "Exploring the planet";
    text.draw(image.get(), (float(kShownWidth) - text.width(title, 36.0f)) / 2.0f, top + 70.0f, 36.0f, title, kTitle);
    const char* lead = "Fly anywhere from orbit down to the ground with the mouse and the keys.";
    text.draw(image.get(), (float(kShownWidth) - text.width(lead, 18.0f)) / 2.0f, top + 110.0f, 18.0f, lead, kMeaning);
    drawColumn(image.get(), text, 40.0f, top + 160.0f, "Mouse", kMouse, std::size(kMouse));
    drawColumn(image.get(), text, 463.0f, top + 160.0f, "Keys", kKeys, std::size(kKeys));
    const char* footer = "Press F1 again or click \"< Help\" to go back.";
    text.draw(image.get(), (float(kShownWidth) - text.width(footer, 18.0f)) / 2.0f, top + float(kShownHeight) - 40.0f,
              18.0f, footer, kMeaning);
    return writePicture(database, "ui-help-screen", image.get());
}

bool writeSplashScreen(ZStore::Database* database, const TextPainter& text)
{
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture();
    if (!image)
        return false;
    drawSplashSky(image.get());
    const char* name = "Halvoran";
    const float middle = float(kSplashTitleTop) + float(kSplashTitleRows) / 2.0f;
    text.draw(image.get(), (float(kSide) - text.width(name, 120.0f)) / 2.0f, middle + 20.0f, 120.0f, name, kTitle);
    fillRect(image.get(), 312, int(middle + 50.0f), 400, 3, kRule);
    const char* line = "A living planet, from orbit to the ground";
    text.draw(image.get(), (float(kSide) - text.width(line, 26.0f)) / 2.0f, middle + 95.0f, 26.0f, line, kMeaning);
    return writePicture(database, "ui-splash-screen", image.get());
}

// The credits' mark of the engine the program runs on, 256 texels square: its initial
// in the logo's orange between "Powered by" and "engine".
bool writePoweredBy(ZStore::Database* database, const TextPainter& text)
{
    constexpr uint32_t side = 256;
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture(side);
    if (!image)
        return false;
    const float middle = float(side) / 2.0f;
    const char* over = "Powered by";
    const char* under = "engine";
    text.draw(image.get(), middle - text.width(over, 26.0f) / 2.0f, 40.0f, 26.0f, over, kMeaning);
    text.draw(image.get(), middle - text.width("Z", 150.0f) / 2.0f, 190.0f, 150.0f, "Z", kRule);
    text.draw(image.get(), middle - text.width(under, 26.0f) / 2.0f, 236.0f, 26.0f, under, kMeaning);
    return writePicture(database, "ui-powered-by-z", image.get());
}

// The coverage of a disc's edge at a distance from its centre, smoothed over a texel.
float discCoverage(float distance, float radius)
{
    return std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
}

// The callout frame's pieces, which the frame composes at a box's size: the rounded
// corner (its outer corner at the stored pixel (0, 0), the picture stored bottom row
// first, so drawn here as the lower-left corner) and the arrow on a top side (its row
// joining the box at the bottom, its tip at the top), each as a white outline whose
// opacity is the outline's and an opacity mask of the same size.
constexpr int kCornerSide = 8;
constexpr int kArrowWidth = 16, kArrowHeight = 10;
constexpr Colour kOutline = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kOpaque = {0.0f, 0.0f, 0.0f, 1.0f};

bool writeCalloutPieces(ZStore::Database* database)
{
    ZUtils::Ptr<ZImageTools::Image> cornerBorder = emptyPicture(kCornerSide, kCornerSide);
    ZUtils::Ptr<ZImageTools::Image> cornerAlpha = emptyPicture(kCornerSide, kCornerSide);
    ZUtils::Ptr<ZImageTools::Image> arrowBorder = emptyPicture(kArrowWidth, kArrowHeight);
    ZUtils::Ptr<ZImageTools::Image> arrowAlpha = emptyPicture(kArrowWidth, kArrowHeight);
    if (!cornerBorder || !cornerAlpha || !arrowBorder || !arrowAlpha)
        return false;
    // The corner's arc about the point kCornerSide in from both outer edges (upright,
    // the outer corner at the lower left).
    const float radius = float(kCornerSide) - 0.5f;
    for (int y = 0; y < kCornerSide; ++y)
        for (int x = 0; x < kCornerSide; ++x) {
            const float dx = float(kCornerSide) - (float(x) + 0.5f);
            const float dy = (float(y) + 0.5f);
            const float distance = sqrtf(dx * dx + dy * dy);
            blend(cornerAlpha.get(), x, y, kOpaque, discCoverage(distance, radius));
            blend(cornerBorder.get(), x, y, kOutline,
                  std::min(discCoverage(distance, radius), 1.0f - discCoverage(distance, radius - 1.0f)));
        }
    // The arrow narrows from the box's side (upright, its lowest row) to its tip.
    for (int y = 0; y < kArrowHeight; ++y)
        for (int x = 0; x < kArrowWidth; ++x) {
            const float up = float(kArrowHeight - 1 - y) + 0.5f; // rows above the box's side
            const float half = float(kArrowWidth) / 2.0f * (1.0f - up / float(kArrowHeight));
            const float off = fabsf(float(x) + 0.5f - float(kArrowWidth) / 2.0f);
            const float inside = std::clamp(half - off + 0.5f, 0.0f, 1.0f);
            blend(arrowAlpha.get(), x, y, kOpaque, inside);
            blend(arrowBorder.get(), x, y, kOutline, std::min(inside, std::clamp(off - half + 1.5f, 0.0f, 1.0f)));
        }
    return writePicture(database, "round-corner-border", cornerBorder.get()) &&
           writePicture(database, "round-corner-alpha", cornerAlpha.get()) &&
           writePicture(database, "arrow-border", arrowBorder.get()) &&
           writePicture(database, "arrow-alpha", arrowAlpha.get());
}

// The slider's pictures, which the slider tints: its rail across the whole control (a
// dark groove with a lit lower lip, rounded at its ends), the marks of its notches (a
// ring) and its handle (a shiny knob lit from the upper left).
bool writeSliderPictures(ZStore::Database* database)
{
    constexpr uint32_t kRailWidth = 128, kRailHeight = 16;
    ZUtils::Ptr<ZImageTools::Image> rail = emptyPicture(kRailWidth, kRailHeight);
    ZUtils::Ptr<ZImageTools::Image> notch = emptyPicture(kMarkSide);
    ZUtils::Ptr<ZImageTools::Image> handle = emptyPicture(kMarkSide);
    if (!rail || !notch || !handle)
        return false;
    const float middle = float(kRailHeight) / 2.0f;
    for (uint32_t y = 0; y < kRailHeight; ++y)
        for (uint32_t x = 0; x < kRailWidth; ++x) {
            // Distance from the groove's spine, a line inset by its half height.
            const float px = std::clamp(float(x) + 0.5f, middle, float(kRailWidth) - middle);
            const float dx = float(x) + 0.5f - px, dy = float(y) + 0.5f - middle;
            const float distance = sqrtf(dx * dx + dy * dy);
            const float groove = discCoverage(distance, 3.0f);
            const float lip = discCoverage(distance, 4.5f) - groove;
            const float light = dy > 0.0f ? 1.0f : 0.45f;
            blend(rail.get(), int(x), int(y), {0.12f, 0.12f, 0.16f, 1.0f}, groove);
            blend(rail.get(), int(x), int(y), {light, light, light, 1.0f}, lip);
        }
    const float centre = float(kMarkSide) / 2.0f;
    for (uint32_t y = 0; y < kMarkSide; ++y)
        for (uint32_t x = 0; x < kMarkSide; ++x) {
            const float dx = float(x) + 0.5f - centre, dy = float(y) + 0.5f - centre;
            const float distance = sqrtf(dx * dx + dy * dy);
            blend(notch.get(), int(x), int(y), kTitle,
                  std::min(discCoverage(distance, 7.0f), 1.0f - discCoverage(distance, 4.5f)));
            // The knob's shade: bright toward the upper left, a highlight near it.
            const float hx = dx + 5.0f, hy = dy + 5.0f;
            const float shade = std::clamp(1.0f - sqrtf(hx * hx + hy * hy) / 24.0f, 0.25f, 1.0f);
            const float highlight = expf(-(hx * hx + hy * hy) / 12.0f);
            const float level = std::min(1.0f, shade + highlight);
            blend(handle.get(), int(x), int(y), {0.1f, 0.1f, 0.12f, 1.0f}, discCoverage(distance, 13.0f));
            blend(handle.get(), int(x), int(y), {level, level, level, 1.0f}, discCoverage(distance, 11.5f));
        }
    return writePicture(database, "ui-shiny-rail", rail.get()) &&
           writePicture(database, "ui-shiny-rail-notch", notch.get()) &&
           writePicture(database, "ui-shiny-handle", handle.get());
}

// The topography's key, 16 x 256 (the panel shows it at that size): the heights'
// colours from the deep sea at the foot through the coast, the lowlands and the hills
// to the snow of the highest peaks at the top, in a thin dark frame.
bool writeTopographyKey(ZStore::Database* database)
{
    constexpr uint32_t kWidth = 16, kHeight = 256;
    struct Stop {
        float at;
        Colour colour;
    };
    constexpr Stop kStops[] = {{0.0f, {0.02f, 0.08f, 0.3f, 1.0f}}, {0.35f, {0.2f, 0.45f, 0.8f, 1.0f}},
                               {0.4f, {0.2f, 0.55f, 0.25f, 1.0f}}, {0.6f, {0.75f, 0.7f, 0.35f, 1.0f}},
                               {0.8f, {0.5f, 0.33f, 0.2f, 1.0f}},  {1.0f, {1.0f, 1.0f, 1.0f, 1.0f}}};
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture(kWidth, kHeight);
    if (!image)
        return false;
    for (uint32_t y = 0; y < kHeight; ++y) {
        const float height = 1.0f - (float(y) + 0.5f) / float(kHeight); // upright: the top is the highest
        size_t stop = 1;
        while (stop + 1 < std::size(kStops) && kStops[stop].at < height)
            ++stop;
        const Stop& low = kStops[stop - 1];
        const Stop& high = kStops[stop];
        const float t = std::clamp((height - low.at) / (high.at - low.at), 0.0f, 1.0f);
        const Colour colour = {low.colour.r + (high.colour.r - low.colour.r) * t,
                               low.colour.g + (high.colour.g - low.colour.g) * t,
                               low.colour.b + (high.colour.b - low.colour.b) * t, 1.0f};
        for (uint32_t x = 0; x < kWidth; ++x) {
            const bool frame = x == 0 || x == kWidth - 1 || y == 0 || y == kHeight - 1;
            blend(image.get(), int(x), int(y), frame ? Colour{0.05f, 0.05f, 0.08f, 1.0f} : colour, 1.0f);
        }
    }
    return writePicture(database, "ui-topo-key", image.get());
}

// The sign-in footer, 1024 x 64 shown 800 x 62 along the foot of the screen: a dark
// band fading in from the transparent top, the logo's rule and a line of text.
bool writeFooter(ZStore::Database* database, const TextPainter& text)
{
    constexpr uint32_t kWidth = 1024, kHeight = 64;
    ZUtils::Ptr<ZImageTools::Image> image = emptyPicture(kWidth, kHeight);
    if (!image)
        return false;
    for (uint32_t y = 0; y < kHeight; ++y) {
        const float shade = std::min(1.0f, float(y) / 24.0f) * 0.85f;
        for (uint32_t x = 0; x < kWidth; ++x)
            blend(image.get(), int(x), int(y), {kPanel.r, kPanel.g, kPanel.b, shade}, 1.0f);
    }
    fillRect(image.get(), 112, 22, 800, 2, kRule);
    const char* line = "Halvoran  -  sign in to keep your places and settings";
    text.draw(image.get(), (float(kWidth) - text.width(line, 22.0f)) / 2.0f, 52.0f, 22.0f, line, kMeaning);
    return writePicture(database, "ui-footer-text", image.get());
}

} // namespace

bool writeMenuPictures(ZStore::Database* database)
{
    TextPainter text;
    return text.load() && writeHelpScreen(database, text) && writeSplashScreen(database, text) &&
           writePoweredBy(database, text) && writeTick(database) && writeCloseButton(database) &&
           writeCalloutPieces(database) && writeSliderPictures(database) && writeTopographyKey(database) &&
           writeFooter(database, text);
}

} // namespace DemoPlanet
