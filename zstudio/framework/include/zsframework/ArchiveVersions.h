// The versioned groups of an editor's archive: each begins with its version, written
// as the current one, and a stored one newer than the code knows is refused with a
// logged error.
//
//     uint32_t version = 0;
//     ZUtils::Result result = ZStudio::beginVersionedGroup(archive, "dockItem", kVersion, &version,
//                                                          ZStudio::ErrorLocation(nullptr, __FILE__, __LINE__,
//                                                                                 ZUtils::kLogError));
#pragma once

#include <stdint.h>

#include "zio/Persistent.h"
#include "zsframework/ErrorReport.h"
#include "zutils/Result.h"

namespace ZStudio {

// Begins the group and codes its "version": `current` when writing; a newer stored one
// is reported at `where`, naming the group ("Cannot restore <group> version ..."), and
// refused. The caller ends the group.
ZUtils::Result beginVersionedGroup(ZIO::Codec* archive, const char* group, uint32_t current, uint32_t* version,
                                   const ErrorLocation& where);

} // namespace ZStudio
