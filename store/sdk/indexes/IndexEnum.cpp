/*
 * Walks the tree of one name index with a cursor and hands out either names or object ids in
 * batches, each batch resuming where the last one stopped. In recursive mode, a key bound to an
 * index opens a second enumeration over that index. Its names, prefixed with the key, are drained
 * before the outer cursor yields another key. Ids and skip work on the outer cursor alone, while
 * reset also drops the nested enumeration.
 */
#include "IndexEnum.h"

#include "IndexImpl.h"
#include "TextImpl.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"
#include "zutils/Ptr.h"

namespace ZStore {

IndexEnum::IndexEnum(IndexImpl* index, bool recursive)
    : mHold(static_cast<Index*>(index)), mIndex(index), mRecursive(recursive)
{}

ZUtils::Result IndexEnum::create(IndexImpl* index, const char* start, bool recursive, IndexEnum** out)
{
    *out = nullptr;
    ZUtils::Ptr<IndexEnum> names = ZUtils::make<IndexEnum>(index, recursive);
    if (!names)
        return ZUtils::kFailure;
    NameTree& tree = index->tree();
    ZUtils::Result result = tree.first(names->mCursor);
    if (ZUtils::succeeded(result) && start) {
        // An absent start name is no error: the cursor is settled on the next existing name, so
        // with keys "a" and "c" a start of "b" begins at "c".
        result = tree.find(names->mCursor, NameProbe::of(start));
        if (result == kNoSuchObject) {
            NameTree::settle(names->mCursor);
            result = ZUtils::kSuccess;
        }
    }
    if (ZUtils::failed(result))
        return result;
    *out = names.detach();
    return ZUtils::kSuccess;
}

IndexEnum* IndexEnum::copy()
{
    IndexEnum* copy = new (ZUtils::CAllocator::theAllocator()) IndexEnum(mIndex, mRecursive);
    if (!copy)
        return nullptr;
    copy->mCursor = mCursor;
    // The nested enumeration is cloned rather than shared, so that the copy and the original can
    // advance independently.
    if (mNested) {
        copy->mPrefix = mPrefix;
        mNested->clone(copy->mNested.put());
    }
    return copy;
}

void IndexEnum::enterNested(const ZUtils::String& key, uint32_t oid)
{
    // The class id is checked first so that objects of other classes are not fetched. A failure
    // here is not reported, as the key itself has already been given.
    Database* database = mIndex->database();
    ZIO::PersistentInfo info{};
    if (!database || ZUtils::failed(database->getPersistentInfo(oid, &info)) || info.clsid != CIndex::kCLSID)
        return;
    ZUtils::Ptr<Index> nested;
    // The inner enumeration is not recursive, so nesting is followed one level deep. Key "a/" with
    // inner name "b" yields "a/.b".
    if (ZUtils::failed(mIndex->tree().fetch(oid, Index::kIID, nested.putVoid())) ||
        ZUtils::failed(nested->enumerateNames(mNested.put(), nullptr, false)))
        return;
    mPrefix = key;
    mPrefix += ".";
}

ZUtils::Result IndexEnum::next(uint32_t n, Text** out, uint32_t* fetched)
{
    uint32_t given = 0;
    while (given < n) {
        if (mNested) {
            ZUtils::Ptr<Text> name;
            uint32_t got = 0;
            ZUtils::Result result = mNested->next(1, name.put(), &got);
            if (got) {
                ZUtils::String text = mPrefix;
                text += name->getText();
                out[given++] = TextImpl::create(text.utf8());
            }
            // At its end (or on a failure) the nested enumeration is over.
            if (result != ZUtils::kSuccess)
                mNested = nullptr;
            continue;
        }
        if (NameTree::atEnd(mCursor))
            break;
        const NameTree::Level& level = NameTree::current(mCursor);
        const ZUtils::String key = level.page->key[level.position];
        const uint32_t oid = level.page->value[level.position];
        out[given++] = TextImpl::create(key.utf8());
        if (mRecursive)
            enterNested(key, oid);
        // The cursor moves on even when a nested enumeration was just opened, so the outer walk
        // resumes at the following key once that one ends.
        mIndex->tree().next(mCursor);
    }
    if (fetched)
        *fetched = given;
    // 1 means that the end came before n entries were given.
    return given < n ? 1 : ZUtils::kSuccess;
}

ZUtils::Result IndexEnum::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    return mIndex->tree().nextIds(mCursor, n, out, fetched,
                                  [](const NameTree::Level& level) { return level.page->value[level.position]; });
}

ZUtils::Result IndexEnum::skip(uint32_t n)
{
    return mIndex->tree().skip(mCursor, n);
}

ZUtils::Result IndexEnum::reset()
{
    mNested = nullptr;
    return mIndex->tree().first(mCursor);
}

ZUtils::Result IndexEnum::clone(EnumText** out)
{
    *out = copy();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

ZUtils::Result IndexEnum::clone(EnumOID** out)
{
    *out = copy();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

} // namespace ZStore
