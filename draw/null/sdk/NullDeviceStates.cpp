#include "NullDeviceStates.h"

#include "zutils/Result.h"

namespace ZDraw {

namespace {

// The largest value of the integer states with a range (compared as unsigned); 0 where
// any value goes.
uint32_t integerLimit(uint32_t id) {
    switch (id) {
    case StatePaletteMatrixCount: return 255;
    case StateFrontFaceMode: return 1;
    case StateDepthFunction:
    case StateAlphaFunction:
    case StateStencilFunction:
    case StateBackFaceStencilFunction:
    case StateStencilFailOp:
    case StateStencilZFailOp:
    case StateStencilPassOp:
    case StateBackFaceStencilFailOp:
    case StateBackFaceStencilZFailOp:
    case StateBackFaceStencilPassOp: return 7;
    case StateSourceBlendFactor:
    case StateDestinationBlendFactor: return 9;
    default: return 0;
    }
}

uint32_t slotOf(uint32_t id) { return id - kFirstStandardState; }

} // namespace

NullDeviceStates::NullDeviceStates() {
    for (Matrix4f& m : mMatrix) m = Matrix4f::identity;
    for (Matrix4f& m : mTextureMatrix) m = Matrix4f::identity;
    for (Matrix4f& m : mPaletteMatrix) m = Matrix4f::identity;
    // User matrices start as identity too, like every other matrix of the device.
    for (Matrix4f& m : mUserMatrix) m = Matrix4f::identity;
    for (Vec4f& v : mVec4f) v = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    for (Vec4f& v : mUserVec4f) v = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    mVec4f[slotOf(StateClearColor)] = Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
    mFloat[slotOf(StateClearDepth)] = 1.0f;
    mBool[slotOf(StateCullBackFacing)] = true;
    mBool[slotOf(StateDepthTest)] = true;
    mInt[slotOf(StateDepthFunction)] = 3;
    mBool[slotOf(StateDepthWrite)] = true;
    mInt[slotOf(StateAlphaFunction)] = 7;
    mInt[slotOf(StateStencilFunction)] = 7;
    mInt[slotOf(StateBackFaceStencilFunction)] = 7;
    mBool[slotOf(StateColorWrite)] = true;
    mInt[slotOf(StateSourceBlendFactor)] = 1;
    mInt[slotOf(StateColorCombine)] = 1;
    mFloat[slotOf(StateLineWidth)] = 1.0f;
    mVec4f[slotOf(StateAmbientColor)] = Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
    mVec4f[slotOf(StateDiffuseColor)] = Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
    mFloat[slotOf(StateLightScale)] = 1.0f;
    mInt[slotOf(StateInstanceCount)] = 1;
    mBool[slotOf(StateWaitVSync)] = true;
    mBool[slotOf(StateClipping)] = true;
}

bool NullDeviceStates::isKept(uint32_t id) {
    if (!isStandardState(id)) {
        return false;
    }
    switch (id) {
    case StateWireframeMode:
    case StateLightCount:
    case StateTextureExtent:
    case StateLightsTypes:
        return false;
    default:
        return id < StateLightEnabled || id > StateLightWorldViewProjectionMatrix;
    }
}

ZUtils::Result NullDeviceStates::checkIndex(uint32_t id, uint32_t index) const {
    const uint32_t elements = standardState(id).elements;
    if (elements > kSingleValue && index >= elements) {
        return ZUtils::raiseError(kStateInvalid, "Invalid index", drawLogCategory());
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NullDeviceStates::derivedMatrix(uint32_t id, Matrix4f& value) const {
    const Matrix4f& world = mMatrix[0];
    const Matrix4f& view = mMatrix[1];
    const Matrix4f& projection = mMatrix[2];
    Matrix4f worldView = world;
    worldView *= view;
    switch (id) {
    case StateAdjProjectionMatrix: value = projection; break;
    case StateWorldViewMatrix: value = worldView; break;
    case StateInverseWorldMatrix: value.invert(world); break;
    case StateInverseWorldViewMatrix: value.invert(worldView); break;
    case StateInverseViewMatrix: value.invert(view); break;
    case StateViewProjectionMatrix:
    case StateViewAdjProjectionMatrix:
        value = view;
        value *= projection;
        break;
    case StateWorldViewProjectionMatrix:
    case StateWorldViewAdjProjectionMatrix:
        value = worldView;
        value *= projection;
        break;
    case StateNormalMatrix: {
        // The translation is dropped before transposing, so that normals see only the
        // rotation and scale.
        Matrix4f inverse;
        inverse.invertAffine(worldView);
        inverse[3] = Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
        value.transpose(inverse);
        break;
    }
    default: return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

Vec4f NullDeviceStates::sceneColor() const {
    const Vec4f& ambient = mVec4f[slotOf(StateAmbientColor)];
    const Vec4f& light = mVec4f[slotOf(StateAmbientLight)];
    const Vec4f& emissive = mVec4f[slotOf(StateEmissiveColor)];
    const float scale = mFloat[slotOf(StateLightScale)];
    return Vec4f((ambient.x * light.x + emissive.x) * scale, (ambient.y * light.y + emissive.y) * scale,
                 (ambient.z * light.z + emissive.z) * scale, (ambient.w * light.w + emissive.w) * scale);
}

void NullDeviceStates::setDiffuseRgb(const Vec4f& color) {
    Vec4f& diffuse = mVec4f[slotOf(StateDiffuseColor)];
    diffuse = Vec4f(color.x, color.y, color.z, diffuse.w);
}

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const bool& value) {
    if (id == StateUserBool) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        mUserBool[index] = value;
    } else {
        mBool[slotOf(id)] = value;
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, bool& value) const {
    if (id == StateUserBool) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        value = mUserBool[index];
    } else {
        value = mBool[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const int32_t& value) {
    if (id == StateUserInteger) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        mUserInteger[index] = value;
        return ZUtils::kSuccess;
    }
    const uint32_t limit = integerLimit(id);
    if (limit != 0 && static_cast<uint32_t>(value) > limit) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Out of range", drawLogCategory());
    }
    mInt[slotOf(id)] = value;
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, int32_t& value) const {
    if (id == StateUserInteger) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        value = mUserInteger[index];
    } else {
        value = mInt[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const float& value) {
    if (id == StateUserFloat) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        mUserFloat[index] = value;
        return ZUtils::kSuccess;
    }
    if (id == StateLineWidth && !(value >= 1.0f)) {
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setState called with invalid line width",
                                  drawLogCategory());
    }
    if (id == StateDiffuseAlpha) {
        mVec4f[slotOf(StateDiffuseColor)].w = value;
    } else {
        mFloat[slotOf(id)] = value;
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, float& value) const {
    if (id == StateUserFloat) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        value = mUserFloat[index];
    } else if (id == StateDiffuseAlpha) {
        value = mVec4f[slotOf(StateDiffuseColor)].w;
    } else if (id == StateFrameDuration) {
        value = 0.0f;
    } else {
        value = mFloat[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const Vec4f& value) {
    if (id == StateSceneColor) {
        return ZUtils::raiseErrorf(ZUtils::kFailure, drawLogCategory(), "Attempting to set read-only state %d",
                                   static_cast<int>(id));
    }
    if (id == StateUserVec4f) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        mUserVec4f[index] = value;
    } else {
        mVec4f[slotOf(id)] = value;
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, Vec4f& value) const {
    if (id == StateSceneColor) {
        value = sceneColor();
    } else if (id == StateUserVec4f) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
        value = mUserVec4f[index];
    } else {
        value = mVec4f[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value) {
    if (isReadOnlyState(id)) {
        return ZUtils::raiseErrorf(ZUtils::kFailure, drawLogCategory(), "Attempting to set read-only state %d",
                                   static_cast<int>(id));
    }
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
    switch (id) {
    case StateTextureMatrix: mTextureMatrix[index] = value; break;
    case StatePaletteMatrix: mPaletteMatrix[index] = value; break;
    case StateUserMatrix: mUserMatrix[index] = value; break;
    default: mMatrix[slotOf(id)] = value; break;
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value) const {
    if (isReadOnlyState(id)) {
        return derivedMatrix(id, value);
    }
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r)) return r;
    switch (id) {
    case StateTextureMatrix: value = mTextureMatrix[index]; break;
    case StatePaletteMatrix: value = mPaletteMatrix[index]; break;
    case StateUserMatrix: value = mUserMatrix[index]; break;
    default: value = mMatrix[slotOf(id)]; break;
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
