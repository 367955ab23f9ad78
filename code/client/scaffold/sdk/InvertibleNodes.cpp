/*
 * Connects the invertible root and transform to the scene's inputs, cloning and storage. Both
 * kinds turn an input into an Invertible with parentOfInput and hang themselves on it with
 * setParent, which may refuse. The root keeps its parent as a plain held reference, while the
 * transform keeps a full input link, and it is that link, not the parent, that is stored and
 * cloned. After a read or a clone the parent is therefore derived again from the link, so the link
 * must be filled in first.
 */
#include "InvertibleNodes.h"

#include "zio/StoredVersion.h"
#include "zscene/CloneContext.h"
#include "zscenehelp/CodedReference.h"
#include "zscenehelp/MakeClone.h"
#include "zscenehelp/ResolveNow.h"

namespace HV {

namespace {

constexpr uint32_t kNodeVersion = 1;

// The flags of the root's stored parent: a reference to the object in its database.
constexpr uint32_t kStoredReference = 8;

} // namespace

ZUtils::Result InvertibleRootImpl::getInputs(ZUtils::SymbolPlusSlotCollector** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result InvertibleRootImpl::getInput(uint32_t, uint32_t, ZScene::Node** sourceNode, uint32_t*, uint32_t*)
{
    *sourceNode = nullptr;
    return ZUtils::kNotImplemented;
}

ZUtils::Result InvertibleRootImpl::setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t, uint32_t)
{
    // An input that parentOfInput rejects returns before setParent, leaving both the parent and
    // mParentInput as they were. After setParent, mParentInput holds the new parent only if it was
    // accepted, so a refused one is never written out by persist.
    ZUtils::Ptr<Invertible> parent;
    ZUtils::Result result = parentOfInput(id, slot, source, parent);
    if (ZUtils::failed(result))
        return result;
    result = setParent(parent.get());
    mParentInput = ZUtils::succeeded(result) ? parent : nullptr;
    return result;
}

void InvertibleRootImpl::activate()
{
    // Resets the root's own placement to the identity: no offset, the unit quaternion (0, 0, 0, 1)
    // and a scale of 1.
    InvertibleTransformBase::setPosition(0.0f, 0.0f, 0.0f);
    InvertibleTransformBase::setOrientation(ZMath::Quat4f(0.0f, 0.0f, 0.0f, 1.0f));
    InvertibleTransformBase::setScale(1.0f, 1.0f, 1.0f);
}

ZUtils::Result InvertibleRootImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CInvertibleRoot::kCLSID, kNodeVersion);
}

ZUtils::Result InvertibleRootImpl::persist(ZIO::Codec* codec, uint32_t)
{
    // The same call writes or reads the reference depending on the codec. Only a read changes the
    // parent, so setParent runs after mParentInput has been filled and saving leaves the chain
    // alone.
    ZScene::codeHeldObject(codec, "parent", mParentInput, kStoredReference);
    if (codec->isReading())
        setParent(mParentInput.get());
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleRootImpl::onLoaded()
{
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::getInput(uint32_t id, uint32_t slot, ZScene::Node** sourceNode,
                                                 uint32_t* sourceId, uint32_t* sourceSlot)
{
    *sourceNode = nullptr;
    // The world matrix at slot 0 is the single input answered for; any other pair fails with a
    // null source node.
    if (id != ZScene::kAttrWorldMatrix || slot != 0)
        return ZUtils::kFailure;
    return mInput.getInput(id, slot, sourceNode, sourceId, sourceSlot);
}

ZUtils::Result InvertibleTransformImpl::setInput(uint32_t id, uint32_t slot, ZScene::Node* source, uint32_t sourceId,
                                                 uint32_t sourceSlot)
{
    ZUtils::Ptr<Invertible> parent;
    ZUtils::Result result = parentOfInput(id, slot, source, parent);
    if (ZUtils::succeeded(result))
        result = setParent(parent.get());
    if (ZUtils::failed(result))
        return result;
    // The link is recorded only once setParent has accepted the parent. Done earlier, a refused
    // parent would remain in mInput and be stored or cloned as if the body hung on it.
    mInput.setInput(this, id, slot, source, sourceId, sourceSlot);
    ZScene::markModified(static_cast<ZScene::Transform*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::clone(ZScene::CloneContext* context, ZUtils::Unknown** copy)
{
    return ZScene::cloneWith<InvertibleTransformImpl>(
        context, CInvertibleTransform::kCLSID, static_cast<ZScene::Transform*>(this), copy,
        [&](InvertibleTransformImpl& other, ZScene::Transform*) {
            // These fields are written directly, not through the setters, so the local matrix must
            // be flagged as out of date by hand.
            other.mPosition = mPosition;
            other.mOrientation = mOrientation;
            other.mScale = mScale;
            other.mLocalDirty = true;
            other.mInput.cloneFrom(&other, mInput, context);
            // The copy hangs on its parent's copy (or on the parent itself when that was
            // not copied), not turned: a copy placed by nothing would sit at the origin.
            ZUtils::Ptr<Invertible> parent;
            // cloneFrom has already run, so this is the copy's own source. Without one, parent
            // stays null and the copy hangs on nothing.
            if (other.mInput.sourceNode())
                parent.query(other.mInput.sourceNode());
            other.setParent(parent.get());
            return ZUtils::kSuccess;
        });
}

ZUtils::Result InvertibleTransformImpl::getPosition(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(mPosition.x, mPosition.y, mPosition.z);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::getOrientation(ZMath::Quat4f& out)
{
    out = mOrientation;
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::getScale(ZMath::Vec3<float>& out)
{
    out = ZMath::Vec3<float>(mScale.x, mScale.y, mScale.z);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::setPosition(const ZMath::Vec3<float>& position)
{
    InvertibleTransformBase::setPosition(position.x, position.y, position.z);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::setOrientation(const ZMath::Quat4f& orientation)
{
    InvertibleTransformBase::setOrientation(orientation);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::setScale(const ZMath::Vec3<float>& scale)
{
    InvertibleTransformBase::setScale(scale.x, scale.y, scale.z);
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::getLocalMatrix(ZMath::Matrix4f& out)
{
    out = mLocal;
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::getPersistentInfo(ZIO::PersistentInfo* info)
{
    return ZIO::describePersistent(info, CInvertibleTransform::kCLSID, kNodeVersion);
}

ZUtils::Result InvertibleTransformImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    // Any version but 1 is turned down before the first field is coded, so a failed read leaves
    // the body unchanged.
    if (version != kNodeVersion)
        return ZUtils::kFailure;
    mInput.persist(codec, "parent");
    codec->beginGroup("transform");
    codec->codeVec4f("ostensible position", &mPosition);
    codec->codeQuat4f("ostensible orientation", &mOrientation);
    codec->codeVec4f("ostensible scale", &mScale);
    persistAttributes(codec, "attrs");
    codec->endGroup("transform");
    if (codec->isReading()) {
        // The local matrix is not stored, only the position, orientation and scale it comes from,
        // so a read marks it for rebuilding.
        mLocalDirty = true;
        parentFromLink();
    }
    return ZUtils::kSuccess;
}

ZUtils::Result InvertibleTransformImpl::onLoaded()
{
    applyPendingGenerators();
    // A second try for a link that gave no parent during persist; a parent already set is kept.
    if (!mParent)
        parentFromLink();
    return ZUtils::kSuccess;
}

void InvertibleTransformImpl::parentFromLink()
{
    ZUtils::Ptr<Invertible> parent;
    // A link that does not resolve leaves parent null, and setParent then detaches the body.
    if (mInput.resolveParent())
        parent.query(mInput.sourceNode());
    // A stored parent that would close a loop is refused, and the link with it.
    if (ZUtils::failed(setParent(parent.get())))
        mInput.setInput(this, ZScene::kAttrWorldMatrix, 0, nullptr, 0, 0);
}

} // namespace HV
