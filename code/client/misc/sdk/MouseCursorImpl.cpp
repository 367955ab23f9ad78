/*
 * Draws the mouse cursor as an overlay layer textured from an atlas of shapes. The constructor
 * builds the layer and then registers for ticks; position and shape go straight to the layer,
 * while alpha is kept in a fade state that the tick advances and applies. If the layer can't be
 * built, the object still works as a fade, but the position and shape calls fail.
 */
#include "MouseCursorImpl.h"

#include "CursorAtlas.h"
#include "OverlayLayer.h"
#include "misc/ScreenExtent.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

constexpr const char* kAtlasName = "ui-mouse-cursors";
constexpr uint32_t kAtlasLevels = 8;

} // namespace

MouseCursorImpl::MouseCursorImpl()
{
    // The result is ignored: without a layer, mLayer stays null and the methods that need it test
    // for that.
    createLayer();
    // Drawn fully opaque from the first tick, whatever the build set.
    mAlpha.set({1.0f});
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->addListener(this, 0, 0.0f, 0, 0);
}

MouseCursorImpl::~MouseCursorImpl()
{
    // Undoes the constructor's registration, so that no tick reaches a destroyed object.
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(this);
}

ZUtils::Result MouseCursorImpl::createLayer()
{
    OverlayScene scene;
    if (!findOverlayScene(scene))
        return ZUtils::kFailure;
    int32_t pixelsWide = 0, pixelsHigh = 0;
    if (!screenExtent(pixelsWide, pixelsHigh))
        return ZUtils::kFailure;

    // Without the stored atlas the texture simply has no image.
    ZUtils::Ptr<ZStore::Clip> atlas = ZStore::findNamedObject<ZStore::Clip>(kAtlasName);
    ZUtils::Ptr<ZRender::MipMapTexture> texture(ZRender::CMipMapTexture::kCLSID);
    if (!texture)
        return ZUtils::kFailure;
    texture->setLevelCount(kAtlasLevels);
    texture->setLevel(0, atlas.get());

    ZUtils::Ptr<ZRender::UIShader> shader = newOverlayShader(texture.get(), kPhase);
    const ZMath::Vec2<float> centre(scene.width / 2, scene.height / 2);
    // Converts a size in pixels to scene units, each axis by its own scale: if the scene is 2
    // units wide over 1000 pixels, one pixel is 0.002 units. The cursor thus keeps its pixel size
    // whatever the scene's dimensions.
    const ZMath::Vec2<float> size(kPixelSize * scene.width / static_cast<float>(pixelsWide),
                                  kPixelSize * scene.height / static_cast<float>(pixelsHigh));
    ZUtils::Ptr<ZScene::ImageLayer> layer = shader ? newOverlayLayer(shader.get(), centre, size) : nullptr;
    if (!layer)
        return ZUtils::kFailure;
    layer->setPhase(kPhase, 0);
    // Without its atlas the cursor has no shape to show: it would be a blank square.
    layer->setVisible(static_cast<bool>(atlas));
    // Unlike the fader's, a layer the zone refuses is dropped here, and mLayer stays null.
    if (ZUtils::failed(addOverlay(scene.zone.get(), layer.get())))
        return ZUtils::kFailure;
    // Must come before setShape and setPosition below, which fail while mLayer is null.
    mLayer = layer;
    linkOverlayToRoot(scene.zone.get(), layer.get());

    setShape(0);
    const float position[2] = {centre.x, centre.y};
    setPosition(position);
    setAlpha(0.0f);
    return ZUtils::kSuccess;
}

ZUtils::Result MouseCursorImpl::setAlpha(float alpha)
{
    // Also ends any fade under way. The layer itself changes on the next tick.
    mAlpha.set({alpha});
    return ZUtils::kSuccess;
}

ZUtils::Result MouseCursorImpl::fadeAlpha(float alpha, float seconds)
{
    mAlpha.fadeTo({alpha}, seconds);
    return ZUtils::kSuccess;
}

ZUtils::Result MouseCursorImpl::setPosition(const float (&position)[2])
{
    if (!mLayer)
        return ZUtils::kFailure;
    // The position is in scene units, as the centre used by createLayer is, not in pixels.
    return mLayer->setPosition(ZMath::Vec2<float>(position[0], position[1]));
}

ZUtils::Result MouseCursorImpl::getPosition(float (&position)[2])
{
    // On failure the caller's array is left as it was.
    if (!mLayer)
        return ZUtils::kFailure;
    ZMath::Vec2<float> at;
    mLayer->getPosition(at);
    position[0] = at.x;
    position[1] = at.y;
    return ZUtils::kSuccess;
}

ZUtils::Result MouseCursorImpl::setShape(int32_t shape)
{
    // Shapes outside the atlas would show whatever lies beyond the image.
    if (!isCursorShape(shape))
        return ZUtils::kInvalidData;
    // Asking for the shape already set also gives kFailure, so that result doesn't by itself mean
    // that the layer is missing.
    if (!mLayer || shape == mShape)
        return ZUtils::kFailure;
    mShape = shape;
    const CursorCorners corners = cursorCorners(shape);
    // A shape is changed by moving the texture coordinates of the layer's corners to another part
    // of the atlas; the texture and the layer's size stay the same.
    for (uint32_t corner = 0; corner < corners.size(); ++corner)
        mLayer->setCoord(corner, ZMath::Vec2<float>(corners[corner][0], corners[corner][1]));
    return ZUtils::kSuccess;
}

ZUtils::Result MouseCursorImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float seconds)
{
    // Advanced even without a layer, so fades keep their timing. White leaves the atlas colours
    // unchanged, and only the alpha varies.
    mAlpha.advance(seconds);
    if (mLayer)
        mLayer->setColors(ZMath::Vec4f(1.0f, 1.0f, 1.0f, mAlpha.current[0]));
    return ZUtils::kSuccess;
}

} // namespace HV
