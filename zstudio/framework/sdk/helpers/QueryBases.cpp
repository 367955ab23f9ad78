// The query bases. Index:
//   coding helpers        group versions, query references, clones, input equality
//   iterators             SortEntryIteratorImpl
//   retrieve query        RetrieveQueryImplBase
//   input queries         InputQueryImplBase (of the filter and the sort query)
//   filter query          FilterQueryImplBase
//   sort query            SortQueryImplBase
//   combine query         CombineQueryImplBase
#include "zsframework/QueryBases.h"

#include <algorithm>

#include "zio/Persistent.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/ArchiveVersions.h"
#include "zsframework/ErrorReport.h"
#include "zutils/Ptr.h"

namespace ZStudio {

namespace {

constexpr const char* kSource = "zstudio/framework/help/querybase";

// The line is a parameter because __LINE__ must be expanded where the error is reported; used in
// here, it would always give the same line.
ErrorLocation here(uint32_t line)
{
    return ErrorLocation(nullptr, kSource, line, ZUtils::kLogError);
}

// Codes a query reference; reading replaces the held query by the one read.
ZUtils::Result codeQuery(ZIO::Codec* archive, const char* name, ZUtils::Ptr<Query>& query)
{
    // For writing, the codec gets a plain copy of the pointer, and the query keeps its reference.
    if (!archive->isReading()) {
        Query* written = query.get();
        return archive->codeObject(name, nullptr, Query::kIID, reinterpret_cast<void**>(&written), 0);
    }
    Query* read = nullptr;
    const ZUtils::Result result = archive->codeObject(name, nullptr, Query::kIID, reinterpret_cast<void**>(&read), 0);
    // The object read is owned from here on, so it is released even when reading failed. The held
    // query changes only on success, and a null that was read successfully clears it.
    ZUtils::Ptr<Query> taken;
    taken.attach(read);
    if (ZUtils::succeeded(result))
        query = taken;
    return result;
}

// Null stands for both no query and a failed clone; callers can't tell the two apart.
ZUtils::Ptr<Query> cloneOf(Query* query)
{
    ZUtils::Ptr<Query> copy;
    if (query && ZUtils::failed(query->clone(copy.put())))
        copy.reset();
    return copy;
}

// Equal input queries: both absent, or both there and equal.
bool sameInput(Query* mine, Query* theirs)
{
    return mine ? theirs && mine->isEqual(theirs) : !theirs;
}

} // namespace

// Accepts version 1 alone; any other is logged and refused.
ZUtils::Result checkQueryVersion(uint32_t version)
{
    if (version == 1)
        return ZUtils::kSuccess;
    reportError(here(__LINE__), studioLogCategory(), "Version %d not supported", static_cast<int>(version));
    return ZUtils::kFailure;
}

// ---- iterators

namespace QueryBaseHelpers {

// Reads the inner iterator to its end and sorts while reading, so later calls only walk a finished
// list. A null inner iterator gives an empty list, and any result but kSuccess, errors included,
// ends the reading.
SortEntryIteratorImpl::SortEntryIteratorImpl(EntryIterator* inner, SortQuery* comparer) : mComparer(comparer)
{
    if (!inner)
        return;
    for (;;) {
        ZUtils::Ptr<Entry> entry;
        if (inner->next(entry.put()) != ZUtils::kSuccess)
            break;
        // Binary search for the place: an equal entry found goes before it.
        int64_t low = -1;
        // Entries up to low sort before the new one, and entries from high on sort after it; low
        // and high themselves start just outside the list. With three entries held, probe 1
        // sorting before and probe 2 after leave low at 1 and high at 2, so the new entry goes to
        // place 2.
        int64_t high = static_cast<int64_t>(mSorted.size());
        int64_t place = -1;
        while (high != low && high != low + 1) {
            const int64_t probe = (low + high) / 2;
            // A negative result means that the held entry comes first. Without a comparer each
            // probe counts as equal and ends the search at once.
            const int32_t c =
                mComparer ? mComparer->compare(mSorted[static_cast<size_t>(probe)].get(), entry.get()) : 0;
            if (c == 0) {
                place = probe;
                break;
            }
            if (c < 0)
                low = probe;
            else
                high = probe;
        }
        // No equal entry was met: low and high are now neighbours, and high is the gap between
        // them. For an empty list that is 0.
        if (place < 0)
            place = high;
        mSorted.insert(mSorted.begin() + place, entry);
    }
}

// Takes a list that is already sorted, which lets clone skip reading and sorting.
SortEntryIteratorImpl::SortEntryIteratorImpl(const std::vector<ZUtils::Ptr<Entry>>& sorted, SortQuery* comparer)
    : mComparer(comparer), mSorted(sorted)
{}

// Only goes back to the start. The entries stay those read at construction, so later changes to
// the repository don't show.
ZUtils::Result SortEntryIteratorImpl::reset()
{
    mIndex = 0;
    return ZUtils::kSuccess;
}

// The caller gets a reference of its own and must release it. At the end the output is null and
// the result kEnd, however often it is called.
ZUtils::Result SortEntryIteratorImpl::next(Entry** out)
{
    *out = nullptr;
    if (mIndex >= mSorted.size())
        return ZUtils::kEnd;
    *out = ZUtils::Ptr<Entry>(mSorted[mIndex++]).detach();
    return ZUtils::kSuccess;
}

// The copy has its own list of the same entry objects. The current position is not handed to it.
ZUtils::Result SortEntryIteratorImpl::clone(EntryIterator** out)
{
    ZUtils::Ptr<SortEntryIteratorImpl> copy = ZUtils::make<SortEntryIteratorImpl>(mSorted, mComparer.get());
    *out = copy.detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace QueryBaseHelpers

// ---- retrieve query

ZUtils::Result RetrieveQueryImplBase::setFlags(uint32_t flags)
{
    mFlags = flags;
    return ZUtils::kSuccess;
}

// Hands out an added reference, which the caller must release; it is null when no reference object
// is set.
ZUtils::Result RetrieveQueryImplBase::getReference(ZUtils::Unknown** out)
{
    *out = ZUtils::Ptr<ZUtils::Unknown>(mReference).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result RetrieveQueryImplBase::setReference(ZUtils::Unknown* object)
{
    mReference = ZUtils::Ptr<ZUtils::Unknown>(object);
    return ZUtils::kSuccess;
}

// Keeps the flags and the reference object here and leaves the decision to retrieves.
bool RetrieveQueryImplBase::accepts(Entry* entry)
{
    return retrieves(entry, mFlags, mReference.get());
}

// The reference object is shared with the other query, not cloned.
ZUtils::Result RetrieveQueryImplBase::copyTo(RetrieveQuery* other)
{
    if (!other)
        return ZUtils::kInvalidData;
    other->setReference(mReference.get());
    return other->setFlags(mFlags);
}

// Any query that offers the RetrieveQuery interface can be equal. The reference objects must be
// the same object, not just alike.
bool RetrieveQueryImplBase::isEqual(Query* other)
{
    ZUtils::Ptr<RetrieveQuery> retrieve;
    if (!other || ZUtils::failed(retrieve.query(other)))
        return false;
    ZUtils::Ptr<ZUtils::Unknown> reference;
    retrieve->getReference(reference.put());
    return retrieve->getFlags() == mFlags && reference.get() == mReference.get();
}

// Only the flags are stored. The reference object is not, so it has to be set again on a query
// read from an archive.
ZUtils::Result RetrieveQueryImplBase::persist(ZIO::Codec* archive)
{
    uint32_t version = 0;
    ZUtils::Result result = beginVersionedGroup(archive, "retrieveQuery", kVersion, &version, here(__LINE__));
    // Version 1 stored the same value under the name "persistence", so the name depends on the
    // version that the group began with.
    if (ZUtils::succeeded(result))
        result = archive->codeUInt32(version >= 2 ? "flags" : "persistence", &mFlags);
    if (ZUtils::succeeded(result))
        result = archive->endGroup("retrieveQuery");
    return result;
}

// ---- the input query of a filter or sort query

ZUtils::Result InputQueryImplBase::getInputQuery(Query** out)
{
    *out = ZUtils::Ptr<Query>(mInput).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result InputQueryImplBase::setInputQuery(Query* query)
{
    mInput = ZUtils::Ptr<Query>(query);
    return ZUtils::kSuccess;
}

// Null stands for both no input query and one that failed to iterate. The sort iterator treats it
// as an empty input.
ZUtils::Ptr<EntryIterator> InputQueryImplBase::iterateInput(EntryRepository* source)
{
    ZUtils::Ptr<EntryIterator> inner;
    if (mInput && ZUtils::failed(mInput->iterate(source, inner.put())))
        inner.reset();
    return inner;
}

// Without an input query there is nothing to restrict, so each entry passes.
bool InputQueryImplBase::inputAccepts(Entry* entry)
{
    return !mInput || mInput->accepts(entry);
}

ZUtils::Ptr<Query> InputQueryImplBase::inputClone()
{
    return cloneOf(mInput.get());
}

bool InputQueryImplBase::inputEquals(Query* theirs)
{
    return sameInput(mInput.get(), theirs);
}

// Codes the input query directly after the version, ahead of the caller's own fields. Reading and
// writing share this order, so moving it would break stored queries.
ZUtils::Result InputQueryImplBase::beginGroup(ZIO::Codec* archive, const char* group, uint32_t current,
                                              uint32_t* version)
{
    ZUtils::Result result = beginVersionedGroup(archive, group, current, version, here(__LINE__));
    if (ZUtils::succeeded(result))
        result = codeQuery(archive, "inputQuery", mInput);
    return result;
}

// Takes the result so far, so that callers can end with one call: an earlier failure is passed on,
// and the group is then not closed.
ZUtils::Result InputQueryImplBase::endGroup(ZIO::Codec* archive, const char* group, ZUtils::Result result)
{
    return ZUtils::succeeded(result) ? archive->endGroup(group) : result;
}

// ---- filter query

ZUtils::Result FilterQueryImplBase::setFlags(uint32_t flags)
{
    mFlags = flags;
    return ZUtils::kSuccess;
}

// The temporary input iterator is released at the end of the statement, so the new iterator must
// hold its own reference to it.
ZUtils::Result FilterQueryImplBase::iterate(EntryRepository* source, EntryIterator** out)
{
    *out = ZUtils::make<QueryEntryIterator>(iterateInput(source).get(), outer()).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// The input query is asked first, so test sees only entries that it lets through. Without an outer
// object nothing is accepted.
bool FilterQueryImplBase::accepts(Entry* entry)
{
    return inputAccepts(entry) && outer() && outer()->test(entry);
}

ZUtils::Result FilterQueryImplBase::copyTo(FilterQuery* other)
{
    if (!other)
        return ZUtils::kInvalidData;
    giveInputTo(other);
    return other->setFlags(mFlags);
}

// Covers the input query and the flags; whatever else an outer object's test depends on must be
// compared there.
bool FilterQueryImplBase::isEqual(FilterQuery* other)
{
    return other && sameInputAs(other) && other->getFlags() == mFlags;
}

ZUtils::Result FilterQueryImplBase::persist(ZIO::Codec* archive)
{
    uint32_t version = 0;
    ZUtils::Result result = beginGroup(archive, "filterQuery", kVersion, &version);
    if (ZUtils::succeeded(result) && version >= 2) {
        result = archive->codeUInt32("flags", &mFlags);
    } else if (ZUtils::succeeded(result)) {
        // Older groups hold a single bool in place of the flags: true becomes kFilterInverted and
        // false 0.
        bool inverted = true;
        result = archive->codeBool("isInverted", &inverted);
        if (ZUtils::succeeded(result))
            mFlags = inverted ? kFilterInverted : 0;
    }
    return endGroup(archive, "filterQuery", result);
}

// ---- sort query

ZUtils::Result SortQueryImplBase::setAscending(bool ascending)
{
    mAscending = ascending;
    return ZUtils::kSuccess;
}

// All the sorting happens in this call, as the iterator's constructor reads the whole input. The
// temporary input iterator is therefore no longer needed afterwards.
ZUtils::Result SortQueryImplBase::iterate(EntryRepository* source, EntryIterator** out)
{
    *out = ZUtils::make<QueryBaseHelpers::SortEntryIteratorImpl>(iterateInput(source).get(), mOuter).detach();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// Sorting changes the order and drops nothing, so the input query alone decides.
bool SortQueryImplBase::accepts(Entry* entry)
{
    return inputAccepts(entry);
}

ZUtils::Result SortQueryImplBase::copyTo(SortQuery* other)
{
    if (!other)
        return ZUtils::kInvalidData;
    giveInputTo(other);
    return other->setAscending(mAscending);
}

bool SortQueryImplBase::isEqual(SortQuery* other)
{
    return other && sameInputAs(other) && other->isAscending() == mAscending;
}

ZUtils::Result SortQueryImplBase::persist(ZIO::Codec* archive)
{
    uint32_t version = 0;
    ZUtils::Result result = beginGroup(archive, "sortQuery", kVersion, &version);
    if (ZUtils::succeeded(result))
        result = archive->codeBool("isAscending", &mAscending);
    return endGroup(archive, "sortQuery", result);
}

// ---- combine query

ZUtils::Result CombineQueryImplBase::getInputQuery(uint32_t index, Query** out)
{
    *out = nullptr;
    // The output is already null here, so a bad index leaves no stale pointer with the caller.
    if (index >= mInputs.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = ZUtils::Ptr<Query>(mInputs[index]).detach();
    return ZUtils::kSuccess;
}

// Queries are told apart by address: adding the same object again succeeds without effect, while
// two equal but separate objects are both kept. Null is refused, so the list holds no null entry.
ZUtils::Result CombineQueryImplBase::addInputQuery(Query* query)
{
    if (!query)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    auto same = [query](const ZUtils::Ptr<Query>& held) { return held.get() == query; };
    if (std::none_of(mInputs.begin(), mInputs.end(), same))
        mInputs.emplace_back(query);
    return ZUtils::kSuccess;
}

// Removing a query that isn't in the list succeeds as well.
ZUtils::Result CombineQueryImplBase::removeInputQuery(Query* query)
{
    if (!query)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    auto same = [query](const ZUtils::Ptr<Query>& held) { return held.get() == query; };
    mInputs.erase(std::remove_if(mInputs.begin(), mInputs.end(), same), mInputs.end());
    return ZUtils::kSuccess;
}

ZUtils::Result CombineQueryImplBase::removeInputQueryAt(uint32_t index)
{
    if (index >= mInputs.size())
        return ZUtils::raiseError(ZUtils::kInvalidData);
    // Later queries move down by one: after removing index 0, the former index 1 is the new 0. A
    // loop that removes by index should run from the back.
    mInputs.erase(mInputs.begin() + index);
    return ZUtils::kSuccess;
}

// Adds clones to whatever the other query already holds, so start with an empty one to get an
// equal copy. The clones keep later changes to one query's inputs from reaching the other.
ZUtils::Result CombineQueryImplBase::copyTo(CombineQuery* other)
{
    if (!other)
        return ZUtils::kInvalidData;
    for (const ZUtils::Ptr<Query>& input : mInputs) {
        ZUtils::Ptr<Query> copy = cloneOf(input.get());
        // An input that could not be cloned is left out.
        if (copy)
            other->addInputQuery(copy.get());
    }
    return ZUtils::kSuccess;
}

// The order counts: the same inputs in another order are not equal.
bool CombineQueryImplBase::isEqual(CombineQuery* other)
{
    if (!other || other->getInputQueryCount() != mInputs.size())
        return false;
    for (uint32_t index = 0; index < mInputs.size(); ++index) {
        ZUtils::Ptr<Query> theirs;
        other->getInputQuery(index, theirs.put());
        if (!sameInput(mInputs[index].get(), theirs.get()))
            return false;
    }
    return true;
}

ZUtils::Result CombineQueryImplBase::persist(ZIO::Codec* archive)
{
    uint32_t version = 0;
    ZUtils::Result result = beginVersionedGroup(archive, "combineQuery", kVersion, &version, here(__LINE__));
    // The count to write; when reading, codeSizeT replaces it by the stored one.
    size_t count = mInputs.size();
    if (ZUtils::succeeded(result))
        result = archive->codeSizeT("inputQueryCount", &count);
    if (ZUtils::succeeded(result))
        result = archive->beginGroup("inputQueries");
    if (ZUtils::succeeded(result) && archive->isReading()) {
        // The old inputs go only once the version, the count and the inner group have been read,
        // so a failure before that keeps them. One that comes later leaves the inputs read so far.
        mInputs.clear();
        for (size_t index = 0; index < count && ZUtils::succeeded(result); ++index) {
            ZUtils::Ptr<Query> read;
            result = codeQuery(archive, "query", read);
            // A null input is skipped and addInputQuery drops repeated objects, so the list can
            // end up shorter than the stored count.
            if (ZUtils::succeeded(result) && read)
                addInputQuery(read.get());
        }
    } else if (ZUtils::succeeded(result)) {
        for (size_t index = 0; index < count && ZUtils::succeeded(result); ++index)
            result = codeQuery(archive, "query", mInputs[index]);
    }
    // The groups close in the reverse order of their opening, and only if each step before
    // succeeded.
    if (ZUtils::succeeded(result))
        result = archive->endGroup("inputQueries");
    if (ZUtils::succeeded(result))
        result = archive->endGroup("combineQuery");
    return result;
}

} // namespace ZStudio
