// What the render tests share: a stored round trip through a codec, the fields of
// one stored object read into another, a stored object loaded on the background work
// queue, the values of collectors and shader classes that count what the profile asks
// of them.
#pragma once

#include <gtest/gtest.h>

#include <stdint.h>

#include <string>
#include <vector>

#include "zdraw/Renderer.h"
#include "zio/BinaryCodec.h"
#include "zio/Persistent.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/RenderContext.h"
#include "zrender/RenderPhases.h"
#include "zrender/Shader.h"
#include "zrender/UndescribedShaderClass.h"
#include "zstore/Database.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zutils/Collectors.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace ZTest {

// The object's stored form written through a new codec of the class and read back as
// a new object (null on failure); `bytes` receives what was written.
inline ZUtils::Ptr<ZIO::Persistent> roundTrip(ZUtils::Unknown* object, const ZUtils::UUID& codecClass,
                                              std::string* bytes = nullptr)
{
    ZUtils::Ptr<ZIO::Persistent> stored;
    return ZUtils::succeeded(stored.query(object)) ? ZIOTest::roundTrip(stored.get(), codecClass, bytes) : nullptr;
}

// Loaded on the background work queue, stored objects that an object refers to arrive
// after its own fields were read. The object of that name in `database`, so loaded.
template <class I>
ZUtils::Ptr<I> loadOnTheWorkQueue(ZStore::Database* database, const char* name)
{
    ZUtils::Ptr<ZStore::Index> names;
    ZUtils::Ptr<I> loaded;
    ZUtils::Ptr<ZUtils::WorkItem> loader;
    if (ZUtils::failed(database->getNameIndex(names.put())) ||
        ZUtils::failed(database->getObjectLater(names->lookup(name), I::kIID, loaded.putVoid(), loader.put())) ||
        !loader)
        return {};
    ZUtils::CBackgroundWorkQueue queue;
    ZUtils::Ptr<ZUtils::WorkHandle> entry;
    if (ZUtils::failed(queue->submit(loader.get(), nullptr, entry.put(), nullptr)) ||
        queue->wait(entry.get()) != ZUtils::kSuccess)
        return {};
    return loaded;
}

// A shader class that draws in one phase with the device's standard shader and counts
// the profile's questions; `prepareResult` and `supported` steer the profile.
class CountingShaderClass final : public ZRender::UndescribedShaderClass<ZUtils::Implement<ZRender::ShaderClass>> {
public:
    explicit CountingShaderClass(uint32_t phase = ZRender::kPhaseSimpleLighting) : mPhase(phase) {}

    ZUtils::Result getPhases(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*,
                             ZUtils::UInt32Collector** collector) override
    {
        if (!*collector) {
            ZUtils::CUInt32Collector made;
            *collector = made.detach();
        }
        return (*collector)->add(1, &mPhase);
    }
    ZUtils::Result beginPhase(ZRender::RenderContext*, ZDraw::Renderer* device, ZUtils::Unknown*, uint32_t,
                              ZDraw::Shader** drawShader, ZUtils::Unknown**, bool& rebuilt) override
    {
        ++begun;
        rebuilt = true;
        return device->createShader(ZDraw::StandardShader::kIID, reinterpret_cast<void**>(drawShader));
    }
    ZUtils::Result endPhase(ZRender::RenderContext*, ZDraw::Renderer*, ZUtils::Unknown*, uint32_t,
                            ZUtils::Unknown*) override
    {
        ++ended;
        return ZUtils::kSuccess;
    }
    uint32_t getSortKey() override { return 0x1234; }
    ZUtils::Result prepare(ZDraw::Renderer*) override
    {
        ++prepared;
        return prepareResult;
    }
    bool isSupported(ZDraw::Renderer*) override { return supported; }

    ZUtils::Result prepareResult = ZUtils::kSuccess;
    bool supported = true;
    int prepared = 0;
    int begun = 0;
    int ended = 0;

private:
    uint32_t mPhase;
};

// An outer object standing in for a database's hold on a shader or program: it counts
// the modified marks its inner object gives it.
class MarkedOuter final : public ZUtils::Implement<ZStore::Storable> {
public:
    ZUtils::Result getDatabase(ZStore::Database** out) override
    {
        *out = nullptr;
        return ZUtils::kNotImplemented;
    }
    uint32_t getOid() override { return 0; }
    bool isModified() override { return marks > 0; }
    ZUtils::Result enumReferences(int32_t, ZStore::EnumOID**) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setModified(bool modified) override
    {
        marks += modified ? 1 : 0;
        return ZUtils::kSuccess;
    }
    ZUtils::Result announceModified() override { return ZUtils::kSuccess; }
    ZUtils::Result save() override { return ZUtils::kSuccess; }
    ZUtils::Result reload(int32_t) override { return ZUtils::kSuccess; }
    ZUtils::Result createReloader(int32_t, ZUtils::WorkItem**) override { return ZUtils::kNotImplemented; }

    int marks = 0;
};

} // namespace ZTest
