// The object-id index of a file database: a B-tree of 4096-byte pages stored as
// type-4 elements of the volume, mapping each stored object id to the payload
// position and size of the object's element.
//
// Pages changed since the last flush stay in memory, and so does every page on the
// way from the root to a changed page (changes always come down from the root). The
// flush writes the changed pages bottom-up: a page that was committed is written as a
// new copy (the volume never overwrites committed data), so its parent learns the
// new position before the parent itself is written, and a moved root is recorded in
// "OIDIndexPos". Unchanged pages are cached, at most 40 of them normally.
#pragma once

#include <stdint.h>

#include <list>
#include <memory>
#include <unordered_map>

#include "VolumeFormat.h"
#include "zstore/Enumerators.h"
#include "zutils/Implement.h"
#include "zutils/InlineVector.h"
#include "zutils/Result.h"

namespace ZStore {

class Volume;

struct OidIndexPage {
    VolumeFormat::IndexPageImage image{};
    uint64_t pos = 0;
    uint32_t pins = 0;
    bool changed = false;

    bool leaf() const { return image.flags & VolumeFormat::kPageLeafFlag; }
    uint32_t count() const { return image.count; }
};

class OidIndex;

// Pages from the root down, each pinned while it is on the path, with the entry (or
// child) index reached in it.
class OidIndexPath {
public:
    explicit OidIndexPath(OidIndex& index) : mIndex(index) {}
    OidIndexPath(const OidIndexPath& other);
    OidIndexPath& operator=(const OidIndexPath&) = delete;
    ~OidIndexPath() { clear(); }

    struct Step {
        OidIndexPage* page;
        uint32_t index;
    };
    void push(OidIndexPage* page, uint32_t index); // takes over the caller's pin
    void pop();
    void clear();
    bool empty() const { return mSteps.empty(); }
    size_t size() const { return mSteps.size(); }
    Step& top() { return mSteps.back(); }
    Step& operator[](size_t i) { return mSteps[i]; }

private:
    OidIndex& mIndex;
    // A tree of these pages is rarely more than a few levels deep: a path mostly
    // needs no allocation.
    ZUtils::InlineVector<Step, 8> mSteps;
};

class OidIndex {
public:
    static constexpr uint32_t kCacheLimit = 40;

    OidIndex() = default;
    OidIndex(const OidIndex&) = delete;
    OidIndex& operator=(const OidIndex&) = delete;
    ~OidIndex() { close(); }

    // Reads the root record and the pre-read pages, or starts an empty index.
    ZUtils::Result open(Volume* volume);
    bool usable() const { return mVolume != nullptr; }
    // The entry of an id; kNoSuchObject when there is none.
    ZUtils::Result find(uint32_t id, uint64_t* pos, uint32_t* size);
    // Adds an entry (the caller has made sure the id is absent).
    ZUtils::Result insert(uint32_t id, uint64_t pos, uint32_t size);
    ZUtils::Result update(uint32_t id, uint64_t pos, uint32_t size);
    ZUtils::Result remove(uint32_t id);
    // Writes the changed pages, the root record and the pre-read list.
    ZUtils::Result flush();
    // Frees every cached page without writing anything.
    void close();

    uint64_t root() const { return mRoot; }
    uint32_t cachedPages() const { return uint32_t(mCache.size()); }

    // For paths and enumerators: a pinned page, and letting it go.
    ZUtils::Result getPage(uint64_t pos, OidIndexPage** page);
    void unpin(OidIndexPage* page)
    {
        if (--page->pins == 0 && !page->changed)
            mMayEvict = true;
    }
    void pin(OidIndexPage* page) { ++page->pins; }
    // Pushes the root and descends through child 0 of each inner page to a leaf.
    ZUtils::Result descendLeftmost(OidIndexPath& path, uint64_t pos);

private:
    // Pushes the path from the root to the id's entry; kNoSuchObject when the index
    // holds none, kFailure without a volume.
    ZUtils::Result search(uint32_t id, OidIndexPath& path);
    ZUtils::Result newPage(bool leaf, OidIndexPage** page);
    ZUtils::Result split(OidIndexPage* parent, uint32_t slot, OidIndexPage* child);
    ZUtils::Result insertNonFull(OidIndexPage* page, uint32_t id, uint64_t pos, uint32_t size);
    ZUtils::Result rebalance(OidIndexPath& path);
    ZUtils::Result writePage(OidIndexPage* page);
    ZUtils::Result readRecords();
    void makeRoom();
    void drop(OidIndexPage* page);
    void touch(OidIndexPage* page);

    Volume* mVolume = nullptr;
    uint64_t mRoot = 0;
    bool mRootMoved = false;
    // Most recently used first.
    std::list<std::unique_ptr<OidIndexPage>> mCache;
    // False once a look for a page to drop found none, until a page may have become
    // one (unpinned unchanged, or written unpinned): while objects are added every page
    // is changed, and the cache is not walked again for each new page.
    bool mMayEvict = true;
    std::unordered_map<uint64_t, std::list<std::unique_ptr<OidIndexPage>>::iterator> mByPosition;
};

// The ids of an index in ascending order. The index must outlive the enumerator (the
// file database that owns both sees to it); the pages on its path stay pinned.
class OidIndexEnum final : public ZUtils::Implement<EnumOID> {
public:
    explicit OidIndexEnum(OidIndex& index) : mIndex(index), mPath(index) {}
    OidIndexEnum(const OidIndexEnum& other)
        : Implement(), mIndex(other.mIndex), mPath(other.mPath), mError(other.mError)
    {}

    // A new enumerator at the first id.
    static ZUtils::Result create(OidIndex& index, EnumOID** out);

    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;
    // A copy at the same position.
    ZUtils::Result clone(EnumOID** out) override;

private:
    // Moves to the next id; kNoSuchObject at the end.
    ZUtils::Result step();
    // Pops exhausted pages until an entry is on top (or the path is empty).
    void settle();

    OidIndex& mIndex;
    OidIndexPath mPath;
    ZUtils::Result mError = ZUtils::kSuccess;
};

} // namespace ZStore
