// A planet that draws a chunk slot's nodes as the bare sphere, for surfaces that lie on
// a sphere whatever the ground's heights (the sea): each node's patch is drawn through
// the coarsest grid of its vertices, without the skirts, whose triangles keep within
// the tolerance below the sphere of the given radius, so that a smooth surface costs
// far fewer triangles than the ground's patches. Renderers ask for it and draw with
// drawChunkSlot where the planet does not answer it.
//
//     ZUtils::Ptr<HV::SphereSlotDrawing> sphere;
//     if (ZUtils::succeeded(sphere.query(planet)))
//         sphere->drawChunkSlotOnSphere(device, view, slot, shader, lowest, highest, seaRadius, 0.1f);
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zutils/Unknown.h"

namespace HV {

class SphereSlotDrawing : public ZUtils::Unknown {
public:
    Z_INTERFACE(SphereSlotDrawing, ZUtils::Unknown, "{F9AFC996-9ACB-420D-917B-27460B270A85}");
    // As Planet::drawChunkSlot (the slot's group matrix and height range, then every
    // visible node of the view's slot), each node through its sphere grid for
    // `radius` (planet units from the centre) and `tolerance` (how far below that
    // sphere a triangle may reach). 0.
    virtual ZUtils::Result drawChunkSlotOnSphere(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot,
                                                 ZDraw::Shader* shader, int64_t minimum, int64_t maximum, float radius,
                                                 float tolerance) = 0;
};

} // namespace HV
