// The queries: and, or, not over sub-queries; class, name and interface queries;
// glob patterns over names and class names; and the compiler of query texts.
#pragma once

#include <stdint.h>

#include <vector>

#include "zstore/Query.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

// The sub-query list of and, or and not.
class CompoundQueryBase : public ZUtils::Implement<CompoundQuery> {
public:
    ZUtils::Result addQuery(Query* query) override;

protected:
    std::vector<ZUtils::Ptr<Query>> mQueries;
};

// Matches when every sub-query matches; an empty and matches nothing.
class AndQueryImpl final : public CompoundQueryBase {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
};

// Matches when a sub-query matches; an empty or matches nothing.
class OrQueryImpl final : public CompoundQueryBase {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
};

// Matches when no sub-query matches; an empty not matches everything.
class NotQueryImpl final : public CompoundQueryBase {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
};

// The object's class id (from the class level on).
class ClassQueryImpl final : public ZUtils::Implement<UUIDQuery> {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
    ZUtils::Result setUUID(const ZUtils::UUID& id) override;

private:
    ZUtils::UUID mClassId{};
};

// The object answers the interface (loads the object).
class InterfaceQueryImpl final : public ZUtils::Implement<UUIDQuery> {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
    ZUtils::Result setUUID(const ZUtils::UUID& id) override;

private:
    ZUtils::UUID mInterfaceId{};
};

// The object's name, byte for byte (an unnamed object has the empty name).
class NameQueryImpl final : public ZUtils::Implement<StringQuery> {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
    ZUtils::Result setString(const char* text) override;

private:
    ZUtils::String mName;
};

// A pattern of literal bytes, "*" (any run of bytes) and "?" (one byte) over the
// object's name, or else over its class's registered name.
class GlobQueryImpl final : public ZUtils::Implement<StringQuery> {
public:
    ZUtils::Result match(QueryCandidate* candidate) override;
    ZUtils::Result setString(const char* text) override;

    // Whether the whole text matches the pattern (backtracking over the stars).
    static bool matches(const char* pattern, const char* text);

private:
    ZUtils::String mPattern;
};

class QueryCompilerImpl final : public ZUtils::Implement<QueryCompiler> {
public:
    ZUtils::Result compile(const char* text, Query** out) override;
};

} // namespace ZStore
