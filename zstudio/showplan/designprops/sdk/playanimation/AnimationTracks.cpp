/*
 * Answers questions about an animation's tracks and keeps no state between calls. trackSetOf is
 * the base: tracksOf lists from the set in key mode, keyTrackOf looks up a single track in it, and
 * hasKeyTracks combines the two. trackValueType turns to keyTrackOf when the host has no usable
 * description. A null animation leads to null pointers, an empty list or the default type, not to
 * an error.
 */
#include "AnimationTracks.h"

#include <algorithm>

#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/SceneMgr.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/String.h"

namespace ZStudio::PlayAnimationEditorDlgHelpers {

// The vector has to be sorted by trackLess already, or the search misses duplicates; the result of
// tracksOf is in the collector's order and isn't sorted here. Slot 0 of a symbol goes between its
// slots -1 and 1.
void insertTrack(std::vector<TrackId>& tracks, const TrackId& track)
{
    auto place = std::lower_bound(tracks.begin(), tracks.end(), track, trackLess);
    if (place == tracks.end() || !sameTrack(*place, track))
        tracks.insert(place, track);
}

ZUtils::Ptr<ZAnimation::TrackSet> trackSetOf(ZAnimation::Animation* animation)
{
    ZUtils::Ptr<ZAnimation::TrackAnimation> tracked;
    ZUtils::Ptr<ZAnimation::TrackSet> set;
    if (animation && ZUtils::succeeded(tracked.query(animation)))
        tracked->getTrackSet(set.put());
    return set;
}

std::vector<TrackId> tracksOf(ZAnimation::Animation* animation, bool keyMode)
{
    std::vector<TrackId> tracks;
    ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> driven;
    ZUtils::Ptr<ZAnimation::TrackSet> set = trackSetOf(animation);
    // Key mode without a track set falls through to the attributes the animation drives.
    if (keyMode && set)
        set->getAnimatedAttributes(driven.put());
    else if (animation)
        animation->getAnimatedAttributes(driven.put());
    ZUtils::forEachItem(driven.get(), [&](const ZUtils::SymbolPlusSlot& pair) {
        tracks.push_back({pair.symbol, static_cast<int32_t>(pair.slot)});
    });
    return tracks;
}

ZUtils::Ptr<ZAnimation::KeyTrack> keyTrackOf(ZAnimation::Animation* animation, const TrackId& track)
{
    ZUtils::Ptr<ZAnimation::TrackSet> set = trackSetOf(animation);
    ZUtils::Ptr<ZAnimation::Track> found;
    ZUtils::Ptr<ZAnimation::KeyTrack> keys;
    // Slot -1 is passed as 0xFFFFFFFF. A call that succeeds but yields no track counts as not
    // found.
    if (set && ZUtils::succeeded(set->getTrack(track.id, static_cast<uint32_t>(track.slot), found.put())) && found)
        keys.query(found.get());
    return keys;
}

bool hasKeyTracks(ZAnimation::Animation* animation)
{
    for (const TrackId& track : tracksOf(animation, true))
        if (keyTrackOf(animation, track))
            return true;
    return false;
}

uint32_t trackValueType(Entry* entry, ZAnimation::Animation* animation, const TrackId& track)
{
    ZUtils::Ptr<SceneMgr> scenes(kSceneMgrClass);
    ZUtils::Ptr<AttrDesc> described;
    uint32_t id = track.id;
    // A described type of zero or less counts as no description, and the key track decides.
    if (scenes && ZUtils::succeeded(scenes->getAttrDesc(entry, id, described.put())) && described &&
        described->getValueType() > 0)
        return static_cast<uint32_t>(described->getValueType());
    ZUtils::Ptr<ZAnimation::KeyTrack> keys = keyTrackOf(animation, track);
    if (keys) {
        // The first typed interface the key track answers to settles the type.
        if (ZUtils::Ptr<ZAnimation::FloatKeyTrack> typed; ZUtils::succeeded(typed.query(keys.get())))
            return kFloatValue;
        if (ZUtils::Ptr<ZAnimation::IntKeyTrack> typed; ZUtils::succeeded(typed.query(keys.get())))
            return kIntValue;
        if (ZUtils::Ptr<ZAnimation::Vec2fKeyTrack> typed; ZUtils::succeeded(typed.query(keys.get())))
            return kVec2Value;
        if (ZUtils::Ptr<ZAnimation::Vec3fKeyTrack> typed; ZUtils::succeeded(typed.query(keys.get())))
            return kVec3Value;
        if (ZUtils::Ptr<ZAnimation::Quat4fKeyTrack> typed; ZUtils::succeeded(typed.query(keys.get())))
            return kQuatValue;
    }
    // Reached without a key track, or with one of a type not asked for above.
    return kVec4Value;
}

QString trackName(const TrackId& track)
{
    ZUtils::String text;
    return QString::fromUtf8(formatAttributeRef(track, text));
}

void readComponents(ZShell::ValueGenerator* value, float out[4])
{
    // Starts at zero, so a null value reads as four zeros.
    ZMath::Vec4f four(0.0f);
    if (value)
        value->getVec4f(four);
    out[0] = four.x;
    out[1] = four.y;
    out[2] = four.z;
    out[3] = four.w;
}

} // namespace ZStudio::PlayAnimationEditorDlgHelpers
