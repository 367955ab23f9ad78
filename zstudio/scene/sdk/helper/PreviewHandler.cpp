#include "PreviewHandler.h"

#include "zmessage/Message.h"
#include "zrender/Renderable.h"
#include "zsframework/PreviewRendering.h"

#include "EntryChanges.h"

namespace ZStudio {

PreviewHandler::PreviewHandler(Control* control, Entry* entry, const char* name, int width, int height)
    : ControlHandlerBase(control), mEntry(entry), mWidth(width), mHeight(height), mLabel(new QLabel(nullptr))
{
    mLabel->setObjectName(name);
    mLabel->setFixedSize(width, height);
    installPopupHelp(mLabel.data());
    ZUtils::Ptr<EntryManager> entries;
    if (ZUtils::succeeded(entries.create(kEntryManagerClass)) && entries)
        mSubscriptions.subscribe(entries.get());
}

PreviewHandler::~PreviewHandler()
{
    delete mLabel.data();
}

void PreviewHandler::setScene(ZScene::Node* layer, float layerWidth, float layerHeight)
{
    ZUtils::Ptr<ZRender::Renderable> drawn;
    drawn.query(layer);
    mTexture.create(ZRender::CSimpleRenderTexture::kCLSID);
    if (mTexture) {
        mTexture->setExtent(static_cast<uint32_t>(mWidth), static_cast<uint32_t>(mHeight));
        // Drawn when the page asks, not at every frame of the host's drawing.
        mTexture->setUpdate(false);
        mTexture->setNode(drawn.get());
    }
    mScene.create(ZScene::CSceneContext::kCLSID);
    if (mScene) {
        mScene->setExtent(layerWidth, layerHeight);
        mScene->addUpdateNode(layer);
    }
}

ZUtils::Result PreviewHandler::update()
{
    if (!mLabel)
        return ZUtils::kSuccess;
    mLabel->clear();
    if (!mTexture || !mScene || !prepare())
        return ZUtils::kSuccess;
    showPreview(mLabel, mScene.get(), mTexture.get());
    return ZUtils::kSuccess;
}

ZUtils::Result PreviewHandler::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (isChangeOf(message, mEntry))
        update();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
