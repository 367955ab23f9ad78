// The six collector classes: each object is at once a collector and the enumerator
// over what it collected.
#include "zutils/Collectors.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

#include "FoundationRegistration.h"

namespace ZUtils {

namespace {

// How items of a value type are kept and handed out: as they are.
template <class T>
struct ValueItems {
    using Item = T;
    using Stored = T;
    static Stored keep(const T& item) { return item; }
    static T handOut(const Stored& stored) { return stored; }
};

// Components are kept with one reference and handed out with a new one.
struct UnknownItems {
    using Item = Unknown*;
    using Stored = Ptr<Unknown>;
    static Stored keep(Unknown* item) { return Stored(item); }
    // The caller must release what it gets; a null entry is handed out as null.
    static Unknown* handOut(const Stored& stored)
    {
        if (stored)
            stored->addRef();
        return stored.get();
    }
};

// Texts are copied; the handed-out pointer belongs to the collector.
struct StringItems {
    using Item = const char*;
    using Stored = String;
    static Stored keep(const char* item) { return String(item); }
    static const char* handOut(const Stored& stored) { return stored.utf8(); }
};

// Items decides how an item is stored and handed out; the rest is common to all collectors. next,
// skip and reset move one cursor while add appends at the end, so items added after the cursor
// reached the end can still be fetched.
template <class Collector, class Items>
class EnumBaseImpl final : public Implement<Collector> {
    using Item = typename Items::Item;
    using Enum = typename Collector::InterfaceBase::InterfaceBase;

public:
    EnumBaseImpl() = default;
    // A copy holds copies of all items, its cursor at the first one.
    EnumBaseImpl(const EnumBaseImpl& other) : Implement<Collector>(other), mItems(other.mItems) {}

    // Hands out up to n items. With 3 items, next(2) gives 2 and kSuccess, and a second next(2)
    // gives 1 and kEnd. fetched tells how many entries of out were filled, and may be null.
    Result next(uint32_t n, Item* out, uint32_t* fetched) override
    {
        if (fetched)
            *fetched = 0;
        for (uint32_t i = 0; i < n; ++i) {
            if (mCursor >= mItems.count())
                return kEnd;
            out[i] = Items::handOut(mItems[mCursor++]);
            if (fetched)
                ++*fetched;
        }
        return kSuccess;
    }

    Result skip(uint32_t n) override
    {
        // Compared with what remains, since mCursor + n could wrap around. Skipping exactly to the
        // end still succeeds; going beyond it stops at the end.
        if (n > remaining()) {
            mCursor = mItems.count();
            return kEnd;
        }
        mCursor += n;
        return kSuccess;
    }

    Result reset() override
    {
        mCursor = 0;
        return kSuccess;
    }

    Result clone(Enum** out) override
    {
        EnumBaseImpl* copy = new (CAllocator::theAllocator()) EnumBaseImpl(*this);
        // A copy constructor cannot return an error, so a differing count is the sign that not all
        // items were copied.
        if (copy && copy->mItems.count() != mItems.count()) {
            copy->release();
            copy = nullptr;
        }
        *out = copy;
        return copy ? kSuccess : kFailure;
    }

    uint32_t remaining() override { return mItems.count() - mCursor; }

    Result add(uint32_t n, const Item* items) override
    {
        if (n == 0)
            return kSuccess;
        // n is tested against the room left, as its sum with the count could wrap around. An n of
        // 0 was answered above, so null items are accepted only with it.
        if (!items || n > VectorBase::kNoIndex - mItems.count())
            return kInvalidData;
        // Space for all n items is made first, so a lack of memory leaves the collection as it
        // was.
        if (!mItems.resizeFor(mItems.count() + n))
            return kFailure;
        for (uint32_t i = 0; i < n; ++i)
            mItems.add(Items::keep(items[i]));
        return kSuccess;
    }

    Result reserve(uint32_t n) override
    {
        // Zero empties the collector, and the cursor must go back with it to stay within the
        // count. Another n is the total number of items to make room for, not an addition to the
        // present ones.
        if (n == 0) {
            mItems.purge();
            mCursor = 0;
            return kSuccess;
        }
        return mItems.resizeFor(n) ? kSuccess : kFailure;
    }

private:
    Vector<typename Items::Stored> mItems;
    // Index of the next item to hand out; never above the item count.
    uint32_t mCursor = 0;
};

} // namespace

using EnumUnknownImpl = EnumBaseImpl<UnknownCollector, UnknownItems>;
using EnumStringImpl = EnumBaseImpl<StringCollector, StringItems>;
using EnumUInt32Impl = EnumBaseImpl<UInt32Collector, ValueItems<uint32_t>>;
using EnumSymbolIDImpl = EnumBaseImpl<SymbolIDCollector, ValueItems<uint32_t>>;
using EnumSymbolPlusSlotImpl = EnumBaseImpl<SymbolPlusSlotCollector, ValueItems<SymbolPlusSlot>>;
using EnumUUIDImpl = EnumBaseImpl<UUIDCollector, ValueItems<UUID>>;

// These static objects are constructed during static initialization, in the order written here.
// Each one pairs a class id and name with a factory for one of the types above.
static const FoundationRegistration<NonAggregatableFactoryImpl<EnumUnknownImpl>> sUnknownCollector(
    CUnknownCollector::kCLSID, "ZUtils::CUnknownCollector", "UnknownCollector");
static const FoundationRegistration<NonAggregatableFactoryImpl<EnumStringImpl>> sStringCollector(
    CStringCollector::kCLSID, "ZUtils::CStringCollector", "StringCollector");
static const FoundationRegistration<NonAggregatableFactoryImpl<EnumUInt32Impl>> sUInt32Collector(
    CUInt32Collector::kCLSID, "ZUtils::CUInt32Collector", "UInt32Collector");
// Stores uint32_t as the UInt32 collector does but implements another interface, hence a class of
// its own.
static const FoundationRegistration<NonAggregatableFactoryImpl<EnumSymbolIDImpl>> sSymbolIDCollector(
    CSymbolIDCollector::kCLSID, "ZUtils::CSymbolIDCollector", "SymbolIDCollector");
static const FoundationRegistration<NonAggregatableFactoryImpl<EnumSymbolPlusSlotImpl>> sSymbolPlusSlotCollector(
    CSymbolPlusSlotCollector::kCLSID, "ZUtils::CSymbolPlusSlotCollector", "SymbolPlusSlotCollector");
// BaseFactoryImpl::getInterfaces creates its collector under this class id.
static const FoundationRegistration<NonAggregatableFactoryImpl<EnumUUIDImpl>> sUUIDCollector(CUUIDCollector::kCLSID,
                                                                                             "ZUtils::CUUIDCollector",
                                                                                             "UUIDCollector");

} // namespace ZUtils
