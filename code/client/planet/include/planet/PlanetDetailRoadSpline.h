// One stored road of a chunk's road database: a polyline of points in the unit square of
// the chunk whose database holds it, with its width and falloff in metres. The data
// creators read the roads of a chunk and cut an ancestor's roads down to the chunk.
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

namespace HV {

class PlanetDetailRoadSpline : public ZUtils::Unknown {
public:
    Z_INTERFACE(PlanetDetailRoadSpline, ZUtils::Unknown, "{C7A1334F-DED0-11E0-B250-90FBA6984601}");
    // Sizes the empty point list once, to two points or more.
    virtual ZUtils::Result setPointCount(uint32_t count) = 0;
    virtual uint32_t getPointCount() = 0;
    virtual ZUtils::Result setPoint(uint32_t index, const ZMath::Vec3<float>& point) = 0;
    virtual ZUtils::Result getPoint(uint32_t index, ZMath::Vec3<float>* point) = 0;
    // The point count minus 1; 0 for an empty road.
    virtual uint32_t getSegmentCount() = 0;
    // In metres; a road stored with a width of 0 or less is 2 m wide once loaded.
    virtual ZUtils::Result setRoadWidth(float width) = 0;
    virtual float getRoadWidth() = 0;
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
