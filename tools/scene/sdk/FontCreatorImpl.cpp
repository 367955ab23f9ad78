/*
 * Converts a font file into a font object, a glyph image and a texture that shows the image.
 * createFont() reads the whole file into memory, opens it with FreeType and orders the glyphs by
 * their size at a small trial size. It then searches for the largest pixel size at which that list
 * fits, and renders the list again at that size into the image, repeating the allocations of the
 * successful trial. The glyph slot and the current pixel size belong to the one face, so each
 * rendering overwrites the last and each trial changes the size for whatever follows.
 */
#include "FontCreatorImpl.h"

#include <math.h>
#include <string.h>

#include <map>
#include <string>
#include <utility>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include "ClipCreation.h"
#include "SceneToolsLog.h"
#include "zimagetools/ImageTools.h"
#include "zio/Redirector.h"
#include "zio/SearchPath.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zmath/Packing2D.h"
#include "zrender/Texture.h"
#include "zscenerenderables/Font.h"
#include "zshell/Application.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

// Latin, combining marks, general punctuation, currency symbols and the glyph that
// stands in for missing characters.
constexpr CodePointRange kDefaultRanges[] = {
    {0x0000, 0x00FF}, {0x0100, 0x024F}, {0x0300, 0x036F}, {0x2000, 0x206F}, {0x20A0, 0x20CF}, {0x25AF, 0x25AF}, {0, 0}};

// The pixel size at which glyphs are measured to order them.
constexpr uint32_t kTrialPixelSize = 16;
// FreeType takes pixel sizes up to this.
constexpr uint32_t kLargestPixelSize = 0xFFFF;

// White with zero alpha, the alpha being the top byte. Glyphs change only the alpha, so the colour
// is white in every texel and filtering across a glyph's edge blends opacity, not colour.
constexpr uint32_t kBackground = 0x00FFFFFF;

// FreeType's memory, taken from the process allocator.
void* allocateBlock(FT_Memory, long size)
{
    return ZUtils::CAllocator::theAllocator()->allocate(uint32_t(size));
}

void freeBlock(FT_Memory, void* block)
{
    ZUtils::CAllocator::theAllocator()->free(block);
}

// Grows or shrinks by allocating, copying the smaller of the two sizes and freeing the old block.
// When the allocation fails the old block is left as it was, because FreeType still owns it then.
void* reallocateBlock(FT_Memory, long currentSize, long newSize, void* block)
{
    ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
    void* moved = allocator->allocate(uint32_t(newSize));
    if (!moved)
        return nullptr;
    if (block)
        memcpy(moved, block, size_t(currentSize < newSize ? currentSize : newSize));
    allocator->free(block);
    return moved;
}

// A FreeType stream over the bytes of a media object, read once when it is opened:
// FreeType then reads its frames straight from memory.
struct MediaStream {
    // Must stay the first member: closeMedia() gets the address of this record and casts it back
    // to the holder.
    FT_StreamRec record;
    // Kept beside the record so that closeMedia() also works on a stream that FreeType has not
    // seen yet.
    FT_Memory memory;
};

// Frees the bytes and then the holder with the record in it, so the stream pointer is dead
// afterwards. FreeType calls this for a stream it has taken over; before that, whoever holds the
// stream must call it.
void closeMedia(FT_Stream stream)
{
    auto* holder = reinterpret_cast<MediaStream*>(stream);
    FT_Memory memory = holder->memory;
    memory->free(memory, stream->base);
    memory->free(memory, holder);
}

// Reads the media object's bytes into a stream record that FreeType closes; null when
// they cannot all be read.
FT_Stream openMediaStream(FT_Memory memory, ZIO::MediaObject* media)
{
    const uint64_t size = media->size();
    // With this limit the size plus one still fits a 32-bit long, which is what the allocation
    // below asks for.
    if (size >= 0x7FFFFFFF)
        return nullptr;
    auto* holder = static_cast<MediaStream*>(memory->alloc(memory, sizeof(MediaStream)));
    if (!holder)
        return nullptr;
    // The zeroes matter: a record without a read function tells FreeType that the data lies in
    // memory at base.
    memset(holder, 0, sizeof *holder);
    holder->memory = memory;
    // The extra byte keeps the request above zero for an empty file.
    auto* bytes = static_cast<unsigned char*>(memory->alloc(memory, long(size) + 1));
    ZUtils::Ptr<ZIO::ReadStream> in;
    uint64_t got = 0;
    if (bytes && ZUtils::succeeded(media->openRead(0, size, in.put())) && in) {
        while (got < size) {
            uint32_t read = 0;
            // A read that delivers nothing is the end of the data.
            if (ZUtils::failed(in->read(bytes + got, uint32_t(size - got), &read, true)) || read == 0)
                break;
            got += read;
        }
    }
    holder->record.base = bytes;
    holder->record.size = static_cast<unsigned long>(size);
    holder->record.close = closeMedia;
    // A short read is treated like a failed one, so FreeType is not given a truncated font.
    // Closing the record frees the bytes and the holder together.
    if (!bytes || got != size) {
        closeMedia(&holder->record);
        return nullptr;
    }
    return &holder->record;
}

// The FreeType library of one conversion, with its face.
class FreeType {
public:
    // FT_New_Library() is used because it accepts the caller's memory functions. It registers no
    // font drivers, so the default modules have to be added before a face can be opened.
    FreeType()
    {
        mMemory.alloc = allocateBlock;
        mMemory.free = freeBlock;
        mMemory.realloc = reallocateBlock;
        if (FT_New_Library(&mMemory, &mLibrary) != 0) {
            mLibrary = nullptr;
            return;
        }
        FT_Add_Default_Modules(mLibrary);
    }
    // Ending the library also closes its face and that face's stream, so neither is released
    // separately. The memory functions are still needed here; mMemory is a member and outlives
    // this body.
    ~FreeType()
    {
        if (mLibrary)
            FT_Done_Library(mLibrary);
    }
    // The library keeps the address of mMemory, so a copied object would share a library tied to
    // the first one's memory record.
    FreeType(const FreeType&) = delete;
    FreeType& operator=(const FreeType&) = delete;

    bool ready() const { return mLibrary != nullptr; }
    FT_Memory memory() { return &mMemory; }

    // Opens the face over the stream, which FreeType closes.
    bool openFace(FT_Stream stream)
    {
        // FreeType closes the stream when opening fails as well, so the caller must not call
        // closeMedia() once it has been passed in here.
        FT_Open_Args arguments{};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = stream;
        if (FT_Open_Face(mLibrary, &arguments, 0, &mFace) != 0) {
            mFace = nullptr;
            return false;
        }
        return true;
    }

    // Adds a metrics file to the open face. The result is not checked, since the font can be
    // converted without the file; FreeType closes the stream in either case. Needs a successful
    // openFace() first.
    void attach(ZIO::MediaObject* media)
    {
        FT_Open_Args arguments{};
        arguments.flags = FT_OPEN_STREAM;
        arguments.stream = openMediaStream(&mMemory, media);
        if (arguments.stream)
            FT_Attach_Stream(mFace, &arguments);
    }

    FT_Face face() { return mFace; }

    // The glyph of the code point rendered at the current size; null when the font
    // has no glyph for it or it cannot be rendered.
    FT_GlyphSlot render(uint32_t code)
    {
        // Index 0 is FreeType's answer for a character that the font does not map. The slot
        // returned below is the face's own and holds its contents only until the next render().
        const FT_UInt index = FT_Get_Char_Index(mFace, code);
        if (index == 0 || FT_Load_Glyph(mFace, index, FT_LOAD_DEFAULT) != 0 ||
            FT_Render_Glyph(mFace->glyph, FT_RENDER_MODE_NORMAL) != 0)
            return nullptr;
        return mFace->glyph;
    }

private:
    FT_MemoryRec_ mMemory{};
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

// The code points to place, larger glyphs (at the trial size) first.
std::vector<uint32_t> collectGlyphs(FreeType& freeType, const CodePointRange* ranges)
{
    std::map<uint32_t, std::pair<uint32_t, uint32_t>> extents;
    std::vector<uint32_t> list;
    // A height alone is given; the width of 0 makes FreeType use the same value for both.
    FT_Set_Pixel_Sizes(freeType.face(), 0, kTrialPixelSize);
    for (const CodePointRange* range = ranges; range->last != 0; ++range) {
        // The counter is wider than the code points, so that a range ending at 0xFFFFFFFF ends too
        // instead of wrapping to 0.
        for (uint64_t code = range->first; code <= range->last; ++code) {
            FT_GlyphSlot glyph = freeType.render(uint32_t(code));
            if (!glyph)
                continue;
            const std::pair<uint32_t, uint32_t> extent(glyph->bitmap.width + 1, glyph->bitmap.rows + 1);
            extents[uint32_t(code)] = extent;
            // Goes in before the first listed glyph that is no larger in either direction. With 10
            // x 12 and 8 x 14 listed, a glyph of 12 x 12 goes before the first, while one of 9 x
            // 13 passes both, being narrower than the one and lower than the other, and goes to
            // the end.
            auto before = list.begin();
            while (before != list.end() &&
                   !(extents[*before].first <= extent.first && extents[*before].second <= extent.second))
                ++before;
            list.insert(before, uint32_t(code));
        }
    }
    return list;
}

// Whether every glyph of the list, rendered at the pixel size, fits into the texture.
bool fitGlyphs(FreeType& freeType, const std::vector<uint32_t>& glyphs, uint32_t pixelSize, uint32_t size,
               uint32_t margin)
{
    // Each trial starts with an empty area and takes the glyphs in list order, so createFont() can
    // repeat the successful one.
    ZMath::CAlloc2D allocator;
    if (!allocator || ZUtils::failed(allocator->reset(ZMath::Vec2<unsigned>(size, size))))
        return false;
    FT_Set_Pixel_Sizes(freeType.face(), 0, pixelSize);
    for (uint32_t code : glyphs) {
        FT_GlyphSlot glyph = freeType.render(code);
        // Glyphs without ink, such as a space, need no room and cannot make a trial fail.
        if (!glyph || glyph->bitmap.width == 0 || glyph->bitmap.rows == 0)
            continue;
        ZMath::Vec2<unsigned> position;
        // The margin is added once to the width and once to the height, so it separates neighbours
        // without being doubled between them. Anything but kSuccess counts as not fitting.
        if (allocator->allocate(ZMath::Vec2<unsigned>(glyph->bitmap.width + margin, glyph->bitmap.rows + margin),
                                position) != ZUtils::kSuccess)
            return false;
    }
    return true;
}

// The largest pixel size at which the glyphs fit: a guess from the glyph count and
// the font's height ratio, halved until it fits, doubled while it fits, then bisected.
// 0 when not even size 1 fits.
uint32_t searchPixelSize(FreeType& freeType, const std::vector<uint32_t>& glyphs, uint32_t size, uint32_t margin,
                         float heightRatio)
{
    // Treats the texture as a square grid with one cell per glyph: 512 texels, 100 glyphs and a
    // height ratio of 1.28 give 512 / (10 * 1.28) + 0.5 = 40.5, so the search starts at 40. The
    // list must not be empty. A guess outside FreeType's range, or one that is no number, starts
    // the search at 1.
    const float guess = float(size) / (sqrtf(float(glyphs.size())) * heightRatio) + 0.5f;
    uint32_t pixelSize = guess >= 1.0f && guess < float(kLargestPixelSize) ? uint32_t(guess) : 1;
    while (!fitGlyphs(freeType, glyphs, pixelSize, size, margin)) {
        if (pixelSize == 1)
            return 0;
        pixelSize /= 2;
    }
    // From here on low is a size that has been tried and fits.
    uint32_t low = pixelSize;
    // Glyphs without ink fit at any size: the doubling stops at FreeType's largest.
    while (2 * low <= kLargestPixelSize && fitGlyphs(freeType, glyphs, 2 * low, size, margin))
        low *= 2;
    // The upper bound either failed a trial or lies beyond FreeType's largest size. Bisecting
    // keeps that true and ends when the two are neighbours: from 40 and 80 it tries 60, and if
    // that fits, 70 next.
    uint32_t high = 2 * low;
    while (high - low > 1) {
        const uint32_t middle = (low + high) / 2;
        // The middle can exceed the largest size, as when low is 40000 and high 80000: 60000 is
        // tried, and if it fits, 70000 is rejected without a trial.
        if (middle <= kLargestPixelSize && fitGlyphs(freeType, glyphs, middle, size, margin))
            low = middle;
        else
            high = middle;
    }
    return low;
}

// Looks the name up through the application's search path. Media that does not exist is turned
// into null, so the caller has a single case to test for.
ZUtils::Ptr<ZIO::MediaObject> findFile(const char* fileName)
{
    ZShell::CApplication application;
    ZUtils::Ptr<ZIO::SearchPathHandler> searchPath;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (application && ZUtils::succeeded(application->getSearchPath(searchPath.put())) && searchPath)
        searchPath->open(fileName, media.put());
    if (media && !media->exists())
        media = nullptr;
    return media;
}

// Attaches the metric files beside a Type 1 font (".afm", then ".pfm").
void attachMetrics(FreeType& freeType, const char* fileName)
{
    const char* dot = strrchr(fileName, '.');
    if (!dot || (strcmp(dot, ".pfa") != 0 && strcmp(dot, ".pfb") != 0))
        return;
    ZIO::CURIManager uris;
    if (!uris)
        return;
    // The name up to the last dot, so "fonts/a.pfb" leads to "fonts/a.afm" and "fonts/a.pfm". Each
    // one that exists is attached.
    const std::string stem(fileName, dot);
    for (const char* extension : {".afm", ".pfm"}) {
        ZUtils::Ptr<ZIO::MediaObject> metrics;
        if (ZUtils::succeeded(uris->resolve((stem + extension).c_str(), metrics.put())) && metrics && metrics->exists())
            freeType.attach(metrics.get());
    }
}

// Makes a named object in the database or, without one, a free object that does not get the name.
// Result codes are dropped, so callers must test the pointer.
template <class T>
ZUtils::Ptr<T> makeObject(ZStore::Database* database, const char* name, const ZUtils::UUID& classId)
{
    ZUtils::Ptr<T> object;
    if (database)
        database->createObject(0, name, classId, T::kIID, object.putVoid());
    else
        object.create(classId);
    return object;
}

// Writes the image as PNG into the clip "image/<name>".
ZUtils::Ptr<ZStore::Clip> storeImage(ZStore::Database* database, const char* name, ZImageTools::Image* image)
{
    ZUtils::Ptr<ZStore::Clip> clip = ZStore::createClip(database, name, "image");
    if (!clip)
        return {};
    // The type is set before the handler is requested, so the clip is already marked as PNG when a
    // destination is made for it.
    clip->setMimeType("image/png");
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZImageTools::Destination> destination;
    if (!uris ||
        ZUtils::failed(uris->createMediaHandler(clip.get(), ZImageTools::Destination::kIID, destination.putVoid())) ||
        !destination || ZUtils::failed(destination->write(image)))
        return {};
    return clip;
}

} // namespace

// The category is constructed at the first call and shared by later ones, which only read its id.
uint32_t sceneToolsCategory()
{
    static ZUtils::LogCategory category(kSceneToolsCategory);
    return category.id();
}

// The out pointer is null on every failure and receives the font's reference only at the very end.
// A null database makes the font, clip and texture free objects; null ranges select the default
// ones, and a size that is no power of two is rounded up.
ZUtils::Result FontCreatorImpl::createFont(const char* fileName, const char* fontName, Font** out, uint32_t size,
                                           uint32_t levels, uint32_t margin, const CodePointRange* ranges)
{
    *out = nullptr;
    if (!fontName)
        return ZUtils::raiseError(ZUtils::kFailure, "A font name must be specified", sceneToolsCategory());
    if (!ranges)
        ranges = kDefaultRanges;
    // Lives until the function returns, so after the face has been opened each early return also
    // releases the face and the font's bytes.
    FreeType freeType;
    if (!freeType.ready()) {
        fprintf(stderr, "Can't initialize FreeType library\n");
        return ZUtils::kFailure;
    }
    ZUtils::Ptr<ZIO::MediaObject> file = fileName ? findFile(fileName) : nullptr;
    FT_Stream stream = file ? openMediaStream(freeType.memory(), file.get()) : nullptr;
    if (!stream)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't read media object", sceneToolsCategory());

    ZUtils::Ptr<Font> font = makeObject<Font>(mDatabase.get(), fontName, CFont::kCLSID);
    if (!font) {
        // The stream still belongs to this function here, as no face has been opened over it.
        // After openFace() the FreeType object takes care of it.
        closeMedia(stream);
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "Can't create font '%s'", fontName);
    }
    if (!freeType.openFace(stream))
        return ZUtils::raiseError(ZUtils::kFailure, "Can't open font file", sceneToolsCategory());
    attachMetrics(freeType, fileName);
    FT_Face face = freeType.face();
    font->setFamilyName(face->family_name ? face->family_name : "");
    font->setStyleName(face->style_name ? face->style_name : "");

    // Finds the smallest power of two that holds the size, at least 2: 512 gives exponent 9, and
    // 300 also gives 9. In the second case the message is logged and the work goes on with 512.
    uint32_t exponent = 1;
    while ((1u << exponent) < size && exponent < 31)
        ++exponent;
    if (size != (1u << exponent))
        Z_LOG_ERROR(kSceneToolsCategory, "The given texture size %d should be a power of two", int(size));
    size = 1u << exponent;
    if (levels == 0)
        levels = exponent;

    ZUtils::Ptr<ZImageTools::PixelFormat> format(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<ZImageTools::Image> image;
    if (!format || ZUtils::failed(format->createImage(size, size, image.put())) || !image)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "Can't make a %u x %u glyph image", size,
                                   size);

    float heightRatio = float(face->bbox.yMax - face->bbox.yMin) / float(face->units_per_EM);
    if (!FT_IS_SFNT(face))
        heightRatio *= 1.0f / 65536.0f;
    // An empty list has to end the work here, since the search below divides by the square root of
    // the glyph count.
    const std::vector<uint32_t> glyphs = collectGlyphs(freeType, ranges);
    if (glyphs.empty())
        return ZUtils::raiseError(ZUtils::kFailure, "Font does not contain any glyphs in the given ranges",
                                  sceneToolsCategory());
    const uint32_t pixelSize = searchPixelSize(freeType, glyphs, size, margin, heightRatio);
    if (pixelSize == 0)
        return ZUtils::raiseError(ZUtils::kFailure, "Can't fit texture into font", sceneToolsCategory());
    // The search leaves the face at the last size it tried, which need not be the one that won.
    // Rendering, line metrics and kerning below all depend on this call.
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    // FreeType reports scaled metrics in 1/64 pixel; this turns them into fractions of the pixel
    // size. At 32 pixels the scale is 1/2048, so an ascender of 1536 becomes 0.75.
    const float scale = 1.0f / (float(pixelSize) * 64.0f);

    const FT_Size_Metrics& lineMetrics = face->size->metrics;
    if (lineMetrics.height > 0) {
        font->setAscender(float(lineMetrics.ascender) * scale);
        font->setDescender(float(lineMetrics.descender) * scale);
        font->setHeight(float(lineMetrics.height) * scale);
    } else {
        const float units = float(face->units_per_EM);
        const float span = (float(face->bbox.yMin) / units + float(face->bbox.yMax) / units) * units;
        font->setAscender(float(face->bbox.yMax) / span);
        font->setDescender(float(face->bbox.yMin) / span);
        font->setHeight(font->getAscender() - font->getDescender());
    }

    // A fresh area with the same size, list order and margin as in the successful trial, so the
    // glyphs get the room that was found there.
    ZMath::CAlloc2D allocator;
    if (!allocator || ZUtils::failed(allocator->reset(ZMath::Vec2<unsigned>(size, size))))
        return ZUtils::raiseError(ZUtils::kFailure, "Can't place the glyphs", sceneToolsCategory());
    for (uint32_t y = 0; y < image->getHeight(); ++y)
        for (uint32_t x = 0; x < image->getWidth(); ++x)
            format->setPixel(image.get(), x, y, kBackground);
    for (uint32_t code : glyphs) {
        FT_GlyphSlot glyph = freeType.render(code);
        if (!glyph)
            continue;
        const FT_Bitmap& bitmap = glyph->bitmap;
        // A glyph without ink keeps this corner and gets an empty rectangle, but it is still added
        // to the font because its advance is needed.
        ZMath::Vec2<unsigned> corner(0, 0);
        if (bitmap.width != 0 && bitmap.rows != 0)
            allocator->allocate(ZMath::Vec2<unsigned>(bitmap.width + margin, bitmap.rows + margin), corner);
        for (uint32_t row = 0; row < bitmap.rows; ++row) {
            // Rows lie pitch bytes apart, which can be more than the width. Each byte is the
            // coverage of one pixel and becomes the alpha: 128 is stored as 0x80FFFFFF.
            const unsigned char* coverage = bitmap.buffer + ptrdiff_t(row) * bitmap.pitch;
            for (uint32_t column = 0; column < bitmap.width; ++column)
                if (corner.x + column < size && corner.y + row < size)
                    format->setPixel(image.get(), corner.x + column, corner.y + row,
                                     (uint32_t(coverage[column]) << 24) | kBackground);
        }
        // The vertical bearing runs from the baseline up to the top of the glyph, so subtracting
        // the height gives the bottom, negative below the baseline. At 32 pixels a bearing of 1024
        // and a height of 1280 give 0.5 and -0.125.
        const FT_Glyph_Metrics& m = glyph->metrics;
        GlyphMetrics metrics;
        metrics.extentMin = {float(m.horiBearingX) * scale, float(m.horiBearingY - m.height) * scale};
        metrics.extentMax = {float(m.horiBearingX + m.width) * scale, float(m.horiBearingY) * scale};
        metrics.advance = {float(m.horiAdvance) * scale, 1.0f};
        GlyphImage cell;
        // The rectangle covers the bitmap without its margin. In a 512 texture a 16 x 24 bitmap at
        // (128, 64) runs from (0.25, 0.125) to (0.28125, 0.171875).
        cell.min = {float(corner.x) / float(size), float(corner.y) / float(size)};
        cell.max = {cell.min.x + float(bitmap.width) / float(size), cell.min.y + float(bitmap.rows) / float(size)};
        font->addGlyph(code, metrics, cell);
    }

    if (FT_HAS_KERNING(face)) {
        for (const CodePointRange* range = ranges; range->last != 0; ++range) {
            if (range->first > range->last)
                continue;
            // Position i holds the glyph index of code point first + i, looked up once instead of
            // once per pair. With first at 0x41, left 0 and right 21 stand for the pair 0x41 and
            // 0x56.
            std::vector<FT_UInt> indexes;
            for (uint64_t code = range->first; code <= range->last; ++code)
                indexes.push_back(FT_Get_Char_Index(face, FT_ULong(code)));
            for (size_t left = 0; left < indexes.size(); ++left) {
                if (indexes[left] == 0)
                    continue;
                for (size_t right = 0; right < indexes.size(); ++right) {
                    // The default mode gives the offset in 1/64 pixel at the current size, so the
                    // same scale applies: -64 at 32 pixels becomes -0.03125. Pairs without an
                    // offset are not recorded.
                    FT_Vector offset{};
                    if (indexes[right] == 0 ||
                        FT_Get_Kerning(face, indexes[left], indexes[right], FT_KERNING_DEFAULT, &offset) != 0 ||
                        (offset.x == 0 && offset.y == 0))
                        continue;
                    font->addKerning(range->first + uint32_t(left), range->first + uint32_t(right),
                                     ZMath::Vec2<float>(float(offset.x) * scale, float(offset.y) * scale));
                }
            }
        }
    }

    ZUtils::Ptr<ZStore::Clip> clip = storeImage(mDatabase.get(), fontName, image.get());
    if (!clip)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "Can't store the glyph image of font '%s'",
                                   fontName);
    ZUtils::Ptr<ZRender::MipMapTexture> texture =
        makeObject<ZRender::MipMapTexture>(mDatabase.get(), nullptr, ZRender::CMipMapTexture::kCLSID);
    if (!texture)
        return ZUtils::raiseErrorf(ZUtils::kFailure, sceneToolsCategory(), "Can't create the texture of font '%s'",
                                   fontName);
    texture->setLevelCount(levels);
    // In a database the texture refers to the clip by its URI through a redirector; free objects
    // have no database to be found in, so there the texture is given the clip itself.
    if (mDatabase) {
        ZUtils::Ptr<ZIO::MediaRedirector> redirector;
        redirector.create(ZIO::MediaRedirector::kCLSID);
        if (redirector)
            redirector->setTarget(clip->uri());
        texture->setLevel(0, redirector.get());
    } else {
        texture->setLevel(0, clip.get());
    }
    font->setTexture(texture.get());
    *out = font.detach();
    return ZUtils::kSuccess;
}

} // namespace ZScene
