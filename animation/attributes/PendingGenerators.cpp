#include "PendingGenerators.h"

#include "zutils/AVLTree.h"

namespace ZShell::PendingGenerators {

namespace {

// Records by provider address, then arrival.
struct Key {
    uintptr_t provider;
    uint64_t sequence;

    bool operator<(const Key& other) const
    {
        return provider != other.provider ? provider < other.provider : sequence < other.sequence;
    }
};

// Set when the table is destroyed; a plain flag in static storage, readable until the
// library's memory goes.
bool gTableGone = false;

class Table {
public:
    Table() = default;
    // The library is unloading: the records go (their generators are released) and
    // the table takes nothing more.
    ~Table()
    {
        gTableGone = true;
        mRecords.clear();
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    Record* add(const void* provider, const Record& record)
    {
        if (gTableGone)
            return nullptr;
        Record* kept = mRecords.findOrAdd(Key{reinterpret_cast<uintptr_t>(provider), mNextSequence++});
        if (kept)
            *kept = record;
        return kept;
    }

    void take(const void* provider, void (*apply)(void*, const Record&), void* context)
    {
        const uintptr_t address = reinterpret_cast<uintptr_t>(provider);
        // Each record leaves the table before it is applied, so that an apply that
        // reads more objects (and so adds records) finds the table consistent.
        for (;;) {
            if (gTableGone)
                return;
            auto at = mRecords.lowerBound(Key{address, 0});
            if (at == mRecords.end() || at->key.provider != address)
                return;
            Record record = at->value;
            mRecords.remove(at);
            apply(context, record);
        }
    }

    void drop(const void* provider)
    {
        if (gTableGone)
            return;
        const uintptr_t address = reinterpret_cast<uintptr_t>(provider);
        auto at = mRecords.lowerBound(Key{address, 0});
        while (at != mRecords.end() && at->key.provider == address)
            at = mRecords.remove(at);
    }

private:
    ZUtils::AVLMap<Key, Record> mRecords;
    uint64_t mNextSequence = 0;
};

// Constructed when the library loads, destroyed when it unloads.
Table gTable;

} // namespace

Record* add(const void* provider, const Record& record)
{
    return gTable.add(provider, record);
}

void take(const void* provider, void (*apply)(void*, const Record&), void* context)
{
    gTable.take(provider, apply, context);
}

void drop(const void* provider)
{
    gTable.drop(provider);
}

} // namespace ZShell::PendingGenerators
