// The children of a container as its per-frame walks read them: each child's node and
// renderable side by side, in entry order, in one array. The entries are allocations of
// their own, so a walk over them reaches two places in memory per child; a walk over
// this array reaches only the child.
//
//     mWalk.invalidate();                 // after any change to the entries
//     mWalk.refresh(mEntries);            // before a walk
//     if (mWalk.current()) ... mWalk[i].node ...
#pragma once

#include <stddef.h>

#include <vector>

#include "zscene/Node.h"

namespace ZScene {

class ChildWalk {
public:
    struct Child {
        Node* node;
        ZRender::Renderable* renderable;
    };

    // The entries (or the interfaces they cache) have changed.
    void invalidate() { mCurrent = false; }
    // Whether the array matches the entries.
    bool current() const { return mCurrent; }
    // Rebuilds the array from the entries when they have changed.
    void refresh(const std::vector<ContainerEntry*>& entries)
    {
        if (mCurrent)
            return;
        mChildren.clear();
        mChildren.reserve(entries.size());
        for (const ContainerEntry* entry : entries)
            mChildren.push_back(Child{entry->node.get(), entry->renderable.get()});
        mCurrent = true;
    }
    const Child& operator[](size_t i) const { return mChildren[i]; }
    size_t size() const { return mChildren.size(); }

private:
    std::vector<Child> mChildren;
    bool mCurrent = false;
};

} // namespace ZScene
