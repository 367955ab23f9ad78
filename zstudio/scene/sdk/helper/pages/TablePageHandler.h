// The handlers of scene types with a plain page: PageHandler, whose page is one table
// of bound values built for the type's interface I only, and TablePageHandler, whose
// scene plug-in also offers attribute items. A handler fills the table in its
// constructor:
//
//     class SphereHandlerImpl final : public TablePageHandler<ZScene::Sphere> { ... };
#pragma once

#include "zsdescriptions/ValueGroupDescBase.h"
#include "zsframework/SceneHandlerBase.h"

namespace ZStudio {

template <class I, class... Others>
class PageHandler : public SceneHandlerBase<Others...> {
public:
    // The table's rows on the page of the interface I; nothing for another id.
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != I::kIID)
            return ZUtils::kSuccess;
        return mPage.build(id, object, page);
    }

protected:
    ValueGroupTable mPage;
};

template <class I, class... Others>
class TablePageHandler : public PageHandler<I, ScenePlugin, Others...> {
public:
    ZUtils::Result getItems(ZUtils::UnknownCollector** out) override { return mItems.getItems(out); }

protected:
    ScenePluginBase mItems;
};

} // namespace ZStudio
