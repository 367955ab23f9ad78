// The converter's side of an export: its mappings (their attributes are their source
// node's, the source kept in user object A), the node modules that make the objects of
// each kind, the export context, and the localisation service of the exporter's texts.
#pragma once

#include <stdint.h>

#include <string>

#include "zexporter/ExportContext.h"
#include "zexporter/Helpers.h"
#include "zexporter/NodeMappingBase.h"
#include "zstore/Database.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZConverter {

// A mapping of one source node, which it keeps as its user object A.
class SourceMapping final : public ZExport::NodeMappingBase<ZExport::NodeMapping> {
public:
    explicit SourceMapping(ZExport::SourceNode* source);

    ZUtils::Result getImplementationClass(ZUtils::UUID* out) override;
    ZUtils::Result getStringAttribute(const char* name, ZStore::Text** out) override;
    ZUtils::Result getBoolAttribute(const char* name, bool* out) override;
    ZUtils::Result getTypedAttributeA(const char*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result getTypedAttributeB(const char*, uint32_t*) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setStringAttribute(const char* name, const char* text) override;
    ZUtils::Result setBoolAttribute(const char* name, bool value) override;
    ZUtils::Result setTypedAttributeA(const char*, uint32_t) override { return ZUtils::kNotImplemented; }
    ZUtils::Result setTypedAttributeB(const char*, uint32_t) override { return ZUtils::kNotImplemented; }

private:
    ZUtils::Ptr<ZExport::SourceNode> source();
};

// The source node a mapping keeps (null for one that keeps none).
ZUtils::Ptr<ZExport::SourceNode> sourceOf(ZExport::NodeMapping* mapping);

// A node module for the source nodes of one kind, with its description.
class KindNodeModule : public ZUtils::Implement<ZExport::NodeExportModule> {
public:
    const char* getDescription() override { return mDescription.c_str(); }
    bool exportsKind(const char* kind) override { return mKind == kind; }

protected:
    explicit KindNodeModule(const char* kind) : mKind(kind) {}

    std::string mKind;
    std::string mDescription;
};

// Zones and levels, made by the exporter's container module of that kind.
class ContainerNodeModule final : public KindNodeModule {
public:
    ContainerNodeModule(const char* kind, const ZUtils::UUID& containerModule);

    ZUtils::Result getExportedInterface(ZUtils::UUID* out) override;
    ZUtils::Result getClassId(ZUtils::UUID* out) override;
    ZUtils::Result createNode(ZExport::ExportContext* context, ZExport::NodeMapping* mapping,
                              const ZUtils::UUID* classId, ZUtils::Unknown** out, ZStore::Database* database) override;

private:
    ZUtils::Ptr<ZExport::ContainerExportModule> mModule;
};

// Transforms (placed at the source's position) and dummies, named as their source.
class PlacedNodeModule final : public KindNodeModule {
public:
    PlacedNodeModule(const char* kind, const ZUtils::UUID& defaultClass);

    ZUtils::Result getExportedInterface(ZUtils::UUID* out) override;
    ZUtils::Result getClassId(ZUtils::UUID* out) override;
    ZUtils::Result createNode(ZExport::ExportContext* context, ZExport::NodeMapping* mapping,
                              const ZUtils::UUID* classId, ZUtils::Unknown** out, ZStore::Database* database) override;

private:
    ZUtils::UUID mDefaultClass;
};

class ExportContextImpl final : public ZUtils::Implement<ZExport::ExportContext> {
public:
    ExportContextImpl(ZStore::Database* database, std::string sourceFolder);

    ZUtils::Result getTargetDatabase(ZStore::Database** out) override;
    const char* getSourceFolder() override { return mSourceFolder.c_str(); }
    uint32_t getExportedCount() override { return mExported; }
    ZUtils::Result nodeExported(const char* name) override;

private:
    ZUtils::Ptr<ZStore::Database> mDatabase;
    std::string mSourceFolder;
    uint32_t mExported = 0;
};

// The exporter's message texts by tag, installed as the process's localisation
// service while the object lives.
class LocalizationService {
public:
    LocalizationService();
    ~LocalizationService();
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    // The text of a tag, or null.
    static const char* text(const char* tag);

private:
    bool mInstalled = false;
};

} // namespace ZConverter
