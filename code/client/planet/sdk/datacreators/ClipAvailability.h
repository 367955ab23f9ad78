// Whether a chunk clip can be had: from the local clip cache, or from the current
// chunk server. A server that does not answer, or answers with a server error, leaves
// the question open; only a clear answer without the clip means it is absent.
#pragma once

#include <string>

#include "misc/AppServices.h"
#include "planet/ChunkKey.h"

namespace HV {

enum class ClipPresence { kPresent, kAbsent, kUnknown };

bool isClipCached(const std::string& name);
// The cache first; then the server (kUnknown without one).
ClipPresence findClip(const std::string& name, ServerManager* servers);
// The key's clip, named by the store's name format: the cache first; then the current
// chunk server, which is looked up only then. A level-0 clip is never absent (kUnknown
// where the server says so).
ClipPresence findChunkClip(const char* nameFormat, const ChunkKey& key);

} // namespace HV
