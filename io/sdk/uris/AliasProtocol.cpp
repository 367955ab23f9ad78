/*
 * Opens an alias URI by resolving its substituted form through the URI manager, and relays the
 * target's readiness signal to the wrapper's single client with the wrapper as the argument.
 */
#include "AliasProtocol.h"

#include "IOLog.h"
#include "zutils/Allocator.h"

namespace ZIO {

ZUtils::Result openAlias(const ZUtils::String& scheme, const ZUtils::String& target, const char* uri,
                         MediaObject** object)
{
    // The first size-of-prefix characters of the URI give way to the target; the
    // manager routes only URIs of this scheme (ignoring case) here.
    ZUtils::String prefix(scheme);
    prefix += ":";
    ZUtils::String aliasUri(uri);
    ZUtils::String resolved(target);
    // With scheme "docs" and target "file:/data/", the prefix is 5 characters long and
    // "docs:a.txt" becomes "file:/data/a.txt".
    resolved += aliasUri(prefix.size());

    ZUtils::Ptr<MediaObject> media;
    CURIManager manager;
    if (!manager)
        return ZUtils::kFailure;
    ZUtils::Result result = manager->resolve(resolved.utf8(), media.put());
    if (ZUtils::failed(result))
        return result;
    AliasObject* wrapper = new (ZUtils::CAllocator::theAllocator()) AliasObject(uri, media.get());
    if (!wrapper)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, ioCategory());
    *object = wrapper;
    return ZUtils::kSuccess;
}

AliasObject::AliasObject(const char* aliasUri, MediaObject* target) : MediaObjectViewOf(target), mUri(aliasUri) {}

ZUtils::Result AliasObject::notifyReady(MediaObjectListener* listener)
{
    if (!listener) {
        mListener = nullptr;
        return ZUtils::kSuccess;
    }
    if (mListener)
        return ZUtils::raiseError(ZUtils::kInvalidData, "listener already registered", ioCategory());
    // The listener is stored before the target is asked, so a mediaReady call arriving during
    // notifyReady already finds it.
    mListener = listener;
    mInner->notifyReady(this);
    return ZUtils::kSuccess;
}

void AliasObject::mediaReady(MediaObject*)
{
    // The client may have withdrawn by now, in which case the signal is dropped.
    if (mListener)
        mListener->mediaReady(this);
}

} // namespace ZIO
