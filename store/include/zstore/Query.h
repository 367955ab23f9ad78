// Queries over the objects of databases, and what can be searched with them.
//
//     ZUtils::Ptr<ZStore::QueryCompiler> compiler;
//     compiler.create(ZStore::CQueryCompiler::kCLSID);
//     ZUtils::Ptr<ZStore::Query> query;
//     compiler->compile("(all Earth* (not *_old))", query.put());
//     ZUtils::Ptr<ZStore::Searchable> searchable;
//     searchable.query(database);
//     searchable->search(query.get(), receiver);
//
// A search fills a QueryCandidate level by level, each level costlier than the one
// before (1 database, 2 object id, 3 name, 4 class id, 5 class description, 6 the
// loaded object), and asks the query at each level. A query answers kMatch,
// kNoMatch, kUndecided (ask again at the next level) or a failure, which ends the
// search. A matching candidate goes to the search's receiver (a SearchListener, or another Query).
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/Unknown.h"

namespace ZStore {

class Database;

// What a search knows about one object.
struct QueryCandidate {
    int32_t level = 0;
    Database* database = nullptr;
    uint32_t oid = 0;
    // The object's name in its database's name index; null when it has none.
    const char* name = nullptr;
    ZUtils::UUID classId{};
    uint32_t classVersion = 0;
    // The class factory of the class id (a ZUtils::ClassFactoryExt), when known.
    ZUtils::Ptr<ZUtils::Unknown> classDescription;
    ZUtils::Ptr<ZUtils::Unknown> object;
};

// The candidate's levels.
enum QueryLevel : int32_t {
    kLevelDatabase = 1,
    kLevelObjectId = 2,
    kLevelName = 3,
    kLevelClassId = 4,
    kLevelClassDescription = 5,
    kLevelObject = 6,
};

// A query's answers besides failures.
inline constexpr ZUtils::Result kMatch = 0;
inline constexpr ZUtils::Result kNoMatch = 1;
inline constexpr ZUtils::Result kUndecided = ZUtils::kWorkNotFinished;

class Query : public ZUtils::Unknown {
public:
    Z_INTERFACE(Query, ZUtils::Unknown, "{5FFEBE71-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result match(QueryCandidate* candidate) = 0;
};

// And, or, not: a query over a list of sub-queries.
class CompoundQuery : public Query {
public:
    Z_INTERFACE(CompoundQuery, Query, "{5FFEBE72-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result addQuery(Query* query) = 0;
};

// Name and glob queries.
class StringQuery : public Query {
public:
    Z_INTERFACE(StringQuery, Query, "{5FFEBE73-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result setString(const char* text) = 0;
};

// Class and interface queries.
class UUIDQuery : public Query {
public:
    Z_INTERFACE(UUIDQuery, Query, "{5FFEBE74-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result setUUID(const ZUtils::UUID& id) = 0;
};

// Turns a query text into a query: words are glob patterns over names and class
// names, "(any ...)"/"(or ...)", "(all ...)"/"(and ...)" and "(none ...)"/"(not ...)"
// group terms; the top level is an or of its terms. kInvalidData for unbalanced
// parentheses or an unknown keyword.
class QueryCompiler : public ZUtils::Unknown {
public:
    Z_INTERFACE(QueryCompiler, ZUtils::Unknown, "{5FFEBE7C-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result compile(const char* text, Query** out) = 0;
};

// Takes the candidates a search found: kUndecided asks for the next level of the
// same candidate, any other success moves on to the next object, a failure ends
// the search.
class SearchListener : public ZUtils::Unknown {
public:
    Z_INTERFACE(SearchListener, ZUtils::Unknown, "{5FFEBE7B-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result receive(QueryCandidate* candidate) = 0;
};

// Databases and the database manager.
class Searchable : public ZUtils::Unknown {
public:
    Z_INTERFACE(Searchable, ZUtils::Unknown, "{5FFEBE70-8586-11D9-9561-000BDB994A6C}");

    virtual ZUtils::Result search(Query* query, ZUtils::Unknown* receiver) = 0;
};

struct CAndQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE75-8586-11D9-9561-000BDB994A6C}");
};
struct COrQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE76-8586-11D9-9561-000BDB994A6C}");
};
struct CNotQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE77-8586-11D9-9561-000BDB994A6C}");
};
struct CClassQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE78-8586-11D9-9561-000BDB994A6C}");
};
struct CNameQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE79-8586-11D9-9561-000BDB994A6C}");
};
struct CInterfaceQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE7A-8586-11D9-9561-000BDB994A6C}");
};
struct CGlobQuery {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE7E-8586-11D9-9561-000BDB994A6C}");
};
struct CQueryCompiler {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{5FFEBE7D-8586-11D9-9561-000BDB994A6C}");
};

} // namespace ZStore
