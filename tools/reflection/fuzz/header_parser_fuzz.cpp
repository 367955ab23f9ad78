// Feeds arbitrary bytes to the header scanner and grammar (no reflection object is
// filled): neither may crash nor loop.
#include <stddef.h>
#include <stdint.h>

#include "ReflectionBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZReflectionTools::ReflectionBuilder builder(nullptr, false, true);
    builder.parseText(reinterpret_cast<const char*>(data), size);
    return 0;
}
