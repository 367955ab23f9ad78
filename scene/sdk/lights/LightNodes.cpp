#include "LightNodes.h"

#include <cmath>

#include "MakeClone.h"
#include "zdraw/Renderer.h"
#include "zscene/CloneContext.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

constexpr float kRightAngle = 1.5707964f;

ZUtils::Result versionRefused()
{
    static ZUtils::LogCategory category("io");
    return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", category.id());
}

ZUtils::Result codeFlag(ZIO::Codec* codec, const char* name, bool& flag)
{
    return codec->codeBool(name, &flag);
}

} // namespace

template <class Interface>
void LightNodeBase<Interface>::update(UpdateContext*, UpdateState& state, uint32_t)
{
    state.wantsUpdate = this->hasAttributes() ? this->updateAttributes() : false;
    if (mDrawLight)
        placeDrawLight();
    state.box = worldBox();
    state.hasBox = true;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = localBox();
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out)
{
    *out = nullptr;
    if (!mDrawLight) {
        if (!device)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZDraw::Light> light;
        ZUtils::Result result = device->createLight(drawLightKind(), light.put());
        if (ZUtils::failed(result))
            return result;
        if (!light)
            return ZUtils::kFailure;
        mDrawLight = std::move(light);
        placeDrawLight();
        mDrawLight->setColor(mColor.x, mColor.y, mColor.z);
        mDrawLight->setRange(mRange);
        mDrawLight->setEnabled(mEnabled);
        shapeDrawLight();
        applyAttenuation();
    }
    *out = ZUtils::Ptr<ZDraw::Light>(mDrawLight).detach();
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::getPosition(float& x, float& y, float& z)
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    x = p.x;
    y = p.y;
    z = p.z;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::setEnabled(uint8_t enabled)
{
    mEnabled = enabled != 0;
    announce(kAttrEnabled);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::getColor(float& red, float& green, float& blue)
{
    red = mColor.x;
    green = mColor.y;
    blue = mColor.z;
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::setColor(float red, float green, float blue)
{
    mColor = ZMath::Vec3<float>(red, green, blue);
    announce(kAttrColor);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::setRange(float range)
{
    mRange = range;
    announce(kAttrRange);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::setIntensityR(float intensity)
{
    mIntensityR = intensity;
    announce(kAttrIntensityR);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::setIntensityO(float intensity)
{
    mIntensityO = intensity;
    announce(kAttrIntensityO);
    return ZUtils::kSuccess;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::setShadows(uint8_t shadows)
{
    mShadows = shadows != 0;
    announce(kAttrShadows);
    return ZUtils::kSuccess;
}

template <class Interface>
void LightNodeBase<Interface>::applyAttenuation()
{
    ZRender::Attenuation factors = ZRender::attenuationOf(mIntensityO, mIntensityR, mRange);
    mDrawLight->setAttenuation(factors.constant, factors.linear, factors.quadratic);
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    Base::attributeChanged(id, slot, attribute);
    if (mDrawLight) {
        switch (id) {
        case kAttrColor:
            mDrawLight->setColor(mColor.x, mColor.y, mColor.z);
            break;
        case kAttrRange:
            mDrawLight->setRange(mRange);
            applyAttenuation();
            break;
        case kAttrIntensityR:
        case kAttrIntensityO:
            applyAttenuation();
            break;
        case kAttrEnabled:
            mDrawLight->setEnabled(mEnabled);
            break;
        default:
            applyConeChange(id);
            break;
        }
    }
    if (this->mContainer && changesBox(id))
        this->mContainer->onChildChanged(this, 0, this->mEntry);
    return ZUtils::kSuccess;
}

template <class Interface>
void LightNodeBase<Interface>::declareSharedAttributes()
{
    this->declareVec3fAttribute(&mColor, kAttrColor, 0);
    this->declareFloatAttribute(&mRange, kAttrRange, 0);
    this->declareFloatAttribute(&mIntensityR, kAttrIntensityR, 0);
    this->declareFloatAttribute(&mIntensityO, kAttrIntensityO, 0);
    this->declareBoolAttribute(&mEnabled, kAttrEnabled, 0);
    this->declareBoolAttribute(&mShadows, kAttrShadows, 0);
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::persistHead(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return versionRefused();
    ZUtils::Result result = this->mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("color", &mColor);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("range", &mRange);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensityO", &mIntensityO);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensityR", &mIntensityR);
    return result;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::persistTail(ZIO::Codec* codec)
{
    ZUtils::Result result = codeFlag(codec, "enabled", mEnabled);
    if (ZUtils::succeeded(result))
        result = codeFlag(codec, "shadows", mShadows);
    if (ZUtils::succeeded(result))
        result = this->persistAttributes(codec, "attrs");
    return result;
}

template <class Interface>
ZUtils::Result LightNodeBase<Interface>::onLoaded()
{
    this->applyPendingGenerators();
    return ZUtils::kSuccess;
}

template <class Interface>
void LightNodeBase<Interface>::copyTo(Interface* copy)
{
    copy->setColor(mColor.x, mColor.y, mColor.z);
    copy->setRange(mRange);
    copy->setIntensityR(mIntensityR);
    copy->setIntensityO(mIntensityO);
    copy->setEnabled(mEnabled ? 1 : 0);
    copy->setShadows(mShadows ? 1 : 0);
}

template class LightNodeBase<ZRender::Light>;
template class LightNodeBase<ZRender::SpotLight>;

// ---- point light

ZUtils::Result LightImpl::getDirection(float& x, float& y, float& z)
{
    const ZMath::Vec3<float>& d = worldMatrix().direction();
    x = d.x;
    y = d.y;
    z = d.z;
    return ZUtils::kSuccess;
}

void LightImpl::placeDrawLight()
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    mDrawLight->setPosition(p.x, p.y, p.z);
}

ZMath::Box3f LightImpl::localBox() const
{
    return ZMath::Box3f(-mRange, -mRange, -mRange, mRange, mRange, mRange);
}

ZMath::Box3f LightImpl::worldBox() const
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    return ZMath::Box3f(p.x - mRange, p.y - mRange, p.z - mRange, p.x + mRange, p.y + mRange, p.z + mRange);
}

ZUtils::Result LightImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<ZRender::Light> made;
    ZUtils::Result result;
    auto* other = makeClone<LightImpl>(context, CLight::kCLSID, static_cast<ZRender::Light*>(this), made, result);
    if (!other)
        return result;
    other->mInput.cloneFrom(other, mInput, context);
    copyTo(made.get());
    *copy = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result LightImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CLight::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result LightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = persistHead(codec, version);
    return ZUtils::succeeded(result) ? persistTail(codec) : result;
}

// ---- spot light

ZMath::Vec3<float> SpotLightImpl::axis() const
{
    ZMath::Vec3<float> d;
    ZMath::normalize(d, worldMatrix().direction());
    return d;
}

ZUtils::Result SpotLightImpl::getDirection(float& x, float& y, float& z)
{
    ZMath::Vec3<float> d = axis();
    x = d.x;
    y = d.y;
    z = d.z;
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::setMinAngle(float angle)
{
    mMinAngle = angle;
    announce(kAttrMinAngle);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::setMaxAngle(float angle)
{
    mMaxAngle = angle;
    announce(kAttrMaxAngle);
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::setFrontClip(float distance)
{
    mFrontClip = distance;
    announce(kAttrFrontClip);
    return ZUtils::kSuccess;
}

void SpotLightImpl::declareAttributes()
{
    declareSharedAttributes();
    declareFloatAttribute(&mMinAngle, kAttrMinAngle, 0);
    declareFloatAttribute(&mMaxAngle, kAttrMaxAngle, 0);
    declareFloatAttribute(&mFrontClip, kAttrFrontClip, 0);
}

void SpotLightImpl::placeDrawLight()
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    mDrawLight->setPosition(p.x, p.y, p.z);
    ZMath::Vec3<float> d = axis();
    mDrawLight->setDirection(d.x, d.y, d.z);
}

// The device light has no front clip: it is for the light's shaders and light matrices.
void SpotLightImpl::shapeDrawLight()
{
    mDrawLight->setSpotInnerAngle(mMinAngle);
    mDrawLight->setSpotOuterAngle(mMaxAngle);
}

bool SpotLightImpl::applyConeChange(uint32_t attribute)
{
    if (attribute == kAttrMinAngle)
        mDrawLight->setSpotInnerAngle(mMinAngle);
    else if (attribute == kAttrMaxAngle)
        mDrawLight->setSpotOuterAngle(mMaxAngle);
    else
        return false;
    return true;
}

bool SpotLightImpl::changesBox(uint32_t attribute) const
{
    return attribute == kAttrMinAngle || attribute == kAttrMaxAngle || attribute == kAttrRange;
}

// The cone from the light along +z up to the range, with half-width range * tan(maximum
// angle), which holds the cone whether the angle is taken as the half or the whole
// opening. From a right angle on no such cone box exists: the box of the whole reach.
ZMath::Box3f SpotLightImpl::localBox() const
{
    if (!(mMaxAngle < kRightAngle))
        return ZMath::Box3f(-mRange, -mRange, -mRange, mRange, mRange, mRange);
    float w = mRange * std::tan(mMaxAngle);
    return ZMath::Box3f(-w, -w, 0.0f, w, w, mRange);
}

ZUtils::Result SpotLightImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<ZRender::SpotLight> made;
    ZUtils::Result result;
    auto* other =
        makeClone<SpotLightImpl>(context, CSpotLight::kCLSID, static_cast<ZRender::SpotLight*>(this), made, result);
    if (!other)
        return result;
    other->mInput.cloneFrom(other, mInput, context);
    copyTo(made.get());
    made->setMinAngle(mMinAngle);
    made->setMaxAngle(mMaxAngle);
    made->setFrontClip(mFrontClip);
    *copy = made.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = CSpotLight::kCLSID;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

ZUtils::Result SpotLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    ZUtils::Result result = persistHead(codec, version);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("minAngle", &mMinAngle);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("maxAngle", &mMaxAngle);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("frontClip", &mFrontClip);
    return ZUtils::succeeded(result) ? persistTail(codec) : result;
}

} // namespace ZScene
