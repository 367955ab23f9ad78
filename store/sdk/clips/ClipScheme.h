// The "clip" URI scheme: "clip:" followed by a clip's name reaches the clip in
// whichever database connected to the database manager holds it. A name that no
// connected database holds yet gives a stand-by clip that finds the clip later, or
// creates it when asked to.
#pragma once

#include "zio/Media.h"
#include "zstore/Clip.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

// "ZStore::ClipHandler" (a singleton): the scheme handler.
class ClipHandler final : public ZUtils::Implement<ZIO::URIHandler> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{383AD082-D7B5-11DB-9AF4-0003C923BD89}");

    const char* scheme() override { return "clip"; }
    const char* description() override { return "Clip protocol, to look up clips by name in attached databases"; }
    // The clip of the URI's path, or a stand-by clip for that name.
    ZUtils::Result open(const char* uri, ZIO::MediaObject** object) override;
};

// Stands for the clip of a name until a connected database holds it; from then on
// every operation goes to that clip.
class ClipProxy final : public ZUtils::Implement<Clip> {
public:
    explicit ClipProxy(const char* name);

    uint64_t size() override;
    const char* mimeType() override;
    const char* encoding() override;
    const char* uri() override;
    const char* path() override;
    uint64_t lastModified() override;
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t offset, ZIO::WriteStream** stream) override;
    ZUtils::Result list(ZUtils::EnumString** entries) override;
    // Without a clip: creates one under the name in every read-write connected
    // database and keeps the one made last.
    ZUtils::Result create(bool failIfExists) override;
    bool exists() override;
    ZUtils::Result remove() override;
    ZUtils::Result flush() override;
    ZUtils::Result notifyReady(ZIO::MediaObjectListener* listener) override;

    ZUtils::Result setMimeType(const char* type) override;
    ZUtils::Result setPath(const char* path) override;
    uint32_t getIdealPacketSize() override;
    ZUtils::Result setIdealPacketSize(uint32_t size) override;
    ZUtils::Result truncate(uint32_t size) override;
    ZUtils::Result importFrom(ZIO::MediaObject* source) override;
    ZUtils::Result loadPackets(bool load) override;

private:
    // The held clip, looked up by name while there is none.
    Clip* clip();

    ZUtils::String mName;
    ZUtils::String mType;
    ZUtils::Ptr<Clip> mClip;
};

} // namespace ZStore
