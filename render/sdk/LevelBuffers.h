// The level buffers of the render textures: making one for a texture and coding a
// texture's list of them.
#pragma once

#include <stdint.h>

#include <vector>

#include "zio/Persistent.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Ref.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZRender {

// The flags a level buffer's reference is coded with.
inline constexpr uint32_t kLevelBufferReferenceFlags = 10;

// A new level buffer of the texture: in the database that holds the texture, else a
// plain one that refers back to the texture without holding it (the texture holds its
// level buffers).
template <class Impl, class Buffer, class Texture>
ZUtils::Result makeLevelBuffer(Texture* texture, const ZUtils::UUID& classId, ZUtils::Ptr<Buffer>& out)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(stored.query(texture)))
        stored->getDatabase(database.put());
    if (database) {
        ZStore::CDatabaseManager databases;
        ZUtils::Result result = databases ? databases->createObject(texture, nullptr, classId, Buffer::kIID,
                                                                    out.putVoid())
                                          : ZUtils::kFailure;
        return ZUtils::failed(result) ? result : out->setTexture(texture);
    }
    ZUtils::Ptr<Impl> plain = ZUtils::make<Impl>(nullptr);
    if (!plain)
        return ZUtils::kFailure;
    plain->bindOwner(texture);
    out = static_cast<Buffer*>(plain.get());
    return ZUtils::kSuccess;
}

// Codes a vector of level buffers as the group "buffers": "size", then a weak
// reference "element" each.
template <class Buffer>
ZUtils::Result codeBuffers(ZIO::Codec* codec, std::vector<ZStore::Ref<Buffer>>& buffers)
{
    ZUtils::Result result = codec->beginGroup("buffers");
    size_t size = buffers.size();
    if (ZUtils::succeeded(result))
        result = codec->codeSizeT("size", &size);
    if (ZUtils::failed(result))
        return result;
    if (codec->isReading()) {
        buffers.clear();
        for (size_t i = 0; i < size; ++i) {
            uint32_t oid = 0;
            ZUtils::UUID database;
            if (ZUtils::succeeded(codec->codeWeakReference("element", &oid, &database, kLevelBufferReferenceFlags))) {
                buffers.emplace_back();
                buffers.back().setIdentity(oid, database);
            }
        }
    } else {
        for (auto& buffer : buffers) {
            uint32_t oid = buffer.oid();
            ZUtils::UUID database = buffer.databaseId();
            result = codec->codeWeakReference("element", &oid, &database, kLevelBufferReferenceFlags);
            if (ZUtils::failed(result))
                return result;
        }
    }
    return codec->endGroup("buffers");
}

} // namespace ZRender
