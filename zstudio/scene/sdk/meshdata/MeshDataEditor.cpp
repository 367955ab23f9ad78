// The editor objects of mesh data (zsscene/MeshDataEditors.h): the page, the vertex
// field list, the Edit entry and action, and the new mesh around new mesh data.
#include <string>

#include <QTreeWidgetItem>

#include "EntryControlPageHandler.h"
#include "EntryLists.h"
#include "MeshDataContexts.h"
#include "MeshDataIcons.h"
#include "TypeDescs.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zrender/Shader.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Skeleton.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/HostServices.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/Actions.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/ObjectValueCreator.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/ShowEditor.h"
#include "zsframework/VertexFieldNames.h"
#include "zsscene/LayerEditors.h"
#include "zsscene/MeshDataEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

using ZScene::MeshData;

// bit 0 set: no create command for mesh data in the context menu (mesh data is made
// from a mesh's page).
constexpr uint32_t kMeshDataClassFlags = 1;
// Set in the creation's flag word when a new mesh is made around the mesh data.
constexpr uint32_t kMeshAroundFlag = 1;

uint32_t triangleCountOf(ZUtils::Unknown*, MeshData* data)
{
    return data->getTriangleCount();
}

// The vertex fields, in the object's order: type, semantic, semantic index.
class VertexFieldHandlerImpl final : public ObjectListHandler<MeshData> {
public:
    VertexFieldHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kMeshDataFieldListName, {"Type", "Usage", "Index"}, {120, -1, 30}, true)
    {
        start();
    }

private:
    void fillFrom(MeshData* data, QTreeWidget* list) override
    {
        for (uint32_t i = 0; i < data->getFieldCount(); ++i) {
            uint8_t type = 0, semantic = 0, index = 0;
            if (ZUtils::failed(data->getField(i, type, semantic, index)))
                continue;
            const char* typeName = nullptr;
            fieldTypeInfo(type, &typeName, nullptr);
            new QTreeWidgetItem(list, {typeName, fieldSemanticName(semantic), QStringLiteral("%1").arg(index)});
        }
    }
};

using SkeletonCreator = ObjectValueCreatorBase<ZScene::CSkeleton>;

class MeshDataHandlerImpl final : public EntryControlPageHandler<MeshData, VertexFieldHandlerImpl, LifetimePlugin> {
public:
    MeshDataHandlerImpl() : EntryControlPageHandler("Fields")
    {
        describe("MeshData", "Rigid polygon geometry and surface description",
                 meshDataIcon("zstudio:scene:meshdata").get(), {MeshData::kIID, ZScene::CMeshData::kCLSID});
        mPage.setGroup(createPageDesc("MeshData", nullptr, nullptr, "zstudio/scene/meshdata"));
        mPage.addRow(
            makePlainValueDesc(
                {kMeshDataTriangleCountKey, "Triangles", "The number of triangles of the MeshData", nullptr}, 0),
            bindValue<AdaptArgFnValueImpl<MeshData, uint32_t, ZUtils::Unknown*>>(&triangleCountOf, nullptr));
        mPage.addRow(makePlainValueDesc({kMeshDataIntersectableKey, "Intersectable", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<MeshData, bool>>(&MeshData::isIntersectable, &MeshData::setIntersectable));
        mPage.addRow(makePlainValueDesc({kMeshDataRenderableKey, "Renderable", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<MeshData, bool>>(&MeshData::isRenderable, &MeshData::setRenderable));
        // The engine keeps the geometry in memory while its retain-data flag is set.
        mPage.addRow(makePlainValueDesc({kMeshDataForceResidentKey, "Force Resident", nullptr, nullptr}, 0),
                     bindValue<FnValueImpl<MeshData, bool>>(&MeshData::isRetainData, &MeshData::setRetainData));
        mPage.addRow(
            makePlainValueDesc({kMeshDataBoxKey, "Bounding Box",
                                "The box in model-coordinates that contains the geometry of the mesh", nullptr},
                               1),
            bindValue<RefFnValueImpl<MeshData, ZMath::Box3f>>(&MeshData::getBoundingBox, &MeshData::setBoundingBox));
        mPage.addRow(makeObjectValueDesc({kMeshDataShaderKey, "Shader", nullptr, nullptr},
                                         ZRender::ShaderInstance::kIID, 1, true, true),
                     bindValue<PtrFnValueImpl<MeshData, ZRender::Shader>>(&MeshData::getShader, &MeshData::setShader));
        mPage.addRow(
            withCreator(makeObjectValueDesc({kMeshDataSkeletonKey, "Skeleton", nullptr, nullptr},
                                            ZScene::Skeleton::kIID, 1, true, true),
                        mCreator.get()),
            bindValue<NCPtrFnValueImpl<MeshData, ZScene::Skeleton>>(&MeshData::getSkeleton, &MeshData::setSkeleton));
    }

    ZUtils::Result addContextCommands(const ZUtils::UUID& id, ZUtils::Unknown* object, ContextMenu* menu) override
    {
        return id == ZScene::CMeshData::kCLSID ? addEditContextCommands(object, menu) : ZUtils::kSuccess;
    }

    ZUtils::Result activateObject(const ZUtils::UUID&, ZUtils::Unknown* object, const ZUtils::UUID& action,
                                  ZUtils::Unknown*) override
    {
        return executeEditAction(object, action, kEditIndexedMeshDataCmdClass);
    }

    // Mesh data that the host is creating under a target is put into a new mesh, made
    // by the host's create command in the same step.
    ZUtils::Result onLifetime(ZUtils::Unknown* object, ZMessage::Message* message) override
    {
        ZUtils::Ptr<Entry> data;
        if (!object || !message || message->getType() != kObjectCreatingMessage ||
            !messageObject<ZUtils::Unknown>(message, kTargetObjectField))
            return ZUtils::kSuccess;
        if (ZUtils::failed(data.query(object)))
            data = findEntry(object);
        ZUtils::Ptr<ZMessage::Field> flags;
        uint32_t flagWord = 0;
        if (ZUtils::succeeded(message->getField(kFlagsField, flags.put())) && flags)
            flagWord = flags->getUInt();
        message->removeField(kClassIdField);
        message->addUUIDField(kClassIdField, ZScene::CMesh::kCLSID);
        message->removeField(kFlagsField);
        message->addUIntField(kFlagsField, flagWord | kMeshAroundFlag);
        ZUtils::Ptr<CommandExecutor> executor(kCommandExecutorClass);
        if (!executor || !data)
            return ZUtils::kSuccess;
        // A mesh that cannot be made or take the mesh data leaves nothing and is told.
        CompoundStep step("New Mesh");
        ZUtils::Result result = executeCommandByClassId(executor.get(), kCreateObjectCommand, message);
        ZUtils::Ptr<Entry> mesh = messageObject<Entry>(message, kNewEntryField);
        if (ZUtils::succeeded(result) && !mesh)
            result = ZUtils::kFailure;
        // The host's set-parent command puts the mesh data into the new mesh.
        ZUtils::Ptr<ZMessage::Message> parenting = ZUtils::succeeded(result) ? makeCommandContext() : nullptr;
        if (parenting) {
            parenting->addObjectField(kEntryField, data.get());
            parenting->addObjectField(kOwnerField, mesh.get());
            result = executeCommandByClassId(executor.get(), kSetParentCommand, parenting.get());
        } else if (ZUtils::succeeded(result)) {
            result = ZUtils::kFailure;
        }
        if (ZUtils::failed(result)) {
            Z_LOG_WARNING("zstudio", "Couldn't put the new mesh data into a new mesh: %s",
                          ZUtils::resultToString(result));
            return result;
        }
        step.commit();
        return ZUtils::kSuccess;
    }

private:
    // The skeleton row's chooser also offers a new skeleton.
    ZUtils::Ptr<SkeletonCreator> mCreator = ZUtils::make<SkeletonCreator>();
};

const SceneEditorClasses<MeshDataHandlerImpl, SceneInterfaceDescOf<MeshData>,
                         FlaggedClassDesc<ZScene::CMeshData, kMeshDataClassFlags>>
    sMeshDataClasses(kMeshDataHandlerClass, MeshData::kIID, "ZScene::MeshData", ZScene::CMeshData::kCLSID,
                     "ZScene::CMeshData", "zsscene");

} // namespace

} // namespace ZStudio
