// "ZStore::CClipSet": an ordered list of clips sharing one content type and encoding,
// stored as an object of its own. With exactly one entry it forwards the media and
// clip operations to that clip.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zio/StoredVersion.h"
#include "zstore/Clip.h"
#include "zstore/ClipSet.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZStore {

class ClipSetImpl final : public ZUtils::ImplementAggregatable<Clip, ClipSet, ZIO::Persistent> {
public:
    static constexpr uint32_t kVersion = 1;

    explicit ClipSetImpl(ZUtils::Unknown* outer) : ImplementAggregatable(outer) {}

    // MediaObject
    uint64_t size() override { return mLength; }
    const char* mimeType() override { return mType.utf8(); }
    const char* encoding() override { return mEncoding.utf8(); }
    const char* uri() override;
    const char* path() override;
    uint64_t lastModified() override;
    ZUtils::Result openRead(uint64_t offset, uint64_t length, ZIO::ReadStream** stream) override;
    ZUtils::Result openWrite(uint64_t offset, ZIO::WriteStream** stream) override;
    ZUtils::Result list(ZUtils::EnumString** entries) override;
    ZUtils::Result create(bool failIfExists) override;
    bool exists() override;
    ZUtils::Result remove() override;
    ZUtils::Result flush() override;
    ZUtils::Result notifyReady(ZIO::MediaObjectListener* listener) override;

    // Clip: a set's type follows its members, so the setters are not offered.
    ZUtils::Result setMimeType(const char*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setPath(const char*) override { return ZUtils::kNotImplemented; }
    uint32_t getIdealPacketSize() override { return 0; }
    ZUtils::Result setIdealPacketSize(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result truncate(uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result importFrom(ZIO::MediaObject*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result loadPackets(bool load) override;

    // MediaObjectSet
    ZUtils::Result setCount(uint32_t count) override;
    uint32_t getCount() override { return static_cast<uint32_t>(mClips.size()); }
    ZUtils::Result setObject(uint32_t index, ZIO::MediaObject* object) override;
    ZUtils::Result getObject(uint32_t index, ZIO::MediaObject** object) override;

    // Persistent: the clips, type, encoding and length.
    ZUtils::Result getPersistentInfo(ZIO::PersistentInfo* info) override
    {
        return ZIO::describePersistent(info, CClipSet::kCLSID, kVersion);
    }
    ZUtils::Result persist(ZIO::Codec* codec, uint32_t version) override;
    ZUtils::Result onLoaded() override { return ZUtils::kSuccess; }

private:
    // The only clip when the set holds exactly one entry, else null.
    Clip* single() const { return mClips.size() == 1 ? mClips.front().get() : nullptr; }
    ZUtils::Result persistClips(ZIO::Codec* codec);

    std::vector<ZUtils::Ptr<Clip>> mClips;
    ZUtils::String mType;
    ZUtils::String mEncoding;
    uint64_t mLength = 0;
};

} // namespace ZStore
