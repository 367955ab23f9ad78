// The level buffers of the render textures: making them for a texture, unbinding them
// from it, and coding a texture's list of them.
#pragma once

#include <stdint.h>

#include <vector>

#include "StoredForms.h"
#include "zio/Persistent.h"
#include "zrender/RenderBuffer.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Ref.h"
#include "zstore/Storable.h"
#include "zutils/Ptr.h"

namespace ZRender {

// The flags a level buffer's reference is coded with.
inline constexpr uint32_t kLevelBufferReferenceFlags = 10;

// A new level buffer of the texture: in the database that holds the texture (storing
// its texture), else a plain one; either refers back to the texture without holding it
// (the texture holds its level buffers).
template <class Impl, class Buffer, class Texture>
ZUtils::Result makeLevelBuffer(Texture* texture, const ZUtils::UUID& classId, ZUtils::Ptr<Buffer>& out)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Database> database;
    if (ZUtils::succeeded(stored.query(texture)))
        stored->getDatabase(database.put());
    if (database) {
        ZStore::CDatabaseManager databases;
        ZUtils::Result result = databases
                                    ? databases->createObject(texture, nullptr, classId, Buffer::kIID, out.putVoid())
                                    : ZUtils::kFailure;
        if (ZUtils::succeeded(result))
            result = out->setTexture(texture);
        if (ZUtils::failed(result))
            return result;
        if (auto* level = dynamic_cast<Impl*>(out.get()))
            level->bindOwner(texture);
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<Impl> plain = ZUtils::make<Impl>(nullptr);
    if (!plain)
        return ZUtils::kFailure;
    plain->bindOwner(texture);
    out = static_cast<Buffer*>(plain.get());
    return ZUtils::kSuccess;
}

// Replaces the texture's level buffers by `levels` new ones, numbered from 0; `setUp`
// is given each new buffer after its level is set.
template <class Impl, class Buffer, class Texture, class SetUp>
ZUtils::Result makeLevelBuffers(Texture* texture, const ZUtils::UUID& classId, uint32_t levels,
                                std::vector<ZStore::Ref<Buffer>>& buffers, SetUp&& setUp)
{
    buffers.clear();
    for (uint32_t level = 0; level < levels; ++level) {
        ZUtils::Ptr<Buffer> buffer;
        ZUtils::Result result = makeLevelBuffer<Impl>(texture, classId, buffer);
        if (ZUtils::succeeded(result))
            result = buffer->setLevel(level);
        if (ZUtils::succeeded(result))
            result = setUp(*buffer);
        if (ZUtils::failed(result))
            return result;
        buffers.emplace_back(buffer.get());
    }
    return ZUtils::kSuccess;
}

template <class Impl, class Buffer, class Texture>
ZUtils::Result makeLevelBuffers(Texture* texture, const ZUtils::UUID& classId, uint32_t levels,
                                std::vector<ZStore::Ref<Buffer>>& buffers)
{
    return makeLevelBuffers<Impl>(texture, classId, levels, buffers, [](Buffer&) { return ZUtils::kSuccess; });
}

// The texture's level buffer held by `buffer`, loaded when it is stored, as a render
// buffer; a stored buffer read with its texture stops holding the texture here.
template <class Impl, class Buffer, class Texture>
ZUtils::Result levelRenderBuffer(ZStore::Ref<Buffer>& buffer, Texture* texture, RenderBuffer** out)
{
    *out = nullptr;
    if (ZUtils::failed(buffer.resolve()) || !buffer.get())
        return ZUtils::kFailure;
    if (auto* level = dynamic_cast<Impl*>(buffer.get()))
        level->bindOwner(texture);
    return buffer->queryInterface(RenderBuffer::kIID, reinterpret_cast<void**>(out));
}

// Lets the level buffers of the texture stop referring back to it.
template <class Impl, class Buffer, class Texture>
void unbindLevelBuffers(std::vector<ZStore::Ref<Buffer>>& buffers, Texture* texture)
{
    for (auto& buffer : buffers)
        if (auto* level = dynamic_cast<Impl*>(buffer.get()))
            level->unbindOwner(texture);
}

// Codes a vector of level buffers as the group "buffers": "size", then a weak
// reference "element" each (see codeEntryGroup).
template <class Buffer>
ZUtils::Result codeBuffers(ZIO::Codec* codec, std::vector<ZStore::Ref<Buffer>>& buffers)
{
    return codeEntryGroup(codec, "buffers", buffers, [&](ZStore::Ref<Buffer>* buffer) {
        uint32_t oid = buffer ? buffer->oid() : 0;
        ZUtils::UUID database = buffer ? buffer->databaseId() : ZUtils::UUID();
        const ZUtils::Result coded = codec->codeWeakReference("element", &oid, &database, kLevelBufferReferenceFlags);
        if (ZUtils::succeeded(coded) && !buffer) {
            buffers.emplace_back();
            buffers.back().setIdentity(oid, database);
        }
        return coded;
    });
}

} // namespace ZRender
