// The editors' undoable changes. An editor applies its change through the action
// (redo), then hands the action to the editor host's action manager, which keeps it
// for undo and redo (recordAction). An action keeps what it needs to repeat the
// change by itself (counted entries, keys), because it is undone and redone long after
// the editor that made it is gone. Several changes of one user step go into one
// compound action (CompoundStep), which is cancelled, undoing what was done in it,
// unless it is committed.
//
// A stored action (StoredActionBase) is kept in the project archive under its class id
// with its version first; it refuses a stored version newer than its own with
// "Version %d not supported" and kFailure.
#pragma once

#include <stdint.h>

#include <string>

#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostArchive.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostParenting.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/UUID.h"

namespace ZIO {
class Codec;
}

namespace ZStudio {

// The description and the id of an action; no action of the plug-ins absorbs another.
template <class... Extra>
class ActionBase : public ZUtils::Implement<Action, Extra...> {
public:
    explicit ActionBase(std::string description, int32_t id = 0) : mDescription(std::move(description)), mId(id) {}
    const char* getDescription() override { return mDescription.c_str(); }
    bool mergeWith(Action*) override { return false; }
    int32_t getId() override { return mId; }

private:
    std::string mDescription;
    int32_t mId;
};

// Refuses a stored version newer than `ownVersion`, or older than `oldestVersion` (one
// whose form can no longer be read), with "Version %d not supported" (logged in the
// category "zstudio") and kFailure; otherwise 0.
ZUtils::Result checkPersistVersion(ZIO::Codec* archive, uint32_t version, uint32_t ownVersion,
                                   uint32_t oldestVersion = 0);

template <class... Extra>
class StoredActionBase : public ActionBase<Persistable, Extra...> {
public:
    StoredActionBase(const ZUtils::UUID& classId, uint32_t version, std::string description, int32_t id = 0)
        : ActionBase<Persistable, Extra...>(std::move(description), id), mClassId(classId), mVersion(version)
    {}
    ZUtils::Result getPersistInfo(ZUtils::UUID* classId, uint32_t* version) override
    {
        *classId = mClassId;
        *version = mVersion;
        return ZUtils::kSuccess;
    }
    ZUtils::Result persist(ZIO::Codec* archive, uint32_t version) override
    {
        const ZUtils::Result checked = checkPersistVersion(archive, version, mVersion);
        return ZUtils::failed(checked) ? checked : persistFields(archive, version);
    }
    // The action's own fields, by name.
    virtual ZUtils::Result persistFields(ZIO::Codec* archive, uint32_t version) = 0;

private:
    ZUtils::UUID mClassId;
    uint32_t mVersion;
};

// Applies the action (redo) and, when that succeeded, hands it to the host's action
// manager; the redo's result (a failed change records nothing), or kFailure without
// an action manager (nothing applied).
ZUtils::Result recordAction(Action* action);

// One user step made of several actions: a compound action of the host opened with
// the text, committed by commit(), cancelled (what was done inside undone) when it
// goes without being committed.
class CompoundStep {
public:
    explicit CompoundStep(const char* text);
    ~CompoundStep();
    CompoundStep(const CompoundStep&) = delete;
    CompoundStep& operator=(const CompoundStep&) = delete;

    bool isOpen() const { return mOpen; }
    // The manager's result; kFailure when the step is not open.
    ZUtils::Result commit();
    // Closes it undoing what was done inside; kFailure when it is not open.
    ZUtils::Result cancel();

private:
    ZUtils::Ptr<ActionManager> mManager;
    ZUtils::Ptr<CompoundAction> mAction;
    bool mOpen = false;
};

// Putting an entry under a parent (or taking it from there) through a parent plug-in:
// redo does it, undo does the opposite; the plug-in and both entries are held.
class ReparentAction final : public ActionBase<> {
public:
    ReparentAction(ParentPlugin* plugin, bool add, Entry* parent, Entry* child);
    ZUtils::Result undo() override;
    ZUtils::Result redo() override;

private:
    ZUtils::Ptr<ParentPlugin> mPlugin;
    bool mAdd;
    ZUtils::Ptr<Entry> mParent;
    ZUtils::Ptr<Entry> mChild;
};

// Puts the child under the parent (add) or takes it away, as one undo step;
// 0x80000003 when the plug-in refuses the pair (nothing changes), else what
// recordAction answers.
ZUtils::Result reparentEntry(ParentPlugin* plugin, bool add, Entry* parent, Entry* child);

// The entry's object id: zero, then what the entry fills in.
ObjectId readObjectKey(Entry* entry);

} // namespace ZStudio
