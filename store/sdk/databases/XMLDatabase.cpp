#include "XMLDatabase.h"

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "DBCodec.h"
#include "DeferredQI.h"
#include "FileReplacementStream.h"
#include "ForwardingCodec.h"
#include "StoreLog.h"
#include "TextField.h"
#include "XMLDatabaseLoaderQueue.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/StoredCount.h"
#include "zio/Streams.h"
#include "zio/XMLCodec.h"
#include "zstore/PersistentInfo.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

constexpr const char* kDatabaseGroup = "database";
constexpr const char* kEntryGroup = "entry";
constexpr const char* kNameGroup = "name";
// How often a flush builds the document again when building it changed the header
// (objects that allocate ids while they are coded).
constexpr int kDocumentPasses = 4;

// The XML codec as the database codec of one entry sees it: the document is
// serialised once, when it is complete, so the codec's per-object syncLevel does
// nothing here.
class DocumentCodec final : public ForwardingCodec {
public:
    explicit DocumentCodec(ZIO::Codec* document) { mStream = document; }
    ZUtils::Result syncLevel() override { return ZUtils::kSuccess; }
    ZUtils::Result setPersistCodec(ZIO::Codec* codec) override { return mStream->setPersistCodec(codec); }
};

// Runs the database codec of one entry over the document.
ZUtils::Result codeEntryObject(GenericDatabase* database, ZIO::Codec* document, DBObject* entry,
                               ZUtils::WorkQueue* queue)
{
    ZUtils::Ptr<ZIO::Codec> forwarding = ZUtils::make<DocumentCodec>(document);
    ZUtils::Unknown* object = static_cast<Storable*>(entry);
    void* loaded = nullptr;
    void** destination = document->isReading() ? &loaded : reinterpret_cast<void**>(&object);
    ZUtils::Ptr<DBCodec> codec;
    codec = ZUtils::make<DBCodec>(database, forwarding.get(), entry, ZUtils::Unknown::kIID, destination);
    ZUtils::Result result = static_cast<ZUtils::WorkItem*>(codec.get())->process(queue, nullptr);
    // The document codec must not keep the database codec, which goes now.
    document->setPersistCodec(nullptr);
    if (loaded)
        static_cast<ZUtils::Unknown*>(loaded)->release();
    return result;
}

// The local file a medium is, or null.
const char* localPathOf(ZIO::MediaObject* media)
{
    const char* path = media->path();
    return path && path[0] == '/' ? path : nullptr;
}

// Rewrites a medium that is no local file with the complete document, in place.
ZUtils::Result replaceMediaContent(ZIO::MediaObject* media, ZIO::DataStream* document)
{
    const uint8_t* data = document->data();
    const uint32_t size = document->available();
    ZUtils::Result result = media->create(false);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::WriteStream> out;
    result = media->openWrite(0, out.put());
    if (ZUtils::failed(result))
        return result;
    uint32_t written = 0;
    result = out->write(data, size, &written, true);
    if (ZUtils::succeeded(result) && written != size)
        result = ZUtils::kFailure;
    out = nullptr;
    if (ZUtils::succeeded(result))
        result = media->flush();
    return result;
}

} // namespace

ZUtils::Result XMLDatabase::setMediaObject(ZIO::MediaObject* media)
{
    if (mMedia)
        return ZUtils::raiseErrorf(kDatabaseAlreadyOpen, storeCategory().id(), "Database %p is already open",
                                   static_cast<void*>(this));
    mMedia = media;
    return ZUtils::kSuccess;
}

ZUtils::Result XMLDatabase::open()
{
    if (isInitialized())
        return ZUtils::raiseErrorf(kDatabaseAlreadyOpen, storeCategory().id(), "Database %p is already initialized",
                                   static_cast<void*>(this));
    if (!mMedia)
        return ZUtils::kFailure;
    ZUtils::Result result = initialiseInMemory();
    if (ZUtils::failed(result))
        return result;
    // Every XML database holds a reverse index of its names.
    ZUtils::Ptr<ReverseIndex> reverse;
    result = createObject(0, nullptr, CReverseIndex::kCLSID, ReverseIndex::kIID, reverse.putVoid());
    if (ZUtils::failed(result))
        return result;
    {
        // The memory name index keeps its own map of names by id.
        ZUtils::Ptr<Index> names;
        getNameIndex(names.put());
        ZUtils::ErrorSuppression quiet(ZUtils::kNotImplemented);
        names->setReverseIndex(reverse.get());
    }
    setInitialized();
    if (!mMedia->exists() || mMedia->size() == 0) {
        mIsNew = true;
        return connectToManager();
    }
    result = readDocument();
    if (ZUtils::failed(result))
        return result;
    result = connectToManager();
    if (ZUtils::failed(result))
        return result;
    std::vector<ZUtils::Ptr<ZIO::Persistent>> objects;
    for (DBObject* entry : entries()) {
        ZUtils::Ptr<ZIO::Persistent> object;
        result = entry->queryInterface(ZIO::Persistent::kIID, object.putVoid());
        if (ZUtils::failed(result))
            return result;
        entry->setState(DBObject::Loaded);
        // What the document holds is saved: the reverse index made before it was
        // read (and filled from it) included.
        entry->setModified(false);
        objects.push_back(object);
    }
    for (auto& object : objects)
        object->onLoaded();
    return ZUtils::kSuccess;
}

ZUtils::Result XMLDatabase::readDocument()
{
    ZUtils::Ptr<XMLLoaderQueue> loaders = ZUtils::make<XMLLoaderQueue>();
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = mMedia->openRead(0, mMedia->size(), in.put());
    if (ZUtils::failed(result))
        return result;
    ZIO::CXMLCodec codec;
    if (!codec)
        return ZUtils::kFailure;
    mLoading = true;
    struct LoadingEnd {
        bool& loading;
        ~LoadingEnd() { loading = false; }
    } loadingEnd{mLoading};

    result = codec->beginRead(in.get());
    if (ZUtils::succeeded(result))
        result = codec->beginGroup(kDatabaseGroup);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZIO::Persistent> stored;
    result = codec->codeObject("header", nullptr, ZIO::Persistent::kIID, stored.putVoid(), 0);
    if (ZUtils::failed(result))
        return result;
    if (!isStoredClass(stored.get(), DatabaseHeader::kCLSID))
        return ZUtils::raiseError(kMalformedData, "The XML database has no header", storeCategory().id());
    DatabaseHeader* header = static_cast<DatabaseHeader*>(stored.get());
    replaceHeader(header, mMedia.get());
    header->onLoaded();
    header->resolveReferences();

    size_t count = 0;
    result = codec->codeSizeT("numObjects", &count);
    if (ZUtils::succeeded(result))
        result = ZIO::checkStoredCount(count, kMalformedData);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Index> names;
    getNameIndex(names.put());
    std::unordered_set<uint32_t> entriesRead;
    for (size_t i = 0; i < count; ++i) {
        result = codec->beginGroup(kEntryGroup);
        uint32_t oid = 0;
        if (ZUtils::succeeded(result))
            result = codec->codeOid(nullptr, &oid, 0);
        ZUtils::String name;
        if (ZUtils::succeeded(result))
            result = codeTextField(codec.get(), kNameGroup, name);
        if (ZUtils::failed(result))
            return result;
        if (oid == 0)
            return ZUtils::raiseError(kMalformedData, "An XML database entry has no object id", storeCategory().id());
        // A second entry of the same id would be decoded into the object of the first
        // (which objects read since may hold): the document is refused first.
        if (!entriesRead.insert(oid).second)
            return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(), "The XML database holds object %u twice",
                                       oid);
        ZUtils::Ptr<DBObject> entry(findEntry(oid));
        if (!entry) {
            entry = ZUtils::make<DBObject>(this, oid);
            holdEntry(entry.get());
        }
        result = codeEntryObject(this, codec.get(), entry.get(), loaders.get());
        if (ZUtils::failed(result))
            return result;
        result = codec->endGroup(kEntryGroup);
        if (ZUtils::failed(result))
            return result;
        if (!name.empty())
            names->add(name.utf8(), oid);
        ZUtils::Ptr<ZIO::Persistent> object;
        ZIO::PersistentInfo objectInfo{};
        if (ZUtils::succeeded(entry->queryInterface(ZIO::Persistent::kIID, object.putVoid())) &&
            ZUtils::succeeded(object->getPersistentInfo(&objectInfo)))
            addClassMember(objectInfo.clsid, oid);
    }
    result = codec->endGroup(kDatabaseGroup);
    if (ZUtils::failed(result))
        return result;
    mLoading = false;
    return loaders->runAll();
}

ZUtils::Result XMLDatabase::getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                           ZUtils::WorkItem** item)
{
    *item = nullptr;
    DBObject* entry = findEntry(oid);
    if (!entry && !mLoading)
        return ZUtils::raiseError(kNoSuchObject);
    ZUtils::Ptr<DBObject> placeholder;
    if (!entry) {
        placeholder = ZUtils::make<DBObject>(this, oid);
        holdEntry(placeholder.get());
        entry = placeholder.get();
        ZUtils::Ptr<ObjectListener> listener;
        getObjectListener(listener.put());
        if (listener)
            listener->objectLoaded(entry);
    }
    *item = new (ZUtils::CAllocator::theAllocator()) DeferredQI(entry, interfaceId, out);
    return ZUtils::kSuccess;
}

ZUtils::Result XMLDatabase::writeDocument(size_t objectCount, ZIO::WriteStream* out)
{
    ZIO::CXMLCodec codec;
    if (!codec)
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginWrite(out);
    if (ZUtils::succeeded(result))
        result = codec->beginGroup(kDatabaseGroup);
    ZIO::Persistent* headerObject = header();
    if (ZUtils::succeeded(result))
        result =
            codec->codeObject("header", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&headerObject), 0);
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("numObjects", &objectCount);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Index> names;
    getNameIndex(names.put());
    std::vector<ZUtils::Ptr<DBObject>> held;
    for (DBObject* entry : entries())
        held.emplace_back(entry);
    for (auto& entry : held) {
        uint32_t oid = entry->getOid();
        const char* found = names ? names->getName(oid) : nullptr;
        ZUtils::String name(found ? found : "");
        result = codec->beginGroup(kEntryGroup);
        if (ZUtils::succeeded(result))
            result = codec->codeOid(nullptr, &oid, 0);
        if (ZUtils::succeeded(result))
            result = codeTextField(codec.get(), kNameGroup, name);
        if (ZUtils::succeeded(result))
            result = codeEntryObject(this, codec.get(), entry.get(), nullptr);
        if (ZUtils::failed(result)) {
            ZUtils::String shown(name);
            if (shown.empty())
                shown.printf("0x%p", static_cast<void*>(static_cast<Storable*>(entry.get())));
            Z_LOG_WARNING(kStoreCategoryName, "XMLDatabase::flush() failed because codeObject() failed for %s",
                          shown.utf8());
            return result;
        }
        result = codec->endGroup(kEntryGroup);
        if (ZUtils::failed(result))
            return result;
    }
    result = codec->endGroup(kDatabaseGroup);
    if (ZUtils::succeeded(result))
        result = codec->syncLevel();
    return result;
}

ZUtils::Result XMLDatabase::writeDocumentPasses(const std::function<ZUtils::Result(ZIO::WriteStream**)>& start)
{
    DatabaseHeader* stored = header();
    ZUtils::Result result = ZUtils::kSuccess;
    for (int pass = 0; pass < kDocumentPasses; ++pass) {
        const uint32_t nextId = stored->nextId();
        const int32_t count = entryCount();
        ZUtils::Ptr<ZIO::WriteStream> out;
        result = start(out.put());
        if (ZUtils::succeeded(result))
            result = writeDocument(static_cast<size_t>(count), out.get());
        if (ZUtils::failed(result) || (stored->nextId() == nextId && entryCount() == count))
            break;
    }
    return result;
}

ZUtils::Result XMLDatabase::saveDocument()
{
    if (const char* path = localPathOf(mMedia.get())) {
        // Written as it is coded into a temporary file beside the document, which
        // takes the document's place once complete; the file keeps its permissions.
        struct stat existing {};
        const mode_t mode = ::stat(path, &existing) == 0 ? (existing.st_mode & 07777) : 0644;
        ZUtils::Ptr<FileReplacementStream> file = ZUtils::make<FileReplacementStream>(path, mode);
        ZUtils::Result result = file->opened();
        bool first = true;
        if (ZUtils::succeeded(result))
            result = writeDocumentPasses([&](ZIO::WriteStream** out) {
                ZUtils::Result restarted = first ? ZUtils::kSuccess : file->restart();
                first = false;
                return ZUtils::failed(restarted) ? restarted : ZUtils::handOut(file.get(), out);
            });
        return ZUtils::succeeded(result) ? file->commit() : result;
    }
    ZUtils::Ptr<ZIO::DataStream> document;
    ZUtils::Result result = writeDocumentPasses([&](ZIO::WriteStream** out) {
        ZIO::CDataStream buffer;
        ZUtils::Ptr<ZIO::WriteStream> writer;
        if (!buffer || ZUtils::failed(writer.query(buffer.get())))
            return ZUtils::kFailure;
        document = buffer;
        return ZUtils::handOut(writer, out);
    });
    if (ZUtils::failed(result))
        return result;
    document->close();
    return replaceMediaContent(mMedia.get(), document.get());
}

ZUtils::Result XMLDatabase::flush()
{
    if (getMode() != ReadWrite)
        return ZUtils::kSuccess;
    const bool deletionsPending = !pendingDeletions().empty();
    ZUtils::Result result = completeDeletions();
    if (ZUtils::failed(result))
        return result;
    std::vector<ZUtils::Ptr<DBObject>> modified;
    for (DBObject* entry : entries()) {
        if (entry->isModified())
            modified.emplace_back(entry);
    }
    if (modified.empty() && !deletionsPending && !mIsNew)
        return ZUtils::kSuccess;
    if (!mMedia)
        return ZUtils::kFailure;
    DatabaseHeader* stored = header();
    const uint32_t writtenBefore = stored->objectsWritten();
    stored->setObjectsWritten(writtenBefore + static_cast<uint32_t>(modified.size()));

    result = saveDocument();
    if (ZUtils::failed(result)) {
        // Nothing was written: the objects stay modified for the next flush.
        stored->setObjectsWritten(writtenBefore);
        return result;
    }
    for (auto& entry : modified)
        entry->setModified(false);
    return ZUtils::kSuccess;
}

ZUtils::Result XMLDatabase::writeObject(DBObject* entry)
{
    if (getMode() != ReadWrite)
        return ZUtils::kSuccess;
    ZUtils::Result result = flush();
    if (ZUtils::succeeded(result) && !entry->isModified()) {
        // The entry's save clears its modified mark and drops its hold itself once
        // the write succeeds: give back what the flush took (without a message).
        markModifiedQuietly(entry);
    }
    return result;
}

} // namespace ZStore
