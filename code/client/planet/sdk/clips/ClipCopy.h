// Copies a media object's bytes into an in-memory clip, bounded: at most `limit`
// bytes, and all of those the source says it has. kInvalidData for a source that is
// too long or ends early, else 0 or the failure of a read or write. `body`, when
// given, is the source's whole-body stream opened already; the size is asked for only
// once the read has begun, so an HTTP source's GET answer can tell it.
//
// A downloaded clip is decoded before it is used or cached: checkClipDecodes gives the
// clip the MIME type of its name (clipMimeType: null, logged, for a name of no known
// type) and decodes it into a memory image as the chunk unpacker would (0, or the
// failure, logged with the clip's name and `copy`, which copy it was). Called on a
// cooperative task other than the main one (a download lane), it has the decoding
// done on a runner of the threaded scheduler and waits, so that the other tasks and
// the frames go on meanwhile; when no tick hands the decoding out within a tenth of
// a second, the task decodes the clip itself.
#pragma once

#include <stdint.h>

#include <string>

#include "zio/Media.h"
#include "zio/Streams.h"
#include "zstore/Clip.h"

namespace HV {

ZUtils::Result copyClip(ZIO::MediaObject* source, ZStore::Clip* clip, uint64_t limit, ZIO::ReadStream* body = nullptr);

const char* clipMimeType(const std::string& clipName);

ZUtils::Result checkClipDecodes(ZStore::Clip* clip, const std::string& clipName, const char* mimeType,
                                const char* copy);

} // namespace HV
