// What the converter hands the exporter: its export context, its node export modules
// and its source nodes. The converter implements these; the library calls only the
// operations its export driver and container modules need (nodeExported, the module's
// createNode and the source's getName), each at its fixed place in the layout.
#pragma once

#include <stdint.h>

#include "zexporter/ExportModule.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZStore {
class Database;
class Text;
} // namespace ZStore

namespace ZExport {

class NodeMapping;

// The state of one export run.
class ExportContext : public ZUtils::Unknown {
public:
    Z_INTERFACE(ExportContext, ZUtils::Unknown, "{60B993F1-7FD4-475C-8936-2E90711E9F5F}");

    // The database the run writes into, with a reference.
    virtual ZUtils::Result getTargetDatabase(ZStore::Database** out) = 0;
    // The folder that relative paths of the source scene are resolved against.
    virtual const char* getSourceFolder() = 0;
    // How many mappings have been exported in this run.
    virtual uint32_t getExportedCount() = 0;
    // Told by the driver once per mapping whose export step ran, with its name.
    virtual ZUtils::Result nodeExported(const char* name) = 0;
};

// A converter's module that makes the engine object of a mapping.
class NodeExportModule : public ExportModule {
public:
    Z_INTERFACE(NodeExportModule, ExportModule, "{F0F163BD-F46B-4B8F-87A6-5CC6BE62DBFB}");

    // Whether the module makes objects for source nodes of the kind.
    virtual bool exportsKind(const char* kind) = 0;
    // Creates the mapping's object in the database, as the class when `classId` is not
    // the null id, and hands it out with a reference.
    virtual ZUtils::Result createNode(ExportContext* context, NodeMapping* mapping, const ZUtils::UUID* classId,
                                      ZUtils::Unknown** out, ZStore::Database* database) = 0;
};

// A node of the converter's source scene. A container module reads only its name.
class SourceNode : public ZUtils::Unknown {
public:
    Z_INTERFACE(SourceNode, ZUtils::Unknown, "{05871E31-16FF-4232-B37A-C096F06FC1E9}");

    // The node's kind ("level", "zone", "transform" ...) as a new text.
    virtual ZUtils::Result getKind(ZStore::Text** out) = 0;
    // The nodes it hangs under.
    virtual uint32_t getParentCount() = 0;
    virtual ZUtils::Result getParent(uint32_t index, SourceNode** out) = 0;
    // The node it is an instance of, or null.
    virtual ZUtils::Result getInstanceOf(SourceNode** out) = 0;
    // Its placement under its parent.
    virtual ZUtils::Result getPosition(float* x, float* y, float* z) = 0;
    // Its attributes (text and bool); kFailure when it has no such attribute.
    virtual ZUtils::Result getStringAttribute(const char* name, ZStore::Text** out) = 0;
    virtual ZUtils::Result setStringAttribute(const char* name, const char* text) = 0;
    virtual ZUtils::Result getBoolAttribute(const char* name, bool* out) = 0;
    virtual ZUtils::Result setBoolAttribute(const char* name, bool value) = 0;
    // The class the node asks to be exported as; kFailure when it asks for none.
    virtual ZUtils::Result getRequestedClass(ZUtils::UUID* out) = 0;
    // Its name as a new text (null when it has none): the container modules' source
    // of the names they give.
    virtual ZUtils::Result getName(ZStore::Text** out) = 0;
};

} // namespace ZExport
