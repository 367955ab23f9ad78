// Clip name formats: the printf-like texts that turn a chunk key into the name of its
// clip, both the file name in the local cache and the path below a chunk server's URL.
// A format holds exactly four integer conversions, filled with group, level, x and y in
// this order; each is "%d", "%i" or "%u" with an optional 0 flag and width, and "%%"
// stands for itself. Nothing else is accepted, and the names are written by this code,
// never by the C library's printf:
//
//     std::string name;
//     HV::ClipNameFormat::fill("%d_l%02d_x%04d_y%04d.png", {3, 5, 12, 7}, name);
//     // "3_l05_x0012_y0007.png"
//
// A name is safe when it stays inside the folder it is looked up in: only the
// characters A-Z a-z 0-9 . _ - and "/" between non-empty parts, no part "." or "..".
#pragma once

#include <string>
#include <string_view>

#include "planet/ChunkKey.h"

namespace HV {

class ClipNameFormat {
public:
    // Whether the format has the form above.
    static bool isValid(const char* format);
    // The name of the key's clip; false (name emptied) when the format is not valid
    // or the name it gives is not safe.
    static bool fill(const char* format, const ChunkKey& key, std::string& name);
    static bool isSafeName(std::string_view name);
};

} // namespace HV
