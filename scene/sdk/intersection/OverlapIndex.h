// The overlap index of a zone: a k-d tree over boxes taken as points of 8 lanes (the
// minimum x, y, z, w and the maximum x, y, z, w), answering which entries touch or
// overlap a box. The split lane cycles minimum x, y, z, maximum x, y, z (the w lanes
// are never split on); a key goes to the lower child when the node's coordinate is at
// least the key's, else to the upper child.
//
// Removal is lazy: the entry stays in the tree without its record until `rebuild`,
// which builds a balanced tree of the live entries by splitting at the median.
//
//     index.insert(box, record);
//     index.search(box, [&](Record* other) { ... });   // touching or overlapping
//     index.remove(box, record);                       // the box it was entered with
#pragma once

#include <float.h>
#include <stdint.h>

#include <algorithm>
#include <vector>

#include "zmath/Box.h"

namespace ZScene {

template <class Record>
class OverlapIndex {
public:
    void insert(const ZMath::Box4f& key, Record* record)
    {
        int32_t index = static_cast<int32_t>(mNodes.size());
        mNodes.push_back(Entry{key, record, -1, -1});
        if (index == 0) {
            mRoot = 0;
            return;
        }
        int32_t at = mRoot;
        int lane = 0;
        for (;;) {
            Entry& node = mNodes[at];
            int32_t& next = lanes(node.key, lane) >= lanes(key, lane) ? node.lower : node.upper;
            if (next < 0) {
                next = index;
                return;
            }
            at = next;
            lane = nextLane(lane);
        }
    }

    // Clears the record of the entry with an equal key and the same record. True when
    // one was found.
    bool remove(const ZMath::Box4f& key, const Record* record)
    {
        bool found = false;
        walk(key, key, [&](Entry& entry) {
            if (!found && entry.record == record && entry.key == key) {
                entry.record = nullptr;
                found = true;
            }
        });
        return found;
    }

    // Calls `visit` with the record of every live entry whose key touches or overlaps
    // the box in all four lanes.
    template <class Visit>
    void search(const ZMath::Box4f& box, Visit&& visit)
    {
        ZMath::Box4f lower(ZMath::Vec4f(-FLT_MAX), box.min);
        ZMath::Box4f upper(box.max, ZMath::Vec4f(FLT_MAX));
        walk(lower, upper, [&](Entry& entry) {
            if (entry.record)
                visit(entry.record);
        });
    }

    // A balanced tree of the live entries.
    void rebuild()
    {
        std::vector<Entry> live;
        for (const Entry& entry : mNodes)
            if (entry.record)
                live.push_back(Entry{entry.key, entry.record, -1, -1});
        mNodes.clear();
        mRoot = -1;
        if (live.empty())
            return;
        mNodes.reserve(live.size());
        struct Range {
            size_t begin, end;
            int lane;
            int32_t* link;
        };
        std::vector<Range> pending{{0, live.size(), 0, &mRoot}};
        // Links point into mNodes, which never reallocates while building (reserved).
        while (!pending.empty()) {
            Range range = pending.back();
            pending.pop_back();
            int lane = range.lane;
            auto begin = live.begin() + static_cast<ptrdiff_t>(range.begin);
            auto end = live.begin() + static_cast<ptrdiff_t>(range.end);
            std::sort(begin, end,
                      [lane](const Entry& a, const Entry& b) { return lanes(a.key, lane) < lanes(b.key, lane); });
            float median = lanes((begin + (end - begin) / 2)->key, lane);
            // Entries equal to the median all stay below the node: the node is the
            // last of them.
            auto node = std::upper_bound(begin, end, median,
                                         [lane](float value, const Entry& e) { return value < lanes(e.key, lane); }) -
                        1;
            int32_t index = static_cast<int32_t>(mNodes.size());
            mNodes.push_back(Entry{node->key, node->record, -1, -1});
            *range.link = index;
            size_t at = static_cast<size_t>(node - live.begin());
            if (at > range.begin)
                pending.push_back(Range{range.begin, at, nextLane(lane), &mNodes[index].lower});
            if (at + 1 < range.end)
                pending.push_back(Range{at + 1, range.end, nextLane(lane), &mNodes[index].upper});
        }
    }

    void clear()
    {
        mNodes.clear();
        mRoot = -1;
    }
    // Entries in the tree, the removed ones included.
    size_t size() const { return mNodes.size(); }

private:
    struct Entry {
        ZMath::Box4f key;
        Record* record;
        int32_t lower;
        int32_t upper;
    };

    static float lanes(const ZMath::Box4f& box, int lane) { return lane < 4 ? box.min[lane] : box.max[lane - 4]; }
    static int nextLane(int lane) { return lane == 2 ? 4 : lane == 6 ? 0 : lane + 1; }

    // Every entry whose key lies between the bounds in all eight lanes.
    template <class Visit>
    void walk(const ZMath::Box4f& lower, const ZMath::Box4f& upper, Visit&& visit)
    {
        if (mRoot < 0)
            return;
        mPending.clear();
        mPending.push_back({mRoot, 0});
        while (!mPending.empty()) {
            auto [at, lane] = mPending.back();
            mPending.pop_back();
            Entry& node = mNodes[at];
            if (lower.min <= node.key.min && lower.max <= node.key.max && node.key.min <= upper.min &&
                node.key.max <= upper.max)
                visit(node);
            float coordinate = lanes(node.key, lane);
            if (node.lower >= 0 && coordinate >= lanes(lower, lane))
                mPending.push_back({node.lower, nextLane(lane)});
            if (node.upper >= 0 && lanes(upper, lane) >= coordinate)
                mPending.push_back({node.upper, nextLane(lane)});
        }
    }

    std::vector<Entry> mNodes;
    int32_t mRoot = -1;
    std::vector<std::pair<int32_t, int>> mPending;
};

} // namespace ZScene
