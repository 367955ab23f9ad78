// One component of a vertex array locked for writing, unlocked when it goes out of
// scope:
//
//     ZDraw::LockedComponent positions(array, ZDraw::kSemanticPosition, 0);
//     if (positions)
//         positions.write(0, ZMath::Vec3<float>(0.0f, 1.0f, 0.0f));
//     positions.at(1)[2] = 5.0f;   // the second vertex's z
#pragma once

#include <stdint.h>
#include <string.h>

#include <cstddef>

#include "zdraw/DrawTypes.h"
#include "zdraw/Geometry.h"

namespace ZDraw {

class LockedComponent {
public:
    LockedComponent(VertexArray* array, uint32_t semantic, uint32_t index, uint32_t mode = kLockWrite)
        : mArray(array), mSemantic(semantic), mIndex(index),
          mData(static_cast<uint8_t*>(array->lock(semantic, index, 0, 0, mode, mStride)))
    {}
    ~LockedComponent()
    {
        if (mData)
            mArray->unlock(mSemantic, mIndex);
    }
    LockedComponent(const LockedComponent&) = delete;
    LockedComponent& operator=(const LockedComponent&) = delete;

    explicit operator bool() const { return mData != nullptr; }
    // Writes the value's bytes at the vertex.
    template <typename T>
    void write(size_t vertex, const T& value)
    {
        memcpy(mData + vertex * mStride, &value, sizeof(value));
    }
    // The vertex's component, read or written in place.
    template <typename T = float>
    T* at(size_t vertex) const
    {
        return reinterpret_cast<T*>(mData + vertex * mStride);
    }

private:
    VertexArray* mArray;
    uint32_t mSemantic;
    uint32_t mIndex;
    uint32_t mStride = 0;
    uint8_t* mData;
};

} // namespace ZDraw
