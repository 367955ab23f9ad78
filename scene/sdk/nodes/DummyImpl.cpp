/*
 * Mirrors the parent link's matrix in mWorld, which is declared as an attribute for others to
 * read. The link in mInput is the source and mWorld only a copy, so setInput, update, activate and
 * clone each copy it again, and persist codes the link alone.
 */
#include "DummyImpl.h"

#include "zio/StoredVersion.h"
#include "zscene/Placeholder.h"
#include "zscenehelp/MakeClone.h"
#include "zutils/LogSite.h"

namespace ZScene {

namespace {

constexpr uint32_t kVersion = 1;

} // namespace

void DummyImpl::declareAttributes()
{
    declareMatrix4fAttribute(&mWorld, kAttrWorldMatrix, 0, true);
}

ZUtils::Result DummyImpl::setInput(uint32_t id, uint32_t slot, Node* source, uint32_t sourceId, uint32_t sourceSlot)
{
    ZUtils::Result result = ChildNodeBaseExt::setInput(id, slot, source, sourceId, sourceSlot);
    // Copied even when the base call failed, so mWorld agrees with whatever link is in place.
    mWorld = *mInput.parentMatrix();
    return result;
}

void DummyImpl::update(UpdateContext*, UpdateState& state, uint32_t)
{
    mWorld = *mInput.parentMatrix();
    // Both corners are the same point: a box of zero size that still counts as a box.
    state.box = ZMath::Box3f(mWorld.position(), mWorld.position());
    state.hasBox = true;
}

void DummyImpl::activate()
{
    // With a source the link's matrix is refreshed first, otherwise the copy below could take an
    // outdated one.
    if (mInput.sourceNode())
        mInput.refreshParentMatrix();
    mWorld = *mInput.parentMatrix();
}

ZUtils::Result DummyImpl::clone(CloneContext* context, ZUtils::Unknown** copy)
{
    return cloneWith<DummyImpl>(context, CDummy::kCLSID, static_cast<Node*>(this), copy, [&](DummyImpl& other, Node*) {
        other.mInput.cloneFrom(&other, mInput, context);
        other.mWorld = *other.mInput.parentMatrix();
        return ZUtils::kSuccess;
    });
}

ZUtils::Result DummyImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CDummy::kCLSID, kVersion);
}

ZUtils::Result DummyImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    return mInput.persist(codec, "parent");
}

} // namespace ZScene
