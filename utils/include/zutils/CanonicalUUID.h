// Reading an identifier from its canonical text form, 8-4-4-4-12 hexadecimal digits
// without braces ("2d831560-3f45-11db-8c45-000d93b8a9cc", either case):
//
//     ZUtils::UUID id;
//     if (ZUtils::readCanonicalUUID(text, id)) ...
//
// UUID::decode reads this form first and falls back to its scan format for the rest;
// a reader that takes only this form calls this.
#pragma once

#include "zutils/UUID.h"

namespace ZUtils {

// The identifier written at `text` in the canonical form; what follows its 36 bytes is
// left unread. False, leaving `id` as it was, for any other text.
bool readCanonicalUUID(const char* text, UUID& id);

} // namespace ZUtils
