// A database in memory for a test's stored objects.
#pragma once

#include <stdint.h>

#include "zstore/Database.h"
#include "zutils/Ptr.h"

namespace ZStoreTest {

// The store's memory database, made by class id, set to `mode` and opened; a step that
// fails fails the test and gives null.
ZUtils::Ptr<ZStore::Database> openMemoryDatabase(int32_t mode = ZStore::ReadWrite);

} // namespace ZStoreTest
