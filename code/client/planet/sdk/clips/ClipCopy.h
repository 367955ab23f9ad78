// Copies a media object's bytes into an in-memory clip, bounded: at most `limit`
// bytes, and all of those the source says it has. kInvalidData for a source that is
// too long or ends early, else 0 or the failure of a read or write.
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zstore/Clip.h"

namespace HV {

ZUtils::Result copyClip(ZIO::MediaObject* source, ZStore::Clip* clip, uint64_t limit);

} // namespace HV
