// ZStore::OidIndex: the B-tree from object ids to element positions and sizes of a
// file database, and OidIndexEnum, which walks it in id order.
//
// What is where:
//   helpers              copying and shifting entries and children in a page image
//   OidIndexPath         the pages and slots from the root down to an entry
//   Opening, closing     open, the index records, close
//   Page cache           touch, drop, making room, reading and creating pages
//   Lookup               search and find
//   Changes              split, insert, update, remove, rebalancing after a removal
//   Flushing             writing changed pages bottom-up, flush
//   OidIndexEnum         create, reset, next, skip, clone
#include "OidIndex.h"

#include <string.h>

#include <algorithm>
#include <vector>

#include "StoreLog.h"
#include "StreamBytes.h"
#include "Volume.h"
#include "zio/MemoryStream.h"
#include "zstore/StoreResults.h"
#include "zutils/Allocator.h"

namespace ZStore {

using namespace VolumeFormat;

namespace {

// A page is full at kFull entries and, unless it is the root, short below kHalf. split relies on
// kFull being 2 * kHalf + 1: a full page gives two pages of kHalf and one entry for the parent.
constexpr uint32_t kFull = kPageEntries;
constexpr uint32_t kHalf = kPageMinimumEntries; // 84

// An entry lies in three parallel arrays, so its parts must move together. Child links are not
// part of it and are moved separately.
void copyEntry(IndexPageImage& to, uint32_t toSlot, const IndexPageImage& from, uint32_t fromSlot)
{
    to.ids[toSlot] = from.ids[fromSlot];
    to.sizes[toSlot] = from.sizes[fromSlot];
    to.positions[toSlot] = from.positions[fromSlot];
}

// Moves entries [from, count) one slot up (or down with a negative shift).
void shiftEntries(IndexPageImage& page, uint32_t from, uint32_t count, int shift)
{
    // Without this, count - from would wrap for from > count. A shift of -1 needs `from` to be at
    // least 1.
    if (from >= count)
        return;
    uint32_t n = count - from;
    memmove(page.ids + from + shift, page.ids + from, n * sizeof(uint32_t));
    memmove(page.sizes + from + shift, page.sizes + from, n * sizeof(uint32_t));
    memmove(page.positions + from + shift, page.positions + from, n * sizeof(uint64_t));
}

// A page of n entries has n + 1 children, so callers pass the number of entries plus one as
// `count`.
void shiftChildren(IndexPageImage& page, uint32_t from, uint32_t count, int shift)
{
    if (from >= count)
        return;
    memmove(page.children + from + shift, page.children + from, (count - from) * sizeof(uint64_t));
}

ZUtils::Result writeData(ZIO::DataStream* data, const void* bytes, uint32_t size)
{
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Result result = out.query(data);
    return ZUtils::succeeded(result) ? ZStore::writeAll(out.get(), bytes, size) : result;
}

} // namespace

// The copy shares the pages but needs its own pins: each path unpins a page when it pops it, and a
// page unpinned too early could be dropped by makeRoom.
OidIndexPath::OidIndexPath(const OidIndexPath& other) : mIndex(other.mIndex), mSteps(other.mSteps)
{
    for (Step& step : mSteps)
        mIndex.pin(step.page);
}

// Takes over the pin that getPage gave, without adding one; pop gives it back.
void OidIndexPath::push(OidIndexPage* page, uint32_t index)
{
    mSteps.push_back({page, index});
}

void OidIndexPath::pop()
{
    mIndex.unpin(mSteps.back().page);
    mSteps.pop_back();
}

void OidIndexPath::clear()
{
    while (!mSteps.empty())
        pop();
}

// A volume without an index root record gets an empty leaf as root, and mRootMoved makes the next
// flush write that record. On failure mVolume goes back to null, which search, insert, update and
// flush answer with kFailure.
ZUtils::Result OidIndex::open(Volume* volume)
{
    close();
    mVolume = volume;
    mRootMoved = false;
    uint64_t rootRecord = 0;
    volume->findNamed(kIndexRootName, &rootRecord, nullptr);
    if (rootRecord == 0) {
        OidIndexPage* root = nullptr;
        ZUtils::Result result = newPage(true, &root);
        if (ZUtils::failed(result)) {
            mVolume = nullptr;
            return result;
        }
        mRoot = root->pos;
        mRootMoved = true;
        unpin(root);
        return ZUtils::kSuccess;
    }
    ZUtils::Result result = readRecords();
    if (ZUtils::failed(result))
        mVolume = nullptr;
    return result;
}

// Reads the root position, which is required, then the list of pages to load in advance, which may
// be absent. A listed page that cannot be read fails the open.
ZUtils::Result OidIndex::readRecords()
{
    ZUtils::Ptr<ZIO::ReadStream> in;
    uint32_t size = 0;
    ZUtils::Result result = mVolume->openNamedElement(kIndexRootName, in.put(), &size);
    uint8_t bytes[8] = {};
    uint32_t got = 0;
    if (ZUtils::succeeded(result))
        result = readUpTo(in.get(), bytes, sizeof bytes, &got);
    if (ZUtils::failed(result))
        return result;
    if (got < sizeof bytes)
        return ZUtils::raiseError(kMalformedData, nullptr, storeCategory().id());
    // The low half comes first: position 0x100000200 is stored as 0x200, then 1.
    mRoot = uint64_t(ElementHeader::loadU32(bytes)) | uint64_t(ElementHeader::loadU32(bytes + 4)) << 32;

    result = mVolume->openNamedElement(kIndexPreReadName, in.put(), &size);
    if (result == kNothingFound)
        return ZUtils::kSuccess;
    uint8_t countBytes[4] = {};
    if (ZUtils::succeeded(result))
        result = readUpTo(in.get(), countBytes, sizeof countBytes, &got);
    if (ZUtils::failed(result))
        return result;
    // The list cannot hold more positions than its element has room for.
    uint32_t count = got == 4 ? ElementHeader::loadU32(countBytes) : 0;
    // A list of 28 bytes has room for (28 - 4) / 8 = 3 positions, whatever its count says.
    count = std::min<uint32_t>(count, size >= 4 ? (size - 4) / 8 : 0);
    for (uint32_t i = 0; i < count; ++i) {
        result = readUpTo(in.get(), bytes, sizeof bytes, &got);
        if (ZUtils::failed(result))
            return result;
        if (got < sizeof bytes)
            break;
        OidIndexPage* page = nullptr;
        result =
            getPage(uint64_t(ElementHeader::loadU32(bytes)) | uint64_t(ElementHeader::loadU32(bytes + 4)) << 32, &page);
        if (ZUtils::failed(result))
            return result;
        unpin(page);
    }
    return ZUtils::kSuccess;
}

// Changed pages are discarded, not written. mByPosition holds iterators into mCache, so the two
// are emptied together.
void OidIndex::close()
{
    mByPosition.clear();
    mCache.clear();
    mMayEvict = true;
    mVolume = nullptr;
}

// Moves the page to the most recently used end. splice keeps the list node, so the iterator in
// mByPosition stays valid.
void OidIndex::touch(OidIndexPage* page)
{
    auto at = mByPosition.find(page->pos);
    if (at != mByPosition.end())
        mCache.splice(mCache.begin(), mCache, at->second);
}

// Destroys the page, so the caller must have given up its pins and noted what it still needs from
// it.
void OidIndex::drop(OidIndexPage* page)
{
    auto at = mByPosition.find(page->pos);
    if (at == mByPosition.end())
        return;
    auto node = at->second;
    mByPosition.erase(at);
    mCache.erase(node);
}

void OidIndex::makeRoom()
{
    // Only unpinned, unchanged pages leave; changed pages wait for the flush (writing
    // one early would move it and change its parent), so the cache may grow past its
    // limit between flushes.
    while (mMayEvict && mCache.size() >= kCacheLimit) {
        // Searched from the back, where the least recently used pages are. When no page can go,
        // mMayEvict turns false so that later calls do not scan a full cache in vain.
        auto victim = std::find_if(mCache.rbegin(), mCache.rend(), [](const std::unique_ptr<OidIndexPage>& page) {
            return !page->pins && !page->changed;
        });
        if (victim == mCache.rend()) {
            mMayEvict = false;
            return;
        }
        drop(victim->get());
    }
}

// The page comes back pinned, and the caller must unpin it or push it onto a path; on failure
// *page is null.
ZUtils::Result OidIndex::getPage(uint64_t pos, OidIndexPage** page)
{
    *page = nullptr;
    auto at = mByPosition.find(pos);
    if (at != mByPosition.end()) {
        mCache.splice(mCache.begin(), mCache, at->second);
        *page = at->second->get();
        pin(*page);
        return ZUtils::kSuccess;
    }
    makeRoom();
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Result result = mVolume->openElement(pos, sizeof(IndexPageImage), in.put());
    if (ZUtils::failed(result))
        return ZUtils::kFailure;
    auto loaded = std::make_unique<OidIndexPage>();
    uint32_t got = 0;
    result = readUpTo(in.get(), &loaded->image, sizeof(IndexPageImage), &got);
    if (ZUtils::failed(result) || got < sizeof(IndexPageImage))
        return ZUtils::kFailure;
    // A page's count bounds every walk over its entries and children.
    if (loaded->image.count > kFull)
        return ZUtils::raiseErrorf(kMalformedData, storeCategory().id(), "Corrupt index page at %llu",
                                   static_cast<unsigned long long>(pos));
    loaded->pos = pos;
    loaded->pins = 1;
    *page = loaded.get();
    mCache.push_front(std::move(loaded));
    mByPosition[pos] = mCache.begin();
    return ZUtils::kSuccess;
}

// The blank page is stored at once to get its position, which is its key in the cache and its link
// in the parent. Marked changed, it is written again by the flush with its real entries.
ZUtils::Result OidIndex::newPage(bool leaf, OidIndexPage** page)
{
    *page = nullptr;
    auto made = std::make_unique<OidIndexPage>();
    made->image.flags = leaf ? kPageLeafFlag : 0;
    ZIO::CDataStream data;
    if (!data)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
    ZUtils::Result result = writeData(data.get(), &made->image, sizeof(IndexPageImage));
    data->close();
    uint64_t pos = 0;
    if (ZUtils::succeeded(result))
        result = mVolume->writeNewElement(data.get(), &pos, kIndexType);
    if (ZUtils::failed(result))
        return result;
    makeRoom();
    made->pos = pos;
    made->pins = 1;
    made->changed = true;
    *page = made.get();
    mCache.push_front(std::move(made));
    mByPosition[pos] = mCache.begin();
    return ZUtils::kSuccess;
}

// On success the path ends at the entry, which may be in an inner page. Each pushed index is also
// the child to follow: child i holds the ids between entries i - 1 and i. For ids 10, 20, 30 and
// id 25, i is 2 and the walk goes on in child 2.
ZUtils::Result OidIndex::search(uint32_t id, OidIndexPath& path)
{
    if (!mVolume)
        return ZUtils::kFailure;
    OidIndexPage* page = nullptr;
    ZUtils::Result result = getPage(mRoot, &page);
    while (ZUtils::succeeded(result)) {
        const IndexPageImage& image = page->image;
        // The ids of a page ascend: the first not below the id.
        uint32_t i = uint32_t(std::lower_bound(image.ids, image.ids + image.count, id) - image.ids);
        path.push(page, i);
        if (i < image.count && image.ids[i] == id)
            return ZUtils::kSuccess;
        if (page->leaf())
            return kNoSuchObject;
        result = getPage(image.children[i], &page);
    }
    return result;
}

ZUtils::Result OidIndex::find(uint32_t id, uint64_t* pos, uint32_t* size)
{
    OidIndexPath path(*this);
    ZUtils::Result result = search(id, path);
    if (ZUtils::failed(result))
        return result;
    const OidIndexPath::Step& step = path.top();
    *pos = step.page->image.positions[step.index];
    *size = step.page->image.sizes[step.index];
    return ZUtils::kSuccess;
}

// The parent must have a free slot, and both pages must be pinned, because newPage may evict
// others. With kHalf 84, entries 0 to 83 stay, 85 to 168 go to the new right page, and entry 84
// moves up between them. If newPage fails, neither page has been touched.
ZUtils::Result OidIndex::split(OidIndexPage* parent, uint32_t slot, OidIndexPage* child)
{
    OidIndexPage* right = nullptr;
    ZUtils::Result result = newPage(child->leaf(), &right);
    if (ZUtils::failed(result))
        return result;
    IndexPageImage& c = child->image;
    IndexPageImage& r = right->image;
    IndexPageImage& p = parent->image;
    for (uint32_t i = 0; i < kHalf; ++i)
        copyEntry(r, i, c, kHalf + 1 + i);
    if (!child->leaf())
        for (uint32_t i = 0; i <= kHalf; ++i)
            r.children[i] = c.children[kHalf + 1 + i];
    r.count = uint16_t(kHalf);
    c.count = uint16_t(kHalf);
    shiftChildren(p, slot + 1, p.count + 1u, 1);
    shiftEntries(p, slot, p.count, 1);
    p.children[slot + 1] = right->pos;
    // Entry kHalf now lies beyond c.count, but its values are still in the page.
    copyEntry(p, slot, c, kHalf);
    ++p.count;
    child->changed = parent->changed = true;
    unpin(right);
    return ZUtils::kSuccess;
}

// Meant for an id not yet in the tree: an equal id would be added behind the old entry, not
// replace it. Only here does the tree gain a level, when a full root is put under a new empty root
// and split.
ZUtils::Result OidIndex::insert(uint32_t id, uint64_t pos, uint32_t size)
{
    if (!mVolume)
        return ZUtils::kFailure;
    OidIndexPage* root = nullptr;
    ZUtils::Result result = getPage(mRoot, &root);
    if (ZUtils::failed(result))
        return result;
    if (root->count() == kFull) {
        OidIndexPage* grown = nullptr;
        result = newPage(false, &grown);
        if (ZUtils::succeeded(result)) {
            grown->image.children[0] = root->pos;
            result = split(grown, 0, root);
        }
        unpin(root);
        if (ZUtils::failed(result)) {
            if (grown)
                unpin(grown);
            return result;
        }
        mRoot = grown->pos;
        mRootMoved = true;
        root = grown;
    }
    return insertNonFull(root, id, pos, size);
}

// Goes down in one pass, taking over the caller's pin. A full child is split before it is entered,
// so `page` has a free slot whenever a split below it needs one, and no step back up is necessary.
ZUtils::Result OidIndex::insertNonFull(OidIndexPage* page, uint32_t id, uint64_t pos, uint32_t size)
{
    for (;;) {
        page->changed = true;
        IndexPageImage& image = page->image;
        if (page->leaf()) {
            uint32_t at = image.count;
            while (at > 0 && image.ids[at - 1] > id)
                --at;
            shiftEntries(image, at, image.count, 1);
            image.ids[at] = id;
            image.positions[at] = pos;
            image.sizes[at] = size;
            ++image.count;
            unpin(page);
            return ZUtils::kSuccess;
        }
        uint32_t slot = uint32_t(std::upper_bound(image.ids, image.ids + image.count, id) - image.ids);
        OidIndexPage* child = nullptr;
        ZUtils::Result result = getPage(image.children[slot], &child);
        if (ZUtils::succeeded(result) && child->count() == kFull) {
            result = split(page, slot, child);
            // The split put the middle entry at `slot`; a larger id belongs in the new right page.
            // With 500 moved up, id 600 goes to children[slot + 1].
            if (ZUtils::succeeded(result) && image.ids[slot] < id) {
                unpin(child);
                result = getPage(image.children[slot + 1], &child);
            }
        }
        unpin(page);
        if (ZUtils::failed(result)) {
            // `child` is null when getPage failed, and still pinned when split did.
            if (child)
                unpin(child);
            return result;
        }
        page = child;
    }
}

ZUtils::Result OidIndex::update(uint32_t id, uint64_t pos, uint32_t size)
{
    if (!mVolume)
        return ZUtils::kFailure;
    OidIndexPath path(*this);
    ZUtils::Result result = search(id, path);
    if (ZUtils::failed(result))
        return ZUtils::raiseError(result, "Failed to find index entry to modify it, database will be corrupt",
                                  storeCategory().id());
    // The whole path is marked, not just the holder, because writePage reaches a changed page only
    // through changed parents.
    for (size_t i = 0; i < path.size(); ++i)
        path[i].page->changed = true;
    OidIndexPath::Step& step = path.top();
    step.page->image.positions[step.index] = pos;
    step.page->image.sizes[step.index] = size;
    return ZUtils::kSuccess;
}

ZUtils::Result OidIndex::remove(uint32_t id)
{
    OidIndexPath path(*this);
    ZUtils::Result result = search(id, path);
    if (ZUtils::failed(result))
        return result;
    OidIndexPage* holder = path.top().page;
    uint32_t entry = path.top().index;
    if (!holder->leaf()) {
        // Replace the entry by its in-order successor, then remove that from its leaf.
        path.top().index = entry + 1;
        // The holder's index on the path now says entry + 1, because rebalance reads it as the
        // slot of the child that was entered.
        result = descendLeftmost(path, holder->image.children[entry + 1]);
        if (ZUtils::failed(result))
            return result;
        copyEntry(holder->image, entry, path.top().page->image, 0);
    }
    for (size_t i = 0; i < path.size(); ++i)
        path[i].page->changed = true;
    IndexPageImage& leaf = path.top().page->image;
    uint32_t at = path.top().index;
    shiftEntries(leaf, at + 1, leaf.count, -1);
    --leaf.count;
    return rebalance(path);
}

// On failure the pages pushed so far stay on the path, with their pins.
ZUtils::Result OidIndex::descendLeftmost(OidIndexPath& path, uint64_t pos)
{
    for (;;) {
        OidIndexPage* page = nullptr;
        ZUtils::Result result = getPage(pos, &page);
        if (ZUtils::failed(result))
            return result;
        path.push(page, 0);
        if (page->leaf())
            return ZUtils::kSuccess;
        pos = page->image.children[0];
    }
}

// Works up the path from the leaf. A page below kHalf either borrows one entry through the parent,
// which ends the work as the parent's count stays the same, or is merged, which takes an entry
// from the parent and may leave that short in turn. The root has no lower limit.
ZUtils::Result OidIndex::rebalance(OidIndexPath& path)
{
    while (path.size() > 1 && path.top().page->count() < kHalf) {
        OidIndexPage* shortPage = path.top().page;
        OidIndexPage* parent = path[path.size() - 2].page;
        uint32_t slot = path[path.size() - 2].index;
        IndexPageImage& p = parent->image;
        bool leftSibling = slot > 0;
        OidIndexPage* sibling = nullptr;
        ZUtils::Result result = getPage(p.children[leftSibling ? slot - 1 : slot + 1], &sibling);
        if (ZUtils::failed(result))
            return result;
        sibling->changed = true;
        IndexPageImage& s = shortPage->image;
        IndexPageImage& b = sibling->image;
        if (b.count > kHalf) {
            if (leftSibling) {
                // The entry passes through the parent to keep the order: the separator comes down
                // to the front of the short page, and the sibling's last entry goes up in its
                // place. Ids 10, 20 | 30 | 40 become 10 | 20 | 30, 40. The sibling's last child
                // moves along.
                shiftEntries(s, 0, s.count, 1);
                shiftChildren(s, 0, s.count + 1u, 1);
                copyEntry(s, 0, p, slot - 1);
                s.children[0] = b.children[b.count];
                copyEntry(p, slot - 1, b, b.count - 1u);
                b.children[b.count] = 0;
            } else {
                // The mirror case. The sibling's first entry and child are copied out before the
                // shifts write over them.
                copyEntry(s, s.count, p, slot);
                s.children[s.count + 1] = b.children[0];
                copyEntry(p, slot, b, 0);
                shiftEntries(b, 1, b.count, -1);
                shiftChildren(b, 1, b.count + 1u, -1);
            }
            --b.count;
            ++s.count;
            unpin(sibling);
            return ZUtils::kSuccess;
        }
        // Merge the right page of the pair into the left one, with their separator.
        OidIndexPage* left = leftSibling ? sibling : shortPage;
        OidIndexPage* right = leftSibling ? shortPage : sibling;
        uint32_t separator = leftSibling ? slot - 1 : slot;
        IndexPageImage& l = left->image;
        IndexPageImage& r = right->image;
        // This fits: with kHalf 84, at most 83 entries of the short page, the separator and 84 of
        // the sibling make 168.
        copyEntry(l, l.count, p, separator);
        for (uint32_t i = 0; i < r.count; ++i)
            copyEntry(l, l.count + 1u + i, r, i);
        for (uint32_t i = 0; i <= r.count; ++i)
            l.children[l.count + 1u + i] = r.children[i];
        l.count = uint16_t(l.count + 1u + r.count);
        // The right page's link sits one slot after the separator, so the children shift from
        // separator + 2.
        shiftEntries(p, separator + 1, p.count, -1);
        shiftChildren(p, separator + 2, p.count + 1u, -1);
        --p.count;
        // The emptied page's element is released (reusable after the next commit).
        uint64_t emptied = right->pos;
        // Both pins must be gone and the position noted before drop destroys the page. The path
        // now ends at the parent, which the loop checks next.
        unpin(sibling);
        path.pop();
        drop(right);
        result = mVolume->removeElement(emptied);
        if (ZUtils::failed(result))
            return result;
    }
    // An inner root without entries has one child left, which becomes the root, and the tree loses
    // a level. An empty leaf stays as the root of an empty tree.
    OidIndexPage* root = path[0].page;
    if (root->count() == 0 && !root->leaf()) {
        uint64_t old = root->pos;
        mRoot = root->image.children[0];
        mRootMoved = true;
        path.clear();
        drop(root);
        return mVolume->removeElement(old);
    }
    return ZUtils::kSuccess;
}

// Writes the changed pages below first: a replaced element can get a new position, which must be
// in this page's children before the page itself is written. Children not in the cache need no
// write, as makeRoom does not evict changed pages.
ZUtils::Result OidIndex::writePage(OidIndexPage* page)
{
    IndexPageImage& image = page->image;
    if (!page->leaf()) {
        for (uint32_t i = 0; i <= image.count; ++i) {
            auto at = mByPosition.find(image.children[i]);
            if (at == mByPosition.end() || !(*at->second)->changed)
                continue;
            OidIndexPage* child = at->second->get();
            pin(child);
            ZUtils::Result result = writePage(child);
            unpin(child);
            if (ZUtils::failed(result))
                return result;
            image.children[i] = child->pos;
        }
    }
    // The stored page carries no in-memory state: reserved fields and links are zero.
    IndexPageImage stored = image;
    stored.flags &= kPageLeafFlag;
    stored.reserved = 0;
    stored.position = 0;
    memset(stored.links, 0, sizeof stored.links);
    if (!page->leaf())
        for (uint32_t i = image.count + 1u; i <= kFull; ++i)
            stored.children[i] = 0;
    else
        memset(stored.children, 0, sizeof stored.children);
    ZIO::CDataStream data;
    if (!data)
        return ZUtils::raiseError(ZUtils::kFailure, nullptr, storeCategory().id());
    ZUtils::Result result = writeData(data.get(), &stored, sizeof stored);
    data->close();
    uint64_t pos = page->pos;
    if (ZUtils::succeeded(result))
        result = mVolume->replaceElement(data.get(), &pos, kIndexType);
    if (ZUtils::failed(result))
        return result;
    if (pos != page->pos) {
        // The page has moved: its key in mByPosition changes while the list node stays, and a
        // moved root needs a new root record.
        auto node = mByPosition[page->pos];
        mByPosition.erase(page->pos);
        if (mRoot == page->pos) {
            mRoot = pos;
            mRootMoved = true;
        }
        page->pos = pos;
        mByPosition[pos] = node;
    }
    page->changed = false;
    if (!page->pins)
        mMayEvict = true;
    return ZUtils::kSuccess;
}

// An unchanged or uncached root means no page waits to be written, because changes mark the path
// up to the root. The root record comes after the pages, since writing the root can move it.
ZUtils::Result OidIndex::flush()
{
    if (!mVolume)
        return ZUtils::kFailure;
    auto rootAt = mByPosition.find(mRoot);
    if (rootAt != mByPosition.end() && (*rootAt->second)->changed) {
        OidIndexPage* root = rootAt->second->get();
        pin(root);
        ZUtils::Result result = writePage(root);
        unpin(root);
        if (ZUtils::failed(result))
            return result;
    }
    if (mRootMoved) {
        uint8_t bytes[8];
        ElementHeader::storeU32(bytes, uint32_t(mRoot));
        ElementHeader::storeU32(bytes + 4, uint32_t(mRoot >> 32));
        ZIO::CDataStream data;
        ZUtils::Result result = data ? writeData(data.get(), bytes, sizeof bytes) : ZUtils::kFailure;
        if (data)
            data->close();
        if (ZUtils::succeeded(result))
            result = mVolume->writeNamedElement(data.get(), kIndexRootName, kIndexType);
        if (ZUtils::failed(result))
            return result;
        mRootMoved = false;
    }
    // The list comes last, when the cached pages have their final positions; it takes 4 bytes for
    // the count and 8 per page. readRecords loads these pages at the next open.
    std::vector<uint8_t> list(4 + 8 * mCache.size());
    ElementHeader::storeU32(list.data(), uint32_t(mCache.size()));
    size_t at = 4;
    for (const auto& page : mCache) {
        ElementHeader::storeU32(list.data() + at, uint32_t(page->pos));
        ElementHeader::storeU32(list.data() + at + 4, uint32_t(page->pos >> 32));
        at += 8;
    }
    ZIO::CDataStream data;
    ZUtils::Result result = data ? writeData(data.get(), list.data(), uint32_t(list.size())) : ZUtils::kFailure;
    if (data)
        data->close();
    if (ZUtils::succeeded(result))
        result = mVolume->writeNamedElement(data.get(), kIndexPreReadName, kIndexType);
    return result;
}

ZUtils::Result OidIndexEnum::create(OidIndex& index, EnumOID** out)
{
    *out = nullptr;
    auto* enumerator = new (ZUtils::CAllocator::theAllocator()) OidIndexEnum(index);
    ZUtils::Result result = enumerator->reset();
    if (ZUtils::failed(result)) {
        enumerator->release();
        return result;
    }
    *out = enumerator;
    return ZUtils::kSuccess;
}

// Afterwards the path is empty, at the end, or its top stands at the next id to give. When child 2
// of a page is used up, popping it uncovers that page at index 2, the entry that follows child 2.
void OidIndexEnum::settle()
{
    while (!mPath.empty() && mPath.top().index >= mPath.top().page->count())
        mPath.pop();
}

// A page that cannot be read does not fail reset: the error is kept in mError, and next and skip
// return it. An empty tree leaves an empty path.
ZUtils::Result OidIndexEnum::reset()
{
    mPath.clear();
    if (!mIndex.usable())
        return mError = ZUtils::kFailure;
    mError = mIndex.descendLeftmost(mPath, mIndex.root());
    if (ZUtils::succeeded(mError))
        settle();
    return ZUtils::kSuccess;
}

ZUtils::Result OidIndexEnum::step()
{
    if (ZUtils::failed(mError))
        return mError;
    if (mPath.empty())
        return kNoSuchObject;
    OidIndexPath::Step& top = mPath.top();
    ++top.index;
    // After entry i of an inner page come the ids of child i + 1, beginning with its leftmost
    // leaf. A leaf just moves to its next slot.
    if (!top.page->leaf()) {
        mError = mIndex.descendLeftmost(mPath, top.page->image.children[top.index]);
        if (ZUtils::failed(mError))
            return mError;
    }
    settle();
    return ZUtils::kSuccess;
}

// A result of 1 means the ids ran out before n. After an error *fetched still counts the ids
// already placed in `out`.
ZUtils::Result OidIndexEnum::next(uint32_t n, uint32_t* out, uint32_t* fetched)
{
    uint32_t count = 0;
    ZUtils::Result result = mError;
    while (ZUtils::succeeded(result) && count < n && !mPath.empty()) {
        const OidIndexPath::Step& top = mPath.top();
        out[count++] = top.page->image.ids[top.index];
        result = step();
    }
    if (fetched)
        *fetched = count;
    if (ZUtils::failed(result))
        return result;
    return count == n ? ZUtils::kSuccess : 1;
}

// Running out of ids gives kEnd here, where next returns 1.
ZUtils::Result OidIndexEnum::skip(uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i) {
        if (ZUtils::failed(mError))
            return mError;
        if (mPath.empty())
            return ZUtils::kEnd;
        ZUtils::Result result = step();
        if (ZUtils::failed(result))
            return result;
    }
    return ZUtils::kSuccess;
}

// The copied path pins its pages again, so the clone goes on from the same id independently.
ZUtils::Result OidIndexEnum::clone(EnumOID** out)
{
    *out = new (ZUtils::CAllocator::theAllocator()) OidIndexEnum(*this);
    return ZUtils::kSuccess;
}

} // namespace ZStore
