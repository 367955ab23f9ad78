/*
 * Gives the draw states their starting values, checks new values and answers the typed gets.
 * Values lie in one array per type at the place slotOf gives, while texture, palette and user
 * matrices have arrays of their own, picked by index. The checks change nothing and only return a
 * Result, so a setter has to call them before it stores. Two states are worked out on reading: the
 * diffuse alpha is the w of the diffuse colour, and the scene colour comes from sceneColor.
 */
#include "zdrawstates/KeptStateValues.h"

#include "zdrawstates/StateStorage.h"

namespace ZDraw {

namespace {

// The largest value of the integer states with a range (compared as unsigned); 0 where
// any value goes.
uint32_t integerLimit(uint32_t id)
{
    switch (id) {
    case StatePaletteMatrixCount:
        // The limit itself is allowed, so counts from 0 to 255 pass.
        return 255;
    case StateFrontFaceMode:
        return 1;
    case StateDepthFunction:
    case StateAlphaFunction:
    case StateStencilFunction:
    case StateBackFaceStencilFunction:
    case StateStencilFailOp:
    case StateStencilZFailOp:
    case StateStencilPassOp:
    case StateBackFaceStencilFailOp:
    case StateBackFaceStencilZFailOp:
    case StateBackFaceStencilPassOp:
        return 7;
    case StateSourceBlendFactor:
    case StateDestinationBlendFactor:
        // The highest BlendFactor, kBlendOneMinusDestinationAlpha; a factor added to that enum
        // needs this limit raised.
        return 9;
    default:
        return 0;
    }
}

} // namespace

KeptStateValues::KeptStateValues()
{
    // Every matrix starts as identity, the user matrices too.
    for (Matrix4f& m : mMatrix)
        m = Matrix4f::identity;
    for (Matrix4f& m : mTextureMatrix)
        m = Matrix4f::identity;
    for (Matrix4f& m : mPaletteMatrix)
        m = Matrix4f::identity;
    for (Matrix4f& m : mUserMatrix)
        m = Matrix4f::identity;
    for (Vec4f& v : mVec4f)
        v = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    for (Vec4f& v : mUserVec4f)
        v = Vec4f(0.0f, 0.0f, 0.0f, 0.0f);
    // The single defaults must come after the fills above, which would otherwise reset this opaque
    // black to all zeros.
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
    // This is kBlendOne: the incoming colour counts in full.
    mInt[slotOf(StateSourceBlendFactor)] = 1;
    mInt[slotOf(StateColorCombine)] = 1;
    mFloat[slotOf(StateLineWidth)] = 1.0f;
    mVec4f[slotOf(StateAmbientColor)] = Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
    // The w of 1 is also the starting diffuse alpha, which therefore has no line of its own.
    mVec4f[slotOf(StateDiffuseColor)] = Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
    mFloat[slotOf(StateLightScale)] = 1.0f;
    mInt[slotOf(StateInstanceCount)] = 1;
    mBool[slotOf(StateWaitVSync)] = true;
    mBool[slotOf(StateClipping)] = true;
}

Vec4f KeptStateValues::sceneColor() const
{
    const Vec4f& ambient = mVec4f[slotOf(StateAmbientColor)];
    const Vec4f& light = mVec4f[slotOf(StateAmbientLight)];
    const Vec4f& emissive = mVec4f[slotOf(StateEmissiveColor)];
    const float scale = mFloat[slotOf(StateLightScale)];
    // Example for one component: ambient 0.5, light 0.4, emissive 0.1 and scale 2 give (0.5 * 0.4
    // + 0.1) * 2 = 0.6. The result is not clamped, and w is treated like the colour parts. With
    // the starting values it is zero, as the ambient light starts at zero.
    return Vec4f((ambient.x * light.x + emissive.x) * scale, (ambient.y * light.y + emissive.y) * scale,
                 (ambient.z * light.z + emissive.z) * scale, (ambient.w * light.w + emissive.w) * scale);
}

ZUtils::Result KeptStateValues::checkIndex(uint32_t id, uint32_t index)
{
    const uint32_t elements = standardState(id).elements;
    // Only arrayed states have a bound: with 8 elements, index 7 passes and 8 fails. Single values
    // (1) and light states (0, kPerLight) pass with any index, so a light's index is not checked
    // here.
    if (elements > kSingleValue && index >= elements)
        return ZUtils::raiseError(kStateInvalid, "Invalid index", drawLogCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::readOnly(uint32_t id)
{
    // Always fails; the caller decides which states come here. The identifier is printed in
    // decimal, so StateSceneColor (0x20041) shows as 131137.
    return ZUtils::raiseErrorf(ZUtils::kFailure, drawLogCategory(), "Attempting to set read-only state %d",
                               static_cast<int>(id));
}

ZUtils::Result KeptStateValues::checkValue(uint32_t id, int32_t value)
{
    const uint32_t limit = integerLimit(id);
    // The cast lets one comparison catch negative values too: -1 becomes 4294967295, above every
    // limit.
    if (limit != 0 && static_cast<uint32_t>(value) > limit)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Out of range", drawLogCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::checkValue(uint32_t id, float value)
{
    // Written as a negated >= so that NaN is refused as well; value < 1.0f would let it through.
    if (id == StateLineWidth && !(value >= 1.0f))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setState called with invalid line width",
                                  drawLogCategory());
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::getKept(uint32_t id, uint32_t index, bool& value) const
{
    if (id == StateUserBool)
        return getUser(id, index, value);
    // The index plays no part for a state outside the user array.
    value = mBool[slotOf(id)];
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::getKept(uint32_t id, uint32_t index, int32_t& value) const
{
    if (id == StateUserInteger)
        return getUser(id, index, value);
    value = mInt[slotOf(id)];
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::getKept(uint32_t id, uint32_t index, float& value) const
{
    if (id == StateUserFloat)
        return getUser(id, index, value);
    // Both diffuse states read one colour, so the alpha can never differ from the w that a get of
    // StateDiffuseColor returns.
    value = id == StateDiffuseAlpha ? mVec4f[slotOf(StateDiffuseColor)].w : mFloat[slotOf(id)];
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::getKept(uint32_t id, uint32_t index, Vec4f& value) const
{
    if (id == StateUserVec4f)
        return getUser(id, index, value);
    // Computed at each get, so it follows any change of the ambient, light, emissive or scale
    // values at once.
    value = id == StateSceneColor ? sceneColor() : mVec4f[slotOf(id)];
    return ZUtils::kSuccess;
}

ZUtils::Result KeptStateValues::getKeptMatrix(uint32_t id, uint32_t index, Matrix4f& value) const
{
    // Must come first, as the index goes straight into the arrays below.
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
        return r;
    switch (id) {
    case StateTextureMatrix:
        value = mTextureMatrix[index];
        break;
    case StatePaletteMatrix:
        value = mPaletteMatrix[index];
        break;
    case StateUserMatrix:
        value = mUserMatrix[index];
        break;
    default:
        // Read as it stands: nothing here recomputes a derived matrix, so it has to be up to date
        // before the call.
        value = mMatrix[slotOf(id)];
        break;
    }
    return ZUtils::kSuccess;
}

} // namespace ZDraw
