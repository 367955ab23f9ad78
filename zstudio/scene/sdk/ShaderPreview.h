// The "Render" control of the shader page: the control, which keeps the shader's
// entry, and its handler, which builds the preview scene (a unit sphere with the
// shader, a camera two units in front of it and a white point light above, seen
// through a 640 by 640 camera layer) and draws it into a 100 by 100 render texture
// whose picture a label shows. The handler draws again whenever the host says that
// the entry changed.
#pragma once

#include <QLabel>
#include <QPointer>

#include "zmessage/Receiver.h"
#include "zrender/Texture.h"
#include "zscene/SceneContext.h"
#include "zscene/Zone.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/ControlBases.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/HandlerBases.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/ReceiverBase.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStudio {

class ShaderRenderControl final : public ForwardingControl<Control> {
public:
    ShaderRenderControl(ControlDesc* description, Entry* entry);
    Entry* entry() const { return mEntry.get(); }

private:
    ZUtils::Ptr<Entry> mEntry;
};

class ShaderRenderHandlerImpl final : public ControlHandlerBase<ZUtils::Implement<ControlHandler, ZMessage::Receiver>> {
public:
    ShaderRenderHandlerImpl(ZUtils::Unknown* parent, Control* control);
    ~ShaderRenderHandlerImpl() override;

    // The label; null once Qt destroyed it.
    void* getWidget() override { return mLabel.data(); }
    // Draws the preview and shows it; the label stays empty when nothing was drawn.
    ZUtils::Result update() override;
    ZUtils::Result receive(ZMessage::MessageManager* service, ZUtils::Unknown* sender,
                           ZMessage::Message* message) override;

private:
    void buildScene(ZUtils::Unknown* shader);

    // Held by the control, which this handler holds.
    Entry* mEntry = nullptr;
    QPointer<QLabel> mLabel;
    ZUtils::Ptr<ZRender::SimpleRenderTexture> mTexture;
    // The preview's own scene: its extent is the camera layer's space, its one update
    // node the layer.
    ZUtils::Ptr<ZScene::SceneContext> mScene;
    // The preview scene's zone, kept here: the camera in it does not hold it.
    ZUtils::Ptr<ZScene::Zone> mZone;
    ReceiverBase mSubscriptions{this};
};

} // namespace ZStudio
