// The font creator: turns a TrueType or Type 1 font file into a font (ZScene::Font)
// with a square glyph texture whose first level is a PNG image kept in a clip named
// "image/" + the font's name. With a database the font, the clip and the texture are
// stored there; without one they are free objects (fonts made at run time).
//
//     ZScene::CFontCreator creator;
//     creator->setDatabase(database);
//     ZUtils::Ptr<ZScene::Font> font;
//     creator->createFont("DejaVuSans.ttf", "DejaVuSans", font.put(), 512, 0, 1, nullptr);
//
// The "font" command of the database console (class kFontCommandClass) does the same
// in the output database.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
}

namespace ZScene {

class Font;

// An inclusive range of code points; a list of them ends with a range whose last
// code point is 0. A range whose first code point lies above its last is skipped.
struct CodePointRange {
    uint32_t first;
    uint32_t last;
};

class FontCreator : public ZUtils::Unknown {
public:
    Z_INTERFACE(FontCreator, ZUtils::Unknown, "{EC6D3880-41E5-11D8-B37C-0211060037C6}");

    // Keeps the database (null: free objects) with a reference; 0.
    virtual ZUtils::Result setDatabase(ZStore::Database* database) = 0;
    // The kept database with a reference (the output untouched when none is kept); 0.
    virtual ZUtils::Result getDatabase(ZStore::Database** out) = 0;
    // Converts the file (found along the application's search path) into a font named
    // `fontName`, its glyphs rendered at the largest pixel size at which they all fit
    // into a texture of `size` texels square (raised to a power of two), `margin`
    // texels apart. `levels` 0 takes the base-two logarithm of the size; `ranges`
    // null takes Latin, punctuation, currency and U+25AF. 0, or kFailure with the
    // reason logged in category "scene".
    virtual ZUtils::Result createFont(const char* fileName, const char* fontName, Font** out, uint32_t size,
                                      uint32_t levels, uint32_t margin, const CodePointRange* ranges) = 0;
};

class CFontCreator : public ZUtils::Ptr<FontCreator> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{4D6D6600-41E6-11D8-B37C-0211060037C6}");
    CFontCreator() : Ptr(kCLSID) {}
};

// The console's "font" command (ZStore::EditCommand).
inline constexpr ZUtils::UUID kFontCommandClass = ZUtils::UUID::literal("{B4423EB0-A05F-11D9-B851-0050DADF7A2A}");

} // namespace ZScene
