// The dinosaur, in this order:
// - attributes and species: declareAttributes, attributeChanged, takeType;
// - the Dinosaur interface: setBody, the flags, the turn blend and the speed;
// - the body set-up: setUpBody, cloneBody, findFeet, attachFoot, activate;
// - the frame update: localMatrix, refresh, update, the feet (requestFootUpdates,
//   recordFeet, stepFeet), move;
// - the behaviour over the bins: gatherNeighbours, simulate, place;
// - the animation choice: animatorStateChanged;
// - drawing (scheduleRender, render) and the stored form (persist, onLoaded).
#include "DinosaurImpl.h"

#include <stdio.h>
#include <string.h>

#include "planet/FixedSymbols.h"
#include "planet/Planet.h"
#include "zanimation/Animation.h"
#include "zanimation/Blend.h"
#include "zanimation/Chain.h"
#include "zio/StoredVersion.h"
#include "zscene/Root.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/WorldMatrix.h"
#include "zscenerenderables/Primitives.h"
#include "zshell/Attribute.h"
#include "zstore/DatabaseManager.h"
#include "zutils/EnumWalk.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

using Vec3f = ZMath::Vec3<float>;

constexpr const char* kCategory = "dinosaurs";
// The mask of the reference to the body assets.
constexpr uint32_t kReferenceFlags = 1;
constexpr float kQueryRadius = 80.0f * kScaleUnit;
// The event an animator reports at the end of an animation.
constexpr uint32_t kAnimationEnd = ZAnimation::kAnimationEnd;
// A planted foot carries the body at most this many times the way its speed covers in
// a frame, plus a unit.
constexpr float kFootReach = 4.0f;
// The place in this list is the foot index of all the foot arrays. An acrocanth has a foot count
// of 2 and so looks up the first two names, the front ones.
constexpr const char* kFootNames[kMaxFeet] = {"front_right", "front_left", "back_right", "back_left"};

// The orientation that faces the heading with the world's up.
ZMath::Quat4f facing(const Vec3f& heading)
{
    return ZMath::Quat4f(heading, Vec3f(0.0f, 1.0f, 0.0f));
}

} // namespace

DinosaurImpl::DinosaurImpl(ZUtils::Unknown* outer) : AttributeProviderBase(outer), mBinManager(CBinManager::kCLSID) {}

DinosaurImpl::~DinosaurImpl()
{
    // The animator reports to a plain pointer to this object, so the dinosaur must unhook itself
    // before it goes.
    if (mAnimator)
        mAnimator->removeListener(this);
    // The bins hold no reference: a dinosaur that goes takes itself out of its bin.
    if (mBinManager && mBin != -1)
        mBinManager->removeFromBin(binKey(), mBin);
}

// Binds attribute ids to the members themselves, so a write through an attribute lands directly in
// the state that the simulation uses. gatherNeighbours reads other dinosaurs through the ids of
// position, type, state, heading and speed; without one of these a neighbour would keep the
// default of that field.
void DinosaurImpl::declareAttributes()
{
    declareVec3fAttribute(&mPosition, ZScene::kAttrPosition, 0);
    declareQuat4fAttribute(&mOrientation, ZScene::kAttrOrientation, 0);
    declareVec3fAttribute(&mScale, ZScene::kAttrScale, 0);
    declareMatrix4fAttribute(&mLocal, ZScene::kAttrMatrix, 0, true);
    declareMatrix4fAttribute(&mWorldMatrix, ZScene::kAttrWorldMatrix, 0, true);
    declareFloatAttribute(&mWalkAnimationSpeed, kAttrWalkAnimationSpeed, 0);
    declareFloatAttribute(&mRunAnimationSpeed, kAttrRunAnimationSpeed, 0);
    declareFloatAttribute(&mBehaviour.speedMax, kAttrSpeedMax, 0);
    declareFloatAttribute(&mBehaviour.speedAmbleLimit, kAttrSpeedAmbleLimit, 0);
    declareUIntAttribute(&mBehaviour.dinoState, kAttrDinoState, 0);
    declareUIntAttribute(&mCurrentEntry, kAttrCurrentEntry, 0);
    declareUIntAttribute(&mBehaviour.dinoType, kAttrDinoType, 0);
    declareBoolAttribute(&mShowFootsteps, kAttrShowFootsteps, 0);
    declareBoolAttribute(&mSimulating, kAttrSimulating, 0);
    declareBoolAttribute(&mMoving, kAttrMoving, 0);
    // The walk and run turn blends are the parameter values of entries 0 and 1, so a bound
    // attribute can drive them while the simulation is off.
    declareFloatAttribute(&mEntryValues[0], kAttrWalkTurnBlend, 0);
    declareFloatAttribute(&mEntryValues[1], kAttrRunTurnBlend, 0);
    declareFloatAttribute(&mBehaviour.speed, kAttrSpeed, 0);
    declareFloatAttribute(&mBehaviour.turnRate, kAttrTurnRate, 0);
    declareFloatAttribute(&mBehaviour.acceleration, kAttrAcceleration, 0);
    declareFloatAttribute(&mBehaviour.deceleration, kAttrDeceleration, 0);
    declareVec3fAttribute(&mBehaviour.bodyScale, kAttrBodyScale, 0);
    declareVec3fAttribute(&mBehaviour.heading, kAttrHeading, 0);
    declareFloatAttribute(&mBehaviour.homeRadius, kAttrHomeRadius, 0);
}

ZUtils::Result DinosaurImpl::attributeChanged(uint32_t id, uint32_t slot, ZShell::Attribute* attribute)
{
    if (id == ZScene::kAttrPosition || id == ZScene::kAttrOrientation || id == ZScene::kAttrScale) {
        mLocalDirty = true;
        // refresh turns this reporting off while it pulls in its own attributes, so that an update
        // does not invalidate itself. The matrix is marked dirty in either case.
        if (mReportChanges)
            invalidate();
    }
    return AttributeProviderBase::attributeChanged(id, slot, attribute);
}

// Sets what follows from the type but is not stored: the prefix of the foot helpers' names and the
// number of feet that bounds the foot loops. An unknown type returns false and leaves both as they
// were.
bool DinosaurImpl::takeType(uint32_t type)
{
    if (type == kGastonia) {
        mSpecies = "gastonia";
        mFootCount = 4;
        return true;
    }
    if (type == kAcrocanth) {
        mSpecies = "acrocanth";
        mFootCount = 2;
        return true;
    }
    return false;
}

// Call this before activation: setUpBody builds the body from mBodyAsset once and does nothing on
// later calls. Type, state and entry are set before the assets are looked up, so they change even
// when the call then fails for want of a body.
ZUtils::Result DinosaurImpl::setBody(const char* body)
{
    uint32_t type = 0;
    if (body && strcmp(body, "gastonia_1") == 0) {
        type = kGastonia;
    } else if (body && strcmp(body, "acrocanth_1") == 0) {
        type = kAcrocanth;
    } else {
        Z_LOG_ERROR(kCategory, "unrecognised type of dinosaur %s", body ? body : "");
        return ZUtils::kFailure;
    }
    mBehaviour.dinoType = type;
    mBehaviour.dinoState = kMoving;
    mCurrentEntry = 0;
    takeType(type);

    // The name was matched above, so the longest result is "acrocanth_1-assets", 18 characters,
    // well within the buffer.
    char assetsName[64];
    snprintf(assetsName, sizeof(assetsName), "%s-assets", body);
    mBodyAsset = nullptr;
    ZStore::CDatabaseManager manager;
    if (manager) {
        // Stored assets are looked up first and reused, so dinosaurs with the same body can share
        // one set. When there is none, it is created and filled from the node named by the body. A
        // half-made set is dropped, which leads to the error below.
        mBodyAsset = ZStore::findNamedObject<DinosaurAssets>(assetsName);
        if (!mBodyAsset) {
            ZUtils::Result made =
                manager->createObject(static_cast<Dinosaur*>(this), assetsName, CDinosaurAssets::kCLSID,
                                      DinosaurAssets::kIID, mBodyAsset.putVoid());
            if (ZUtils::failed(made) || !mBodyAsset || ZUtils::failed(mBodyAsset->setBodyNode(body)))
                mBodyAsset = nullptr;
        }
    }
    if (!mBodyAsset) {
        Z_LOG_ERROR(kCategory, "couldn't find body named %s", body);
        return ZUtils::kFailure;
    }
    notifyStorage(true);
    return ZUtils::kSuccess;
}

// Sets walk and run together, so a change of gait keeps the blend. While the simulation runs,
// update pulls both values back toward the turn rate; with it off they stay as set.
ZUtils::Result DinosaurImpl::setTurnBlend(float blend)
{
    mEntryValues[0] = blend;
    mEntryValues[1] = blend;
    return ZUtils::kSuccess;
}

ZUtils::Result DinosaurImpl::setSpeed(float speed)
{
    mBehaviour.speed = speed;
    return ZUtils::kSuccess;
}

// The order of the steps matters. findFeet and linkAnimations look up copies that cloneBody
// entered in the context, buildEntries needs the animation set that linkAnimations found, and the
// first animation can be played once the entries exist. If the body cannot be cloned, mIsSetUp
// stays false: update does nothing and the next activation tries again.
void DinosaurImpl::setUpBody()
{
    if (mIsSetUp)
        return;
    if (!mBodyAsset) {
        Z_LOG_ERROR(kCategory, "couldn't find the body I was looking for");
        return;
    }
    // The clone context maps every node of the stored body to its copy, so that the
    // feet are found among the copies.
    ZUtils::Ptr<ZScene::CloneContext> context(ZScene::CDBCloneContext::kCLSID);
    if (!context || ZUtils::failed(cloneBody(context.get())))
        return;
    findFeet(context.get());
    setGait();
    linkAnimations(context.get());
    buildEntries();
    // Nothing is playing yet, so an animation end is reported by hand to choose and start the
    // first entry.
    animatorStateChanged(mAnimator.get(), kAnimationEnd);
    // The stored position is in model units, the simulation in world units.
    mBehaviour.position = mPosition * kScaleUnit;
    for (bool& step : mFootstep)
        step = false;
    // From here on mPosition is in world units too. A stored position of (2, 0, 4) becomes (100,
    // 0, 200).
    mPosition = mBehaviour.position;
    mOrientation = facing(mBehaviour.heading);
    // The carrier made in cloneBody holds the size, so the dinosaur's own matrix must not scale a
    // second time.
    mScale = Vec3f(1.0f, 1.0f, 1.0f);
    mLocalDirty = true;
    localMatrix();
    mIsSetUp = true;
}

// Builds a chain of world matrices: the container's root feeds a carrier transform, and the
// carrier feeds the copied body. refresh writes the root's matrix, and the whole body follows.
// Both nodes are added to this container, so its updates and drawing reach them.
ZUtils::Result DinosaurImpl::cloneBody(ZScene::CloneContext* context)
{
    ZUtils::Ptr<ZScene::Node> root;
    ZUtils::Ptr<ZScene::Cloneable> source;
    ZUtils::Ptr<ZUtils::Unknown> copy;
    ZUtils::Ptr<ZScene::Node> body;
    if (ZUtils::failed(getRoot(root.put())) || !root || ZUtils::failed(source.query(mBodyAsset->getBodyNode())) ||
        ZUtils::failed(source->clone(context, copy.put())) || ZUtils::failed(body.query(copy.get())))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Transform> carrier(ZScene::CTransform::kCLSID);
    if (!carrier)
        return ZUtils::kFailure;
    // The body is modelled in model units: with a body scale of 1, one of them becomes 50 world
    // units.
    carrier->setScale(mBehaviour.bodyScale * kScaleUnit);
    carrier->setPosition(Vec3f(0.0f, 0.0f, 0.0f));
    mBodyTransform = nullptr;
    mBodyTransform.query(carrier.get());
    mBodyTransform->setInput(ZScene::kAttrWorldMatrix, 0, root.get(), ZScene::kAttrWorldMatrix, 0);
    addTransientNode(mBodyTransform.get());
    body->setInput(ZScene::kAttrWorldMatrix, 0, mBodyTransform.get(), ZScene::kAttrWorldMatrix, 0);
    addTransientNode(body.get());
    return ZUtils::kSuccess;
}

// For each foot, finds the stored helper by name, goes to its copy in this dinosaur's body, and
// from there to the attribute that feeds the copy's world matrix. A foot that fails a step is
// logged and left without a helper or source; the later foot loops pass over such gaps.
void DinosaurImpl::findFeet(ZScene::CloneContext* context)
{
    for (uint32_t foot = 0; foot < mFootCount; ++foot) {
        char name[96];
        // For foot 0 of a gastonia this gives "gastonia_front_right_foot_helperShape".
        snprintf(name, sizeof(name), "%s_%s_foot_helperShape", mSpecies.utf8(), kFootNames[foot]);
        ZUtils::Ptr<ZUtils::Unknown> helper = ZStore::findNamedObject<ZUtils::Unknown>(name);
        if (!helper) {
            Z_LOG_ERROR(kCategory, "can't find helper named %s", name);
            continue;
        }
        ZUtils::Ptr<ZScene::Cloneable> cloneable;
        if (ZUtils::failed(cloneable.query(helper.get()))) {
            Z_LOG_ERROR(kCategory, "can't get cloneable for %s", name);
            continue;
        }
        ZUtils::Ptr<ZUtils::Unknown> copy;
        // The name leads to the stored original, which all dinosaurs of the species have in
        // common; the context gives the copy that moves with this one.
        if (ZUtils::failed(context->getClone(cloneable.get(), copy.put())) || !copy) {
            Z_LOG_ERROR(kCategory, "couldn't lookup clone for %s", name);
            continue;
        }
        ZUtils::Ptr<ZScene::Node> node;
        if (ZUtils::failed(node.query(copy.get()))) {
            Z_LOG_ERROR(kCategory, "can't get node interface for %s", name);
            continue;
        }
        ZUtils::Ptr<ZScene::Node> parent;
        uint32_t sourceId = 0;
        uint32_t sourceSlot = 0;
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        ZUtils::Ptr<ZShell::Attribute> source;
        // The matrix is read from where the helper gets it, the output of its parent, since that
        // is the attribute the animated skeleton drives.
        if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, parent.put(), &sourceId, &sourceSlot)) ||
            !parent || ZUtils::failed(provider.query(parent.get())) ||
            ZUtils::failed(provider->getAttribute(sourceId, sourceSlot, source.put()))) {
            Z_LOG_ERROR(kCategory, "can't get input for %s", name);
            continue;
        }
        attachFoot(foot, node.get(), source.get());
    }
}

// Points the stored animation links at this dinosaur's copies. Each usable link replaces the set
// and the animator of the one before, so what remains comes from the last. A link that cannot be
// followed is skipped.
void DinosaurImpl::linkAnimations(ZScene::CloneContext* context)
{
    ZUtils::Vector<ZUtils::Ptr<ZAnimation::AnimationSetLink>>* links = mBodyAsset->getAnimationLinks();
    for (uint32_t i = 0; links && i < links->count(); ++i) {
        ZAnimation::AnimationSetLink* link = (*links)[i].get();
        ZUtils::Ptr<ZShell::AttributeProvider> target;
        ZUtils::Ptr<ZScene::Cloneable> cloneable;
        if (!link || ZUtils::failed(link->getAttributes(target.put())) || !target ||
            ZUtils::failed(cloneable.query(target.get())))
            continue;
        ZUtils::Ptr<ZUtils::Unknown> copy;
        // A target that was not copied along with the body is cloned now, into the same context,
        // so that the animation does not drive the stored original.
        if (ZUtils::failed(context->getClone(cloneable.get(), copy.put()))) {
            copy = nullptr;
            if (ZUtils::failed(cloneable->clone(context, copy.put())))
                continue;
        }
        ZUtils::Ptr<ZShell::AttributeProvider> animated;
        if (ZUtils::failed(animated.query(copy.get())))
            continue;
        mAnimationSet = nullptr;
        link->getAnimationSet(mAnimationSet.put());
        // Unhook from the previous animator before letting go of it, or its events would still
        // arrive here.
        if (mAnimator)
            mAnimator->removeListener(this);
        mAnimator = ZAnimation::CAnimator();
        if (!mAnimator)
            continue;
        mAnimator->setAnimating(animated.get());
        mAnimator->addListener(this);
    }
}

// Entry 0 is the walk, 1 the run, 2 the acrocanth's rest and 3 the gastonia's rest. An acrocanth
// gets no run, so its entry 1 stays null, as do the entries of the other species; users of these
// arrays have to test for null.
void DinosaurImpl::buildEntries()
{
    if (mBehaviour.dinoType == kGastonia) {
        buildEntry(0, kGastoniaWalkLeftAnimation, kGastoniaWalkRightAnimation, kDinosaurTurnParameter, -1.0f, 1.0f);
        buildEntry(1, kGastoniaRunLeftAnimation, kGastoniaRunRightAnimation, kDinosaurTurnParameter, -1.0f, 1.0f);
        // Both ends name the same animation: the rest has no variants but is built like the other
        // entries.
        buildEntry(3, kGastoniaRestAnimation, kGastoniaRestAnimation, kGastoniaRestParameter, -1.0f, 1.0f);
    } else {
        buildEntry(0, kAcrocanthWalkLeftAnimation, kAcrocanthWalkRightAnimation, kDinosaurTurnParameter, -1.0f, 1.0f);
        buildEntry(2, kAcrocanthRestFirstAnimation, kAcrocanthRestSecondAnimation, kAcrocanthRestMixParameter, 0.0f,
                   1.0f);
    }
}

// Makes one animation out of two by a blend space with a single axis: `first` sits at `low`,
// `second` at `high`, and the parameter picks the mix. A walk with ends -1 and 1 starts at 0,
// halfway between left and right; the acrocanth's rest, from 0 to 1, starts at its first variant.
// Without an animation set the entry stays null and is not played.
void DinosaurImpl::buildEntry(uint32_t entry, uint32_t first, uint32_t second, uint32_t parameter, float low,
                              float high)
{
    if (!mAnimationSet)
        return;
    ZAnimation::CAnimationBlendSpace space;
    ZAnimation::CAnimationBlender blender;
    if (!space || !blender)
        return;
    const uint32_t ends[2] = {first, second};
    const float values[2] = {low, high};
    for (int end = 0; end < 2; ++end) {
        ZAnimation::CAnimationBlendPoint point;
        ZUtils::Ptr<ZAnimation::Animation> animation;
        mAnimationSet->getObject(ends[end], ZAnimation::Animation::kIID, animation.putVoid());
        if (!point)
            return;
        point->setCoordinates(1, &parameter, &values[end]);
        point->setAnimation(animation.get());
        space->addPoint(point.get());
    }
    mEntryAnimations[entry] = nullptr;
    mEntryParameters[entry] = nullptr;
    blender->createBlendedAnimation(space.get(), mEntryAnimations[entry].put());
    blender->getAttribute(parameter, 0, mEntryParameters[entry].put());
    mEntryValues[entry] = 0.0f;
    if (mEntryParameters[entry])
        mEntryParameters[entry]->setFloat(0.0f);
}

// Loads the foot timing of the current entry, so mCurrentEntry has to be set first. The remembered
// foot states restart from the gait's own start; otherwise a foot that begins on the ground could
// count as a new footstep.
void DinosaurImpl::setGait()
{
    if (!Gait::forEntry(mBehaviour.dinoType, mCurrentEntry, mGait))
        Z_LOG_ERROR(kCategory, "illegal state");
    for (uint32_t foot = 0; foot < mFootCount; ++foot)
        mFootDown[foot] = mGait.start[foot];
}

void DinosaurImpl::attachFoot(uint32_t foot, ZScene::Node* helper, ZShell::Attribute* source)
{
    mFootHelpers[foot] = helper;
    mFootSources[foot] = source;
}

// The body is built before the base class activates, so that its nodes are already in the
// container by then. The first update after each activation just records the feet, because old
// foot positions would give a false step.
void DinosaurImpl::activate()
{
    setUpBody();
    SimpleContainer::activate();
    mFirstUpdate = true;
}

// Rebuilt on demand: whoever changes position, orientation or scale sets mLocalDirty and leaves
// the work to the next reader.
const ZMath::Matrix4f& DinosaurImpl::localMatrix()
{
    if (mLocalDirty) {
        mLocal.set(mOrientation, ZMath::Vec4f(mScale, 1.0f), ZMath::Vec4f(mPosition, 1.0f));
        mLocalDirty = false;
    }
    return mLocal;
}

// Brings the attributes, the world matrix and the body up to date for the placement as it stands.
// The attributes come first because a bound one may change the position; the root has to have its
// matrix before the container updates the nodes that hang from it.
void DinosaurImpl::refresh(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    mReportChanges = false;
    updateAttributes();
    mReportChanges = true;
    mWorldMatrix.product(localMatrix(), *mInput.parentMatrix());
    ZUtils::Ptr<ZScene::Node> rootNode;
    ZUtils::Ptr<ZScene::Root> root;
    if (ZUtils::succeeded(getRoot(rootNode.put())) && ZUtils::succeeded(root.query(rootNode.get())))
        root->setWorldMatrix(mWorldMatrix);
    SimpleContainer::update(context, state, flags);
    // Asked for in each frame, because the dinosaur moves on its own without a change from
    // outside.
    state.wantsUpdate = true;
}

// One frame runs in a fixed order: pose the body under the last placement, see how the feet moved,
// think, set the animation's rate and blend, move, then refresh under the new placement and record
// the feet for the next frame. Recording before the refresh would compare feet from two different
// placements of the body.
void DinosaurImpl::update(ZScene::UpdateContext* context, ZScene::UpdateState& state, uint32_t flags)
{
    if (!mIsSetUp)
        return;
    // A forced update or a context without a source counts as near; a source that is no scene
    // context counts as far.
    bool near = context->isForced();
    if (!near) {
        ZUtils::Ptr<ZUtils::Unknown> source;
        ZUtils::Ptr<ZScene::SceneContext> scene;
        if (ZUtils::failed(context->getSource(source.put())) || !source)
            near = true;
        else if (ZUtils::succeeded(scene.query(source.get())))
            near = scene->isNearPoint(mInput.parentMatrix()->position(), mMaxViewDistance);
    }
    if (!near) {
        // Far away it neither thinks nor moves, but it keeps asking for updates so that it notices
        // when the viewer returns.
        state.wantsUpdate = true;
        mVisible = false;
        return;
    }
    mVisible = true;
    // There are no earlier foot positions to compare with yet, so this frame places the body and
    // records them.
    if (mFirstUpdate) {
        refresh(context, state, flags);
        requestFootUpdates();
        recordFeet();
        mFirstUpdate = false;
        return;
    }
    if (mPaused) {
        refresh(context, state, flags);
        // A pause freezes the animation as well; setPlaybackRate gives it its rate back in the
        // first frame after the pause.
        if (mAnimator)
            mAnimator->setTimeScale(0.0f);
        return;
    }
    const float dt = context->getTimeStep();
    // The body posed as the animation has it now, under the last world matrix, so that
    // the foot sources the foot step reads are current: a node's world matrix follows
    // its animated parts only when it is updated.
    SimpleContainer::update(context, state, flags);
    // Has to come before simulate and move: it compares the feet with those recorded under
    // mWorldMatrix, which still holds the last frame's placement.
    stepFeet(dt);
    if (mSimulating)
        simulate(dt);
    setPlaybackRate();
    // The turn blend follows the turn rate by at most 0.6 a second.
    const float turn = DinosaurBehaviour::clamp(mBehaviour.turnRate, -1.5f, 1.5f);
    // Just the walk and the run have a turn blend. In a frame of 0.05 seconds the value moves by
    // at most 0.03, so going from straight to a full turn at 1 takes about 1.7 seconds.
    for (int entry = 0; entry < 2; ++entry) {
        if (!mEntryParameters[entry])
            continue;
        if (mSimulating)
            mEntryValues[entry] =
                DinosaurBehaviour::clamp(turn, mEntryValues[entry] - 0.6f * dt, mEntryValues[entry] + 0.6f * dt);
        mEntryParameters[entry]->setFloat(mEntryValues[entry]);
    }
    if (mMoving)
        move(dt);
    refresh(context, state, flags);
    requestFootUpdates();
    recordFeet();
    for (uint32_t foot = 0; foot < mFootCount; ++foot)
        if (mShowFootsteps && mFootstep[foot]) {
            // One mark for each touchdown: the flag set by stepFeet is cleared once the mark is
            // made.
            markFootstep(foot);
            mFootstep[foot] = false;
        }
}

// Leaves two small spheres where a foot came down. They are added to the parent and placed in its
// space, not in the dinosaur's, so that they stay on the ground when it walks on.
void DinosaurImpl::markFootstep(uint32_t foot)
{
    ZUtils::Ptr<ZScene::Node> parentNode;
    uint32_t sourceId = 0;
    uint32_t sourceSlot = 0;
    ZUtils::Ptr<ZScene::Container> parent;
    if (ZUtils::failed(getInput(ZScene::kAttrWorldMatrix, 0, parentNode.put(), &sourceId, &sourceSlot)) ||
        !parentNode || ZUtils::failed(parent.query(parentNode.get())))
        return;
    ZMath::Matrix4f inverse;
    inverse.invert(*mInput.parentMatrix());
    ZMath::Matrix4f placement;
    // The foot's world matrix times the inverse of the parent's gives the foot in the parent's
    // space.
    placement.product(mFootMatrices[foot], inverse);
    struct Ball {
        float ahead;
        float radius;
    };
    // In world units: a sphere of radius 5 at the foot and one of radius 2.5 ahead of it, which
    // shows the direction.
    for (const Ball& ball : {Ball{0.0f, kScaleUnit * 0.1f}, Ball{kScaleUnit * 0.006f, kScaleUnit * 0.05f}}) {
        ZUtils::Ptr<ZScene::Transform> mark(ZScene::CTransform::kCLSID);
        ZUtils::Ptr<ZScene::Sphere> sphere(ZScene::CSphere::kCLSID);
        if (!mark || !sphere)
            return;
        // (0, 0, ahead) placed by the foot's matrix in the parent's space.
        mark->setPosition(placement.direction() * ball.ahead + placement.position());
        mark->setInput(ZScene::kAttrWorldMatrix, 0, parentNode.get(), ZScene::kAttrWorldMatrix, 0);
        sphere->setRadius(ball.radius);
        sphere->setInput(ZScene::kAttrWorldMatrix, 0, mark.get(), ZScene::kAttrWorldMatrix, 0);
        parent->addTransientNode(mark.get());
        parent->addTransientNode(sphere.get());
    }
}

// Ties the pace of the animation to the speed. Since the planted feet carry the body, this rate
// also decides how fast it really travels. A product of 4 is held at 3, and a standing dinosaur
// still plays at 0.2; resting animations run at their own pace.
void DinosaurImpl::setPlaybackRate()
{
    if (!mAnimator)
        return;
    switch (mCurrentEntry) {
    case 0:
        mAnimator->setTimeScale(DinosaurBehaviour::clamp(mWalkAnimationSpeed * mBehaviour.speed, 0.2f, 3.0f));
        break;
    case 1:
        mAnimator->setTimeScale(DinosaurBehaviour::clamp(mRunAnimationSpeed * mBehaviour.speed, 0.2f, 3.0f));
        break;
    case 2:
    case 3:
        mAnimator->setTimeScale(1.0f);
        break;
    default:
        Z_LOG_ERROR(kCategory, "unknown animation state");
        break;
    }
}

void DinosaurImpl::requestFootUpdates()
{
    for (uint32_t foot = 0; foot < mFootCount; ++foot)
        if (mFootHelpers[foot])
            mFootHelpers[foot]->requestUpdate();
}

// Keeps the feet's world matrices at the end of the frame, as the ground positions that stepFeet
// holds them to in the next one. A foot without a matrix keeps its last record.
void DinosaurImpl::recordFeet()
{
    for (uint32_t foot = 0; foot < mFootCount; ++foot)
        if (mFootSources[foot])
            if (const ZMath::Matrix4f* matrix = mFootSources[foot]->getMatrix4f())
                mFootMatrices[foot] = *matrix;
}

// Works out from the feet where the body should go. The first foot that was on the ground in the
// last frame and still is becomes the anchor: if the animation slid it back 10 units under the
// unmoved body, the body has to go 10 units forward for the foot to stay in place. move then
// decides whether to take that placement.
void DinosaurImpl::stepFeet(float dt)
{
    requestFootUpdates();
    const float phase = mAnimator ? mAnimator->getPosition() : 0.0f;
    ZMath::Matrix4f current[kMaxFeet];
    bool down[kMaxFeet] = {false, false, false, false};
    int32_t planted = -1;
    for (uint32_t foot = 0; foot < mFootCount; ++foot) {
        down[foot] = mGait.isDown(foot, phase);
        const ZMath::Matrix4f* matrix = mFootSources[foot] ? mFootSources[foot]->getMatrix4f() : nullptr;
        if (!matrix)
            continue;
        current[foot] = *matrix;
        if (down[foot] && mFootDown[foot]) {
            if (planted < 0)
                planted = static_cast<int32_t>(foot);
        } else if (down[foot]) {
            // The foot has just come down. Its last record was taken in the air, so it leaves a
            // footstep but cannot be the anchor yet.
            mFootstep[foot] = true;
        }
    }
    mRootValid = false;
    // The test of dt also protects move, which divides by it when mRootValid is set. While
    // mSettleCount runs down, one per call, no foot is used as an anchor and the body coasts.
    if (dt != 0.0f && planted >= 0 && mSettleCount == 0) {
        mRootMatrix = anchoredPlacement(mFootMatrices[planted], current[planted], mWorldMatrix, *mInput.parentMatrix());
        mRootValid = true;
    }
    if (mSettleCount > 0)
        --mSettleCount;
    for (uint32_t foot = 0; foot < mFootCount; ++foot)
        mFootDown[foot] = down[foot];
}

// Carries out the frame's step: along the anchored foot or by coasting, then the turn, then down
// to the ground. place comes last so that matrix and bin are derived from the finished position
// and heading.
void DinosaurImpl::move(float dt)
{
    if (mRootValid) {
        const Vec3f old = mBehaviour.position;
        const Vec3f carried = mRootMatrix.position();
        // In a frame long against the walk's cycle a foot lifts and comes down again
        // between two frames, and counted as planted it drags the body a stride at once,
        // or back against its heading; at a run the herd so walked backwards out of its
        // home, away from where it headed. Such a step is not taken: the body holds for
        // the frame.
        const Vec3f step = carried - old;
        // At speed 0.9 and a frame of 0.05 seconds the limit is 4 * 0.9 * 50 * 0.05 + 1 = 10
        // units.
        const float reach = kFootReach * mBehaviour.speed * kScaleUnit * dt + 1.0f;
        const bool taken = step.length() <= reach && ZMath::dot(step, mBehaviour.heading) >= 0.0f;
        mBehaviour.position = taken ? carried : old;
        // A step that was not taken gives velocity 0, so a coasting frame right after it stands
        // still too.
        mVelocity = (mBehaviour.position - old) / dt;
    } else {
        // Without a planted foot the dinosaur coasts at its last velocity.
        mBehaviour.position += mVelocity * dt;
    }
    if (mSimulating)
        turn(dt);
    // Taken after the step, since the height belongs to the new x and z.
    mBehaviour.position.y = groundHeight(mBehaviour.position);
    place();
}

void DinosaurImpl::turn(float dt)
{
    // A positive turn rate turns from +z toward +x.
    const Vec3f& heading = mBehaviour.heading;
    const float angle = atan2f(heading.x, heading.z) + mBehaviour.turnRate * dt;
    // Built anew from the angle, so the heading stays level and of length 1 however many small
    // turns add up. From +z, a rate of 2 over 0.05 seconds gives an angle of 0.1 and a heading of
    // about (0.1, 0, 0.995).
    mBehaviour.heading = Vec3f(sinf(angle), 0.0f, cosf(angle));
}

// Looks among the nodes of the container that holds the dinosaur and takes the first one that
// offers Planet. It is searched for again on each call, so a planet that joins or leaves later is
// noticed; the result is null when there is none.
ZUtils::Ptr<Planet> DinosaurImpl::groundPlanet()
{
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Ptr<ZUtils::UnknownCollector> nodes;
    if (ZUtils::failed(getContainer(container.put())) || !container ||
        ZUtils::failed(container->getNodes(nodes.put())) || !nodes)
        return nullptr;
    ZUtils::Ptr<Planet> planet;
    ZUtils::forEachOffering<Planet>(nodes.get(), [&](Planet* found) {
        planet = found;
        // Returning false ends the search at the first planet.
        return false;
    });
    return planet;
}

// Finds the ground under a position in the parent's space: the point goes through world space into
// the planet's, is moved along its ray from the planet's centre to the surface, and comes back the
// same way. Just the height is returned; x and z stay as walked. If the planet's matrix or a
// surface point cannot be had, the present height is kept.
float DinosaurImpl::groundHeight(const ZMath::Vec3<float>& position)
{
    // Without the planet the ground is the height of the parent's origin.
    ZUtils::Ptr<Planet> planet = groundPlanet();
    if (!planet)
        return 0.0f;
    // The planet's world matrix: that of the attribute bound to its world-matrix input.
    ZMath::Matrix4f planetWorld;
    if (!ZScene::inputWorldMatrixOf(planet.get(), planetWorld))
        return position.y;
    const ZMath::Matrix4f& parentWorld = *mInput.parentMatrix();
    ZMath::Matrix4f toPlanet, toParent;
    toPlanet.invert(planetWorld);
    toParent.invert(parentWorld);
    // Points are row vectors, so products read from left to right: parent to world, then world to
    // planet.
    const ZMath::Vec4f world = ZMath::Vec4f(position.x, position.y, position.z, 1.0f) * parentWorld;
    const ZMath::Vec4f local = world * toPlanet;
    const Vec3f direction(local.x, local.y, local.z);
    float radius = 0.0f;
    if (planet->intersect(direction, &radius) != ZUtils::kSuccess)
        return position.y;
    Vec3f unit;
    ZMath::normalize(unit, direction);
    // intersect gives the distance of the surface from the planet's centre, so the surface point
    // is the unit direction times that radius.
    const Vec3f surface = unit * radius;
    const ZMath::Vec4f back = ZMath::Vec4f(surface.x, surface.y, surface.z, 1.0f) * planetWorld * toParent;
    return back.y;
}

// Builds the list that think works on from the bins around the position. The list is cleared
// first, so a failed query leaves no neighbours rather than those of the last frame. Objects come
// by bin and may lie beyond the radius; think does the exact test of distance.
void DinosaurImpl::gatherNeighbours()
{
    mNeighbours.clear();
    ZUtils::Ptr<ZUtils::UnknownCollector> found;
    if (!mBinManager || ZUtils::failed(mBinManager->query(&mBehaviour.position, kQueryRadius, found.put())))
        return;
    ZUtils::Unknown* item = nullptr;
    uint32_t fetched = 0;
    while (found->next(1, &item, &fetched) == ZUtils::kSuccess && fetched == 1) {
        ZUtils::Ptr<ZUtils::Unknown> candidate;
        // Takes over the reference that came with the item, so it is released at the end of each
        // pass, also on continue.
        candidate.attach(item);
        Neighbour neighbour;
        // The comparison works because place registers the dinosaur under this same binKey
        // pointer.
        neighbour.self = candidate.get() == binKey();
        if (neighbour.self) {
            neighbour.position = mBehaviour.position;
            neighbour.type = mBehaviour.dinoType;
            neighbour.state = mBehaviour.dinoState;
            neighbour.heading = mBehaviour.heading;
            neighbour.speed = mBehaviour.speed;
        } else {
            ZUtils::Ptr<ZShell::AttributeProvider> attributes;
            // An object without attributes is left out; one that lacks a single attribute stays in
            // with the default for it.
            if (ZUtils::failed(attributes.query(candidate.get())))
                continue;
            ZUtils::Ptr<ZShell::Attribute> value;
            if (ZUtils::succeeded(attributes->getAttribute(ZScene::kAttrPosition, 0, value.put())))
                value->getVec3f(neighbour.position);
            if (ZUtils::succeeded(attributes->getAttribute(kAttrDinoType, 0, value.put())))
                neighbour.type = static_cast<uint32_t>(value->getInt());
            if (ZUtils::succeeded(attributes->getAttribute(kAttrDinoState, 0, value.put())))
                neighbour.state = static_cast<uint32_t>(value->getInt());
            if (ZUtils::succeeded(attributes->getAttribute(kAttrHeading, 0, value.put())))
                value->getVec3f(neighbour.heading);
            if (ZUtils::succeeded(attributes->getAttribute(kAttrSpeed, 0, value.put())))
                neighbour.speed = value->getFloat();
        }
        mNeighbours.push_back(neighbour);
    }
}

// think sets the targets and steer follows them in the same frame. Neither moves the body: speed
// shows through the animation's rate, and the turn rate is applied in move.
void DinosaurImpl::simulate(float dt)
{
    gatherNeighbours();
    // This callback lets a resting acrocanth enter its rest without waiting for the walk to end;
    // the animator argument is not used, so null will do.
    mBehaviour.think(dt, mNeighbours, mCurrentEntry, [this] { animatorStateChanged(nullptr, kAnimationEnd); });
    mBehaviour.steer(dt);
}

// Copies the simulated position and heading into the node's transform and keeps the bin up to
// date. update gets here through move, so with mMoving off a dinosaur stays in its old bin, or in
// none if it has not moved yet.
void DinosaurImpl::place()
{
    mPosition = mBehaviour.position;
    mOrientation = facing(mBehaviour.heading);
    mLocalDirty = true;
    const int32_t bin = mBinManager ? mBinManager->getBin(&mBehaviour.position) : -1;
    if (mBinManager && bin != mBin) {
        // On the first placement mBin is still -1 and there is nothing to take out, so the result
        // is ignored. Removing before adding keeps the dinosaur in one bin at a time, the one the
        // destructor clears.
        mBinManager->removeFromBin(binKey(), mBin);
        mBinManager->addToBin(binKey(), bin);
        mBin = bin;
    }
}

// Chooses the next animation from species, state and speed. It runs when the animator reports an
// end, when setUpBody starts the first entry and when think calls back, so a change of state made
// in decide normally shows at the end of the current cycle.
void DinosaurImpl::animatorStateChanged(ZAnimation::Animator*, uint32_t event)
{
    if (event != kAnimationEnd)
        return;
    uint32_t entry = 0;
    float blendTime = 0.2f;
    if (mBehaviour.dinoType == kGastonia) {
        if (mBehaviour.dinoState == kResting) {
            entry = 3;
            blendTime = 0.7f;
            if (mEntryParameters[3])
                mEntryParameters[3]->setFloat(0.0f);
        } else if (mBehaviour.speed > mBehaviour.runFraction * mBehaviour.speedMax) {
            entry = 1;
        }
    } else if (mBehaviour.dinoState == kResting) {
        entry = 2;
        blendTime = 0.5f;
        // A new mix of the two resting variants for each cycle.
        mEntryValues[2] = mBehaviour.random();
        if (mEntryParameters[2])
            mEntryParameters[2]->setFloat(mEntryValues[2]);
    }
    ZUtils::Ptr<ZAnimation::Animation> animation = mEntryAnimations[entry];
    // The same entry is simply played again; a new one is faded in over blendTime, from 0.2
    // seconds for the gaits to 0.7 for the gastonia's rest.
    if (entry != mCurrentEntry && animation) {
        // Blended from the pose of the old animation into the new one.
        ZAnimation::CActiveAnimationTweener tweener;
        if (tweener) {
            tweener->setNext(animation.get(), 1.0f, 0.0f);
            tweener->setDuration(blendTime);
            // The pointer now holds the tweener, which keeps it alive beyond this block. Without a
            // tweener the new animation is played directly.
            animation = static_cast<ZAnimation::Animation*>(tweener.get());
        }
    }
    mCurrentEntry = entry;
    if (mAnimator && animation)
        mAnimator->play(animation.get(), 1.0f);
    // Comes after mCurrentEntry is set, because the foot timing is looked up by it.
    setGait();
}

ZUtils::Result DinosaurImpl::scheduleRender(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                            ZRender::ShaderProfile* profile, ZUtils::Unknown* extra, uint32_t flags)
{
    // mVisible comes from the last update, so a dinosaur beyond the view distance schedules
    // nothing; render makes the same test for itself.
    if (!mVisible)
        return ZUtils::kFalse;
    return SimpleContainer::scheduleRender(context, device, profile, extra, flags);
}

ZUtils::Result DinosaurImpl::render(ZRender::RenderContext* context, ZDraw::Renderer* device,
                                    ZRender::ShaderProfile* profile, uint32_t phase, ZUtils::Unknown* extra)
{
    if (!mVisible)
        return ZUtils::kSuccess;
    return SimpleContainer::render(context, device, profile, phase, extra);
}

// Reads and writes with the same calls, so their order and names are the stored layout. From the
// body asset on, each value is coded only while all before it succeeded, and the first failure is
// what the caller gets.
ZUtils::Result DinosaurImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    if (ZUtils::succeeded(codec->beginGroup("transform"))) {
        codec->codeVec3f("position", &mPosition);
        codec->codeQuat4f("orientation", &mOrientation);
        codec->codeVec3f("scale", &mScale);
        persistAttributes(codec, "attrs");
        codec->endGroup("transform");
        // Reading may have replaced the position, orientation or scale behind the cached matrix.
        mLocalDirty = true;
    }
    persistContainer(codec, "container");
    // Dropped before reading, so that a failed read leaves no body instead of the previous one.
    if (codec->isReading())
        mBodyAsset = nullptr;
    ZUtils::Result result = ZScene::codeHeldObject(codec, "bodyAsset", mBodyAsset, kReferenceFlags);
    // The type goes through a local of the codec's size type and is narrowed afterwards; the same
    // is done for the state.
    size_t type = mBehaviour.dinoType;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("dinoType", &type);
    if (ZUtils::succeeded(result) && codec->isReading()) {
        mBehaviour.dinoType = static_cast<uint32_t>(type);
        // Species name and foot count are not stored, so they are derived again from the type. An
        // unknown type is logged and reading goes on.
        if (!takeType(mBehaviour.dinoType))
            Z_LOG_ERROR(kCategory, "unknown dino type");
    }
    size_t state = mBehaviour.dinoState;
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("dinoState", &state);
    if (ZUtils::succeeded(result))
        mBehaviour.dinoState = static_cast<uint32_t>(state);
    struct Field {
        const char* name;
        float* value;
    };
    // These names are handed to the codec with the values, so "accelertaion" has to keep its
    // spelling to match what is stored.
    const Field floats[] = {
        {"walkAnimationSpeed", &mWalkAnimationSpeed}, {"runAnimationSpeed", &mRunAnimationSpeed},
        {"speedMax", &mBehaviour.speedMax},           {"speedAmbleLimit", &mBehaviour.speedAmbleLimit},
        {"accelertaion", &mBehaviour.acceleration},   {"deceleration", &mBehaviour.deceleration}};
    for (const Field& field : floats)
        if (ZUtils::succeeded(result))
            result = codec->codeFloat(field.name, field.value);
    if (ZUtils::succeeded(result))
        result = codec->codeVec3f("bodyScale", &mBehaviour.bodyScale);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

// Finishes the loading of the base classes. The body is not built here but at activation, when
// mBodyAsset and the type have been read.
ZUtils::Result DinosaurImpl::onLoaded()
{
    applyPendingGenerators();
    onEntriesLoaded();
    return ZUtils::kSuccess;
}

} // namespace HV
