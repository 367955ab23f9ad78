/*
 * Shows a clickable as a picture in the screen's main zone. setClickable turns the stored picture
 * into a shader and gives it to an image layer, which is made on the first success and reused
 * afterwards. Each update steps a running fade, writes it to the layer's alpha and moves the layer
 * to the clickable's projection; with no fade running the layer stays where it was. Placement
 * therefore needs a camera layer and a started fade, and hitTest answers for the last place the
 * layer was given.
 */
#include "ClickableIconImpl.h"

#include <ctype.h>

#include <string>

#include "zio/Media.h"
#include "zrender/ShaderInstances.h"
#include "zrender/Texture.h"
#include "zscene/SceneContext.h"
#include "zscene/Screen.h"
#include "zscene/Zone.h"
#include "zstore/Clip.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Symbol.h"

namespace HV {

namespace {

// Half of kIconExtent, so with the layer's origin in its middle the hit square matches the
// picture.
constexpr float kHitDistance = 16.0f;
const ZMath::Vec2<float> kIconExtent(32.0f, 32.0f);

// "ui-" and the class's text in lower case.
std::string pictureName(uint32_t clickableClass)
{
    ZUtils::CSymbolManager symbols;
    // A class without text leaves the bare prefix as the name to look up.
    const char* text = symbols ? symbols->name(clickableClass) : nullptr;
    std::string name = "ui-";
    // The cast matters: tolower is undefined for negative values, which a plain char can hold
    // beyond ASCII.
    for (const char* c = text ? text : ""; *c; ++c)
        name += char(tolower(static_cast<unsigned char>(*c)));
    return name;
}

} // namespace

ZUtils::Result ClickableIconImpl::setClickable(Clickable* clickable)
{
    mClickable = clickable;
    ZUtils::Ptr<ZRender::Shader> shader;
    ZUtils::Result result = makeShader(shader);
    if (ZUtils::failed(result))
        return result;
    // A later call swaps the shader on the existing layer, which keeps its place and never adds a
    // second picture to the zone.
    if (mLayer)
        mLayer->setShader(shader.get());
    else if (ZUtils::failed(result = makeLayer(shader.get())))
        return result;
    // setCameraLayer may have run before there was a picture to order, so the ordering is repeated
    // here.
    drawAfterTheView();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableIconImpl::makeShader(ZUtils::Ptr<ZRender::Shader>& out)
{
    if (!mClickable)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStore::Clip> clip =
        ZStore::findNamedObject<ZStore::Clip>(pictureName(mClickable->getClickableClass()).c_str());
    ZUtils::Ptr<ZIO::MediaObject> picture;
    if (!clip || ZUtils::failed(picture.query(clip.get())))
        return ZUtils::kFailure;
    ZRender::CMipMapTexture texture;
    ZRender::CUIShader shader;
    ZUtils::Ptr<ZRender::ShaderClass> fixedFunction(ZRender::CFixedFunctionClass::kCLSID);
    if (!texture || !shader)
        return ZUtils::kFailure;
    texture->setLevelCount(1);
    texture->setLevel(0, picture.get());
    shader->setShaderClass(fixedFunction.get());
    shader->setTexture(texture.get());
    shader->setMode(1);
    out = shader.get();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableIconImpl::makeLayer(ZRender::Shader* shader)
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZScene::SceneContext> scene;
    ZUtils::Ptr<ZScene::Node> mainNode;
    ZUtils::Ptr<ZScene::Zone> zone;
    float width = 0.0f;
    float height = 0.0f;
    // The checks run left to right, each using what the one before it fetched; past them the zone
    // and the extent are valid.
    if (!screen || ZUtils::failed(screen->getSceneContext(scene.put())) || !scene ||
        ZUtils::failed(scene->getRenderNode(mainNode.put())) || !mainNode ||
        ZUtils::failed(zone.query(mainNode.get())) || ZUtils::failed(scene->getExtent(width, height)))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::ImageLayer> layer(ZScene::CImageLayer::kCLSID);
    if (!layer)
        return ZUtils::kFailure;
    layer->setShader(shader);
    // The middle of the screen serves until the first placement: 1024 by 768 gives (512, 384).
    layer->setPosition(ZMath::Vec2<float>(width * 0.5f, height * 0.5f));
    layer->setExtent(kIconExtent);
    layer->setOrigin(ZMath::Vec2<float>(0.5f, 0.5f));
    // The root is optional: without one the layer is still added, only with no matrix input.
    ZUtils::Ptr<ZScene::Node> root;
    if (ZUtils::succeeded(zone->getRoot(root.put())) && root)
        layer->setInput(ZScene::kAttrMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    if (ZUtils::failed(zone->addTransientNode(layer.get())))
        return ZUtils::kFailure;
    // Kept only once the zone has accepted it, so after a failure mLayer is still null and the
    // next setClickable tries again.
    mLayer = std::move(layer);
    return ZUtils::kSuccess;
}

void ClickableIconImpl::drawAfterTheView()
{
    // Needs both layers and is called from both setters, so they may come in either order. A view
    // in phase 3 puts the picture in phase 5, its sort key unchanged.
    if (mLayer && mCameraLayer)
        mLayer->setPhase(mCameraLayer->getPhase() + 2, mLayer->getSortKey());
}

ZUtils::Result ClickableIconImpl::setCameraLayer(ZScene::CameraLayer* layer)
{
    mCameraLayer = layer;
    drawAfterTheView();
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableIconImpl::setFade(float value)
{
    mFade.set(value);
    return ZUtils::kSuccess;
}

ZUtils::Result ClickableIconImpl::fadeTo(float target, float seconds)
{
    mFade.fadeTo(target, seconds);
    return ZUtils::kSuccess;
}

bool ClickableIconImpl::hitTest(const ZMath::Vec2<float>& point)
{
    ZMath::Vec2<float> position;
    if (!mLayer || ZUtils::failed(mLayer->getPosition(position)))
        return false;
    return fabsf(point.x - position.x) < kHitDistance && fabsf(point.y - position.y) < kHitDistance;
}

void ClickableIconImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    // Asked for even while idle, so that a fade started later is noticed.
    state.wantsUpdate = true;
    if (!mFade.running())
        return;
    // The step that ends the fade still reaches the code below, so the exact target value is
    // written to the picture.
    mFade.step(context ? context->getTimeStep() : 0.0f);
    if (mLayer && mCameraLayer) {
        ZMath::Vec4f colour;
        // The colour is read first so that only its alpha changes.
        mLayer->getColor(0, colour);
        colour.w = mFade.value();
        mLayer->setColors(colour);
    }
    place();
}

void ClickableIconImpl::place()
{
    if (!mLayer || !mCameraLayer || !mClickable)
        return;
    ZMath::Vec3<float> position;
    ZMath::Vec2<float> projected;
    ZMath::Vec2<float> layerPosition;
    mClickable->getWorldPosition(position);
    // Anything but kSuccess hides the picture, not just the codes that failed() recognises.
    const ZUtils::Result result = mCameraLayer->projectPoint(position, projected);
    // A camera layer that cannot project at all places nothing either.
    if (result != ZUtils::kSuccess || ZUtils::failed(mCameraLayer->getPosition(layerPosition))) {
        mLayer->setVisible(false);
        return;
    }
    mLayer->setVisible(true);
    // The projection is relative to the camera layer: (20, 30) in a layer at (100, 50) lands at
    // (120, 80).
    mLayer->setPosition(ZMath::Vec2<float>(projected.x + layerPosition.x, projected.y + layerPosition.y));
}

} // namespace HV
