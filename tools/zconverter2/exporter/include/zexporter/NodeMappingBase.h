// The implementation of a node mapping, for the interface I (NodeMapping or one derived
// from it). It implements every operation except the eight attribute operations, which
// a converter's mapping answers from its source node:
//
//     class MyMapping : public ZExport::NodeMappingBase<ZExport::NodeMapping> {
//         ZUtils::Result getStringAttribute(const char* name, ZStore::Text** out) override;
//         ... the other seven ...
//     };
#pragma once

#include "zexporter/NodeMapping.h"
#include "zexporter/NodeMappingImpl.h"
#include "zutils/Implement.h"

namespace ZExport {

// Turns the node mapping interface into thin overrides over one held state object, so an interface
// derived from NodeMapping can reuse the same behaviour through I. Calls that touch only this
// mapping's own data go straight to the state, while those that must name this mapping to others
// also pass *this. Segment and container-flag calls bypass the state and work through the
// attribute operations, which stay abstract here until a derived class supplies them.
template <class I = NodeMapping>
class NodeMappingBase : public ZUtils::Implement<I> {
public:
    // Needed before the last outside reference goes: linked mappings hold counted references to
    // each other, so without it the graph keeps itself alive. It takes no *this because the inputs
    // are not told.
    ZUtils::Result clear() override { return mState.clear(); }
    // *this goes along because the other side of the link must record this mapping too.
    ZUtils::Result addInput(NodeMapping* mapping) override { return mState.addInput(*this, mapping); }
    ZUtils::Result removeInput(NodeMapping* mapping) override { return mState.removeInput(*this, mapping); }
    ZUtils::Result addOutput(NodeMapping* mapping) override { return mState.addOutput(*this, mapping); }
    ZUtils::Result removeOutput(NodeMapping* mapping) override { return mState.removeOutput(*this, mapping); }
    ZUtils::Result insertBetween(NodeMapping* input, NodeMapping* output) override
    {
        return mState.insertBetween(*this, input, output);
    }
    ZUtils::Result getInputs(ZUtils::UnknownCollector** out) override { return mState.getInputs(out); }
    uint32_t getInputCount() override { return mState.getInputCount(); }
    ZUtils::Result getInput(uint32_t index, NodeMapping** out) override { return mState.getInput(index, out); }
    ZUtils::Result getOutputs(ZUtils::UnknownCollector** out) override { return mState.getOutputs(out); }
    uint32_t getOutputCount() override { return mState.getOutputCount(); }
    ZUtils::Result getOutput(uint32_t index, NodeMapping** out) override { return mState.getOutput(index, out); }
    ZUtils::Result setName(const char* name) override { return mState.setName(name); }
    ZUtils::Result getName(ZStore::Text** out) override { return mState.getName(out); }
    ZUtils::Result setExportedObject(ZUtils::Unknown* object) override { return mState.setExportedObject(object); }
    ZUtils::Result getExportedObject(ZUtils::Unknown** out) override { return mState.getExportedObject(out); }
    ZUtils::Result setInstanceSource(NodeMapping* source) override { return mState.setInstanceSource(*this, source); }
    // Gets no *this, unlike setInstanceSource, so the instance is not handed its source here.
    ZUtils::Result addInstance(NodeMapping* instance) override { return mState.addInstance(instance); }
    ZUtils::Result removeInstance(NodeMapping* instance) override { return mState.removeInstance(instance); }
    uint32_t getInstanceCount() override { return mState.getInstanceCount(); }
    bool isInstance() override { return mState.isInstance(); }
    // Leaves *out untouched when there is no source, whereas getExportModule writes null on
    // failure; preset the pointer or check the result.
    ZUtils::Result getInstanceSource(NodeMapping** out) override { return mState.getInstanceSource(out); }
    ZUtils::Result setExportModule(ZUtils::Unknown* module) override { return mState.setExportModule(module); }
    ZUtils::Result getExportModule(ZUtils::Unknown** out) override { return mState.getExportModule(out); }
    // No class asked for.
    ZUtils::Result getImplementationClass(ZUtils::UUID*) override { return ZUtils::kFailure; }
    // A static helper given *this: the ids live in a text attribute, so they are read and written
    // through the derived class's overrides.
    ZUtils::Result addAnimationSegment(uint32_t id) override { return NodeMappingImpl::addAnimationSegment(*this, id); }
    ZUtils::Result removeAnimationSegment(int32_t id) override
    {
        return NodeMappingImpl::removeAnimationSegment(*this, id);
    }
    // Both pointers are dereferenced unchecked, so neither may be null. With (0, 10) stored,
    // adding (5, 20) leaves one range, (0, 20).
    ZUtils::Result addRange(const int64_t* start, const int64_t* end) override { return mState.addRange(*start, *end); }
    bool isInRanges(const int64_t* value) override { return mState.isInRanges(*value); }
    ZUtils::Result setUserObjectA(ZUtils::Unknown* object) override { return mState.setUserObjectA(object); }
    ZUtils::Result getUserObjectA(ZUtils::Unknown** out) override { return mState.getUserObjectA(out); }
    ZUtils::Result setUserObjectB(ZUtils::Unknown* object) override { return mState.setUserObjectB(object); }
    ZUtils::Result getUserObjectB(ZUtils::Unknown** out) override { return mState.getUserObjectB(out); }
    void setUserValues(uint32_t valueA, uint32_t valueB) override { mState.setUserValues(valueA, valueB); }
    uint32_t getUserValueA() override { return mState.getUserValueA(); }
    uint32_t getUserValueB() override { return mState.getUserValueB(); }
    ZUtils::Result getAnimationSegments(ZUtils::UInt32Collector** out) override
    {
        return NodeMappingImpl::getAnimationSegments(*this, out);
    }
    ZUtils::Result setParentContainer(ZScene::Container* container, bool recurse) override
    {
        // No *this is needed: what the outputs receive is either the exported object or the
        // container, and the state has both.
        return mState.setParentContainer(container, recurse);
    }
    // Answers 0 even without a container and then writes nothing, so only a pointer preset to null
    // shows the difference.
    ZUtils::Result getParentContainer(ZScene::Container** out) override { return mState.getParentContainer(out); }
    // Goes through getBoolAttribute of the derived class; if that fails, the answer is true.
    bool canBeContainer() override { return NodeMappingImpl::canBeContainer(*this); }
    ZUtils::Result setCanBeContainer(bool canBe) override { return NodeMappingImpl::setCanBeContainer(*this, canBe); }
    bool needsExport() override { return mState.needsExport(); }
    void setExportEnabled(bool enabled) override { mState.setExportEnabled(enabled); }
    ZUtils::Result exportNode(ExportContext* context, ZStore::Database* database, bool propagate) override
    {
        // *this lets an export module's createNode receive the mapping itself, and keeps overrides
        // such as getImplementationClass reachable.
        return mState.exportNode(*this, context, database, propagate);
    }
    // Works from the stored object and parent container, so both must be set beforehand.
    ZUtils::Result attach() override { return mState.attach(); }
    ZUtils::Result disableAttach() override { return mState.disableAttach(); }

protected:
    // The mapping's state as it stands (its ranges ...).
    const NodeMappingImpl& state() const { return mState; }

private:
    // Held by value, so it lives exactly as long as the mapping; derived classes see it only as
    // const through state() and change it through the operations above.
    NodeMappingImpl mState;
};

} // namespace ZExport
