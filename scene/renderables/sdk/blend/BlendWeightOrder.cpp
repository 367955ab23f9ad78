/*
 * Ranks blend weights from largest to smallest and writes the leading ones into a state block for
 * the shader. writeLargestBlendWeights expects the order that orderBlendWeights made from the same
 * weights, since it uses those indices unchecked. State names are interned at first use and kept
 * in function-local statics.
 */
#include "BlendWeightOrder.h"

#include <algorithm>

#include "zutils/Symbol.h"

namespace ZScene {

namespace {

uint32_t internOnce(const char* name)
{
    // The accessors keep this result for the process, kSymbolInvalid included, so the symbol
    // manager must be available at their first call.
    ZUtils::CSymbolManager symbols;
    return symbols ? symbols->intern(name) : ZUtils::kSymbolInvalid;
}

size_t insertionPoint(const std::vector<float>& weights, const std::vector<uint32_t>& placed, float value)
{
    // Both bounds start just outside the list, so an empty list gives 0 at once and mid stays a
    // valid index.
    int64_t lo = -1;
    int64_t hi = static_cast<int64_t>(placed.size());
    while (hi != lo && hi - lo != 1) {
        int64_t mid = (lo + hi) / 2;
        float w = weights[placed[static_cast<size_t>(mid)]];
        if (w == value)
            return static_cast<size_t>(mid);
        if (w < value)
            hi = mid;
        else
            lo = mid;
    }
    return static_cast<size_t>(hi);
}

} // namespace

std::vector<uint32_t> orderBlendWeights(const std::vector<float>& weights)
{
    std::vector<uint32_t> order;
    order.reserve(weights.size());
    // For weights {0.2, 0.7, 0.5} the order grows as {0}, {1, 0}, {1, 2, 0}.
    for (uint32_t i = 0; i < weights.size(); ++i)
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(insertionPoint(weights, order, weights[i])), i);
    return order;
}

void writeLargestBlendWeights(ZDraw::StateBlock* block, const std::vector<float>& weights,
                              const std::vector<uint32_t>& order)
{
    for (uint32_t i = 0; i < kMaxBlendedShapes; ++i)
        block->setState(blendWeightSymbol(), i, i < order.size() ? weights[order[i]] : 0.0f);
    block->setState(blendCountSymbol(), 0, static_cast<int32_t>(std::min<size_t>(weights.size(), kMaxBlendedShapes)));
}

uint32_t blendWeightSymbol()
{
    static const uint32_t symbol = internOnce("blendWeight");
    return symbol;
}

uint32_t blendCountSymbol()
{
    static const uint32_t symbol = internOnce("blendCount");
    return symbol;
}

uint32_t blendWeightsTextureSymbol()
{
    static const uint32_t symbol = internOnce("blendWeightsTex");
    return symbol;
}

uint32_t shapesTextureSymbol()
{
    static const uint32_t symbol = internOnce("shapesTex");
    return symbol;
}

} // namespace ZScene
