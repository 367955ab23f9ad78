#include "StoreShellTestSupport.h"

#include "zio/StoredVersion.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace StoreShellTest {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Engine>> sEngine(kEngineClass,
                                                                                   "StoreShellTest::Engine", "Engine");

} // namespace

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

ZUtils::Result persistInto(ZIO::Persistent* from, ZIO::Persistent* into, uint32_t version,
                           const ZUtils::UUID& codecClass, std::string* text, void (*replace)(std::string&))
{
    auto grouped = [version](ZIO::Persistent* object) {
        return [object, version](ZIO::Codec* codec) {
            ZUtils::Result result = codec->beginGroup("root");
            if (ZUtils::succeeded(result))
                result = object->persist(codec, version);
            return ZUtils::succeeded(result) ? codec->endGroup("root") : result;
        };
    };
    ZUtils::Result written = ZUtils::kSuccess;
    std::string bytes =
        ZIOTest::writeFields(codecClass, [&](ZIO::Codec* codec) { return written = grouped(from)(codec); });
    if (ZUtils::failed(written) || bytes.empty())
        return ZUtils::failed(written) ? written : ZUtils::kFailure;
    if (replace)
        replace(bytes);
    if (text)
        *text = bytes;
    return ZIOTest::readFields(codecClass, bytes, grouped(into));
}

} // namespace StoreShellTest
