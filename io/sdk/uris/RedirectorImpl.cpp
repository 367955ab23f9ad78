/*
 * Stands in for another media object that is named by a URI, forwarding calls to it once it has
 * been resolved. The resolved object is cached, and both setTarget and onLoaded drop that cache
 * before resolving anew. Only the target text is persisted, so a loaded redirector finds its
 * object again through the URI manager.
 */
#include "RedirectorImpl.h"

#include "IOLog.h"
#include "zio/StoredVersion.h"
#include "zio/URIManager.h"
#include "zutils/Allocator.h"

namespace ZIO {

ZUtils::Result MediaRedirectorImpl::resolveTarget()
{
    // While an object is cached the manager isn't asked again, so a changed target text takes
    // effect only after the cache is cleared.
    if (mResolved)
        return ZUtils::kSuccess;
    CURIManager manager;
    if (!manager)
        return ZUtils::lastError();
    return manager->resolve(mTarget.utf8(), mResolved.put());
}

uint64_t MediaRedirectorImpl::size()
{
    return ZUtils::succeeded(resolveTarget()) ? mResolved->size() : 0;
}

const char* MediaRedirectorImpl::mimeType()
{
    return ZUtils::succeeded(resolveTarget()) ? mResolved->mimeType() : "";
}

const char* MediaRedirectorImpl::encoding()
{
    return ZUtils::succeeded(resolveTarget()) ? mResolved->encoding() : "";
}

uint64_t MediaRedirectorImpl::lastModified()
{
    return ZUtils::succeeded(resolveTarget()) ? mResolved->lastModified() : 0;
}

bool MediaRedirectorImpl::exists()
{
    return ZUtils::succeeded(resolveTarget()) && mResolved->exists();
}

ZUtils::Result MediaRedirectorImpl::openRead(uint64_t offset, uint64_t length, ReadStream** stream)
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->openRead(offset, length, stream);
}

ZUtils::Result MediaRedirectorImpl::openWrite(uint64_t offset, WriteStream** stream)
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->openWrite(offset, stream);
}

ZUtils::Result MediaRedirectorImpl::list(ZUtils::EnumString** entries)
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->list(entries);
}

ZUtils::Result MediaRedirectorImpl::create(bool failIfExists)
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->create(failIfExists);
}

ZUtils::Result MediaRedirectorImpl::remove()
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->remove();
}

ZUtils::Result MediaRedirectorImpl::flush()
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->flush();
}

ZUtils::Result MediaRedirectorImpl::notifyReady(MediaObjectListener* listener)
{
    ZUtils::Result result = resolveTarget();
    return ZUtils::failed(result) ? result : mResolved->notifyReady(listener);
}

ZUtils::Result MediaRedirectorImpl::setTarget(const char* uri)
{
    mTarget = uri;
    // Clearing comes before resolving, or resolveTarget would return at once with the old object
    // still in place. The new text stays even if it can't be resolved, which lets a later call
    // retry it.
    mResolved = nullptr;
    return resolveTarget();
}

ZUtils::Result MediaRedirectorImpl::getTarget(MediaObject** object)
{
    // On success the caller gets a reference of its own: the temporary pointer takes one and
    // detach gives it away, while the cached object stays here.
    ZUtils::Result result = resolveTarget();
    if (ZUtils::failed(result))
        return result;
    *object = ZUtils::Ptr<MediaObject>(mResolved).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MediaRedirectorImpl::getPersistentInfo(PersistentInfo* info)
{
    return ZIO::describePersistent(info, kCLSID, kVersion);
}

ZUtils::Result MediaRedirectorImpl::persist(Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    if (!codec->isReading()) {
        // A target of "abc" writes the size 3 and then a value with a buffer size of 4, which
        // counts the terminating zero. An empty target writes the size 0 and no value.
        size_t count = mTarget.spaceUsed();
        ZUtils::Result result = codec->codeSizeT("size", &count);
        if (ZUtils::succeeded(result) && count)
            result = codec->codeString("value", static_cast<uint32_t>(count + 1), const_cast<char*>(mTarget.utf8()));
        return ZUtils::failed(result) ? result : ZUtils::kSuccess;
    }
    // Cleared before anything is read, so a failed read or a stored size of 0 leaves an empty
    // target and not the previous one.
    mTarget = ZUtils::String();
    size_t count = 0;
    ZUtils::Result result = codec->codeSizeT("size", &count);
    if (ZUtils::failed(result) || count == 0)
        return result;
    // A count read from a stream is bounded before it sizes the buffer.
    if (count > kMaxStoredTarget)
        return ZUtils::raiseErrorf(ZUtils::resultCode(0x80040004), ioCategory(),
                                   "Format error: a redirector's target of %zu bytes", count);
    // With the bound above this is at most 65537, so neither the addition nor the cast can
    // overflow.
    uint32_t bufferSize = static_cast<uint32_t>(count + 1);
    char* buffer = static_cast<char*>(ZUtils::CAllocator::theAllocator()->allocate(bufferSize));
    if (!buffer)
        return ZUtils::raiseError(ZUtils::kFailure, "Out of memory for a redirector's target", ioCategory());
    result = codec->codeString("value", bufferSize, buffer);
    // The text is taken only if it was read successfully; the buffer is freed on both paths.
    if (ZUtils::succeeded(result))
        mTarget += buffer;
    ZUtils::CAllocator::theAllocator()->free(buffer);
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result MediaRedirectorImpl::onLoaded()
{
    // Reading in persist changes the target text but not the cache, which may still hold the
    // object of an earlier target.
    mResolved = nullptr;
    return resolveTarget();
}

} // namespace ZIO
