// The handler of an editor's preview control: a label of a fixed size showing a scene
// of the handler's own, drawn by the engine into a render texture of the label's size
// when the page asks (update) and again whenever the host says that the edited entry
// changed. A preview builds its scene in its constructor (setScene) and may set it up
// before each drawing (prepare):
//
//     class LampRenderHandlerImpl final : public PreviewHandler { ... };
#pragma once

#include <QLabel>
#include <QPointer>

#include "zmessage/Receiver.h"
#include "zrender/Texture.h"
#include "zscene/Node.h"
#include "zscene/SceneContext.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class PreviewHandler : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    // The label; null once Qt destroyed it.
    void* getWidget() override { return mLabel.data(); }
    // Draws the preview and shows it; the label stays empty when nothing was drawn.
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

protected:
    // The label is named `name` and sized `width` by `height`; `entry` is held by the
    // control, which this handler holds.
    PreviewHandler(Control* control, Entry* entry, const char* name, int width, int height);
    ~PreviewHandler() override;

    // The scene drawn: `layer` (a renderable) as the scene's one update node, over a
    // layer space of `layerWidth` by `layerHeight`, drawn into the texture.
    void setScene(ZScene::Node* layer, float layerWidth, float layerHeight);
    // Called before each drawing; false: nothing to draw.
    virtual bool prepare() { return true; }

    Entry* entry() const { return mEntry; }

private:
    Entry* mEntry;
    int mWidth, mHeight;
    QPointer<QLabel> mLabel;
    ZUtils::Ptr<ZRender::SimpleRenderTexture> mTexture;
    ZUtils::Ptr<ZScene::SceneContext> mScene;
    ReceiverBase mSubscriptions{this};
};

} // namespace ZStudio
