// The typed device states the OpenGL device keeps itself, with their defaults, the
// checks of a set, the dirty marks the apply steps read, and the matrices derived from
// world, view and projection on demand. Standard states it does not keep (and user
// states) go to the device's user-state store.
#pragma once

#include <stdint.h>

#include <initializer_list>

#include "zdrawstates/KeptStateValues.h"
#include "zdrawstates/StateStorage.h"

namespace ZDraw {

class GLDeviceStates : private KeptStateValues {
public:
    // Bits of the derived matrices.
    enum Derived : uint32_t {
        kWorldView = 1,
        kViewProjection = 2,
        kWorldViewProjection = 4,
        kNormal = 8,
        kInverseWorld = 16,
        kInverseWorldView = 32,
        kInverseView = 64,
        kAllDerived = 127,
    };

    GLDeviceStates();

    // Whether the device keeps this standard state (derived ones included).
    static bool isKept(uint32_t id);
    // The bit of a derived matrix state (0 for another id).
    static uint32_t derivedBit(uint32_t id);

    // Stores a kept state after its checks (index, range, read-only; the shininess is
    // clamped to GL's largest); marks it dirty when the value changed.
    template <typename T>
    ZUtils::Result set(uint32_t id, uint32_t index, const T& value);
    // Reads a kept state; a derived matrix is brought up to date first. `known` is
    // false for a palette matrix at or above the palette count (no value given). The
    // matrix form is its own, below.
    template <typename T>
    ZUtils::Result get(uint32_t id, uint32_t index, T& value, bool& known)
    {
        known = true;
        return getKept(id, index, value);
    }

    // The diffuse colour's red, green and blue only (its alpha stays).
    void setDiffuseRgb(const Vec4f& color);

    // Recomputes the dirty derived matrices the mask asks for (see the .cpp).
    void updateDerivedMatrices(uint32_t mask);
    const Matrix4f& derived(uint32_t bit) const;

    bool isDirty(uint32_t id) const { return (mDirty[slotOf(id) >> 5] >> (slotOf(id) & 31)) & 1u; }
    void markDirty(uint32_t id) { mDirty[slotOf(id) >> 5] |= 1u << (slotOf(id) & 31); }
    void clearDirty(uint32_t id) { mDirty[slotOf(id) >> 5] &= ~(1u << (slotOf(id) & 31)); }
    // Takes the mark: whether it was set.
    bool takeDirty(uint32_t id)
    {
        bool dirty = isDirty(id);
        clearDirty(id);
        return dirty;
    }
    bool anyDirty() const { return (mDirty[0] | mDirty[1] | mDirty[2] | mDirty[3]) != 0; }
    // The marks of a group of states, one bit each as in the dirty set.
    struct Mask {
        uint32_t words[4] = {};
        constexpr Mask(std::initializer_list<uint32_t> ids)
        {
            for (uint32_t id : ids)
                words[(id - kFirstStandardState) >> 5] |= 1u << ((id - kFirstStandardState) & 31);
        }
    };
    bool anyDirty(const Mask& mask) const
    {
        return ((mDirty[0] & mask.words[0]) | (mDirty[1] & mask.words[1]) | (mDirty[2] & mask.words[2]) |
                (mDirty[3] & mask.words[3])) != 0;
    }
    void markAllDirty();
    void clearAllDirty() { mDirty[0] = mDirty[1] = mDirty[2] = mDirty[3] = 0; }

    // Direct reads of the kept values for the apply steps.
    bool boolean(uint32_t id) const { return mBool[slotOf(id)]; }
    int32_t integer(uint32_t id) const { return mInt[slotOf(id)]; }
    float real(uint32_t id) const { return mFloat[slotOf(id)]; }
    const Vec4f& vector(uint32_t id) const { return mVec4f[slotOf(id)]; }
    const Matrix4f& world() const { return mMatrix[0]; }
    const Matrix4f& view() const { return mMatrix[1]; }
    const Matrix4f& projection() const { return mMatrix[2]; }
    using KeptStateValues::sceneColor;

    // Counters the matrix sets advance.
    uint32_t matrixChanges = 0;
    uint32_t worldPaletteCounter = 1;
    uint32_t viewGeneration = 1;

private:
    ZUtils::Result setMatrix(uint32_t id, uint32_t index, const Matrix4f& value);
    ZUtils::Result getMatrix(uint32_t id, uint32_t index, Matrix4f& value, bool& known);
    template <typename T>
    void store(T& slot, const T& value, uint32_t id);

    uint32_t mDirty[4] = {};
    uint32_t mDerivedDirty = kAllDerived;
    Matrix4f mDerived[7];
};

template <>
ZUtils::Result GLDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value);
template <>
ZUtils::Result GLDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value, bool& known);

} // namespace ZDraw
