/*
 * Binds path names to object ids in ordered maps, resolves them both ways and lists them. Lookup,
 * add and remove first walk the folders to the one holding the last part, then work on that
 * folder's own map. The id-to-name map is used only on the index that was called, so add and
 * remove must change both maps to keep them in step. Both announce a changed binding through the
 * database once the maps are updated.
 */
#include "MemoryIndex.h"

#include <string.h>

#include <string>
#include <vector>

#include "ListEnumerators.h"
#include "NameMessages.h"
#include "StoreLog.h"
#include "TextImpl.h"
#include "zstore/StoreResults.h"
#include "zstore/Text.h"
#include "zutils/Allocator.h"

namespace ZStore {

namespace {

const char* skipSlashes(const char* name)
{
    while (*name == '/')
        ++name;
    return name;
}

} // namespace

MemoryIndex::~MemoryIndex()
{
    // The nested indexes are held by nobody but their parent: each one's own folders
    // are taken out before it goes, so no destructor releases a chain below it.
    std::vector<ZUtils::Ptr<MemoryIndex>> going;
    // Clearing the map drops only emptied pointers, since the references have moved to the list.
    const auto takeFolders = [&going](MemoryIndex& index) {
        for (auto& node : index.mFolders)
            going.push_back(std::move(node.value));
        index.mFolders.clear();
    };
    takeFolders(*this);
    while (!going.empty()) {
        ZUtils::Ptr<MemoryIndex> folder = std::move(going.back());
        going.pop_back();
        // The folder is released at the end of this pass, when its own map is already empty, so
        // its destructor finds nothing to walk.
        takeFolders(*folder);
    }
}

MemoryIndex* MemoryIndex::folderOf(const char* name, bool make, const char** leaf)
{
    MemoryIndex* folder = this;
    const char* part = skipSlashes(name);
    // For "a//b/c" the components are "a" and "b" and the leaf is "c"; for "a/" the leaf is the
    // empty text inside folder "a".
    for (const char* slash = strchr(part, '/'); slash; slash = strchr(part, '/')) {
        const ZUtils::String component(part, static_cast<uint32_t>(slash - part), ZUtils::String::UTF8);
        ZUtils::Ptr<MemoryIndex>* nested = folder->mFolders.find(component);
        if (!nested) {
            if (!make)
                return nullptr;
            ZUtils::Ptr<MemoryIndex> created = ZUtils::make<MemoryIndex>(mDatabase);
            // Folders made earlier on the path stay in place when a later one fails.
            if (!created || !folder->mFolders.insert(component, created))
                return nullptr;
            nested = folder->mFolders.find(component);
        }
        folder = nested->get();
        part = skipSlashes(slash + 1);
    }
    *leaf = part;
    return folder;
}

ZUtils::Result MemoryIndex::getObjectLater(const char* name, const ZUtils::UUID& interfaceId, void** out,
                                           ZUtils::WorkItem** item)
{
    *item = nullptr;
    const uint32_t oid = lookup(name);
    if (oid == 0)
        return kNoSuchObject;
    return mDatabase->getObjectLater(oid, interfaceId, out, item);
}

uint32_t MemoryIndex::lookup(const char* name)
{
    if (!name)
        return 0;
    const char* leaf = nullptr;
    MemoryIndex* folder = folderOf(name, false, &leaf);
    if (!folder)
        return 0;
    const uint32_t* oid = folder->mNames.find(ZUtils::String(leaf));
    // 0 stands for an unbound name, and getObjectLater relies on that.
    return oid ? *oid : 0;
}

const char* MemoryIndex::getName(uint32_t oid)
{
    const ZUtils::String* name = mIdNames.find(oid);
    return name ? name->utf8() : nullptr;
}

void MemoryIndex::forgetName(uint32_t oid, const char* name)
{
    const ZUtils::String* known = mIdNames.find(oid);
    // With id 7 bound as "x" and then as "y", the map holds "y"; removing "x" must leave that name
    // alone.
    if (known && *known == name)
        mIdNames.remove(oid);
}

ZUtils::Result MemoryIndex::add(const char* name, uint32_t oid)
{
    if (!name)
        return ZUtils::raiseError(ZUtils::kInvalidData, "An index binds only names", storeCategory().id());
    const char* whole = skipSlashes(name);
    const char* leaf = nullptr;
    MemoryIndex* folder = folderOf(whole, true, &leaf);
    if (!folder)
        return ZUtils::kFailure;
    const ZUtils::String key(leaf);
    // Rebinding "x" from id 5 to id 7 would otherwise leave getName(5) answering "x".
    if (const uint32_t* old = folder->mNames.find(key); old && *old != oid)
        forgetName(*old, whole);
    if (!folder->mNames.set(key, oid) || !mIdNames.set(oid, ZUtils::String(whole)))
        return ZUtils::kFailure;
    sendNameChanged(mDatabase, oid);
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryIndex::remove(const char* name)
{
    if (!name)
        return ZUtils::kSuccess;
    const char* whole = skipSlashes(name);
    const char* leaf = nullptr;
    MemoryIndex* folder = folderOf(whole, false, &leaf);
    if (!folder)
        return ZUtils::raiseError(kNoSuchObject, nullptr, storeCategory().id());
    const ZUtils::String key(leaf);
    const uint32_t* bound = folder->mNames.find(key);
    // An unbound last part counts as success and sends no message, whereas a missing folder is an
    // error.
    if (!bound)
        return ZUtils::kSuccess;
    // The id is copied first because the pointer leads into the map entry removed next.
    const uint32_t oid = *bound;
    folder->mNames.remove(key);
    forgetName(oid, whole);
    sendNameChanged(mDatabase, oid);
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryIndex::enumerateNames(EnumText** out, const char* start, bool recursive)
{
    *out = nullptr;
    ZUtils::Ptr<EnumTextImpl> names = ZUtils::make<EnumTextImpl>();
    if (!names)
        return ZUtils::kFailure;
    const ZUtils::String last(start);
    // The folders still to walk, depth first: each with its component and the length
    // of its parent's prefix in `prefix`.
    struct Pending {
        MemoryIndex* folder;
        const ZUtils::String* component;
        size_t parentPrefix;
    };
    std::vector<Pending> pending{{this, nullptr, 0}};
    std::string prefix;
    std::vector<Pending> children;
    while (!pending.empty()) {
        const Pending at = pending.back();
        pending.pop_back();
        // One buffer serves the whole walk: after "a/b/", a sibling "c" with parent length 2 cuts
        // it to "a/" and makes "a/c/".
        prefix.resize(at.parentPrefix);
        if (at.component) {
            prefix += at.component->utf8();
            prefix += '/';
        }
        for (const auto& node : at.folder->mNames) {
            // Keys come in ascending order, so the first greater one ends this folder's names; its
            // nested folders are still walked.
            if (start && node.key > last)
                break;
            ZUtils::Ptr<Text> text;
            text.attach(TextImpl::create((prefix + node.key.utf8()).c_str()));
            // A text that cannot be created is left out without failing the enumeration.
            if (text)
                names->add(text.get());
        }
        if (!recursive)
            break;
        children.clear();
        for (const auto& node : at.folder->mFolders)
            children.push_back({node.value.get(), &node.key, prefix.size()});
        // The last element is taken first, so appending in reverse visits the folders in ascending
        // order.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    *out = names.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryIndex::enumerateOids(EnumOID** out)
{
    *out = nullptr;
    ZUtils::Ptr<EnumOIDImpl> ids = ZUtils::make<EnumOIDImpl>();
    if (!ids)
        return ZUtils::kFailure;
    // Only ids bound directly in this index are given, not those in nested folders; an id bound
    // under two names here is added twice.
    for (const auto& node : mNames)
        ids->add(node.value);
    *out = ids.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MemoryIndex::setReverseIndex(ReverseIndex*)
{
    return ZUtils::kNotImplemented;
}

ZUtils::Result MemoryIndex::getReverseIndex(ReverseIndex** out)
{
    *out = nullptr;
    return ZUtils::kNotImplemented;
}

} // namespace ZStore
