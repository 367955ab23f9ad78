// Geometry tools that the primitive nodes create by class id: texture-coordinate
// mappers (a point of a shape in, two floats out) and a mesh generator that writes a
// whole shape into a writable mesh.
//
//     ZUtils::Ptr<ZDraw::RowTexCoordMapper> side(ZDraw::CCylinderRowTexCoordMapper::kCLSID);
//     side->setRowMapper(around);
//     side->nextRow();                   // before the first point of every row
//     side->map(point, u, v);
#pragma once

#include <stdint.h>

#include "zmath/Vector.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZDraw {

class WritableIndexedMesh;

class TexCoordMapper : public ZUtils::Unknown {
public:
    Z_INTERFACE(TexCoordMapper, ZUtils::Unknown, "{9653C7BA-7DDF-11DF-947A-00FF361665FD}");

    virtual ZUtils::Result map(const ZMath::Vec3<float>& point, float& u, float& v) = 0;
};

// A mapper fed a surface row by row, points of a row in order.
class RowTexCoordMapper : public ZUtils::Unknown {
public:
    Z_INTERFACE(RowTexCoordMapper, ZUtils::Unknown, "{81ABA864-7EB6-11DF-947A-00FF361665FD}");

    virtual ZUtils::Result map(const ZMath::Vec3<float>& point, float& u, float& v) = 0;
    virtual ZUtils::Result nextRow() = 0;
    virtual ZUtils::Result setRowMapper(TexCoordMapper* mapper) = 0;
};

class MeshGenerator : public ZUtils::Unknown {
public:
    Z_INTERFACE(MeshGenerator, ZUtils::Unknown, "{182CD716-8855-11DF-947A-00FF361665FD}");

    virtual ZUtils::Result setResolution(uint32_t rings, uint32_t sections) = 0;
    virtual ZUtils::Result generate(WritableIndexedMesh* mesh) = 0;
};

// The disc mapper: x and y in [-1, 1] to u = (x + 1) / 2, v = (1 - y) / 2.
struct CDiscTexCoordMapper {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{9E564A78-7DE4-11DF-947A-00FF361665FD}");
};

// The mapper around the z axis: u = the angle from +y towards +x over 2 pi, in [0, 1),
// v = 1 - z.
struct CCylinderTexCoordMapper {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{50FCBDA4-7DE7-11DF-947A-00FF361665FD}");
};

// The row mapper over another mapper: within a row u never falls, so a row that goes
// once around ends at u = 1 where its mapper wraps to 0.
struct CCylinderRowTexCoordMapper {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{DA1076D2-7EB7-11DF-947A-00FF361665FD}");
};

// The unit sphere about the origin as a latitude-longitude grid: rows from the +z pole
// (ring 0) to the -z pole, columns 0 ... sections (the last one repeats the first with
// u = 1); position = normal, texture (column / sections, row / rings). At least 2 rings
// and 3 sections are generated.
struct CSphereMeshGenerator {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{A9E442DC-8B9A-11DF-947A-00FF361665FD}");
};

} // namespace ZDraw
