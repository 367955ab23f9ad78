/*
 * Keeps the provider in two forms: mAttributes, the reference that can be stored, and mResolved,
 * the live object handed to callers. setAttributes fills both, whereas loading a stored reference
 * fills only the first and leaves getAttributes to resolve it on demand.
 */
#include "AnimationSetLinkImpl.h"

#include "MarkModified.h"
#include "PersistObject.h"
#include "zio/StoredVersion.h"

namespace ZAnimation {

ZUtils::Result AnimationSetLinkImpl::setAnimationSet(ZShell::ObjectSet* set)
{
    mSet = set;
    markModified(static_cast<AnimationSetLink*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationSetLinkImpl::getAnimationSet(ZShell::ObjectSet** out)
{
    *out = ZUtils::Ptr<ZShell::ObjectSet>(mSet).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationSetLinkImpl::setAttributes(ZShell::AttributeProvider* provider)
{
    ZScene::ObjectRef reference;
    reference.assign(provider);
    // An equal reference is still replaced when it has no object behind it, so that mResolved
    // takes the live provider just passed in.
    if (!(reference == mAttributes) || !mAttributes.object()) {
        mAttributes = reference;
        mResolved = provider;
    }
    markModified(static_cast<AnimationSetLink*>(this));
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationSetLinkImpl::getAttributes(ZShell::AttributeProvider** out)
{
    *out = nullptr;
    // A failed resolve leaves mResolved null, so the caller gets null with kSuccess and the next
    // call tries again.
    if (!mResolved && mAttributes.isSet()) {
        ZUtils::Ptr<ZShell::AttributeProvider> provider;
        // Without a work item the database loads the provider before resolve returns.
        if (ZUtils::succeeded(mAttributes.resolve(provider.putVoid(), ZShell::AttributeProvider::kIID, nullptr)))
            mResolved = provider;
    }
    *out = ZUtils::Ptr<ZShell::AttributeProvider>(mResolved).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationSetLinkImpl::getAttributesReference(uint32_t* oid, ZUtils::UUID* databaseId)
{
    // An oid of 0 means the provider is not a stored object, so there is no reference to give.
    // Either output may be null.
    if (mAttributes.oid() == 0)
        return ZUtils::kFailure;
    if (oid)
        *oid = mAttributes.oid();
    if (databaseId)
        *databaseId = mAttributes.databaseId();
    return ZUtils::kSuccess;
}

ZUtils::Result AnimationSetLinkImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    ZUtils::Result result = persistObject(codec, "animationSet", mSet);
    if (ZUtils::failed(result))
        return result;
    bool reading = codec->isReading();
    if (ZUtils::failed(result = mAttributes.codeWeak(codec, "attributes", 0)))
        return result;
    // Drops the provider of the previous reference; otherwise getAttributes would go on returning
    // it after a load.
    if (reading)
        mResolved = nullptr;
    // Inline only when the reference names no stored object.
    ZUtils::Ptr<ZShell::AttributeProvider> held;
    if (!reading && mAttributes.oid() == 0 && mAttributes.object())
        held.query(mAttributes.object());
    // Must follow codeWeak, which on reading sets the oid tested here.
    bool stored = mAttributes.oid() != 0;
    if (ZUtils::failed(result = persistObject(codec, "attributes", held)))
        return result;
    // The inline provider is adopted only if the reference names no stored object; a stored one
    // waits for getAttributes.
    if (reading && !stored && held) {
        mAttributes.assign(held.get());
        mResolved = held;
    }
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
