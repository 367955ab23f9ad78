// Whether a chunk clip can be had: from the local clip cache, or from the current
// chunk server. A server that does not answer, or answers with a server error, leaves
// the question open; only a clear answer without the clip means it is absent.
#pragma once

#include <stdint.h>

#include <string>

#include "misc/AppServices.h"
#include "planet/ChunkKey.h"
#include "planet/PlanetFirstExtrapolatedMap.h"

namespace HV {

enum class ClipPresence { kPresent, kAbsent, kUnknown };

bool isClipCached(const std::string& name);
// The cache first; then the server (kUnknown without one).
ClipPresence findClip(const std::string& name, ServerManager* servers);
// The key's clip, named by the store's name format: the cache first; then the current
// chunk server, which is looked up only then. A level-0 clip is never absent (kUnknown
// where the server says so).
ClipPresence findChunkClip(const char* nameFormat, const ChunkKey& key);

// The chunk a map without a clip of its own is made from: the nearest of the key's
// ancestors (from the key itself when `fromKey`, level 0 included) whose own map is made
// from its own clip, with the key's square in its square (x0, y0, x1, y1). A chunk that
// the list of the first-extrapolated map covers was itself extrapolated and is passed
// over, even where its clip is cached; any other is taken when its clip is cached or the
// chunk server has it (to be loaded from there), so that neighbours under one ancestor
// take their maps from the same chunk whatever the cache holds at the moment. One the
// server clearly lacks is recorded in the list and passed over; one whose server cannot
// be asked is passed over. False when no chunk is found.
bool findOwnClipAncestor(const char* nameFormat, PlanetFirstExtrapolatedMap* extrapolated, uint32_t list,
                         const ChunkKey& key, bool fromKey, ChunkKey& ancestor, float rect[4]);

} // namespace HV
