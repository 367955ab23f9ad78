// The dummy node: a place in the scene and nothing else. Its world matrix is its parent
// link's, offered as kAttrWorldMatrix so that other nodes can hang on it.
#pragma once

#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class DummyImpl final : public ZShell::AttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
                            Node, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, ZIO::Persistent>>> {
public:
    explicit DummyImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

    // Node
    ZUtils::Result setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot) override;
    // The point at the world position.
    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    void activate() override;

    // Cloneable
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    // Persistent
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override;
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

protected:
    void declareAttributes() override;

private:
    // The offered matrix, copied from the parent link's whenever it may have changed.
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
};

} // namespace ZScene
