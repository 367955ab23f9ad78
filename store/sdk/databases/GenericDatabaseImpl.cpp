// ZStore::GenericDatabaseImpl: the object table, object life cycle, enumerations,
// opening and messages that the memory, XML and file databases share.
//
// What is where:
//   helpers              id order, file names of registries
//   Construction         the manager and default mode; the destructor drops unsaved entries
//   Table of entries     splay tree by object id: find, insert, take out, list
//   Identity, mode       database id, resolver, mode
//   Class registries     add, remove and list the registries of classes
//   Objects              id allocation, create, load, size, delete, class entries, flush
//   Enumerations         loaded, modified and per-class objects; the stored classes
//   Header, references   next id, objects written, object messages on/off, references, listener
//   Opening, closing     the header, connecting to the manager, new and existing media
//   Messages             object and database messages to the message service
//   Search, shell        queries over the database and its stored objects; apply for
//                        command-line use
#include "GenericDatabaseImpl.h"

#include <stdio.h>

#include <algorithm>
#include <charconv>

#include "DBCodec.h"
#include "DeferredQI.h"
#include "GenericDatabaseOIDList.h"
#include "ListEnumerators.h"
#include "Resolvers.h"
#include "StoreLog.h"
#include "zio/BinaryCodec.h"
#include "zio/MemoryStream.h"
#include "zio/Persistent.h"
#include "zio/Streams.h"
#include "zio/URI.h"
#include "zstore/Enumerators.h"
#include "zstore/PersistentInfo.h"
#include "zstore/ReverseIndex.h"
#include "zstore/StoreMessages.h"
#include "zstore/StoreOptions.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"
#include "zutils/ClassFactory.h"
#include "zutils/Collectors.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"
#include "zutils/String.h"

namespace ZStore {

namespace {

// Entries of mInternal are named "clsid/<class id>/<object id>". The key up to and including the
// second slash opens the index of one class, as in enumObjectsOfClass(), and this prefix alone
// opens the list of classes that getClasses() reads.
constexpr const char* kClassKeyPrefix = "clsid/";
// The buffer the factory manager fills with a registry's resolved path.
constexpr uint32_t kRegistryPathBytes = 1024;

// Ids are ordered by their signed difference, so that the order survives wrapping.
int32_t compareIds(uint32_t a, uint32_t b)
{
    // With a = 2 and b = 0xFFFFFFFF the difference is 3, so 2 sorts after 0xFFFFFFFF although it
    // is smaller as an unsigned number. The order is consistent while the ids in the table lie
    // less than 2^31 apart.
    return static_cast<int32_t>(a - b);
}

// The directory is left out, so two paths that differ only in their directory give the same list
// entry.
ZUtils::String fileNameOf(const char* path)
{
    const ZIO::URI uri(path);
    ZUtils::String name(uri.getFileName());
    name += uri.getExtension();
    return name;
}

void listUnlessListed(ZUtils::Vector<ZUtils::String>& list, const ZUtils::String& name)
{
    if (list.indexOf(name) == ZUtils::Vector<ZUtils::String>::kNoIndex)
        list.add(name);
}

} // namespace

// Without a manager mMode keeps its initial value, and connectToManager() will fail later.
GenericDatabaseImpl::GenericDatabaseImpl()
{
    mResolver = ZUtils::make<SimpleResolver>();
    mManager.create(CDatabaseManager::kCLSID);
    if (mManager)
        mMode = mManager->getDefaultMode();
}

GenericDatabaseImpl::~GenericDatabaseImpl()
{
    if (mManager)
        mManager->disconnect(this);
    // Unsaved changes are dropped: the entries no longer belong to the database.
    std::vector<ZUtils::Ptr<DBObject>> held;
    // The tree links are bare pointers. References are taken to all entries first, so that
    // detaching one cannot destroy another that is still to be detached.
    for (DBObject* entry : entries())
        held.emplace_back(entry);
    // The table is emptied before the first detach(), so a lookup made while the entries come
    // apart finds nothing instead of a half-dismantled tree.
    mRoot = nullptr;
    mEntryCount = 0;
    for (auto& entry : held)
        entry->detach();
    held.clear();
    mDeletions.clear();
    mClassEntries.clear();
    // The indexes are themselves objects of this database, so these references are released after
    // the entries have been detached.
    mNames = nullptr;
    mLastClassIndex = nullptr;
    mInternal = nullptr;
}

// --- the table of entries -------------------------------------------------------------

DBObject* GenericDatabaseImpl::splay(DBObject* root, uint32_t oid)
{
    // Top-down splay: one walk from the root splits the tree into entries below oid (left tree),
    // entries above it (right tree) and the rest under t, then joins the three with t on top. If
    // oid is absent, the last entry on the search path becomes the root, which is a direct
    // neighbour of oid in the order. An empty tree gives null.
    if (!root)
        return nullptr;
    DBObject* leftTree = nullptr;
    DBObject* rightTree = nullptr;
    DBObject** leftHook = &leftTree;   // the right link of the left tree's largest entry
    DBObject** rightHook = &rightTree; // the left link of the right tree's smallest entry
    DBObject* t = root;
    for (;;) {
        const int32_t order = compareIds(oid, t->getOid());
        if (order < 0) {
            if (!t->left())
                break;
            // Two steps to the same side are rotated before linking, which is what shortens long
            // chains. For the left chain 3, 2, 1 and oid 1, 2 is rotated above 3, then 2 goes to
            // the right tree and 1 becomes the root, with 2 and then 3 on its right.
            if (compareIds(oid, t->left()->getOid()) < 0) {
                DBObject* y = t->left();
                t->left() = y->right();
                y->right() = t;
                t = y;
                if (!t->left())
                    break;
            }
            *rightHook = t;
            // The link just passed still points at the part being searched. It is overwritten by
            // the next entry hung here or by the final joining, so it needs no clearing.
            rightHook = &t->left();
            t = t->left();
        } else if (order > 0) {
            if (!t->right())
                break;
            // Mirror image of the case above, for an oid greater than t's.
            if (compareIds(oid, t->right()->getOid()) > 0) {
                DBObject* y = t->right();
                t->right() = y->left();
                y->left() = t;
                t = y;
                if (!t->right())
                    break;
            }
            *leftHook = t;
            leftHook = &t->right();
            t = t->right();
        } else {
            break;
        }
    }
    *leftHook = t->left();
    *rightHook = t->right();
    // The subtrees of t were hung on the hooks first, since these two assignments overwrite its
    // links. If nothing went to the left tree, leftHook still points at leftTree itself, so t
    // simply gets its own left subtree back; the right side works the same way.
    t->left() = leftTree;
    t->right() = rightTree;
    return t;
}

// A lookup reshapes the tree even when it misses, so no walk over the links may be under way when
// it is called; loops use the copy from entries(). The result is a bare pointer, and callers that
// may unload the entry take a reference of their own.
DBObject* GenericDatabaseImpl::findEntry(uint32_t oid)
{
    mRoot = splay(mRoot, oid);
    return mRoot && mRoot->getOid() == oid ? mRoot : nullptr;
}

// Puts the entry in as the new root without taking a reference to it: the links are bare pointers,
// so an entry has to leave the table before it is destroyed. Returns false for an id already
// present, with the set of entries and the new entry's links unchanged.
bool GenericDatabaseImpl::insertEntry(DBObject* entry)
{
    const uint32_t oid = entry->getOid();
    if (!mRoot) {
        entry->left() = entry->right() = nullptr;
        mRoot = entry;
        ++mEntryCount;
        return true;
    }
    // Splaying brings a neighbour of oid to the top, so a single cut separates smaller from larger
    // ids. Inserting 7 into 3, 5, 9 with 9 on top: 9's left subtree becomes 7's left, and 9 with
    // its right subtree becomes 7's right.
    mRoot = splay(mRoot, oid);
    const int32_t order = compareIds(oid, mRoot->getOid());
    if (order == 0)
        return false;
    if (order < 0) {
        entry->left() = mRoot->left();
        entry->right() = mRoot;
        mRoot->left() = nullptr;
    } else {
        entry->right() = mRoot->right();
        entry->left() = mRoot;
        mRoot->right() = nullptr;
    }
    mRoot = entry;
    ++mEntryCount;
    return true;
}

// Unlinks the entry but neither detaches nor releases it; that is left to the caller. An unknown
// id changes no contents.
void GenericDatabaseImpl::takeOutEntry(uint32_t oid)
{
    if (!findEntry(oid))
        return;
    DBObject* gone = mRoot;
    if (!gone->left()) {
        mRoot = gone->right();
    } else {
        // The left subtree's largest entry comes to its top and takes the right subtree.
        DBObject* left = splay(gone->left(), oid);
        // Every id on the left is smaller than oid, so the splayed top is the largest of them and
        // has no right subtree that this assignment could lose.
        left->right() = gone->right();
        mRoot = left;
    }
    // Cleared so that the entry keeps no pointers into the table and can be inserted again, as
    // happens when a deleted object is restored.
    gone->left() = gone->right() = nullptr;
    --mEntryCount;
}

// In-order walk that returns the entries in id order. It uses its own stack instead of recursion
// because a splay tree can be as deep as it has entries, for instance after inserting ascending
// ids. The copy lets callers look up entries while looping, but it holds bare pointers, so flush()
// and the destructor take references first.
std::vector<DBObject*> GenericDatabaseImpl::entries()
{
    std::vector<DBObject*> ordered;
    ordered.reserve(static_cast<size_t>(mEntryCount > 0 ? mEntryCount : 0));
    std::vector<DBObject*> pending;
    DBObject* at = mRoot;
    while (at || !pending.empty()) {
        while (at) {
            pending.push_back(at);
            at = at->left();
        }
        at = pending.back();
        pending.pop_back();
        ordered.push_back(at);
        at = at->right();
    }
    return ordered;
}

// --- identity, resolver, mode ----------------------------------------------------------

ZUtils::Result GenericDatabaseImpl::getDatabaseId(ZUtils::UUID* out)
{
    if (!mHeader)
        return ZUtils::kFailure;
    *out = mHeader->databaseId();
    return ZUtils::kSuccess;
}

// Kept here as well as passed to the header, because makeHeader() and replaceHeader() give it to
// each header that is installed later.
ZUtils::Result GenericDatabaseImpl::setResolver(DatabaseResolver* resolver)
{
    mResolver = resolver;
    if (mHeader)
        mHeader->setResolver(resolver);
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::getResolver(DatabaseResolver** out)
{
    *out = nullptr;
    // The answer comes from the header, so before there is one the call succeeds with a null
    // resolver.
    return mHeader ? mHeader->getResolver(out) : ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::setMode(int32_t mode)
{
    // The default is resolved before the comparison, so asking for the default while already in
    // that mode does nothing. Without a manager the default is ReadOnly.
    if (mode == DatabaseDefault)
        mode = mManager ? mManager->getDefaultMode() : ReadOnly;
    if (mode == mMode)
        return ZUtils::kSuccess;
    // In Transient mode flush() clears the modified marks without saving. In ReadOnly mode it
    // returns before it looks at the entries, so the new mode may be set only after this flush.
    if (mode == ReadOnly) {
        // Pending modifications are dropped, not written.
        mMode = Transient;
        ZUtils::Result result = flush();
        if (ZUtils::failed(result))
            return result;
    }
    mMode = mode;
    return ZUtils::kSuccess;
}

// --- class registries ---------------------------------------------------------------------

ZUtils::Result GenericDatabaseImpl::addClassRegistry(const char* path)
{
    if (!mHeader || !path)
        return ZUtils::kFailure;
    ZUtils::Vector<ZUtils::String>& list = mHeader->classRegistries();
    // The list holds bare file names, so this early exit applies when the caller passes a name in
    // just that form; other paths are compared after they have been resolved.
    if (list.indexOf(ZUtils::String(path)) != ZUtils::Vector<ZUtils::String>::kNoIndex)
        return ZUtils::kSuccess;
    ZUtils::CFactoryManager factories;
    if (!factories)
        return ZUtils::kFailure;
    char resolved[kRegistryPathBytes] = {};
    uint32_t length = sizeof(resolved);
    ZUtils::Result result = factories->loadRegistry(path, &length, resolved);
    // A registry that cannot be loaded here is still listed, under the name taken from the given
    // path, and the call succeeds.
    if (ZUtils::failed(result)) {
        listUnlessListed(list, fileNameOf(path));
    } else if (result == ZUtils::kRegistryAlreadyLoaded) {
        // The length goes in as the buffer size and is passed by address to loadRegistry(), so it
        // is set again before the buffer is reused.
        length = sizeof(resolved);
        result = factories->findRegistry(path, &length, resolved);
        if (ZUtils::failed(result))
            return result;
        listUnlessListed(list, fileNameOf(resolved));
    } else {
        list.add(fileNameOf(resolved));
    }
    return ZUtils::kSuccess;
}

// Matches by file name, whatever the directory in the path. Only the database's list changes: the
// factory manager is not asked to unload anything. A name that is not listed counts as success.
ZUtils::Result GenericDatabaseImpl::removeClassRegistry(const char* path)
{
    if (!mHeader || !path)
        return ZUtils::kSuccess;
    ZUtils::Vector<ZUtils::String>& list = mHeader->classRegistries();
    const uint32_t index = list.indexOf(fileNameOf(path));
    if (index != ZUtils::Vector<ZUtils::String>::kNoIndex)
        list.removeAt(index);
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::getClassRegistries(ZUtils::StringCollector** out)
{
    *out = nullptr;
    ZUtils::CStringCollector names;
    // The collector is handed out even when it is empty, which is the answer for a database
    // without a header.
    if (!names)
        return ZUtils::kFailure;
    if (mHeader) {
        for (const ZUtils::String& name : mHeader->classRegistries()) {
            const char* text = name.utf8();
            names->add(1, &text);
        }
    }
    *out = names.detach();
    return ZUtils::kSuccess;
}

// --- objects ----------------------------------------------------------------------------

uint32_t GenericDatabaseImpl::allocateId()
{
    // Takes ids from the header's counter until one is free. 0 is skipped because it means "choose
    // an id" to createObject(). After 0xFFFFFFFF the counter wraps: the next call reads 0, rejects
    // it, and goes on to try 1. The header must exist; createObject() checks that before calling.
    uint32_t oid = 0;
    do {
        oid = mHeader->nextId();
        mHeader->setNextId(oid + 1);
    } while (oid == 0 || exists(oid));
    return oid;
}

ZUtils::Result GenericDatabaseImpl::createObject(uint32_t oid, const char* name, const ZUtils::UUID& classId,
                                                 const ZUtils::UUID& interfaceId, void** out)
{
    *out = nullptr;
    if (!mHeader)
        return ZUtils::kFailure;
    // A given id must be free; 0 asks for a new one.
    if (oid != 0) {
        if (exists(oid))
            return ZUtils::raiseErrorf(kObjectIdInUse, storeCategory().id(),
                                       "Can't create object with oid %d - it already exists", static_cast<int>(oid));
        // A deletion still pending under this id would, once completed, look up the name by id and
        // remove the one the new object is about to get.
        cancelDeletion(oid);
    } else {
        oid = allocateId();
    }
    // Counts creations in progress. Adding a class entry can itself create an index object, so
    // nested creations merely queue their class entries and the outermost one writes them.
    ++mCreationDepth;
    ZUtils::Ptr<DBObject> entry = ZUtils::make<DBObject>(this, oid);
    // The object is created as the inner part of its entry: the entry is passed as the outer
    // object and receives the inner pointer in its slot. Callers are then given interfaces through
    // the entry.
    ZUtils::Result result = ZUtils::PtrBase::createInstance(classId, static_cast<Storable*>(entry.get()),
                                                            ZUtils::Unknown::kIID, entry->innerSlot());
    if (ZUtils::failed(result)) {
        --mCreationDepth;
        return result;
    }
    // getObject() hands out an entry directly only in this state; in any other it would try to
    // read the object from the store, where it does not exist yet. The modified mark makes the
    // next flush write it.
    entry->setState(DBObject::Loaded);
    markModifiedQuietly(entry.get());
    insertEntry(entry.get());
    if (name && mNames) {
        result = mNames->addObject(name, static_cast<Storable*>(entry.get()));
        if (ZUtils::failed(result)) {
            --mCreationDepth;
            return result;
        }
    }
    mClassEntries.emplace_back(classId, oid);
    // The caller's reference is obtained before the local one is dropped; the table does not keep
    // the object alive.
    result = entry->queryInterface(interfaceId, out);
    entry = nullptr;
    if (--mCreationDepth == 0)
        flushClassEntries();
    postObjectMessage(kObjectCreatedMessage, oid, classId);
    return result;
}

// Checks that a deleted object can come back and connects its entry to this database again. On
// refusal it returns null with the reason in refusal. Otherwise completed tells whether the
// deletion had already been flushed, in which case the name and class entry are gone and have to
// be made anew.
DBObject* GenericDatabaseImpl::reattachDeleted(Storable* object, ZUtils::UUID* classId, bool* completed,
                                               ZUtils::Result* refusal)
{
    auto* entry = dynamic_cast<DBObject*>(object);
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ZIO::PersistentInfo info{};
    if (!mHeader || !entry || entry->state() != DBObject::Deleted || !entry->hasObject() ||
        ZUtils::failed(entry->queryInterface(ZIO::Persistent::kIID, persistent.putVoid())) || !persistent ||
        ZUtils::failed(persistent->getPersistentInfo(&info))) {
        *refusal = ZUtils::kInvalidData;
        return nullptr;
    }
    // Another object may have been given the id since the deletion.
    if (exists(entry->getOid())) {
        *refusal = ZUtils::raiseErrorf(kObjectIdInUse, storeCategory().id(),
                                       "Can't restore object with oid %d - it already exists",
                                       static_cast<int>(entry->getOid()));
        return nullptr;
    }
    *classId = info.clsid;
    *completed = !isDeletionPending(entry->getOid());
    // The pending state is read into completed just before this, since cancelling ends it.
    cancelDeletion(entry->getOid());
    entry->reattach(this);
    return entry;
}

// objectModified() posts a message only while mObjectMessages is above 0, so the count is set to 0
// for the call. It is saved and put back whole because enabling can be nested. A created or
// restored object is thus announced by its created message alone.
void GenericDatabaseImpl::markModifiedQuietly(DBObject* entry)
{
    const int32_t messages = mObjectMessages;
    mObjectMessages = 0;
    entry->setModified(true);
    mObjectMessages = messages;
}

// Undoes deleteObject() for an object the caller still holds. Receivers see the return as a newly
// created object, since the same message is posted.
ZUtils::Result GenericDatabaseImpl::restoreObject(Storable* object, const char* name)
{
    ZUtils::UUID classId{};
    bool completed = false;
    ZUtils::Result result = ZUtils::kSuccess;
    DBObject* entry = reattachDeleted(object, &classId, &completed, &result);
    if (!entry)
        return result;
    result = reenterRestored(entry, object, name, classId, completed);
    postObjectMessage(kObjectCreatedMessage, entry->getOid(), classId);
    return result;
}

// Shared last step of both ways of restoring. If object 12 is deleted and restored before a flush,
// completed is false and its name and class entry are still in place, so it just goes back into
// the table, marked modified. After a flush completed is true and both are added again.
ZUtils::Result GenericDatabaseImpl::reenterRestored(DBObject* entry, Storable* object, const char* name,
                                                    const ZUtils::UUID& classId, bool completed)
{
    markModifiedQuietly(entry);
    insertEntry(entry);
    if (!completed)
        return ZUtils::kSuccess;
    ZUtils::Result result = ZUtils::kSuccess;
    if (name && mNames)
        result = mNames->addObject(name, object);
    mClassEntries.emplace_back(classId, entry->getOid());
    // Inside a creation the outermost createObject() writes the queue instead.
    if (mCreationDepth == 0)
        flushClassEntries();
    return result;
}

void GenericDatabaseImpl::flushClassEntries()
{
    // While initialiseNew() is still creating the indexes there is nowhere to write to; the
    // entries stay queued until mInternal exists.
    if (!mInternal)
        return;
    // Raised so that index objects created by addClassEntry() queue their own class entries for
    // this same loop rather than starting a nested flush.
    ++mCreationDepth;
    while (!mClassEntries.empty()) {
        // Copied and removed before it is processed, because addClassEntry() may append to the
        // vector and so invalidate references into it.
        const auto [classId, oid] = mClassEntries.front();
        mClassEntries.erase(mClassEntries.begin());
        addClassEntry(classId, oid);
    }
    --mCreationDepth;
}

// Files an object under its class. The index of the last class used is kept, so a run of objects
// of one class is added straight to it: object 42 goes in as "42", the same entry that the full
// key "clsid/<class id>/42" reaches from mInternal.
void GenericDatabaseImpl::addClassEntry(const ZUtils::UUID& classId, uint32_t oid)
{
    if (mLastClassIndex && mLastClass == classId) {
        // to_chars() writes no terminator, so it is set through the returned end pointer. The
        // longest id, 4294967295, has 10 digits and fits easily.
        char number[16];
        *std::to_chars(number, number + sizeof number - 1, oid).ptr = 0;
        mLastClassIndex->add(number, oid);
        return;
    }
    mInternal->add(classKey(classId, oid).utf8(), oid);
    // The class's index, which that made when it was missing.
    mLastClassIndex = nullptr;
    // classKey() has just moved this class's prefix to the front. Objects created by the add above
    // only queue their entries, as flushClassEntries() has raised the creation depth, so no other
    // class has taken its place.
    ZUtils::String prefix(mClassKeyPrefixes.front().second);
    // A missing index is an expected outcome here and is not to be reported as an error.
    ZUtils::ErrorSuppression quiet(kNoSuchObject);
    if (ZUtils::failed(mInternal->getObject(prefix.utf8(), Index::kIID, mLastClassIndex.putVoid())))
        mLastClassIndex = nullptr;
    mLastClass = classId;
}

// Builds the full key of an object. The eight most recently used class prefixes are kept, most
// recent first, which saves turning the class id into text for each object. addClassEntry() relies
// on the prefix being at the front afterwards.
ZUtils::String GenericDatabaseImpl::classKey(const ZUtils::UUID& classId, uint32_t oid)
{
    constexpr size_t kKeptPrefixes = 8;
    auto kept = std::find_if(mClassKeyPrefixes.begin(), mClassKeyPrefixes.end(),
                             [&](const auto& entry) { return entry.first == classId; });
    if (kept == mClassKeyPrefixes.end()) {
        ZUtils::String prefix(kClassKeyPrefix);
        prefix += classId.toString();
        prefix += "/";
        // The list is full, and its last prefix is the one unused for longest.
        if (mClassKeyPrefixes.size() == kKeptPrefixes)
            mClassKeyPrefixes.pop_back();
        mClassKeyPrefixes.emplace_back(classId, std::move(prefix));
        kept = mClassKeyPrefixes.end() - 1;
    }
    // Moves the prefix found to the front and shifts the ones before it back by one: A, B, C
    // becomes C, A, B after a use of C.
    std::rotate(mClassKeyPrefixes.begin(), kept, kept + 1);
    char number[16];
    *std::to_chars(number, number + sizeof number - 1, oid).ptr = 0;
    ZUtils::String key(mClassKeyPrefixes.front().second);
    key += number;
    return key;
}

// Being in the table is not enough: getObjectLater() enters an entry before its object has been
// read.
bool GenericDatabaseImpl::isLoaded(uint32_t oid)
{
    DBObject* entry = findEntry(oid);
    return entry && entry->state() == DBObject::Loaded;
}

// Gets the information from the object itself, so an object that is not in memory is loaded by
// this call.
ZUtils::Result GenericDatabaseImpl::getPersistentInfo(uint32_t oid, ZIO::PersistentInfo* out)
{
    ZUtils::Ptr<ZIO::Persistent> object;
    ZUtils::Result result = getObject(oid, ZIO::Persistent::kIID, object.putVoid());
    if (ZUtils::failed(result))
        return result;
    if (!object)
        return ZUtils::kFailure;
    return object->getPersistentInfo(out);
}

// Writes one entry in binary form to the given stream, at once and without touching the stored
// copy. On request it also reports how many references the writer had to drop.
ZUtils::Result GenericDatabaseImpl::encodeEntry(DBObject* entry, ZIO::DataStream* out, uint32_t* dropped)
{
    ZIO::CBinaryCodec codec;
    ZUtils::Ptr<ZIO::WriteStream> bytes;
    if (!entry || !out || !codec || ZUtils::failed(bytes.query(out)))
        return ZUtils::kFailure;
    ZUtils::Result result = codec->beginWrite(bytes.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Unknown* written = static_cast<Storable*>(entry);
    ZUtils::Ptr<DBCodec> writer;
    writer = ZUtils::make<DBCodec>(this, codec.get(), entry, ZUtils::Unknown::kIID, reinterpret_cast<void**>(&written));
    ZUtils::ErrorSuppression quiet(ZUtils::kNoInterface);
    result = static_cast<ZUtils::WorkItem*>(writer.get())->process(nullptr, nullptr);
    // Unhooks the codec from the DBCodec that worked through it before both go out of scope.
    codec->setPersistCodec(nullptr);
    if (dropped)
        *dropped = writer->droppedReferences();
    return result;
}

// The size is found by encoding the object into a memory buffer, so each call costs a load, if
// needed, and a full encoding. The local reference keeps the object in memory until that is done.
ZUtils::Result GenericDatabaseImpl::getObjectSize(uint32_t oid, size_t* out)
{
    *out = 0;
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::Result result = getObject(oid, ZUtils::Unknown::kIID, object.putVoid());
    if (ZUtils::failed(result))
        return result;
    ZIO::CDataStream buffer;
    result = buffer ? encodeEntry(findEntry(oid), buffer.get()) : ZUtils::kFailure;
    if (ZUtils::failed(result))
        return result;
    *out = buffer->available();
    return ZUtils::kSuccess;
}

// Success means that the bytes can stand on their own. With references to other objects the result
// is kInvalidData, even though the bytes have been written. A given stream is closed whether or
// not the encoding worked.
ZUtils::Result GenericDatabaseImpl::encodeObject(uint32_t oid, ZIO::DataStream* out)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    ZUtils::Result result = getObject(oid, ZUtils::Unknown::kIID, object.putVoid());
    if (ZUtils::failed(result))
        return result;
    DBObject* entry = findEntry(oid);
    uint32_t dropped = 0;
    result = encodeEntry(entry, out, &dropped);
    if (out)
        out->close();
    if (ZUtils::failed(result))
        return result;
    // Reference numbers have a meaning only through this database's header and are released when
    // the object's deletion completes, so bytes that contain them cannot be relied on later.
    uint32_t numbers = 0;
    entry->referenceList(&numbers);
    return numbers == 0 && dropped == 0 ? ZUtils::kSuccess : ZUtils::kInvalidData;
}

// Counterpart of encodeObject(): rebuilds an object from its bytes under the given id, which must
// be nonzero and free. Bytes that do not decode give kInvalidData and leave the table and any
// pending deletion as they were.
ZUtils::Result GenericDatabaseImpl::restoreEncodedObject(uint32_t oid, const char* name, const void* bytes,
                                                         uint32_t size)
{
    if (!mHeader || oid == 0 || !bytes)
        return ZUtils::kFailure;
    if (exists(oid))
        return ZUtils::raiseErrorf(kObjectIdInUse, storeCategory().id(),
                                   "Can't restore object with oid %d - it already exists", static_cast<int>(oid));
    ZIO::CDataStream data;
    ZUtils::Ptr<ZIO::WriteStream> in;
    ZUtils::Ptr<ZIO::ReadStream> reader;
    ZIO::CBinaryCodec codec;
    uint32_t written = 0;
    // The bytes are copied into a memory stream, which is closed for writing before the codec
    // starts to read from it. A short write counts as a failure.
    if (!data || !codec || ZUtils::failed(in.query(data.get())) || ZUtils::failed(reader.query(data.get())) ||
        ZUtils::failed(in->write(bytes, size, &written, true)) || written != size || ZUtils::failed(data->close()))
        return ZUtils::kFailure;
    if (ZUtils::failed(codec->beginRead(reader.get())))
        return ZUtils::kInvalidData;
    // The entry is decoded on its own and entered as a restored one is: under its
    // name and in its class again unless a deletion not flushed yet still keeps both.
    ZUtils::Ptr<DBObject> entry = ZUtils::make<DBObject>(this, oid);
    ZUtils::Ptr<ZIO::Persistent> object;
    ZUtils::Ptr<DBCodec> loader =
        ZUtils::make<DBCodec>(this, codec.get(), entry.get(), ZIO::Persistent::kIID, object.putVoid());
    ZUtils::Result result = static_cast<ZUtils::WorkItem*>(loader.get())->process(nullptr, nullptr);
    codec->setPersistCodec(nullptr);
    ZIO::PersistentInfo info{};
    if (ZUtils::failed(result) || !object || ZUtils::failed(object->getPersistentInfo(&info))) {
        // The interface into the half-built object is let go before its entry is detached.
        object = nullptr;
        entry->detach();
        return ZUtils::kInvalidData;
    }
    const bool completed = !isDeletionPending(oid);
    cancelDeletion(oid);
    result = reenterRestored(entry.get(), static_cast<Storable*>(entry.get()), name, info.clsid, completed);
    postObjectMessage(kObjectCreatedMessage, oid, info.clsid);
    return result;
}

ZUtils::Result GenericDatabaseImpl::getObject(uint32_t oid, const ZUtils::UUID& interfaceId, void** out)
{
    // Short path for objects in memory. Otherwise the loading work item is made and run at once,
    // so the call returns when the object has been read or has failed.
    DBObject* entry = findEntry(oid);
    if (entry && entry->state() == DBObject::Loaded)
        return entry->queryInterface(interfaceId, out);
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ZUtils::Result result = getObjectLater(oid, interfaceId, out, item.put());
    if (ZUtils::failed(result))
        return result;
    return item->process(nullptr, nullptr);
}

// Prepares a request without carrying it out: out is filled when the item is processed and must
// stay valid until then. An object already in memory gets an item that merely queries the
// interface, so callers treat both cases alike.
ZUtils::Result GenericDatabaseImpl::getObjectLater(uint32_t oid, const ZUtils::UUID& interfaceId, void** out,
                                                   ZUtils::WorkItem** item)
{
    *item = nullptr;
    ZUtils::Ptr<DBObject> entry(findEntry(oid));
    if (entry && entry->state() == DBObject::Loaded) {
        *item = new (ZUtils::CAllocator::theAllocator()) DeferredQI(entry.get(), interfaceId, out);
        return ZUtils::kSuccess;
    }
    if (!entry) {
        entry = ZUtils::make<DBObject>(this, oid);
        // Entered before loading, so that another request for the same id meanwhile finds this
        // entry instead of making a second one.
        insertEntry(entry.get());
    }
    *item = new (ZUtils::CAllocator::theAllocator()) DBCodec(this, nullptr, entry.get(), interfaceId, out);
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::loadWhole(uint32_t oid, const ZUtils::UUID& interfaceId, void** out)
{
    ZUtils::Ptr<ZUtils::WorkItem> item;
    ZUtils::Result result = getObjectLater(oid, interfaceId, out, item.put());
    if (ZUtils::failed(result))
        return result;
    // The cast succeeds only for an item that still has to load; for an object already in memory
    // there is nothing to require.
    if (auto* loader = dynamic_cast<DBCodec*>(item.get()))
        loader->requireReferences();
    return item->process(nullptr, nullptr);
}

// Takes an object out of memory at once and records its deletion; the names, class entry and
// references are cleaned up by completeDeletions() at the next flush. With nonzero referenceFlags,
// the objects it refers to are deleted the same way, recursively and with the same flags.
ZUtils::Result GenericDatabaseImpl::deleteObject(uint32_t oid, int32_t referenceFlags)
{
    ZUtils::Ptr<ZUtils::Unknown> object;
    // The result is ignored on purpose: if the object cannot be loaded, its entry is still taken
    // out below.
    getObject(oid, ZUtils::Unknown::kIID, object.putVoid());
    ZUtils::Ptr<DBObject> entry(findEntry(oid));
    std::vector<uint32_t> numbers;
    ZUtils::Ptr<EnumOID> references;
    if (entry) {
        uint32_t count = 0;
        const uint32_t* list = entry->referenceList(&count);
        // The list belongs to the entry, so it is copied before the entry is detached. The
        // enumeration of references is obtained now for the same reason.
        numbers.assign(list, list + count);
        if (referenceFlags != 0)
            entry->enumReferences(referenceFlags, references.put());
    }
    ZIO::PersistentInfo info{};
    if (ZUtils::succeeded(getPersistentInfo(oid, &info))) {
        // If a deletion is already recorded for this id, the first record with its class and
        // reference numbers is kept.
        if (!mDeletions.count(oid))
            mDeletions.emplace(oid, Deletion{info.clsid, numbers});
        postObjectMessage(kObjectDeletedMessage, oid, info.clsid);
    }
    object = nullptr;
    if (entry) {
        removeEntry(oid);
        entry->detach();
    }
    uint32_t referenced = 0;
    uint32_t fetched = 0;
    while (references && references->next(1, &referenced, &fetched) == ZUtils::kSuccess && fetched == 1)
        deleteObject(referenced, referenceFlags);
    return ZUtils::kSuccess;
}

// Carries out the recorded deletions in the indexes and the header's references. flush() calls
// this before it collects modified objects, so index changes made here are saved in the same
// flush.
ZUtils::Result GenericDatabaseImpl::completeDeletions()
{
    for (const auto& [oid, deletion] : mDeletions) {
        ZUtils::Result result =
            removeClassEntry(oid, deletion.classId, static_cast<uint32_t>(deletion.referenceNumbers.size()),
                             deletion.referenceNumbers.data());
        if (ZUtils::failed(result))
            return result;
    }
    mDeletions.clear();
    return ZUtils::kSuccess;
}

// Removes what the database records about an object besides its data: the references it held, its
// entry under its class, and its name if it has one.
ZUtils::Result GenericDatabaseImpl::removeClassEntry(uint32_t oid, const ZUtils::UUID& classId, uint32_t count,
                                                     const uint32_t* referenceNumbers)
{
    for (uint32_t i = 0; i < count; ++i)
        releaseReference(referenceNumbers[i]);
    if (mInternal) {
        ZUtils::Result result = mInternal->remove(classKey(classId, oid).utf8());
        if (ZUtils::failed(result))
            return result;
    }
    if (mNames) {
        if (const char* name = mNames->getName(oid)) {
            // Copied because the text belongs to the index, and remove() discards the entry it
            // comes from.
            const ZUtils::String copy(name);
            return mNames->remove(copy.utf8());
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::removeEntry(uint32_t oid)
{
    if (DBObject* entry = findEntry(oid)) {
        // The listener is told while the entry is still in the table, so it can still look it up.
        if (mListener)
            mListener->objectUnloaded(entry);
        takeOutEntry(oid);
    }
    return ZUtils::kSuccess;
}

// Completes deletions, then saves the modified objects and finally the header. In Transient mode
// the modified marks are cleared and nothing is written; in ReadOnly mode it stops after the
// deletions.
ZUtils::Result GenericDatabaseImpl::flush()
{
    mFlushing = true;
    completeDeletions();
    if (mMode == ReadOnly) {
        mFlushing = false;
        return ZUtils::kSuccess;
    }
    do {
        // Saving can modify further objects, so passes are repeated until one goes by without a
        // call to objectModified(). The flag is cleared before the entries are collected, so that
        // no change made during the pass is missed.
        mModifiedDuringFlush = false;
        std::vector<ZUtils::Ptr<DBObject>> modified;
        const auto& loaded = entries();
        modified.reserve(loaded.size());
        for (DBObject* entry : loaded) {
            // References are held because saving one object may unload another on the list.
            if (entry->isModified())
                modified.emplace_back(entry);
        }
        for (auto& entry : modified) {
            if (mMode == Transient) {
                ZUtils::Result result = entry->setModified(false);
                if (ZUtils::failed(result)) {
                    mFlushing = false;
                    return result;
                }
            } else {
                entry->save();
            }
        }
    } while (mModifiedDuringFlush);
    mFlushing = false;
    // The header goes last, so that the next id and the references are written as the saving has
    // left them.
    return mMode == Transient ? ZUtils::kSuccess : writeHeader();
}

void GenericDatabaseImpl::objectModified(uint32_t oid, bool modified)
{
    // Set for both values of modified: clearing a mark also asks flush() for another pass, which
    // then finds nothing left to do and ends the loop.
    mModifiedDuringFlush = true;
    if (mObjectMessages > 0)
        postMessage(kObjectModifiedMessage, oid, nullptr, &modified);
}

// --- enumerations ------------------------------------------------------------------------

ZUtils::Result GenericDatabaseImpl::enumLoadedObjects(EnumOID** out)
{
    // The ids are a snapshot in table order, unaffected by later loading or unloading. Entries
    // whose objects have not been read yet are included.
    ZUtils::Ptr<EnumOIDImpl> ids = ZUtils::make<EnumOIDImpl>();
    for (DBObject* entry : entries())
        ids->add(entry->getOid());
    *out = ids.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::enumModifiedObjects(EnumOID** out)
{
    ZUtils::Ptr<EnumOIDImpl> ids = ZUtils::make<EnumOIDImpl>();
    for (DBObject* entry : entries()) {
        if (entry->isModified())
            ids->add(entry->getOid());
    }
    *out = ids.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::enumObjectsOfClass(const ZUtils::UUID& classId, EnumOID** out)
{
    *out = nullptr;
    ZUtils::String key(kClassKeyPrefix);
    key += classId.toString();
    key += "/";
    ZUtils::Ptr<Index> classIndex;
    // Starts as "no such object", so a database without an internal index is treated like a class
    // without objects: the caller gets an empty enumeration and success. Other errors are
    // returned, also with an empty enumeration.
    ZUtils::Result result = kNoSuchObject;
    if (mInternal) {
        ZUtils::ErrorSuppression quiet(kNoSuchObject);
        result = mInternal->getObject(key.utf8(), Index::kIID, classIndex.putVoid());
    }
    ZUtils::Ptr<EnumOID> ids;
    if (ZUtils::succeeded(result) && classIndex)
        result = classIndex->enumerateOids(ids.put());
    if (ZUtils::failed(result) || !ids) {
        *out = new (ZUtils::CAllocator::theAllocator()) EnumOIDImpl;
        return result == kNoSuchObject ? ZUtils::kSuccess : result;
    }
    *out = new (ZUtils::CAllocator::theAllocator()) GenericDatabaseOIDList(this, ids.get());
    return ZUtils::kSuccess;
}

// Lists the classes from the names in the "clsid/" index, without loading objects. If that index
// does not exist yet, the result is an empty collection; a missing internal index is a failure.
ZUtils::Result GenericDatabaseImpl::getClasses(ZUtils::UUIDCollector** out)
{
    *out = nullptr;
    ZUtils::CUUIDCollector classes;
    if (!classes || !mInternal)
        return ZUtils::kFailure;
    ZUtils::Ptr<Index> classIndex;
    {
        ZUtils::ErrorSuppression quiet(kNoSuchObject);
        if (ZUtils::failed(mInternal->getObject(kClassKeyPrefix, Index::kIID, classIndex.putVoid())))
            classIndex = nullptr;
    }
    if (classIndex) {
        ZUtils::Ptr<EnumText> names;
        ZUtils::Result result = classIndex->enumerateNames(names.put(), nullptr, false);
        if (ZUtils::failed(result))
            return result;
        Text* name = nullptr;
        uint32_t fetched = 0;
        while (names->next(1, &name, &fetched) == ZUtils::kSuccess && fetched == 1) {
            ZUtils::Ptr<Text> held;
            // next() passed a reference to the caller, so it is taken over here without adding
            // another.
            held.attach(name);
            ZUtils::String text(name->getText());
            // A class's key is its id followed by "/" (the index of its objects).
            ZUtils::String id(text);
            if (id.endsWith("/"))
                id = ZUtils::String(text.utf8(), text.spaceUsed() - 1, ZUtils::String::UTF8);
            ZUtils::UUID classId{};
            // Names that are not class ids are skipped.
            if (ZUtils::succeeded(classId.decode(id.utf8())))
                classes->add(1, &classId);
        }
    }
    *out = classes.detach();
    return ZUtils::kSuccess;
}

// --- header values, references, listener ------------------------------------------------

uint32_t GenericDatabaseImpl::getNextId()
{
    // 0 is not a valid object id, so it can stand for "no header".
    return mHeader ? mHeader->nextId() : 0;
}

uint32_t GenericDatabaseImpl::getObjectsWritten()
{
    return mHeader ? mHeader->objectsWritten() : 0;
}

ZUtils::Result GenericDatabaseImpl::enableObjectMessages()
{
    // A count rather than a switch: after two enabling calls, two disabling calls are needed to
    // stop the messages.
    ++mObjectMessages;
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::disableObjectMessages()
{
    if (mObjectMessages <= 0)
        return ZUtils::raiseError(ZUtils::kInvalidData,
                                  "disableObjectMessages called without corresponding enableObjectMessages",
                                  storeCategory().id());
    --mObjectMessages;
    return ZUtils::kSuccess;
}

uint32_t GenericDatabaseImpl::addReference(const ZUtils::UUID& databaseId, uint32_t targetOid)
{
    // Returns the number under which the header keeps the reference; 0 when there is no header.
    return mHeader ? mHeader->addReference(databaseId, targetOid) : 0;
}

ZUtils::Result GenericDatabaseImpl::releaseReference(uint32_t number)
{
    return mHeader ? mHeader->releaseReference(number) : ZUtils::kFailure;
}

ZUtils::Result GenericDatabaseImpl::getReference(uint32_t number, ZUtils::UUID* databaseId, uint32_t* targetOid)
{
    return mHeader ? mHeader->getReference(number, databaseId, targetOid) : ZUtils::kFailure;
}

// --- opening and closing ------------------------------------------------------------------

void GenericDatabaseImpl::makeHeader(ZIO::MediaObject* media)
{
    mHeader = ZUtils::make<DatabaseHeader>();
    mHeader->setResolver(mResolver.get());
    mHeader->setCurrentURI(media ? media->uri() : "");
}

void GenericDatabaseImpl::replaceHeader(DatabaseHeader* header, ZIO::MediaObject* media)
{
    // A decoded header replaces the one from makeHeader(), so it has to be given the resolver and
    // the location again.
    mHeader = header;
    mHeader->setResolver(mResolver.get());
    mHeader->setCurrentURI(media ? media->uri() : "");
}

ZUtils::Result GenericDatabaseImpl::connectToManager()
{
    return mManager ? mManager->connect(this) : ZUtils::kFailure;
}

// Sets up an empty database: header, name index, internal index and reverse index, then the
// connection to the manager and a first flush that writes it all.
ZUtils::Result GenericDatabaseImpl::initialiseNew(ZIO::MediaObject* media)
{
    // Holds back the class entries of the objects created here, since the index that takes them is
    // one of those objects. They are written by flushClassEntries() below, once mInternal is set.
    ++mCreationDepth;
    makeHeader(media);
    ZUtils::Ptr<ReverseIndex> reverse;
    mLastClassIndex = nullptr;
    // The order of these creations matters: ids are handed out in sequence, and
    // initialiseFromHeader() later finds the name index and the internal index by fixed ids.
    ZUtils::Result result = createObject(0, nullptr, CIndex::kCLSID, Index::kIID, mNames.putVoid());
    if (ZUtils::succeeded(result))
        result = createObject(0, nullptr, CIndex::kCLSID, Index::kIID, mInternal.putVoid());
    if (ZUtils::succeeded(result))
        result = createObject(0, nullptr, CReverseIndex::kCLSID, ReverseIndex::kIID, reverse.putVoid());
    if (ZUtils::succeeded(result))
        result = mNames->setReverseIndex(reverse.get());
    if (ZUtils::succeeded(result)) {
        ZUtils::Ptr<Storable> stored;
        if (ZUtils::succeeded(stored.query(mNames.get())))
            stored->save();
    }
    --mCreationDepth;
    if (ZUtils::failed(result))
        return result;
    flushClassEntries();
    result = connectToManager();
    if (ZUtils::failed(result))
        return result;
    return flush();
}

// Opens an existing database: reads the header, loads the two indexes by their fixed ids, connects
// to the manager and resolves references to other databases. With a null codec the fresh header
// made first stays in use.
ZUtils::Result GenericDatabaseImpl::initialiseFromHeader(ZIO::Codec* codec, ZIO::MediaObject* media)
{
    makeHeader(media);
    if (codec) {
        ZUtils::Ptr<ZIO::Persistent> stored;
        ZUtils::Result result = codec->codeObject("header", nullptr, ZIO::Persistent::kIID, stored.putVoid(), 0);
        // A header that does not decode is damage, never a new database: a new
        // header would take a new database id and write over what is there.
        if (ZUtils::failed(result) || !isStoredClass(stored.get(), DatabaseHeader::kCLSID))
            return ZUtils::raiseError(kMalformedData, "The database header cannot be read", storeCategory().id());
        // The cast is valid because the stored class has just been compared with the header's
        // class id.
        replaceHeader(static_cast<DatabaseHeader*>(stored.get()), media);
    }
    ZUtils::Result result = loadWhole(kNameIndexOid, Index::kIID, mNames.putVoid());
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kStoreCategoryName, "Failed to materialise database index: %s", ZUtils::resultToString(result));
        return result;
    }
    mLastClassIndex = nullptr;
    result = loadWhole(kInternalIndexOid, Index::kIID, mInternal.putVoid());
    if (ZUtils::failed(result)) {
        Z_LOG_ERROR(kStoreCategoryName, "Failed to materialise database internal index: %s",
                    ZUtils::resultToString(result));
        return result;
    }
    if (!mManager)
        return ZUtils::kFailure;
    // Actions the manager runs on opening are held until the references are resolved as well. They
    // are released before either result is tested, so a failure cannot leave them held.
    mManager->holdOpenActions();
    result = connectToManager();
    ZUtils::Result resolved = ZUtils::kSuccess;
    if (ZUtils::succeeded(result))
        resolved = mHeader->resolveReferences();
    mManager->releaseOpenActions();
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(resolved)) {
        Z_LOG_ERROR(kStoreCategoryName, "Failed to finalise the database header: %s", ZUtils::resultToString(resolved));
        return resolved;
    }
    return ZUtils::kSuccess;
}

void GenericDatabaseImpl::announceClosed()
{
    ZUtils::UUID id{};
    if (mObjectMessages <= 0 || ZUtils::failed(getDatabaseId(&id)))
        return;
    ZUtils::Ptr<ZMessage::MessageManager> service;
    ZUtils::Ptr<ZMessage::Message> message;
    if (!makeStoreMessage(kDatabaseClosedMessage, Database::kIID, service, message))
        return;
    if (mManager)
        mManager->disconnect(this);
    // Unlike postMessage(), this puts the database id in the fields rather than the database
    // itself, so a receiver can tell which one closed without using it.
    message->addUUIDField(kDatabaseIdField, id);
    service->send(static_cast<GenericDatabase*>(this), nullptr, message.get());
}

// --- messages ----------------------------------------------------------------------------

void GenericDatabaseImpl::postObjectMessage(uint32_t type, uint32_t oid, const ZUtils::UUID& classId)
{
    if (mObjectMessages > 0)
        postMessage(type, oid, &classId, nullptr);
}

ZUtils::Result GenericDatabaseImpl::postMessage(uint32_t type, uint32_t oid, const ZUtils::UUID* classId,
                                                const bool* modified)
{
    ZUtils::Ptr<ZMessage::MessageManager> service;
    ZUtils::Ptr<ZMessage::Message> message;
    // Without a message service there is nobody to tell, and that is not an error.
    if (!makeStoreMessage(type, Database::kIID, service, message))
        return ZUtils::kSuccess;
    message->addObjectField(kDatabaseField, static_cast<GenericDatabase*>(this));
    // The field is signed, so ids from 0x80000000 upwards arrive as negative numbers (0xFFFFFFFF
    // as -1) and have to be cast back by the receiver.
    message->addIntField(kObjectIdField, static_cast<int32_t>(oid));
    if (classId)
        message->addUUIDField(kClassIdField, *classId);
    if (modified)
        message->addBoolField(kModifiedField, *modified);
    return service->send(static_cast<GenericDatabase*>(this), nullptr, message.get());
}

// --- search and command-line use ---------------------------------------------------------

ZUtils::Result GenericDatabaseImpl::tellReceiver(ZUtils::Unknown* receiver, QueryCandidate* candidate)
{
    // A receiver may be a listener or another query; the listener interface is tried first. Either
    // way the answer tells search() whether to go on with this object, where kUndecided asks for
    // the next level.
    ZUtils::Ptr<SearchListener> listener;
    if (ZUtils::succeeded(listener.query(receiver)))
        return listener->receive(candidate);
    ZUtils::Ptr<Query> query;
    if (ZUtils::succeeded(query.query(receiver)))
        return query->match(candidate);
    return ZUtils::kNoInterface;
}

// Asks the query about the database first, then about each stored object, level by level from its
// id up to the loaded object. No match on the database ends the search; a match there accepts
// every object without asking the query again.
ZUtils::Result GenericDatabaseImpl::search(Query* query, ZUtils::Unknown* receiver)
{
    if (!query || !receiver)
        return ZUtils::kInvalidData;
    QueryCandidate candidate;
    candidate.level = kLevelDatabase;
    candidate.database = this;
    ZUtils::Result answer = query->match(&candidate);
    if (ZUtils::failed(answer))
        return answer;
    if (answer == kNoMatch)
        return ZUtils::kSuccess;
    const bool matchesAll = answer == kMatch;
    ZUtils::Ptr<EnumOID> ids;
    ZUtils::Result result = enumStoredObjects(ids.put());
    if (ZUtils::failed(result))
        return result;
    ZUtils::CFactoryManager factories;
    uint32_t oid = 0;
    uint32_t fetched = 0;
    while (ids->next(1, &oid, &fetched) == ZUtils::kSuccess && fetched == 1) {
        // The same candidate serves all objects, so what the previous one left is cleared, which
        // also releases its object.
        candidate.oid = oid;
        candidate.name = nullptr;
        candidate.classId = ZUtils::UUID{};
        candidate.classVersion = 0;
        candidate.classDescription = nullptr;
        candidate.object = nullptr;
        bool decided = matchesAll;
        // Owns the text that candidate.name points to for as long as this object is examined.
        ZUtils::String name;
        for (int32_t level = kLevelObjectId; level <= kLevelObject; ++level) {
            candidate.level = level;
            if (level == kLevelName) {
                const char* found = mNames ? mNames->getName(oid) : nullptr;
                if (found) {
                    name = ZUtils::String(found);
                    candidate.name = name.utf8();
                }
            } else if (level == kLevelClassId) {
                // Reading the class information loads the object if it is not in memory, so a
                // query that decides on id or name spares that cost. A failure here ends the whole
                // search.
                ZIO::PersistentInfo info{};
                result = getPersistentInfo(oid, &info);
                if (ZUtils::failed(result))
                    return result;
                candidate.classId = info.clsid;
                candidate.classVersion = info.version;
            } else if (level == kLevelClassDescription) {
                ZUtils::Ptr<ZUtils::ClassFactory> factory;
                // Uses the class id filled in at an earlier level. An unknown class just leaves
                // the description null.
                if (factories && ZUtils::succeeded(factories->getClassFactory(candidate.classId, factory.put())))
                    candidate.classDescription = factory.get();
            } else if (level == kLevelObject) {
                result = getObject(oid, ZUtils::Unknown::kIID, candidate.object.putVoid());
                if (ZUtils::failed(result))
                    return result;
            }
            // If the query is undecided at the id level and matches at the name level, the
            // receiver first hears of the object at the name level. If it answers kUndecided, it
            // is called again at each further level without the query being asked.
            if (!decided) {
                answer = query->match(&candidate);
                if (ZUtils::failed(answer))
                    return answer;
                if (answer == kNoMatch)
                    break;
                if (answer == kMatch)
                    decided = true;
                else
                    continue;
            }
            answer = tellReceiver(receiver, &candidate);
            if (ZUtils::failed(answer))
                return answer;
            if (answer != kUndecided)
                break;
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result GenericDatabaseImpl::apply(ZShell::Application*)
{
    // Mode and resolver are set before open(), so that the header made while opening gets this
    // resolver for its references. Without one in the options, the resolver already in place
    // stays.
    ZUtils::Result result = setMode(DatabaseDefault);
    if (ZUtils::failed(result))
        return result;
    CApplicationOptions options;
    ZUtils::Ptr<DatabaseResolver> resolver;
    if (options && ZUtils::succeeded(options->getResolver(resolver.put())) && resolver) {
        result = setResolver(resolver.get());
        if (ZUtils::failed(result))
            return result;
    }
    return open();
}

} // namespace ZStore
