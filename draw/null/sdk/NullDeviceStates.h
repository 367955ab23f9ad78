// The standard states the null device keeps, with their initial values, accepted
// ranges and the states derived from them. Standard states it does not keep go to the
// device's user-defined registry.
#pragma once

#include <stdint.h>

#include "zdraw/StateStorage.h"

namespace ZDraw {

class NullDeviceStates {
public:
    NullDeviceStates();

    // Whether the device keeps this standard state itself (derived states included).
    static bool isKept(uint32_t id);

    // Stores a kept state after the checks (index, range, read-only).
    template <typename T>
    ZUtils::Result set(uint32_t id, uint32_t index, const T& value);
    // Reads a kept or derived state.
    template <typename T>
    ZUtils::Result get(uint32_t id, uint32_t index, T& value) const;

    // DiffuseColor without its alpha, for the override coupling.
    void setDiffuseRgb(const Vec4f& color);

private:
    static constexpr uint32_t kCount = kStandardStateCount;

    ZUtils::Result checkIndex(uint32_t id, uint32_t index) const;
    ZUtils::Result derivedMatrix(uint32_t id, Matrix4f& value) const;
    Vec4f sceneColor() const;

    bool mBool[kCount] = {};
    int32_t mInt[kCount] = {};
    float mFloat[kCount] = {};
    Vec4f mVec4f[kCount] = {};
    Matrix4f mMatrix[3];
    Matrix4f mTextureMatrix[16];
    Matrix4f mPaletteMatrix[256];
    Matrix4f mUserMatrix[256];
    bool mUserBool[256] = {};
    int32_t mUserInteger[256] = {};
    float mUserFloat[256] = {};
    Vec4f mUserVec4f[256] = {};
};

template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const bool& value);
template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, bool& value) const;
template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const int32_t& value);
template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, int32_t& value) const;
template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const float& value);
template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, float& value) const;
template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const Vec4f& value);
template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, Vec4f& value) const;
template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value);
template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value) const;

} // namespace ZDraw
