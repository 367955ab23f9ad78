// What the handlers of scene node types with a plain page share: the handler whose page
// is one table of bound values (built for the type's interface only) and whose scene
// plug-in offers attribute items, and the type's interface and class descriptions.
//
//     class SphereHandlerImpl final : public TablePageHandler<ZScene::Sphere> { ... };
//     class SphereSceneInterfaceDescBase final : public NodeInterfaceDesc<ZScene::Sphere> {};
//     class CSphereSceneClassDescBase final : public NodeClassDesc<ZScene::CSphere, 2> {};
#pragma once

#include <stdint.h>

#include "zscene/Node.h"
#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/SceneDescBases.h"
#include "zsframework/SceneHandlerBase.h"

namespace ZStudio {

template <class I, class... Others>
class TablePageHandler : public SceneHandlerBase<ScenePlugin, Others...> {
public:
    // The table's rows on the page of the interface I; nothing for another id.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != I::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

protected:
    ValueGroupTable mPage;
    ScenePluginBase mItems;
};

// The interface description of the node type I, based on ZScene::Node.
template <class I>
class NodeInterfaceDesc : public SceneInterfaceDescBase {
public:
    NodeInterfaceDesc()
    {
        setId(I::kIID);
        addBaseId(ZScene::Node::kIID);
    }
};

// The class description of the class C with its flag word.
template <class C, uint32_t Flags>
class NodeClassDesc : public SceneClassDescBase {
public:
    NodeClassDesc()
    {
        setClassId(C::kCLSID);
        setFlags(Flags);
    }
};

} // namespace ZStudio
