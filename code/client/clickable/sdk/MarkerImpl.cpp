#include "MarkerImpl.h"

#include "StoredLinks.h"
#include "clickable/ClickableClasses.h"
#include "zdraw/Renderer.h"
#include "zdraw/Resources.h"
#include "zscene/Screen.h"
#include "zscene/Transform.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"

namespace HV {

namespace {

// The position of the world matrix of the camera's transform, found by its name.
bool cameraPosition(ZMath::Vec3<float>& out)
{
    ZStore::CDatabaseManager databases;
    ZUtils::Ptr<ZScene::Transform> camera;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> world;
    if (!databases ||
        ZUtils::failed(databases->getObjectByName("CameraTransform", ZScene::Transform::kIID, camera.putVoid())) ||
        !camera || ZUtils::failed(provider.query(camera.get())) ||
        ZUtils::failed(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, world.put())))
        return false;
    const ZMath::Matrix4f* matrix = world->getMatrix4f();
    if (!matrix)
        return false;
    out = matrix->position();
    return true;
}

ZUtils::Result codeBool(ZIO::Codec* codec, const char* name, bool& value)
{
    uint8_t byte = value ? 1 : 0;
    const ZUtils::Result result = codec->codeUInt8(name, &byte);
    if (ZUtils::succeeded(result) && codec->isReading())
        value = byte != 0;
    return result;
}

} // namespace

void MarkerImpl::modified()
{
    markModified(static_cast<Marker*>(this));
}

void MarkerImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t)
{
    state.hasBox = false;
    state.wantsUpdate = true;
    ZMath::Vec3<float> camera;
    if (cameraPosition(camera))
        mCameraDistance = ZMath::distance(mInput.parentMatrix()->position(), camera);
    if (context)
        mFade.step(context->getTimeStep());
}

ZUtils::Result MarkerImpl::clone(ZScene::CloneContext*, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result MarkerImpl::setFade(float value)
{
    mFade.set(value);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::fadeTo(float target, float seconds)
{
    mFade.fadeTo(target, seconds);
    return ZUtils::kSuccess;
}

float MarkerImpl::getSize()
{
    ZScene::CScreen screen;
    ZUtils::Ptr<ZDraw::Renderer> renderer;
    ZUtils::Ptr<ZDraw::Buffer> buffer;
    uint32_t width = 0;
    uint32_t height = 0;
    if (!screen || ZUtils::failed(screen->getRenderer(renderer.put())) || !renderer ||
        ZUtils::failed(renderer->getBackBuffer(buffer.put())) || !buffer ||
        ZUtils::failed(buffer->getExtent(width, height)) || width == 0)
        return 0.0f;
    return mRadius * mCameraDistance * (float(height) / float(width));
}

ZUtils::Result MarkerImpl::setHighlighted(bool highlighted)
{
    mHighlighted = highlighted;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setViewingDistance(float distance)
{
    mFadeInDistance = distance;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getNode(ZScene::Node** out)
{
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
    return getInput(ZScene::kAttrWorldMatrix, 0, out, &sourceId, &sourceSlot);
}

ZUtils::Result MarkerImpl::setLabel(const char* text)
{
    mLabel = ZUtils::String(text);
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setRadius(float radius)
{
    mRadius = radius;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setDiffuse(const ZMath::Vec3<float>& colour)
{
    mDiffuse = colour;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getDiffuse(ZMath::Vec3<float>& out)
{
    out = mDiffuse;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setAmbient(const ZMath::Vec3<float>& colour)
{
    mAmbient = colour;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getAmbient(ZMath::Vec3<float>& out)
{
    out = mAmbient;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setLightSource(ZScene::Node* node)
{
    mLightSource = node;
    modified();
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::setLabelBelow(bool below)
{
    mLabelBelow = below;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CMarker::kCLSID;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result MarkerImpl::persist(ZIO::Codec* codec, uint32_t)
{
    mInput.persist(codec, "parent");
    codec->codeFloat("radius", &mRadius);
    codec->codeVec3f("diffuse", &mDiffuse);
    codec->codeVec3f("ambient", &mAmbient);
    codec->codeFloat("fadeInDistance", &mFadeInDistance);
    codeBool(codec, "labelBelow", mLabelBelow);
    codeLink(codec, "lightSource", mLightSource);
    return ZUtils::kSuccess;
}

} // namespace HV
