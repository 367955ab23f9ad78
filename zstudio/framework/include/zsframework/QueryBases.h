// The shared parts of the entry queries (zsdescriptions/HostQueries.h) and of the
// iterators they hand out. A concrete query embeds the base of its kind, names itself
// as the base's outer query, forwards its operations to it and codes the base's group
// in its persist; a persistent query class derives from PersistableBase, which answers
// Persistable with the class id and version 1:
//
//     class WideFilter final : public ZStudio::PersistableBase<ZStudio::FilterQuery> {
//     public:
//         WideFilter() : PersistableBase(kWideFilterClass) {}
//         bool test(ZStudio::Entry* entry) override { ... kFilterInverted ... }
//         bool accepts(ZStudio::Entry* entry) override { return mBase.accepts(entry); }
//         ...
//         ZUtils::Result persistFields(ZIO::Codec* archive) override { return mBase.persist(archive); }
//     private:
//         ZStudio::FilterQueryImplBase mBase{this};
//     };
//
// Every group is stored with "version" first; a version newer than the base's is
// logged ("Cannot restore filterQuery version ...") and refused with kFailure.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostQueries.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZStudio {

// Logs "Version %d not supported" and answers kFailure for a version other than 1.
ZUtils::Result checkQueryVersion(uint32_t version);

// The clone of a query made of a base: a new Q given a copy of `base`'s state (its
// input queries, flags or order); kFailure when no Q can be made.
template <class Q, class Base, class I>
ZUtils::Result cloneWithBase(Base& base, I** out)
{
    ZUtils::Ptr<Q> copy = ZUtils::make<Q>();
    if (copy)
        base.copyTo(copy.get());
    *out = copy.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// A component answering the interfaces I and Persistable, stored under `classId` at
// version 1; persist refuses any other version before persistFields codes anything.
// It answers ZIO::Persistent the same way, so that a query holding another codes it as
// an object of the archive.
template <class... I>
class PersistableBase : public ZUtils::Implement<I..., Persistable, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit PersistableBase(const ZUtils::UUID& classId) : mClassId(classId) {}
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override
    {
        *classId = mClassId;
        *version = kVersion;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override
    {
        const ZUtils::Result checked = checkQueryVersion(version);
        return ZUtils::failed(checked) ? checked : persistFields(archive);
    }
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        info->clsid = mClassId;
        info->version = kVersion;
        return ZUtils::kSuccess;
    }
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }
    virtual ZUtils::Result persistFields(ZIO::Codec* archive) = 0;

    // Whether the other query is stored under the same class id.
    bool isSameClass(ZUtils::Unknown* other) const
    {
        ZUtils::Ptr<Persistable> persistable;
        ZUtils::UUID classId{};
        uint32_t version = 0;
        return other && ZUtils::succeeded(persistable.query(other)) &&
               ZUtils::succeeded(persistable->getPersistInfo(&classId, &version)) && classId == mClassId;
    }

private:
    ZUtils::UUID mClassId;
};

// The base of entry iterators: iterate(filter) gives the iterator itself for a null
// filter, else a QueryEntryIterator over it.
template <class... Extra>
class EntryIteratorBaseExt : public ZUtils::Implement<EntryIterator, Extra...> {
public:
    ZUtils::Result iterate(FilterQuery* filter, EntryIterator** out) override;
};

// The next entry of `inner` that `passes` admits, or what `inner` answers at its end
// (or when it fails).
template <class Passes>
ZUtils::Result nextPassing(EntryIterator* inner, Entry** out, Passes passes)
{
    for (;;) {
        ZUtils::Ptr<Entry> entry;
        const ZUtils::Result result = inner->next(entry.put());
        if (result != ZUtils::kSuccess)
            return result;
        if (passes(entry.get())) {
            *out = entry.detach();
            return ZUtils::kSuccess;
        }
    }
}

// The entries of an iterator (the one it was made from, which it advances) that a
// query admits, by its member function `Admits` (a filter's test, a query's accepts).
// A copy advances a copy of the iterator (none without one).
template <class Judge, auto Admits>
class AdmittedEntryIterator final : public EntryIteratorBaseExt<> {
public:
    AdmittedEntryIterator(EntryIterator* iterator, Judge* judge) : mIterator(iterator), mJudge(judge) {}
    ZUtils::Result reset() override { return mIterator ? mIterator->reset() : ZUtils::kFailure; }
    // kFailure without an iterator or a query.
    ZUtils::Result next(Entry** out) override
    {
        *out = nullptr;
        if (!mIterator || !mJudge)
            return ZUtils::kFailure;
        return nextPassing(mIterator.get(), out, [this](Entry* entry) { return (mJudge.get()->*Admits)(entry); });
    }
    ZUtils::Result clone(EntryIterator** out) override
    {
        *out = nullptr;
        ZUtils::Ptr<EntryIterator> copy;
        if (mIterator && ZUtils::failed(mIterator->clone(copy.put())))
            return ZUtils::kFailure;
        *out = ZUtils::make<AdmittedEntryIterator>(copy.get(), mJudge.get()).detach();
        return *out ? ZUtils::kSuccess : ZUtils::kFailure;
    }

private:
    ZUtils::Ptr<EntryIterator> mIterator;
    ZUtils::Ptr<Judge> mJudge;
};

// The entries of an iterator that the filter's test passes.
using QueryEntryIterator = AdmittedEntryIterator<FilterQuery, &FilterQuery::test>;

template <class... Extra>
ZUtils::Result EntryIteratorBaseExt<Extra...>::iterate(FilterQuery* filter, EntryIterator** out)
{
    if (!filter) {
        this->addRef();
        *out = this;
        return ZUtils::kSuccess;
    }
    *out = ZUtils::make<QueryEntryIterator>(this, filter).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

namespace QueryBaseHelpers {

// All the entries of an inner iterator (drained when it is made), ascending by the
// comparer's compare.
class SortEntryIteratorImpl final : public EntryIteratorBaseExt<> {
public:
    // `inner` may be null (no entries).
    SortEntryIteratorImpl(EntryIterator* inner, SortQuery* comparer);
    ZUtils::Result reset() override;
    ZUtils::Result next(Entry** out) override;
    ZUtils::Result clone(EntryIterator** out) override;

private:
    // A clone's: the entries sorted already.
    template <class T, class... Args>
    friend ZUtils::Ptr<T> ZUtils::make(Args&&... args);
    SortEntryIteratorImpl(const std::vector<ZUtils::Ptr<Entry>>& sorted, SortQuery* comparer);

    ZUtils::Ptr<SortQuery> mComparer;
    std::vector<ZUtils::Ptr<Entry>> mSorted;
    size_t mIndex = 0;
};

} // namespace QueryBaseHelpers

// The innermost query's settings: which entries it takes (kRetrieveUnstored,
// kRetrieveNoStored) and a reference object (compared by identity, not stored).
class RetrieveQueryImplBase {
public:
    static constexpr uint32_t kVersion = 2;

    uint32_t getFlags() const { return mFlags; }
    ZUtils::Result setFlags(uint32_t flags);
    // With a reference (null: none); 0.
    ZUtils::Result getReference(ZUtils::Unknown** out);
    ZUtils::Result setReference(ZUtils::Unknown* object);
    bool accepts(Entry* entry);
    // Gives the other query this reference object, then these flags.
    ZUtils::Result copyTo(RetrieveQuery* other);
    // Equal flags and the very same reference object (two nulls count as the same).
    bool isEqual(Query* other);
    // The group "retrieveQuery".
    ZUtils::Result persist(ZIO::Codec* archive);

private:
    uint32_t mFlags = 0;
    ZUtils::Ptr<ZUtils::Unknown> mReference;
};

// What the filter and the sort query share: the input query whose entries they take.
class InputQueryImplBase {
public:
    ZUtils::Result getInputQuery(Query** out);
    ZUtils::Result setInputQuery(Query* query);

protected:
    // The input query's entries; null without an input, or when it cannot iterate.
    ZUtils::Ptr<EntryIterator> iterateInput(EntryRepository* source);
    // Without an input, every entry.
    bool inputAccepts(Entry* entry);
    // Gives the other query a clone of the input query (null for none).
    template <class Q>
    void giveInputTo(Q* other)
    {
        other->setInputQuery(inputClone().get());
    }
    template <class Q>
    bool sameInputAs(Q* other)
    {
        ZUtils::Ptr<Query> theirs;
        other->getInputQuery(theirs.put());
        return inputEquals(theirs.get());
    }
    // Begins the group and codes its version (the one read, or `current` written, in
    // `version`) and the input query; endGroup ends it.
    ZUtils::Result beginGroup(ZIO::Codec* archive, const char* group, uint32_t current, uint32_t* version);
    // Ends the group when all before it succeeded (`result`).
    static ZUtils::Result endGroup(ZIO::Codec* archive, const char* group, ZUtils::Result result);

private:
    ZUtils::Ptr<Query> inputClone();
    bool inputEquals(Query* theirs);

    ZUtils::Ptr<Query> mInput;
};

// The entries of the input query that the outer filter's test passes.
class FilterQueryImplBase : public InputQueryImplBase {
public:
    static constexpr uint32_t kVersion = 2;

    // `outer`: the filter that embeds the base (not held).
    explicit FilterQueryImplBase(FilterQuery* outer) : mOuter(outer) {}
    virtual ~FilterQueryImplBase() = default;
    virtual FilterQuery* outer() { return mOuter; }

    uint32_t getFlags() const { return mFlags; }
    ZUtils::Result setFlags(uint32_t flags);
    ZUtils::Result iterate(EntryRepository* source, EntryIterator** out);
    bool accepts(Entry* entry);
    // Gives the other filter a clone of the input query (null for none) and the flags.
    ZUtils::Result copyTo(FilterQuery* other);
    bool isEqual(FilterQuery* other);
    // The group "filterQuery".
    ZUtils::Result persist(ZIO::Codec* archive);

private:
    FilterQuery* mOuter;
    uint32_t mFlags = 0;
};

// The entries of the input query, ordered by the outer query's compare.
class SortQueryImplBase : public InputQueryImplBase {
public:
    static constexpr uint32_t kVersion = 1;

    explicit SortQueryImplBase(SortQuery* outer) : mOuter(outer) {}

    bool isAscending() const { return mAscending; }
    ZUtils::Result setAscending(bool ascending);
    ZUtils::Result iterate(EntryRepository* source, EntryIterator** out);
    bool accepts(Entry* entry);
    ZUtils::Result copyTo(SortQuery* other);
    bool isEqual(SortQuery* other);
    // The group "sortQuery".
    ZUtils::Result persist(ZIO::Codec* archive);

private:
    SortQuery* mOuter;
    bool mAscending = true;
};

// The input queries of a combine query, held once each in the order added.
class CombineQueryImplBase {
public:
    static constexpr uint32_t kVersion = 1;

    uint32_t getInputQueryCount() const { return static_cast<uint32_t>(mInputs.size()); }
    ZUtils::Result getInputQuery(uint32_t index, Query** out);
    ZUtils::Result addInputQuery(Query* query);
    ZUtils::Result removeInputQuery(Query* query);
    ZUtils::Result removeInputQueryAt(uint32_t index);
    // Adds a clone of each input query to the other, in order.
    ZUtils::Result copyTo(CombineQuery* other);
    bool isEqual(CombineQuery* other);
    // The group "combineQuery".
    ZUtils::Result persist(ZIO::Codec* archive);

private:
    std::vector<ZUtils::Ptr<Query>> mInputs;
};

} // namespace ZStudio
