// The state of a node mapping and every operation on it that does not read the source
// node. NodeMappingBase holds one and forwards its operations here, handing over the
// mapping itself (`self`) where an operation calls the mapping's own operations (its
// attributes, or the other side of a link).
#pragma once

#include <stdint.h>

#include <utility>
#include <vector>

#include "zexporter/NodeMapping.h"
#include "zutils/Collectors.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"

namespace ZScene {
class Container;
}
namespace ZStore {
class CopyContext;
}

namespace ZExport {

// Links are held from both ends: mInputs and mOutputs are counted pointers, so two mappings that
// name each other stay alive until one of the links is dropped. This class is not itself a
// NodeMapping, which is why operations that must give another mapping a pointer back to the owner
// take `self`.
class NodeMappingImpl {
public:
    NodeMappingImpl();
    // Constructor and destructor are only declared here because mParentContainer points to a
    // Container that this header merely forward-declares; inline bodies could need the full type
    // in every file that includes the header.
    ~NodeMappingImpl();
    // A copy would hold links whose far ends know nothing of it, so copying is ruled out.
    NodeMappingImpl(const NodeMappingImpl&) = delete;
    NodeMappingImpl& operator=(const NodeMappingImpl&) = delete;

    // Links (NodeMappingImpl.cpp).
    ZUtils::Result clear();
    ZUtils::Result addInput(NodeMapping& self, NodeMapping* mapping);
    ZUtils::Result removeInput(NodeMapping& self, NodeMapping* mapping);
    ZUtils::Result addOutput(NodeMapping& self, NodeMapping* mapping);
    ZUtils::Result removeOutput(NodeMapping& self, NodeMapping* mapping);
    ZUtils::Result insertBetween(NodeMapping& self, NodeMapping* input, NodeMapping* output);
    ZUtils::Result getInputs(ZUtils::UnknownCollector** out);
    // The count is narrowed to 32 bits to match the index type that getInput takes.
    uint32_t getInputCount() const { return static_cast<uint32_t>(mInputs.size()); }
    ZUtils::Result getInput(uint32_t index, NodeMapping** out);
    ZUtils::Result getOutputs(ZUtils::UnknownCollector** out);
    uint32_t getOutputCount() const { return static_cast<uint32_t>(mOutputs.size()); }
    ZUtils::Result getOutput(uint32_t index, NodeMapping** out);

    // Name, object, instances, module.
    ZUtils::Result setName(const char* name);
    ZUtils::Result getName(ZStore::Text** out);
    ZUtils::Result setExportedObject(ZUtils::Unknown* object);
    ZUtils::Result getExportedObject(ZUtils::Unknown** out);
    ZUtils::Result setInstanceSource(NodeMapping& self, NodeMapping* source);
    // Without a `self`, this can record the instance in this mapping's list but cannot tell the
    // instance who its source is. setInstanceSource does receive `self` and so has what it needs
    // for both sides.
    ZUtils::Result addInstance(NodeMapping* instance);
    ZUtils::Result removeInstance(NodeMapping* instance);
    uint32_t getInstanceCount() const { return static_cast<uint32_t>(mInstances.size()); }
    // Answers from the flag and not from mInstanceSource, so code that changes one has to keep the
    // other in step.
    bool isInstance() const { return mIsInstance; }
    ZUtils::Result getInstanceSource(NodeMapping** out);
    ZUtils::Result setExportModule(ZUtils::Unknown* module);
    ZUtils::Result getExportModule(ZUtils::Unknown** out);

    // Animation segments, through the mapping's text attribute "zAnimationSegments".
    static ZUtils::Result addAnimationSegment(NodeMapping& self, uint32_t id);
    // Static because no segment list is kept in this class: the mapping's text attribute is the
    // storage, reached through `self`.
    static ZUtils::Result removeAnimationSegment(NodeMapping& self, int32_t id);
    static ZUtils::Result getAnimationSegments(NodeMapping& self, ZUtils::UInt32Collector** out);

    // Ranges and the converter's slots.
    ZUtils::Result addRange(int64_t start, int64_t end);
    bool isInRanges(int64_t value) const;
    // This is the live vector, not a copy. Do not hold iterators or element references across
    // addRange, since growth may move the elements.
    const std::vector<std::pair<int64_t, int64_t>>& ranges() const { return mRanges; }
    ZUtils::Result setUserObjectA(ZUtils::Unknown* object);
    ZUtils::Result getUserObjectA(ZUtils::Unknown** out);
    ZUtils::Result setUserObjectB(ZUtils::Unknown* object);
    ZUtils::Result getUserObjectB(ZUtils::Unknown** out);
    // The two values are set as a pair; to change one, pass the current value of the other again.
    void setUserValues(uint32_t valueA, uint32_t valueB);
    uint32_t getUserValueA() const { return mUserValueA; }
    uint32_t getUserValueB() const { return mUserValueB; }

    // Containers and flags.
    ZUtils::Result setParentContainer(ZScene::Container* container, bool recurse);
    ZUtils::Result getParentContainer(ZScene::Container** out);
    static bool canBeContainer(NodeMapping& self);
    static ZUtils::Result setCanBeContainer(NodeMapping& self, bool canBe);
    bool needsExport() const;
    // Sets the flag alone: mExportPending, the links and any object already exported stay as they
    // are.
    void setExportEnabled(bool enabled) { mExportEnabled = enabled; }
    // This class declares no operation that turns attaching on again.
    ZUtils::Result disableAttach();

    // The export driver (NodeExportDriver.cpp).
    ZUtils::Result exportNode(NodeMapping& self, ExportContext* context, ZStore::Database* database, bool propagate);
    ZUtils::Result attach();

private:
    // The mapping's own export step and its attachment, without the walk below it.
    ZUtils::Result exportOne(NodeMapping& self, ExportContext* context, ZStore::Database* database);
    ZUtils::Result runExportStep(NodeMapping& self, ExportContext* context, ZStore::Database* database);
    ZUtils::Result copyInstanceSource(ZExport::ExportContext* context, ZStore::Database* database,
                                      ZUtils::Unknown* module, ZUtils::Ptr<ZStore::CopyContext>* copier,
                                      ZUtils::Ptr<ZUtils::Unknown>* object);
    // The new object comes back through a Ptr, so its reference is owned as soon as it is set and
    // is released on early returns in the caller.
    ZUtils::Result createWithModule(NodeMapping& self, ExportContext* context, ZStore::Database* database,
                                    ZUtils::Unknown* module, ZUtils::Ptr<ZUtils::Unknown>* object);

    ZUtils::Ptr<ZScene::Container> mParentContainer;
    ZUtils::Ptr<ZUtils::Unknown> mExportedObject;
    std::vector<ZUtils::Ptr<NodeMapping>> mInputs;
    std::vector<ZUtils::Ptr<NodeMapping>> mOutputs;
    ZUtils::Ptr<ZUtils::Unknown> mExportModule;
    ZUtils::String mName;
    bool mIsInstance = false;
    ZUtils::Ptr<NodeMapping> mInstanceSource;
    std::vector<ZUtils::Ptr<NodeMapping>> mInstances;
    uint32_t mInstanceNumber = 0;
    bool mAttached = false;
    bool mAttachEnabled = true;
    // Separate from mExportEnabled, which callers switch; both start true in a fresh mapping.
    bool mExportPending = true;
    bool mExportEnabled = true;
    std::vector<std::pair<int64_t, int64_t>> mRanges;
    ZUtils::Ptr<ZUtils::Unknown> mUserObjectA;
    ZUtils::Ptr<ZUtils::Unknown> mUserObjectB;
    // In a fresh mapping the two values differ: getUserValueA answers 0xFFFFFFFF and getUserValueB
    // answers 0, so zero does not mean "not yet set" for A.
    uint32_t mUserValueA = 0xFFFFFFFFu;
    uint32_t mUserValueB = 0;
};

} // namespace ZExport
