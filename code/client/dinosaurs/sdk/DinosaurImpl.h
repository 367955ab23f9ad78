// The dinosaur ("HV::CDinosaur"): a stored container node with its own transform
// that reads the dinosaurs around it through their attributes, decides where to go
// (DinosaurBehaviour) and registers itself in the bin of its position. Its stored
// fields are the transform, the children, the body assets, species, state, the
// animation speeds, the speed limits and the body's scale, with the transform the
// stored attributes bound to its attributes (a home radius); the species chooses the
// gait tables of its feet (Gait).
#pragma once

#include <vector>

#include "DinosaurBehaviour.h"
#include "Gait.h"
#include "dinosaurs/Dinosaurs.h"
#include "zanimation/Animation.h"
#include "zattributes/AttributeProviderBase.h"
#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zmath/Matrix.h"
#include "zmath/Quat.h"
#include "zrender/Renderable.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/SimpleContainer.h"
#include "zshell/Attribute.h"
#include "zstoreshell/ObjectSet.h"
#include "zutils/Implement.h"
#include "zutils/SetMember.h"
#include "zutils/String.h"

namespace HV {

class Planet;

class DinosaurImpl final
    : public ZShell::AttributeProviderBase<ZScene::SimpleContainer<
          ZUtils::ImplementAggregatable<Dinosaur, ZScene::Container, ZScene::Cloneable, ZRender::Renderable,
                                        ZScene::Intersectable, ZScene::Overlappable, ZShell::AttributeProvider,
                                        ZShell::AttributeOwner, ZIO::Persistent, ZAnimation::AnimatorListener>>> {
public:
    explicit DinosaurImpl(ZUtils::Unknown* outer);
    ~DinosaurImpl() override;

    // Dinosaur
    ZUtils::Result setBody(const char* body) override;
    ZUtils::Result setSimulating(bool simulating) override { return ZUtils::setMember(mSimulating, simulating); }
    ZUtils::Result setMoving(bool moving) override { return ZUtils::setMember(mMoving, moving); }
    bool isMoving() override { return mMoving; }
    ZUtils::Result setShowFootsteps(bool show) override { return ZUtils::setMember(mShowFootsteps, show); }
    bool isShowingFootsteps() override { return mShowFootsteps; }
    ZUtils::Result setTurnBlend(float blend) override;
    ZUtils::Result setSpeed(float speed) override;
    float getTurnBlend() override { return mEntryValues[0]; }
    float getSpeed() override { return mBehaviour.speed; }
    void setUpBody() override;
    void pause() override { mPaused = true; }
    void resume() override { mPaused = false; }
    bool isVisible() override { return mVisible; }

    // Node
    void update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags) override;
    void activate() override;
    ZUtils::Result scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                  ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags) override;
    ZUtils::Result render(ZRender::RenderContext* context, ZDraw::Renderer* device, ZRender::ShaderProfile* profile,
                          uint32_t phase, ZUtils::Unknown* extra) override;

    // AnimatorListener: at an animation's end, the next entry by species, state and
    // speed.
    void animatorStateChanged(ZAnimation::Animator* animator, uint32_t event) override;

    ZUtils::Result attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute) override;

    // Persistent
    static constexpr uint32_t kVersion = 1;
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CDinosaur::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override;

    // The think step over the dinosaurs of the bins around, then the speed and turn
    // controller.
    void simulate(float dt);
    // Puts the transform at the simulation position, facing the heading, and moves the
    // registration to the bin of the position.
    void place();

    DinosaurBehaviour& behaviour() { return mBehaviour; }
    const ZUtils::String& species() const { return mSpecies; }
    uint32_t footCount() const { return mFootCount; }
    bool hasFoot(uint32_t foot) const { return mFootSources[foot].get() != nullptr; }
    uint32_t currentEntry() const { return mCurrentEntry; }
    float entryValue(uint32_t entry) const { return mEntryValues[entry]; }
    ZAnimation::Animator* animator() const { return mAnimator.get(); }
    const Gait& gait() const { return mGait; }
    int32_t bin() const { return mBin; }
    // The height in the parent's space of the ground under a position: the surface of
    // the planet the dinosaur stands on (groundPlanet) along the line from its centre
    // (the position's own height when the planet answers no radius), 0 when there is no
    // such planet.
    float groundHeight(const ZMath::Vec3<float>& position);
    // The first planet among the nodes of the dinosaur's container (the zone that
    // holds the herd holds their planet); null when there is none.
    ZUtils::Ptr<Planet> groundPlanet();

protected:
    void declareAttributes() override;

private:
    // Species and foot count of a dinoType; false (nothing changed) for another type.
    bool takeType(uint32_t type);
    // The transform's local matrix, rebuilt when a part changed.
    const ZMath::Matrix4f& localMatrix();
    // Attributes refreshed, world matrix = local x parent, handed to the root and the
    // children updated.
    void refresh(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags);
    // The dinosaur as registered in the bins.
    ZUtils::Unknown* binKey() { return static_cast<Dinosaur*>(this); }
    void gatherNeighbours();
    // Set-up steps: the clone of the body under the body transform, and the feet found
    // among the clones by their helpers' names.
    ZUtils::Result cloneBody(ZScene::CloneContext* context);
    void findFeet(ZScene::CloneContext* context);
    // The foot's helper node inside the body and the attribute its parent input is
    // bound to (the world matrix of the bone it hangs from).
    void attachFoot(uint32_t foot, ZScene::Node* helper, ZShell::Attribute* source);
    // The animator over the copy of each link's target (the last wins), and the four
    // blended animation entries of the species.
    void linkAnimations(ZScene::CloneContext* context);
    void buildEntries();
    // Entry `entry` blended between two animations of the set at the two ends of the
    // parameter.
    void buildEntry(uint32_t entry, uint32_t first, uint32_t second, uint32_t parameter, float low, float high);
    // The table of the current entry's feet (footDown from it).
    void setGait();
    // The animator's rate by entry and speed.
    void setPlaybackRate();
    // Each foot helper brought up to date.
    void requestFootUpdates();
    // footMatrices from the foot sources.
    void recordFeet();
    // Which feet stand, and the placement that keeps the first planted one in place.
    void stepFeet(float dt);
    // A large ball on the foot with a small one just in front, left below the
    // dinosaur's parent where the foot touched down.
    void markFootstep(uint32_t foot);
    // Root motion or coasting, the behaviour's turn, then the pose and the bin: the feet
    // carry the body along its heading, the behaviour turns it (the walks' turning
    // variants shift the stride to the side and do not turn the body).
    void move(float dt);
    // The heading turned by the behaviour's turn rate over dt.
    void turn(float dt);

    // The transform state.
    ZMath::Vec3<float> mPosition{0.0f, 0.0f, 0.0f};
    ZMath::Quat4f mOrientation{0.0f, 0.0f, 0.0f, 1.0f};
    ZMath::Vec3<float> mScale{1.0f, 1.0f, 1.0f};
    ZMath::Matrix4f mLocal = ZMath::Matrix4f::identity;
    bool mLocalDirty = true;

    ZUtils::Ptr<DinosaurAssets> mBodyAsset;
    ZMath::Matrix4f mWorldMatrix = ZMath::Matrix4f::identity;
    bool mIsSetUp = false;
    ZUtils::String mSpecies{"gastonia"};
    uint32_t mCurrentEntry = 0;
    bool mSimulating = true;
    bool mMoving = true;
    bool mShowFootsteps = false;
    bool mPaused = false;
    bool mFirstUpdate = false;
    bool mVisible = false;
    float mMaxViewDistance = 500000.0f;
    float mEntryValues[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float mWalkAnimationSpeed = 1.68f;
    float mRunAnimationSpeed = 0.5f;
    uint32_t mFootCount = 2;
    Gait mGait;
    DinosaurBehaviour mBehaviour;
    ZUtils::Ptr<BinManager> mBinManager;
    int32_t mBin = -1;
    ZUtils::Ptr<ZScene::Node> mBodyTransform;
    ZUtils::Ptr<ZAnimation::Animator> mAnimator;
    ZUtils::Ptr<ZShell::ObjectSet> mAnimationSet;
    ZUtils::Ptr<ZAnimation::Animation> mEntryAnimations[4];
    ZUtils::Ptr<ZShell::Attribute> mEntryParameters[4];
    ZUtils::Ptr<ZScene::Node> mFootHelpers[kMaxFeet];
    ZUtils::Ptr<ZShell::Attribute> mFootSources[kMaxFeet];
    bool mFootDown[kMaxFeet] = {false, false, false, false};
    ZMath::Matrix4f mFootMatrices[kMaxFeet];
    bool mFootstep[kMaxFeet] = {false, false, false, false};
    bool mRootValid = false;
    ZMath::Matrix4f mRootMatrix = ZMath::Matrix4f::identity;
    ZMath::Vec3<float> mVelocity{0.0f, 0.0f, 0.0f};
    // Foot steps left before root motion is used.
    int32_t mSettleCount = 5;
    // Reused by every think step.
    std::vector<Neighbour> mNeighbours;
    bool mReportChanges = true;
};

} // namespace HV
