// The editors' previews: a scene of the editor's own drawn once by the engine into a
// render texture, and engine images turned into Qt pixmaps (showPreview does both and
// shows the picture in a label).
//
//     ZUtils::Ptr<ZScene::SceneContext> scene(ZScene::CSceneContext::kCLSID);
//     scene->setExtent(640.0f, 640.0f);        // the layer space of the camera layer
//     scene->addUpdateNode(layer.get());       // the texture's renderable
//     ZStudio::renderPreview(scene.get(), texture.get());
//     ZUtils::Ptr<ZImageTools::Image> image;
//     texture->readPixels(image.put());
//     QPixmap pixmap;
//     if (ZStudio::imageToPixmap(image.get(), pixmap) >= 0) label->setPixmap(pixmap);
#pragma once

#include <stdint.h>

#include <QPixmap>

class QLabel;

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}
namespace ZImageTools {
class Image;
class Source;
} // namespace ZImageTools
namespace ZRender {
class SimpleRenderTexture;
}
namespace ZScene {
class SceneContext;
}

namespace ZStudio {

// The draw device previews are drawn on: the engine Screen's, after asking the host to
// begin its drawing when the Screen has none; null when there is none.
ZUtils::Ptr<ZDraw::Renderer> previewDevice();

// Draws the target's renderable once on the draw device of the engine's Screen (the
// host begins its drawing when the Screen has none yet). The scene's update nodes are
// activated and updated first (a forced update whose source is the scene, so that a
// camera layer among them takes the scene's extent as its layer space) and deactivated
// afterwards; the background loads yield to the drawing meanwhile. kInvalidData for a
// missing scene or target, kFailure without a device, else the drawing's result.
ZUtils::Result renderPreview(ZScene::SceneContext* scene, ZRender::SimpleRenderTexture* target);

// Draws the target's renderable as renderPreview does, reads it back and shows it in
// the label; the label is left as it was when nothing can be read.
void showPreview(QLabel* label, ZScene::SceneContext* scene, ZRender::SimpleRenderTexture* target);

// Draws the image into the pixmap through a 32-bit QImage without alpha, the image's
// row 0 at the bottom. kInvalidData for a null image, kFailure when no QImage can be
// made, else 0.
ZUtils::Result imageToPixmap(ZImageTools::Image* image, QPixmap& pixmap);

// The level of the source (its extent shifted right by the level) read into a memory
// image of the source's format and drawn into the pixmap; kInvalidData for a null
// source, kFailure when it is not ready or cannot be read.
ZUtils::Result sourceToPixmap(ZImageTools::Source* source, uint32_t level, QPixmap& pixmap);

} // namespace ZStudio
