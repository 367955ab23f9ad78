/*
 * Checks one sampler round trip on a shader, then the calls it must refuse.
 */
#include "zdrawd3dtest/StandardSamplerSlots.h"

#include <gtest/gtest.h>

#include "zdraw/DrawTypes.h"
#include "zutils/Ptr.h"

namespace ZDrawD3DTest {

using namespace ZDraw;

void expectStandardSamplerSlots(Shader& shader, Sampler* sampler)
{
    ASSERT_EQ(shader.setSampler(1, 0, sampler), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> read;
    // Written through the plain index 1, read through the named entry: both reach the same slot.
    EXPECT_EQ(shader.getSampler(kSpecularMapEntry, 0, read.put()), ZUtils::kSuccess);
    EXPECT_EQ(read.get(), sampler);
    EXPECT_EQ(shader.getSampler(kDiffuseMapEntry, 0, read.put()), ZUtils::kFailure);
    // The plain index that setSampler took is refused for reading.
    EXPECT_EQ(shader.getSampler(1, 0, read.put()), ZUtils::kInvalidData);
    EXPECT_EQ(shader.setSampler(kDiffuseMapEntry, 1, sampler), ZUtils::kInvalidData);
    EXPECT_EQ(shader.setSampler(7, 0, sampler), ZUtils::kInvalidData);
}

} // namespace ZDrawD3DTest
