// The values of the standard states a draw device keeps itself (the null and OpenGL
// devices): one slot per standard state and value type with the devices' initial
// values, the world, view and projection matrices, the indexed texture, palette and user
// matrices, and the indexed user values; with the checks a set of them makes.
#pragma once

#include <stdint.h>

#include <type_traits>

#include "zdraw/DrawTypes.h"
#include "zdrawstates/States.h"
#include "zutils/Result.h"

namespace ZDraw {

class KeptStateValues {
public:
    KeptStateValues();

    // The colour the scene's ambient light gives: (ambient colour x ambient light +
    // emissive colour) x light scale.
    Vec4f sceneColor() const;

protected:
    static constexpr uint32_t kCount = kStandardStateCount;
    static constexpr uint32_t kUserValues = 256;

    static uint32_t slotOf(uint32_t id) { return id - kFirstStandardState; }
    // kStateInvalid ("Invalid index") for an index past the elements of an array state.
    static ZUtils::Result checkIndex(uint32_t id, uint32_t index);
    // The failure of a set of a read-only state.
    static ZUtils::Result readOnly(uint32_t id);
    // The range checks of a set: the integer states with a range of codes, and the
    // line width (1 or more).
    static ZUtils::Result checkValue(uint32_t id, int32_t value);
    static ZUtils::Result checkValue(uint32_t id, float value);

    // The user value of the type at the index; `id` is the user state of the type.
    template <typename T>
    ZUtils::Result setUser(uint32_t id, uint32_t index, const T& value)
    {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        userValues(static_cast<const T*>(nullptr))[index] = value;
        return ZUtils::kSuccess;
    }
    template <typename T>
    ZUtils::Result getUser(uint32_t id, uint32_t index, T& value) const
    {
        if (ZUtils::Result r = checkIndex(id, index); ZUtils::failed(r))
            return r;
        value = userValues(static_cast<const T*>(nullptr))[index];
        return ZUtils::kSuccess;
    }

    // Sets a kept state of the type after its checks: the user value at the index for the
    // type's user state, the range checks of the integers and floats, the read-only scene
    // colour, the diffuse colour's alpha (a set of the diffuse colour), else the state's
    // slot. `store(slot, value, id)` writes the slot of state `id`, so that a device can
    // note what a set changed.
    template <typename T, typename Store>
    ZUtils::Result setKept(uint32_t id, uint32_t index, const T& value, Store&& store)
    {
        if (id == userStateOf(&value))
            return setUser(id, index, value);
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
            if (ZUtils::Result r = checkValue(id, value); ZUtils::failed(r))
                return r;
        }
        if constexpr (std::is_same_v<T, float>) {
            if (id == StateDiffuseAlpha) {
                Vec4f& diffuse = mVec4f[slotOf(StateDiffuseColor)];
                store(diffuse, Vec4f(diffuse.x, diffuse.y, diffuse.z, value), StateDiffuseColor);
                return ZUtils::kSuccess;
            }
        }
        if constexpr (std::is_same_v<T, Vec4f>) {
            if (id == StateSceneColor)
                return readOnly(id);
        }
        store(keptValues(&value)[slotOf(id)], value, id);
        return ZUtils::kSuccess;
    }

    // The kept value of a state of the type: the user value at the index for the type's
    // user state, the diffuse colour's alpha, the scene colour, else the state's slot.
    ZUtils::Result getKept(uint32_t id, uint32_t index, bool& value) const;
    ZUtils::Result getKept(uint32_t id, uint32_t index, int32_t& value) const;
    ZUtils::Result getKept(uint32_t id, uint32_t index, float& value) const;
    ZUtils::Result getKept(uint32_t id, uint32_t index, Vec4f& value) const;
    // A stored matrix: the indexed texture, palette and user matrices, else world, view
    // or projection (the derived, read-only matrices are the device's own).
    ZUtils::Result getKeptMatrix(uint32_t id, uint32_t index, Matrix4f& value) const;

    bool mBool[kCount] = {};
    int32_t mInt[kCount] = {};
    float mFloat[kCount] = {};
    Vec4f mVec4f[kCount] = {};
    // World, view and projection, in the order of their states.
    Matrix4f mMatrix[3];
    Matrix4f mTextureMatrix[16];
    Matrix4f mPaletteMatrix[256];
    Matrix4f mUserMatrix[kUserValues];
    bool mUserBool[kUserValues] = {};
    int32_t mUserInteger[kUserValues] = {};
    float mUserFloat[kUserValues] = {};
    Vec4f mUserVec4f[kUserValues] = {};

private:
    static constexpr uint32_t userStateOf(const bool*) { return StateUserBool; }
    static constexpr uint32_t userStateOf(const int32_t*) { return StateUserInteger; }
    static constexpr uint32_t userStateOf(const float*) { return StateUserFloat; }
    static constexpr uint32_t userStateOf(const Vec4f*) { return StateUserVec4f; }
    bool* keptValues(const bool*) { return mBool; }
    int32_t* keptValues(const int32_t*) { return mInt; }
    float* keptValues(const float*) { return mFloat; }
    Vec4f* keptValues(const Vec4f*) { return mVec4f; }
    bool* userValues(const bool*) { return mUserBool; }
    int32_t* userValues(const int32_t*) { return mUserInteger; }
    float* userValues(const float*) { return mUserFloat; }
    Vec4f* userValues(const Vec4f*) { return mUserVec4f; }
    const bool* userValues(const bool*) const { return mUserBool; }
    const int32_t* userValues(const int32_t*) const { return mUserInteger; }
    const float* userValues(const float*) const { return mUserFloat; }
    const Vec4f* userValues(const Vec4f*) const { return mUserVec4f; }
};

} // namespace ZDraw
