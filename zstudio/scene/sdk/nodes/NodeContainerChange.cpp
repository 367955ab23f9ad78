/*
 * Moves a node, with the nodes tied to it, from one container to another and repairs the inputs
 * that would then cross a container border. setNodeContainer() refuses moves that would make a
 * ring of containers or of inputs, collects the set through collectNodesToMove() and passes it to
 * moveNodesToContainer(). The node itself must stay first in the set, because its container stands
 * for that of the whole set and its parent transform gets special treatment. While the action
 * manager replays, entry moves and input changes are not issued again.
 */
#include "NodeContainerChange.h"

#include <algorithm>
#include <deque>
#include <string>

#include "zscene/ContainerOf.h"
#include "zscene/NodeInputs.h"
#include "zscenerenderables/CameraLayer.h"
#include "zsdescriptions/HostActions.h"
#include "zsdescriptions/HostControls.h"
#include "zsdescriptions/HostEntries.h"
#include "zsframework/AttributeNames.h"
#include "zsframework/EditorHost.h"
#include "zsframework/ErrorReport.h"
#include "zutils/Collectors.h"
#include "zutils/EnumWalk.h"
#include "zutils/Identity.h"
#include "zutils/LogSite.h"

namespace ZStudio::StdObjNodeHelpers {

namespace {

constexpr const char* kContainerChangeSource = "zstudio/scene/sdk/stdobj_node";
constexpr uint32_t kParentTransform = ZScene::kAttrWorldMatrix;

// Gives null for a null manager, a null object or a failed search, so callers test the result
// alone.
ZUtils::Ptr<Entry> entryOf(EntryManager* entries, ZUtils::Unknown* object)
{
    ZUtils::Ptr<Entry> entry;
    if (!entries || !object || ZUtils::failed(entries->findEntry(object, entry.put())))
        entry.reset();
    return entry;
}

std::string displayName(EntryManager* entries, ZUtils::Unknown* object)
{
    ZUtils::Ptr<Entry> entry = entryOf(entries, object);
    return entry && entry->getName() ? entry->getName() : "";
}

// The format must hold exactly two %s, for the two names in order.
void report(const char* format, const std::string& first, const std::string& second)
{
    reportError(ErrorLocation(nullptr, kContainerChangeSource, __LINE__, ZUtils::kLogWarning), studioLogCategory(),
                format, first.c_str(), second.c_str());
}

// What one input reads from. A null source means unbound, or that the input could not be read.
struct SourceBinding {
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t id = 0;
    uint32_t slot = 0;
};

SourceBinding bindingOf(ZScene::Node* node, const ZUtils::SymbolPlusSlot& input)
{
    SourceBinding binding;
    if (ZUtils::failed(node->getInput(input.symbol, input.slot, binding.source.put(), &binding.id, &binding.slot)))
        binding.source.reset();
    return binding;
}

// Whether `sought` is met walking up the containers from `start` (itself included).
bool containsUpward(ZScene::Container* start, ZUtils::Unknown* sought)
{
    ZUtils::Ptr<ZScene::Container> walk(start);
    // A broken store could make the containers a ring; a real nesting is never this deep.
    for (int depth = 0; walk && depth < 4096; ++depth) {
        if (ZUtils::sameObject(walk.get(), sought))
            return true;
        // The start itself is tested before the first step up, so a container counts as containing
        // itself.
        walk = ZScene::containerOf(walk.get());
    }
    return false;
}

// Depth-first walk from `a` along its inputs. If C reads B and B reads A, dependsWithin(C, A) goes
// through B to A and returns true, while the reverse call finds nothing.
bool dependsWithin(ZScene::Node* a, ZScene::Node* b, std::vector<ZUtils::Unknown*>& seen)
{
    if (ZUtils::sameObject(a, b))
        return true;
    // A node reached by two paths is searched once, and a cycle in stored data ends here instead
    // of recursing without end. `seen` must be the same list for the whole walk.
    if (std::find(seen.begin(), seen.end(), ZUtils::identityOf(a)) != seen.end())
        return false;
    seen.push_back(ZUtils::identityOf(a));
    for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(a)) {
        SourceBinding binding = bindingOf(a, input);
        if (binding.source && dependsWithin(binding.source.get(), b, seen))
            return true;
    }
    return false;
}

// Skips null and nodes already listed, and appends at the end, so the node added first keeps index
// 0.
void addOnce(NodeSet& set, ZScene::Node* node)
{
    auto listed = [node](const ZUtils::Ptr<ZScene::Node>& held) { return ZUtils::sameObject(held.get(), node); };
    if (node && std::none_of(set.begin(), set.end(), listed))
        set.emplace_back(node);
}

} // namespace

// A node outside any container is reported as kFailure with `out` empty. Callers that accept such
// a node ignore the result and look at `out`.
ZUtils::Result findNodeContainer(ZScene::Node* node, ZUtils::Ptr<ZScene::Container>* out)
{
    out->reset();
    if (!node)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZScene::Container> container;
    const ZUtils::Result result = node->getContainer(container.put());
    if (ZUtils::failed(result))
        return result;
    if (container) {
        *out = container;
        return ZUtils::kSuccess;
    }
    return ZUtils::kFailure;
}

// True also when both are the same node, and false when either is null.
bool dependsOn(ZScene::Node* a, ZScene::Node* b)
{
    std::vector<ZUtils::Unknown*> seen;
    return a && b && dependsWithin(a, b, seen);
}

void collectNodesToMove(ZScene::Container* old, ZScene::Node* node, NodeSet& set)
{
    // Inside a container, the container itself names the dependants. If that fails, the set holds
    // just the node.
    if (old) {
        addOnce(set, node);
        ZUtils::Ptr<ZUtils::UnknownCollector> dependants;
        if (ZUtils::failed(old->findDependentNodes(node, dependants.put())) || !dependants)
            return;
        dependants->reset();
        ZUtils::forEachOffering<ZScene::Node>(dependants.get(),
                                              [&](ZScene::Node* dependant) { addOnce(set, dependant); });
        return;
    }
    // Outside any container nothing can list the dependants, so the entries are walked
    // breadth-first through the objects collected for each one.
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<Entry> first = entryOf(entries.get(), node);
    if (!first) {
        addOnce(set, node);
        return;
    }
    std::deque<ZUtils::Ptr<Entry>> work{first};
    // Entries are noted when queued, not when handled, so one that is referenced twice is queued
    // once and rings come to an end.
    std::vector<Entry*> listed{first.get()};
    while (!work.empty()) {
        ZUtils::Ptr<Entry> entry = work.front();
        work.pop_front();
        ZUtils::Ptr<ZScene::Node> listedNode;
        // An entry that is not a node, or whose node already has a container, is dropped before
        // its references are read, so the walk does not pass through it.
        if (ZUtils::failed(entry->getObject(ZScene::Node::kIID, listedNode.putVoid())) || !listedNode ||
            ZScene::containerOf(listedNode.get()))
            continue;
        addOnce(set, listedNode.get());
        ZUtils::Ptr<ObjectList> referenced = collectReferencedObjects(entry.get());
        for (uint32_t i = 0; referenced && i < referenced->getCount(); ++i) {
            ZUtils::Ptr<Entry> next;
            uint32_t flags = 0;
            if (ZUtils::succeeded(referenced->get(i, next.put(), &flags)) && next &&
                std::find(listed.begin(), listed.end(), next.get()) == listed.end()) {
                listed.push_back(next.get());
                work.push_back(next);
            }
        }
    }
}

ZUtils::Result moveNodesToContainer(const NodeSet& set, ZScene::Container* candidate)
{
    if (set.empty())
        return ZUtils::kSuccess;
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    ZUtils::Ptr<ActionManager> actions = createActionManager();
    ZUtils::Ptr<ObjectService> objects = createObjectService();
    ZUtils::Ptr<ZScene::Container> old;
    // The first node's container is taken as that of the whole set; if it is the candidate
    // already, nothing is done.
    findNodeContainer(set.front().get(), &old);
    if (ZUtils::sameObject(old.get(), candidate))
        return ZUtils::kSuccess;
    // During undo and redo the entry moves recorded with the original change are replayed by their
    // own actions; issuing them here as well would apply them twice.
    const bool replaying = actions && actions->isReplaying();

    if (old) {
        ZUtils::Ptr<Entry> oldEntry = entryOf(entries.get(), old.get());
        // Goes backwards, so the dependants leave first and the node they depend on last: a set of
        // A, B, C is taken out as C, B, A.
        for (auto node = set.rbegin(); node != set.rend(); ++node) {
            ZUtils::Ptr<Entry> entry = entryOf(entries.get(), node->get());
            // A node without an entry can't be moved through the object service, so it is removed
            // from the container directly, during a replay too.
            if (!entry)
                old->removeNode(node->get());
            else if (!replaying && objects)
                objects->moveEntry(0, entry.get(), oldEntry.get());
        }
    }
    // Without a candidate the nodes end up outside any container and keep their inputs.
    if (replaying || !candidate)
        return ZUtils::kSuccess;

    ZUtils::Ptr<Entry> candidateEntry = entryOf(entries.get(), candidate);
    for (const ZUtils::Ptr<ZScene::Node>& node : set) {
        ZUtils::Ptr<Entry> entry = entryOf(entries.get(), node.get());
        // The container is asked for again at each node, so one that has a container by now, for
        // instance through an earlier move in this loop, is not added a second time.
        if (entry && !ZScene::containerOf(node.get()) && objects)
            objects->moveEntry(1, entry.get(), candidateEntry.get());
    }

    // Runs after all nodes have moved. Doing it node by node during the move would cut links
    // between two members of the set, whose containers differ until both have arrived.
    for (size_t i = 0; i < set.size(); ++i) {
        ZScene::Node* node = set[i].get();
        ZUtils::Ptr<ZScene::Container> own = ZScene::containerOf(node);
        ZUtils::Ptr<Entry> entry = entryOf(entries.get(), node);
        for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node)) {
            SourceBinding binding = bindingOf(node, input);
            // Unbound inputs and those whose source shares the node's container stay as they are.
            if (!binding.source || ZUtils::sameObject(ZScene::containerOf(binding.source.get()).get(), own.get()))
                continue;
            ZUtils::Ptr<Entry> sourceEntry = entryOf(entries.get(), binding.source.get());
            if (entry && sourceEntry && objects)
                objects->moveEntry(0, entry.get(), sourceEntry.get());
            ZUtils::Ptr<ZScene::Node> root;
            // The moved node itself is hung under the candidate's root when its parent transform
            // came from elsewhere; a dependant's such input, or any other kind of input, is
            // cleared.
            if (i == 0 && input.symbol == kParentTransform && ZUtils::succeeded(candidate->getRoot(root.put())) &&
                root) {
                ZUtils::Ptr<Entry> rootEntry = entryOf(entries.get(), root.get());
                if (entry && rootEntry && objects)
                    objects->moveEntry(1, entry.get(), rootEntry.get());
            } else {
                root.reset();
            }
            // With a null root this unbinds the input. For example, a moved node whose input reads
            // a node left behind in the old container loses that input.
            node->setInput(input.symbol, input.slot, root.get(), binding.id, binding.slot);
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result setNodeContainer(ZUtils::Unknown*, ZScene::Node* node, ZScene::Container* candidate)
{
    ZUtils::Ptr<ZScene::Container> current;
    findNodeContainer(node, &current);
    if (ZUtils::sameObject(current.get(), candidate))
        return ZUtils::kSuccess;
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    // A node unknown to the entry manager can't be moved through entries, so it is refused before
    // any change.
    if (!entryOf(entries.get(), node))
        return ZUtils::kFailure;
    if (candidate) {
        ZUtils::Ptr<ZScene::Container> nodeContainer;
        // Concerns nodes that are containers themselves. If G holds H, moving G into H is refused,
        // because the walk up from H meets G.
        if (ZUtils::succeeded(nodeContainer.query(node)) && containsUpward(candidate, node)) {
            report("Couldn't change the container of %s, it contains the candidate %s",
                   displayName(entries.get(), node), displayName(entries.get(), candidate));
            return ZUtils::kFailure;
        }
    }
    ZUtils::Ptr<ZScene::CameraLayer> layer;
    ZUtils::Ptr<ZScene::Camera> camera;
    if (candidate && ZUtils::succeeded(layer.query(node)))
        camera.attach(layer->getCamera());
    // The camera counts as inside the candidate at any depth. A layer without a camera, or a move
    // out of all containers, skips this test.
    if (camera && containsUpward(ZScene::containerOf(camera.get()).get(), candidate)) {
        report("Couldn't change the container of %s, its camera is contained in the candidate %s",
               displayName(entries.get(), node), displayName(entries.get(), candidate));
        return ZUtils::kFailure;
    }
    // A container is a node with inputs too. If the candidate reads from the node, even through
    // others, placing the node inside it would make the two depend on each other.
    if (candidate && dependsOn(candidate, node)) {
        report("Couldn't change the container, the container %s is an indirect input of %s",
               displayName(entries.get(), candidate), displayName(entries.get(), node));
        return ZUtils::kFailure;
    }
    NodeSet set;
    // Collected before anything moves, while the old container can still name the dependants.
    collectNodesToMove(current.get(), node, set);
    return moveNodesToContainer(set, candidate);
}

} // namespace ZStudio::StdObjNodeHelpers
