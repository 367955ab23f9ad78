/*
 * Loads one info node by name in two halves: start() asks a file updater for the node's YAML file,
 * and fetched() turns that file into a registered ClickableInfonode. The parsed description is the
 * hand-over between reading and build(), which translates its records into action objects. Child
 * records become further readers of this same kind, so a tree of nodes unfolds reader by reader.
 * The name ties the steps together: it gives the file, the clickable and the key in the content
 * manager.
 */
#include "GetClickableInfonodeActionImpl.h"

#include "ContentCheck.h"
#include "ContentLog.h"
#include "InfonodeDescription.h"
#include "content/Content.h"
#include "content/ContentManager.h"
#include "yaml/YAML.h"
#include "zio/Media.h"
#include "zio/Streams.h"
#include "zio/URIManager.h"
#include "zstore/DatabaseManager.h"
#include "zutils/LogSite.h"

namespace HV {

namespace {

// Separate codes keep the reader's stops apart. fetched() can return them in the order look-up,
// open, YAML stream, document, parse, so the code tells how far the reader came.
constexpr ZUtils::Result kProcessedWhileWaiting = ZUtils::resultCode(0x8004160e);
constexpr ZUtils::Result kLookUpFailed = ZUtils::resultCode(0x8004160f);
constexpr ZUtils::Result kReadFailed = ZUtils::resultCode(0x80041610);
constexpr ZUtils::Result kNoYAMLStream = ZUtils::resultCode(0x80041611);
constexpr ZUtils::Result kNoDocument = kContentNoDocument;
constexpr ZUtils::Result kParseFailed = kContentParseFailed;
constexpr ZUtils::Result kNoName = ZUtils::resultCode(0x80041614);
constexpr ZUtils::Result kUnknownStage = ZUtils::resultCode(0x80041615);
constexpr ZUtils::Result kUpdaterCancelled = ZUtils::resultCode(0x80041616);

// A failed create is not reported here: callers see it as a null pointer and have to test for it.
template <class T>
ZUtils::Ptr<T> makeAction(const ZUtils::UUID& clsid)
{
    ZUtils::Ptr<T> action;
    action.create(clsid);
    return action;
}

} // namespace

GetClickableInfonodeActionImpl::GetClickableInfonodeActionImpl() : UpdatingAction(kUpdaterCancelled, kUnknownStage) {}

// Null is stored as an empty name and still succeeds; start() is where an empty name is turned
// down, with kNoName. The name comes without the ".yaml" ending, which is added later.
ZUtils::Result GetClickableInfonodeActionImpl::setName(const char* name)
{
    mName = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result GetClickableInfonodeActionImpl::createUnloadAction(UnloadAction** out)
{
    // A reader that found its node loaded gives no unload action. If two parents list the same
    // child, the second reader must not hand out an action that removes the node the first one
    // registered.
    if (mAlreadyLoaded)
        return ZUtils::kFailure;
    ZUtils::Ptr<UnloadClickableInfonodeAction> undo =
        makeAction<UnloadClickableInfonodeAction>(kUnloadClickableInfonodeActionClass);
    if (!undo)
        return ZUtils::kFailure;
    // detach() passes the reference on to the caller. On the failure paths above, *out is left
    // untouched.
    undo->setName(mName.c_str());
    *out = undo.detach();
    return ZUtils::kSuccess;
}

ZUtils::Result GetClickableInfonodeActionImpl::waiting()
{
    return kProcessedWhileWaiting;
}

ZUtils::Result GetClickableInfonodeActionImpl::start()
{
    if (mName.empty())
        return failWith(kNoName);
    // A node that is loaded already (an info node listed again below itself) is not
    // read again, so that a cycle of descriptions ends.
    ZUtils::Ptr<ContentManager> manager(CContentManager::kCLSID);
    ZUtils::Ptr<ClickableInfonode> loaded;
    // Example: A lists B and B lists A. A is registered before its child readers are, so the
    // reader that B makes for A finds it here and stops. Without a manager the test is skipped and
    // the file is fetched.
    if (manager && ZUtils::succeeded(manager->getClickableInfonode(mName.c_str(), loaded.put()))) {
        Z_LOG_INFO(kContentCategory, "Clickable %s is loaded already", mName.c_str());
        mAlreadyLoaded = true;
        // Going straight to kDone leaves out the fetch and fetched() altogether.
        mStage = kDone;
        return ZUtils::kSuccess;
    }
    ZUtils::Ptr<FileUpdater> updater;
    if (ZUtils::failed(updater.create(CFileUpdater::kCLSID)))
        return failWith(kContentLocalLookUp);
    // The updater logs the file it gets.
    updater->addFile((mName + ".yaml").c_str());
    return fetchFiles(updater.get());
}

ZUtils::Result GetClickableInfonodeActionImpl::fetched()
{
    // The cancel flag is looked at again before each costly step. Leaving here registers nothing
    // and does not move mStage on.
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    // The updater was given the bare file name, and the folder is put in front only here. For a
    // node "hall" it fetches "hall.yaml" and this reads kContentFolder followed by "hall.yaml", so
    // both places must build the name alike.
    const std::string uri = std::string(kContentFolder) + mName + ".yaml";
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    if (!uris || ZUtils::failed(uris->resolve(uri.c_str(), media.put())) || !media) {
        Z_LOG_ERROR(kContentCategory, "Failed to look up %s", uri.c_str());
        return failWith(kLookUpFailed);
    }
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    ZUtils::Ptr<ZIO::ReadStream> stream;
    if (ZUtils::failed(media->openRead(0, 0, stream.put())) || !stream) {
        Z_LOG_ERROR(kContentCategory, "Failed to read from %s", uri.c_str());
        return failWith(kReadFailed);
    }
    CYAMLReadStream yaml;
    if (!yaml) {
        Z_LOG_ERROR(kContentCategory, "Failed to create a yaml read stream for %s", uri.c_str());
        return failWith(kNoYAMLStream);
    }
    yaml->setStream(stream.get());
    // The last look at the flag: from here on the method runs through to registration or to a
    // failure.
    if (mCancelled)
        return ZUtils::kWorkNotFinished;
    ZUtils::Ptr<YAMLNode> root;
    if (ZUtils::failed(yaml->read(root.put())) || !root) {
        Z_LOG_ERROR(kContentCategory, "Failed to read yaml from %s", uri.c_str());
        return failWith(kNoDocument);
    }
    ClickableInfonodeDescription description;
    if (!description.parse(root.get())) {
        Z_LOG_ERROR(kContentCategory, "Could not parse %s", uri.c_str());
        return failWith(kParseFailed);
    }
    ZUtils::Ptr<ClickableInfonode> node = build(description);
    ZUtils::Ptr<ContentManager> manager(CContentManager::kCLSID);
    if (!node || !manager)
        return failWith(ZUtils::kFailure);
    // Registration comes last, so a description that fails to parse or build never shows up in the
    // manager. The key is mName, not the name written in the document.
    manager->addClickableInfonode(node.get(), mName.c_str());
    mStage = kDone;
    return ZUtils::kSuccess;
}

// Returns null when the node class cannot be created, which fetched() reports as kFailure. An
// action that cannot be created is left out and the rest of the node is still built.
ZUtils::Ptr<ClickableInfonode> GetClickableInfonodeActionImpl::build(const ClickableInfonodeDescription& description)
{
    ZUtils::Ptr<ClickableInfonode> node(CClickableInfonode::kCLSID);
    if (!node)
        return node;
    node->setClickable(ZStore::findNamedObject<Clickable>(mName.c_str()).get());

    // Hands over the files of each entry with the given name: two entries of one name both count,
    // and a name without an entry adds no files.
    auto filesOf = [](const std::vector<ContentEntry>& entries, const std::string& name, auto&& add) {
        for (const ContentEntry& entry : entries)
            if (entry.name == name)
                for (const std::string& file : entry.files)
                    add(file.c_str());
    };
    auto addSet = [&](const ClickableActionSet& set, bool required) {
        auto add = [&](LoadAction* action) {
            if (action)
                required ? node->addRequiredAction(action) : node->addLuxuryAction(action);
        };
        for (const std::unique_ptr<ClickableAction>& record : set.actions) {
            // The record classes all derive directly from ClickableAction, so at most one cast
            // succeeds and the order of the tests is free. A new record kind needs a branch here,
            // or its records are dropped without a message.
            if (auto* children = dynamic_cast<ClickableGetChildrenAction*>(record.get())) {
                // One record gives one reader per child: a list of three names adds three actions
                // to the node.
                for (const std::string& child : children->childNames) {
                    auto reader = makeAction<GetClickableInfonodeAction>(kGetClickableInfonodeActionClass);
                    if (reader)
                        reader->setName(child.c_str());
                    add(reader.get());
                }
            } else if (auto* benchmark = dynamic_cast<ClickableSetBenchmarkShotAction*>(record.get())) {
                auto action = makeAction<SetBenchmarkShotAction>(kSetBenchmarkShotActionClass);
                if (action) {
                    action->setShot(benchmark->shotName.c_str());
                    action->setClickable(benchmark->clickableName.c_str());
                }
                add(action.get());
            } else if (auto* starting = dynamic_cast<ClickableSetStartingShotAction*>(record.get())) {
                auto action = makeAction<SetStartingShotAction>(kSetStartingShotActionClass);
                if (action) {
                    action->setShot(starting->shotName.c_str());
                    action->setClickable(starting->clickableName.c_str());
                }
                add(action.get());
            } else if (auto* showcase = dynamic_cast<ClickableAddShowcaseShotAction*>(record.get())) {
                auto action = makeAction<AddShowcaseShotAction>(kAddShowcaseShotActionClass);
                if (action)
                    action->setShot(showcase->shotName.c_str());
                add(action.get());
            } else if (auto* documentary = dynamic_cast<ClickableGetDocumentaryAction*>(record.get())) {
                auto action = makeAction<GetDocumentaryAction>(kGetDocumentaryActionClass);
                if (action) {
                    action->setDocumentary(documentary->documentaryName.c_str());
                    filesOf(description.documentaries, documentary->documentaryName,
                            [&](const char* file) { action->addFile(file); });
                }
                add(action.get());
            } else if (auto* shots = dynamic_cast<ClickableGetAttractShotsAction*>(record.get())) {
                auto action = makeAction<GetAttractShotsAction>(kGetAttractShotsActionClass);
                if (action) {
                    // For shots a and b, where only a has a content entry, the calls are
                    // addShot(a), addFile for the files of a, then addShot(b).
                    for (const std::string& shot : shots->shotNames) {
                        action->addShot(shot.c_str());
                        filesOf(description.attractShots, shot, [&](const char* file) { action->addFile(file); });
                    }
                }
                add(action.get());
            }
        }
    };
    addSet(description.required, true);
    addSet(description.luxury, false);
    return node;
}

void GetClickableInfonodeActionImpl::logCancel()
{
    Z_LOG_INFO(kContentCategory, "Get clickable infonode action canceled");
}

// Removes by the same key that fetched() registered under; without a manager there is nothing to
// do.
void GetClickableInfonodeActionImpl::undo()
{
    ZUtils::Ptr<ContentManager> manager(CContentManager::kCLSID);
    if (manager)
        manager->removeClickableInfonode(mName.c_str());
}

} // namespace HV
