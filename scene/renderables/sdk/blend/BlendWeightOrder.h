// The generic blend path's choice of weights: the weight indices in descending weight
// order and the user states that hand the largest ones to the blend shader.
#pragma once

#include <stdint.h>

#include <vector>

#include "zdraw/StateBlock.h"

namespace ZScene {

// Shapes the generic path blends at most (one vertex stream each).
inline constexpr uint32_t kMaxBlendedShapes = 6;

// Places the indices one by one by binary insertion; an index whose weight equals one
// already placed goes directly before the equal entry the search meets first.
std::vector<uint32_t> orderBlendWeights(const std::vector<float>& weights);

// "blendWeight" 0 to 5 get the weights of the first six ordered indices (0.0 past the
// weight count); "blendCount" 0 gets the weight count capped at six.
void writeLargestBlendWeights(ZDraw::StateBlock* block, const std::vector<float>& weights,
                              const std::vector<uint32_t>& order);

// The draw-state symbols the blend shaders read, bound by name once per process.
uint32_t blendWeightSymbol();
uint32_t blendCountSymbol();
uint32_t blendWeightsTextureSymbol();
uint32_t shapesTextureSymbol();

} // namespace ZScene
