// The class and interface descriptions of an edited engine type. They hold almost
// nothing of their own: each finds the scene handler that serves its described id
// and forwards every hook to it, passing that id first; their name, description and
// icon are the handler's unless they set their own. Without a handler they answer
// null texts, createContext 0x80000000, isVisible false, the other hooks 0, and the
// columns by the shared column routines.
//
// Each type has two levels of each: the first sets the described id, the second is
// the registered class and adds the type's further settings:
//
//     class LampSceneInterfaceDescBase0 : public ZStudio::SceneInterfaceDescBase {
//     public:
//         LampSceneInterfaceDescBase0() { setId(HV::Lamp::kIID); }
//     };
//     class LampSceneInterfaceDescBase final : public LampSceneInterfaceDescBase0 {
//     public:
//         LampSceneInterfaceDescBase() { addBaseId(ZScene::Node::kIID); }
//     };
#pragma once

#include <stdint.h>

#include "zsdescriptions/DescriptionBases.h"
#include "zsdescriptions/ScenePlugins.h"
#include "zutils/Ptr.h"

namespace ZStudio {

// A description's link to the handler of its described id. The host's entry manager
// is asked; when it knows no handler, the registered plug-ins are searched
// (findRegisteredPlugin). A found handler is kept; while none is found every call
// asks again. The link is released before the rest of its description.
class SceneHandlerLink {
public:
    // The handler with a reference; null when none serves the id.
    ZUtils::Ptr<SceneHandler> find(const ZUtils::UUID& id);

private:
    ZUtils::Ptr<SceneHandler> mHandler;
};

// What the class and the interface description share, on their description base
// (ClassDescBase or InterfaceDescBase): the link to the handler of the described id and
// the hooks both forward to it.
template <class DescBase>
class SceneDescForwarding : public DescBase {
public:
    const char* getName() override;
    const char* getDescription() override;
    ZUtils::Result getIcon(ZUtils::Unknown** out) override;
    ZUtils::Result createContext(ZUtils::Unknown* object, ZUtils::Unknown** out) override;
    ZUtils::Result handleObject(ZUtils::Unknown* argument) override;
    ZUtils::Result createControls(ZUtils::Unknown* object, ZUtils::Unknown* page) override;
    ZUtils::Result createConstraints(ZUtils::Unknown* page, ZUtils::Unknown* constraints) override;
    ZUtils::Result getReferencedObjects(ZUtils::Unknown* object, ZUtils::Unknown* a, ZUtils::Unknown* b,
                                        ZUtils::Unknown** out) override;
    // The base's entries (only without an object), then the handler's.
    ZUtils::Result addContextCommands(ZUtils::Unknown* object, ContextMenu* menu) override;

protected:
    // The handler of the described id; null when none serves it.
    ZUtils::Ptr<SceneHandler> handler();
    // The call on the handler of the described id (given the handler and the id), or
    // `none` without a handler.
    template <class Answer, class Call>
    Answer forward(Answer none, Call call);

private:
    SceneHandlerLink mLink;
};

// Made once for each description base, in the framework.
extern template class SceneDescForwarding<ClassDescBase>;
extern template class SceneDescForwarding<InterfaceDescBase>;

class SceneClassDescBase : public SceneDescForwarding<ClassDescBase>, public AttrClassDesc {
public:
    SceneClassDescBase() = default;

    // The class description answers AttrClassDesc beside ClassDesc.
    ZUtils::Result queryInterface(const ZUtils::UUID& id, void** out) override;
    uint32_t addRef() override { return ClassDescBase::addRef(); }
    uint32_t release() override { return ClassDescBase::release(); }
    static void _getIds(ZUtils::IIDAccumulator* accumulator);

    bool isVisible() override;
    const char* getColumnText(Entry* entry, const char* column) override;
    int32_t compareColumn(Entry* first, Entry* second, const char* column, bool flag) override;
    ZUtils::Result activateObject(ZUtils::Unknown* object, const ZUtils::UUID& verb,
                                  ZUtils::Unknown* argument) override;
    ZUtils::Result getAttrDesc(ZUtils::Unknown* object, uint32_t& attributeId, AttrDesc** out) override;
};

class SceneInterfaceDescBase : public SceneDescForwarding<InterfaceDescBase> {};

} // namespace ZStudio
