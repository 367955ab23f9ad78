/*
 * Names attributes for display, stores strings through a codec and gathers the objects an entry
 * refers to. Name lookup tries the scene manager, then the symbol manager, and ends with the id in
 * hex. The reference calls are layered: an object is queried for its entry, the entry's references
 * fill a list, and the list goes into a set handed to the caller.
 */
#include "zsframework/AttributeNames.h"

#include <stdint.h>

#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/SceneMgr.h"
#include "zutils/Allocator.h"
#include "zutils/Symbol.h"

namespace ZStudio {

const char* appendSymbolName(uint32_t id, ZUtils::String& text)
{
    ZUtils::Ptr<SceneMgr> scenes;
    ZUtils::Ptr<AttrDesc> description;
    // The lookup works on a copy, so the symbol fallback below still sees the caller's id.
    uint32_t asked = id;
    if (ZUtils::succeeded(scenes.create(kSceneMgrClass)) && scenes &&
        ZUtils::succeeded(scenes->getAttrDesc(nullptr, asked, description.put())) && description) {
        text.printf("%s", description->getName());
        return text.utf8();
    }
    ZUtils::CSymbolManager symbols;
    if (symbols && id != ZUtils::kSymbolInvalid && symbols->isMapped(id)) {
        const char* name = symbols->name(id);
        // The length test keeps the pointer inside the name; a name of exactly the prefix length
        // leaves an empty string.
        if (isDrawStateSymbol(id) && symbols->nameLength(id) >= kDrawStatePrefixLength)
            name += kDrawStatePrefixLength;
        text.printf("%s", name);
        return text.utf8();
    }
    // An id of 255 gives "<unknown symbol> (ff)".
    text.printf("<unknown symbol> (%x)", id);
    return text.utf8();
}

const char* formatAttributeRef(const AttributeRef& reference, ZUtils::String& text)
{
    appendSymbolName(reference.id, text);
    if (reference.slot != -1)
        text.printf("[%d]", reference.slot);
    return text.utf8();
}

// The stored size leaves out the terminator while the data includes it, so a size of 3 goes with 4
// bytes. An empty string is a size of 0 with no "value" item.
ZUtils::Result codeString(ZIO::Codec* archive, const char* group, ZUtils::String& text)
{
    ZUtils::Result result = archive->beginGroup(group);
    if (ZUtils::failed(result))
        return result;
    if (archive->isReading()) {
        text = ZUtils::String();
        uint32_t size = 0;
        if (ZUtils::failed(result = archive->codeUInt32("size", &size)))
            return result;
        // A stored size with no room for the terminator is refused, not wrapped to 0.
        if (size == UINT32_MAX)
            return ZUtils::kInvalidData;
        if (size != 0) {
            ZUtils::Allocator* allocator = ZUtils::CAllocator::theAllocator();
            auto* bytes = static_cast<char*>(allocator->allocate(size + 1));
            if (!bytes)
                return ZUtils::kFailure;
            result = archive->codeData("value", size + 1, bytes);
            if (ZUtils::succeeded(result)) {
                // The terminator is set here whatever the archive held, since printf reads up to
                // it.
                bytes[size] = '\0';
                text.printf("%s", bytes);
            }
            // Freed before the result is tested, so a failed read doesn't leak the buffer.
            allocator->free(bytes);
            if (ZUtils::failed(result))
                return result;
        }
    } else {
        uint32_t size = text.spaceUsed();
        if (ZUtils::failed(result = archive->codeUInt32("size", &size)))
            return result;
        if (size != 0) {
            ZUtils::String copy(text);
            if (ZUtils::failed(result = archive->codeData("value", size + 1, const_cast<char*>(copy.utf8()))))
                return result;
        }
    }
    return archive->endGroup(group);
}

ZUtils::Ptr<ObjectList> collectReferencedObjects(Entry* entry)
{
    ZUtils::Ptr<ObjectList> list;
    if (ZUtils::failed(list.create(kObjectListClass)) || !list)
        return {};
    if (entry)
        entry->collectReferences(list.get(), 0);
    return list;
}

ZUtils::Result createReferencedObjectSet(Entry* entry, ObjectSet** out)
{
    *out = nullptr;
    ZUtils::Ptr<ObjectSet> set;
    if (ZUtils::failed(set.create(kObjectSetClass)) || !set)
        return ZUtils::kFailure;
    if (entry) {
        ZUtils::Ptr<ObjectList> list = collectReferencedObjects(entry);
        set->setList(list.get());
    }
    *out = set.detach();
    return ZUtils::kSuccess;
}

// An object that is null or no entry is not an error: the answer is success with a null out, so
// callers must test out as well.
ZUtils::Result referencedObjectsOfEntry(ZUtils::Unknown* object, ZUtils::Unknown** out)
{
    *out = nullptr;
    ZUtils::Ptr<Entry> entry;
    if (!object || ZUtils::failed(entry.query(object)))
        return ZUtils::kSuccess;
    ZUtils::Ptr<ObjectSet> set;
    const ZUtils::Result result = createReferencedObjectSet(entry.get(), set.put());
    *out = set.detach();
    return result;
}

ZUtils::Result notifyObjectChanged(EntryManager* manager, Entry* entry, ZUtils::Unknown* argument)
{
    return manager ? manager->notifyEntry(kEntryChangedMessage, entry, argument) : ZUtils::kInvalidData;
}

} // namespace ZStudio
