#include "HVSpotLightImpl.h"

#include <cmath>

#include "zdraw/Renderer.h"
#include "zscene/CloneContext.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

constexpr uint32_t kVersion = 1;
constexpr float kStraightAngle = 3.1415927f;

ZUtils::Result versionRefused()
{
    static ZUtils::LogCategory category("io");
    return ZUtils::raiseError(ZUtils::kFailure, "Version not supported", category.id());
}

} // namespace

ZUtils::Result HVSpotLightImpl::store(float (&values)[2], uint32_t set, float value)
{
    if (set >= 2)
        return ZUtils::kInvalidData;
    values[set] = value;
    return ZUtils::kSuccess;
}

void HVSpotLightImpl::update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t)
{
    state.wantsUpdate = hasAttributes() ? updateAttributes() : false;
    if (mDrawLight)
        placeDrawLight();
    state.box = localBox().transform(worldMatrix());
    state.hasBox = true;
}

ZUtils::Result HVSpotLightImpl::getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix)
{
    box = localBox();
    matrix = worldMatrix();
    return ZUtils::kSuccess;
}

// The cone from the light along +z up to the range of set 0, with half-width range *
// tan(half the maximum angle). From a straight angle on no such cone box exists: the box
// of the whole reach.
ZMath::Box3f HVSpotLightImpl::localBox() const
{
    float range = mRange[0];
    if (!(mMaxAngle[0] < kStraightAngle))
        return ZMath::Box3f(-range, -range, -range, range, range, range);
    float b = std::tan(mMaxAngle[0] * 0.5f) * range;
    return ZMath::Box3f(-b, -b, 0.0f, b, b, range);
}

ZUtils::Result HVSpotLightImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    *copy = nullptr;
    ZUtils::Ptr<HVSpotLight> made;
    ZUtils::Result result =
        context->createClone(kHVSpotLightClass, HVSpotLight::kIID, static_cast<HVSpotLight*>(this), made.putVoid());
    if (ZUtils::failed(result))
        return result;
    auto* other = dynamic_cast<HVSpotLightImpl*>(made.get());
    if (!other)
        return ZUtils::kFailure;
    other->mInput.cloneFrom(other, mInput, context);
    made->setColor(mColor.x, mColor.y, mColor.z);
    made->setIntensityR(mIntensityR);
    made->setIntensityO(mIntensityO);
    made->setEnabled(mEnabled ? 1 : 0);
    made->setShadows(mShadows ? 1 : 0);
    for (uint32_t set = 0; set < 2; ++set) {
        made->setConeRange(set, mRange[set]);
        made->setConeMinAngle(set, mMinAngle[set]);
        made->setConeMaxAngle(set, mMaxAngle[set]);
        made->setConeFrontClip(set, mFrontClip[set]);
    }
    *copy = static_cast<ZScene::Cloneable*>(other);
    (*copy)->addRef();
    return ZUtils::kSuccess;
}

ZMath::Vec3<float> HVSpotLightImpl::axis() const
{
    ZMath::Vec3<float> d;
    ZMath::normalize(d, worldMatrix().direction());
    return d;
}

void HVSpotLightImpl::placeDrawLight()
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    mDrawLight->setPosition(p.x, p.y, p.z);
    ZMath::Vec3<float> d = axis();
    mDrawLight->setDirection(d.x, d.y, d.z);
}

void HVSpotLightImpl::applyAttenuation()
{
    ZRender::Attenuation factors = ZRender::attenuationOf(mIntensityO, mIntensityR, mRange[0]);
    mDrawLight->setAttenuation(factors.constant, factors.linear, factors.quadratic);
}

// The device light has no front clip: the front clip is for the light matrices.
ZUtils::Result HVSpotLightImpl::getDrawLight(ZDraw::Renderer* device, ZDraw::Light** out)
{
    *out = nullptr;
    if (!mDrawLight) {
        if (!device)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZDraw::Light> light;
        ZUtils::Result result = device->createLight(ZDraw::kLightSpot, light.put());
        if (ZUtils::failed(result))
            return result;
        if (!light)
            return ZUtils::kFailure;
        mDrawLight = std::move(light);
        placeDrawLight();
        mDrawLight->setColor(mColor.x, mColor.y, mColor.z);
        mDrawLight->setEnabled(mEnabled);
        mDrawLight->setRange(mRange[0]);
        mDrawLight->setSpotInnerAngle(mMinAngle[0]);
        mDrawLight->setSpotOuterAngle(mMaxAngle[0]);
        applyAttenuation();
    }
    *out = ZUtils::Ptr<ZDraw::Light>(mDrawLight).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::getPosition(float& x, float& y, float& z)
{
    const ZMath::Vec3<float>& p = worldMatrix().position();
    x = p.x;
    y = p.y;
    z = p.z;
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::getDirection(float& x, float& y, float& z)
{
    ZMath::Vec3<float> d = axis();
    x = d.x;
    y = d.y;
    z = d.z;
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setEnabled(uint8_t enabled)
{
    mEnabled = enabled != 0;
    announce(ZScene::kAttrEnabled);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::getColor(float& red, float& green, float& blue)
{
    red = mColor.x;
    green = mColor.y;
    blue = mColor.z;
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setColor(float red, float green, float blue)
{
    mColor = ZMath::Vec3<float>(red, green, blue);
    announce(ZScene::kAttrColor);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setRange(float range)
{
    mRange[0] = range;
    announce(ZScene::kAttrRange);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setIntensityR(float intensity)
{
    mIntensityR = intensity;
    announce(ZScene::kAttrIntensityR);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setIntensityO(float intensity)
{
    mIntensityO = intensity;
    announce(ZScene::kAttrIntensityO);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setShadows(uint8_t shadows)
{
    mShadows = shadows != 0;
    announce(ZScene::kAttrShadows);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setMinAngle(float angle)
{
    mMinAngle[0] = angle;
    announce(ZScene::kAttrMinAngle);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setMaxAngle(float angle)
{
    mMaxAngle[0] = angle;
    announce(ZScene::kAttrMaxAngle);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::setFrontClip(float distance)
{
    mFrontClip[0] = distance;
    announce(ZScene::kAttrFrontClip);
    return ZUtils::kSuccess;
}

ZUtils::Result HVSpotLightImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    Base::attributeChanged(id, slot, attribute);
    if (mDrawLight) {
        switch (id) {
        case ZScene::kAttrColor:
            mDrawLight->setColor(mColor.x, mColor.y, mColor.z);
            break;
        case ZScene::kAttrMinAngle:
            mDrawLight->setSpotInnerAngle(mMinAngle[0]);
            break;
        case ZScene::kAttrMaxAngle:
            mDrawLight->setSpotOuterAngle(mMaxAngle[0]);
            break;
        case ZScene::kAttrRange:
            mDrawLight->setRange(mRange[0]);
            applyAttenuation();
            break;
        case ZScene::kAttrIntensityR:
        case ZScene::kAttrIntensityO:
            applyAttenuation();
            break;
        case ZScene::kAttrEnabled:
            mDrawLight->setEnabled(mEnabled);
            break;
        default:
            break;
        }
    }
    bool shapeChanged = id == ZScene::kAttrMinAngle || id == ZScene::kAttrMaxAngle || id == ZScene::kAttrRange;
    if (mContainer && shapeChanged)
        mContainer->onChildChanged(this, 0, mEntry);
    return ZUtils::kSuccess;
}

void HVSpotLightImpl::declareAttributes()
{
    declareVec3fAttribute(&mColor, ZScene::kAttrColor, 0);
    declareFloatAttribute(&mIntensityR, ZScene::kAttrIntensityR, 0);
    declareFloatAttribute(&mIntensityO, ZScene::kAttrIntensityO, 0);
    declareBoolAttribute(&mEnabled, ZScene::kAttrEnabled, 0);
    declareBoolAttribute(&mShadows, ZScene::kAttrShadows, 0);
    declareFloatAttribute(&mRange[0], ZScene::kAttrRange, 0);
    declareFloatAttribute(&mMinAngle[0], ZScene::kAttrMinAngle, 0);
    declareFloatAttribute(&mMaxAngle[0], ZScene::kAttrMaxAngle, 0);
    declareFloatAttribute(&mFrontClip[0], ZScene::kAttrFrontClip, 0);
}

ZUtils::Result HVSpotLightImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kHVSpotLightClass;
    info->version = kVersion;
    return ZUtils::kSuccess;
}

// Both cone sets under the same names, set 0 first: the codec keeps fields in order.
ZUtils::Result HVSpotLightImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return versionRefused();
    ZUtils::Result result = mInput.persist(codec, "parent");
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("color", &mColor);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensityO", &mIntensityO);
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensityR", &mIntensityR);
    for (uint32_t set = 0; set < 2 && ZUtils::succeeded(result); ++set) {
        result = codec->codeFloat("range", &mRange[set]);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("minAngle", &mMinAngle[set]);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("maxAngle", &mMaxAngle[set]);
        if (ZUtils::succeeded(result))
            result = codec->codeFloat("frontClip", &mFrontClip[set]);
    }
    if (ZUtils::succeeded(result))
        result = codec->codeBool("enabled", &mEnabled);
    if (ZUtils::succeeded(result))
        result = codec->codeBool("shadows", &mShadows);
    if (ZUtils::succeeded(result))
        result = persistAttributes(codec, "attrs");
    return result;
}

ZUtils::Result HVSpotLightImpl::onLoaded()
{
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

} // namespace HV
