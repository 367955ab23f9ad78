/*
 * Supplies mappings, export modules, a context and texts that keep their answers in memory, so a
 * test can steer an export and inspect it afterwards. SetUp opens the database first, creates the
 * scene root in it and gives that root to the top mapping as an object already made. The modules
 * read a mapping's name and pass it to the library's creation helpers together with the database
 * they are given, while the context gathers the names reported to it. TearDown clears the mappings
 * before it drops the references to them.
 */
#include "ExportFixtures.h"

#include "zscene/Transform.h"
#include "zstore/DatabaseManager.h"
#include "zstore/Index.h"
#include "zstore/Storable.h"
#include "zstore/Text.h"
#include "zstoretest/MemoryDatabase.h"
#include "zutils/FactoryManager.h"

namespace ZExportTest {

int AttributeMapping::sAlive = 0;

AttributeMapping::AttributeMapping()
{
    ++sAlive;
}

AttributeMapping::~AttributeMapping()
{
    --sAlive;
}

ZUtils::Result AttributeMapping::getImplementationClass(ZUtils::UUID* out)
{
    // A null requestedClass means that no class is asked for; the call then fails and leaves *out
    // untouched, so the result has to be checked first.
    if (requestedClass.isNull())
        return ZUtils::kFailure;
    *out = requestedClass;
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeMapping::getStringAttribute(const char* name, ZStore::Text** out)
{
    auto found = texts.find(name);
    if (found == texts.end())
        return ZUtils::kFailure;
    return ZStore::newText(found->second.c_str(), out);
}

ZUtils::Result AttributeMapping::getBoolAttribute(const char* name, bool* out)
{
    auto found = bools.find(name);
    if (found == bools.end())
        return ZUtils::kFailure;
    *out = found->second;
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeMapping::setStringAttribute(const char* name, const char* text)
{
    texts[name] = text;
    // Counts a write even when the text stays the same, which comparing the map's contents could
    // not show.
    ++textWrites;
    return ZUtils::kSuccess;
}

ZUtils::Result AttributeMapping::setBoolAttribute(const char* name, bool value)
{
    bools[name] = value;
    return ZUtils::kSuccess;
}

ZUtils::Ptr<AttributeMapping> mapping(const char* name)
{
    auto made = ZUtils::make<AttributeMapping>();
    made->setName(name);
    return made;
}

ZUtils::Result TransformModule::getExportedInterface(ZUtils::UUID* out)
{
    *out = ZScene::Transform::kIID;
    return ZUtils::kSuccess;
}

ZUtils::Result TransformModule::getClassId(ZUtils::UUID* out)
{
    // The null id names no class of its own; createNode turns a null id into CTransform.
    out->clear();
    return ZUtils::kSuccess;
}

bool TransformModule::exportsKind(const char* kind)
{
    return std::string(kind) == "transform";
}

ZUtils::Result TransformModule::createNode(ZExport::ExportContext*, ZExport::NodeMapping* mapping,
                                           const ZUtils::UUID* classId, ZUtils::Unknown** out,
                                           ZStore::Database* database)
{
    // Noted before the fail check, so classesAsked also holds the attempts that were told to fail.
    classesAsked.push_back(*classId);
    if (fail)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStore::Text> name;
    mapping->getName(name.put());
    // With a null fallback class and no category, the object is stored under the mapping's bare
    // name, "lamp" for instance, and a class that cannot be made is an error instead of being
    // replaced.
    return ZExport::createNamedObject(ZUtils::Unknown::kIID, classId->isNull() ? ZScene::CTransform::kCLSID : *classId,
                                      ZUtils::UUID::Null, nullptr, name->getText(), database,
                                      reinterpret_cast<void**>(out));
}

ContainerModule::ContainerModule(const ZUtils::UUID& moduleClass) : mModuleClass(moduleClass) {}

ZUtils::Result ContainerModule::getExportedInterface(ZUtils::UUID* out)
{
    *out = ZScene::Container::kIID;
    return ZUtils::kSuccess;
}

ZUtils::Result ContainerModule::getClassId(ZUtils::UUID* out)
{
    *out = mModuleClass;
    return ZUtils::kSuccess;
}

bool ContainerModule::exportsKind(const char*)
{
    return true;
}

ZUtils::Result ContainerModule::createNode(ZExport::ExportContext*, ZExport::NodeMapping* mapping, const ZUtils::UUID*,
                                           ZUtils::Unknown** out, ZStore::Database* database)
{
    // Built from a class id, the pointer gets the library's registered module; the class id passed
    // to createNode plays no part.
    ZUtils::Ptr<ZExport::ContainerExportModule> module(mModuleClass);
    ZUtils::Ptr<ZStore::Text> name;
    mapping->getName(name.put());
    // createContainer reads its name from a source node, not from a mapping, so the name is
    // wrapped in one.
    auto source = ZUtils::make<NamedSource>(name->getText());
    ZUtils::Ptr<ZScene::Container> container;
    // The result is held back until the container's reference has been passed to the caller
    // through *out.
    ZUtils::Result result = module->createContainer(source.get(), container.put(), database);
    *out = container.detach();
    return result;
}

ZUtils::Result NamedSource::getInstanceOf(ZExport::SourceNode** out)
{
    *out = nullptr;
    return ZUtils::kSuccess;
}

ZUtils::Result NamedSource::getName(ZStore::Text** out)
{
    *out = nullptr;
    // A missing name is a success with a null text, not a failure, so the reader has to test the
    // text as well as the result.
    if (!mHasName)
        return ZUtils::kSuccess;
    return ZStore::newText(mName.c_str(), out);
}

ZUtils::Result RecordingContext::getTargetDatabase(ZStore::Database** out)
{
    *out = nullptr;
    // Tests hand the database to exportNode directly, so the context has none to offer.
    return ZUtils::kFailure;
}

ZUtils::Result RecordingContext::nodeExported(const char* name)
{
    // Repeated names are kept, so a mapping exported twice would show up twice.
    exported.push_back(name);
    return ZUtils::kSuccess;
}

namespace {

class LocalizationImpl final : public ZUtils::Implement<ZExport::Localization> {
public:
    ZUtils::Result lookup(const char* tag, ZStore::Text** out) override
    {
        auto found = TestLocalization::sTexts.find(tag);
        if (found == TestLocalization::sTexts.end())
            return ZUtils::kFailure;
        return ZStore::newText(found->second.c_str(), out);
    }
};

class LocalizationFactory final : public ZUtils::NonAggregatableFactoryImpl<LocalizationImpl> {};

} // namespace

// Static because the factory creates LocalizationImpl without arguments. One map serves all
// instances, so only one TestLocalization may live at a time.
std::map<std::string, std::string> TestLocalization::sTexts;

TestLocalization::TestLocalization(std::map<std::string, std::string> texts)
{
    // The texts are in place before the factory is installed, so the first lookup already finds
    // them.
    sTexts = std::move(texts);
    auto* factory = new (ZUtils::CAllocator::theAllocator()) LocalizationFactory();
    mFactory.attach(factory);
    EXPECT_EQ(factory->install(ZExport::CLocalization::kCLSID, "ZExportTest::Localization", "Test texts", nullptr, 0),
              ZUtils::kSuccess);
}

TestLocalization::~TestLocalization()
{
    ZUtils::CFactoryManager manager;
    manager->removeFactory(ZExport::CLocalization::kCLSID);
    sTexts.clear();
}

void ExportTest::SetUp()
{
    database = ZStoreTest::openMemoryDatabase();
    ASSERT_TRUE(database);
    context = ZUtils::make<RecordingContext>();
    ASSERT_EQ(
        database->createObject(0, "sceneRoot", ZScene::CTransform::kCLSID, ZScene::Node::kIID, sceneRoot.putVoid()),
        ZUtils::kSuccess);
    top = mapping("top");
    top->setExportedObject(sceneRoot.get());
}

void ExportTest::TearDown()
{
    // GoogleTest runs TearDown even after a fatal failure in SetUp, when top may still be null.
    if (top)
        top->clear();
    for (auto& entry : made)
        entry->clear();
    made.clear();
    top = nullptr;
}

ZUtils::Ptr<ZScene::Node> ExportTest::parentOf(ZExport::NodeMapping* mapping)
{
    ZUtils::Ptr<ZScene::Node> node = exported<ZScene::Node>(mapping);
    ZUtils::Ptr<ZScene::Node> source;
    if (!node)
        return source;
    uint32_t id = 0, slot = 0;
    node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &id, &slot);
    // Only a link from slot 0 of the source's own world matrix counts as a parent. Since id starts
    // at 0, a getInput that writes nothing also ends in null.
    if (id != ZScene::kAttrWorldMatrix || slot != 0)
        source = nullptr;
    return source;
}

std::string ExportTest::nameOf(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    ZUtils::Ptr<ZStore::Index> names;
    // The order matters: the object is tested before it is queried, and the index is fetched only
    // for a stored object.
    if (!object || ZUtils::failed(stored.query(object)) || ZUtils::failed(database->getNameIndex(names.put())))
        return "";
    const char* name = names->getName(stored->getOid());
    return name ? name : "";
}

} // namespace ZExportTest
