// The start of a fuzz target that makes its own seed corpus, for its
// LLVMFuzzerInitialize. Run with Z_FUZZ_WRITE_SEEDS=<folder>, the program writes the
// seeds into the folder and ends with the answer of `writeSeeds` (0 when all were
// written); otherwise the log is silenced: refused input logs why, and the log would
// only slow the run down.
//
//     extern "C" int LLVMFuzzerInitialize(int*, char***) { return FuzzStart::initialize(writeSeeds); }
#pragma once

#include <stdlib.h>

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

} // namespace FuzzStart
