/*
 * Keeps the device's render states in typed arrays, one slot per standard state plus indexed
 * arrays for user states, texture matrices and palette matrices. The typed set and get
 * specialisations are the way in; a standard value goes through store(), which marks its state
 * dirty only when the value changed. Matrices skip that comparison: setMatrix() writes, bumps
 * change counters and flags the products that depend on the matrix. Those products are built
 * lazily, when getMatrix() or a caller of updateDerivedMatrices() asks for them. Scene colour and
 * diffuse alpha have no slot of their own and are worked out from other states.
 */
#include "GLDeviceStates.h"

namespace ZDraw {
namespace {

// The largest value of the integer states with a range (compared as unsigned); 0 where
// any value goes.
uint32_t integerLimit(uint32_t id)
{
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
    // Zero stands for "no limit" here, not for "only zero allowed"; the integer setter tests for
    // it before comparing.
    default: return 0;
    }
}

// Fixed-function GL accepts specular exponents from 0 to 128.
constexpr float kMaxShininess = 128.0f;

// Raises the error and hands back its result, so a setter can return it directly before it has
// stored anything.
ZUtils::Result readOnly(uint32_t id)
{
    return ZUtils::raiseErrorf(ZUtils::kFailure, drawLogCategory(), "Attempting to set read-only state %d",
                               static_cast<int>(id));
}

// Turns a one-bit mask into its index in mDerived, for example 8 into 3. The bit must not be zero:
// the builtin's result is undefined then.
int bitIndex(uint32_t bit)
{
    return __builtin_ctz(bit);
}

} // namespace

// Defaults are written straight into the slots, past store() and the range checks, so each integer
// here has to respect integerLimit() by itself. Since nothing is marked on the way, everything is
// marked dirty at the end.
GLDeviceStates::GLDeviceStates()
{
    for (Matrix4f& m : mMatrix) m = Matrix4f::identity;
    // Identity is the correct product, inverse and normal matrix for the identity world, view and
    // projection set above.
    for (Matrix4f& m : mDerived) m = Matrix4f::identity;
    for (Matrix4f& m : mTextureMatrix) m = Matrix4f::identity;
    for (Matrix4f& m : mPaletteMatrix) m = Matrix4f::identity;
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
    mFloat[slotOf(StateLineWidth)] = 1.0f;
    mVec4f[slotOf(StateAmbientColor)] = Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
    mVec4f[slotOf(StateDiffuseColor)] = Vec4f(1.0f, 1.0f, 1.0f, 1.0f);
    mInt[slotOf(StateColorCombine)] = 1;
    mFloat[slotOf(StateLightScale)] = 1.0f;
    mInt[slotOf(StateInstanceCount)] = 1;
    mBool[slotOf(StateWaitVSync)] = true;
    mBool[slotOf(StateClipping)] = true;
    markAllDirty();
}

// Tells whether a state's value lives in these arrays. User states and the three listed below do
// not count as kept.
bool GLDeviceStates::isKept(uint32_t id)
{
    if (!isStandardState(id))
        return false;
    switch (id) {
    case StateWireframeMode:
    case StateTextureExtent:
    case StateFrameDuration:
        return false;
    default:
        // The light states and light matrices are read from the light list.
        return id < StateLightCount || id > StateLightWorldViewProjectionMatrix;
    }
}

// Maps a state to the bit of the derived matrix that answers it, or 0 if it is not derived. The
// "Adj" variants share the bit of their plain counterparts, because the adjusted projection reads
// back as the projection itself.
uint32_t GLDeviceStates::derivedBit(uint32_t id)
{
    switch (id) {
    case StateWorldViewMatrix: return kWorldView;
    case StateViewProjectionMatrix:
    case StateViewAdjProjectionMatrix: return kViewProjection;
    case StateWorldViewProjectionMatrix:
    case StateWorldViewAdjProjectionMatrix: return kWorldViewProjection;
    case StateNormalMatrix: return kNormal;
    case StateInverseWorldMatrix: return kInverseWorld;
    case StateInverseWorldViewMatrix: return kInverseWorldView;
    case StateInverseViewMatrix: return kInverseView;
    default: return 0;
    }
}

void GLDeviceStates::markAllDirty()
{
    for (uint32_t id = kFirstStandardState; id < kFirstStandardState + kCount; ++id)
        markDirty(id);
}

// Guards the indexed arrays: with 8 elements, index 7 passes and 8 fails. A state holding a single
// value accepts any index, since the index is then ignored.
ZUtils::Result GLDeviceStates::checkIndex(uint32_t id, uint32_t index) const
{
    const uint32_t elements = standardState(id).elements;
    if (elements > kSingleValue && index >= elements)
        return ZUtils::raiseError(kStateInvalid, "Invalid index", drawLogCategory());
    return ZUtils::kSuccess;
}

template <typename T>
void GLDeviceStates::store(T& slot, const T& value, uint32_t id)
{
    // Setting the same value again leaves the state clean. A float NaN differs even from itself,
    // so storing one marks the state every time.
    if (slot != value) {
        slot = value;
        markDirty(id);
    }
}

Vec4f GLDeviceStates::sceneColor() const
{
    const Vec4f& ambient = mVec4f[slotOf(StateAmbientColor)];
    const Vec4f& light = mVec4f[slotOf(StateAmbientLight)];
    const Vec4f& emissive = mVec4f[slotOf(StateEmissiveColor)];
    const float scale = mFloat[slotOf(StateLightScale)];
    return Vec4f((ambient.x * light.x + emissive.x) * scale, (ambient.y * light.y + emissive.y) * scale,
                 (ambient.z * light.z + emissive.z) * scale, (ambient.w * light.w + emissive.w) * scale);
}

// Replaces the colour but keeps w, which is where StateDiffuseAlpha is stored.
void GLDeviceStates::setDiffuseRgb(const Vec4f& color)
{
    Vec4f& diffuse = mVec4f[slotOf(StateDiffuseColor)];
    store(diffuse, Vec4f(color.x, color.y, color.z, diffuse.w), StateDiffuseColor);
}

// View-projection, world-view and world-view-projection are recomputed whenever dirty,
// whatever the mask (the others are built from them); the normal matrix and the
// inverses only when the mask asks for one that is dirty.
void GLDeviceStates::updateDerivedMatrices(uint32_t mask)
{
    if ((mask & mDerivedDirty) == 0)
        return;
    // Builds one matrix if its bit is dirty and then clears the bit. It does not look at the mask,
    // so the order of the calls below matters: each matrix must come after those it is made from.
    auto recompute = [this](uint32_t bit, auto&& make) {
        if (mDerivedDirty & bit) {
            make(mDerived[bitIndex(bit)]);
            mDerivedDirty &= ~bit;
        }
    };
    recompute(kViewProjection, [this](Matrix4f& m) {
        m = view();
        m *= projection();
    });
    recompute(kWorldView, [this](Matrix4f& m) {
        m = world();
        m *= view();
    });
    // Uses the view-projection refreshed above, so a new world matrix alone costs no new
    // view-projection product.
    recompute(kWorldViewProjection, [this](Matrix4f& m) {
        m = world();
        m *= mDerived[bitIndex(kViewProjection)];
    });
    // A request for world-view alone ends here and leaves the inverses dirty. Past this point each
    // of the remaining four that is dirty gets rebuilt, not just the one asked for.
    if ((mask & mDerivedDirty) == 0)
        return;
    recompute(kNormal, [this](Matrix4f& m) {
        // Normals see only the rotation and scale: the translation row is dropped.
        Matrix4f inverse;
        // The normal matrix is the inverse transpose of world-view. invertAffine relies on
        // world-view having no projective part.
        inverse.invertAffine(mDerived[bitIndex(kWorldView)]);
        // Must come before the transpose, which would otherwise carry the translation into the
        // fourth column.
        inverse[3] = Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
        m.transpose(inverse);
    });
    recompute(kInverseWorld, [this](Matrix4f& m) { m.invert(world()); });
    recompute(kInverseWorldView, [this](Matrix4f& m) { m.invert(mDerived[bitIndex(kWorldView)]); });
    recompute(kInverseView, [this](Matrix4f& m) { m.invert(view()); });
}

// Returns the stored matrix without refreshing it; call updateDerivedMatrices() with the same
// single bit first.
const Matrix4f& GLDeviceStates::derived(uint32_t bit) const
{
    return mDerived[bitIndex(bit)];
}

// Nothing is changed until the read-only and index checks pass. Values are not compared, so
// setting an equal matrix still counts as a change.
ZUtils::Result GLDeviceStates::setMatrix(uint32_t id, uint32_t index, const Matrix4f& value)
{
    if (isReadOnlyState(id))
        return readOnly(id);
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
        return r;
    switch (id) {
    case StateWorldMatrix:
        // World and view share the dirty mark of their product rather than having one each.
        markDirty(StateWorldViewMatrix);
        ++matrixChanges;
        ++worldPaletteCounter;
        // The literal slots 0, 1 and 2 must agree with slotOf() for world, view and projection,
        // because getMatrix() reads them through it.
        mMatrix[0] = value;
        // View-projection and inverse view do not depend on the world matrix and stay valid, which
        // matters when many models are drawn under one view.
        mDerivedDirty |= kWorldView | kWorldViewProjection | kNormal | kInverseWorld | kInverseWorldView;
        break;
    case StateViewMatrix:
        markDirty(StateWorldViewMatrix);
        ++matrixChanges;
        mMatrix[1] = value;
        ++viewGeneration;
        mDerivedDirty |= kWorldView | kViewProjection | kWorldViewProjection | kNormal | kInverseWorldView |
                         kInverseView;
        break;
    case StateProjectionMatrix:
        markDirty(StateProjectionMatrix);
        ++matrixChanges;
        mMatrix[2] = value;
        // World-view, the normal matrix and the inverses do not involve the projection.
        mDerivedDirty |= kViewProjection | kWorldViewProjection;
        break;
    case StateTextureMatrix:
        ++matrixChanges;
        mTextureMatrix[index] = value;
        break;
    case StatePaletteMatrix:
        // Shared with the world matrix, so this counter moves when either kind is set.
        ++worldPaletteCounter;
        mPaletteMatrix[index] = value;
        break;
    default:
        mUserMatrix[index] = value;
        break;
    }
    return ZUtils::kSuccess;
}

// Not const, because a read may rebuild derived matrices. A false `known` comes with a success
// result and leaves `value` untouched, unlike a bad index, which fails.
ZUtils::Result GLDeviceStates::getMatrix(uint32_t id, uint32_t index, Matrix4f& value, bool& known)
{
    known = true;
    if (id == StateAdjProjectionMatrix) {
        value = projection();
        return ZUtils::kSuccess;
    }
    // Derived states return before the index check, so their index is ignored.
    if (uint32_t bit = derivedBit(id)) {
        updateDerivedMatrices(bit);
        value = derived(bit);
        return ZUtils::kSuccess;
    }
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
        return r;
    switch (id) {
    case StateTextureMatrix: value = mTextureMatrix[index]; break;
    case StatePaletteMatrix:
        // Only the palette entries in use can be read: with a count of 4, index 3 answers and
        // index 4 is unknown, even if a matrix was stored there.
        if (index >= static_cast<uint32_t>(mInt[slotOf(StatePaletteMatrixCount)]))
            known = false;
        else
            value = mPaletteMatrix[index];
        break;
    case StateUserMatrix: value = mUserMatrix[index]; break;
    default: value = mMatrix[slotOf(id)]; break;
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const bool& value)
{
    if (id == StateUserBool) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        // User values are stored without a dirty mark, here and in the other setters.
        mUserBool[index] = value;
        return ZUtils::kSuccess;
    }
    store(mBool[slotOf(id)], value, id);
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, bool& value, bool& known)
{
    known = true;
    if (id == StateUserBool) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        value = mUserBool[index];
    } else {
        value = mBool[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const int32_t& value)
{
    if (id == StateUserInteger) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        mUserInteger[index] = value;
        return ZUtils::kSuccess;
    }
    const uint32_t limit = integerLimit(id);
    // The cast also rejects negatives: -1 becomes 4294967295. A blend factor of 9 passes and 10
    // fails.
    if (limit != 0 && static_cast<uint32_t>(value) > limit)
        return ZUtils::raiseError(ZUtils::kInvalidData, "Out of range", drawLogCategory());
    store(mInt[slotOf(id)], value, id);
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, int32_t& value, bool& known)
{
    known = true;
    if (id == StateUserInteger) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        value = mUserInteger[index];
    } else {
        value = mInt[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const float& value)
{
    if (id == StateUserFloat) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        mUserFloat[index] = value;
        return ZUtils::kSuccess;
    }
    // Written as a negated comparison so that NaN is refused along with widths below 1.
    if (id == StateLineWidth && !(value >= 1.0f))
        return ZUtils::raiseError(ZUtils::kInvalidData, "Renderer::setState called with invalid line width",
                                  drawLogCategory());
    // Alpha is the w of the diffuse colour, so the change is stored and marked under
    // StateDiffuseColor.
    if (id == StateDiffuseAlpha) {
        Vec4f& diffuse = mVec4f[slotOf(StateDiffuseColor)];
        store(diffuse, Vec4f(diffuse.x, diffuse.y, diffuse.z, value), StateDiffuseColor);
        return ZUtils::kSuccess;
    }
    // Clamped before the comparison: setting 200 twice stores 128 and marks the state at most
    // once.
    store(mFloat[slotOf(id)], id == StateShininess && value > kMaxShininess ? kMaxShininess : value, id);
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, float& value, bool& known)
{
    known = true;
    if (id == StateUserFloat) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        value = mUserFloat[index];
    } else if (id == StateDiffuseAlpha) {
        value = mVec4f[slotOf(StateDiffuseColor)].w;
    } else {
        value = mFloat[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const Vec4f& value)
{
    // Scene colour is a result of four other states and has no slot to write to.
    if (id == StateSceneColor)
        return readOnly(id);
    if (id == StateUserVec4f) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        mUserVec4f[index] = value;
        return ZUtils::kSuccess;
    }
    store(mVec4f[slotOf(id)], value, id);
    return ZUtils::kSuccess;
}

template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, Vec4f& value, bool& known)
{
    known = true;
    if (id == StateSceneColor) {
        value = sceneColor();
    } else if (id == StateUserVec4f) {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        value = mUserVec4f[index];
    } else {
        value = mVec4f[slotOf(id)];
    }
    return ZUtils::kSuccess;
}

// Matrices need the dependency tracking of setMatrix() instead of the plain store().
template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value)
{
    return setMatrix(id, index, value);
}

template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value, bool& known)
{
    return getMatrix(id, index, value, known);
}

} // namespace ZDraw
