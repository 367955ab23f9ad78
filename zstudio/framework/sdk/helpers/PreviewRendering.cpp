/*
 * Draws a scene once into a texture and turns images into pixmaps for Qt. showPreview runs the
 * whole path: renderPreview gets a device from previewDevice, activates and updates the scene's
 * nodes, draws and deactivates them, then the pixels are read back and go through imageToPixmap.
 * sourceToPixmap reads one level of an image source and ends in the same conversion.
 */
#include "zsframework/PreviewRendering.h"

#include <vector>

#include <QImage>
#include <QLabel>

#include "zdraw/Renderer.h"
#include "zimagetools/ImageTools.h"
#include "zrender/Renderable.h"
#include "zrender/Texture.h"
#include "zscene/Node.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zsdescriptions/HostDrawing.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/Time.h"
#include "zutils/WorkQueue.h"

namespace ZStudio {

namespace {

// The one update a preview's scene gets before it is drawn: forced, no time passing,
// driven by the scene itself.
class PreviewUpdate final : public ZUtils::Implement<ZScene::UpdateContext> {
public:
    explicit PreviewUpdate(ZScene::SceneContext* scene) : mScene(scene) {}

    float getTimeStep() override { return 0.0f; }
    ZUtils::Result getSource(ZUtils::Unknown** out) override
    {
        *out = ZUtils::Ptr<ZUtils::Unknown>(mScene.get()).detach();
        return ZUtils::kSuccess;
    }
    uint32_t getFrameNumber() override { return 0; }
    bool isForced() override { return true; }
    ZUtils::Result getTime(ZUtils::Time& out) override
    {
        out = ZUtils::Time::now();
        return ZUtils::kSuccess;
    }
    uint32_t getUpdateCount() override { return mUpdates; }
    ZUtils::Result setUpdateCount(uint32_t count) override
    {
        mUpdates = count;
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<ZScene::SceneContext> mScene;
    uint32_t mUpdates = 0;
};

// A failed request gives an empty list, and the scene is then drawn without an update.
std::vector<ZUtils::Ptr<ZScene::Node>> updateNodesOf(ZScene::SceneContext* scene)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> collector;
    if (ZUtils::failed(scene->getUpdateNodes(collector.put())))
        return {};
    return ZUtils::objectsOf<ZScene::Node>(collector.get());
}

} // namespace

// The screen may have no renderer until drawing has begun, so on a miss the drawing service is
// started and the screen asked again. The result can still be null.
ZUtils::Ptr<ZDraw::Renderer> previewDevice()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> device;
    if (!screen)
        return device;
    if (ZUtils::succeeded(screen->getRenderer(device.put())) && device)
        return device;
    ZUtils::Ptr<DrawingService> drawing;
    if (ZUtils::failed(drawing.create(kDrawingServiceClass)) || !drawing || ZUtils::failed(drawing->beginDrawing()))
        return nullptr;
    // Emptied first, so that nothing from the first request is left if the second one fails.
    device = nullptr;
    screen->getRenderer(device.put());
    return device;
}

ZUtils::Result renderPreview(ZScene::SceneContext* scene, ZRender::SimpleRenderTexture* target)
{
    if (!scene || !target)
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ZDraw::Renderer> device = previewDevice();
    if (!device)
        return ZUtils::kFailure;
    // The list holds its nodes until the end, so the nodes deactivated are the very ones that were
    // activated.
    const std::vector<ZUtils::Ptr<ZScene::Node>> nodes = updateNodesOf(scene);
    // Made before any node is activated, so this early return leaves nothing to undo.
    ZUtils::Ptr<PreviewUpdate> update = ZUtils::make<PreviewUpdate>(scene);
    if (!update)
        return ZUtils::kFailure;
    for (const ZUtils::Ptr<ZScene::Node>& node : nodes) {
        node->activate();
        ZScene::UpdateState state;
        node->update(update.get(), state, 0);
    }
    ZUtils::CBackgroundWorkQueue queue;
    if (queue)
        queue->restorePriority();
    // The result is kept, not returned at once: priority and nodes must be set back even when
    // drawing fails.
    const ZUtils::Result result = target->renderNow(device.get());
    if (queue)
        queue->raisePriority();
    for (const ZUtils::Ptr<ZScene::Node>& node : nodes)
        node->deactivate();
    return result;
}

void showPreview(QLabel* label, ZScene::SceneContext* scene, ZRender::SimpleRenderTexture* target)
{
    renderPreview(scene, target);
    ZUtils::Ptr<ZImageTools::Image> image;
    QPixmap picture;
    // The label keeps its old picture unless the pixels could be both read and converted.
    if (target && ZUtils::succeeded(target->readPixels(image.put())) && image &&
        imageToPixmap(image.get(), picture) >= 0)
        label->setPixmap(picture);
}

// The pixmap is set only at the very end, so it stays unchanged on failure. An image without width
// or height fails too, as its QImage is null.
ZUtils::Result imageToPixmap(ZImageTools::Image* image, QPixmap& pixmap)
{
    if (!image)
        return ZUtils::kInvalidData;
    const auto width = static_cast<int>(image->getWidth());
    const auto height = static_cast<int>(image->getHeight());
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    if (ZUtils::failed(image->getPixelFormat(format.put())) || !format)
        return ZUtils::kFailure;
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull())
        return ZUtils::kFailure;
    picture.fill(0u);
    for (int y = 0; y < height; ++y) {
        // The rows are turned upside down: with a height of 4, image row 0 goes to picture row 3.
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(height - 1 - y));
        // The top byte is forced to 0xFF, so the image's alpha has no effect on the picture.
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | format->getPixel(image, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
    }
    pixmap = QPixmap::fromImage(picture);
    return ZUtils::kSuccess;
}

ZUtils::Result sourceToPixmap(ZImageTools::Source* source, uint32_t level, QPixmap& pixmap)
{
    if (!source)
        return ZUtils::kInvalidData;
    // Each level halves the size: a width of 256 is 32 at level 3 and 0 at level 9, which is
    // refused below.
    const uint32_t width = source->getWidth() >> level;
    const uint32_t height = source->getHeight() >> level;
    ZUtils::Ptr<ZImageTools::PixelFormat> format;
    ZUtils::Ptr<ZImageTools::Image> image;
    // The order counts: format and size are set before allocate is called.
    if (!source->isReady() || width == 0 || height == 0 || ZUtils::failed(source->getPixelFormat(format.put())) ||
        !format || ZUtils::failed(image.create(ZImageTools::kCLSIDImage)) || !image ||
        ZUtils::failed(image->setPixelFormat(format.get())) || ZUtils::failed(image->setSize(width, height)) ||
        ZUtils::failed(image->allocate()))
        return ZUtils::kFailure;
    // The start value makes the loop run at least once. It asks again without a pause, so the
    // caller is blocked until the source has finished or failed.
    ZUtils::Result read = ZUtils::kWorkNotFinished;
    while (read == ZUtils::kWorkNotFinished)
        read = source->read(image.get(), level, 0);
    if (ZUtils::failed(read))
        return read;
    return imageToPixmap(image.get(), pixmap);
}

} // namespace ZStudio
