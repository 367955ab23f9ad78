// The B-tree under the stored name index and the stored reverse index. Its pages are
// objects of the index's database, created and deleted through it, fetched by object
// id through a cache of the 10 most recently used objects, and marked modified
// through their entries whenever they change; the root page is held apart.
//
// Every page but the root holds 32 to 65 keys. A full page splits into 32, the
// median moved up, and 32; a page left with 31 keys borrows from a sibling with more
// than 32, or merges with a sibling of exactly 32.
//
// Traits give the page class, the stored key and value types, the key that searches
// (Probe), its order against stored keys and the search within one page.
#pragma once

#include <stdint.h>

#include <algorithm>
#include <new>
#include <utility>

#include "ObjectSlot.h"
#include "zio/Persistent.h"
#include "zstore/Database.h"
#include "zstore/PersistentInfo.h"
#include "zstore/Storable.h"
#include "zstore/StoreResults.h"
#include "zutils/Ptr.h"
#include "zutils/Vector.h"

namespace ZStore {

// The database that holds `object` (the outer object of an index the tree is under),
// or null when there is none or it is not stored. Not held: the database outlives the
// objects in it.
inline Database* holdingDatabase(ZUtils::Unknown* object)
{
    ZUtils::Ptr<Storable> stored;
    if (!object || ZUtils::failed(stored.query(object)))
        return nullptr;
    ZUtils::Ptr<Database> database;
    stored->getDatabase(database.put());
    return database.get();
}

template <class Traits>
class PagedTree {
public:
    using Page = typename Traits::Page;
    using Probe = typename Traits::Probe;
    using Value = typename Traits::Value;

    static constexpr uint32_t kMaxKeys = Page::kMaxKeys;
    static constexpr uint32_t kMinKeys = Page::kMinKeys;
    static constexpr uint32_t kCacheCapacity = 10;
    // Deeper than any tree of 32-bit object ids grows: a damaged stored tree whose
    // child ids loop is refused instead of followed for ever.
    static constexpr uint32_t kMaxDepth = 32;

    // One level of a cursor: a page (counted) and a position in it.
    struct Level {
        ZUtils::Ptr<ZIO::Persistent> object;
        Page* page = nullptr;
        uint32_t position = 0;
    };
    // Level 0 is the root; the last level is the current page, whose entry at the
    // position is the current entry. The levels are kept inside the cursor, so that
    // moving through the tree allocates nothing: the walks refuse a tree deeper than
    // kMaxDepth, and one more level leaves room for the step that finds it so.
    // Only the levels in use are constructed.
    class Cursor {
    public:
        Cursor() = default;
        Cursor(const Cursor& other) { *this = other; }
        Cursor& operator=(const Cursor& other)
        {
            if (this != &other) {
                clear();
                for (uint32_t i = 0; i < other.mCount; ++i)
                    add(other[i]);
            }
            return *this;
        }
        ~Cursor() { clear(); }

        uint32_t count() const { return mCount; }
        bool empty() const { return mCount == 0; }
        Level& operator[](uint32_t i) { return levels()[i]; }
        const Level& operator[](uint32_t i) const { return levels()[i]; }
        void add(const Level& level)
        {
            if (mCount < kMaxDepth + 1)
                new (levels() + mCount++) Level(level);
        }
        void removeLast() { levels()[--mCount].~Level(); }
        void clear()
        {
            while (mCount)
                removeLast();
        }

    private:
        Level* levels() { return std::launder(reinterpret_cast<Level*>(mStorage)); }
        const Level* levels() const { return std::launder(reinterpret_cast<const Level*>(mStorage)); }

        alignas(Level) unsigned char mStorage[sizeof(Level) * (kMaxDepth + 1)];
        uint32_t mCount = 0;
    };

    // `owner` is the index (marked modified when its root changes); neither is counted.
    PagedTree(Database* database, ZUtils::Unknown* owner) : mDatabase(database), mOwner(owner) {}

    Database* database() const { return mDatabase; }
    // The root page, coded by the index's persist operation.
    ObjectSlot<ZIO::Persistent>& root() { return mRoot; }
    bool empty() const { return !mRoot; }

    static bool atEnd(const Cursor& cursor)
    {
        return cursor.empty() || cursor[cursor.count() - 1].position >= current(cursor).page->count;
    }
    static const Level& current(const Cursor& cursor) { return cursor[cursor.count() - 1]; }

    // The cursor on the key: 0, or kNoSuchObject with the cursor where the key would
    // be inserted (empty for an empty tree); other failures of fetching pages.
    ZUtils::Result find(Cursor& cursor, const Probe& probe)
    {
        cursor.clear();
        if (!mRoot)
            return kNoSuchObject;
        Level level;
        ZUtils::Result result = rootLevel(level);
        while (ZUtils::succeeded(result)) {
            bool found = false;
            Traits::search(*level.page, probe, &level.position, &found);
            cursor.add(level);
            if (found)
                return ZUtils::kSuccess;
            if (level.page->isLeaf())
                return kNoSuchObject;
            if (cursor.count() >= kMaxDepth)
                return kMalformedData;
            result = fetchPage(level.page->child[level.position], level);
        }
        return result;
    }

    // The cursor on the first entry (at the end for an empty tree).
    ZUtils::Result first(Cursor& cursor)
    {
        cursor.clear();
        if (!mRoot)
            return ZUtils::kSuccess;
        Level level;
        ZUtils::Result result = rootLevel(level);
        if (ZUtils::failed(result))
            return result;
        cursor.add(level);
        return descendLeft(cursor);
    }

    // The cursor on the next entry: kNoSuchObject when there was none.
    ZUtils::Result next(Cursor& cursor)
    {
        if (atEnd(cursor))
            return kNoSuchObject;
        Level& top = cursor[cursor.count() - 1];
        ++top.position;
        if (!top.page->isLeaf()) {
            // The successor is the leftmost entry under the child after the entry.
            Level child;
            ZUtils::Result result = fetchPage(top.page->child[top.position], child);
            if (ZUtils::failed(result))
                return result;
            cursor.add(child);
            return descendLeft(cursor);
        }
        settle(cursor);
        return atEnd(cursor) ? kNoSuchObject : ZUtils::kSuccess;
    }

    // Hands out the object ids that `idOf` reads from the next (up to) n entries, the
    // cursor moving past them: an object id enumeration's next. kEnd when the cursor
    // stood at the end, 1 when it came to the end before n.
    template <class IdOf>
    ZUtils::Result nextIds(Cursor& cursor, uint32_t n, uint32_t* out, uint32_t* fetched, IdOf idOf)
    {
        uint32_t given = 0;
        if (fetched)
            *fetched = 0;
        if (atEnd(cursor))
            return ZUtils::kEnd;
        while (given < n && !atEnd(cursor)) {
            out[given++] = idOf(current(cursor));
            next(cursor);
        }
        if (fetched)
            *fetched = given;
        return given < n ? 1 : ZUtils::kSuccess;
    }

    // Moves the cursor on by n entries: kEnd when it reaches the end first; failures of
    // fetching pages pass through.
    ZUtils::Result skip(Cursor& cursor, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) {
            if (atEnd(cursor))
                return ZUtils::kEnd;
            ZUtils::Result result = next(cursor);
            if (ZUtils::failed(result) && result != kNoSuchObject)
                return result;
        }
        return ZUtils::kSuccess;
    }

    // Moves a cursor that stands past the last key of its page up to the first entry
    // that follows (an unsuccessful find leaves it so at the end of a leaf).
    static void settle(Cursor& cursor)
    {
        while (!cursor.empty() && current(cursor).position >= current(cursor).page->count)
            cursor.removeLast();
    }

    // Inserts a key that find did not find, where it left the cursor, when no page on
    // the way there is full: insert would then split none and come to the same place,
    // so the tree comes out the same, without a second descent. False (nothing done)
    // when a page is full.
    bool insertAtCursor(const Cursor& cursor, const Probe& probe, const Value& value)
    {
        if (cursor.empty() || !current(cursor).page->isLeaf())
            return false;
        for (uint32_t i = 0; i < cursor.count(); ++i) {
            if (cursor[i].page->count >= kMaxKeys)
                return false;
        }
        const Level& leaf = current(cursor);
        insertIntoLeaf(leaf, leaf.position, probe, value);
        return true;
    }

    // Inserts a key that the tree does not hold.
    ZUtils::Result insert(const Probe& probe, const Value& value)
    {
        ZUtils::Result result = ZUtils::kSuccess;
        if (!mRoot) {
            Level page;
            result = createPage(page);
            if (ZUtils::failed(result))
                return result;
            mRoot.reset(page.object.get());
            markOwnerModified();
        }
        Level level;
        result = rootLevel(level);
        if (ZUtils::failed(result))
            return result;
        if (level.page->count == kMaxKeys) {
            Level top;
            result = createPage(top);
            if (ZUtils::failed(result))
                return result;
            top.page->flags &= static_cast<uint16_t>(~Page::kLeafFlag);
            top.page->child[0] = oidOf(level.object.get());
            Level added;
            result = split(top, 0, level, added);
            if (ZUtils::failed(result))
                return result;
            mRoot.reset(top.object.get());
            markOwnerModified();
            level = top;
        }
        uint32_t depth = 1;
        for (;;) {
            Page& page = *level.page;
            uint32_t position = 0;
            bool found = false;
            Traits::search(page, probe, &position, &found);
            if (page.isLeaf()) {
                insertIntoLeaf(level, position, probe, value);
                return ZUtils::kSuccess;
            }
            if (++depth > kMaxDepth)
                return kMalformedData;
            Level child;
            result = fetchPage(page.child[position], child);
            if (ZUtils::failed(result))
                return result;
            if (child.page->count == kMaxKeys) {
                Level added;
                result = split(level, position, child, added);
                if (ZUtils::failed(result))
                    return result;
                if (Traits::compare(probe, page.key[position]) > 0)
                    child = added;
            }
            level = child;
        }
    }

    // Deletes the entry at the cursor and rebalances the tree.
    ZUtils::Result removeAt(Cursor& cursor)
    {
        if (atEnd(cursor))
            return kNoSuchObject;
        if (!current(cursor).page->isLeaf()) {
            // An internal entry takes its successor's place; the successor, always in
            // a leaf, is deleted instead.
            const uint32_t entryLevel = cursor.count() - 1;
            const uint32_t position = current(cursor).position;
            ZUtils::Result result = next(cursor);
            if (ZUtils::failed(result))
                return result;
            Level& internal = cursor[entryLevel];
            const Level& leaf = current(cursor);
            internal.page->key[position] = leaf.page->key[leaf.position];
            internal.page->value[position] = leaf.page->value[leaf.position];
            markModified(internal.object.get());
        }
        const Level& leaf = current(cursor);
        removeEntry(*leaf.page, leaf.position);
        markModified(leaf.object.get());
        return rebalance(cursor);
    }

    // The key and value at the position of a leaf with room for them.
    static void insertIntoLeaf(const Level& leaf, uint32_t position, const Probe& probe, const Value& value)
    {
        Page& page = *leaf.page;
        for (uint32_t i = page.count; i > position; --i) {
            page.key[i] = std::move(page.key[i - 1]);
            page.value[i] = std::move(page.value[i - 1]);
        }
        page.key[position] = Traits::makeKey(probe);
        page.value[position] = value;
        ++page.count;
        markModified(leaf.object.get());
    }

    // A page by object id, through the cache.
    ZUtils::Result fetchPage(uint32_t oid, Level& level)
    {
        ZUtils::Ptr<ZIO::Persistent> object;
        ZUtils::Result result = fetch(oid, ZIO::Persistent::kIID, object.putVoid());
        if (ZUtils::failed(result))
            return result;
        Page* page = pageOf(object.get());
        if (!page)
            return kMalformedData;
        level.object = object;
        level.page = page;
        level.position = 0;
        return ZUtils::kSuccess;
    }

    // Any object of the database by object id, kept in the cache of recently used
    // objects. A failed fetch leaves the cache as it was.
    ZUtils::Result fetch(uint32_t oid, const ZUtils::UUID& interfaceId, void** out)
    {
        *out = nullptr;
        if (!mDatabase)
            return ZUtils::kFailure;
        ZUtils::Result result = mDatabase->getObject(oid, interfaceId, out);
        if (ZUtils::failed(result))
            return result;
        ZUtils::Ptr<ZUtils::Unknown> identity;
        if (*out && ZUtils::succeeded(identity.query(static_cast<ZUtils::Unknown*>(*out))))
            keepRecent(std::move(identity));
        return result;
    }

    // Marks a stored object modified through its entry (an object that is not stored
    // stays unmarked).
    static void markModified(ZUtils::Unknown* object)
    {
        ZUtils::Ptr<Storable> stored;
        if (ZUtils::succeeded(stored.query(object)))
            stored->setModified(true);
    }

    // The page of the root, checked to be a page of this tree.
    ZUtils::Result rootLevel(Level& level)
    {
        level.object = mRoot.get();
        level.page = pageOf(mRoot.get());
        level.position = 0;
        return level.page ? ZUtils::kSuccess : kMalformedData;
    }

private:
    static uint32_t oidOf(ZUtils::Unknown* object)
    {
        ZUtils::Ptr<Storable> stored;
        return ZUtils::succeeded(stored.query(object)) ? stored->getOid() : 0;
    }

    // The page behind an object, or null when the object is of another class (a
    // damaged tree must not be taken for pages).
    static Page* pageOf(ZIO::Persistent* object)
    {
        return isStoredClass(object, Page::kCLSID) ? static_cast<Page*>(object) : nullptr;
    }

    void markOwnerModified() { markModified(mOwner); }

    // Puts the object first in the cache: one already there moves up, the others
    // make room (the least recently used one leaves a full cache).
    void keepRecent(ZUtils::Ptr<ZUtils::Unknown> identity)
    {
        ZUtils::Ptr<ZUtils::Unknown>* cached = mCache.begin();
        const uint32_t count = mCache.count();
        uint32_t at = 0;
        while (at < count && cached[at].get() != identity.get())
            ++at;
        if (at == count) {
            if (count < kCacheCapacity) {
                if (mCache.add(ZUtils::Ptr<ZUtils::Unknown>()) == ZUtils::VectorBase::kNoIndex)
                    return;
                cached = mCache.begin();
            } else {
                at = count - 1;
            }
            cached[at] = std::move(identity);
        }
        std::rotate(cached, cached + at, cached + at + 1);
    }

    void forget(ZUtils::Unknown* identity)
    {
        for (uint32_t i = 0; i < mCache.count(); ++i) {
            if (mCache[i].get() == identity) {
                mCache.removeAtOrdered(i);
                return;
            }
        }
    }

    ZUtils::Result descendLeft(Cursor& cursor)
    {
        Level level = current(cursor);
        while (!level.page->isLeaf()) {
            if (cursor.count() >= kMaxDepth)
                return kMalformedData;
            ZUtils::Result result = fetchPage(level.page->child[0], level);
            if (ZUtils::failed(result))
                return result;
            cursor.add(level);
        }
        return ZUtils::kSuccess;
    }

    ZUtils::Result createPage(Level& level)
    {
        if (!mDatabase)
            return ZUtils::kFailure;
        ZUtils::Ptr<ZIO::Persistent> object;
        ZUtils::Result result =
            mDatabase->createObject(0, nullptr, Page::kCLSID, ZIO::Persistent::kIID, object.putVoid());
        if (ZUtils::failed(result))
            return result;
        Page* page = pageOf(object.get());
        if (!page)
            return ZUtils::kFailure;
        level.object = object;
        level.page = page;
        level.position = 0;
        return ZUtils::kSuccess;
    }

    void deletePage(const Level& level)
    {
        ZUtils::Ptr<ZUtils::Unknown> identity;
        if (ZUtils::succeeded(identity.query(level.object.get())))
            forget(identity.get());
        ZUtils::Ptr<Storable> stored;
        if (ZUtils::failed(stored.query(level.object.get())))
            return;
        ZUtils::Ptr<Database> database;
        stored->getDatabase(database.put());
        if (database)
            database->deleteObject(stored->getOid(), 0);
    }

    // Splits the full child at position i of the parent: the child keeps 32 keys, a
    // new page (`added`) takes the upper 32 and the median moves up into the parent.
    ZUtils::Result split(Level& parent, uint32_t i, Level& child, Level& added)
    {
        ZUtils::Result result = createPage(added);
        if (ZUtils::failed(result))
            return result;
        Page& full = *child.page;
        Page& upper = *added.page;
        Page& above = *parent.page;
        upper.flags = full.flags;
        // Entries beyond a page's count are never read: the moved-from ones may stay.
        for (uint32_t j = 0; j < kMinKeys; ++j) {
            upper.key[j] = std::move(full.key[kMinKeys + 1 + j]);
            upper.value[j] = std::move(full.value[kMinKeys + 1 + j]);
        }
        if (!full.isLeaf()) {
            for (uint32_t j = 0; j <= kMinKeys; ++j)
                upper.child[j] = full.child[kMinKeys + 1 + j];
        }
        upper.count = kMinKeys;
        markModified(added.object.get());
        full.count = kMinKeys;
        markModified(child.object.get());

        for (uint32_t j = above.count + 1u; j > i + 1; --j)
            above.child[j] = above.child[j - 1];
        for (uint32_t j = above.count; j > i; --j) {
            above.key[j] = std::move(above.key[j - 1]);
            above.value[j] = std::move(above.value[j - 1]);
        }
        above.child[i + 1] = oidOf(added.object.get());
        above.key[i] = std::move(full.key[kMinKeys]);
        above.value[i] = std::move(full.value[kMinKeys]);
        ++above.count;
        markModified(parent.object.get());
        return ZUtils::kSuccess;
    }

    // Removes key k, its value and the child after it.
    static void removeEntry(Page& page, uint32_t k)
    {
        for (uint32_t j = k; j + 1 < page.count; ++j) {
            page.key[j] = std::move(page.key[j + 1]);
            page.value[j] = std::move(page.value[j + 1]);
        }
        for (uint32_t j = k + 1; j < page.count; ++j)
            page.child[j] = page.child[j + 1];
        page.child[page.count] = 0;
        --page.count;
    }

    ZUtils::Result rebalance(Cursor& cursor)
    {
        for (;;) {
            Level level = current(cursor);
            Page& page = *level.page;
            if (page.count >= kMinKeys)
                return ZUtils::kSuccess;
            if (cursor.count() == 1) {
                // An internal root without keys gives way to its only child.
                if (!page.isLeaf() && page.count == 0) {
                    Level only;
                    ZUtils::Result result = fetchPage(page.child[0], only);
                    if (ZUtils::failed(result))
                        return result;
                    mRoot.reset(only.object.get());
                    markOwnerModified();
                    deletePage(level);
                }
                return ZUtils::kSuccess;
            }
            Level parent = cursor[cursor.count() - 2];
            Page& above = *parent.page;
            const uint32_t a = parent.position;
            Level sibling;
            ZUtils::Result result = fetchPage(a != 0 ? above.child[a - 1] : above.child[1], sibling);
            if (ZUtils::failed(result))
                return result;
            Page& other = *sibling.page;

            if (other.count == kMinKeys) {
                // Merge: left page + separator + right page into the left page.
                const Level& leftLevel = a != 0 ? sibling : level;
                const Level& rightLevel = a != 0 ? level : sibling;
                const uint32_t separator = a != 0 ? a - 1 : 0;
                Page& left = *leftLevel.page;
                Page& right = *rightLevel.page;
                left.key[left.count] = above.key[separator];
                left.value[left.count] = above.value[separator];
                for (uint32_t j = 0; j < right.count; ++j) {
                    left.key[left.count + 1 + j] = right.key[j];
                    left.value[left.count + 1 + j] = right.value[j];
                }
                for (uint32_t j = 0; j <= right.count; ++j)
                    left.child[left.count + 1 + j] = right.child[j];
                left.count = static_cast<uint16_t>(left.count + right.count + 1);
                markModified(leftLevel.object.get());
                deletePage(rightLevel);
                removeEntry(above, separator);
                markModified(parent.object.get());
                cursor.removeLast();
                continue;
            }

            // Borrow one entry through the parent.
            if (a != 0) {
                for (uint32_t j = page.count; j > 0; --j) {
                    page.key[j] = page.key[j - 1];
                    page.value[j] = page.value[j - 1];
                }
                for (uint32_t j = page.count + 1u; j > 0; --j)
                    page.child[j] = page.child[j - 1];
                page.key[0] = above.key[a - 1];
                page.value[0] = above.value[a - 1];
                page.child[0] = other.child[other.count];
                above.key[a - 1] = other.key[other.count - 1];
                above.value[a - 1] = other.value[other.count - 1];
                other.child[other.count] = 0;
                --other.count;
            } else {
                page.key[page.count] = above.key[0];
                page.value[page.count] = above.value[0];
                page.child[page.count + 1] = other.child[0];
                above.key[0] = other.key[0];
                above.value[0] = other.value[0];
                for (uint32_t j = 0; j + 1 < other.count; ++j) {
                    other.key[j] = other.key[j + 1];
                    other.value[j] = other.value[j + 1];
                }
                for (uint32_t j = 0; j < other.count; ++j)
                    other.child[j] = other.child[j + 1];
                other.child[other.count] = 0;
                --other.count;
            }
            ++page.count;
            markModified(level.object.get());
            markModified(sibling.object.get());
            markModified(parent.object.get());
            return ZUtils::kSuccess;
        }
    }

    Database* mDatabase;
    ZUtils::Unknown* mOwner;
    ObjectSlot<ZIO::Persistent> mRoot;
    // Most recently used first.
    ZUtils::Vector<ZUtils::Ptr<ZUtils::Unknown>> mCache;
};

} // namespace ZStore
