#include "SharedStrings.h"

#include <stdint.h>
#include <string.h>

#include <algorithm>

#include "class/ClassImpl.h"
#include "runtime/OpenHashTable.h"
#include "runtime/ValueImpl.h"
#include "types/PrimitiveTypes.h"

namespace ZScripting {

namespace {

// One shared text: its running hash, its holders, the one note a mapping keeps in it, its
// byte size and room, then the text itself.
struct Entry {
    uint64_t hash;
    size_t holders;
    uint64_t noteOwner; // 0 without a note
    Value* notedCell;
    bool everNoted;
    size_t size;
    size_t room; // bytes the text may hold, not counting its terminating zero
    char text[1];
};

constexpr uint64_t kHashSeed = 14695981039346656037ull;

// The running hash (FNV-1a) continued over `size` more bytes.
uint64_t hashOn(uint64_t hash, const char* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return hash;
}

Entry* entryOf(const char* shared)
{
    return reinterpret_cast<Entry*>(const_cast<char*>(shared) - offsetof(Entry, text));
}

// An entry as the table files it: under its hash, kept beside it so that a look-up reads
// the entry only when the hashes agree.
struct Filed {
    uint64_t hash;
    Entry* entry;
};

// The table's hash of an entry's running hash: FNV-1a's low bits, which pick the slot,
// mix little of the bytes' high bits.
size_t slotHash(uint64_t hash)
{
    hash = (hash ^ (hash >> 32)) * 0xd6e8feb86659fd93ull;
    return static_cast<size_t>(hash ^ (hash >> 32));
}

struct FiledTraits {
    static size_t hash(const Filed& filed) { return slotHash(filed.hash); }
    static bool isEmpty(const Filed& filed) { return filed.entry == nullptr; }
    static Filed empty() { return {0, nullptr}; }
};

struct Table {
    // Entries by hash; equal hashes of different texts are told apart by their bytes.
    OpenHashTable<Filed, FiledTraits> entries;
    // The entry that `concatenate` gave out last, until `share` takes it.
    const char* fresh = nullptr;

    // The entry holding `head` followed by `tail`, or null.
    Entry* find(uint64_t hash, const char* head, size_t headSize, const char* tail, size_t tailSize)
    {
        const Filed* filed = entries.find(slotHash(hash), [&](const Filed& candidate) {
            const Entry* entry = candidate.entry;
            return candidate.hash == hash && entry->size == headSize + tailSize &&
                   memcmp(entry->text, head, headSize) == 0 && memcmp(entry->text + headSize, tail, tailSize) == 0;
        });
        return filed ? filed->entry : nullptr;
    }

    Entry* add(uint64_t hash, const char* head, size_t headSize, const char* tail, size_t tailSize, size_t room)
    {
        auto* entry = static_cast<Entry*>(::operator new(offsetof(Entry, text) + room + 1));
        entry->hash = hash;
        entry->holders = 0;
        entry->noteOwner = 0;
        entry->notedCell = nullptr;
        entry->everNoted = false;
        entry->size = headSize + tailSize;
        entry->room = room;
        memcpy(entry->text, head, headSize);
        memcpy(entry->text + headSize, tail, tailSize);
        entry->text[entry->size] = '\0';
        entries.insert(slotHash(hash), {hash, entry});
        return entry;
    }

    // Files the entry under its new hash.
    void rehash(Entry* entry, uint64_t hash)
    {
        detach(entry);
        entry->hash = hash;
        entries.insert(slotHash(hash), {hash, entry});
    }

    void detach(Entry* entry)
    {
        if (Filed* filed = entries.find(slotHash(entry->hash),
                                        [entry](const Filed& candidate) { return candidate.entry == entry; }))
            entries.erase(filed);
    }
};

Table& table()
{
    // Values may be released while the process ends: the table outlives them.
    static auto* texts = new Table;
    return *texts;
}

} // namespace

const char* SharedStrings::share(const char* text)
{
    Table& texts = table();
    if (text && text == texts.fresh) {
        texts.fresh = nullptr;
        ++entryOf(text)->holders;
        return text;
    }
    if (!text)
        text = "";
    const size_t size = strlen(text);
    const uint64_t hash = hashOn(kHashSeed, text, size);
    Entry* entry = texts.find(hash, text, size, "", 0);
    if (!entry)
        entry = texts.add(hash, text, size, "", 0, size);
    ++entry->holders;
    return entry->text;
}

void SharedStrings::hold(const char* shared)
{
    ++entryOf(shared)->holders;
}

void SharedStrings::unshare(const char* shared)
{
    Entry* entry = entryOf(shared);
    if (--entry->holders > 0)
        return;
    Table& texts = table();
    if (shared == texts.fresh)
        texts.fresh = nullptr;
    texts.detach(entry);
    ::operator delete(entry);
}

size_t SharedStrings::holders(const char* shared)
{
    return entryOf(shared)->holders;
}

Value* SharedStrings::notedCell(const char* shared, uint64_t owner)
{
    const Entry* entry = entryOf(shared);
    return entry->noteOwner == owner ? entry->notedCell : nullptr;
}

void SharedStrings::note(const char* shared, uint64_t owner, Value* cell)
{
    Entry* entry = entryOf(shared);
    entry->noteOwner = owner;
    entry->notedCell = cell;
    entry->everNoted = true;
}

bool SharedStrings::everNoted(const char* shared)
{
    return entryOf(shared)->everNoted;
}

namespace {

// The shared text of `head` followed by `tail` (`hash` their running hash), a new entry
// with room for `room` bytes when there is none; given to the next share as it is.
const char* joined(uint64_t hash, const char* head, size_t headSize, const char* tail, size_t tailSize, size_t room)
{
    Table& texts = table();
    Entry* entry = texts.find(hash, head, headSize, tail, tailSize);
    if (!entry)
        entry = texts.add(hash, head, headSize, tail, tailSize, room);
    texts.fresh = entry->text;
    return entry->text;
}

} // namespace

const char* SharedStrings::concatenate(const char* shared, const char* tail, size_t size, bool growing)
{
    const Entry* head = entryOf(shared);
    const size_t total = head->size + size;
    return joined(hashOn(head->hash, tail, size), head->text, head->size, tail, size,
                  growing ? std::max<size_t>(2 * total, 32) : total);
}

const char* SharedStrings::join(const char* head, const char* tail, size_t size)
{
    const size_t headSize = strlen(head);
    return joined(hashOn(hashOn(kHashSeed, head, headSize), tail, size), head, headSize, tail, size, headSize + size);
}

bool SharedStrings::holdsSharedText(Value* value)
{
    ValueImpl* cell = ValueImpl::of(value);
    ClassImpl* strings = PrimitiveTypes::of('s');
    return cell && cell->type() == static_cast<Class*>(strings) && PrimitiveTypes::isStock(strings);
}

void SharedStrings::append(Value* cell, const char* tail)
{
    Table& texts = table();
    const char* shared = reinterpret_cast<const char*>(cell->getData());
    Entry* entry = entryOf(shared);
    const size_t size = strlen(tail);
    const bool alone = entry->holders == 1;
    if (alone && size <= entry->room - entry->size) {
        const uint64_t hash = hashOn(entry->hash, tail, size);
        if (!texts.find(hash, entry->text, entry->size, tail, size)) {
            // The one value that holds the text sees it grow; its data word stays. A note
            // was made for the shorter text.
            memmove(entry->text + entry->size, tail, size);
            entry->noteOwner = 0;
            entry->size += size;
            entry->text[entry->size] = '\0';
            texts.rehash(entry, hash);
            return;
        }
    }
    cell->setString(concatenate(shared, tail, size, alone));
}

} // namespace ZScripting
