/*
 * Supplies what the exporter calls back into during a conversion: mappings that answer attribute
 * questions from their source node, modules that create the database object for each kind of node,
 * a context that counts exported nodes, and the message texts. A mapping and its source node are
 * tied through user object A, and the modules find the source again through sourceOf. The texts
 * are reached through a class factory that is registered while a LocalizationService lives, so one
 * has to exist during the export.
 */
#include "ConverterParts.h"

#include <string.h>

#include "zscene/Node.h"
#include "zscene/Transform.h"
#include "zstore/Text.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"
#include "zutils/LogSite.h"
#include "zutils/Ptr.h"

namespace ZConverter {

// A source without a readable name leaves the mapping unnamed; the constructor reports no error.
SourceMapping::SourceMapping(ZExport::SourceNode* source)
{
    setUserObjectA(source);
    ZUtils::Ptr<ZStore::Text> name;
    if (source && ZUtils::succeeded(source->getName(name.put())) && name)
        setName(name->getText());
}

ZUtils::Ptr<ZExport::SourceNode> SourceMapping::source()
{
    return sourceOf(this);
}

// Fails for a node whose line has no class key, which tells the caller that no particular class
// was asked for.
ZUtils::Result SourceMapping::getImplementationClass(ZUtils::UUID* out)
{
    auto node = source();
    return node ? node->getRequestedClass(out) : ZUtils::kFailure;
}

ZUtils::Result SourceMapping::getStringAttribute(const char* name, ZStore::Text** out)
{
    auto node = source();
    return node ? node->getStringAttribute(name, out) : ZUtils::kFailure;
}

ZUtils::Result SourceMapping::getBoolAttribute(const char* name, bool* out)
{
    auto node = source();
    return node ? node->getBoolAttribute(name, out) : ZUtils::kFailure;
}

ZUtils::Result SourceMapping::setStringAttribute(const char* name, const char* text)
{
    auto node = source();
    return node ? node->setStringAttribute(name, text) : ZUtils::kFailure;
}

ZUtils::Result SourceMapping::setBoolAttribute(const char* name, bool value)
{
    auto node = source();
    return node ? node->setBoolAttribute(name, value) : ZUtils::kFailure;
}

// User object A comes back as an Unknown and is queried for the SourceNode interface. Callers have
// to test the result, since it is null when the mapping keeps no source.
ZUtils::Ptr<ZExport::SourceNode> sourceOf(ZExport::NodeMapping* mapping)
{
    ZUtils::Ptr<ZUtils::Unknown> kept;
    ZUtils::Ptr<ZExport::SourceNode> source;
    if (ZUtils::succeeded(mapping->getUserObjectA(kept.put())) && kept)
        source.query(kept.get());
    return source;
}

// The container module is made from its class id. If that fails, mModule stays null and the
// methods below answer kFailure instead of calling it.
ContainerNodeModule::ContainerNodeModule(const char* kind, const ZUtils::UUID& containerModule)
    : KindNodeModule(kind), mModule(containerModule)
{
    mDescription = mModule ? mModule->getDescription() : "Missing container module";
}

ZUtils::Result ContainerNodeModule::getExportedInterface(ZUtils::UUID* out)
{
    return mModule ? mModule->getExportedInterface(out) : ZUtils::kFailure;
}

ZUtils::Result ContainerNodeModule::getClassId(ZUtils::UUID* out)
{
    return mModule ? mModule->getClassId(out) : ZUtils::kFailure;
}

// The requested class id is ignored here, as the container module decides what it makes. The new
// container's reference moves to the caller by detach; on failure `out` stays null.
ZUtils::Result ContainerNodeModule::createNode(ZExport::ExportContext*, ZExport::NodeMapping* mapping,
                                               const ZUtils::UUID*, ZUtils::Unknown** out, ZStore::Database* database)
{
    *out = nullptr;
    auto source = sourceOf(mapping);
    if (!mModule || !source)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> container;
    ZUtils::Result result = mModule->createContainer(source.get(), container.put(), database);
    if (ZUtils::succeeded(result))
        *out = container.detach();
    return result;
}

PlacedNodeModule::PlacedNodeModule(const char* kind, const ZUtils::UUID& defaultClass)
    : KindNodeModule(kind), mDefaultClass(defaultClass)
{
    mDescription = std::string("Converter ") + kind + " module";
}

ZUtils::Result PlacedNodeModule::getExportedInterface(ZUtils::UUID* out)
{
    *out = ZScene::Node::kIID;
    return ZUtils::kSuccess;
}

// Hands out a null id, which createNode reads as a request for the default class.
ZUtils::Result PlacedNodeModule::getClassId(ZUtils::UUID* out)
{
    out->clear();
    return ZUtils::kSuccess;
}

ZUtils::Result PlacedNodeModule::createNode(ZExport::ExportContext*, ZExport::NodeMapping* mapping,
                                            const ZUtils::UUID* classId, ZUtils::Unknown** out,
                                            ZStore::Database* database)
{
    *out = nullptr;
    auto source = sourceOf(mapping);
    ZUtils::Ptr<ZStore::Text> name;
    if (!source || ZUtils::failed(source->getName(name.put())) || !name)
        return ZUtils::kFailure;
    // A class key wins over the default: a transform line with a class is made as that class, with
    // CTransform as the fallback. Without the key it is made as CTransform and has no fallback,
    // since a second try with the same class would gain nothing.
    const ZUtils::UUID& made = classId->isNull() ? mDefaultClass : *classId;
    ZUtils::Ptr<ZScene::Node> node;
    const ZUtils::UUID& fallback = made == mDefaultClass ? ZUtils::UUID::Null : mDefaultClass;
    ZUtils::Result result = ZExport::createNamedObject(ZScene::Node::kIID, made, fallback, nullptr, name->getText(),
                                                       database, node.putVoid());
    if (ZUtils::failed(result))
        return result;
    // A class without the Transform interface is no failure; such a node is merely left unplaced.
    // A line without a position key gives 0,0,0.
    ZUtils::Ptr<ZScene::Transform> transform;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (ZUtils::succeeded(transform.query(node.get())) && ZUtils::succeeded(source->getPosition(&x, &y, &z)))
        transform->setPosition(ZMath::Vec3<float>(x, y, z));
    *out = node.detach();
    return ZUtils::kSuccess;
}

ExportContextImpl::ExportContextImpl(ZStore::Database* database, std::string sourceFolder)
    : mDatabase(database), mSourceFolder(std::move(sourceFolder))
{}

// The caller gets a reference of its own, hence the addRef before the pointer is returned.
ZUtils::Result ExportContextImpl::getTargetDatabase(ZStore::Database** out)
{
    *out = mDatabase.get();
    if (*out)
        (*out)->addRef();
    return *out ? ZUtils::kSuccess : ZUtils::kFailure;
}

// The count kept here ends up as ConversionResult::exported, so it has to be raised once for each
// exported node.
ZUtils::Result ExportContextImpl::nodeExported(const char* name)
{
    ++mExported;
    Z_LOG_INFO(ZExport::kExportCategory, "Exported '%s'", name);
    return ZUtils::kSuccess;
}

namespace {

// The two %s of the last text take the module's description and the node's name, in that order. A
// new wording has to keep both places and their order.
const struct {
    const char* tag;
    const char* text;
} kTexts[] = {
    {"UnknownError", "The inputs of a node cannot be listed"},
    {"Exporters::NoNodeInputsError", "No input of the node has been exported, so it has no parent"},
    {"Exporters::ExporterDidNotCreateNode", "The module '%s' did not create the object of '%s'"},
};

class LocalizationImpl final : public ZUtils::Implement<ZExport::Localization> {
public:
    ZUtils::Result lookup(const char* tag, ZStore::Text** out) override
    {
        *out = nullptr;
        const char* found = LocalizationService::text(tag);
        return found ? ZStore::newText(found, out) : ZUtils::kFailure;
    }
};

} // namespace

// mInstalled remembers whether the factory was registered, so that the destructor removes it only
// in that case.
LocalizationService::LocalizationService()
{
    auto factory = ZUtils::make<ZUtils::NonAggregatableFactoryImpl<LocalizationImpl>>();
    mInstalled =
        factory && ZUtils::succeeded(factory->install(ZExport::CLocalization::kCLSID, "ZConverter::Localization",
                                                      "The converter's message texts", nullptr, 0));
}

LocalizationService::~LocalizationService()
{
    if (!mInstalled)
        return;
    ZUtils::CFactoryManager manager;
    if (manager)
        manager->removeFactory(ZExport::CLocalization::kCLSID);
}

// Returns a pointer into the static table, so the text outlives any LocalizationService. Tags are
// compared exactly, including upper and lower case.
const char* LocalizationService::text(const char* tag)
{
    for (const auto& entry : kTexts)
        if (strcmp(entry.tag, tag) == 0)
            return entry.text;
    return nullptr;
}

} // namespace ZConverter
