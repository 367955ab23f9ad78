// The zone and level export modules: singletons without state that create a container
// for a source node, named after their category and the source's name.
#pragma once

#include "zexporter/ExportModule.h"
#include "zutils/Implement.h"

namespace ZExport {

// What tells the two modules apart.
struct ContainerKind {
    ZUtils::UUID moduleClass;
    const char* description;
    const char* sectionTitle;
    const char* category;
    ZUtils::UUID objectClass;
};

class ContainerNodeExporter : public ZUtils::Implement<ContainerExportModule> {
public:
    explicit ContainerNodeExporter(const ContainerKind& kind) : mKind(kind) {}

    const char* getDescription() override { return mKind.description; }
    ZUtils::Result getExportedInterface(ZUtils::UUID* out) override;
    ZUtils::Result getClassId(ZUtils::UUID* out) override;
    ZUtils::Result createContainer(SourceNode* source, ZScene::Container** out, ZStore::Database* database) override;

private:
    const ContainerKind& mKind;
};

extern const ContainerKind kZoneKind;
extern const ContainerKind kLevelKind;

class ZoneNodeExporter final : public ContainerNodeExporter {
public:
    ZoneNodeExporter() : ContainerNodeExporter(kZoneKind) {}
};

class LevelNodeExporter final : public ContainerNodeExporter {
public:
    LevelNodeExporter() : ContainerNodeExporter(kLevelKind) {}
};

} // namespace ZExport
