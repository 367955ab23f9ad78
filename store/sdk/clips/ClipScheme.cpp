/*
 * Resolves a clip URI to a named clip in a connected database, or to a proxy carrying the name
 * when the lookup finds nothing. The proxy repeats that lookup on each operation until it
 * succeeds, then keeps the clip it found and forwards to it. Until then queries give neutral
 * values or the name, and most operations fail; setting the type and creating the clip are the
 * ones that work without it. A type set beforehand is handed to the clips that create makes.
 */
#include "ClipScheme.h"

#include "zio/URI.h"
#include "zio/URIManager.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

constexpr const char* kUnknownType = "application/octet-stream";

} // namespace

// `*object` is cleared first, so a failed call leaves null. Not finding the clip is no failure:
// the caller gets a proxy and learns from exists() whether there is a clip behind it.
ZUtils::Result ClipHandler::open(const char* uri, ZIO::MediaObject** object)
{
    *object = nullptr;
    if (!uri)
        return ZUtils::kFailure;
    ZIO::URI parsed(uri);
    const char* name = parsed.getPath();
    if (ZUtils::Ptr<Clip> clip = findNamedObject<Clip>(name)) {
        *object = clip.detach();
        return ZUtils::kSuccess;
    }
    ClipProxy* proxy = new (ZUtils::CAllocator::theAllocator()) ClipProxy(name);
    if (!proxy)
        return ZUtils::kFailure;
    *object = proxy;
    return ZUtils::kSuccess;
}

// The type is looked up from the name. Without a URI manager, or when the lookup fails or gives
// null or empty text, the generic type from the initializer stays.
ClipProxy::ClipProxy(const char* name) : mName(name), mType(kUnknownType)
{
    ZIO::CURIManager uris;
    const char* type = nullptr;
    const char* encoding = nullptr;
    if (uris && ZUtils::succeeded(uris->getMimeType(name, &type, &encoding)) && type && *type)
        mType = ZUtils::String(type);
}

// Fills mClip as a side effect, which is why the other methods test clip() and then use mClip
// directly. Once set, mClip is not looked up again, even after remove().
Clip* ClipProxy::clip()
{
    if (!mClip)
        mClip = findNamedObject<Clip>(mName.utf8());
    return mClip.get();
}

uint64_t ClipProxy::size()
{
    return clip() ? mClip->size() : 0;
}

const char* ClipProxy::mimeType()
{
    return clip() ? mClip->mimeType() : mType.utf8();
}

const char* ClipProxy::encoding()
{
    // Callers compare the encoding as text: no clip has one.
    return clip() ? mClip->encoding() : "";
}

const char* ClipProxy::uri()
{
    return clip() ? mClip->uri() : mName.utf8();
}

const char* ClipProxy::path()
{
    return clip() ? mClip->path() : mName.utf8();
}

uint64_t ClipProxy::lastModified()
{
    return clip() ? mClip->lastModified() : 0;
}

ZUtils::Result ClipProxy::openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream)
{
    if (!clip()) {
        *stream = nullptr;
        return ZUtils::kFailure;
    }
    return mClip->openRead(offset, length, stream);
}

ZUtils::Result ClipProxy::openWrite(uint64_t offset, ZIO::WriteStream** stream)
{
    if (!clip()) {
        *stream = nullptr;
        return ZUtils::kFailure;
    }
    return mClip->openWrite(offset, stream);
}

ZUtils::Result ClipProxy::list(ZUtils::EnumString** entries)
{
    return clip() ? mClip->list(entries) : ZUtils::kFailure;
}

// With two read-write databases and one read-only, two clips are made and the second one is held.
// A database that fails to create its clip is passed over, so the call fails here only when none
// was made. The held clip's own create then decides the result, whether that clip was found or
// just made.
ZUtils::Result ClipProxy::create(bool failIfExists)
{
    if (!clip()) {
        for (const ZUtils::Ptr<Database>& database : connectedDatabases()) {
            if (database->getMode() != ReadWrite)
                continue;
            ZUtils::Ptr<Clip> made;
            if (ZUtils::failed(database->createObject(0, mName.utf8(), CClip::kCLSID, Clip::kIID, made.putVoid())) ||
                !made)
                continue;
            made->setPath(mName.utf8());
            made->setMimeType(mType.utf8());
            mClip = made;
        }
    }
    return mClip ? mClip->create(failIfExists) : ZUtils::kFailure;
}

bool ClipProxy::exists()
{
    return clip() && mClip->exists();
}

ZUtils::Result ClipProxy::remove()
{
    return clip() ? mClip->remove() : ZUtils::kFailure;
}

ZUtils::Result ClipProxy::flush()
{
    return clip() ? mClip->flush() : ZUtils::kFailure;
}

ZUtils::Result ClipProxy::notifyReady(ZIO::MediaObjectListener* listener)
{
    return clip() ? mClip->notifyReady(listener) : ZUtils::kFailure;
}

// Without a clip the type is remembered and reported by mimeType(), so it has to be set before
// create() to reach the new clips that way.
ZUtils::Result ClipProxy::setMimeType(const char* type)
{
    if (clip())
        return mClip->setMimeType(type);
    mType = ZUtils::String(type);
    return ZUtils::kSuccess;
}

ZUtils::Result ClipProxy::setPath(const char* path)
{
    return clip() ? mClip->setPath(path) : ZUtils::kFailure;
}

uint32_t ClipProxy::getIdealPacketSize()
{
    return clip() ? mClip->getIdealPacketSize() : static_cast<uint32_t>(ZUtils::kFailure);
}

ZUtils::Result ClipProxy::setIdealPacketSize(uint32_t size)
{
    return clip() ? mClip->setIdealPacketSize(size) : ZUtils::kFailure;
}

ZUtils::Result ClipProxy::truncate(uint32_t size)
{
    return clip() ? mClip->truncate(size) : ZUtils::kFailure;
}

ZUtils::Result ClipProxy::importFrom(ZIO::MediaObject* source)
{
    return clip() ? mClip->importFrom(source) : ZUtils::kFailure;
}

ZUtils::Result ClipProxy::loadPackets(bool load)
{
    return clip() ? mClip->loadPackets(load) : ZUtils::kFailure;
}

} // namespace ZStore
