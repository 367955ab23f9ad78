// The transform node: position, orientation and scale exposed as attributes, a local
// matrix rebuilt on demand, and a world matrix (local times parent) refreshed by each
// update. Every change of one of its attributes, through a setter, a script or a value
// generator, asks its container to update it.
#pragma once

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zscene/Transform.h"
#include "zscenehelp/NodeBase.h"
#include "zscenehelp/TransformBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class TransformImpl final
    : public ZShell::AttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          Transform, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>>,
      private TransformBase {
public:
    explicit TransformImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    ZUtils::Result getPosition(ZMath::Vec3<float>& out) override;
    ZUtils::Result getOrientation(ZMath::Quat4f& out) override;
    ZUtils::Result getScale(ZMath::Vec3<float>& out) override;
    ZUtils::Result setPosition(const ZMath::Vec3<float>& position) override;
    ZUtils::Result setOrientation(const ZMath::Quat4f& orientation) override;
    ZUtils::Result setScale(const ZMath::Vec3<float>& scale) override;
    ZUtils::Result getLocalMatrix(ZMath::Matrix4f& out) override;

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The world matrix of the last update.
    const ZMath::Matrix4f& worldMatrix() const { return mWorld; }

protected:
    void declareAttributes() override;

private:
    const ZMath::Matrix4f& currentLocalMatrix();

    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
    // Cleared while the update pulls generated values, so that they do not schedule
    // the node again.
    bool mReportChanges = true;
};

} // namespace ZScene
