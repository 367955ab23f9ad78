/*
 * Binds names to object ids in a tree, and treats a name with text after its first "/" as a path
 * into a nested index. Each level resolves one component and passes the rest to the nested index
 * through the Index interface, so deep paths recurse from index to index. Adding creates a missing
 * nested index, while lookup and removal fall back to the whole name as a plain key. When a
 * reverse index is attached, changes made through this index are mirrored there, and getName then
 * answers from it instead of searching the tree.
 */
#include "IndexImpl.h"

#include <string.h>

#include "IndexEnum.h"
#include "NameMessages.h"
#include "StoreLog.h"
#include "zio/StoredVersion.h"
#include "zstore/Storable.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

constexpr uint32_t kIndexRootFlags = 1;
// Deeper than any tree of 32-bit object ids can grow: a damaged tree that loops
// stops the search for a name here.
constexpr uint32_t kMaxDepth = 16;

} // namespace

// A name split for the path rules: leading "/" characters skipped, then the first
// component up to the first "/", and the rest after it.
struct IndexImpl::Path {
    // For "//a/b/c" trimmed is "a/b/c", the component is "a" and the rest is "b/c". The pointers
    // refer to the caller's text, which must outlive the Path.
    explicit Path(const char* name) : whole(name), trimmed(name)
    {
        while (*trimmed == '/')
            ++trimmed;
        slash = strchr(trimmed, '/');
    }

    // A "/" followed by more text: the component names a nested index.
    bool nested() const { return slash && slash[1]; }
    // The name ends at its first "/".
    bool folder() const { return slash && !slash[1]; }
    // Valid only when nested() or folder() holds, since slash is null for a name without a
    // separator.
    uint32_t componentLength() const { return static_cast<uint32_t>(slash - trimmed); }
    NameProbe component() const { return {trimmed, componentLength()}; }
    // The slash directly follows the component in the text, so one more character gives the key
    // "a/" without a copy.
    NameProbe componentWithSlash() const { return {trimmed, componentLength() + 1}; }
    const char* rest() const { return slash + 1; }

    const char* whole;
    const char* trimmed;
    const char* slash;
};

// mTree is built from mDatabase, so mDatabase has to be declared before it in the class. It can be
// null, which the methods that need it test for.
IndexImpl::IndexImpl(ZUtils::Unknown* outer)
    : IndexBase(outer), mDatabase(holdingDatabase(outer)), mTree(mDatabase, static_cast<Index*>(this))
{}

ZUtils::Result IndexImpl::getObjectLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                         ZUtils::WorkItem** item)
{
    *item = nullptr;
    // The name is resolved now and only the object's retrieval is left to the work item. Id 0
    // stands for "not bound" throughout, so a key holding 0 counts as absent.
    const uint32_t oid = lookup(name);
    if (oid == 0)
        return kNoSuchObject;
    if (!mDatabase)
        return ZUtils::kFailure;
    return mDatabase->getObjectLater(oid, interfaceId, out, item);
}

uint32_t IndexImpl::lookup(const char* name)
{
    if (!name)
        return 0;
    const Path path(name);
    if (path.nested()) {
        ZUtils::Ptr<Index> nested;
        // Once a nested index is found its answer is final, even 0. The flat key is tried only
        // when there is none or it could not be fetched.
        if (ZUtils::succeeded(findNested(path, nested, nullptr)) && nested)
            return nested->lookup(path.rest());
    } else if (path.folder()) {
        // "a/" gives the id bound to "a" if that is an index; otherwise the key "a/" itself is
        // looked up below.
        const uint32_t oid = findFlat(path.component());
        ZUtils::Ptr<Index> index;
        if (oid && ZUtils::succeeded(fetchIndex(oid, index)))
            return oid;
    }
    return findFlat(NameProbe::of(name));
}

uint32_t IndexImpl::findFlat(const NameProbe& probe)
{
    NameTree::Cursor cursor;
    if (ZUtils::failed(mTree.find(cursor, probe)))
        return 0;
    const NameTree::Level& level = NameTree::current(cursor);
    return level.page->value[level.position];
}

ZUtils::Result IndexImpl::fetchIndex(uint32_t oid, ZUtils::Ptr<Index>& index)
{
    return mTree.fetch(oid, Index::kIID, index.putVoid());
}

// Tries the key "a/" before "a". Success with an empty `nested` means that no index is there,
// which is different from a failure to find out.
ZUtils::Result IndexImpl::findNested(const Path& path, ZUtils::Ptr<Index>& nested, bool* slashKeyNotIndex)
{
    nested = nullptr;
    if (const uint32_t oid = findFlat(path.componentWithSlash())) {
        ZUtils::Result result = fetchIndex(oid, nested);
        if (ZUtils::succeeded(result))
            return result;
        // Only kNoInterface proves that the object is not an index. Other failures go up, so that
        // addNested does not create a new index in place of one that merely failed to load.
        if (result != ZUtils::kNoInterface)
            return result;
        // Adding stops here, because the key "a/" is taken. Callers that pass null go on to try
        // "a".
        if (slashKeyNotIndex) {
            *slashKeyNotIndex = true;
            return ZUtils::kSuccess;
        }
    }
    if (const uint32_t oid = findFlat(path.component())) {
        ZUtils::Result result = fetchIndex(oid, nested);
        if (ZUtils::succeeded(result) || result != ZUtils::kNoInterface)
            return result;
    }
    nested = nullptr;
    return ZUtils::kSuccess;
}

// Without a reverse index only this index's own keys are searched, and the text returned lives in
// mNameScratch until a later search overwrites it.
const char* IndexImpl::getName(uint32_t oid)
{
    if (mReverse)
        return mReverse->getName(oid);
    if (mTree.empty())
        return nullptr;
    NameTree::Level root;
    if (ZUtils::failed(mTree.rootLevel(root)) || !searchName(root, oid, 0))
        return nullptr;
    return mNameScratch.utf8();
}

// Pages are ordered by name, not by id, so the search may have to read the whole tree. Each page's
// own entries are compared before its children are fetched.
bool IndexImpl::searchName(const NameTree::Level& level, uint32_t oid, uint32_t depth)
{
    const IndexNode& page = *level.page;
    for (uint32_t i = 0; i < page.count; ++i) {
        if (page.value[i] == oid) {
            mNameScratch = page.key[i];
            return true;
        }
    }
    if (page.isLeaf() || depth >= kMaxDepth)
        return false;
    // A page with count keys has count + 1 children, hence the inclusive bound.
    for (uint32_t i = 0; i <= page.count; ++i) {
        NameTree::Level child;
        if (ZUtils::failed(mTree.fetchPage(page.child[i], child)))
            return false;
        if (searchName(child, oid, depth + 1))
            return true;
    }
    return false;
}

ZUtils::Result IndexImpl::add(const char* name, uint32_t oid)
{
    if (!name)
        return ZUtils::raiseError(ZUtils::kInvalidData, "An index binds only names", storeCategory().id());
    const Path path(name);
    // "a/" has no text after the slash, so it is bound here as a plain key, slash included.
    if (path.nested())
        return addNested(path, oid);
    return addFlat(NameProbe::of(name), oid);
}

ZUtils::Result IndexImpl::addNested(const Path& path, uint32_t oid)
{
    ZUtils::Ptr<Index> nested;
    bool slashKeyNotIndex = false;
    ZUtils::Result result = findNested(path, nested, &slashKeyNotIndex);
    if (ZUtils::failed(result))
        return result;
    if (slashKeyNotIndex) {
        ZUtils::String component(path.trimmed, path.componentLength() + 1, ZUtils::String::UTF8);
        // The error is raised for the record but its result is not returned: the whole path is
        // then bound as one flat key.
        ZUtils::raiseErrorf(ZUtils::kFailure, storeCategory().id(), "In trying to find %s, %s is not an Index object",
                            path.trimmed, component.utf8());
        return addFlat(NameProbe::of(path.whole), oid);
    }
    if (!nested) {
        result = createNested(path, nested);
        if (ZUtils::failed(result))
            return result;
    }
    // The binding replaced matters only to the reverse index.
    if (!mReverse)
        return nested->add(path.rest(), oid);
    // The old id has to be read before add replaces it.
    const uint32_t old = nested->lookup(path.rest());
    result = nested->add(path.rest(), oid);
    if (ZUtils::failed(result))
        return result;
    // Dropping comes before adding: if old and new ids are equal, the opposite order would remove
    // the fresh entry.
    if (old) {
        result = dropReverse(old);
        if (ZUtils::failed(result))
            return result;
    }
    return mReverse->add(oid, path.trimmed);
}

ZUtils::Result IndexImpl::createNested(const Path& path, ZUtils::Ptr<Index>& nested)
{
    if (!mDatabase)
        return ZUtils::kFailure;
    ZUtils::Result result = mDatabase->createObject(0, nullptr, CIndex::kCLSID, Index::kIID, nested.putVoid());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<Storable> stored;
    result = stored.query(nested.get());
    if (ZUtils::failed(result))
        return result;
    // The new index is bound under "a/", the key that findNested tries first.
    const NameProbe key = path.componentWithSlash();
    NameTree::Cursor cursor;
    result = mTree.find(cursor, key);
    if (result == kNoSuchObject) {
        result = mTree.insert(key, stored->getOid());
    } else if (ZUtils::succeeded(result)) {
        // A key bound to no object at all is given the new index.
        const NameTree::Level& level = NameTree::current(cursor);
        // findFlat reports a key holding 0 as absent, so such a key can already exist here. It is
        // overwritten in place instead of inserted a second time.
        level.page->value[level.position] = stored->getOid();
        NameTree::markModified(level.object.get());
    }
    if (ZUtils::failed(result) || !mReverse)
        return result;
    return mReverse->add(stored->getOid(), NameTreeTraits::makeKey(key).utf8());
}

ZUtils::Result IndexImpl::addFlat(const NameProbe& probe, uint32_t oid)
{
    NameTree::Cursor cursor;
    ZUtils::Result result = mTree.find(cursor, probe);
    if (result == kNoSuchObject) {
        // The cursor left by the failed find is tried as the insertion point; if the entry cannot
        // go in there, the full insert takes over.
        result = mTree.insertAtCursor(cursor, probe, oid) ? ZUtils::kSuccess : mTree.insert(probe, oid);
        if (ZUtils::failed(result) || !mReverse)
            return result;
        return mReverse->add(oid, NameTreeTraits::makeKey(probe).utf8());
    }
    if (ZUtils::failed(result))
        return result;
    const NameTree::Level& level = NameTree::current(cursor);
    const uint32_t old = level.page->value[level.position];
    if (old != oid) {
        // The reverse index is updated first, so a failure there returns before the page is
        // changed.
        if (mReverse) {
            result = dropReverse(old);
            if (ZUtils::succeeded(result))
                result = mReverse->add(oid, NameTreeTraits::makeKey(probe).utf8());
            if (ZUtils::failed(result))
                return result;
        }
        level.page->value[level.position] = oid;
        NameTree::markModified(level.object.get());
    }
    sendNameChanged(mDatabase, oid);
    return ZUtils::kSuccess;
}

// An id that the reverse index does not know is not an error, so callers need not check first.
ZUtils::Result IndexImpl::dropReverse(uint32_t oid)
{
    if (!mReverse)
        return ZUtils::kSuccess;
    ZUtils::Result result = mReverse->remove(oid);
    return result == kNoSuchObject ? ZUtils::kSuccess : result;
}

ZUtils::Result IndexImpl::remove(const char* name)
{
    if (!name || mTree.empty())
        return ZUtils::kFalse;
    const Path path(name);
    if (path.nested()) {
        ZUtils::Ptr<Index> nested;
        if (ZUtils::succeeded(findNested(path, nested, nullptr)) && nested) {
            // The id is fetched while the name is still bound; after the removal it could not be
            // looked up.
            const uint32_t oid = nested->lookup(path.rest());
            ZUtils::Result result = nested->remove(path.rest());
            if (ZUtils::succeeded(result) && oid)
                dropReverse(oid);
            return result;
        }
    }
    NameTree::Cursor cursor;
    ZUtils::Result result = mTree.find(cursor, NameProbe::of(name));
    if (result == kNoSuchObject)
        return ZUtils::kFalse;
    if (ZUtils::failed(result))
        return result;
    const NameTree::Level& level = NameTree::current(cursor);
    // The id is copied out before removeAt changes the page. A name such as "a/" removes exactly
    // that key, without lookup's detour to "a".
    const uint32_t oid = level.page->value[level.position];
    result = dropReverse(oid);
    if (ZUtils::failed(result))
        return result;
    sendNameChanged(mDatabase, oid);
    return mTree.removeAt(cursor);
}

ZUtils::Result IndexImpl::enumerateNames(EnumText** out, const char* start, bool recursive)
{
    *out = nullptr;
    ZUtils::Ptr<IndexEnum> names;
    ZUtils::Result result = IndexEnum::create(this, start, recursive, names.put());
    if (ZUtils::succeeded(result))
        *out = names.detach();
    return result;
}

ZUtils::Result IndexImpl::enumerateOids(EnumOID** out)
{
    *out = nullptr;
    ZUtils::Ptr<IndexEnum> ids;
    ZUtils::Result result = IndexEnum::create(this, nullptr, false, ids.put());
    if (ZUtils::succeeded(result))
        *out = ids.detach();
    return result;
}

ZUtils::Result IndexImpl::setReverseIndex(ReverseIndex* reverse)
{
    // Bindings made earlier would have no reverse entries, and getName would miss them because it
    // relies on the reverse index alone once one is set.
    if (!mTree.empty())
        return ZUtils::raiseError(ZUtils::kInvalidData, "Can't call Index::setReverseIndex on an active index",
                                  storeCategory().id());
    mReverse.reset(reverse);
    return ZUtils::kSuccess;
}

ZUtils::Result IndexImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZUtils::kFailure;
    ZUtils::Result result =
        codec->codeObject("root", nullptr, ZIO::Persistent::kIID, mTree.root().address(), kIndexRootFlags);
    if (ZUtils::succeeded(result))
        result = codec->codeObject("revIndex", nullptr, ReverseIndex::kIID, mReverse.address(), kIndexRootFlags);
    // Any code that is not a failure is reduced to plain kSuccess.
    return ZUtils::failed(result) ? result : ZUtils::kSuccess;
}

} // namespace ZStore
