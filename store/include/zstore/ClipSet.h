// A clip set: clips of one content type and encoding, kept in order, that together
// make up one piece of media. A set holding exactly one clip behaves like that clip,
// so it can be handed to code that expects a clip; the members of a larger set are
// walked with getObject.
//
//     ZUtils::Ptr<ZStore::ClipSet> set;
//     database->createObject(0, "song", ZStore::CClipSet::kCLSID, ZStore::ClipSet::kIID, set.putVoid());
//     set->setCount(2);
//     set->setObject(0, firstClip);
//     set->setObject(1, secondClip);   // must share the first clip's type and encoding
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zstore/Clip.h"
#include "zutils/Ptr.h"

namespace ZIO {

// A media object that is an ordered list of media objects.
class MediaObjectSet : public MediaObject {
public:
    Z_INTERFACE(MediaObjectSet, MediaObject, "{2083522A-6702-11DE-A82B-0019D1EF34A9}");

    // Gives the list exactly `count` entries: entries beyond it are released, new
    // ones are empty.
    virtual ZUtils::Result setCount(uint32_t count) = 0;
    virtual uint32_t getCount() = 0;
    // Fills the empty entry `index` with `object`.
    virtual ZUtils::Result setObject(uint32_t index, MediaObject* object) = 0;
    // The entry (null when empty) with a reference for the caller.
    virtual ZUtils::Result getObject(uint32_t index, MediaObject** object) = 0;
};

} // namespace ZIO

namespace ZStore {

// An index at or beyond the number of entries of a set.
inline constexpr ZUtils::Result kIndexOutOfRange = ZUtils::resultCode(0x80000003);

class ClipSet : public ZIO::MediaObjectSet {
public:
    Z_INTERFACE(ClipSet, ZIO::MediaObjectSet, "{F411F026-670A-11DE-A82B-0019D1EF34A9}");
};

// A new, empty clip set ("ZStore::CClipSet").
class CClipSet : public ZUtils::Ptr<ClipSet> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{F411F027-670A-11DE-A82B-0019D1EF34A9}");
    CClipSet() : Ptr(kCLSID) {}
};

} // namespace ZStore
