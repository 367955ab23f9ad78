// Building a visualiser's gizmo parts on their part nodes (VisualizerBase::updatePart):
// a line part hands the node's line-set holder one new line set of the segments (the
// holder made and given to the node the first time, cleared afterwards); a mesh part
// hands the node's mesh one new intersection mesh of the triangles (the mesh made the
// first time, emptied afterwards). Building again so replaces what the node draws.
#pragma once

#include <stdint.h>

#include <vector>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zsdescriptions/HostGizmos.h"

namespace ZStudio {

struct GizmoSegment {
    ZMath::Vec3<float> from;
    ZMath::Vec3<float> to;
};

struct GizmoTriangle {
    ZMath::Vec3<float> corners[3];
};

// `setting` is handed to the line set only when it is not negative; kFailure when the
// host makes no line set or holder.
ZUtils::Result buildLinePart(GizmoPart* part, const std::vector<GizmoSegment>& segments, const ZMath::Matrix4f& placing,
                             int32_t option, float setting = -1.0f);
// kFailure when the mesh data or the mesh cannot be made.
ZUtils::Result buildMeshPart(GizmoPart* part, const std::vector<GizmoTriangle>& triangles);

} // namespace ZStudio
