// What the screen fader and the mouse cursor share: the scene they draw over (the
// Screen's scene context and its render-node zone) and the blended image layer each
// hangs into that zone, linked to the scene's root.
#pragma once

#include "zmath/Vector.h"
#include "zrender/ShaderInstances.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zscenerenderables/ImageLayer.h"
#include "zutils/Ptr.h"

namespace HV {

struct OverlayScene {
    ZUtils::Ptr<ZScene::Screen> screen;
    ZUtils::Ptr<ZScene::Zone> zone;
    // The scene context's extent.
    float width = 0;
    float height = 0;
};

// The Screen's scene context's render node as a zone, with the context's extent;
// false when the Screen has no scene context, render node or zone.
bool findOverlayScene(OverlayScene& scene);

// A UI shader over the fixed-function shader class that blends its texture (or, without
// one, its colour) over the scene in `phase`, the layer's phase: a single-phase class
// draws in its own phase only. Null when a part cannot be made.
ZUtils::Ptr<ZRender::UIShader> newOverlayShader(ZRender::Texture* texture, uint32_t phase);

// An image layer drawn with the shader, centred on `position`; null when it cannot be made.
ZUtils::Ptr<ZScene::ImageLayer> newOverlayLayer(ZRender::Shader* shader, const ZMath::Vec2<float>& position,
                                                const ZMath::Vec2<float>& extent);

// Adds the layer to the zone without storing it there; addTransientNode's result.
ZUtils::Result addOverlay(ZScene::Zone* zone, ZScene::ImageLayer* layer);

// Makes the zone's root the layer's parent.
void linkOverlayToRoot(ZScene::Zone* zone, ZScene::ImageLayer* layer);

} // namespace HV
