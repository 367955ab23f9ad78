// One level of detail of a skin holder: its skinned mesh datas, their box, and per
// mesh data the joint set that picks the bone palettes it draws with. It schedules the
// mesh datas with itself as their context, which sets the holder's world matrix and
// the part's palette on the device when a part draws.
#pragma once

#include <stdint.h>

#include <memory>
#include <vector>

#include "MeshDataList.h"
#include "zmath/Box.h"
#include "zmath/Matrix.h"
#include "zrender/Renderable.h"
#include "zscenehelp/ScheduleOnlyRenderable.h"
#include "zscenerenderables/RenderableContext.h"
#include "zutils/Implement.h"

namespace ZScene {

class SkinHolderImpl;

// The palette matrices one mesh data draws with: entry k is palette matrix k.
using JointSet = std::vector<const ZMath::Matrix4f*>;

class SkinHolderLevel final
    : public ScheduleOnlyRenderable<ZUtils::Implement<ZRender::Renderable, ZRender::RenderableContext>> {
public:
    explicit SkinHolderLevel(SkinHolderImpl* owner) : mOwner(owner) { mBox.invalidate(); }

    // The holder goes before a level that is still queued somewhere: the level then
    // draws nothing.
    void dropOwner() { mOwner = nullptr; }

    MeshDataList& skins() { return mSkins; }
    const ZMath::Box3f& box() const { return mBox; }
    ZMath::Box3f& box() { return mBox; }
    void recomputeBox() { mBox = meshDatasBox(mSkins); }

    // The joint sets go with any change of the skins or the bones; the next draw
    // builds them again.
    void dropJointSets() { mJointSets.clear(); }
    bool hasJointSets() const { return !mJointSets.empty(); }
    // One set per skin: through its joint map when it has one, else `allBones`.
    // Map entries naming no bone point at the identity.
    void buildJointSets(const std::shared_ptr<const JointSet>& allBones);

    // Renderable: the skins, each with its palette set on the device.
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;

    // RenderableContext
    ZUtils::Result applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                ZUtils::Unknown* part) override;
    ZUtils::Result restoreContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZUtils::Unknown* part) override;

private:
    void setPalette(ZDraw::Renderer* device, size_t skin) const;

    SkinHolderImpl* mOwner;
    MeshDataList mSkins;
    ZMath::Box3f mBox;
    std::vector<std::shared_ptr<const JointSet>> mJointSets;
};

} // namespace ZScene
