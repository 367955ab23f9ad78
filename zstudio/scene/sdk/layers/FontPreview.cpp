#include "FontPreview.h"

#include <QString>

#include "zmath/Vector.h"
#include "zmessage/Message.h"
#include "zrender/Renderable.h"
#include "zscenerenderables/FontTables.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/PreviewRendering.h"
#include "zsscene/LayerEditors.h"
#include "zutils/Collectors.h"

#include "EntryChanges.h"
#include "EntryLists.h"

namespace ZStudio {

namespace {

constexpr float kCharacterSize = 32.0f;
constexpr float kMargin = 10.0f;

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
    uint32_t code = 0;
    while (codes->next(1, &code, nullptr) == ZUtils::kSuccess) {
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
    : ControlHandlerBase(control), mLabel(new QLabel(nullptr))
{
    ZUtils::Ptr<Entry> entry = controlEntry(control);
    mEntry = entry.get();
    mLabel->setObjectName(kFontRenderName);
    mLabel->setFixedSize(kFontPreviewWidth, kFontPreviewHeight);
    installPopupHelp(mLabel.data());
    ZUtils::Ptr<EntryManager> entries;
    if (ZUtils::succeeded(entries.create(kEntryManagerClass)) && entries)
        mSubscriptions.subscribe(entries.get());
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
    }
    ZUtils::Ptr<ZRender::Renderable> drawn;
    if (mLayer)
        drawn.query(mLayer.get());
    mTexture.create(ZRender::CSimpleRenderTexture::kCLSID);
    if (mTexture) {
        mTexture->setExtent(kFontPreviewWidth, kFontPreviewHeight);
        // Drawn when the page asks, not at every frame of the host's drawing.
        mTexture->setUpdate(false);
        mTexture->setNode(drawn.get());
    }
    mScene.create(ZScene::CSceneContext::kCLSID);
    if (mScene && mLayer) {
        mScene->setExtent(width, height);
        mScene->addUpdateNode(mLayer.get());
    }
    update();
}

FontRenderHandlerImpl::~FontRenderHandlerImpl()
{
    delete mLabel.data();
}

ZUtils::Result FontRenderHandlerImpl::update()
{
    if (!mLabel)
        return ZUtils::kSuccess;
    mLabel->clear();
    if (!mLayer || !mTexture || !mScene)
        return ZUtils::kSuccess;
    ZUtils::Ptr<ZScene::Font> font;
    if (mEntry)
        mEntry->getObject(ZScene::Font::kIID, font.putVoid());
    mLayer->setFont(nullptr);
    mLayer->setText(previewText(font.get(), mLayer->getPointSize(), mLayer->getLineSpacing(), mLayer->getMargin(),
                                static_cast<float>(kFontPreviewWidth), static_cast<float>(kFontPreviewHeight))
                        .c_str());
    mLayer->setFont(font.get());
    showPreview(mLabel, mScene.get(), mTexture.get());
    return ZUtils::kSuccess;
}

ZUtils::Result FontRenderHandlerImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message || message->getType() != kEntryChangedMessage)
        return message ? static_cast<ZUtils::Result>(message->getType()) : ZUtils::kSuccess;
    if (isChangeOf(message, mEntry))
        update();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
