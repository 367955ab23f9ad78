// Entry queries: how the editing tools and the editor host select entries. A query
// tells whether it accepts an entry and hands out an iterator over the entries of a
// source (the host's entry repository) that it accepts; a filter query narrows the
// entries of its input query by a test of its own, a sort query orders them, a combine
// query joins several queries. The host's interface retrieve query (ObjectFilter,
// kObjectFilterClass) is the innermost query: it takes the entries of the source whose
// object answers an interface.
//
//     ZUtils::Ptr<ZStudio::ObjectFilter> media(ZStudio::kObjectFilterClass);
//     media->setInterfaceId(ZIO::MediaObject::kIID);
//     media->setFlags(0);                              // stored entries only
//     ZUtils::Ptr<ZStudio::EntryIterator> entries;
//     media->iterate(repository, entries.put());
//     ZUtils::Ptr<ZStudio::Entry> entry;
//     while (entries->next(entry.put()) == ZUtils::kSuccess)
//         ...
//
// Queries the tools keep in the project archive answer Persistable (HostArchive.h).
#pragma once

#include <stdint.h>

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStudio {

class Entry;
class EntryIterator;
class FilterQuery;

// A set of entries that hands out iterators.
class EntryRepository : public ZUtils::Unknown {
public:
    Z_INTERFACE(EntryRepository, ZUtils::Unknown, "{9B29172C-D1C7-4285-AF00-19134B9CE8DF}");
    // A new iterator over the entries the filter's test passes (every entry for a null
    // filter), with a reference.
    virtual ZUtils::Result iterate(FilterQuery* filter, EntryIterator** out) = 0;
};

class EntryIterator : public EntryRepository {
public:
    Z_INTERFACE(EntryIterator, EntryRepository, "{E2606B7F-4F25-4676-BC53-6EBDD9EB4709}");
    // Back to the first entry.
    virtual ZUtils::Result reset() = 0;
    // 0 with the next entry (with a reference), 1 past the last one (out null).
    virtual ZUtils::Result next(Entry** out) = 0;
    // A new iterator over the same entries, with a reference.
    virtual ZUtils::Result clone(EntryIterator** out) = 0;
};

class Query : public ZUtils::Unknown {
public:
    Z_INTERFACE(Query, ZUtils::Unknown, "{BA949DF3-95B5-11D8-B8B8-000BDB994A6C}");
    // A new iterator over the source's entries that the query accepts (the source is
    // handed to the host's queries untouched; null when there is none).
    virtual ZUtils::Result iterate(EntryRepository* source, EntryIterator** out) = 0;
    // A new query with the same settings, with a reference.
    virtual ZUtils::Result clone(Query** out) = 0;
    virtual bool isEqual(Query* other) = 0;
    virtual bool accepts(Entry* entry) = 0;
};

// Flag bit of a filter query: its test passes what it would refuse, and refuses the rest.
inline constexpr uint32_t kFilterInverted = 0x80;

class FilterQuery : public Query {
public:
    Z_INTERFACE(FilterQuery, Query, "{BA949DFD-95B5-11D8-B8B8-000BDB994A6C}");
    // The filter's own predicate alone (inversion applied, the input query not asked).
    virtual bool test(Entry* entry) = 0;
    // The input query with a reference (null: none); 0.
    virtual ZUtils::Result getInputQuery(Query** out) = 0;
    // Held (null: none); 0.
    virtual ZUtils::Result setInputQuery(Query* query) = 0;
    virtual uint32_t getFlags() = 0;
    virtual ZUtils::Result setFlags(uint32_t flags) = 0;
};

// A query of the entries whose object is a media object of a MIME type that begins
// with a prefix.
class MediaQuery : public Query {
public:
    Z_INTERFACE(MediaQuery, Query, "{49291560-75E6-11DD-A3EA-00FFF7E4FA55}");
    virtual const char* getMimeType() = 0;
    virtual ZUtils::Result setMimeType(const char* prefix) = 0;
};

// Flag bits of a retrieve query: entries that no database stores are taken too;
// entries that a database stores are left out.
inline constexpr uint32_t kRetrieveUnstored = 0x1;
inline constexpr uint32_t kRetrieveNoStored = 0x2;

class RetrieveQuery : public Query {
public:
    Z_INTERFACE(RetrieveQuery, Query, "{BA949DF7-95B5-11D8-B8B8-000BDB994A6C}");
    virtual uint32_t getFlags() = 0;
    virtual ZUtils::Result setFlags(uint32_t flags) = 0;
    // The reference object with a reference (null: none); 0. With one, only entries
    // whose database gives that very object (EntryDatabase::getReference) are taken.
    virtual ZUtils::Result getReference(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setReference(ZUtils::Unknown* object) = 0;
};

// The entries of the input query in the order of the query's compare.
class SortQuery : public Query {
public:
    Z_INTERFACE_WITHOUT_ID(SortQuery, Query);
    virtual ZUtils::Result getInputQuery(Query** out) = 0;
    virtual ZUtils::Result setInputQuery(Query* query) = 0;
    virtual bool isAscending() = 0;
    virtual ZUtils::Result setAscending(bool ascending) = 0;
    // Negative, zero or positive.
    virtual int32_t compare(Entry* first, Entry* second) = 0;
};

// A query over several input queries, held once each in the order they were added.
class CombineQuery : public Query {
public:
    Z_INTERFACE_WITHOUT_ID(CombineQuery, Query);
    virtual uint32_t getInputQueryCount() = 0;
    // With a reference; 0x80000003 raised for an index at or beyond the count.
    virtual ZUtils::Result getInputQuery(uint32_t index, Query** out) = 0;
    // 0x80000003 raised for null; a query held already is not added again; 0.
    virtual ZUtils::Result addInputQuery(Query* query) = 0;
    // 0x80000003 raised for null; nothing happens for one not held; 0.
    virtual ZUtils::Result removeInputQuery(Query* query) = 0;
    virtual ZUtils::Result removeInputQueryAt(uint32_t index) = 0;
};

class EntryDatabase;

// The host's open databases by database id.
class DatabaseService : public ZUtils::Unknown {
public:
    Z_INTERFACE(DatabaseService, ZUtils::Unknown, "{8270BF1B-3BA8-11D8-9096-000272401E4F}");
    // The open database of that id, with a reference; kFailure (out null) when none is.
    virtual ZUtils::Result openDatabase(const ZUtils::UUID& databaseId, EntryDatabase** out) = 0;
};
inline constexpr ZUtils::UUID kDatabaseServiceClass = ZUtils::UUID::literal("{8270BF1C-3BA8-11D8-9096-000272401E4F}");

// A flag of EntryManager::findStoredEntry: make the entry of a stored object that has
// none yet.
inline constexpr uint32_t kCreateMissingEntry = 0x1;

} // namespace ZStudio
