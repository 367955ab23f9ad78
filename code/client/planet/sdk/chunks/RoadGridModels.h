// The eight grid models the road splines are drawn into chunk maps with: model i has
// 16 (i + 1) by 32 (i + 1) cells, two floats (the cell corner in the unit square) per
// vertex, two triangles per cell.
//
//     HV::RoadGridModels grids;
//     grids.build(device);
//     ZUtils::Ptr<ZDraw::Model> model;
//     grids.get(40, 70, model.put());   // model 2, 48 x 96 cells
#pragma once

#include <stdint.h>

#include "zdraw/Geometry.h"
#include "zdraw/Renderer.h"
#include "zutils/Ptr.h"

namespace HV {

class RoadGridModels {
public:
    static constexpr uint32_t kCount = 8;

    // Builds the eight models when the first does not exist; a model that cannot be
    // made stays missing.
    void build(ZDraw::Renderer* device);
    // The model for a grid of width by height cells, with a reference; kFailure when it
    // does not exist.
    ZUtils::Result get(uint32_t width, uint32_t height, ZDraw::Model** out) const;
    bool built() const { return static_cast<bool>(mModels[0]); }

    // A grid of n by m cells.
    static ZUtils::Result makeGridModel(uint32_t n, uint32_t m, ZDraw::Renderer* device, ZDraw::Model** out);

private:
    ZUtils::Ptr<ZDraw::Model> mModels[kCount];
};

} // namespace HV
