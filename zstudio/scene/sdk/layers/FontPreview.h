// The glyph preview of the font page: a label showing every glyph of the font, drawn
// by a text layer of its own (character size 32, no line spacing, margin 10) through
// the engine into a 300 by 200 render texture and read back. The glyphs run in code
// order from x = 2 x margin on the first line at y = character size; a glyph whose
// scaled advance passes the width starts the next line, and no line starts at or
// beyond the height. The preview is drawn again whenever the host says the font's
// entry changed.
#pragma once

#include <string>

#include <QLabel>
#include <QPointer>

#include "zmessage/Receiver.h"
#include "zrender/Texture.h"
#include "zscene/SceneContext.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/TextLayer.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// The text of the preview: the font's glyphs laid out as described above, lines
// separated by line feeds (UTF-8); empty for a font without glyphs.
std::string previewText(ZScene::Font* font, float size, float lineSpacing, float margin, float width, float height);

class FontRenderHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    FontRenderHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t option);
    ~FontRenderHandlerImpl() override;

    void* getWidget() override { return mLabel.data(); }
    // Lays the glyphs out, draws them and shows the picture (the label stays empty when
    // nothing could be drawn).
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    // Held by the control, which this handler holds.
    Entry* mEntry = nullptr;
    QPointer<QLabel> mLabel;
    ZUtils::Ptr<ZScene::TextLayer> mLayer;
    ZUtils::Ptr<ZRender::SimpleRenderTexture> mTexture;
    // The preview's own scene: its extent is the layer space, its update node the layer.
    ZUtils::Ptr<ZScene::SceneContext> mScene;
    ReceiverBase mSubscriptions{this};
};

} // namespace ZStudio
