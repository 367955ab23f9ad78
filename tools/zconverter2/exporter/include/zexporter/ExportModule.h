// Export modules: components that create one kind of engine object for the converter.
//
// The library's two container modules make zones and levels:
//
//     ZUtils::Ptr<ZExport::ContainerExportModule> zones(ZExport::CZoneNodeExporter::kCLSID);
//     ZUtils::Ptr<ZScene::Container> zone;
//     zones->createContainer(source, zone.put(), database);   // named "zone/<source name>"
//
// The converter's own modules implement NodeExportModule (ExportContext.h), which the
// export driver calls to make a mapping's object.
#pragma once

#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Container;
}
namespace ZStore {
class Database;
}

namespace ZExport {

class SourceNode;

class ExportModule : public ZUtils::Unknown {
public:
    Z_INTERFACE(ExportModule, ZUtils::Unknown, "{56D38B00-C799-11D9-9B2D-0020188C4E9A}");

    // A fixed description of the module, used in messages.
    virtual const char* getDescription() = 0;
    // The interface that every object the module creates answers. 0.
    virtual ZUtils::Result getExportedInterface(ZUtils::UUID* out) = 0;
    // The module's own class id. 0.
    virtual ZUtils::Result getClassId(ZUtils::UUID* out) = 0;
};

class ContainerExportModule : public ExportModule {
public:
    Z_INTERFACE(ContainerExportModule, ExportModule, "{3C42E2BC-A7E6-11DB-9AF4-0003C923BD89}");

    // Creates the container for a source node in the database, named after the
    // module's category and the source's name; 0x80040f03 when that name is taken.
    virtual ZUtils::Result createContainer(SourceNode* source, ZScene::Container** out, ZStore::Database* database) = 0;
};

// An object of that name already exists in the target database.
inline constexpr ZUtils::Result kObjectNameExists = ZUtils::resultCode(0x80040f03);

// The zone module ("ZExport::ZoneNodeExporter"): zones named "zone/<name>".
struct CZoneNodeExporter {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{3FF3D8C4-AF93-11DB-9AF4-0003C923BD89}");
};
// The level module ("ZExport::LevelNodeExporter"): levels named "level/<name>".
struct CLevelNodeExporter {
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{00259208-DD39-11DB-9AF4-0003C923BD89}");
};

} // namespace ZExport
