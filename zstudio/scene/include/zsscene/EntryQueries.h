// The plug-in's entry queries, made by class id (no outer object) and kept in a tools
// project (Persistable, version 1):
// - the media query (ZStudio::MediaQuery): the entries whose object is a media object
//   of a MIME type beginning with a prefix ("text/" for scripts); an empty prefix takes
//   every media entry. Its iterator takes the host's entries whose object answers
//   ZIO::MediaObject and keeps those it accepts. Two media queries compare equal
//   whatever their prefixes.
// - the zone-contained filter (ZStudio::FilterQuery): the entries of its input query
//   that have a child entry answering ZScene::Zone, or, inverted (kFilterInverted),
//   those that have none.
#pragma once

#include "zutils/UUID.h"

namespace ZStudio {

inline constexpr ZUtils::UUID kMediaQueryClass = ZUtils::UUID::literal("{38F7A8EC-342B-11DA-8002-000EA6B57523}");
inline constexpr ZUtils::UUID kZoneContainedFilterClass =
    ZUtils::UUID::literal("{634D8391-7CF7-11DA-A335-00FFF9E3870F}");

} // namespace ZStudio
