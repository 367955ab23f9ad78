// What the exporter's tests stand in for the converter: a mapping whose attributes live
// in the mapping itself, a node module that makes transforms, an export context that
// records the names it is told, a localisation service with texts set by the test, and
// a memory database open while the fixture lives.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "zexporter/ExportContext.h"
#include "zexporter/Helpers.h"
#include "zexporter/NodeMappingBase.h"
#include "zscene/Node.h"
#include "zstore/Database.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Ptr.h"

namespace ZExportTest {

// A mapping with its own text and bool attributes; counts the mappings alive.
class AttributeMapping final : public ZExport::NodeMappingBase<ZExport::NodeMapping> {
public:
    AttributeMapping();
    ~AttributeMapping() override;

    ZUtils::Result getImplementationClass(ZUtils::UUID* out) override;
    ZUtils::Result getStringAttribute(const char* name, ZStore::Text** out) override;
    ZUtils::Result getBoolAttribute(const char* name, bool* out) override;
    ZUtils::Result getTypedAttributeA(const char*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTypedAttributeB(const char*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setStringAttribute(const char* name, const char* text) override;
    ZUtils::Result setBoolAttribute(const char* name, bool value) override;
    ZUtils::Result setTypedAttributeA(const char*, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setTypedAttributeB(const char*, uint32_t) override { return ZUtils::kNotImplemented; }

    size_t rangeCount() const { return state().ranges().size(); }

    std::map<std::string, std::string> texts;
    std::map<std::string, bool> bools;
    // How many times a text attribute was written.
    int textWrites = 0;
    ZUtils::UUID requestedClass{};
    static int sAlive;
};

// A new mapping of that name.
ZUtils::Ptr<AttributeMapping> mapping(const char* name);

// Makes a transform (or an object of the class it is given) named after the mapping.
class TransformModule final : public ZUtils::Implement<ZExport::NodeExportModule> {
public:
    const char* getDescription() override { return "Test transform module"; }
    ZUtils::Result getExportedInterface(ZUtils::UUID* out) override;
    ZUtils::Result getClassId(ZUtils::UUID* out) override;
    bool exportsKind(const char* kind) override;
    ZUtils::Result createNode(ZExport::ExportContext* context, ZExport::NodeMapping* mapping,
                              const ZUtils::UUID* classId, ZUtils::Unknown** out, ZStore::Database* database) override;

    std::vector<ZUtils::UUID> classesAsked;
    bool fail = false;
};

// Makes a container of the library's module (zone or level) for each mapping, its name
// the mapping's.
class ContainerModule final : public ZUtils::Implement<ZExport::NodeExportModule> {
public:
    explicit ContainerModule(const ZUtils::UUID& moduleClass);
    const char* getDescription() override { return "Test container module"; }
    ZUtils::Result getExportedInterface(ZUtils::UUID* out) override;
    ZUtils::Result getClassId(ZUtils::UUID* out) override;
    bool exportsKind(const char* kind) override;
    ZUtils::Result createNode(ZExport::ExportContext* context, ZExport::NodeMapping* mapping,
                              const ZUtils::UUID* classId, ZUtils::Unknown** out, ZStore::Database* database) override;

private:
    ZUtils::UUID mModuleClass;
};

// A source node with a name only (what the container modules read).
class NamedSource final : public ZUtils::Implement<ZExport::SourceNode> {
public:
    explicit NamedSource(const char* name, bool hasName = true) : mName(name), mHasName(hasName) {}
    ZUtils::Result getKind(ZStore::Text**) override { return ZUtils::kNotImplemented; }
    uint32_t getParentCount() override { return 0; }
    ZUtils::Result getParent(uint32_t, ZExport::SourceNode**) override { return ZUtils::kInvalidData; }
    ZUtils::Result getInstanceOf(ZExport::SourceNode** out) override;
    ZUtils::Result getPosition(float*, float*, float*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getStringAttribute(const char*, ZStore::Text**) override { return ZUtils::kFailure; }
    ZUtils::Result setStringAttribute(const char*, const char*) override { return ZUtils::kFailure; }
    ZUtils::Result getBoolAttribute(const char*, bool*) override { return ZUtils::kFailure; }
    ZUtils::Result setBoolAttribute(const char*, bool) override { return ZUtils::kFailure; }
    ZUtils::Result getRequestedClass(ZUtils::UUID*) override { return ZUtils::kFailure; }
    ZUtils::Result getName(ZStore::Text** out) override;

private:
    std::string mName;
    bool mHasName;
};

class RecordingContext final : public ZUtils::Implement<ZExport::ExportContext> {
public:
    ZUtils::Result getTargetDatabase(ZStore::Database** out) override;
    const char* getSourceFolder() override { return "."; }
    uint32_t getExportedCount() override { return static_cast<uint32_t>(exported.size()); }
    ZUtils::Result nodeExported(const char* name) override;

    std::vector<std::string> exported;
};

// A localisation service whose texts the test sets, installed while the object lives.
class TestLocalization {
public:
    explicit TestLocalization(std::map<std::string, std::string> texts);
    ~TestLocalization();
    TestLocalization(const TestLocalization&) = delete;
    TestLocalization& operator=(const TestLocalization&) = delete;

    static std::map<std::string, std::string> sTexts;

private:
    ZUtils::Ptr<ZUtils::ClassFactoryExt> mFactory;
};

// A memory database, open while the fixture lives; the context and a scene root (a
// transform) the top mapping stands for.
class ExportTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The object made for the mapping, as interface I.
    template <class I>
    ZUtils::Ptr<I> exported(ZExport::NodeMapping* mapping)
    {
        ZUtils::Ptr<ZUtils::Unknown> object;
        mapping->getExportedObject(object.put());
        ZUtils::Ptr<I> typed;
        if (object)
            typed.query(object.get());
        return typed;
    }
    // The node the object's transform input (0x30004, 0) is bound to, or null.
    ZUtils::Ptr<ZScene::Node> parentOf(ZExport::NodeMapping* mapping);
    // The stored name of an object of the database ("" for none).
    std::string nameOf(ZUtils::Unknown* object);

    ZUtils::Ptr<ZStore::Database> database;
    ZUtils::Ptr<RecordingContext> context;
    ZUtils::Ptr<AttributeMapping> top;
    ZUtils::Ptr<ZScene::Node> sceneRoot;
    std::vector<ZUtils::Ptr<ZExport::NodeMapping>> made;
};

} // namespace ZExportTest
