// The shader class's editor objects: the page "ShaderClass" of two read-only lists,
// the vertex fields the class uses ("Fields": type, usage, index, whether optional)
// and the textures of a profile shader class ("Textures": entry and description),
// left out for a class with neither; the interface description of
// ZRender::ShaderClass (based on ZRender::Shader) and the class description of the
// null shader class.
#include <QTreeWidgetItem>

#include "EntryLists.h"
#include "ShaderIcons.h"
#include "StateDescriptions.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/Shader.h"
#include "zsdescriptions/Controls.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsframework/SimpleControlDesc.h"
#include "zsframework/VertexFieldNames.h"
#include "zsscene/ShaderObjectEditors.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

namespace {

using ZRender::ShaderClass;

// One row per vertex field. The four column titles and the four widths belong together by
// position, and fillFrom must build its cells in that same order.
class ShaderFieldHandlerImpl final : public ObjectListHandler<ShaderClass> {
public:
    ShaderFieldHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kFieldListName, {"Type", "Usage", "Index", "Comments"}, {120, -1, 30, -1},
                            true)
    {
        // Called from this constructor and not left to the base one: while a base constructor
        // runs, a virtual call cannot reach the fillFrom of this class.
        start();
    }

private:
    void fillFrom(ShaderClass* shaderClass, QTreeWidget* list) override
    {
        for (uint32_t i = 0; i < shaderClass->getFieldCount(); ++i) {
            uint32_t type = 0, usage = 0, index = 0;
            bool optional = false;
            // An unreadable field is left out and the loop goes on, so a row's position can differ
            // from its field index: if field 1 of 3 fails, field 2 stands in the second row.
            if (ZUtils::failed(shaderClass->getField(i, type, usage, index, optional)))
                continue;
            // Starts as null so that a type for which no name is filled in gives an empty cell
            // instead of reading an unset pointer.
            const char* typeName = nullptr;
            fieldTypeInfo(type, &typeName, nullptr);
            // Constructing the item with the list as parent appends it and hands it over to the
            // list, which deletes it; nothing here may delete it.
            new QTreeWidgetItem(list, {typeName, fieldSemanticName(usage), QStringLiteral("%1").arg(index),
                                       optional ? "optional" : ""});
        }
    }
};

// Works on the profile shader class, not on the plain ShaderClass that the field list uses,
// because the texture descriptions are read through that type.
class ProfileTexturesHandlerImpl final : public ObjectListHandler<ZRender::ProfileShaderClass> {
public:
    ProfileTexturesHandlerImpl(ZUtils::Unknown* parent, Control* control, int32_t)
        : ObjectListHandler(parent, control, kTextureListName, {"Name", "Description"}, {150, -1}, false)
    {
        start();
    }

private:
    void fillFrom(ZRender::ProfileShaderClass* shaderClass, QTreeWidget* list) override
    {
        for (uint32_t i = 0; i < shaderClass->getTextureCount(); ++i) {
            uint32_t entry = 0;
            const char* description = nullptr;
            if (ZUtils::failed(shaderClass->getTexture(i, entry, description)))
                continue;
            // The description is optional: a null one becomes an empty second cell, and the row
            // with the entry's name is still shown.
            new QTreeWidgetItem(
                list, {QString::fromUtf8(symbolText(entry)), QString::fromUtf8(description ? description : "")});
        }
    }
};

// Builds the page description and the two list descriptions once, in the constructor;
// createControls then uses them again for each page it fills, so they must live as long as the
// handler.
class ShaderClassHandlerImpl final : public SceneHandlerBase<> {
public:
    ShaderClassHandlerImpl()
    {
        setIcon(registerShaderIcon("zstudio:scene:shaderclass", IconPicture::Ball, "#4080C0").get());
        addUUID(ShaderClass::kIID);
        // The handler is listed under the class id as well as the interface id, but createControls
        // answers only to the interface id, so the class id adds no second group.
        addUUID(ZRender::CNullShaderClass::kCLSID);
        mPage = createPageDesc("ShaderClass", nullptr, nullptr, "zstudio/scene/shaderclass");
        mFields = createSimpleControlDesc<ShaderFieldHandlerImpl>("Fields");
        mTextures = createSimpleControlDesc<ProfileTexturesHandlerImpl>("Textures");
    }

    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        ZUtils::Ptr<Entry> entry;
        ZUtils::Ptr<ControlGroup> pageGroup;
        ZUtils::Ptr<ShaderClass> shaderClass;
        // The order of the tests matters: object must first prove to be an entry before it can be
        // asked for its shader class. Each mismatch returns success, since having nothing to add
        // to the page is no error.
        if (id != ShaderClass::kIID || !object || !page || ZUtils::failed(entry.query(object)) ||
            ZUtils::failed(pageGroup.query(page)) ||
            ZUtils::failed(entry->getObject(ShaderClass::kIID, shaderClass.putVoid())) || !shaderClass)
            return ZUtils::kSuccess;
        // One filled list is enough for the page, and then both lists are added: a class with 0
        // fields and 2 textures still shows an empty "Fields" list above its textures.
        if (shaderClass->getFieldCount() == 0 && shaderClass->getTextureCount() == 0)
            return ZUtils::kSuccess;
        ZUtils::Ptr<InterfaceControlGroup> group;
        if (ZUtils::failed(group.create(kInterfaceControlGroupClass)))
            return ZUtils::kSuccess;
        // The group gets its description, its interface id and both lists before it joins the
        // page, so the page never receives a half-built group.
        group->setDesc(mPage.get());
        group->setInterfaceId(ShaderClass::kIID);
        group->addControl(createHostControl(mFields.get(), entry.get()).get());
        group->addControl(createHostControl(mTextures.get(), entry.get()).get());
        pageGroup->addControl(group.get());
        return ZUtils::kSuccess;
    }

private:
    ZUtils::Ptr<GroupDesc> mPage;
    ZUtils::Ptr<SimpleControlDesc<ShaderFieldHandlerImpl>> mFields;
    ZUtils::Ptr<SimpleControlDesc<ProfileTexturesHandlerImpl>> mTextures;
};

class ShaderClassSceneInterfaceDescBase final : public SceneInterfaceDescOf<ShaderClass> {
public:
    ShaderClassSceneInterfaceDescBase()
    {
        setName("ShaderClass");
        setDescription("Common behavior of a set of shaders.");
        // Names the base by its interface id, which links this description to the one for Shader
        // without needing that object here.
        addBaseId(ZRender::Shader::kIID);
    }
};

class CNullShaderClassSceneClassDescBase final : public SceneClassDescOf<ZRender::CNullShaderClass> {
public:
    CNullShaderClassSceneClassDescBase()
    {
        setName("CNullShaderClass");
        setDescription("An implementation of ShaderClass in its most basic form");
    }
};

// These objects do their work by being constructed at load time; no other code here refers to
// them. The handler is registered under its own class id, the two descriptions under the ids of
// the types they describe.
const PluginSingleton<ShaderClassHandlerImpl> sShaderClassHandler(kShaderClassHandlerClass,
                                                                  "ZStudio::ShaderClassHandlerImpl",
                                                                  "ShaderClassHandler", "zsscene");
const SceneDescClass<ShaderClassSceneInterfaceDescBase> sShaderClassInterfaceDesc(ShaderClass::kIID,
                                                                                  "ZRender::ShaderClass", "zsscene");
const SceneDescClass<CNullShaderClassSceneClassDescBase> sNullShaderClassDesc(ZRender::CNullShaderClass::kCLSID,
                                                                              "ZRender::CNullShaderClass", "zsscene");

} // namespace

} // namespace ZStudio
