// The undoable actions of the element editing service. Each keeps the host entries of
// the objects it changes (counted) and plain values (point ids, names), never the plan
// objects themselves, and finds the objects through the entries again at every undo
// and redo; when an entry no longer gives its object the action answers 0x80000000
// and changes nothing.
//
// - ReparentActionImpl: puts an element into a group (adding) or takes it out; put
//   back after it was taken out, it stands where it stood among the group's members.
// - RenameCtorActionImpl: gives a connector of an element its new or its old name.
// - RemoveCtorActionImpl: takes a connector off its element; undo puts the same
//   connector (with its name, time and settings) back.
#pragma once

#include <stdint.h>
#include <string>

#include "common/PlanContext.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/Actions.h"
#include "zsshowplanbase/Connector.h"
#include "zsshowplanbase/Element.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/Ptr.h"

namespace ZShowPlan {

namespace ElementHelpers {

class ReparentActionImpl final : public ZStudio::ActionBase<> {
public:
    ReparentActionImpl() : ActionBase("Parent diagram element: <unnamed>") {}
    ReparentActionImpl(ZStudio::Entry* group, ZStudio::Entry* element, bool adding);
    ZUtils::Result undo() override { return apply(!mAdding); }
    ZUtils::Result redo() override { return apply(mAdding); }

private:
    ZUtils::Result apply(bool add);
    ZUtils::Ptr<ZStudio::Entry> mParent;
    ZUtils::Ptr<ZStudio::Entry> mChild;
    bool mAdding = true;
    // Where the element stood in the group when it was last taken out (kNoPlace when
    // it has not been).
    static constexpr uint32_t kNoPlace = UINT32_MAX;
    uint32_t mPlace = kNoPlace;
};

class RenameCtorActionImpl final : public ZStudio::ActionBase<> {
public:
    RenameCtorActionImpl() : ActionBase("Rename connector") {}
    RenameCtorActionImpl(ZStudio::Entry* element, uint32_t pointId, std::string oldName, std::string newName);
    ZUtils::Result undo() override { return setName(mOldName); }
    ZUtils::Result redo() override { return setName(mNewName); }

private:
    ZUtils::Result setName(const std::string& name);
    ZUtils::Ptr<ZStudio::Entry> mElement;
    uint32_t mPointId = 0;
    std::string mOldName;
    std::string mNewName;
};

class RemoveCtorActionImpl final : public ZStudio::ActionBase<> {
public:
    RemoveCtorActionImpl() : ActionBase("Remove Connector") {}
    RemoveCtorActionImpl(ZStudio::Entry* element, Connector* connector);
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;

private:
    ZUtils::Ptr<ZStudio::Entry> mElement;
    uint32_t mPointId = 0;
    // The removed connector, kept (off its element) to be put back as it was.
    ZUtils::Ptr<Connector> mConnector;
};

} // namespace ElementHelpers

} // namespace ZShowPlan
