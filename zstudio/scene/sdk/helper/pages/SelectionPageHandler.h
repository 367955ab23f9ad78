// The handler of a scene type whose page's rows work on one selected part of the
// object (SelectionPage.h): for the type's interface I the page is a group of
// mPageDesc that keeps a new page state of class State, made on the page's entry, and
// holds the rows that fillPage adds with that state.
//
//     class SkeletonHandlerImpl final : public SelectionPageHandler<ZScene::Skeleton, JointControlImpl> { ... };
#pragma once

#include "SelectionPage.h"
#include "zsframework/SceneHandlerBase.h"

namespace ZStudio {

template <class I, class State, class... Others>
class SelectionPageHandler : public SceneHandlerBase<Others...> {
public:
    ZUtils::Result createControls(const ZUtils::UUID& id, ZUtils::Unknown* object, ZUtils::Unknown* page) override
    {
        if (id != I::kIID)
            return ZUtils::kSuccess;
        const auto fill = [this](Entry* entry, InterfaceControlGroup* group) {
            ZUtils::Ptr<State> state = ZUtils::make<State>(entry, group);
            group->addValue(static_cast<typename State::SelectionInterface*>(state.get()));
            fillPage(entry, group, state.get());
        };
        return buildSelectionPage(id, object, page, mPageDesc.get(), fill);
    }

protected:
    // Adds the page's rows on the entry; their controls carry `state`.
    virtual void fillPage(Entry* entry, InterfaceControlGroup* group, State* state) = 0;

    ZUtils::Ptr<GroupDesc> mPageDesc;
};

} // namespace ZStudio
