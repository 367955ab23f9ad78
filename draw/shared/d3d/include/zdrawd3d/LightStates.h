// The light states of the Direct3D devices, read from the lights of the current light
// list: counts and kinds, enabled flags, positions and directions (also in eye and
// model space), colours, factors, attenuation and the lights' matrices. Each read gives
// false for a state that is not a light state. Lights reads the list (null for none:
// getLightCount, getLightObject); State reads a device state (id, value) and is asked
// for the view, inverse world, light scale and material colours.
#pragma once

#include <stdint.h>

#include "zdrawstates/LightMatrices.h"
#include "zdrawstates/States.h"
#include "zmath/Matrix.h"

namespace ZDraw {

namespace LightStatesDetail {

// v as a row vector through the matrix's rows 0-2 (and row 3 with the fourth component).
inline Vec4f through(const Vec4f& v, const Matrix4f& m, bool withTranslation)
{
    Vec4f out(0.0f, 0.0f, 0.0f, 0.0f);
    const float weights[4] = {v.x, v.y, v.z, withTranslation ? v.w : 0.0f};
    for (unsigned row = 0; row < 4; ++row) {
        out.x += weights[row] * m[row].x;
        out.y += weights[row] * m[row].y;
        out.z += weights[row] * m[row].z;
        out.w += weights[row] * m[row].w;
    }
    return out;
}

inline Vec4f times(const Vec4f& a, const Vec4f& b, float scale)
{
    return Vec4f(a.x * b.x * scale, a.y * b.y * scale, a.z * b.z * scale, a.w * b.w * scale);
}

} // namespace LightStatesDetail

template <class Lights, class State>
class LightStates {
public:
    LightStates(Lights* lights, State state) : mLights(lights), mState(state) {}

    bool read(uint32_t id, uint32_t index, bool& value)
    {
        if (id != StateLightEnabled) {
            return false;
        }
        auto* light = lightAt(index);
        value = light != nullptr && light->isEnabled();
        return true;
    }

    bool read(uint32_t id, uint32_t index, int32_t& value)
    {
        switch (id) {
        case StateLightCount:
            value = mLights != nullptr ? static_cast<int32_t>(mLights->getLightCount()) : 0;
            return true;
        case StateLightType: {
            auto* light = lightAt(index);
            value = light != nullptr ? static_cast<int32_t>(light->getKind()) : 0;
            return true;
        }
        case StateLightsTypes:
            value = 0;
            for (uint32_t at = 0; mLights != nullptr && at < mLights->getLightCount(); ++at) {
                value |= static_cast<int32_t>(mLights->getLightObject(at)->getKind());
            }
            return true;
        default:
            return false;
        }
    }

    bool read(uint32_t id, uint32_t index, Vec4f& value)
    {
        using namespace LightStatesDetail;
        if (!isLightVectorState(id)) {
            return false;
        }
        value = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
        auto* light = lightAt(index);
        if (light == nullptr) {
            return true;
        }
        Matrix4f space = Matrix4f::identity;
        if (id == StateLightEyePosition || id == StateLightEyeDirection) {
            mState(StateViewMatrix, space);
        } else if (id == StateLightModelPosition || id == StateLightModelDirection) {
            mState(StateInverseWorldMatrix, space);
        }
        float scale = 1.0f;
        Vec4f material(0.0f, 0.0f, 0.0f, 0.0f);
        if (id == StateLightDiffuse || id == StateLightSpecular) {
            mState(StateLightScale, scale);
            mState(id == StateLightDiffuse ? StateDiffuseColor : StateSpecularColor, material);
        }
        switch (id) {
        case StateLightPosition:
            value = light->position();
            break;
        case StateLightDirection:
            value = light->direction();
            break;
        case StateLightEyePosition:
        case StateLightModelPosition:
            value = through(light->position(), space, true);
            break;
        case StateLightEyeDirection:
        case StateLightModelDirection:
            value = through(light->direction(), space, false);
            break;
        case StateLightColor:
            if (light->isEnabled()) {
                value = light->color();
            }
            break;
        case StateLightDiffuse:
        case StateLightSpecular:
            if (light->isEnabled()) {
                value = times(material, light->color(), scale);
            }
            break;
        case StateLightFactors:
            value = light->factors();
            break;
        default:
            value = light->attenuation();
            break;
        }
        return true;
    }

    bool read(uint32_t id, uint32_t index, Matrix4f& value)
    {
        uint32_t kind = 0;
        switch (id) {
        case StateLightViewMatrix:
            kind = kLightView;
            break;
        case StateLightProjectionMatrix:
            kind = kLightProjection;
            break;
        case StateLightViewProjectionMatrix:
            kind = kLightViewProjection;
            break;
        case StateLightWorldViewProjectionMatrix:
            kind = kLightWorldViewProjection;
            break;
        default:
            return false;
        }
        auto* light = lightAt(index);
        value = light != nullptr ? light->getLightMatrix(kind) : Matrix4f::identity;
        return true;
    }

    // The other state types hold no light state.
    template <class T>
    bool read(uint32_t, uint32_t, T&)
    {
        return false;
    }

private:
    auto* lightAt(uint32_t index) const
    {
        return mLights != nullptr && index < mLights->getLightCount() ? mLights->getLightObject(index) : nullptr;
    }

    Lights* mLights;
    State mState;
};

} // namespace ZDraw
