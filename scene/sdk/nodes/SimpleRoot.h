// The root node (class "ZScene::CRoot"): a world matrix exposed as the attribute
// kAttrWorldMatrix; it draws, updates and stores nothing of its own.
#pragma once

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Root.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class SimpleRoot final : public ZShell::AttributeProviderBase<NodeBaseExt<ZUtils::ImplementAggregatable<
                             Root, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
public:
    explicit SimpleRoot(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    void update(UpdateContext*, UpdateState&, uint32_t) override {}
    void setWorldMatrix(const ZMath::Matrix4f& matrix) override { mWorld = matrix; }

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, kRootClass, 1);
    }
    ZUtils::Result persist(ZIO::Codec*, uint32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    void declareAttributes() override { declareMatrix4fAttribute(&mWorld, kAttrWorldMatrix, 0); }

private:
    // A new root places its scene by the identity.
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
};

} // namespace ZScene
