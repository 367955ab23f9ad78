/*
 * Runs editing steps so that they can be undone. A single action is performed and then handed to
 * the action manager, while CompoundStep brackets several into one that is rolled back unless
 * committed. Reparenting is built on the first path: reparentEntry checks the request, wraps it in
 * a ReparentAction and records that.
 */
#include "zsframework/Actions.h"

#include "zio/Persistent.h"
#include "zsframework/EditorHost.h"
#include "zsframework/ErrorReport.h"

namespace ZStudio {

ZUtils::Result checkPersistVersion(ZIO::Codec* archive, uint32_t version, uint32_t ownVersion, uint32_t oldestVersion)
{
    // Only reading is checked. With own version 3 and oldest 2, reading 1 or 4 fails, while 2 and
    // 3 pass.
    if (archive && archive->isReading() && (version > ownVersion || version < oldestVersion)) {
        reportError(ErrorLocation(nullptr, "zstudio/framework/include/actions", __LINE__, ZUtils::kLogError),
                    studioLogCategory(), "Version %d not supported", static_cast<int>(version));
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result recordAction(Action* action)
{
    ZUtils::Ptr<ActionManager> manager = createActionManager();
    if (!action || !manager)
        return ZUtils::kFailure;
    // The action is performed here, so the caller must not have done its work already; a failed
    // one is never recorded.
    const ZUtils::Result result = action->redo();
    if (ZUtils::succeeded(result))
        manager->addAction(action);
    return result;
}

CompoundStep::CompoundStep(const char* text) : mManager(createActionManager()), mAction(createCompoundAction())
{
    if (!mManager || !mAction)
        return;
    mAction->setText(text);
    mAction->setFlag(1);
    mOpen = ZUtils::succeeded(mManager->beginCompound(mAction.get()));
}

CompoundStep::~CompoundStep()
{
    cancel();
}

ZUtils::Result CompoundStep::commit()
{
    if (!mOpen)
        return ZUtils::kFailure;
    // Cleared before the manager is called, so that the destructor does not cancel a compound
    // whose commit failed.
    mOpen = false;
    return mManager->commitCompound(mAction.get());
}

ZUtils::Result CompoundStep::cancel()
{
    if (!mOpen)
        return ZUtils::kFailure;
    mOpen = false;
    return mManager->cancelCompound(mAction.get(), 1);
}

ReparentAction::ReparentAction(ParentPlugin* plugin, bool add, Entry* parent, Entry* child)
    : ActionBase(add ? "Set Parent" : "Remove from Parent"), mPlugin(plugin), mAdd(add), mParent(parent), mChild(child)
{}

ZUtils::Result ReparentAction::undo()
{
    return mPlugin ? mPlugin->reparent(!mAdd, mParent.get(), mChild.get(), nullptr, nullptr) : ZUtils::kFailure;
}

ZUtils::Result ReparentAction::redo()
{
    return mPlugin ? mPlugin->reparent(mAdd, mParent.get(), mChild.get(), nullptr, nullptr) : ZUtils::kFailure;
}

ZUtils::Result reparentEntry(ParentPlugin* plugin, bool add, Entry* parent, Entry* child)
{
    // Only adding asks canParent; a removal needs just the plug-in and the child.
    if (!plugin || !child || (add && plugin->canParent(parent, child) != ParentPlugin::kCanParent))
        return ZUtils::kInvalidData;
    ZUtils::Ptr<ReparentAction> action = ZUtils::make<ReparentAction>(plugin, add, parent, child);
    return recordAction(action.get());
}

ObjectId readObjectKey(Entry* entry)
{
    ObjectId id{};
    if (entry)
        entry->getObjectId(&id);
    return id;
}

} // namespace ZStudio
