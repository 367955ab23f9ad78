/*
 * Mirrors lights into fixed-function GL lights and groups them in lists. The activate and
 * deactivate calls of a list pass to its lights and end in load() and unload(), which take a light
 * number from the device and give it back. Setters arrive in lightChanged(), which marks the
 * matrices stale, the loaded values outdated, or both. Edits reach GL at once only when the
 * device's activated list is concerned.
 */
#include "OGLLight.h"

#include <xmmintrin.h>

#include <algorithm>
#include <cmath>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "zdrawstates/LightGeometry.h"

namespace ZDraw {
namespace {

constexpr float kPi = 3.1415927f;

// The reciprocal square root estimate refined by one Newton step.
float reciprocalSquareRoot(float s)
{
    const float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(s)));
    return y * (3.0f - s * y * y) * 0.5f;
}

// GL accepts a spot exponent from 0 to 128 and a cut-off from 0 to 90 degrees (or
// 180): values outside, or not numbers (equal cone angles divide by zero), would be
// refused with GL_INVALID_VALUE and leave the light as it was.
float glSpotExponent(float inner, float outer)
{
    // The cone angles are full angles in radians, while GL measures from the axis, so both are
    // halved.
    const float halfInner = inner / 2.0f;
    const float halfOuter = outer / 2.0f;
    const float m = halfInner + (halfOuter - halfInner) * 2.0f / 3.0f;
    // Picks the exponent e for which cos(m)^e equals the linear cosine falloff between the cones
    // at m, two thirds of the way out. With inner 0.5 and outer 1.0, m is 0.4167, the falloff
    // there 0.404, and e = ln 0.404 / ln 0.914, about 10.1.
    const float exponent = std::log((std::cos(m) - std::cos(halfOuter)) / (std::cos(halfInner) - std::cos(halfOuter))) /
                           std::log(std::cos(m));
    return std::isfinite(exponent) ? std::clamp(exponent, 0.0f, 128.0f) : 0.0f;
}

float glSpotCutoff(float outer)
{
    const float degrees = outer * 90.0f / kPi;
    return std::isfinite(degrees) ? std::clamp(degrees, 0.0f, 90.0f) : 90.0f;
}

} // namespace

ZUtils::Ptr<OGLLight> ownLight(ZUtils::Unknown* object)
{
    ZUtils::Ptr<OGLLightList> list;
    ZUtils::Ptr<Light> light;
    // Both interfaces must answer: the first marks an object of this driver, the second tells a
    // light from a list of lights.
    if (!object || ZUtils::failed(object->queryInterface(OGLLightList::kIID, list.putVoid())) ||
        ZUtils::failed(object->queryInterface(Light::kIID, light.putVoid())))
        return nullptr;
    return ZUtils::Ptr<OGLLight>(list->getLightObject(0));
}

// Positions and colours have a fourth component of 1, directions and attenuation 0.
constexpr LightVectorForm kGLLightVectors{1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f};

OGLLight::OGLLight(OGLDevice* device, uint32_t kind) : LightFields(kind, kGLLightVectors), OGLResource(device, true) {}

OGLLight::~OGLLight()
{
    // The device can be gone before its lights; while it is there it must be told, because mSlot
    // ends with this object.
    if (device())
        device()->forgetLight(mSlot);
}

bool OGLLight::isInActivatedList()
{
    OGLLightList* activated = device() ? device()->activatedLightList() : nullptr;
    return activated && activated->containsLight(this);
}

ZUtils::Result OGLLight::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return ZUtils::kSuccess;
    // load() and unload() are called directly because the flag still has its old value here:
    // activate() would find the light disabled and do nothing.
    if (isInActivatedList()) {
        if (isEnabled())
            unload();
        else
            load();
    }
    return LightFields::setEnabled(enabled);
}

ZUtils::Result OGLLight::asLightList(LightList** list)
{
    return queryInterface(LightList::kIID, reinterpret_cast<void**>(list));
}

ZUtils::Result OGLLight::getLight(uint32_t index, Light** light)
{
    *light = nullptr;
    if (index != 0)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
    *light = ZUtils::Ptr<Light>(static_cast<Light*>(this)).detach();
    return ZUtils::kSuccess;
}

// A setter whose value reaches GL: the light loads again at its next activation,
// which comes before the next draw when it is lit now.
void OGLLight::reload()
{
    // Only the generation is cleared. The number stays, so unload() can still turn the GL light
    // off.
    mSlot.generation = 0;
    if (isInActivatedList())
        device()->lightChanged();
}

void OGLLight::lightChanged(LightChange change)
{
    switch (change) {
    case LightChange::kPlacement:
        mMatrices.placementChanged();
        reload();
        break;
    case LightChange::kOuterAngle:
        mMatrices.coneChanged();
        reload();
        break;
    // Neither value is sent to GL by load(); they only shape the matrices.
    case LightChange::kRange:
    case LightChange::kFalloff:
        mMatrices.coneChanged();
        break;
    case LightChange::kEnabled:
    case LightChange::kColor:
    case LightChange::kInnerAngle:
    case LightChange::kAttenuation:
        reload();
        break;
    }
}

Vec4f OGLLight::keptDirection(const Vec4f& direction)
{
    // The fourth component is neither measured nor scaled: (0, 3, 4, 0) has a squared length of
    // 25, scale 0.2, and becomes (0, 0.6, 0.8, 0).
    const float scale =
        reciprocalSquareRoot(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    return Vec4f(direction.x * scale, direction.y * scale, direction.z * scale, direction.w);
}

void OGLLight::activate()
{
    if (isEnabled())
        load();
}

void OGLLight::deactivate()
{
    if (isEnabled())
        unload();
}

void OGLLight::load()
{
    OGLDevice* owner = device();
    if (!owner || !owner->isRunning())
        return;
    owner->makeCurrent();
    // False means there is nothing to send: either the light still holds a number and only needs
    // enabling, or it got none and stays dark.
    if (!owner->allocateLight(mSlot)) {
        if (mSlot.number >= 0)
            gl.glEnable(GLenum(GL_LIGHT0 + mSlot.number));
        return;
    }
    const GLenum light = GLenum(GL_LIGHT0 + mSlot.number);
    float scale = 1.0f;
    owner->getState(StateLightScale, 0, scale);
    const Vec4f& lightColor = color();
    const float color[4] = {lightColor.x * scale, lightColor.y * scale, lightColor.z * scale, lightColor.w * scale};
    // GL transforms a position and a spot direction by the modelview matrix at the moment they are
    // set, so the view matrix must be loaded before the calls below.
    owner->loadViewMatrixForLights();
    gl.glEnable(light);
    gl.glLightfv(light, GL_DIFFUSE, color);
    gl.glLightfv(light, GL_SPECULAR, color);
    auto placeWithAttenuation = [&] {
        gl.glLightfv(light, GL_POSITION, &position().x);
        gl.glLightf(light, GL_CONSTANT_ATTENUATION, attenuation().x);
        gl.glLightf(light, GL_LINEAR_ATTENUATION, attenuation().y);
        gl.glLightf(light, GL_QUADRATIC_ATTENUATION, attenuation().z);
    };
    switch (kind()) {
    case kGLLightDirectional: {
        // GL wants the vector toward the light, with w = 0 for one at infinity: light shining
        // along (0, -1, 0) is given as (0, 1, 0, 0). GL does not attenuate such a light.
        const float toward[4] = {-direction().x, -direction().y, -direction().z, 0.0f};
        gl.glLightfv(light, GL_POSITION, toward);
        break;
    }
    case kLightPoint:
        // A cut-off of 180 means no cone. It has to be sent because the same GL number may have
        // served a spot light before.
        gl.glLightf(light, GL_SPOT_CUTOFF, 180.0f);
        gl.glLightf(light, GL_SPOT_EXPONENT, 0.0f);
        placeWithAttenuation();
        break;
    case kLightSpot:
        gl.glLightf(light, GL_SPOT_CUTOFF, glSpotCutoff(outerAngle()));
        gl.glLightfv(light, GL_SPOT_DIRECTION, &direction().x);
        gl.glLightf(light, GL_SPOT_EXPONENT, glSpotExponent(innerAngle(), outerAngle()));
        placeWithAttenuation();
        break;
    default:
        break;
    }
    owner->checkGLError("Light::activate");
}

void OGLLight::unload()
{
    OGLDevice* owner = device();
    if (!owner || mSlot.number < 0)
        return;
    // Without a running device the GL call is left out, but the number is still given back.
    if (owner->isRunning()) {
        owner->makeCurrent();
        gl.glDisable(GLenum(GL_LIGHT0 + mSlot.number));
    }
    owner->freeLight(mSlot);
}

// The shadow projection starts at the light's falloff distance.
Matrix4f OGLLight::getMatrix(uint32_t request)
{
    return mMatrices.matrix(request, position(), direction(), outerAngle(), range(), falloff(), [this] {
        Matrix4f world = Matrix4f::identity;
        if (device())
            device()->getState(StateWorldMatrix, 0, world);
        return world;
    });
}

OGLLightListImpl::OGLLightListImpl(OGLDevice* device) : OGLResource(device, true) {}

OGLLightListImpl::~OGLLightListImpl() = default;

bool OGLLightListImpl::isActivated()
{
    return device() && device()->activatedLightList() == static_cast<OGLLightList*>(this);
}

// The caller's index is checked: a list read past its end fails.
ZUtils::Result OGLLightListImpl::getLight(uint32_t index, Light** light)
{
    *light = nullptr;
    if (index >= mLights.size())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Invalid index", drawLogCategory());
    *light = ZUtils::Ptr<Light>(static_cast<Light*>(mLights[index].get())).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result OGLLightListImpl::addLight(Light* light)
{
    ZUtils::Ptr<OGLLight> own = ownLight(light);
    if (!own || own->device() != device())
        return ZUtils::raiseError(ZUtils::kInvalidData, "LightList::addLight called with foreign light",
                                  drawLogCategory());
    changeLights([&] { mLights.push_back(own); });
    return ZUtils::kSuccess;
}

bool OGLLightListImpl::removeLight(Light* light)
{
    ZUtils::Ptr<OGLLight> own = ownLight(light);
    // addLight() never stores a null pointer, so a foreign light matches no entry. A light listed
    // twice loses its first entry only.
    auto found = std::find_if(mLights.begin(), mLights.end(),
                              [&own](const ZUtils::Ptr<OGLLight>& held) { return held.get() == own.get(); });
    if (!own || found == mLights.end())
        return false;
    changeLights([&] { mLights.erase(found); });
    return true;
}

ZUtils::Result OGLLightListImpl::removeAllLights()
{
    // The lights must go off while they are still listed; afterwards deactivate() would find none.
    // An empty list needs no new activation, so changeLights() is not used.
    if (isActivated())
        deactivate();
    mLights.clear();
    return ZUtils::kSuccess;
}

void OGLLightListImpl::activate()
{
    // Order matters when GL lights run short: the earlier lights in the list ask for a number
    // first.
    for (const ZUtils::Ptr<OGLLight>& light : mLights)
        light->activate();
}

void OGLLightListImpl::deactivate()
{
    for (const ZUtils::Ptr<OGLLight>& light : mLights)
        light->deactivate();
}

OGLLight* OGLLightListImpl::getLightObject(uint32_t index)
{
    return index < mLights.size() ? mLights[index].get() : nullptr;
}

bool OGLLightListImpl::containsLight(OGLLight* light)
{
    return std::any_of(mLights.begin(), mLights.end(),
                       [light](const ZUtils::Ptr<OGLLight>& held) { return held.get() == light; });
}

} // namespace ZDraw
