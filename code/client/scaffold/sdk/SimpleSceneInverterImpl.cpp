/*
 * Each tick picks the linked invertible nearest to the camera and inverts it, unless it is the one
 * already current. The candidates are input links, set through the node input calls or read by
 * persist(), and the tick looks at their sources afresh. It remembers its choice in mCurrent,
 * which isCurrent() compares against. The constructor subscribes to the ticks and onLoaded() ends
 * that subscription. Without a camera nothing is chosen.
 */
#include "SimpleSceneInverterImpl.h"

#include <float.h>
#include <math.h>

#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zscene/Transform.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/ResolveNow.h"
#include "zscenehelp/WorldMatrix.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// The world position of an invertible transform, when it has one.
bool worldPosition(Invertible* invertible, ZMath::Vec3<float>& out)
{
    // `out` is written only on success; an invertible that is no transform, or has no world
    // matrix, gives false.
    ZUtils::Ptr<ZScene::Transform> transform;
    ZMath::Matrix4f world;
    if (ZUtils::failed(transform.query(invertible)) || !ZScene::worldMatrixOf(transform.get(), world))
        return false;
    out = world.position();
    return true;
}

} // namespace

SimpleSceneInverterImpl::SimpleSceneInverterImpl()
{
    // Without a broadcaster the object is still built, but is not subscribed to any ticks.
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->addListener(this, kTickTag, 0.0f, 1000, 0);
}

ZUtils::Result SimpleSceneInverterImpl::setInvertible(ZScene::Node* node, uint32_t index)
{
    return setInput(kAttrInvertible, index, node, ZScene::kAttrWorldMatrix, 0);
}

// Removes the first link whose source is `node`; a second link to the same node stays. Later slots
// move down by one, so slot 2 becomes slot 1 when slot 1 goes.
ZUtils::Result SimpleSceneInverterImpl::removeInvertible(ZScene::Node* node)
{
    for (size_t i = 0; i < mInvertibles.size(); ++i) {
        ZScene::ChildHelper& link = *mInvertibles[i];
        link.resolveParent();
        if (link.sourceNode() != node)
            continue;
        // The container must hear of it before the erase, which destroys the link that names the
        // source.
        if (mContainer)
            mContainer->inputChanged(this, link.sourceNode(), nullptr, mEntry);
        mInvertibles.erase(mInvertibles.begin() + ptrdiff_t(i));
        ZScene::markModified(static_cast<SimpleSceneInverter*>(this));
        return ZUtils::kSuccess;
    }
    return ZUtils::raiseError(ZUtils::kFailure);
}

// The caller owns the reference added to the camera. Having none is an ordinary failure that is
// returned, not raised.
ZUtils::Result SimpleSceneInverterImpl::getCamera(ZScene::Camera** out)
{
    *out = mCamera.get();
    if (!*out)
        return ZUtils::kFailure;
    (*out)->addRef();
    return ZUtils::kSuccess;
}

// Null, or an object that is not invertible, compares as null and so matches as long as nothing
// has been inverted.
bool SimpleSceneInverterImpl::isCurrent(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Invertible> invertible;
    if (object)
        invertible.query(object);
    return invertible.get() == mCurrent.get();
}

ZUtils::Result SimpleSceneInverterImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    ZUtils::CSymbolPlusSlotCollector inputs;
    *out = nullptr;
    if (!inputs)
        return ZUtils::lastError();
    ZUtils::SymbolPlusSlot parent{ZScene::kAttrWorldMatrix, 0};
    inputs->add(1, &parent);
    // Empty slots are listed too: three links give four inputs with the parent, and the slot is
    // the index in the list.
    for (uint32_t i = 0; i < mInvertibles.size(); ++i) {
        ZUtils::SymbolPlusSlot input{kAttrInvertible, i};
        inputs->add(1, &input);
    }
    *out = inputs.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleSceneInverterImpl::getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode,
                                                 uint32_t* sourceId, uint32_t* sourceSlot)
{
    *sourceNode = nullptr;
    if (id == ZScene::kAttrWorldMatrix && slot == 0)
        return mParent.getInput(id, 0, sourceNode, sourceId, sourceSlot);
    // The slot only selects the link; each link holds a single input and is asked for its slot 0.
    if (id == kAttrInvertible && slot < mInvertibles.size())
        return mInvertibles[slot]->getInput(id, 0, sourceNode, sourceId, sourceSlot);
    return ZUtils::kFailure;
}

ZUtils::Result SimpleSceneInverterImpl::setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                                                 uint32_t sourceSlot)
{
    ZScene::ChildHelper* link = nullptr;
    if (id == ZScene::kAttrWorldMatrix && slot == 0) {
        link = &mParent;
    } else if (id == kAttrInvertible) {
        // Gaps are filled with empty links: setting slot 4 in a list of two makes five, with slots
        // 2 and 3 having no source until they are set.
        while (mInvertibles.size() <= slot)
            mInvertibles.push_back(std::make_unique<ZScene::ChildHelper>(kAttrInvertible));
        link = mInvertibles[slot].get();
    } else {
        return ZUtils::kFailure;
    }
    // The link tells the container of the new source and marks the inverter modified;
    // any source is taken, the tick skips what is no invertible.
    link->setInput(this, id, 0, source, sourceId, sourceSlot);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleSceneInverterImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // A newer version is refused before anything is read. The order below is the stored layout; a
    // version 1 file has no camera, and mCamera then keeps its value.
    if (version > kInverterVersion)
        return ZUtils::kFailure;
    ZUtils::Result result = persistInvertibles(codec);
    if (ZUtils::succeeded(result))
        result = mParent.persist(codec, "parent");
    if (ZUtils::succeeded(result) && version >= 2)
        result = ZScene::codeHeldObject(codec, "camera", mCamera, 1);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result SimpleSceneInverterImpl::persistInvertibles(ZIO::Codec* codec)
{
    ZUtils::Result result = codec->beginGroup("invertibles");
    size_t size = mInvertibles.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (!codec->isReading()) {
        for (auto& link : mInvertibles) {
            result = link->persist(codec, "element");
            if (ZUtils::failed(result))
                return result;
        }
        return codec->endGroup("invertibles");
    }
    // The old links go only after the group and its size were read, so a failure there leaves the
    // list as it was.
    mInvertibles.clear();
    // An element that fails to read is dropped and the later ones move down a slot. When
    // storedListEnds() accepts the result, the loop stops short of the stored size and keeps what
    // it has.
    for (size_t i = 0; i < size; ++i) {
        auto link = std::make_unique<ZScene::ChildHelper>(kAttrInvertible);
        const ZUtils::Result read = link->persist(codec, "element");
        if (ZIO::storedListEnds(read))
            break;
        if (ZUtils::succeeded(read))
            mInvertibles.push_back(std::move(link));
    }
    return codec->endGroup("invertibles");
}

// Undoes the subscription made by the constructor: a loaded inverter gets no ticks under this tag
// unless it is added again.
ZUtils::Result SimpleSceneInverterImpl::onLoaded()
{
    ZMessage::CTickBroadcaster ticks;
    if (ticks)
        ticks->removeListener(this, kTickTag);
    return ZUtils::kSuccess;
}

ZUtils::Result SimpleSceneInverterImpl::tick(ZMessage::TickBroadcaster*, uint32_t, float)
{
    if (!mCamera) {
        Z_LOG_ERROR("scaffold", "no valid camera");
        return ZUtils::kSuccess;
    }
    ZMath::Matrix4f view;
    // Neither a missing camera nor a missing view matrix fails the tick; the current choice stands
    // until a later tick.
    if (ZUtils::failed(mCamera->getViewMatrix(view)))
        return ZUtils::kSuccess;
    float bestDistance = FLT_MAX;
    ZUtils::Ptr<Invertible> best;
    for (auto& link : mInvertibles) {
        ZUtils::Ptr<Invertible> invertible;
        ZMath::Vec3<float> position;
        if (!link->sourceNode() || ZUtils::failed(invertible.query(link->sourceNode())) ||
            !worldPosition(invertible.get(), position))
            continue;
        // The position in view space, as a row vector; w plays no part.
        ZMath::Vec4f v = view[0] * position.x + view[1] * position.y + view[2] * position.z + view[3];
        const float distance = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
        // Strictly less: with distances 5, 3 and 3 the second link wins, so a tie goes to the
        // lower slot. A NaN or infinite distance is not chosen.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = std::move(invertible);
        }
    }
    // Without the comparison the same invertible would be inverted again on every tick. When no
    // candidate qualifies, mCurrent stays as it is.
    if (best && best.get() != mCurrent.get()) {
        best->invert();
        mCurrent = std::move(best);
    }
    return ZUtils::kSuccess;
}

} // namespace HV
