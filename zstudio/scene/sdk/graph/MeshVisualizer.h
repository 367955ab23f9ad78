// The mesh's visualiser: while a mesh is shown in a tools viewport, each of its mesh
// data that a person could not otherwise see or pick gets a stand-in in the gizmo's
// mesh. Mesh data that is not drawn (collision only) gets a drawn copy, flat in the
// view's gizmo colour at three quarters opacity and not picked; mesh data that is
// drawn but not picked gets an undrawn pick copy, without the slivers thinner than a
// thousandth of its box's smallest extent. Mesh data both drawn and picked needs none.
// The copies are the gizmo's own objects, never stored.
#pragma once

#include "zsdescriptions/HostGizmos.h"

namespace ZStudio::StdObjMeshHelpers {

// A new visualiser (count 1); null when it cannot be made.
Visualizer* createMeshVisualizer();

} // namespace ZStudio::StdObjMeshHelpers
