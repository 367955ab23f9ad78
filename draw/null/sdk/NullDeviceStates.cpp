/*
 * Decides which standard states the null device stores itself, and works out the other matrices
 * when they are read. A matrix write passes a read-only check and an index check before it reaches
 * a kept array. A read of a read-only matrix goes to derivedMatrix, which combines the stored
 * world, view and projection afresh, so there is no cached product to refresh when one of the
 * three changes. The template specialisations replace the generic get and set for floats and
 * matrices.
 */
#include "NullDeviceStates.h"

#include "zutils/Result.h"

namespace ZDraw {

bool NullDeviceStates::isKept(uint32_t id)
{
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
        // The ids from StateLightEnabled through StateLightWorldViewProjectionMatrix, both ends
        // included, are not kept. The test relies on their numbers forming one unbroken range.
        return id < StateLightEnabled || id > StateLightWorldViewProjectionMatrix;
    }
}

ZUtils::Result NullDeviceStates::derivedMatrix(uint32_t id, Matrix4f& value) const
{
    const Matrix4f& world = mMatrix[0];
    const Matrix4f& view = mMatrix[1];
    const Matrix4f& projection = mMatrix[2];
    // Products are built in the order world, view, projection. Matrix multiplication does not
    // commute, so the order must stay.
    Matrix4f worldView = world;
    worldView *= view;
    switch (id) {
    case StateAdjProjectionMatrix:
        value = projection;
        break;
    case StateWorldViewMatrix:
        value = worldView;
        break;
    case StateInverseWorldMatrix:
        value.invert(world);
        break;
    case StateInverseWorldViewMatrix:
        value.invert(worldView);
        break;
    case StateInverseViewMatrix:
        value.invert(view);
        break;
    case StateViewProjectionMatrix:
    // The Adj forms share the result of the plain ones, because no separate adjusted projection is
    // stored.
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
    default:
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

void NullDeviceStates::setDiffuseRgb(const Vec4f& color)
{
    // The stored alpha survives: (1, 1, 1, 0.5) given the colour (0.2, 0.3, 0.4, 1) becomes (0.2,
    // 0.3, 0.4, 0.5).
    Vec4f& diffuse = mVec4f[slotOf(StateDiffuseColor)];
    diffuse = Vec4f(color.x, color.y, color.z, diffuse.w);
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, float& value) const
{
    if (id == StateFrameDuration) {
        value = 0.0f;
        return ZUtils::kSuccess;
    }
    return getKept(id, index, value);
}

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value)
{
    // Derived matrices are refused first: reads recompute them, so a stored value would not be
    // seen.
    if (isReadOnlyState(id)) {
        return readOnly(id);
    }
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
        return r;
    switch (id) {
    case StateTextureMatrix:
        mTextureMatrix[index] = value;
        break;
    case StatePaletteMatrix:
        mPaletteMatrix[index] = value;
        break;
    case StateUserMatrix:
        mUserMatrix[index] = value;
        break;
    default:
        mMatrix[slotOf(id)] = value;
        break;
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value) const
{
    if (isReadOnlyState(id)) {
        return derivedMatrix(id, value);
    }
    return getKeptMatrix(id, index, value);
}

} // namespace ZDraw
