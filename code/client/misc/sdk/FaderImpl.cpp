/*
 * Covers the view with one flat colour held in a fade state that the setters change and the tick
 * draws. setColor and fadeTo never touch the layer; their effect shows on the next tick that has
 * one. The layer is built lazily by the tick, which tries again each time until the overlay scene
 * is found.
 */
#include "FaderImpl.h"

#include "OverlayLayer.h"

namespace HV {

namespace {

// The order matters: isVisible reads element 3 as the alpha.
FadeState::Value valueOf(const Color& color)
{
    return {color.r, color.g, color.b, color.a};
}

} // namespace

FaderImpl::FaderImpl()
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
}

FaderImpl::~FaderImpl()
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(this);
}

ZUtils::Result FaderImpl::setColor(const Color& color)
{
    mFade.set(valueOf(color));
    return ZUtils::kSuccess;
}

ZUtils::Result FaderImpl::fadeTo(const Color& color, float seconds)
{
    mFade.fadeTo(valueOf(color), seconds);
    return ZUtils::kSuccess;
}

bool FaderImpl::buildLayer()
{
    // Nothing is stored in mLayer until both shader and layer exist, so a failed attempt leaves
    // the fader ready to try again.
    OverlayScene scene;
    if (!findOverlayScene(scene))
        return false;
    ZUtils::Ptr<ZRender::UIShader> shader = newOverlayShader(nullptr, kPhase);
    ZUtils::Ptr<ZScene::ImageLayer> layer =
        shader ? newOverlayLayer(shader.get(), ZMath::Vec2<float>(scene.width / 2, scene.height / 2),
                                 ZMath::Vec2<float>(scene.width, scene.height))
               : nullptr;
    if (!layer)
        return false;
    mLayer = layer;
    // The layer is coloured and drawn even when the zone refuses it.
    addOverlay(scene.zone.get(), layer.get());
    linkOverlayToRoot(scene.zone.get(), layer.get());
    // Starts transparent; the tick that built the layer then applies the real colour.
    layer->setColors(ZMath::Vec4f(0, 0, 0, 0));
    layer->setVisible(true);
    layer->setPhase(kPhase, 0);
    return true;
}

ZUtils::Result FaderImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    // Returning before the advance keeps the whole duration of a fade: a two-second fade requested
    // before the scene exists still runs two seconds once it does.
    if (!mLayer && !buildLayer())
        return ZUtils::kSuccess;
    mFade.advance(seconds);
    const FadeState::Value& c = mFade.current;
    mLayer->setColors(ZMath::Vec4f(c[0], c[1], c[2], c[3]));
    return ZUtils::kSuccess;
}

} // namespace HV
