/*
 * Fills the host's tree display with plan entries along two paths: build() queues a task that
 * walks the entry manager's collector a little at a time, and receive() adds entries that are
 * announced later. mSources listens to the entry manager and to each queued task, so a task's
 * finish message comes back to receive(), which drops the task from mTasks. cancel() and the
 * destructor drop tasks too, and they unsubscribe before taking them off the runner. attach() has
 * to come before build(), because a task takes the display pointer when it is made.
 */
#include "DiagramDisplayImpl.h"

#include <algorithm>

#include "helpers/OutParameters.h"
#include "zio/Persistent.h"
#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/Node.h"
#include "zsdescriptions/Controls.h"
#include "zsdescriptions/Descriptions.h"
#include "zsdescriptions/EditorMessages.h"
#include "zsdescriptions/EntryLists.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsdescriptions/HostObjectLists.h"
#include "zsdescriptions/StudioServices.h"
#include "zsframework/CommandContexts.h"
#include "zsshowplanbase/ElementGroup.h"
#include "zutils/LogSite.h"

namespace ZStudio {

namespace {

constexpr uint32_t kDisplayFeatures = 63;
const TreeColumn kColumns[] = {{"name", "Item"}};

ZUtils::Ptr<BackgroundTaskService> runner()
{
    return ZUtils::Ptr<BackgroundTaskService>(kBackgroundTaskServiceClass);
}

bool isPlan(Entry* entry)
{
    return static_cast<bool>(entryObject<ZShowPlan::ShowPlan>(entry));
}

} // namespace

// The collector is fetched once, here. If that fails, mEntries stays null and the first step
// reports the task as finished.
HierBuildTaskImpl::HierBuildTaskImpl(TreeDisplay* display, ZUtils::Unknown* root) : mDisplay(display), mRoot(root)
{
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    if (!entries || ZUtils::failed(entries->getEntries(ZShowPlan::ShowPlan::kIID, mEntries.put())))
        mEntries = nullptr;
}

// A null mEntries doubles as the mark that the walk is over. With five entries, the first two
// steps add two each, the third adds one, meets the end and still answers true, and the fourth
// announces the finish and answers false.
bool HierBuildTaskImpl::step()
{
    if (!mEntries) {
        announce(kTaskFinishedMessage);
        return false;
    }
    for (int taken = 0; taken < 2; ++taken) {
        ZUtils::Unknown* next = nullptr;
        if (mEntries->next(1, &next, nullptr) != ZUtils::kSuccess) {
            // One more step tells that the task finished.
            mEntries = nullptr;
            return true;
        }
        // Takes over the raw pointer, so that it is released at the end of each round, also when
        // the item turns out not to be an entry.
        ZUtils::Ptr<ZUtils::Unknown> held;
        held.attach(next);
        ZUtils::Ptr<Entry> entry;
        if (mDisplay && ZUtils::succeeded(entry.query(next)))
            mDisplay->addItem(nullptr, entry.get());
    }
    return true;
}

void HierBuildTaskImpl::cancel()
{
    announce(kTaskCancelledMessage);
}

void HierBuildTaskImpl::announce(uint32_t kind)
{
    // The sender is the task's BackgroundTask pointer. Subscribing and the comparison in receive()
    // use the same cast, and the three have to agree for a finished task to be found.
    sendHostMessage(static_cast<BackgroundTask*>(this), kind, BackgroundTask::kIID, {});
}

DiagramDisplayImpl::DiagramDisplayImpl()
{
    if (ZUtils::Ptr<EntryManager> entries(kEntryManagerClass); entries)
        mSources.subscribe(entries.get());
}

// Unsubscribing comes first, so that no message from a task reaches a display that is being
// destroyed. Unlike cancel(), this announces no cancellation.
DiagramDisplayImpl::~DiagramDisplayImpl()
{
    ZUtils::Ptr<BackgroundTaskService> tasks = runner();
    for (const ZUtils::Ptr<HierBuildTaskImpl>& task : mTasks) {
        mSources.setSubscribed(static_cast<BackgroundTask*>(task.get()), false);
        if (tasks)
            tasks->removeTask(task.get());
    }
    mTasks.clear();
}

ZUtils::Result DiagramDisplayImpl::getPersistInfo(ZUtils::UUID* classId, uint32_t* version)
{
    return TimelineDiagramHelpers::answerPersistInfo(kDiagramDisplayClass, kVersion, classId, version);
}

ZUtils::Result DiagramDisplayImpl::persist(ZIO::Codec* archive, uint32_t version)
{
    // The version matters only when reading; writing passes whatever the number, as there is no
    // data to store.
    if (archive && archive->isReading() && version > kVersion) {
        Z_LOG_ERROR("zstudio", "Cannot restore DiagramDisplay version '%u' - expect version %u or earlier", version,
                    kVersion);
        return ZUtils::kFailure;
    }
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramDisplayImpl::getTreeDisplayClass(ZUtils::UUID* out)
{
    if (!out)
        return ZUtils::raiseError(ZUtils::kInvalidData);
    *out = kPlanTreeDisplayClass;
    return ZUtils::kSuccess;
}

ZUtils::Result DiagramDisplayImpl::attach(TreeDisplay* display)
{
    // A null display detaches the controller: receive() then neither adds items nor refreshes.
    mDisplay = display;
    if (!display)
        return ZUtils::kSuccess;
    if (ZUtils::Ptr<PopupHelp> help; ZUtils::succeeded(help.query(display)))
        help->setTip("Show Plan hierarchical display");
    // The plan's icon, from the host's description of plans.
    ZUtils::Ptr<EntryManager> entries(kEntryManagerClass);
    ZUtils::Ptr<ClassDesc> plan;
    ZUtils::Ptr<ZUtils::Unknown> icon;
    // Without a class description the icon stays null, and the display is still given its
    // features.
    if (entries && ZUtils::succeeded(entries->findClassDesc(ZShowPlan::CTimelinePlan::kCLSID, plan.put())) && plan)
        plan->getIcon(icon.put());
    display->setIcon(icon.get());
    display->setFeatureFlags(kDisplayFeatures);
    return ZUtils::kSuccess;
}

// The count is optional and has to match the length of kColumns. The array is static, so the
// pointer stays valid after the call.
const TreeColumn* DiagramDisplayImpl::getColumns(uint32_t* count)
{
    if (count)
        *count = 1;
    return kColumns;
}

ZUtils::Result DiagramDisplayImpl::build(ZUtils::Unknown* root)
{
    if (!root)
        return ZUtils::kSuccess;
    ZUtils::Ptr<HierBuildTaskImpl> task = ZUtils::make<HierBuildTaskImpl>(mDisplay, root);
    if (!task)
        return ZUtils::kFailure;
    // The task is recorded and subscribed to before the runner gets it, so that its finish message
    // finds both in place however soon it comes.
    mTasks.push_back(task);
    mSources.subscribe(static_cast<BackgroundTask*>(task.get()));
    ZUtils::Ptr<BackgroundTaskService> tasks = runner();
    return tasks ? tasks->addTask(task.get(), 0) : ZUtils::kFailure;
}

// Looks for the first task with this very root pointer. The answer is true when there was nothing
// to cancel and false when a task was cancelled.
bool DiagramDisplayImpl::cancel(ZUtils::Unknown* root)
{
    auto found = std::find_if(mTasks.begin(), mTasks.end(),
                              [root](const ZUtils::Ptr<HierBuildTaskImpl>& task) { return task->root() == root; });
    if (!root || found == mTasks.end())
        return true;
    // A reference of its own, because erase() drops the one in the vector and the task is still
    // used below.
    const ZUtils::Ptr<HierBuildTaskImpl> task = *found;
    mTasks.erase(found);
    mSources.setSubscribed(static_cast<BackgroundTask*>(task.get()), false);
    if (ZUtils::Ptr<BackgroundTaskService> tasks = runner())
        tasks->removeTask(task.get());
    task->cancel();
    return false;
}

bool DiagramDisplayImpl::hasContainerChild(ZUtils::Unknown* object)
{
    // The object may be an entry itself; otherwise the entry that stands for it is looked up.
    ZUtils::Ptr<Entry> entry;
    if (!object || ZUtils::failed(entry.query(object)))
        entry = findEntry(object);
    ZUtils::Ptr<ObjectList> children(kObjectListClass);
    if (!entry || !children || ZUtils::failed(entry->getChildren(children.get())))
        return false;
    for (const ZUtils::Ptr<Entry>& child : entriesOf(children.get())) {
        ZUtils::Ptr<ZScene::Container> container;
        // One child whose object answers as a container is enough, so the loop stops there.
        if (ZUtils::succeeded(child->getObject(ZScene::Container::kIID, container.putVoid())) && container)
            return true;
    }
    return false;
}

ZUtils::Result DiagramDisplayImpl::receive(ZMessage::MessageManager*, ZUtils::Unknown* sender,
                                           ZMessage::Message* message)
{
    if (!message)
        return ZUtils::kSuccess;
    switch (message->getType()) {
    case kTaskFinishedMessage: {
        auto found = std::find_if(mTasks.begin(), mTasks.end(), [sender](const ZUtils::Ptr<HierBuildTaskImpl>& task) {
            return static_cast<ZUtils::Unknown*>(static_cast<BackgroundTask*>(task.get())) == sender;
        });
        if (found != mTasks.end()) {
            // Unsubscribe before erasing: the erase may drop the last reference to the task, which
            // is the sender itself.
            mSources.setSubscribed(sender, false);
            mTasks.erase(found);
        }
        break;
    }
    case kEntryListedMessage: {
        ZUtils::Ptr<ZMessage::Field> flags;
        ZUtils::Ptr<ZMessage::Field> field;
        ZUtils::Ptr<Entry> entry;
        // The flag is tested first, so messages without it are ignored before the entry is
        // fetched. An entry whose object is not a show plan is skipped as well.
        if (ZUtils::succeeded(message->getField(kFlagsField, flags.put())) && flags &&
            (flags->getInt() & kEntryAppearedFlag) && ZUtils::succeeded(message->getField(kEntryField, field.put())) &&
            field && ZUtils::succeeded(field->getObject(Entry::kIID, entry.putVoid())) && isPlan(entry.get()) &&
            mDisplay)
            mDisplay->addItem(nullptr, entry.get());
        break;
    }
    // After a reset the display is asked to refresh as a whole, instead of items being changed one
    // by one.
    case kEntriesResetMessage:
        if (mDisplay)
            mDisplay->refresh();
        break;
    default:
        break;
    }
    return ZUtils::kSuccess;
}

} // namespace ZStudio
