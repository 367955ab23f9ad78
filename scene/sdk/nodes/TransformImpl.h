// The transform node: position, orientation and scale exposed as attributes, a local
// matrix rebuilt on demand, and a world matrix (local times parent) refreshed by each
// update. Every change of one of its attributes, through a setter, a script or a value
// generator, asks its container to update it.
#pragma once

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Transform.h"
#include "zscenehelp/TransformNodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class TransformImpl final
    : public TransformNodeBase<ZUtils::ImplementAggregatable<Transform, Cloneable, ZShell::AttributeProvider,
                                                             ZShell::AttributeOwner, ZIO::Persistent>> {
public:
    explicit TransformImpl(ZUtils::Unknown* outer) : TransformNodeBase(outer) {}

    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) override;

    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CTransform::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

private:
    const ZMath::Matrix4f& currentLocalMatrix();
};

} // namespace ZScene
