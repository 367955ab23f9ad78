// The profile shader class's editor objects: the page "ProfileShaderClass" of the class
// name it is matched by in the current shader profile (shown by the symbol's display
// name, typed as text and stored as the text's symbol) and its description; the
// interface description (based on ZRender::ShaderClass) and the class description.
#include "ShaderIcons.h"
#include "TablePageHandler.h"
#include "TypeDescs.h"
#include "zrender/ProfileShaderClass.h"
#include "zsdescriptions/FnValue.h"
#include "zsdescriptions/ValueDescs.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/HandlerHelpers.h"
#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneDescClasses.h"
#include "zsframework/SceneHandlerBase.h"
#include "zsscene/ProgramEditors.h"
#include "zutils/ClassFactory.h"
#include "zutils/Symbol.h"

namespace ZStudio {

namespace {

using ZRender::ProfileShaderClass;

// The last display name read, kept for the value that shows it.
class NameText final : public ZUtils::Implement<ZUtils::Unknown> {
public:
    ZUtils::String text;
};
using NamePtr = ZUtils::Ptr<NameText>;

const char* className(NamePtr name, ProfileShaderClass* shaderClass)
{
    name->text = "";
    return appendSymbolName(shaderClass->getClassName(), name->text);
}

ZUtils::Result setClassName(NamePtr, ProfileShaderClass* shaderClass, const char* text)
{
    ZUtils::CSymbolManager symbols;
    if (!symbols || !text)
        return ZUtils::kFailure;
    return shaderClass->setClassName(symbols->intern(text));
}

class ProfileShaderClassHandlerImpl final : public PageHandler<ProfileShaderClass> {
public:
    ProfileShaderClassHandlerImpl()
    {
        describe("ProfileShaderClass",
                 "This shader class is used with the ShaderProfile interface to refer to some other shader "
                 "class which is part of the current shader profile",
                 registerShaderIcon("zstudio:scene:profileshaderclass", IconPicture::Ball, "#A0A040").get(),
                 {ProfileShaderClass::kIID, ZRender::CProfileShaderClass::kCLSID});
        mPage.setGroup(createPageDesc("ProfileShaderClass", nullptr, nullptr, "zstudio/scene/profileshaderclass"));
        using Name = AdaptArgFnValueImpl<ProfileShaderClass, const char*, NamePtr>;
        mPage.addRow(makeTextValueDesc({"zstudio:scene:ProfileShaderClassShaderClass", "Class",
                                        "The name used to match against shader classes in the current profile "
                                        "description of this shader class",
                                        nullptr},
                                       0),
                     [](Entry* entry, ControlDesc* description) {
                         ArgumentAccess<ProfileShaderClass, const char*, NamePtr> access;
                         access.argument = ZUtils::make<NameText>();
                         return ZUtils::Ptr<Value>(
                             ZUtils::make<Name>(nullptr, entry, description, &className, &setClassName, access));
                     });
        mPage.addRow(makeTextValueDesc({"zstudio:scene:ProfileShaderClassDescription", "Description",
                                        "The description of this shader class", nullptr},
                                       0),
                     bindValue<FnValueImpl<ProfileShaderClass, const char*>>(&ProfileShaderClass::getDescription,
                                                                             &ProfileShaderClass::setDescription));
    }
};

// The descriptions: the interface's names its base interface ZRender::ShaderClass; the class's
// adds nothing to its first level, which holds the class id.
using ProfileShaderClassSceneInterfaceDescBase = BasedInterfaceDesc<ProfileShaderClass, ZRender::ShaderClass>;
using CProfileShaderClassSceneClassDescBase0 = SceneClassDescOf<ZRender::CProfileShaderClass>;
using CProfileShaderClassSceneClassDescBase = CProfileShaderClassSceneClassDescBase0;

const SceneEditorClasses<ProfileShaderClassHandlerImpl, ProfileShaderClassSceneInterfaceDescBase,
                         CProfileShaderClassSceneClassDescBase>
    sProfileShaderClassClasses(kProfileShaderClassHandlerClass, ProfileShaderClass::kIID, "ZRender::ProfileShaderClass",
                               ZRender::CProfileShaderClass::kCLSID, "ZRender::CProfileShaderClass", "zsscene");

} // namespace

} // namespace ZStudio
