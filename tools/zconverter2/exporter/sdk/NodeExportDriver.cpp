// The export of a node mapping: its export step (the object made by its module, or an
// instance's copy of its source's object), the link to its parent's object, its
// container, and the walk over the mappings below it, which warns of those left out.
#include <stdio.h>

#include <unordered_set>
#include <utility>
#include <vector>

#include "zexporter/ExportContext.h"
#include "zexporter/Helpers.h"
#include "zexporter/NodeMappingImpl.h"
#include "zscene/Node.h"
#include "zstore/CopyContext.h"
#include "zstore/Database.h"
#include "zstore/Text.h"
#include "zutils/FactoryManager.h"
#include "zutils/Log.h"

namespace ZExport {

namespace {

// What the copy of an instance follows of its source's references.
constexpr uint32_t kInstanceCopyFlags = 9;

// The module's description for messages ("" when it describes nothing).
ZUtils::String describe(ZUtils::Unknown* module)
{
    // A null module, or one without the ExportModule interface, falls through to the empty text,
    // so callers can log without a check of their own.
    ZUtils::Ptr<ExportModule> exportModule;
    if (module && ZUtils::succeeded(exportModule.query(module)))
        return exportModule->getDescription();
    return ZUtils::String();
}

// A name that cannot be read becomes an empty text, so the message that asked for it is still
// logged.
ZUtils::String nameOf(NodeMapping* mapping)
{
    ZUtils::Ptr<ZStore::Text> text;
    if (ZUtils::succeeded(mapping->getName(text.put())) && text)
        return text->getText();
    return ZUtils::String();
}

void logNotCreated(ZUtils::Unknown* module, const ZUtils::String& name)
{
    logLocalized(ZUtils::kLogError, LogFrom::NodeMappingBase, __LINE__, "Exporters::ExporterDidNotCreateNode",
                 {describe(module).utf8(), name.utf8()});
}

// Whether the class's factory lists the interface.
bool classImplements(const ZUtils::UUID& classId, const ZUtils::UUID& interfaceId)
{
    // Without a factory manager the answer is false, the same as for a class whose factory is not
    // found.
    ZUtils::CFactoryManager manager;
    if (!manager)
        return false;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    {
        // Only the lookup runs under the suppression: a class that is not available is an ordinary
        // "no" here and need not be reported as an error. The block ends it before the interfaces
        // are read.
        ZUtils::ErrorSuppression quiet(ZUtils::kClassNotAvailable);
        if (ZUtils::failed(manager->getFactoryExt(classId, factory.put())) || !factory)
            return false;
    }
    const uint32_t count = factory->interfaceCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::UUID listed{};
        if (ZUtils::succeeded(factory->getInterface(i, listed)) && listed == interfaceId)
            return true;
    }
    return false;
}

// The source's mappings below it handed the copies of their objects, at every level, to
// the instance's mappings in the same places (a walk with a list of its own, as the
// export's).
void bindInstanceOutputs(NodeMapping* source, NodeMapping* instance, ZStore::CopyContext* copier)
{
    // Each pair holds a source mapping and the instance's mapping in the same place. The objects
    // of the first pair are the caller's business; only the mappings below it are bound here.
    std::vector<std::pair<ZUtils::Ptr<NodeMapping>, ZUtils::Ptr<NodeMapping>>> pending{{source, instance}};
    std::unordered_set<NodeMapping*> bound;
    while (!pending.empty()) {
        const auto [from, to] = std::move(pending.back());
        pending.pop_back();
        // The check is on the source's side: a source mapping reached over two inputs has its
        // outputs bound once, and a loop in the links ends here.
        if (!bound.insert(from.get()).second)
            continue;
        const uint32_t count = from->getOutputCount();
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<NodeMapping> sourceOutput;
            ZUtils::Ptr<NodeMapping> instanceOutput;
            // Places are matched by index, so the first index that either side lacks ends this
            // level. With three outputs in the source and two in the instance, indexes 0 and 1 are
            // bound.
            if (ZUtils::failed(from->getOutput(i, sourceOutput.put())) ||
                ZUtils::failed(to->getOutput(i, instanceOutput.put())))
                break;
            ZUtils::Ptr<ZUtils::Unknown> original;
            sourceOutput->getExportedObject(original.put());
            ZUtils::Ptr<ZScene::Node> copy;
            if (original)
                copier->getCopiedObject(original.get(), ZScene::Node::kIID, copy.putVoid());
            // A bound object makes exportOne skip the export step of that mapping, so its module
            // does not make a second node beside the copy. Null is stored when the source's
            // mapping has no object yet, and the step then stays open.
            instanceOutput->setExportedObject(copy.get());
            if (sourceOutput->getOutputCount() > 0)
                pending.emplace_back(sourceOutput, instanceOutput);
        }
    }
}

// The mappings below those left out of the export (their export disabled) are left out
// with them unless another input of theirs was exported: each such mapping is a
// warning in the log that names it and the mapping it went with, so that no node of
// the source goes missing silently.
void warnOfLeftOutMappings(const std::vector<ZUtils::Ptr<NodeMapping>>& leftOut)
{
    std::vector<std::pair<ZUtils::Ptr<NodeMapping>, ZUtils::String>> pending;
    std::unordered_set<NodeMapping*> seen;
    // All mappings left out are marked as seen before the walk begins, so one that lies below
    // another is not also warned of as its consequence.
    for (const ZUtils::Ptr<NodeMapping>& mapping : leftOut) {
        seen.insert(mapping.get());
        pending.emplace_back(mapping, nameOf(mapping.get()));
    }
    while (!pending.empty()) {
        const auto [mapping, leftOutName] = std::move(pending.back());
        pending.pop_back();
        for (uint32_t i = mapping->getOutputCount(); i-- > 0;) {
            ZUtils::Ptr<NodeMapping> output;
            if (ZUtils::failed(mapping->getOutput(i, output.put())) || !output || !seen.insert(output.get()).second)
                continue;
            ZUtils::Ptr<ZUtils::Unknown> object;
            output->getExportedObject(object.put());
            // An object means that the mapping was exported over another input, so it gets no
            // warning and the walk does not go below it.
            if (object)
                continue;
            Z_LOG_WARNING(kExportCategory, "'%s' is not exported: it is below '%s', which is left out of the export",
                          nameOf(output.get()).utf8(), leftOutName.utf8());
            // The name handed down is that of the mapping left out at the top. With A left out, B
            // below A and C below B, the warnings for B and C both name A.
            pending.emplace_back(output, leftOutName);
        }
    }
}

} // namespace

ZUtils::Result NodeMappingImpl::exportNode(NodeMapping& self, ExportContext* context, ZStore::Database* database,
                                           bool propagate)
{
    // Without propagate only this mapping is exported, along with the inputs and the instance
    // source its step needs. The walk below uses this form for its mappings.
    if (!propagate)
        return exportOne(self, context, database);
    if (!mExportEnabled)
        return ZUtils::kFalse;
    // The mappings below are walked with a list of their own rather than by recursion, so
    // that a chain as deep as a description may be does not exhaust the stack; a mapping
    // reached over several inputs is exported and walked once, in the order of a
    // depth-first walk. A mapping that fails or is left out stops the walk below it.
    std::vector<ZUtils::Ptr<NodeMapping>> pending{ZUtils::Ptr<NodeMapping>(&self)};
    std::unordered_set<NodeMapping*> walked;
    std::vector<ZUtils::Ptr<NodeMapping>> leftOut;
    bool anyFailed = false;
    while (!pending.empty()) {
        const ZUtils::Ptr<NodeMapping> mapping = std::move(pending.back());
        pending.pop_back();
        // A mapping can be queued several times before its first turn, because the check at
        // queuing knows only those walked already. The later entries are dropped here.
        if (!walked.insert(mapping.get()).second)
            continue;
        const ZUtils::Result result =
            mapping.get() == &self ? exportOne(self, context, database) : mapping->exportNode(context, database, false);
        // A failure is only remembered, so the other branches are still exported. The caller gets
        // kFailure at the end, whatever the mapping's own code was.
        if (ZUtils::failed(result))
            anyFailed = true;
        if (result == ZUtils::kFalse)
            leftOut.push_back(mapping);
        if (result != ZUtils::kSuccess)
            continue;
        // Outputs are queued from last to first so that the first one is taken next. With A above
        // B and C, and both above D, the walk goes A, B, D, C. D still finds C exported, because
        // its export step exports its inputs first.
        for (uint32_t i = mapping->getOutputCount(); i-- > 0;) {
            ZUtils::Ptr<NodeMapping> output;
            if (ZUtils::succeeded(mapping->getOutput(i, output.put())) && output && !walked.count(output.get()))
                pending.push_back(std::move(output));
        }
    }
    warnOfLeftOutMappings(leftOut);
    return anyFailed ? ZUtils::kFailure : ZUtils::kSuccess;
}

// The export step and the attaching are judged apart. A mapping whose object was bound from an
// instance's copy skips the step, but is still put into its container when that is due.
ZUtils::Result NodeMappingImpl::exportOne(NodeMapping& self, ExportContext* context, ZStore::Database* database)
{
    if (!mExportEnabled)
        return ZUtils::kFalse;
    if (mExportPending && !mExportedObject) {
        ZUtils::Result result = runExportStep(self, context, database);
        if (ZUtils::failed(result))
            return result;
    }
    // Having nothing to attach counts as success, so the walk goes on to the mappings below. A
    // failed attach is returned and stops it there.
    if (mAttached || !mAttachEnabled || !mParentContainer)
        return ZUtils::kSuccess;
    ZUtils::Result result = attach();
    if (ZUtils::failed(result))
        Z_LOG_ERROR(kExportCategory, "Cannot add '%s' to its container, so it is left out", mName.utf8());
    return result;
}

ZUtils::Result NodeMappingImpl::runExportStep(NodeMapping& self, ExportContext* context, ZStore::Database* database)
{
    LogSection section("Node export (name = %s)", mName.utf8());
    // Cleared before any input is exported: needsExport is false from here on, so links that lead
    // back to this mapping do not start the step a second time.
    mExportPending = false;
    // A mapping without a module makes no object and needs no parent. Its step still succeeds, and
    // the walk continues below it.
    if (mExportModule) {
        // The loop runs over a copy, since the calls in it go out to other mappings and a change
        // to mInputs would invalidate the iteration. The copy also keeps the inputs alive
        // meanwhile.
        const std::vector<ZUtils::Ptr<NodeMapping>> inputs = mInputs;
        for (const auto& input : inputs) {
            if (!input->needsExport())
                continue;
            // The inputs are exported without propagate: this mapping needs them before it can be
            // linked, while their other outputs are left to the walk.
            ZUtils::Result result = input->exportNode(context, database, false);
            if (ZUtils::failed(result))
                return result;
        }

        ZUtils::Ptr<ZUtils::Unknown> object;
        ZUtils::Ptr<ZStore::CopyContext> copier;
        ZUtils::Result result = mIsInstance
                                    ? copyInstanceSource(context, database, mExportModule.get(), &copier, &object)
                                    : createWithModule(self, context, database, mExportModule.get(), &object);
        if (ZUtils::failed(result))
            return result;

        ZUtils::Ptr<NodeMapping> parent;
        // An object alone is not enough: without a parent found among the inputs there is nothing
        // to link it to, and the step fails.
        if (ZUtils::failed(findExportedInput(&self, parent.put())) || !parent)
            return ZUtils::kFailure;
        // linkToParent is given the mappings and not the object, so the object has to be stored
        // before the call to be reachable through this mapping.
        mExportedObject = object;
        result = linkToParent(&self, parent.get(), parent->canBeContainer());
        if (ZUtils::failed(result))
            return result;

        ZUtils::Ptr<ZScene::Container> container;
        if (ZUtils::succeeded(container.query(object.get())) && canBeContainer(self)) {
            // The binding has to come before the containers are handed down: setParentContainer
            // looks at the exported object of each mapping it passes, and a copied container below
            // must be there to become the container of its own outputs.
            if (mIsInstance && copier)
                bindInstanceOutputs(mInstanceSource.get(), &self, copier.get());
            const std::vector<ZUtils::Ptr<NodeMapping>> outputs = mOutputs;
            for (const auto& output : outputs)
                output->setParentContainer(container.get(), true);
        }
    }
    if (context)
        context->nodeExported(mName.utf8());
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::copyInstanceSource(ExportContext* context, ZStore::Database* database,
                                                   ZUtils::Unknown* module, ZUtils::Ptr<ZStore::CopyContext>* copier,
                                                   ZUtils::Ptr<ZUtils::Unknown>* object)
{
    NodeMapping* source = mInstanceSource.get();
    // The source is exported alone, so the mappings below it may still be without objects when the
    // copy is made.
    if (source->needsExport()) {
        ZUtils::Result result = source->exportNode(context, database, false);
        if (ZUtils::failed(result)) {
            // The source is named here, since its failure is the cause. The messages further down
            // name the instance.
            logNotCreated(module, nameOf(source));
            return result;
        }
    }
    ZUtils::Ptr<ZUtils::Unknown> original;
    source->getExportedObject(original.put());
    if (!original) {
        logNotCreated(module, mName);
        return ZUtils::kFailure;
    }
    ZStore::CCopyContext copyContext;
    if (!copyContext)
        return ZUtils::kFailure;
    copyContext->setDatabase(database);
    ZUtils::String format;
    // The doubled percent sign leaves a single one for the copy context to read: instance number 2
    // gives the format "%oinst:2".
    format.printf("%%oinst:%i", static_cast<int>(mInstanceNumber));
    copyContext->setNameFormat(format.utf8());
    ZUtils::Ptr<ZScene::Node> copy;
    copyContext->copyObject(original.get(), kInstanceCopyFlags, ZScene::Node::kIID, copy.putVoid());
    if (!copy) {
        logNotCreated(module, mName);
        return ZUtils::kFailure;
    }
    // The copy context goes out along with the copy, because bindInstanceOutputs asks it later for
    // the copies of the nodes below.
    mExportedObject = copy.get();
    *object = copy.get();
    *copier = copyContext.get();
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::createWithModule(NodeMapping& self, ExportContext* context, ZStore::Database* database,
                                                 ZUtils::Unknown* module, ZUtils::Ptr<ZUtils::Unknown>* object)
{
    ZUtils::Ptr<NodeExportModule> nodeModule;
    nodeModule.query(module);
    ZUtils::UUID classId{};
    if (ZUtils::failed(self.getImplementationClass(&classId)))
        classId.clear();
    // The class id is handed on only when the module names an interface and the class's factory
    // lists it. Otherwise the module's createNode gets a null id.
    if (!classId.isNull()) {
        ZUtils::UUID exported{};
        if (!nodeModule || ZUtils::failed(nodeModule->getExportedInterface(&exported)) ||
            !classImplements(classId, exported))
            classId.clear();
    }
    // This stays a failure when the module has no NodeExportModule interface, so such a module
    // ends in the message below.
    ZUtils::Result result = ZUtils::kFailure;
    if (nodeModule)
        result = nodeModule->createNode(context, &self, &classId, object->put(), database);
    // A success without an object counts as a failure too. The object is cleared so that the
    // caller cannot take over one left by a failed call.
    if (ZUtils::failed(result) || !*object) {
        *object = nullptr;
        logNotCreated(module, mName);
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::attach()
{
    // Calling this with nothing to attach is a failure, unlike in exportOne, which tests most of
    // these conditions first and returns success.
    if (!mParentContainer || !mExportedObject || !mAttachEnabled || mAttached)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Result result = node.query(mExportedObject.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZScene::Container> current;
    node->getContainer(current.put());
    // The node may already lie in the right container, as the copied nodes below an instance can.
    // It is then only marked as attached and not added twice.
    if (current.get() == mParentContainer.get()) {
        mAttached = true;
        return ZUtils::kSuccess;
    }
    // A container is never added to itself. This returns success but leaves mAttached false.
    ZUtils::Ptr<ZScene::Container> itself;
    if (ZUtils::succeeded(itself.query(mExportedObject.get())) && itself.get() == mParentContainer.get())
        return ZUtils::kSuccess;
    result = mParentContainer->addNode(node.get());
    if (ZUtils::succeeded(result))
        mAttached = true;
    return result;
}

} // namespace ZExport
