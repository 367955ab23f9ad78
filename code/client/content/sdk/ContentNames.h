// Content file names come from descriptions and servers: a name is used only when it
// stays inside the content folder.
#pragma once

namespace HV {

// True for a relative name of plain segments: not empty, no leading "/", no empty,
// "." or ".." segment, no backslash, colon, percent sign or control character.
bool isSafeContentName(const char* name);

} // namespace HV
