/*
 * Saves one persistent object to the media object as a binary stream, loads it back, and answers
 * which class and MIME type serve this interface. Saving and loading each make their own codec and
 * take the same path: open a stream on mMedia, begin, code the object under the shared name and
 * flags, then syncLevel. The first failing step ends the path and its result goes to the caller.
 * Both need mMedia to be set beforehand and fail without it.
 */
#include "PersisterImpl.h"

#include "IOLog.h"
#include "zio/BinaryCodec.h"
#include "zutils/Collectors.h"

namespace ZIO {

namespace {

constexpr const char* kRootObject = "root object";
constexpr uint32_t kObjectFlags = 1;

} // namespace

ZUtils::Result ObjectPersisterImpl::getMediaHandlers(const ZUtils::UUID& handlerInterface,
                                                     ZUtils::UUIDCollector** classIds,
                                                     ZUtils::StringCollector** mimeTypes)
{
    if (handlerInterface != ObjectPersister::kIID)
        return ZUtils::kFailure;
    ZUtils::CUUIDCollector ids;
    ZUtils::CStringCollector types;
    // Both collectors must exist before either is handed out, so a failure here leaves the
    // caller's two pointers untouched.
    if (!ids || !types)
        return ZUtils::lastError();
    ids->add(1, &ObjectPersister::kCLSID);
    const char* mimeType = kObjectDumpMimeType;
    types->add(1, &mimeType);
    *classIds = ids.detach();
    *mimeTypes = types.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result ObjectPersisterImpl::save(Persistent* object)
{
    if (!object)
        return ZUtils::raiseError(ZUtils::kInvalidData, "No object to save", ioCategory());
    if (!mMedia)
        return ZUtils::raiseError(ZUtils::kFailure, "The persister has no media object", ioCategory());
    ZUtils::Result result = mMedia->create(false);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<WriteStream> stream;
    result = mMedia->openWrite(0, stream.put());
    if (ZUtils::failed(result))
        return result;
    CBinaryCodec codec;
    if (!codec)
        return ZUtils::lastError();
    result = codec->beginWrite(stream.get());
    if (ZUtils::succeeded(result))
        result =
            codec->codeObject(kRootObject, nullptr, Persistent::kIID, reinterpret_cast<void**>(&object), kObjectFlags);
    if (ZUtils::succeeded(result))
        result = codec->syncLevel();
    // The media is flushed only once the codec has finished without a failure.
    if (ZUtils::succeeded(result))
        result = mMedia->flush();
    // Folds other success codes into kSuccess.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

ZUtils::Result ObjectPersisterImpl::load(Persistent** object)
{
    *object = nullptr;
    if (!mMedia)
        return ZUtils::raiseError(ZUtils::kFailure, "The persister has no media object", ioCategory());
    ZUtils::Ptr<ReadStream> stream;
    ZUtils::Result result = mMedia->openRead(0, 0, stream.put());
    if (ZUtils::failed(result))
        return result;
    CBinaryCodec codec;
    if (!codec)
        return ZUtils::lastError();
    result = codec->beginRead(stream.get());
    if (ZUtils::succeeded(result))
        result =
            codec->codeObject(kRootObject, nullptr, Persistent::kIID, reinterpret_cast<void**>(object), kObjectFlags);
    if (ZUtils::succeeded(result))
        result = codec->syncLevel();
    // The object may already be set when syncLevel fails. Its reference is released here, so a
    // failure always leaves the caller with null.
    if (ZUtils::failed(result)) {
        if (*object)
            (*object)->release();
        *object = nullptr;
        return result;
    }
    return ZUtils::kSuccess;
}

} // namespace ZIO
