// "ZStore::IndexEnum": the names (as texts) or the bound object ids of a stored name
// index, in name order, over a cursor of its tree. Recursive name enumerations also
// give the names of nested indexes, each after the nested index's own key, as
// "<key>.<nested name>".
#pragma once

#include <stdint.h>

#include "IndexPages.h"
#include "zstore/Enumerators.h"
#include "zstore/Index.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

class IndexImpl;

class IndexEnum final : public ZUtils::Implement<EnumText, EnumOID> {
public:
    // An enumeration from the first name not less than `start` (from the first name
    // without one). Fails only when positioning fails for another reason than an
    // absent start name.
    static ZUtils::Result create(IndexImpl* index, const char* start, bool recursive, IndexEnum** out);

    // EnumText
    ZUtils::Result next(uint32_t n, Text** out, uint32_t* fetched) override;
    ZUtils::Result clone(EnumText** out) override;
    // EnumOID: nested indexes are not entered.
    ZUtils::Result next(uint32_t n, uint32_t* out, uint32_t* fetched) override;
    ZUtils::Result clone(EnumOID** out) override;
    // Both: skip moves the cursor on (1 when it stopped at the end); reset goes back
    // to the first entry.
    ZUtils::Result skip(uint32_t n) override;
    ZUtils::Result reset() override;

private:
    // Made by create(), which positions the cursor, and by copies.
    template <class T, class... Args>
    friend ZUtils::Ptr<T> ZUtils::make(Args&&... args);
    IndexEnum(IndexImpl* index, bool recursive);
    IndexEnum* copy();
    // Starts the nested enumeration when the current entry is bound to an index.
    void enterNested(const ZUtils::String& key, uint32_t oid);

    ZUtils::Ptr<Index> mHold;
    IndexImpl* mIndex;
    bool mRecursive;
    ZUtils::Ptr<EnumText> mNested;
    ZUtils::String mPrefix;
    NameTree::Cursor mCursor;
};

} // namespace ZStore
