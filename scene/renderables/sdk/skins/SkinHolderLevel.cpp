#include "SkinHolderLevel.h"

#include "SkinHolderImpl.h"
#include "zdraw/Renderer.h"
#include "zdrawstates/States.h"
#include "zrender/RenderContext.h"
#include "zrender/StateBlock.h"

namespace ZScene {

void SkinHolderLevel::buildJointSets(const std::shared_ptr<const JointSet>& allBones)
{
    mJointSets.clear();
    for (auto& skin : mSkins) {
        uint32_t count = skin->getJointMapCount();
        if (count == 0) {
            mJointSets.push_back(allBones);
            continue;
        }
        auto set = std::make_shared<JointSet>(count);
        for (uint32_t k = 0; k < count; ++k) {
            uint8_t bone = 0;
            skin->getJointMapEntry(k, bone);
            (*set)[k] = bone < allBones->size() ? (*allBones)[bone] : &ZMath::Matrix4f::identity;
        }
        mJointSets.push_back(std::move(set));
    }
}

void SkinHolderLevel::setPalette(ZDraw::Renderer* device, size_t skin) const
{
    if (skin >= mJointSets.size())
        return;
    const JointSet& set = *mJointSets[skin];
    device->setState(ZDraw::StatePaletteMatrixCount, 0, static_cast<int32_t>(set.size()));
    for (uint32_t j = 0; j < set.size(); ++j)
        device->setState(ZDraw::StatePaletteMatrix, j, *set[j]);
}

ZUtils::Result SkinHolderLevel::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                               ZRender::ShaderProfile* profile, ZUtils::Unknown*, uint32_t flags)
{
    if (!mOwner)
        return ZUtils::kFalse;
    const bool cullSkins = (flags & 0xFF) && mSkins.size() > 2;
    auto* levelContext = static_cast<ZRender::RenderableContext*>(this);
    mOwner->lights().registerWith(context, levelContext);
    for (size_t i = 0; i < mSkins.size(); ++i) {
        if (cullSkins) {
            ZMath::Box3f box;
            mSkins[i]->getBoundingBox(box);
            if (!device->isBoxVisible(box))
                continue;
        }
        setPalette(device, i);
        ZUtils::Result result = mSkins[i]->scheduleRender(context, device, profile, levelContext, flags);
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderLevel::applyContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                             ZUtils::Unknown* part)
{
    if (!mOwner)
        return ZUtils::kSuccess;
    if (ZRender::StateBlock* overrides = mOwner->overrides())
        overrides->addOverride(context);
    device->setState(ZDraw::StateWorldMatrix, 0, mOwner->worldMatrix());
    ZUtils::Ptr<MeshData> data;
    if (!part || ZUtils::failed(data.query(part)))
        return ZUtils::kSuccess;
    for (size_t i = 0; i < mSkins.size(); ++i)
        if (mSkins[i].get() == data.get()) {
            setPalette(device, i);
            break;
        }
    return ZUtils::kSuccess;
}

ZUtils::Result SkinHolderLevel::restoreContext(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                               ZUtils::Unknown*)
{
    if (!mOwner)
        return ZUtils::kSuccess;
    device->setState(ZDraw::StatePaletteMatrixCount, 0, int32_t(0));
    if (ZRender::StateBlock* overrides = mOwner->overrides())
        overrides->removeOverride(context);
    return ZUtils::kSuccess;
}

} // namespace ZScene
