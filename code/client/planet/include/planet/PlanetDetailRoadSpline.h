// One stored road of a chunk's road database: a polyline of points in the unit square of
// the chunk whose database holds it (the third component is carried along), with its
// width and falloff in metres, its lanes and markings, the points one segment beyond
// each end, and the distance along its parent road at which it starts. The data
// creators read the roads of a chunk, cut an ancestor's roads down to the chunk, and
// hand each road to the road shaders as device states.
//
//     ZUtils::Ptr<HV::PlanetDetailRoadSpline> road(HV::kPlanetDetailRoadSplineClass);
//     road->setPointCount(2);
//     road->setPoint(0, ZMath::Vec3<float>(0.1f, 0.5f, 0.0f));
//     road->setPoint(1, ZMath::Vec3<float>(0.9f, 0.5f, 0.0f));
//     road->setRoadWidth(6.0f);
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/Collectors.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZDraw {
class Renderer;
}

namespace HV {

class PlanetDetailRoadSpline : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetDetailRoadSpline, ZUtils::Unknown, "{C7A1334F-DED0-11E0-B250-90FBA6984601}");
    // Sizes the empty point list once, to two points or more; kInvalidData (raised)
    // otherwise.
    virtual ZUtils::Result setPointCount(uint32_t count) = 0;
    virtual uint32_t getPointCount() = 0;
    virtual ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) = 0;
    virtual ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>* point) = 0;
    // The point count minus 1; 0 for an empty road.
    virtual uint32_t getSegmentCount() = 0;
    // 0 for fewer than two points.
    virtual float getAverageSegmentLength() = 0;
    // Sets the road's states on the device: the start point, up to 512 points and the
    // end point as points[0...]; the width (with `falloff` not 0: the full width with
    // falloff, and the share of the road proper in falloff[0]); with `distances` not 0
    // the parent start distance and the points' distances along the road. 0, 1 for a
    // road of fewer than two points, or the first failing state's result.
    virtual ZUtils::Result applyShaderStates(uint32_t points, uint32_t width, uint32_t falloff, uint32_t parentDistance,
                                             uint32_t distances, ZDraw::Renderer* device, float pixelSize) = 0;
    // In metres; a road stored with a width of 0 or less is 2 m wide once loaded.
    virtual ZUtils::Result setRoadWidth(float width) = 0;
    virtual float getRoadWidth() = 0;
    // In metres on each side; a stored falloff of 0 or less is 0.5 m once loaded.
    virtual ZUtils::Result setRoadFalloff(float falloff) = 0;
    virtual float getRoadFalloff() = 0;
    virtual ZUtils::Result setEndPoints(const ZMath::Vec3<float>& start, const ZMath::Vec3<float>& end) = 0;
    // Unless set, one segment beyond the first and the last point; kFailure for a road
    // of fewer than two points.
    virtual ZUtils::Result getEndPoints(ZMath::Vec3<float>* start, ZMath::Vec3<float>* end) = 0;
    virtual ZUtils::Result setParentStartDistance(float distance) = 0;
    virtual float getParentStartDistance() = 0;
    virtual ZUtils::Result setCentreMarkings(bool markings) = 0;
    virtual bool getCentreMarkings() = 0;
    virtual ZUtils::Result setLaneCount(uint32_t count) = 0;
    virtual uint32_t getLaneCount() = 0;
    virtual ZUtils::Result setEdgeMarkings(bool markings) = 0;
    virtual bool getEdgeMarkings() = 0;
    // The pieces of the road that run through the rectangle (x0, y0, x1, y1 in this
    // road's unit square), each a new road in the rectangle's own unit square, drawn at
    // the pixel size (metres) into a map of the extent; `scale` is the metres per unit of
    // this road's square. 0 with the pieces, kFailure when no part touches it.
    virtual ZUtils::Result clipToRect(const float rect[4], float pixelSize, uint32_t width, uint32_t height,
                                      float scale, ZUtils::UnknownCollector** out) = 0;
};

inline constexpr ZUtils::UUID kPlanetDetailRoadSplineClass =
    ZUtils::UUID::literal("{C7A13350-DED0-11E0-B250-90FBA6984601}");

} // namespace HV
