// The font creator (class "ZScene::CFontCreator"): rasterises the glyphs of a font file
// with FreeType at the largest pixel size at which all of them fit into the texture,
// places them with the rectangle allocator, and records each glyph's metrics, texture
// rectangle and the kerning between glyphs of one code-point range.
#pragma once

#include <stdint.h>

#include <vector>

#include "OutputDatabaseImplBase.h"
#include "zscenetools/FontCreator.h"
#include "zutils/Ptr.h"

namespace ZScene {

class FontCreatorImpl final : public OutputDatabaseImplBase<FontCreator> {
public:
    ZUtils::Result createFont(const char* fileName, const char* fontName, Font** out, uint32_t size, uint32_t levels,
                              uint32_t margin, const CodePointRange* ranges) override;

private:
};

} // namespace ZScene
