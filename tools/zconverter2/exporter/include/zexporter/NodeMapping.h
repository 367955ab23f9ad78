// Node mappings: for each node of a source scene, how it is exported.
//
// A mapping holds the node's name, its links to the mappings it hangs under (inputs)
// and of those that hang under it (outputs), the export module that makes its engine
// object, the object once made, the mapping it is an instance of, the container its
// object belongs in, animation segments, ranges and free slots for the converter:
//
//     ZExport::CNodeMapping top, child;           // basic mappings from the plug-in
//     child->addInput(top.get());                 // also makes child an output of top
//     top->setExportedObject(sceneRoot);
//     ...
//     top->exportNode(context, database, true);   // exports every mapping below top
//     top->clear();                               // breaks the links so the graph can go
//
// Links are counted both ways, so a connected graph keeps itself alive until `clear`
// on its top mapping breaks the links. Operations are never reordered: the order is
// the interface's layout.
#pragma once

#include <stdint.h>

#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZScene {
class Container;
}
namespace ZStore {
class Database;
class Text;
} // namespace ZStore

namespace ZExport {

class ExportContext;

class NodeMapping : public ZUtils::Unknown {
public:
    Z_INTERFACE(NodeMapping, ZUtils::Unknown, "{1887A67F-A63F-11DB-B52E-001111249366}");

    // Empties the inputs and the instances without telling those mappings, clears
    // every output, then empties the outputs. 0.
    virtual ZUtils::Result clear() = 0;
    // The other side of a link is told (an output gets this mapping as input and the
    // other way round); a mapping already linked, or one not linked, changes nothing. 0.
    virtual ZUtils::Result addInput(NodeMapping* mapping) = 0;
    virtual ZUtils::Result removeInput(NodeMapping* mapping) = 0;
    virtual ZUtils::Result addOutput(NodeMapping* mapping) = 0;
    virtual ZUtils::Result removeOutput(NodeMapping* mapping) = 0;
    // Puts this mapping between a linked input and output: input -> this -> output.
    virtual ZUtils::Result insertBetween(NodeMapping* input, NodeMapping* output) = 0;
    // A new collector of the inputs in order, with a reference for the caller.
    virtual ZUtils::Result getInputs(ZUtils::UnknownCollector** out) = 0;
    virtual uint32_t getInputCount() = 0;
    // The input at the index with a reference; kInvalidData (null written) for an
    // index not below the count.
    virtual ZUtils::Result getInput(uint32_t index, NodeMapping** out) = 0;
    virtual ZUtils::Result getOutputs(ZUtils::UnknownCollector** out) = 0;
    virtual uint32_t getOutputCount() = 0;
    virtual ZUtils::Result getOutput(uint32_t index, NodeMapping** out) = 0;
    virtual ZUtils::Result setName(const char* name) = 0;
    // A new text of the name; an instance's name is "inst:<number>/<name>".
    virtual ZUtils::Result getName(ZStore::Text** out) = 0;
    virtual ZUtils::Result setExportedObject(ZUtils::Unknown* object) = 0;
    // The exported object with a reference, or null. 0.
    virtual ZUtils::Result getExportedObject(ZUtils::Unknown** out) = 0;
    // Makes this mapping an instance of `source` (null: no instance); it takes the
    // source's instance count as its instance number.
    virtual ZUtils::Result setInstanceSource(NodeMapping* source) = 0;
    virtual ZUtils::Result addInstance(NodeMapping* instance) = 0;
    virtual ZUtils::Result removeInstance(NodeMapping* instance) = 0;
    virtual uint32_t getInstanceCount() = 0;
    virtual bool isInstance() = 0;
    // kFailure, writing nothing, when the mapping is no instance.
    virtual ZUtils::Result getInstanceSource(NodeMapping** out) = 0;
    virtual ZUtils::Result setExportModule(ZUtils::Unknown* module) = 0;
    // kFailure, writing null, when there is none.
    virtual ZUtils::Result getExportModule(ZUtils::Unknown** out) = 0;
    // The class the source node asks to be created as; kFailure when it asks for none.
    virtual ZUtils::Result getImplementationClass(ZUtils::UUID* out) = 0;
    // Animation segment ids, kept in the text attribute "zAnimationSegments".
    virtual ZUtils::Result addAnimationSegment(uint32_t id) = 0;
    virtual ZUtils::Result removeAnimationSegment(int32_t id) = 0;
    // Adds (start, end), merged with the stored ranges it overlaps. 0.
    virtual ZUtils::Result addRange(const int64_t* start, const int64_t* end) = 0;
    virtual bool isInRanges(const int64_t* value) = 0;
    virtual ZUtils::Result setUserObjectA(ZUtils::Unknown* object) = 0;
    // kFailure, writing nothing, when the slot is empty.
    virtual ZUtils::Result getUserObjectA(ZUtils::Unknown** out) = 0;
    virtual ZUtils::Result setUserObjectB(ZUtils::Unknown* object) = 0;
    virtual ZUtils::Result getUserObjectB(ZUtils::Unknown** out) = 0;
    virtual void setUserValues(uint32_t valueA, uint32_t valueB) = 0;
    virtual uint32_t getUserValueA() = 0;
    virtual uint32_t getUserValueB() = 0;
    // A new collector of the segment ids in ascending order.
    virtual ZUtils::Result getAnimationSegments(ZUtils::UInt32Collector** out) = 0;
    // Stores the container; with `recurse` the outputs get this mapping's exported
    // object when it is a container, else the same container.
    virtual ZUtils::Result setParentContainer(ZScene::Container* container, bool recurse) = 0;
    // The container with a reference; writes nothing when there is none. 0.
    virtual ZUtils::Result getParentContainer(ZScene::Container** out) = 0;
    // The bool attribute "canBeContainer"; true when it cannot be read.
    virtual bool canBeContainer() = 0;
    virtual ZUtils::Result setCanBeContainer(bool canBe) = 0;
    // Export enabled, export pending and no exported object yet.
    virtual bool needsExport() = 0;
    virtual void setExportEnabled(bool enabled) = 0;
    // Exports the mapping into the database (and, with `propagate`, every mapping
    // below it): 1 when its export is disabled, 0 on success, a failure otherwise.
    virtual ZUtils::Result exportNode(ExportContext* context, ZStore::Database* database, bool propagate) = 0;
    // Adds the exported object to the parent container.
    virtual ZUtils::Result attach() = 0;
    virtual ZUtils::Result disableAttach() = 0;
    // The attributes of the source node, answered by the converter's own mappings.
    virtual ZUtils::Result getStringAttribute(const char* name, ZStore::Text** out) = 0;
    virtual ZUtils::Result getBoolAttribute(const char* name, bool* out) = 0;
    virtual ZUtils::Result getTypedAttributeA(const char* name, uint32_t* out) = 0;
    virtual ZUtils::Result getTypedAttributeB(const char* name, uint32_t* out) = 0;
    virtual ZUtils::Result setStringAttribute(const char* name, const char* text) = 0;
    virtual ZUtils::Result setBoolAttribute(const char* name, bool value) = 0;
    virtual ZUtils::Result setTypedAttributeA(const char* name, uint32_t value) = 0;
    virtual ZUtils::Result setTypedAttributeB(const char* name, uint32_t value) = 0;
};

// A new basic mapping ("ZExport::CNodeMapping"), whose attribute operations answer
// kNotImplemented.
class CNodeMapping : public ZUtils::Ptr<NodeMapping> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1ED60A6D-E118-11DB-9AF4-0003C923BD89}");
    CNodeMapping() : Ptr(kCLSID) {}
};

} // namespace ZExport
