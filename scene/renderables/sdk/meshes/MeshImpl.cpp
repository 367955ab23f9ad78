// The mesh node: its mesh data list and box, scheduling with per-part culling, the
// mesh context, ray tests through the mesh datas and the stored form.
#include "MeshImpl.h"

#include "StoredReference.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zio/StoredVersion.h"
#include "zrender/RenderContext.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/MakeClone.h"
#include "zutils/LogSite.h"

namespace ZScene {

ZUtils::Result MeshImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<MeshImpl, CloneFace::Cloneable>(context, CMesh::kCLSID, thisMesh(), copy,
                                                     [&](MeshImpl& other, Mesh*) {
                                                         // The overlaps are copied here and not in cloneInto,
                                                         // which carries just the box, the mesh datas and the
                                                         // parent link.
                                                         cloneInto(&other, context);
                                                         other.mOverlaps = mOverlaps;
                                                         return ZUtils::kSuccess;
                                                     });
}

void MeshImpl::cloneInto(MeshImpl* other, CloneContext* context)
{
    other->mBox = mBox;
    // This copies the pointers: both nodes hold the same mesh datas, but each has its own list, so
    // adding or removing on one leaves the other's list alone.
    other->mMeshDatas = mMeshDatas;
    other->mInput.cloneFrom(other, mInput, context);
}

ZUtils::Result MeshImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                        ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    // The device answers visible or not (not "entirely inside"), so a visible mesh
    // keeps the test for its parts.
    if (flags & 0xFF) {
        // The world matrix goes to the device before the test, since mBox is in the mesh's own
        // space. The part tests in scheduleParts rely on the same state.
        device->setState(ZDraw::StateWorldMatrix, 0, worldMatrix());
        if (!device->isBoxVisible(mBox))
            return ZUtils::kFalse;
    }
    // Parts are tested one by one only from three mesh datas up. With one or two, the test of the
    // whole box above has to do.
    return scheduleParts(context, device, profile, flags, (flags & 0xFF) && mMeshDatas.size() > 2, mLights);
}

ZUtils::Result MeshImpl::scheduleParts(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                       ZRender::ShaderProfile* profile, uint32_t flags, bool cullParts,
                                       const TrackedLights& lights)
{
    // The override goes on before any part is scheduled and comes off after the loop, so it covers
    // exactly this mesh's parts. The loop leaves by break, not return, to reach the removal.
    if (mOverrides)
        mOverrides->addOverride(context);
    auto* meshContext = static_cast<ZRender::RenderableContext*>(this);
    lights.registerWith(context, meshContext);
    ZUtils::Result result = ZUtils::kSuccess;
    for (auto& data : mMeshDatas) {
        if (cullParts) {
            ZMath::Box3f box;
            data->getBoundingBox(box);
            if (!device->isBoxVisible(box))
                continue;
        }
        result = data->scheduleRender(context, device, profile, meshContext, flags);
        // The overrides come off again below, so that a failing part leaves none behind.
        if (ZUtils::failed(result))
            break;
    }
    if (mOverrides)
        mOverrides->removeOverride(context);
    // A part may answer kFalse, as queueMeshPart does for a shader without phases. That is no
    // failure of the mesh, so it becomes kSuccess.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result MeshImpl::intersect(const ZMath::Rayf& ray, uint32_t flags, IntersectionFilter*, Intersection** out)
{
    ZMath::Rayf local;
    // The ray is converted once for all mesh datas; if it has no local form, the mesh counts as
    // missed.
    if (!localRay(ray, local))
        return ZUtils::kFalse;
    bool nearest = (flags & 0xFF) != 0;
    ZUtils::Result result = ZUtils::kFalse;
    for (auto& data : mMeshDatas) {
        result = data->intersect(local, nearest, thisMesh(), worldMatrix(), out);
        if (result == ZUtils::kSuccess)
            return result;
    }
    return result;
}

ZUtils::Result MeshImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1 && version != 2)
        return ZIO::refuseStoredVersion();
    bool reading = codec->isReading();
    ZUtils::Result result;
    // The order of these calls is the stored order: overlaps, parent, mesh datas, then the
    // override in version 2. Reading and writing share it, so reordering would break stored files.
    if (ZUtils::failed(result = codeOverlaps(codec)) || ZUtils::failed(result = mInput.persist(codec, "parent")) ||
        ZUtils::failed(result = persistMeshDatas(codec)))
        return result;
    if (version < 2) {
        // Version 1 holds no override, so reading it clears one the node may already have.
        if (reading)
            mOverrides = nullptr;
        return ZUtils::kSuccess;
    }
    constexpr uint32_t kOverrideFlags = 9;
    return codeStoredReference(codec, "override", mOverrides, kOverrideFlags);
}

} // namespace ZScene
