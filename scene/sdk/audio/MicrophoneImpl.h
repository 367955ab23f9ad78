// The microphone node ("ZScene::CMicrophone"): the point that hears every 3D sound
// whose range box holds it. The zone's overlap tracking pairs it with sounds; it then
// tells them when it moves, changes volume or leaves.
#pragma once

#include <stdint.h>

#include <vector>

#include "zattributes/PersistentAttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zscene/Audio.h"
#include "zscenehelp/NodeBase.h"
#include "zutils/Implement.h"

namespace ZScene {

class MicrophoneImpl final
    : public ZShell::PersistentAttributeProviderBase<ChildNodeBaseExt<ZUtils::ImplementAggregatable<
          Microphone, Cloneable, ZShell::AttributeProvider, ZShell::AttributeOwner, Overlappable, ZIO::Persistent>>> {
public:
    explicit MicrophoneImpl(ZUtils::Unknown* outer) : PersistentAttributeProviderBase(outer) {}
    ~MicrophoneImpl() override;

    void update(UpdateContext* context, UpdateState& state, uint32_t flags) override;
    ZUtils::Result getBoundingBox(ZMath::Box3f& box, ZMath::Matrix4f& matrix) override;
    ZUtils::Result clone(CloneContext* context, ZUtils::Unknown** copy) override;

    uint32_t getType() override { return mType; }
    ZUtils::Result setType(uint32_t type) override;
    float getVolume() override { return mVolume; }
    ZUtils::Result setVolume(float decibels) override;

    ZUtils::Result trackOverlap(Overlappable* other) override;
    ZUtils::Result untrackOverlap(Overlappable* other) override;
    ZUtils::Result setOverlaps(bool) override { return ZUtils::kNotImplemented; }
    bool getOverlaps() override { return true; }

    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CMicrophone::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;

    size_t heardCount() const { return mHeard.size(); }

protected:
    void declareAttributes() override;

private:
    uint32_t mType = 1;
    float mVolume = 0.0f;
    std::vector<ZUtils::Ptr<AudioRenderable>> mHeard;
    // The world matrix of the last update, whose address the heard sounds keep.
    ZMath::Matrix4f mWorld = ZMath::Matrix4f::identity;
};

} // namespace ZScene
