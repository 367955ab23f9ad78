/*
 * Groups clips into indexed slots and keeps a running total of their lengths together with the
 * type and encoding they share. A caller sets the number of slots first and then fills each one;
 * the first clip with bytes in it fixes the type and encoding that later ones must match.
 * Operations on a single medium, such as opening a stream, go through single() and have a fallback
 * result when there is no sole clip. Type, encoding and length are stored with the clips, so they
 * are read back and not worked out from the members.
 */
#include "ClipSetImpl.h"

#include "TextField.h"
#include "zio/StoredVersion.h"
#include "zutils/LogSite.h"

namespace ZStore {

namespace {

// Turns null into empty text so that a clip without a type or encoding can be compared and stored
// like the others.
const char* orEmpty(const char* text)
{
    return text ? text : "";
}

} // namespace

const char* ClipSetImpl::uri()
{
    Clip* clip = single();
    return clip ? clip->uri() : nullptr;
}

const char* ClipSetImpl::path()
{
    Clip* clip = single();
    return clip ? clip->path() : nullptr;
}

uint64_t ClipSetImpl::lastModified()
{
    Clip* clip = single();
    return clip ? clip->lastModified() : 0;
}

ZUtils::Result ClipSetImpl::openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream)
{
    Clip* clip = single();
    return clip ? clip->openRead(offset, length, stream) : ZUtils::kFailure;
}

ZUtils::Result ClipSetImpl::openWrite(uint64_t offset, ZIO::WriteStream** stream)
{
    Clip* clip = single();
    return clip ? clip->openWrite(offset, stream) : ZUtils::kFailure;
}

ZUtils::Result ClipSetImpl::list(ZUtils::EnumString** entries)
{
    Clip* clip = single();
    return clip ? clip->list(entries) : ZUtils::kFailure;
}

ZUtils::Result ClipSetImpl::create(bool failIfExists)
{
    Clip* clip = single();
    return clip ? clip->create(failIfExists) : ZUtils::kFailure;
}

// A set without a sole clip, which includes one whose only slot is still empty, reports that it
// exists.
bool ClipSetImpl::exists()
{
    Clip* clip = single();
    return clip ? clip->exists() : true;
}

ZUtils::Result ClipSetImpl::remove()
{
    Clip* clip = single();
    return clip ? clip->remove() : ZUtils::kFailure;
}

ZUtils::Result ClipSetImpl::flush()
{
    Clip* clip = single();
    return clip ? clip->flush() : ZUtils::kFailure;
}

ZUtils::Result ClipSetImpl::notifyReady(ZIO::MediaObjectListener* listener)
{
    // The listener is called at once, before this method returns. The class has several interface
    // bases, and the cast picks the one the listener is given.
    if (listener)
        listener->mediaReady(static_cast<Clip*>(this));
    return ZUtils::kSuccess;
}

// Goes to each filled slot, whatever their number, unlike the operations that need a sole clip. It
// stops at the first failure, and clips handled before that are not put back.
ZUtils::Result ClipSetImpl::loadPackets(bool load)
{
    for (const ZUtils::Ptr<Clip>& clip : mClips) {
        if (!clip)
            continue;
        if (ZUtils::Result result = clip->loadPackets(load); ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// New slots start empty, and shrinking releases the references held by the slots cut off.
ZUtils::Result ClipSetImpl::setCount(uint32_t count)
{
    mClips.resize(count);
    return ZUtils::kSuccess;
}

// The slot must exist and be empty: with a count of 3, index 3 is refused, and a filled slot is
// not replaced. The checks come before any member changes, so a refused clip leaves the set as it
// was.
ZUtils::Result ClipSetImpl::setObject(uint32_t index, ZIO::MediaObject* object)
{
    if (index >= mClips.size())
        return kIndexOutOfRange;
    if (mClips[index])
        return ZUtils::kFailure;
    ZUtils::Ptr<Clip> clip;
    if (ZUtils::Result result = clip.query(object); ZUtils::failed(result))
        return result;
    const char* type = orEmpty(clip->mimeType());
    const char* encoding = orEmpty(clip->encoding());
    // A nonzero total means the type and encoding are already fixed. For example, a first clip of
    // 300 bytes sets them, and a matching second one of 200 brings the length to 500.
    if (mLength != 0) {
        if (!(mType == type)) {
            Z_LOG_ERROR("logger", "content type must match for all Clips in a ClipSet");
            Z_LOG_ERROR("logger", "index %d type %s ClipSet type %s", static_cast<int>(index), type, mType.utf8());
            return ZUtils::kFailure;
        }
        if (!(mEncoding == encoding)) {
            Z_LOG_ERROR("logger", "content encoding must match for all Clips in a ClipSet");
            return ZUtils::kFailure;
        }
        mLength += clip->size();
    } else {
        mLength = clip->size();
        mType = type;
        mEncoding = encoding;
    }
    mClips[index] = clip;
    return ZUtils::kSuccess;
}

// An empty slot gives success with a null object, so callers must test the pointer too. The
// reference added here belongs to the caller.
ZUtils::Result ClipSetImpl::getObject(uint32_t index, ZIO::MediaObject** object)
{
    if (index >= mClips.size())
        return kIndexOutOfRange;
    Clip* clip = mClips[index].get();
    if (clip)
        clip->addRef();
    *object = clip;
    return ZUtils::kSuccess;
}

// The same calls serve reading and writing, so their order is the stored layout: clips, type,
// encoding, length. A version above kVersion is refused before anything is coded.
ZUtils::Result ClipSetImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version > kVersion)
        return ZUtils::kFailure;
    if (ZUtils::Result result = persistClips(codec); ZUtils::failed(result))
        return result;
    if (ZUtils::Result result = codeTextField(codec, "type", mType); ZUtils::failed(result))
        return result;
    if (ZUtils::Result result = codeTextField(codec, "encoding", mEncoding); ZUtils::failed(result))
        return result;
    return codec->codeUInt64("length", &mLength);
}

ZUtils::Result ClipSetImpl::persistClips(ZIO::Codec* codec)
{
    size_t count = mClips.size();
    ZUtils::Result result = ZIO::beginCountedGroup(codec, "clips", count);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        mClips.clear();
        mClips.resize(count);
        // A member of a class not installed is left out; reading ends at any other member
        // that cannot be read, keeping the ones before it: the stream is out of step after
        // it, and a damaged count would have every further member fail in turn.
        size_t read = 0;
        for (size_t i = 0; i < count; ++i) {
            // `read` moves on only after a success, so the next member reuses the slot of one left
            // out. With three members and the second not installed, the third lands in slot 1 and
            // the list ends with two; later indexes shift down.
            const ZUtils::Result member =
                codec->codeObject("element", nullptr, Clip::kIID, reinterpret_cast<void**>(mClips[read].put()), 0);
            if (ZUtils::succeeded(member))
                ++read;
            else if (member != ZUtils::kClassNotAvailable)
                break;
        }
        mClips.resize(read);
    } else {
        // Empty slots are coded as well, because the count written above includes them.
        for (ZUtils::Ptr<Clip>& entry : mClips) {
            Clip* clip = entry.get();
            result = codec->codeObject("element", nullptr, Clip::kIID, reinterpret_cast<void**>(&clip), 0);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("clips");
}

} // namespace ZStore
