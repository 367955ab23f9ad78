#include "QueryImpl.h"

#include <string.h>

#include <string>

#include "zutils/Allocator.h"
#include "zutils/ClassFactory.h"

namespace ZStore {

namespace {

// Asks the sub-queries in order. A failure is returned at once, as is `decisive`;
// otherwise kUndecided when one could not tell yet, else `otherwise`.
ZUtils::Result combine(const std::vector<ZUtils::Ptr<Query>>& queries, QueryCandidate* candidate,
                       ZUtils::Result decisive, ZUtils::Result decisiveAnswer, ZUtils::Result otherwise)
{
    bool undecided = false;
    for (const auto& query : queries) {
        const ZUtils::Result answer = query->match(candidate);
        if (ZUtils::failed(answer))
            return answer;
        if (answer == decisive)
            return decisiveAnswer;
        if (answer != kMatch && answer != kNoMatch)
            undecided = true;
    }
    return undecided ? kUndecided : otherwise;
}

} // namespace

ZUtils::Result CompoundQueryBase::addQuery(Query* query)
{
    mQueries.emplace_back(query);
    return ZUtils::kSuccess;
}

ZUtils::Result AndQueryImpl::match(QueryCandidate* candidate)
{
    if (mQueries.empty())
        return kNoMatch;
    return combine(mQueries, candidate, kNoMatch, kNoMatch, kMatch);
}

ZUtils::Result OrQueryImpl::match(QueryCandidate* candidate)
{
    if (mQueries.empty())
        return kNoMatch;
    return combine(mQueries, candidate, kMatch, kMatch, kNoMatch);
}

ZUtils::Result NotQueryImpl::match(QueryCandidate* candidate)
{
    if (mQueries.empty())
        return kMatch;
    return combine(mQueries, candidate, kMatch, kNoMatch, kMatch);
}

ZUtils::Result ClassQueryImpl::match(QueryCandidate* candidate)
{
    if (candidate->level < kLevelClassId)
        return kUndecided;
    return candidate->classId == mClassId ? kMatch : kNoMatch;
}

ZUtils::Result ClassQueryImpl::setUUID(const ZUtils::UUID& id)
{
    mClassId = id;
    return ZUtils::kSuccess;
}

ZUtils::Result InterfaceQueryImpl::match(QueryCandidate* candidate)
{
    if (candidate->level < kLevelObject)
        return kUndecided;
    if (!candidate->object)
        return kNoMatch;
    ZUtils::Ptr<ZUtils::Unknown> answered;
    return ZUtils::succeeded(candidate->object->queryInterface(mInterfaceId, answered.putVoid())) ? kMatch : kNoMatch;
}

ZUtils::Result InterfaceQueryImpl::setUUID(const ZUtils::UUID& id)
{
    mInterfaceId = id;
    return ZUtils::kSuccess;
}

ZUtils::Result NameQueryImpl::match(QueryCandidate* candidate)
{
    if (candidate->level < kLevelName)
        return kUndecided;
    return strcmp(candidate->name ? candidate->name : "", mName.utf8()) == 0 ? kMatch : kNoMatch;
}

ZUtils::Result NameQueryImpl::setString(const char* text)
{
    mName = ZUtils::String(text ? text : "");
    return ZUtils::kSuccess;
}

bool GlobQueryImpl::matches(const char* pattern, const char* text)
{
    // On a mismatch the last star takes one more byte and the match goes on from there.
    const char* star = nullptr;
    const char* starText = nullptr;
    while (*text) {
        if (*pattern == '*') {
            star = pattern++;
            starText = text;
        } else if (*pattern == '?' || (*pattern && *pattern == *text)) {
            ++pattern;
            ++text;
        } else if (star) {
            pattern = star + 1;
            text = ++starText;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

ZUtils::Result GlobQueryImpl::match(QueryCandidate* candidate)
{
    if (candidate->level < kLevelName)
        return kUndecided;
    if (matches(mPattern.utf8(), candidate->name ? candidate->name : ""))
        return kMatch;
    if (candidate->level < kLevelClassDescription)
        return kUndecided;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (!candidate->classDescription || ZUtils::failed(factory.query(candidate->classDescription.get())))
        return kNoMatch;
    return matches(mPattern.utf8(), factory->className()) ? kMatch : kNoMatch;
}

ZUtils::Result GlobQueryImpl::setString(const char* text)
{
    mPattern = ZUtils::String(text ? text : "");
    return ZUtils::kSuccess;
}

// --- the compiler ------------------------------------------------------------------------

namespace {

class Parser {
public:
    explicit Parser(const char* text) : mAt(text) {}

    // Adds the terms up to the end of the text (top level) or up to the ")" of a group.
    ZUtils::Result terms(CompoundQuery* into, bool inGroup)
    {
        for (;;) {
            skipSpaces();
            if (*mAt == '\0')
                return inGroup ? ZUtils::kInvalidData : ZUtils::kSuccess;
            if (*mAt == ')') {
                if (!inGroup)
                    return ZUtils::kInvalidData;
                ++mAt;
                return ZUtils::kSuccess;
            }
            ZUtils::Ptr<Query> term;
            ZUtils::Result result = *mAt == '(' ? group(term) : word(term);
            if (ZUtils::failed(result))
                return result;
            into->addQuery(term.get());
        }
    }

private:
    void skipSpaces()
    {
        while (*mAt == ' ')
            ++mAt;
    }

    std::string token()
    {
        const char* start = mAt;
        while (*mAt && *mAt != ' ' && *mAt != '(' && *mAt != ')')
            ++mAt;
        return std::string(start, mAt);
    }

    ZUtils::Result word(ZUtils::Ptr<Query>& out)
    {
        ZUtils::Ptr<StringQuery> glob = ZUtils::make<GlobQueryImpl>();
        glob->setString(token().c_str());
        out = glob.get();
        return ZUtils::kSuccess;
    }

    ZUtils::Result group(ZUtils::Ptr<Query>& out)
    {
        ++mAt; // "("
        skipSpaces();
        const std::string keyword = token();
        ZUtils::Ptr<CompoundQuery> compound;
        if (keyword == "any" || keyword == "or")
            compound = ZUtils::make<OrQueryImpl>();
        else if (keyword == "all" || keyword == "and")
            compound = ZUtils::make<AndQueryImpl>();
        else if (keyword == "none" || keyword == "not")
            compound = ZUtils::make<NotQueryImpl>();
        else
            return ZUtils::kInvalidData;
        ZUtils::Result result = terms(compound.get(), true);
        if (ZUtils::failed(result))
            return result;
        out = compound.get();
        return ZUtils::kSuccess;
    }

    const char* mAt;
};

} // namespace

ZUtils::Result QueryCompilerImpl::compile(const char* text, Query** out)
{
    *out = nullptr;
    ZUtils::Ptr<CompoundQuery> top = ZUtils::make<OrQueryImpl>();
    Parser parser(text ? text : "");
    ZUtils::Result result = parser.terms(top.get(), false);
    if (ZUtils::failed(result))
        return result;
    *out = top.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStore
