// The editor host's object lists and sets of entries, made by class id: an editor
// fills a list (each entry with a flag word, 1 for an entry the object refers to) and
// hands it out in a set, which shows the list it was given (the handlers' referenced
// objects, the selected entries of a command's context).
//
//     ZUtils::Ptr<ZStudio::ObjectList> list(ZStudio::kObjectListClass);
//     ZUtils::Ptr<ZStudio::ObjectSet> set(ZStudio::kObjectSetClass);
//     list->add(entry, 1);
//     set->setList(list.get());
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;

// Entries in the order they were added, each listed once and held with a reference.
class ObjectList : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectList, ZUtils::Unknown, "{BA949DF1-95B5-11D8-B8B8-000BDB994A6C}");
    // Adds the entry with the flags; an entry already listed keeps its place and takes
    // the new flags. 0x80000003 for null.
    virtual ZUtils::Result add(Entry* entry, uint32_t flags) = 0;
    virtual uint32_t getCount() = 0;
    // The entry at the index, with a reference, and its flags; 0x80000003 out of range.
    virtual ZUtils::Result get(uint32_t index, Entry** out, uint32_t* flags) = 0;
    virtual bool contains(Entry* entry) = 0;
};
inline constexpr ZUtils::UUID kObjectListClass = ZUtils::UUID::literal("{C6C5E82E-8480-11D8-80D0-000D6104A52E}");

// What a set shows is the list it was given, as the list is now (empty without one).
class ObjectSet : public ZUtils::Unknown {
public:
    Z_INTERFACE(ObjectSet, ZUtils::Unknown, "{BA949DF2-95B5-11D8-B8B8-000BDB994A6C}");
    // The set holds the list (null: none).
    virtual ZUtils::Result setList(ObjectList* list) = 0;
    // The list, with a reference; null when it has none.
    virtual ZUtils::Result getList(ObjectList** out) = 0;
    virtual uint32_t getCount() = 0;
    // The entry at the index, with a reference; 0x80000003 out of range.
    virtual ZUtils::Result getEntry(uint32_t index, Entry** out) = 0;
};
inline constexpr ZUtils::UUID kObjectSetClass = ZUtils::UUID::literal("{E890C9FA-9845-11D8-80D0-000D6104A52E}");

} // namespace ZStudio
