// The standard states the null device keeps (their values, initial values and checks
// are the shared kept-state values) and the matrices derived from them on each read.
// Standard states it does not keep go to the device's user-defined registry.
#pragma once

#include <stdint.h>

#include "zdrawstates/KeptStateValues.h"
#include "zdrawstates/StateStorage.h"

namespace ZDraw {

class NullDeviceStates : private KeptStateValues {
public:
    // Whether the device keeps this standard state itself (derived states included).
    static bool isKept(uint32_t id);

    // Stores a kept state after the checks (index, range, read-only); the matrix form is
    // its own, below.
    template <typename T>
    ZUtils::Result set(uint32_t id, uint32_t index, const T& value)
    {
        return setKept(id, index, value, [](auto& slot, const auto& kept, uint32_t) { slot = kept; });
    }
    // Reads a kept or derived state; the float and matrix forms (frame duration,
    // derived matrices) are their own, below.
    template <typename T>
    ZUtils::Result get(uint32_t id, uint32_t index, T& value) const
    {
        return getKept(id, index, value);
    }

    // DiffuseColor without its alpha, for the override coupling.
    void setDiffuseRgb(const Vec4f& color);

private:
    ZUtils::Result derivedMatrix(uint32_t id, Matrix4f& value) const;
};

template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, float& value) const;
template <>
ZUtils::Result NullDeviceStates::set(uint32_t id, uint32_t index, const Matrix4f& value);
template <>
ZUtils::Result NullDeviceStates::get(uint32_t id, uint32_t index, Matrix4f& value) const;

} // namespace ZDraw
