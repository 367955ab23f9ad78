// The generators read with an object's attributes, waiting for the object to finish
// loading. One table per library that links the attribute code (the code is hidden
// in each), created empty when the library loads and emptied when it unloads; once
// emptied it takes nothing more, so objects that go later cannot reach freed memory.
#pragma once

#include <stdint.h>

#include "zshell/Attribute.h"
#include "zutils/Ptr.h"

namespace ZShell::PendingGenerators {

struct Record {
    uint32_t id = 0;
    uint32_t slot = 0;
    ZUtils::Ptr<ValueGenerator> generator;
};

// Appends a record for the provider (kept in order) and gives the kept record, which
// stays put until it is taken or dropped (a generator stored on its own in a database
// is handed into it once loaded); null when the table is gone or no memory can be had.
Record* add(const void* provider, const Record& record);
// Hands the provider's records, in order, to `apply`, and forgets them.
void take(const void* provider, void (*apply)(void* context, const Record& record), void* context);
// Forgets the provider's records.
void drop(const void* provider);

} // namespace ZShell::PendingGenerators
