// Object ids as the console's commands read them from their words: a name of the
// database's name index, else the whole word as a number.
#pragma once

#include <stdint.h>

#include "zstore/Database.h"

namespace ZStore {

// The whole word read as a number in C notation (decimal, "0x" hexadecimal or leading
// "0" octal); 0 when it is empty, has anything after the digits ("5name", "0x5junk")
// or does not fit an object id.
uint32_t objectIdInText(const char* word);

// The object id that the word names in the database: the name index's entry for it,
// else the word as a number (objectIdInText); 0 when it names nothing.
uint32_t objectIdOf(Database* database, const char* word);

} // namespace ZStore
