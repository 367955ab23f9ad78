// The description classes of an edited engine type, and their registration.
//
// SceneInterfaceDescOf<I> and SceneClassDescOf<C> are the first level of a type's two
// description levels (they set the described id); a type without further settings
// registers them as they are, another derives its registered class from them.
//
// SceneDescClass<Desc> registers a description as a singleton of its library under the
// names its described type gives: for "ZAnimation::AnimationBlendPoint" the class id
// is descriptionClassId(described, "ZAnimation::AnimationBlendPoint"), the class name
// "AnimationBlendPointSceneInterfaceDescBase" and the description "SceneInterfaceDescBase
// implementation for AnimationBlendPoint" ("...SceneClassDescBase" for a class's).
//
//     const ZStudio::SceneDescClass<ZStudio::SceneInterfaceDescOf<HV::Lamp>> sLampDesc(
//         HV::Lamp::kIID, "HV::Lamp", "zsscene");
//
// SceneEditorClasses registers the three classes of an editor of one type: its handler,
// as "ZStudio::<Type>HandlerImpl" ("<Type>Handler", <Type> the interface's name without
// the namespace), then the descriptions of the type's interface and class.
#pragma once

#include <string.h>

#include <string>
#include <type_traits>

#include "zsframework/PluginRegistration.h"
#include "zsframework/SceneDescBases.h"
#include "zutils/ClassFactory.h"

namespace ZStudio {

// The part of a type's full name after its namespace.
inline std::string sceneTypeName(const char* type)
{
    const char* last = strrchr(type, ':');
    return last ? last + 1 : type;
}

template <class I>
class SceneInterfaceDescOf : public SceneInterfaceDescBase {
public:
    SceneInterfaceDescOf() { setId(I::kIID); }
};

template <class C>
class SceneClassDescOf : public SceneClassDescBase {
public:
    SceneClassDescOf() { setClassId(C::kCLSID); }
};

template <class Desc>
class SceneDescClass {
public:
    // `type`: the described type's full name; `described`: its own id.
    SceneDescClass(const ZUtils::UUID& described, const char* type, const char* libraryName)
        : mType(sceneTypeName(type)), mName(mType + kBase),
          mDescription(std::string(kBase) + " implementation for " + mType),
          mClass(descriptionClassId(described, type), mName.c_str(), mDescription.c_str(), libraryName)
    {}

private:
    static constexpr const char* kBase =
        std::is_base_of_v<SceneInterfaceDescBase, Desc> ? "SceneInterfaceDescBase" : "SceneClassDescBase";

    const std::string mType, mName, mDescription;
    const PluginSingleton<Desc> mClass;
};

template <class Handler, class InterfaceDesc, class ClassDesc>
class SceneEditorClasses {
public:
    // `interfaceType`, `classType`: the full names of the type's interface and class
    // ("ZScene::Level", "ZScene::CLevel"), whose own ids are `interfaceId`, `classId`.
    SceneEditorClasses(const ZUtils::UUID& handlerId, const ZUtils::UUID& interfaceId, const char* interfaceType,
                       const ZUtils::UUID& classId, const char* classType, const char* libraryName)
        : mType(sceneTypeName(interfaceType)), mHandlerName("ZStudio::" + mType + "HandlerImpl"),
          mHandlerDescription(mType + "Handler"),
          mHandler(handlerId, mHandlerName.c_str(), mHandlerDescription.c_str(), libraryName),
          mInterface(interfaceId, interfaceType, libraryName), mClass(classId, classType, libraryName)
    {}

private:
    const std::string mType, mHandlerName, mHandlerDescription;
    const PluginSingleton<Handler> mHandler;
    const SceneDescClass<InterfaceDesc> mInterface;
    const SceneDescClass<ClassDesc> mClass;
};

} // namespace ZStudio
