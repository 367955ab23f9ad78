// The glyph preview of the font page: a label showing every glyph of the font, drawn
// by a text layer of its own (character size 32, no line spacing, margin 10) through
// the engine into a 300 by 200 render texture and read back. The glyphs run in code
// order from x = 2 x margin on the first line at y = character size; a glyph whose
// scaled advance passes the width starts the next line, and no line starts at or
// beyond the height. The preview is drawn again whenever the host says the font's
// entry changed, and when the font's glyph texture, which loads in the background, has
// loaded a level it did not have when the preview was drawn.
#pragma once

#include <stdint.h>

#include <string>

#include <QTimer>

#include "PreviewHandler.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/TextLayer.h"
#include "zsdescriptions/Controls.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The text of the preview: the font's glyphs laid out as described above, lines
// separated by line feeds (UTF-8); empty for a font without glyphs.
std::string previewText(ZScene::Font* font, float size, float lineSpacing, float margin, float width, float height);

class FontRenderHandlerImpl final : public PreviewHandler {
public:
    FontRenderHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t option);

private:
    // Lays the font's glyphs out as the layer's text (nothing to draw without the layer).
    bool prepare() override;
    // Draws again once the glyph texture has loaded a finer level than it had at the
    // last drawing; stops looking once its finest level is in.
    void followTexture();

    ZUtils::Ptr<ZScene::TextLayer> mLayer;
    // The glyph texture's loaded level at the last drawing.
    uint32_t mDrawnLevel = 0;
    QTimer mTextureCheck;
};

} // namespace ZStudio
