// The device's typed states as its interface sees them: type checks, the override
// rule, the user-state store and samplers.
#include <algorithm>
#include <cmath>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "OGLSampler.h"
#include "OGLTextures.h"
#include "zdrawstates/StateKeys.h"

namespace ZDraw {
namespace {

// A vector of integers asked for where a standard state has another type is a type
// error; other mismatches are type mismatches.
const char* typeError(uint32_t type)
{
    return type == kStateVec4i ? "State type error" : "State type mismatch";
}

} // namespace

template <typename T>
ZUtils::Result OGLDevice::setTyped(uint32_t id, uint32_t index, const T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code, typeError(StateTypeOf<T>::code)); ZUtils::failed(r))
        return r;
    return setTypedState(id, index, value, mOverrides, mUserStates, mStates,
                         [this](uint32_t id, uint32_t index, const auto& value) {
                             if (!GLDeviceStates::isKept(id))
                                 return mUserStates.setValue(id, index, value);
                             return mStates.set(id, index, value);
                         });
}

template <typename T>
ZUtils::Result OGLDevice::getTyped(uint32_t id, uint32_t index, T& value)
{
    if (ZUtils::Result r = checkStateType(id, StateTypeOf<T>::code, typeError(StateTypeOf<T>::code)); ZUtils::failed(r))
        return r;
    return getTypedState(id, index, value, mUserStates, [this](uint32_t id, uint32_t index, auto& value) {
        using Value = std::remove_reference_t<decltype(value)>;
        if constexpr (std::is_same_v<Value, float>) {
            if (id == StateFrameDuration) {
                value = mFrameDuration;
                return ZUtils::kSuccess;
            }
        }
        if (isLightState(id))
            return getLightState(id, index, value);
        if (!GLDeviceStates::isKept(id))
            return mUserStates.getValue(id, index, value);
        bool known = true;
        Value read{};
        ZUtils::Result result = mStates.get(id, index, read, known);
        if (ZUtils::failed(result))
            return result;
        // A palette matrix beyond the palette count is reported without a value.
        if (!known)
            return ZUtils::kFalse;
        value = read;
        return ZUtils::kSuccess;
    });
}

// The typed sets and gets of every value type.
template ZUtils::Result OGLDevice::setTyped(uint32_t, uint32_t, const bool&);
template ZUtils::Result OGLDevice::getTyped(uint32_t, uint32_t, bool&);
template ZUtils::Result OGLDevice::setTyped(uint32_t, uint32_t, const int32_t&);
template ZUtils::Result OGLDevice::getTyped(uint32_t, uint32_t, int32_t&);
template ZUtils::Result OGLDevice::setTyped(uint32_t, uint32_t, const float&);
template ZUtils::Result OGLDevice::getTyped(uint32_t, uint32_t, float&);
template ZUtils::Result OGLDevice::setTyped(uint32_t, uint32_t, const Vec4f&);
template ZUtils::Result OGLDevice::getTyped(uint32_t, uint32_t, Vec4f&);
template ZUtils::Result OGLDevice::setTyped(uint32_t, uint32_t, const Vec4i&);
template ZUtils::Result OGLDevice::getTyped(uint32_t, uint32_t, Vec4i&);
template ZUtils::Result OGLDevice::setTyped(uint32_t, uint32_t, const Matrix4f&);
template ZUtils::Result OGLDevice::getTyped(uint32_t, uint32_t, Matrix4f&);

bool OGLDevice::isLightState(uint32_t id)
{
    return (id >= StateLightCount && id <= StateLightWorldViewProjectionMatrix) || id == StateLightsTypes;
}

// The light states are read from the current light list: the count, the kinds of all
// lights, and per light (the index is its place in the list) its values and what the
// device derives from them. An index outside the list reads as zero (matrices as the
// identity: the light matrices come with the driver's own lights).
template <typename T>
ZUtils::Result OGLDevice::getLightState(uint32_t id, uint32_t index, T& value)
{
    value = T{};
    if constexpr (std::is_same_v<T, Matrix4f>)
        value = Matrix4f::identity;
    ZUtils::Ptr<LightList> list;
    const uint32_t count = ZUtils::succeeded(getLightList(list.put())) ? list->getLightCount() : 0;
    if constexpr (std::is_same_v<T, int32_t>) {
        if (id == StateLightCount) {
            value = int32_t(count);
            return ZUtils::kSuccess;
        }
        if (id == StateLightsTypes) {
            for (uint32_t i = 0; i < count; ++i) {
                ZUtils::Ptr<Light> light;
                if (ZUtils::succeeded(list->getLight(i, light.put())))
                    value |= int32_t(light->getKind());
            }
            return ZUtils::kSuccess;
        }
    }
    ZUtils::Ptr<Light> light;
    if (index >= count || ZUtils::failed(list->getLight(index, light.put())))
        return ZUtils::kSuccess;
    if constexpr (std::is_same_v<T, Matrix4f>) {
        // The light matrices come from this driver's own lights.
        ZUtils::Ptr<OGLLightList> own;
        list->queryInterface(OGLLightList::kIID, own.putVoid());
        OGLLight* object = own ? own->getLightObject(index) : nullptr;
        if (object && id >= StateLightViewMatrix && id <= StateLightWorldViewProjectionMatrix)
            value = object->getMatrix(1u << (id - StateLightViewMatrix));
    }
    if constexpr (std::is_same_v<T, bool>) {
        if (id == StateLightEnabled)
            value = light->isEnabled();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (id == StateLightType)
            value = int32_t(light->getKind());
    } else if constexpr (std::is_same_v<T, Vec4f>) {
        value = lightVector(id, *light);
    }
    return ZUtils::kSuccess;
}

namespace {

Vec4f times(const Vec4f& v, const Matrix4f& m)
{
    const float* row0 = &m[0].x;
    const float* row1 = &m[1].x;
    const float* row2 = &m[2].x;
    const float* row3 = &m[3].x;
    float out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = v.x * row0[i] + v.y * row1[i] + v.z * row2[i] + v.w * row3[i];
    return Vec4f(out[0], out[1], out[2], out[3]);
}

Vec4f product(const Vec4f& a, const Vec4f& b, float scale)
{
    return Vec4f(a.x * b.x * scale, a.y * b.y * scale, a.z * b.z * scale, a.w * b.w * scale);
}

// (range, range squared, cos(outer / 2), 1 / (cos(inner / 2) - cos(outer / 2))); -2 as
// the third without a cone, 100000 as the fourth for a cone without falloff.
Vec4f lightFactors(Light& light)
{
    const float range = light.getRange();
    const float inner = light.getSpotInnerAngle();
    const float outer = light.getSpotOuterAngle();
    const float cosOuter = std::cos(outer / 2.0f);
    Vec4f factors(range, range * range, cosOuter, 0.0f);
    if (inner == outer)
        factors.w = 100000.0f;
    else
        factors.w = 1.0f / (std::cos(inner / 2.0f) - cosOuter);
    if (inner == 0.0f && outer == 0.0f)
        factors.z = -2.0f;
    return factors;
}

} // namespace

Vec4f OGLDevice::lightVector(uint32_t id, Light& light)
{
    float x = 0, y = 0, z = 0;
    const bool enabled = light.isEnabled();
    light.getColor(x, y, z);
    const Vec4f color = enabled ? Vec4f(x, y, z, 1.0f) : Vec4f(0, 0, 0, 0);
    light.getPosition(x, y, z);
    const Vec4f position(x, y, z, 1.0f);
    light.getDirection(x, y, z);
    const Vec4f direction(x, y, z, 0.0f);
    switch (id) {
    case StateLightPosition:
        return position;
    case StateLightDirection:
        return direction;
    // Directions have w = 0: the translation does not reach them.
    case StateLightEyePosition:
        return times(position, mStates.view());
    case StateLightEyeDirection:
        return times(direction, mStates.view());
    case StateLightModelPosition:
    case StateLightModelDirection:
        mStates.updateDerivedMatrices(GLDeviceStates::kInverseWorld);
        return times(id == StateLightModelPosition ? position : direction,
                     mStates.derived(GLDeviceStates::kInverseWorld));
    case StateLightColor:
        return color;
    case StateLightDiffuse:
        return product(mStates.vector(StateDiffuseColor), color, mStates.real(StateLightScale));
    case StateLightSpecular:
        return product(mStates.vector(StateSpecularColor), color, mStates.real(StateLightScale));
    case StateLightFactors:
        return lightFactors(light);
    case StateLightFalloff:
        light.getAttenuation(x, y, z);
        return Vec4f(x, y, z, 0.0f);
    default:
        return Vec4f(0, 0, 0, 0);
    }
}

namespace {

template <typename T>
bool same(const T& a, const T& b)
{
    return a == b;
}

template <typename T, typename Get>
ZUtils::Result readStates(uint32_t count, StateReadRequest<T>* requests, Get&& get)
{
    for (uint32_t i = 0; i < count; ++i) {
        StateReadRequest<T>& request = requests[i];
        T value = request.value;
        ZUtils::Result result = get(request.id, request.index, value);
        if (ZUtils::failed(result))
            return result;
        request.changed = same(value, request.value) ? 0 : 1;
        request.value = value;
    }
    return ZUtils::kSuccess;
}

} // namespace

ZUtils::Result OGLDevice::readVec4fStates(uint32_t count, StateReadRequest<Vec4f>* requests)
{
    return readStates(count, requests,
                      [this](uint32_t id, uint32_t index, Vec4f& value) { return getTyped(id, index, value); });
}

ZUtils::Result OGLDevice::readMatrixStates(uint32_t count, StateReadRequest<Matrix4f>* requests)
{
    return readStates(count, requests,
                      [this](uint32_t id, uint32_t index, Matrix4f& value) { return getTyped(id, index, value); });
}

// Only the driver's own samplers can be bound; any other sampler is foreign.
ZUtils::Result OGLDevice::setSampler(uint32_t entry, uint32_t slot, Sampler* sampler)
{
    if (sampler) {
        // A sampler of another device reads texture names of that device's context.
        ZUtils::Ptr<OGLSampler> ours = OGLSampler::fromForeign(sampler);
        if (!ours || ours->device() != this)
            return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setSampler called with foreign sampler",
                                      drawLogCategory());
    }
    mSamplers[StateKey{entry, slot}] = sampler;
    return ZUtils::kSuccess;
}

OGLTextureIdentity* OGLDevice::samplerTexture(const StateKey& entry) const
{
    auto bound = mSamplers.find(entry);
    if (bound == mSamplers.end())
        return nullptr;
    ZUtils::Ptr<OGLSampler> sampler = OGLSampler::fromForeign(bound->second.get());
    return sampler ? sampler->texture() : nullptr;
}

void OGLDevice::bindImageUnits(uint32_t count, const StateKey* entries)
{
    if (mClosed || !gl.glBindImageTexture)
        return;
    makeCurrent();
    for (uint32_t unit = 0; unit < count; ++unit) {
        OGLTextureIdentity* texture = samplerTexture(entries[unit]);
        auto* core = dynamic_cast<OGLTextureCore*>(texture);
        if (!core) {
            gl.glBindImageTexture(unit, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
            continue;
        }
        // A volume or cube is bound whole, every slice or face.
        const GLboolean layered = core->target() == GL_TEXTURE_2D ? GL_FALSE : GL_TRUE;
        gl.glBindImageTexture(unit, core->name(), 0, layered, 0, GL_READ_WRITE, core->row().internalFormat);
    }
    checkGLError("bindImageUnits");
}

void OGLDevice::bindSamplerUnits(uint32_t count, const StateKey* entries, const GLenum* targets)
{
    if (mClosed)
        return;
    makeCurrent();
    if (mUnits.size() < count)
        mUnits.resize(count);
    uint32_t selected = 0;
    auto select = [&](uint32_t unit) {
        if (selected != unit && gl.glActiveTexture)
            gl.glActiveTexture(GL_TEXTURE0 + unit);
        selected = unit;
    };
    for (uint32_t unit = 0; unit < count; ++unit) {
        OGLTextureIdentity* texture = samplerTexture(entries[unit]);
        UnitBinding& cache = mUnits[unit];
        if (texture && texture->glName() != cache.name) {
            select(unit);
            // Another target stays enabled otherwise and would win over this one.
            if (cache.enabled && cache.target != texture->glTarget())
                gl.glDisable(cache.target);
            texture->bind();
            // Texture arrays have no fixed-function enable: there is none to undo.
            cache = UnitBinding{texture->glName(), texture->glTarget(), texture->glTarget() != GL_TEXTURE_2D_ARRAY};
        } else if (!texture) {
            if (cache.enabled) {
                select(unit);
                gl.glDisable(cache.target);
                cache.enabled = false;
            }
            // GL samples whatever the unit still holds on the target: a texture an
            // earlier draw bound there would be read as this draw's.
            if (targets && (cache.name != 0 || cache.target != targets[unit])) {
                select(unit);
                gl.glBindTexture(targets[unit], 0);
                cache = UnitBinding{0, targets[unit], false};
            }
        }
    }
    select(0);
}

void OGLDevice::forgetTexture(GLuint name)
{
    for (UnitBinding& unit : mUnits)
        if (unit.name == name)
            unit.name = 0;
}

ZUtils::Result OGLDevice::getSampler(uint32_t entry, uint32_t slot, Sampler** sampler)
{
    return giveEntry(mSamplers, entry, slot, "Sampler", Sampler::kIID, reinterpret_cast<void**>(sampler));
}

ZUtils::Result OGLDevice::getUserStates(ZUtils::SymbolPlusSlotCollector** states)
{
    return collectEntryKeys(mSamplers, states);
}

} // namespace ZDraw
