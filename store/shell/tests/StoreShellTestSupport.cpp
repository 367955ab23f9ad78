#include "StoreShellTestSupport.h"

#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Symbol.h"
#include "zio/MemoryStream.h"
#include "zio/Streams.h"

namespace StoreShellTest {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Engine>> sEngine(kEngineClass,
                                                                                   "StoreShellTest::Engine", "Engine");

struct MemoryPipe {
    MemoryPipe()
    {
        out.query(buffer.get());
        in.query(buffer.get());
    }
    ZIO::CDataStream buffer;
    ZUtils::Ptr<ZIO::WriteStream> out;
    ZUtils::Ptr<ZIO::ReadStream> in;
};

} // namespace

uint32_t symbol(const char* name)
{
    ZUtils::CSymbolManager symbols;
    return symbols->intern(name);
}

ZUtils::Result Engine::getPersistentInfo(ZIO::PersistentInfo* info)
{
    info->clsid = kEngineClass;
    info->version = 1;
    return ZUtils::kSuccess;
}

ZUtils::Result Engine::persist(ZIO::Codec* codec, uint32_t)
{
    return codec->codeUInt32("label", &label);
}

Engine* engineOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (!object || ZUtils::failed(provider.query(object)))
        return nullptr;
    return static_cast<Engine*>(provider.get());
}

ZUtils::Ptr<ZShell::AttributeProvider> makeEngine(uint32_t label)
{
    ZUtils::Ptr<ZShell::AttributeProvider> engine;
    engine.create(kEngineClass);
    if (Engine* e = engineOf(engine.get()))
        e->label = label;
    return engine;
}

ZUtils::Ptr<ZIO::Persistent> roundTrip(ZIO::Persistent* object, const ZUtils::UUID& codecClass, std::string* text)
{
    MemoryPipe pipe;
    ZUtils::Ptr<ZIO::Codec> writer(codecClass);
    ZUtils::Ptr<ZIO::Codec> reader(codecClass);
    if (!pipe.buffer || !writer || !reader)
        return nullptr;
    if (ZUtils::failed(writer->beginWrite(pipe.out.get())) ||
        ZUtils::failed(writer->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&object), 1)) ||
        ZUtils::failed(writer->syncLevel()))
        return nullptr;
    pipe.buffer->close();
    if (text)
        text->assign(reinterpret_cast<const char*>(pipe.buffer->data()), pipe.buffer->available());
    ZIO::Persistent* read = nullptr;
    if (ZUtils::failed(reader->beginRead(pipe.in.get())) ||
        ZUtils::failed(reader->codeObject("root", nullptr, ZIO::Persistent::kIID, reinterpret_cast<void**>(&read), 1)))
        return nullptr;
    ZUtils::Ptr<ZIO::Persistent> result;
    result.attach(read);
    return result;
}

ZUtils::Result persistInto(ZIO::Persistent* from, ZIO::Persistent* into, uint32_t version,
                           const ZUtils::UUID& codecClass, std::string* text, void (*replace)(std::string&))
{
    std::string bytes;
    {
        MemoryPipe pipe;
        ZUtils::Ptr<ZIO::Codec> writer(codecClass);
        ZUtils::Result result = writer->beginWrite(pipe.out.get());
        if (ZUtils::succeeded(result))
            result = writer->beginGroup("root");
        if (ZUtils::succeeded(result))
            result = from->persist(writer.get(), version);
        if (ZUtils::succeeded(result))
            result = writer->endGroup("root");
        if (ZUtils::succeeded(result))
            result = writer->syncLevel();
        if (ZUtils::failed(result))
            return result;
        pipe.buffer->close();
        bytes.assign(reinterpret_cast<const char*>(pipe.buffer->data()), pipe.buffer->available());
    }
    if (replace)
        replace(bytes);
    if (text)
        *text = bytes;
    MemoryPipe pipe;
    uint32_t written = 0;
    pipe.out->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true);
    pipe.buffer->close();
    ZUtils::Ptr<ZIO::Codec> reader(codecClass);
    ZUtils::Result result = reader->beginRead(pipe.in.get());
    if (ZUtils::succeeded(result))
        result = reader->beginGroup("root");
    if (ZUtils::succeeded(result))
        result = into->persist(reader.get(), version);
    if (ZUtils::succeeded(result))
        result = reader->endGroup("root");
    return result;
}

} // namespace StoreShellTest
