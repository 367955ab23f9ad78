// The start of a fuzz target that makes its own seed corpus, for its
// LLVMFuzzerInitialize. Run with Z_FUZZ_WRITE_SEEDS=<folder>, the program writes the
// seeds into the folder and ends with the answer of `writeSeeds` (0 when all were
// written); otherwise the log is silenced: refused input logs why, and the log would
// only slow the run down. A seed is the head (the bytes that pick what the target makes
// of its input) followed by the file the target reads.
//
//     extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzStart::initialize(writeSeeds); }
#pragma once

#include <stdint.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "zutils/Log.h"

namespace FuzzStart {

template <class WriteSeeds>
int initialize(WriteSeeds writeSeeds)
{
    if (const char* folder = getenv("Z_FUZZ_WRITE_SEEDS"))
        exit(writeSeeds(folder));
    ZUtils::CLog::theLog()->setLevel(0);
    return 0;
}

// The bytes of the file (none when it cannot be read).
inline std::vector<uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Writes the head, then the body, as the file at the path (replacing any); false when
// the file cannot be made.
inline bool writeSeed(const std::string& path, std::string_view head, const std::vector<uint8_t>& body)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    out.write(head.data(), std::streamsize(head.size()));
    out.write(reinterpret_cast<const char*>(body.data()), std::streamsize(body.size()));
    return true;
}

} // namespace FuzzStart
