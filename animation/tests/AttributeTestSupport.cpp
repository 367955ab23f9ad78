/*
 * Registers a factory under the class id from which makeLamp creates its object. Attributes are
 * bound straight to the lamp's members, so a write through one shows in the field lampOf exposes.
 * Loading takes two steps: persist reads the data, then onLoaded binds the generators.
 */
#include "AttributeTestSupport.h"

#include "zio/StoredVersion.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"

namespace AttributeTest {

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<Lamp>> sLamp(kLampClass, "AttributeTest::Lamp",
                                                                               "Lamp");

} // namespace

Lamp::Lamp(ZUtils::Unknown* outer) : AttributeProviderBase(outer) {}

void Lamp::declareAttributes()
{
    declareFloatAttribute(&intensity, symbol("intensity"), 0);
    declareVec3fAttribute(&position, symbol("position"), 0, true);
    declareUIntAttribute(&count, symbol("count"), 1);
}

ZUtils::Result Lamp::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != 1)
        return ZUtils::kFailure;
    // Position and count values are not coded here, so a newly loaded lamp keeps their defaults of
    // 0.
    ZUtils::Result result = persistAttributes(codec, "attrs");
    if (ZUtils::succeeded(result))
        result = codec->codeFloat("intensity", &intensity);
    return result;
}

ZUtils::Result Lamp::onLoaded()
{
    applyPendingGenerators();
    return ZUtils::kSuccess;
}

Lamp* lampOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (!object || ZUtils::failed(provider.query(object)))
        return nullptr;
    // The cast is unchecked: object must belong to a Lamp. The result is not counted, so the
    // caller keeps its own reference.
    return static_cast<Lamp*>(provider.get());
}

ZUtils::Ptr<ZShell::AttributeProvider> makeLamp()
{
    ZUtils::Ptr<ZShell::AttributeProvider> lamp;
    lamp.create(kLampClass);
    return lamp;
}

} // namespace AttributeTest
