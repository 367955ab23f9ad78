// The scene inverter: a process-wide node ticked by the engine's tick broadcaster. Each
// tick it measures the distance from its camera to the world position of every
// invertible of its list and makes the nearest one the top of its chain when it is not
// already. It moves neither the camera nor anything else: the world moves because the
// chain of invertibles is turned around.
#pragma once

#include <memory>
#include <vector>

#include "scaffold/Invertible.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmessage/TickBroadcaster.h"
#include "zscenehelp/ChildHelper.h"
#include "zscenehelp/NodeBase.h"
#include "zscenerenderables/Camera.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"

namespace HV {

class SimpleSceneInverterImpl final
    : public ZScene::NodeBaseExt<
          ZUtils::Implement<SimpleSceneInverter, ZScene::Cloneable, ZIO::Persistent, ZMessage::TickListener>> {
public:
    // The tag of the inverter's registration with the tick broadcaster.
    static constexpr uint32_t kTickTag = 0x10001C3;

    SimpleSceneInverterImpl();

    ZUtils::Result setInvertible(ZScene::Node* node, uint32_t index) override;
    ZUtils::Result removeInvertible(ZScene::Node* node) override;
    ZUtils::Result setCamera(ZScene::Camera* camera) override { return ZUtils::setMember(mCamera, camera); }
    ZUtils::Result getCamera(ZScene::Camera** out) override;
    bool isCurrent(ZUtils::Unknown* object) override;

    ZUtils::Result getInputs(ZUtils::SymbolPlusSlotCollector** out) override;
    ZUtils::Result getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode, uint32_t* sourceId,
                            uint32_t* sourceSlot) override;
    ZUtils::Result setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                            uint32_t sourceSlot) override;
    void update(ZScene::UpdateContext*, ZScene::UpdateState& state, uint32_t) override { state.wantsUpdate = false; }

    static constexpr uint32_t kInverterVersion = 2;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CSimpleSceneInverter::kCLSID, kInverterVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    // A stored inverter is no longer ticked.
    ZUtils::Result onLoaded() override;

    ZUtils::Result tick(ZMessage::TickBroadcaster* broadcaster, uint32_t tag, float seconds) override;

private:
    ZUtils::Result persistInvertibles(ZIO::Codec* codec);

    ZScene::ChildHelper mParent;
    std::vector<std::unique_ptr<ZScene::ChildHelper>> mInvertibles;
    ZUtils::Ptr<Invertible> mCurrent;
    ZUtils::Ptr<ZScene::Camera> mCamera;
};

} // namespace HV
