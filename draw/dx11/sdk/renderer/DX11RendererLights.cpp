// The light states of the device, read from the lights of the current light list:
// counts and kinds, enabled flags, positions and directions (also in eye and model
// space), colours, factors, attenuation and the lights' matrices.
#include "DX11Light.h"
#include "DX11RendererImpl.h"

namespace ZDraw {

namespace {

// v as a row vector through the matrix's rows 0-2 (and row 3 with the fourth component).
Vec4f through(const Vec4f& v, const Matrix4f& m, bool withTranslation)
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

Vec4f times(const Vec4f& a, const Vec4f& b, float scale)
{
    return Vec4f(a.x * b.x * scale, a.y * b.y * scale, a.z * b.z * scale, a.w * b.w * scale);
}

} // namespace

DX11LightList* DX11RendererImpl::currentLights() const
{
    return mLightList ? asOwn<DX11LightList, DX11LightList>(mLightList.get()) : nullptr;
}

DX11Light* DX11RendererImpl::lightAt(uint32_t index) const
{
    DX11LightList* lights = currentLights();
    return lights != nullptr && index < lights->getLightCount() ? lights->getLightObject(index) : nullptr;
}

bool DX11RendererImpl::lightValue(uint32_t id, uint32_t index, bool& value)
{
    if (id != StateLightEnabled) {
        return false;
    }
    const DX11Light* light = lightAt(index);
    value = light != nullptr && const_cast<DX11Light*>(light)->isEnabled();
    return true;
}

bool DX11RendererImpl::lightValue(uint32_t id, uint32_t index, int32_t& value)
{
    DX11LightList* lights = currentLights();
    switch (id) {
    case StateLightCount:
        value = lights != nullptr ? static_cast<int32_t>(lights->getLightCount()) : 0;
        return true;
    case StateLightType: {
        DX11Light* light = lightAt(index);
        value = light != nullptr ? static_cast<int32_t>(light->getKind()) : 0;
        return true;
    }
    case StateLightsTypes:
        value = 0;
        for (uint32_t at = 0; lights != nullptr && at < lights->getLightCount(); ++at) {
            value |= static_cast<int32_t>(lights->getLightObject(at)->getKind());
        }
        return true;
    default:
        return false;
    }
}

bool DX11RendererImpl::lightValue(uint32_t id, uint32_t index, Vec4f& value)
{
    switch (id) {
    case StateLightPosition:
    case StateLightDirection:
    case StateLightEyePosition:
    case StateLightModelPosition:
    case StateLightEyeDirection:
    case StateLightModelDirection:
    case StateLightColor:
    case StateLightDiffuse:
    case StateLightSpecular:
    case StateLightFactors:
    case StateLightFalloff:
        break;
    default:
        return false;
    }
    value = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    DX11Light* light = lightAt(index);
    if (light == nullptr) {
        return true;
    }
    Matrix4f space = Matrix4f::identity;
    if (id == StateLightEyePosition || id == StateLightEyeDirection) {
        getTyped(StateViewMatrix, 0, space);
    } else if (id == StateLightModelPosition || id == StateLightModelDirection) {
        getTyped(StateInverseWorldMatrix, 0, space);
    }
    float scale = 1.0f;
    Vec4f material(0.0f, 0.0f, 0.0f, 0.0f);
    if (id == StateLightDiffuse || id == StateLightSpecular) {
        getTyped(StateLightScale, 0, scale);
        getTyped(id == StateLightDiffuse ? StateDiffuseColor : StateSpecularColor, 0, material);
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

bool DX11RendererImpl::lightValue(uint32_t id, uint32_t index, Matrix4f& value)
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
    DX11Light* light = lightAt(index);
    value = light != nullptr ? light->getLightMatrix(kind) : Matrix4f::identity;
    return true;
}

ZUtils::Result DX11RendererImpl::createLight(uint32_t kind, Light** light)
{
    *light = ZUtils::make<DX11Light>(this, kind).detach();
    return *light != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

ZUtils::Result DX11RendererImpl::createLightList(LightList** list)
{
    *list = ZUtils::make<DX11LightListImpl>(this).detach();
    return *list != nullptr ? ZUtils::kSuccess : kOutOfMemory;
}

} // namespace ZDraw
