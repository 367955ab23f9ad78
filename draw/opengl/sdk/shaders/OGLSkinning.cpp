// Skinning on the processor: the skinning layout of a vertex array and the blending of
// its vertices with the device's palette matrices into a derived array.
#include <algorithm>
#include <cstring>

#include "GLFunctions.h"
#include "OGLDevice.h"
#include "OGLVertexArray.h"

namespace ZDraw {
namespace {

// An input vertex takes 64 bytes: position at 0, index bytes at 12, normal at 16, weights at 32
// and texture coordinates at 48. The derived vertex packs position, normal and texture coordinates
// into 12 + 12 + 8 = 32.
constexpr uint32_t kSkinnedVertexSize = 64;
constexpr uint32_t kIndicesOffset = 12;
constexpr uint32_t kWeightsOffset = 32;
constexpr uint32_t kDerivedVertexSize = 32;

// The offset a component takes in the skinning layout, or -1 when it does not fit.
int skinningOffset(uint32_t type, uint32_t usage, uint32_t usageIndex)
{
    switch (usage) {
    case kSemanticPosition:
        return type == kFieldVec3f ? 0 : -1;
    case kSemanticNormal:
        return type == kFieldVec3f ? 16 : -1;
    case kSemanticTexture:
        return type == kFieldVec2f ? 48 : -1;
    case kSemanticBlendIndices:
        // Set 0 lands at 12 and set 1 at 12 + 16 = 28, the four-byte gaps behind the position and
        // the normal.
        return type == kFieldVec4b && usageIndex <= 1 ? int(kIndicesOffset + 16 * usageIndex) : -1;
    case kSemanticBlendWeight:
        return type <= kFieldVec4f && usageIndex <= 1 ? int(kWeightsOffset + 16 * usageIndex) : -1;
    default:
        return -1;
    }
}

// p' = x row0 + y row1 + z row2 (+ row3 for a point).
void transform(const Matrix4f& m, const float* in, bool point, float* out)
{
    for (int i = 0; i < 3; ++i) {
        out[i] = in[0] * (&m[0].x)[i] + in[1] * (&m[1].x)[i] + in[2] * (&m[2].x)[i] + (point ? (&m[3].x)[i] : 0.0f);
    }
}

} // namespace

// Checks all components before changing one, so an array that does not fit keeps its own layout
// when this returns false.
bool OGLVertexArray::takeSkinningLayout()
{
    for (const Component& c : mComponents)
        if (skinningOffset(c.type, c.usage, c.usageIndex) < 0)
            return false;
    for (Component& c : mComponents) {
        c.offset = uint32_t(skinningOffset(c.type, c.usage, c.usageIndex));
        // The weight count comes straight from the field type's value, so a type of value 2 means
        // three weights. This relies on the float types being numbered by their size.
        if (c.usage == kSemanticBlendWeight && c.usageIndex == 0)
            mWeightCount = c.type + 1;
        if ((c.usage == kSemanticBlendWeight || c.usage == kSemanticBlendIndices) && c.usageIndex == 1)
            mSecondWeightSet = true;
    }
    mVertexSize = kSkinnedVertexSize;
    return true;
}

// Expects `data` to hold mVertexCount vertices already in the skinning layout, as it reads at the
// fixed index offset. Just the first mWeightCount index bytes of a vertex count, at most four;
// without weights or vertices the result is 0.
void OGLVertexArray::noteLargestBlendIndex(const uint8_t* data)
{
    uint32_t largest = 0;
    for (uint32_t v = 0; v < mVertexCount; ++v) {
        const uint8_t* indices = data + size_t(v) * mVertexSize + kIndicesOffset;
        for (uint32_t k = 0; k < mWeightCount && k < 4; ++k)
            largest = std::max<uint32_t>(largest, indices[k]);
    }
    mLargestBlendIndex = largest;
}

// Gives this array itself when it is not skinned, has no device or cannot create the derived one.
// Otherwise the derived array is kept from draw to draw and skinned again only when the device's
// palette counter has moved.
OGLVertexArray* OGLVertexArray::arrayToDraw()
{
    OGLDevice* owner = device();
    if (!mSkinned || !owner)
        return this;
    if (!mDerived) {
        ZUtils::Ptr<VertexArray> made;
        if (ZUtils::failed(owner->createVertexArray(kUsageDynamic, made.put())))
            return this;
        // skin() writes these three at 0, 12 and 24 by hand, so a component added or reordered
        // here must be matched there.
        made->setComponent(kFieldVec3f, kSemanticPosition, 0);
        made->setComponent(kFieldVec3f, kSemanticNormal, 0);
        made->setComponent(kFieldVec2f, kSemanticTexture, 0);
        made->setVertexCount(mVertexCount);
        mDerived = fromForeign(made.get());
        // One less than the counter can never equal it, so the check below fills the new array at
        // once.
        mSkinnedFor = owner->worldPaletteCounter() - 1;
    }
    if (mSkinnedFor != owner->worldPaletteCounter()) {
        skin(*mDerived);
        mSkinnedFor = owner->worldPaletteCounter();
    }
    return mDerived.get();
}

void OGLVertexArray::skin(OGLVertexArray& derived)
{
    OGLDevice* owner = device();
    uint32_t stride = 0;
    // The loop rewrites all 32 bytes of each derived vertex, so the old contents can be discarded.
    auto* out = static_cast<uint8_t*>(derived.lock(kSemanticPosition, 0, 0, 0, kLockDiscard, stride));
    if (!out)
        return;
    int32_t paletteCount = 0;
    owner->getState(StatePaletteMatrixCount, 0, paletteCount);
    // One or two weights blend over two matrices, more over four; the weight of the
    // last matrix is what the given ones leave of 1.
    const uint32_t matrices = mWeightCount <= 2 ? 2 : 4;
    Matrix4f palette;
    for (uint32_t v = 0; v < mVertexCount; ++v) {
        const uint8_t* in = mMemory.data() + size_t(v) * kSkinnedVertexSize;
        float weights[4] = {};
        std::memcpy(weights, in + kWeightsOffset, sizeof(float) * std::min(mWeightCount, 4u));
        // Weights 0.5, 0.3 and 0.1 use four matrices, and the fourth gets 1 - 0.9 = 0.1; a single
        // weight of 0.75 leaves 0.25 to the second index. Two or four given weights skip this step
        // and are used as stored, not scaled to a sum of 1.
        if (mWeightCount < matrices) {
            float rest = 1.0f;
            for (uint32_t k = 0; k < matrices - 1; ++k)
                rest -= k < mWeightCount ? weights[k] : 0.0f;
            weights[matrices - 1] = rest;
        }
        float position[3] = {};
        float normal[3] = {};
        for (uint32_t k = 0; k < matrices; ++k) {
            const uint32_t index = in[kIndicesOffset + k];
            // A zero weight adds nothing to the sums, so its palette lookup is spared.
            if (weights[k] == 0.0f)
                continue;
            // An index at or past the palette count, or a matrix the device does not give, leaves
            // the vertex untransformed for that share of its weight.
            if (int32_t(index) >= paletteCount || owner->getState(StatePaletteMatrix, index, palette) != 0)
                palette = Matrix4f::identity;
            float p[3], n[3];
            transform(palette, reinterpret_cast<const float*>(in), true, p);
            // A normal is a direction, so the matrix's translation row must stay out of it.
            transform(palette, reinterpret_cast<const float*>(in + 16), false, n);
            for (int i = 0; i < 3; ++i) {
                position[i] += weights[k] * p[i];
                normal[i] += weights[k] * n[i];
            }
        }
        uint8_t* vertex = out + size_t(v) * kDerivedVertexSize;
        std::memcpy(vertex, position, sizeof position);
        std::memcpy(vertex + 12, normal, sizeof normal);
        std::memcpy(vertex + 24, in + 48, 8);
    }
    derived.unlock(kSemanticPosition, 0);
}

} // namespace ZDraw
