// The pages of the stored name index and reverse index, and how each tree orders and
// searches its keys.
#pragma once

#include <stdint.h>
#include <string.h>

#include "PagedTree.h"
#include "TreePage.h"
#include "zstore/Index.h"
#include "zstore/ReverseIndex.h"
#include "zutils/String.h"

namespace ZStore {

// "ZStore::IndexNode": names (keys) bound to object ids (values).
class IndexNode final : public TreePage<ZUtils::String, uint32_t, kIndexNodeClass> {
public:
    using TreePage::TreePage;
};

// "ZStore::ReverseIndexNode": object ids (keys) bound to names (values).
class ReverseIndexNode final : public TreePage<uint32_t, ZUtils::String, kReverseIndexNodeClass> {
public:
    using TreePage::TreePage;
};

// A name to search for: its first `length` bytes (a path component, with or without
// its "/", is searched inside the longer name).
struct NameProbe {
    const char* text;
    uint32_t length;

    static NameProbe of(const char* name) { return {name, static_cast<uint32_t>(strlen(name))}; }
};

struct NameTreeTraits {
    using Page = IndexNode;
    using Probe = NameProbe;
    using Value = uint32_t;

    // Byte-wise order of the UTF-8 texts (code-point order); a prefix sorts first.
    // Neither text holds a zero byte, so the key's end compares below any byte of a
    // longer probe, and the key is not measured first (keys are mostly short).
    static int compare(const NameProbe& probe, const ZUtils::String& key)
    {
        const auto* text = reinterpret_cast<const unsigned char*>(key.utf8());
        const auto* probed = reinterpret_cast<const unsigned char*>(probe.text);
        for (uint32_t i = 0; i < probe.length; ++i) {
            if (probed[i] != text[i])
                return probed[i] < text[i] ? -1 : 1;
        }
        return text[probe.length] ? -1 : 0;
    }

    static ZUtils::String makeKey(const NameProbe& probe)
    {
        ZUtils::String key;
        if (probe.length)
            key.importData(probe.text, probe.length, ZUtils::String::UTF8);
        return key;
    }

    // Halving search; without a match the position is that of the first greater key.
    static void search(const IndexNode& page, const NameProbe& probe, uint32_t* position, bool* found)
    {
        int32_t low = -1;
        int32_t high = page.count;
        while (high - low > 1) {
            const int32_t middle = (high + low) / 2;
            const int order = compare(probe, page.key[middle]);
            if (order == 0) {
                *position = static_cast<uint32_t>(middle);
                *found = true;
                return;
            }
            if (order < 0)
                high = middle;
            else
                low = middle;
        }
        *position = static_cast<uint32_t>(high);
        *found = false;
    }
};

struct OidTreeTraits {
    using Page = ReverseIndexNode;
    using Probe = uint32_t;
    using Value = ZUtils::String;

    static int compare(uint32_t probe, uint32_t key) { return probe < key ? -1 : (probe > key ? 1 : 0); }
    static uint32_t makeKey(uint32_t probe) { return probe; }

    // Scans for the first key not less than the id.
    static void search(const ReverseIndexNode& page, uint32_t probe, uint32_t* position, bool* found)
    {
        uint32_t i = 0;
        while (i < page.count && page.key[i] < probe)
            ++i;
        *position = i;
        *found = i < page.count && page.key[i] == probe;
    }
};

using NameTree = PagedTree<NameTreeTraits>;
using OidTree = PagedTree<OidTreeTraits>;

} // namespace ZStore
