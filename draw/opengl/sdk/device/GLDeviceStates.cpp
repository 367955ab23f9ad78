/*
 * Stores device states by type and tracks what has changed since it was last used. A set is
 * checked, compared with the kept value and, if different, stored with a dirty mark for that
 * state. Matrix sets take their own path: they skip the comparison, advance counters and flag the
 * products and inverses that depend on them as stale. Those are computed only when a read or
 * updateDerivedMatrices asks for them, so derived() is valid only after such an update.
 */
#include "GLDeviceStates.h"

#include <type_traits>

namespace ZDraw {
namespace {

// Fixed-function GL refuses a shininess above 128 with GL_INVALID_VALUE.
constexpr float kMaxShininess = 128.0f;

// Turns a Derived bit into its place in mDerived: kNormal is 8, so index 3. The bit must not be 0,
// for which the builtin is undefined; of several bits the lowest counts.
int bitIndex(uint32_t bit)
{
    return __builtin_ctz(bit);
}

} // namespace

GLDeviceStates::GLDeviceStates()
{
    // Placeholder values: mDerivedDirty starts with all bits set, so the first request for a
    // matrix computes it.
    for (Matrix4f& m : mDerived)
        m = Matrix4f::identity;
    markAllDirty();
}

bool GLDeviceStates::isKept(uint32_t id)
{
    if (!isStandardState(id))
        return false;
    switch (id) {
    case StateTextureExtent:
    case StateFrameDuration:
        return false;
    // The test drops the whole id range from the first light state to the last, ends included, so
    // it depends on the light ids staying together in the enumeration.
    default:
        // The light states and light matrices are read from the light list.
        return id < StateLightCount || id > StateLightWorldViewProjectionMatrix;
    }
}

// The Adj forms share the bit of the plain matrix, as this device keeps a single projection for
// both. The 0 for other ids is what getMatrix uses to tell that a state is not derived.
uint32_t GLDeviceStates::derivedBit(uint32_t id)
{
    switch (id) {
    case StateWorldViewMatrix:
        return kWorldView;
    case StateViewProjectionMatrix:
    case StateViewAdjProjectionMatrix:
        return kViewProjection;
    case StateWorldViewProjectionMatrix:
    case StateWorldViewAdjProjectionMatrix:
        return kWorldViewProjection;
    case StateNormalMatrix:
        return kNormal;
    case StateInverseWorldMatrix:
        return kInverseWorld;
    case StateInverseWorldViewMatrix:
        return kInverseWorldView;
    case StateInverseViewMatrix:
        return kInverseView;
    default:
        return 0;
    }
}

// The marks fill four 32-bit words, so kCount may not exceed 128.
void GLDeviceStates::markAllDirty()
{
    for (uint32_t id = kFirstStandardState; id < kFirstStandardState + kCount; ++id)
        markDirty(id);
}

template <typename T>
void GLDeviceStates::store(T& slot, const T& value, uint32_t id)
{
    // Setting an equal value leaves the mark as it is, neither setting nor clearing it, so
    // repeated sets cause no new work.
    if (slot != value) {
        slot = value;
        markDirty(id);
    }
}

void GLDeviceStates::setDiffuseRgb(const Vec4f& color)
{
    Vec4f& diffuse = mVec4f[slotOf(StateDiffuseColor)];
    // The old alpha is read into the new vector before the slot is written. Going through store
    // keeps an unchanged colour from being marked.
    store(diffuse, Vec4f(color.x, color.y, color.z, diffuse.w), StateDiffuseColor);
}

// View-projection, world-view and world-view-projection are recomputed whenever dirty,
// whatever the mask (the others are built from them); the normal matrix and the
// inverses only when the mask asks for one that is dirty.
void GLDeviceStates::updateDerivedMatrices(uint32_t mask)
{
    if ((mask & mDerivedDirty) == 0)
        return;
    auto recompute = [this](uint32_t bit, auto&& make) {
        if (mDerivedDirty & bit) {
            make(mDerived[bitIndex(bit)]);
            mDerivedDirty &= ~bit;
        }
    };
    // The factors stand in the order a point passes through them, view before projection, as fits
    // matrices with the translation in the last row.
    recompute(kViewProjection, [this](Matrix4f& m) {
        m = view();
        m *= projection();
    });
    recompute(kWorldView, [this](Matrix4f& m) {
        m = world();
        m *= view();
    });
    // Must follow the view-projection step, whose result it reads. The view and projection sets
    // flag both bits together, so this product never outlives the one it is built from.
    recompute(kWorldViewProjection, [this](Matrix4f& m) {
        m = world();
        m *= mDerived[bitIndex(kViewProjection)];
    });
    // The mask is tested again because the steps above cleared their bits: a request for
    // kWorldView alone ends here. Past this point the mask no longer matters: asking for a stale
    // kNormal also refreshes whichever inverses are stale.
    if ((mask & mDerivedDirty) == 0)
        return;
    recompute(kNormal, [this](Matrix4f& m) {
        // Normals see only the rotation and scale: the translation row is dropped.
        Matrix4f inverse;
        // The transposed inverse keeps normals perpendicular to their surface under uneven scale.
        // The translation has to go before the transpose, which would otherwise move it into the
        // fourth column.
        inverse.invertAffine(mDerived[bitIndex(kWorldView)]);
        inverse[3] = Vec4f(0.0f, 0.0f, 0.0f, 1.0f);
        m.transpose(inverse);
    });
    recompute(kInverseWorld, [this](Matrix4f& m) { m.invert(world()); });
    recompute(kInverseWorldView, [this](Matrix4f& m) { m.invert(mDerived[bitIndex(kWorldView)]); });
    recompute(kInverseView, [this](Matrix4f& m) { m.invert(view()); });
}

// Returns what is stored, stale or not, so call updateDerivedMatrices with the same bit first.
// Pass exactly one bit.
const Matrix4f& GLDeviceStates::derived(uint32_t bit) const
{
    return mDerived[bitIndex(bit)];
}

// Values are not compared here: setting the same matrix again still advances the counters and
// flags the derived matrices. Both checks come before any write.
ZUtils::Result GLDeviceStates::setMatrix(uint32_t id, uint32_t index, const Matrix4f& value)
{
    if (isReadOnlyState(id))
        return readOnly(id);
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
        return r;
    switch (id) {
    case StateWorldMatrix:
        // World and view share the world-view mark, since either one changes that product.
        markDirty(StateWorldViewMatrix);
        ++matrixChanges;
        ++worldPaletteCounter;
        mMatrix[0] = value;
        // View-projection and the inverse view do not contain the world matrix, so they stay valid
        // when only the object moves.
        mDerivedDirty |= kWorldView | kWorldViewProjection | kNormal | kInverseWorld | kInverseWorldView;
        break;
    case StateViewMatrix:
        markDirty(StateWorldViewMatrix);
        ++matrixChanges;
        mMatrix[1] = value;
        ++viewGeneration;
        // Everything derived except the inverse world depends on the view.
        mDerivedDirty |=
            kWorldView | kViewProjection | kWorldViewProjection | kNormal | kInverseWorldView | kInverseView;
        break;
    case StateProjectionMatrix:
        markDirty(StateProjectionMatrix);
        ++matrixChanges;
        mMatrix[2] = value;
        mDerivedDirty |= kViewProjection | kWorldViewProjection;
        break;
    case StateTextureMatrix:
        ++matrixChanges;
        mTextureMatrix[index] = value;
        break;
    case StatePaletteMatrix:
        // Shares its counter with the world matrix, so one comparison with a remembered value
        // shows a change in either. No dirty mark is set and matrixChanges stays.
        ++worldPaletteCounter;
        mPaletteMatrix[index] = value;
        break;
    default:
        mUserMatrix[index] = value;
        break;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GLDeviceStates::getMatrix(uint32_t id, uint32_t index, Matrix4f& value, bool& known)
{
    known = true;
    if (id == StateAdjProjectionMatrix) {
        value = projection();
        return ZUtils::kSuccess;
    }
    // The index plays no part for derived matrices. Only the one asked for is sure to be fresh
    // afterwards.
    if (uint32_t bit = derivedBit(id)) {
        updateDerivedMatrices(bit);
        value = derived(bit);
        return ZUtils::kSuccess;
    }
    if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
        return r;
    // Palette matrices past the palette's count are not known to the device.
    if (id == StatePaletteMatrix && index >= static_cast<uint32_t>(mInt[slotOf(StatePaletteMatrixCount)])) {
        // This is a success with the value left untouched, so callers must look at known. With a
        // count of 4, index 3 is read and index 4 ends here.
        known = false;
        return ZUtils::kSuccess;
    }
    return getKeptMatrix(id, index, value);
}

template <typename T>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const T& value)
{
    // By reference: clang finds `this` unused where no branch calls the lambda.
    auto marking = [&](auto& slot, const auto& kept, uint32_t state) { store(slot, kept, state); };
    if constexpr (std::is_same_v<T, float>) {
        // The clamp comes before the comparison with the kept value: setting 200 twice stores 128
        // once and marks the state once.
        if (id == StateShininess && value > kMaxShininess)
            return setKept(id, index, kMaxShininess, marking);
    }
    return setKept(id, index, value, marking);
}

// The template's body is in this file, so other files can link only to the types named here. A new
// value type needs its own line.
template ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const bool& value);
template ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const int32_t& value);
template ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const float& value);
template ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const Vec4f& value);

template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value)
{
    return setMatrix(id, index, value);
}

// Declared in the header so that callers do not instantiate the general form, which would neither
// refresh derived matrices nor heed the palette count.
template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value, bool& known)
{
    return getMatrix(id, index, value, known);
}

} // namespace ZDraw
