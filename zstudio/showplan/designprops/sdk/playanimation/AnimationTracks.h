// What the "Play Animation Editor" reads of the element's animation: its tracks (the
// attributes it drives, by symbol and slot), a track's key track, the value type of a
// track's attribute with its components, and a value read as four floats.
#pragma once

#include <stdint.h>

#include <vector>

#include <QString>

#include "zanimation/KeyTrack.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/AttributeNames.h"
#include "zutils/Ptr.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

// A track: the attribute it drives and its slot (-1: none).
using TrackId = AttributeRef;
// By symbol, then slot.
inline bool trackLess(const TrackId& a, const TrackId& b)
{
    return a.id != b.id ? a.id < b.id : a.slot < b.slot;
}
inline bool sameTrack(const TrackId& a, const TrackId& b)
{
    return a.id == b.id && a.slot == b.slot;
}
// Inserts the track at its sorted place unless it is there.
void insertTrack(std::vector<TrackId>& tracks, const TrackId& track);

// The track set of an animation made of tracks; null for another animation.
ZUtils::Ptr<ZAnimation::TrackSet> trackSetOf(ZAnimation::Animation* animation);
// In key mode the track set's tracks, else the attributes the animation drives.
std::vector<TrackId> tracksOf(ZAnimation::Animation* animation, bool keyMode);
// Null when the track is no key track.
ZUtils::Ptr<ZAnimation::KeyTrack> keyTrackOf(ZAnimation::Animation* animation, const TrackId& track);
// Whether any track of the animation has keys of its own.
bool hasKeyTracks(ZAnimation::Animation* animation);

// The attribute's value type (ValueKind): the host's attribute description, else the
// key track's own type, else a four-float vector.
uint32_t trackValueType(Entry* entry, ZAnimation::Animation* animation, const TrackId& track);
QString trackName(const TrackId& track);
// The value as four floats (a quaternion's x, y, z, w).
void readComponents(ZShell::ValueGenerator* value, float out[4]);

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
