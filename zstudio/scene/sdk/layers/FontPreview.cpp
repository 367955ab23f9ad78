#include "FontPreview.h"

#include <QString>

#include "zmath/Vector.h"
#include "zrender/Texture.h"
#include "zscenerenderables/FontTables.h"
#include "zsscene/LayerEditors.h"
#include "zutils/Collectors.h"

#include "EntryLists.h"
#include "zutils/EnumWalk.h"

namespace ZStudio {

namespace {

constexpr float kCharacterSize = 32.0f;
constexpr float kMargin = 10.0f;
// How often a preview drawn before its glyph texture was in looks at the texture again.
constexpr int kTextureCheckMilliseconds = 50;

// The finest level the font's glyph texture has loaded: 0 for a texture without levels
// (or no texture), kNoLevelLoaded before its first level is in.
uint32_t loadedGlyphLevel(ZScene::Font* font)
{
    ZUtils::Ptr<ZRender::Texture> texture;
    ZUtils::Ptr<ZRender::MipMapTexture> levels;
    if (!font || ZUtils::failed(font->getTexture(texture.put())) || !texture ||
        ZUtils::failed(levels.query(texture.get())) || !levels)
        return 0;
    return levels->getLoadedLevel();
}

} // namespace

std::string previewText(ZScene::Font* font, float size, float lineSpacing, float margin, float width, float height)
{
    ZUtils::Ptr<ZUtils::UInt32Collector> codes;
    if (!font || ZUtils::failed(font->getGlyphCodes(codes.put())) || !codes)
        return {};
    const float fontHeight = font->getHeight();
    const float scale = fontHeight > 0.0f ? size / fontHeight : 1.0f;
    float x = 2.0f * margin;
    float y = size;
    std::string text;
    for (uint32_t code : ZUtils::itemsOf(codes.get())) {
        ZScene::GlyphMetrics metrics{};
        font->getGlyphMetrics(code, metrics);
        x += metrics.advance.x * scale;
        if (x > width) {
            x = 2.0f * margin;
            y += lineSpacing + size;
            if (y >= height)
                break;
            text += '\n';
        }
        const char32_t character = code;
        text += QString::fromUcs4(&character, 1).toStdString();
    }
    return text;
}

FontRenderHandlerImpl::FontRenderHandlerImpl(ZUtils::Unknown*, Control* control, int32_t)
    : PreviewHandler(control, controlEntry(control).get(), kFontRenderName, kFontPreviewWidth, kFontPreviewHeight)
{
    const float width = static_cast<float>(kFontPreviewWidth), height = static_cast<float>(kFontPreviewHeight);
    mLayer.create(ZScene::CTextLayer::kCLSID);
    if (mLayer) {
        mLayer->setPointSize(kCharacterSize);
        mLayer->setLineSpacing(0.0f);
        mLayer->setMargin(kMargin);
        // The whole picture, its top-left corner at the top of the layer space.
        mLayer->setPosition({0.0f, 0.0f});
        mLayer->setExtent({width, height});
        // The preview breaks its own lines; a line the font's kerning makes a little
        // longer than measured is not broken again by the layer.
        mLayer->setWrapping(2.0f * width);
        setScene(mLayer.get(), width, height);
    }
    mTextureCheck.setInterval(kTextureCheckMilliseconds);
    QObject::connect(&mTextureCheck, &QTimer::timeout, &mTextureCheck, [this] { followTexture(); });
    update();
}

bool FontRenderHandlerImpl::prepare()
{
    if (!mLayer)
        return false;
    ZUtils::Ptr<ZScene::Font> font = entryObject<ZScene::Font>(entry());
    mLayer->setFont(nullptr);
    mLayer->setText(previewText(font.get(), mLayer->getPointSize(), mLayer->getLineSpacing(), mLayer->getMargin(),
                                static_cast<float>(kFontPreviewWidth), static_cast<float>(kFontPreviewHeight))
                        .c_str());
    mLayer->setFont(font.get());
    mDrawnLevel = loadedGlyphLevel(font.get());
    if (mDrawnLevel == 0)
        mTextureCheck.stop();
    else if (!mTextureCheck.isActive())
        mTextureCheck.start();
    return true;
}

void FontRenderHandlerImpl::followTexture()
{
    const uint32_t level = loadedGlyphLevel(entryObject<ZScene::Font>(entry()).get());
    if (level == 0 || level < mDrawnLevel)
        update();
}

} // namespace ZStudio
