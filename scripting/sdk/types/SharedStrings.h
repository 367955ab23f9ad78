// The process-wide table of string texts: every string value holds the text of an entry,
// so equal strings hold the same pointer and string equality is a pointer comparison.
// An entry counts its holders itself (the values of the string type that hold its text),
// so that a value taking or letting go of a text it copies reads the entry alone, not a
// table of holders; the entry is freed with its last holder.
//
// Each entry keeps its hash as the state of a running hash over its bytes, so the text of
// a concatenation is found or made from the first part's entry by hashing only the added
// part; an entry also keeps spare room, so that a text held by one value alone can grow in
// place (the usual `s += t` loop is then linear, not quadratic).
#pragma once

#include <stddef.h>
#include <stdint.h>

#include "zscripting/Runtime.h"

namespace ZScripting {

class SharedStrings {
public:
    // The shared text equal to `text` (a null text counts as empty), made when missing,
    // with one more holder. The text that `concatenate` just gave out is taken as it is,
    // without a look-up.
    static const char* share(const char* text);
    // One more holder of a text of this table.
    static void hold(const char* shared);
    // One holder fewer of a text of this table; its entry is freed with the last one.
    static void unshare(const char* shared);
    // How many holders a text of this table has.
    static size_t holders(const char* shared);
    // The value cell that `owner` (a number naming one mapping, never 0) last noted in the
    // entry of a text of this table, or null: a look-up of the text in that mapping then
    // reads the text's entry alone, which the text's own look-up has just read. An entry
    // keeps one note; the owner answers for it being current (see MappingImpl).
    static Value* notedCell(const char* shared, uint64_t owner);
    static void note(const char* shared, uint64_t owner, Value* cell);
    // Whether any note was ever made in the entry of a text of this table (a text that
    // mappings note as they file it is then the key of none).
    static bool everNoted(const char* shared);
    // The shared text equal to `shared` (a text of this table) followed by `size` bytes of
    // `tail`, not held by this call; the text is given to the next `share` as it is,
    // without a look-up. A new entry made to keep `growing` gets room for twice its text.
    static const char* concatenate(const char* shared, const char* tail, size_t size, bool growing = false);
    // The same for any text `head`, hashed whole.
    static const char* join(const char* head, const char* tail, size_t size);
    // Whether `value` is a cell of the stock string type, whose texts are texts of this table.
    static bool holdsSharedText(Value* value);
    // Makes the string cell `cell` (one that holdsSharedText) hold its text followed by
    // `tail`: in place when no other value holds its text, the entry has the room and no
    // entry holds the longer text yet.
    static void append(Value* cell, const char* tail);
};

} // namespace ZScripting
