// Helpers of the numerics tests: building vectors, matrices and point lists, and
// recording what the log and the result listeners receive.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "zmath/MatrixMN.h"
#include "zmath/VecN.h"
#include "ztest/LogRecorder.h"
#include "zutils/Allocator.h"
#include "zutils/Implement.h"
#include "zutils/Log.h"
#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZMathTest {

inline ZMath::VecN<float> vecN(std::initializer_list<float> values)
{
    ZMath::VecN<float> v;
    v.setCount(static_cast<uint32_t>(values.size()));
    uint32_t i = 0;
    for (float value : values)
        v[i++] = value;
    return v;
}

// A rows x columns matrix of the values, row after row.
inline ZMath::MatrixMN<float> matrixMN(uint32_t rows, uint32_t columns, std::initializer_list<float> values)
{
    ZMath::MatrixMN<float> m(rows, columns);
    uint32_t i = 0;
    for (float value : values)
        m.data()[i++] = value;
    return m;
}

inline ZUtils::Vector<ZMath::VecN<float>> pointList(std::initializer_list<std::initializer_list<float>> points)
{
    ZUtils::Vector<ZMath::VecN<float>> list;
    for (auto point : points)
        list.add(vecN(point));
    return list;
}

using ZTest::LogRecorder;

} // namespace ZMathTest
