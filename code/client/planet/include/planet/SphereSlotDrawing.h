// A planet that draws a chunk slot's nodes as the bare sphere, for surfaces that lie on
// a sphere whatever the ground's heights (the sea): each node's patch is drawn through
// the coarsest grid of its vertices, without the skirts, whose triangles keep within
// the tolerance below the sphere of the given radius, so that a smooth surface costs
// far fewer triangles than the ground's patches. A node far from the eye may reach
// further below the sphere, by the tolerance per distance times its nearest point's
// distance from the eye (a share of a pixel there), for a shader that raises each vertex
// by at least as much. Renderers ask for it and draw with drawChunkSlot where the planet
// does not answer it.
//
//     ZUtils::Ptr<HV::SphereSlotDrawing> sphere;
//     if (ZUtils::succeeded(sphere.query(planet)))
//         sphere->drawChunkSlotOnSphere(device, view, slot, shader, lowest, highest, seaRadius, 0.1f, eye,
//                                       0.0f);
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zdraw/StateBlock.h"
#include "zmath/Vector.h"
#include "zutils/Unknown.h"

namespace HV {

class SphereSlotDrawing : public ZUtils::Unknown {
public:
    Z_INTERFACE(SphereSlotDrawing, ZUtils::Unknown, "{F9AFC996-9ACB-420D-917B-27460B270A85}");
    // As Planet::drawChunkSlot (the slot's group matrix and height range, then every
    // visible node of the view's slot), each node through its sphere grid for
    // `radius` (planet units from the centre) and `tolerance` (how far below that
    // sphere a triangle may reach), or for the sphere as much further out and the
    // larger tolerance `tolerancePerDistance` times the distance from `eye` (planet
    // space) to the nearest point of the node's patch on the sphere. 0.
    virtual ZUtils::Result drawChunkSlotOnSphere(ZDraw::Renderer* device, ZUtils::Unknown* view, uint32_t slot,
                                                 ZDraw::Shader* shader, int64_t minimum, int64_t maximum, float radius,
                                                 float tolerance, const ZMath::Vec3<float>& eye,
                                                 float tolerancePerDistance) = 0;
};

} // namespace HV
