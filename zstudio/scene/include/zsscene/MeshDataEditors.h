// The editor objects of mesh data in zsscene:
// - the mesh data (ZScene::MeshData, ZScene::CMeshData): a page of its triangle count
//   (read only), intersectable, renderable and force-resident switches, bounding box,
//   shader, skeleton ("Create a new Skeleton") and the read-only list of its vertex
//   fields; "Edit" in its context menu and the host's Edit action open the indexed
//   mesh-data editor; mesh data the host is creating under a target gets a new mesh
//   around it, in the same undo step;
// - indexed and non-indexed mesh data (ZScene::IndexedMeshData,
//   ZScene::NonIndexedMeshData): a page with one toggle that shows or hides the
//   object's table editor (one per object, shared by all its pages), and the edit
//   commands behind the toggle;
// - intersection mesh data (ZScene::CIntersectionMeshData): "Edit" opens the
//   non-indexed editor; no page.
// The table editor lists the vertices (a column per component of each vertex field)
// and the triangles (the three vertex indices); on indexed mesh data a number typed
// into a cell is written into the object as one undo step.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

inline constexpr const char* kMeshDataTriangleCountKey = "zstudio:MeshDataTriangleCount";
inline constexpr const char* kMeshDataIntersectableKey = "zstudio:scene:MeshDataIntersectable";
inline constexpr const char* kMeshDataRenderableKey = "zstudio:scene:MeshDataRenderable";
inline constexpr const char* kMeshDataForceResidentKey = "zstudio:scene:MeshDataForceResident";
inline constexpr const char* kMeshDataBoxKey = "zstudio:scene:MeshDataBox";
inline constexpr const char* kMeshDataShaderKey = "zstudio:scene:MeshDataShader";
inline constexpr const char* kMeshDataSkeletonKey = "zstudio:scene:MeshDataSkeleton";
// The object name of the vertex field list on the page.
inline constexpr const char* kMeshDataFieldListName = "fieldList";
// The object names of the editor's two tables.
inline constexpr const char* kMeshDataVerticesName = "Vertices";
inline constexpr const char* kMeshDataTrianglesName = "Triangles";

inline constexpr ZUtils::UUID kMeshDataHandlerClass = ZUtils::UUID::literal("{3C1F9736-4D02-11D8-80D0-000D6104A52E}");
inline constexpr ZUtils::UUID kIndexedMeshDataHandlerClass =
    ZUtils::UUID::literal("{38F7A8F7-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kNonIndexedMeshDataHandlerClass =
    ZUtils::UUID::literal("{38F7A8F3-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kIntersectionMeshDataHandlerClass =
    ZUtils::UUID::literal("{C509CDF0-DC19-11D9-8001-000EA6B57523}");
inline constexpr ZUtils::UUID kEditIndexedMeshDataCmdClass =
    ZUtils::UUID::literal("{38F7A8F5-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kEditNonIndexedMeshDataCmdClass =
    ZUtils::UUID::literal("{38F7A8F1-342B-11DA-8002-000EA6B57523}");

// The interface ids of the show-editor contexts (ZStudio::ShowEditorCtxt) that tie an
// object to its table editor, attached to the object's entry.
inline constexpr ZUtils::UUID kIndexedMeshDataCtxtId = ZUtils::UUID::literal("{38F7A8F4-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kNonIndexedMeshDataCtxtId =
    ZUtils::UUID::literal("{38F7A8F0-342B-11DA-8002-000EA6B57523}");

// The interfaces by which the two handlers are found.
class IndexedMeshDataHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(IndexedMeshDataHandler, ZUtils::Unknown, "{38F7A8F6-342B-11DA-8002-000EA6B57523}");
};
class NonIndexedMeshDataHandler : public ZUtils::Unknown {
public:
    Z_INTERFACE(NonIndexedMeshDataHandler, ZUtils::Unknown, "{38F7A8F2-342B-11DA-8002-000EA6B57523}");
};

} // namespace ZStudio
