// A clip: binary media (bytes with a content type) kept inside an object database
// and read or written like any other media object, through streams.
//
//     ZUtils::Ptr<ZStore::Clip> clip;
//     database->createObject(0, "sky.png", ZStore::CClip::kCLSID, ZStore::Clip::kIID, clip.putVoid());
//     clip->setMimeType("image/png");
//     ZUtils::Ptr<ZIO::WriteStream> out;
//     clip->openWrite(0, out.put());
//     out->write(bytes, size, &written, true);   // flushed into the clip when released
#pragma once

#include <stdint.h>

#include "zio/Media.h"
#include "zutils/Ptr.h"

namespace ZStore {

// A second listener registered on a clip stream.
inline constexpr ZUtils::Result kListenerAlreadyRegistered = ZUtils::resultCode(0x80040a02);

class Clip : public ZIO::MediaObject {
public:
    Z_INTERFACE(Clip, ZIO::MediaObject, "{96783DF3-3A0D-4367-9DC3-0068D1A225F9}");

    // Replaces the content type; marks the clip modified.
    virtual ZUtils::Result setMimeType(const char* type) = 0;
    // Replaces the source path reported by path(); marks the clip modified.
    virtual ZUtils::Result setPath(const char* path) = 0;
    // Target size of new packets in bytes.
    virtual uint32_t getIdealPacketSize() = 0;
    virtual ZUtils::Result setIdealPacketSize(uint32_t size) = 0;
    // Cuts the clip to `size` bytes (a larger size changes nothing).
    virtual ZUtils::Result truncate(uint32_t size) = 0;
    // Replaces the content, content type and source path with those of `source`.
    virtual ZUtils::Result importFrom(ZIO::MediaObject* source) = 0;
    // Loads every stored packet (true) or releases the loaded stored packets (false).
    virtual ZUtils::Result loadPackets(bool load) = 0;
};

// A new, empty clip ("ZStore::CClip").
class CClip : public ZUtils::Ptr<Clip> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1C8CBD0E-D78E-4306-B83E-7353313FE261}");
    CClip() : Ptr(kCLSID) {}
};

} // namespace ZStore
