/*
 * Fills a gizmo part with lines or triangles to draw. Both functions build the new data first,
 * then empty the part's node if it is of the fitting kind, or else make and set a new one, and
 * finally add the data. Building a part again thus replaces its content.
 */
#include "zsframework/GizmoParts.h"

#include "zscenerenderables/IntersectionMeshData.h"
#include "zscenerenderables/Mesh.h"
#include "zutils/Ptr.h"

namespace ZStudio {

ZUtils::Result buildLinePart(GizmoPart* part, const std::vector<GizmoSegment>& segments, const ZMath::Matrix4f& placing,
                             int32_t option, float setting)
{
    ZUtils::Ptr<LineSet> lines;
    // A failure here leaves the part as it was.
    if (!part || ZUtils::failed(lines.create(kLineSetClass)) || !lines)
        return ZUtils::kFailure;
    for (const GizmoSegment& segment : segments)
        lines->addSegment(segment.from, segment.to, placing);
    lines->setOption(option);
    // A negative setting means that the line set keeps its own.
    if (setting >= 0.0f)
        lines->setSetting(setting);
    ZUtils::Ptr<ZUtils::Unknown> drawn;
    ZUtils::Ptr<LineSetHolder> holder;
    // The query fails for a node of another kind, such as one left by buildMeshPart; that node is
    // then replaced.
    if (ZUtils::succeeded(part->getNode(drawn.put())) && drawn && ZUtils::succeeded(holder.query(drawn.get()))) {
        holder->clear();
    } else {
        if (ZUtils::failed(holder.create(kLineSetHolderClass)) || !holder)
            return ZUtils::kFailure;
        part->setNode(holder.get());
    }
    return holder->addLineSet(lines.get());
}

ZUtils::Result buildMeshPart(GizmoPart* part, const std::vector<GizmoTriangle>& triangles)
{
    ZUtils::Ptr<ZScene::NonIndexedMeshData> data;
    if (!part || ZUtils::failed(data.create(ZScene::CIntersectionMeshData::kCLSID)) || !data)
        return ZUtils::kFailure;
    data->markVerticesChanged();
    for (const GizmoTriangle& triangle : triangles) {
        // The count is the next free index. It is read anew for each triangle and relies on
        // setField making the data grow.
        const uint32_t index = data->getTriangleCount();
        for (uint32_t vertex = 0; vertex < 3; ++vertex)
            data->setField(index, vertex, 0, 0, triangle.corners[vertex]);
    }
    data->applyVertexChanges();
    ZUtils::Ptr<ZUtils::Unknown> drawn;
    ZUtils::Ptr<ZScene::Mesh> mesh;
    if (ZUtils::succeeded(part->getNode(drawn.put())) && drawn && ZUtils::succeeded(mesh.query(drawn.get()))) {
        mesh->removeAllMeshDatas();
    } else {
        if (ZUtils::failed(mesh.create(ZScene::CMesh::kCLSID)) || !mesh)
            return ZUtils::kFailure;
        part->setNode(mesh.get());
    }
    return mesh->addMeshData(data.get());
}

} // namespace ZStudio
