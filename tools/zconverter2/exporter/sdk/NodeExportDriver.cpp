// The export of a node mapping: its export step (the object made by its module, or an
// instance's copy of its source's object), the link to its parent's object, its
// container, and the walk over the mappings below it.
#include <stdio.h>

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
    ZUtils::Ptr<ExportModule> exportModule;
    if (module && ZUtils::succeeded(exportModule.query(module)))
        return exportModule->getDescription();
    return ZUtils::String();
}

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
    ZUtils::CFactoryManager manager;
    if (!manager)
        return false;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    {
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
// the instance's mappings in the same places.
void bindInstanceOutputs(NodeMapping* source, NodeMapping* instance, ZStore::CopyContext* copier)
{
    const uint32_t count = source->getOutputCount();
    for (uint32_t i = 0; i < count; ++i) {
        ZUtils::Ptr<NodeMapping> sourceOutput;
        ZUtils::Ptr<NodeMapping> instanceOutput;
        if (ZUtils::failed(source->getOutput(i, sourceOutput.put())) ||
            ZUtils::failed(instance->getOutput(i, instanceOutput.put())))
            return;
        ZUtils::Ptr<ZUtils::Unknown> original;
        sourceOutput->getExportedObject(original.put());
        ZUtils::Ptr<ZScene::Node> copy;
        if (original)
            copier->getCopiedObject(original.get(), ZScene::Node::kIID, copy.putVoid());
        instanceOutput->setExportedObject(copy.get());
        if (sourceOutput->getOutputCount() > 0)
            bindInstanceOutputs(sourceOutput.get(), instanceOutput.get(), copier);
    }
}

} // namespace

ZUtils::Result NodeMappingImpl::exportNode(NodeMapping& self, ExportContext* context, ZStore::Database* database,
                                           bool propagate)
{
    if (!mExportEnabled)
        return ZUtils::kFalse;
    if (mExportPending && !mExportedObject) {
        ZUtils::Result result = runExportStep(self, context, database);
        if (ZUtils::failed(result))
            return result;
    }
    if (!mAttached && mAttachEnabled && mParentContainer) {
        ZUtils::Result result = attach();
        if (ZUtils::failed(result))
            return result;
    }
    if (!propagate)
        return ZUtils::kSuccess;
    bool anyFailed = false;
    const std::vector<ZUtils::Ptr<NodeMapping>> outputs = mOutputs;
    for (const auto& output : outputs)
        anyFailed |= ZUtils::failed(output->exportNode(context, database, true));
    return anyFailed ? ZUtils::kFailure : ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::runExportStep(NodeMapping& self, ExportContext* context, ZStore::Database* database)
{
    LogSection section("Node export (name = %s)", mName.utf8());
    mExportPending = false;
    if (mExportModule) {
        const std::vector<ZUtils::Ptr<NodeMapping>> inputs = mInputs;
        for (const auto& input : inputs) {
            if (!input->needsExport())
                continue;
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
        if (ZUtils::failed(findExportedInput(&self, parent.put())) || !parent)
            return ZUtils::kFailure;
        mExportedObject = object;
        result = linkToParent(&self, parent.get(), parent->canBeContainer());
        if (ZUtils::failed(result))
            return result;

        ZUtils::Ptr<ZScene::Container> container;
        if (ZUtils::succeeded(container.query(object.get())) && canBeContainer(self)) {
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
    if (source->needsExport()) {
        ZUtils::Result result = source->exportNode(context, database, false);
        if (ZUtils::failed(result)) {
            logNotCreated(module, nameOf(source));
            return result;
        }
    }
    ZUtils::Ptr<ZUtils::Unknown> original;
    source->getExportedObject(original.put());
    if (!original)
        return ZUtils::kFailure;
    ZStore::CCopyContext copyContext;
    if (!copyContext)
        return ZUtils::kFailure;
    copyContext->setDatabase(database);
    ZUtils::String format;
    format.printf("%%oinst:%i", static_cast<int>(mInstanceNumber));
    copyContext->setNameFormat(format.utf8());
    ZUtils::Ptr<ZScene::Node> copy;
    copyContext->copyObject(original.get(), kInstanceCopyFlags, ZScene::Node::kIID, copy.putVoid());
    if (!copy)
        return ZUtils::kFailure;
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
    if (!classId.isNull()) {
        ZUtils::UUID exported{};
        if (!nodeModule || ZUtils::failed(nodeModule->getExportedInterface(&exported)) ||
            !classImplements(classId, exported))
            classId.clear();
    }
    ZUtils::Result result = ZUtils::kFailure;
    if (nodeModule)
        result = nodeModule->createNode(context, &self, &classId, object->put(), database);
    if (ZUtils::failed(result) || !*object) {
        *object = nullptr;
        logNotCreated(module, mName);
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result NodeMappingImpl::attach()
{
    if (!mParentContainer || !mExportedObject || !mAttachEnabled || mAttached)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Node> node;
    ZUtils::Result result = node.query(mExportedObject.get());
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ZScene::Container> current;
    node->getContainer(current.put());
    if (current.get() == mParentContainer.get()) {
        mAttached = true;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<ZScene::Container> itself;
    if (ZUtils::succeeded(itself.query(mExportedObject.get())) && itself.get() == mParentContainer.get())
        return ZUtils::kSuccess;
    result = mParentContainer->addNode(node.get());
    if (ZUtils::succeeded(result))
        mAttached = true;
    return result;
}

} // namespace ZExport
