#include "SceneHierarchy.h"

#include <unordered_map>

#include "zscene/Level.h"
#include "zscene/Node.h"
#include "zstore/Storable.h"

namespace ZStudioHost {

namespace {

uint32_t storedId(ZUtils::Unknown* object)
{
    ZUtils::Ptr<ZStore::Storable> stored;
    return object && ZUtils::succeeded(stored.query(object)) ? stored->getOid() : 0;
}

} // namespace

uint32_t placerOf(EntryImpl* entry)
{
    ZUtils::Ptr<ZScene::Node> node;
    if (!entry || !entry->description() || ZUtils::failed(entry->getObject(ZScene::Node::kIID, node.putVoid())) ||
        !node)
        return 0;
    ZUtils::Ptr<ZScene::Node> source;
    uint32_t sourceId = 0, sourceSlot = 0;
    if (ZUtils::succeeded(node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot)) && source)
        if (const uint32_t oid = storedId(source.get()); oid && oid != entry->oid())
            return oid;
    ZUtils::Ptr<ZScene::Container> container;
    if (ZUtils::succeeded(node->getContainer(container.put())) && container)
        return storedId(container.get());
    return 0;
}

std::vector<size_t> sceneParents(const std::vector<ZUtils::Ptr<EntryImpl>>& entries, const std::vector<bool>& shown,
                                 std::vector<uint32_t>* levels)
{
    const size_t count = entries.size();
    std::unordered_map<uint32_t, size_t> byId;
    byId.reserve(count);
    for (size_t i = 0; i < count; ++i)
        byId.emplace(entries[i]->oid(), i);
    auto indexOf = [&](uint32_t oid) {
        auto found = oid ? byId.find(oid) : byId.end();
        return found == byId.end() ? kNoParent : found->second;
    };
    // What places each object, shown or not: the node its world matrix follows, else
    // its container, else the level that lists it as a zone.
    std::vector<size_t> placedBy(count, kNoParent);
    // Objects that no plug-in describes (the store's own packets among them) are never
    // scene objects: they are not loaded for the question.
    auto described = [&](size_t i) { return entries[i]->description() != nullptr; };
    for (size_t i = 0; i < count; ++i) {
        ZUtils::Ptr<ZScene::Level> level;
        if (!described(i) || ZUtils::failed(entries[i]->getObject(ZScene::Level::kIID, level.putVoid())) || !level)
            continue;
        if (levels)
            levels->push_back(entries[i]->oid());
        for (uint32_t zone = 0; zone < level->getZoneCount(); ++zone) {
            uint32_t oid = 0;
            ZUtils::UUID database;
            if (ZUtils::succeeded(level->getZoneId(zone, &oid, &database)))
                if (size_t index = indexOf(oid); index != kNoParent && index != i)
                    placedBy[index] = i;
        }
    }
    // A node learns its container when the container is read: every node is read
    // first (a database read object by object may give a node before its zone).
    std::vector<ZUtils::Ptr<ZScene::Node>> nodes(count);
    for (size_t i = 0; i < count; ++i)
        if (described(i) && ZUtils::failed(entries[i]->getObject(ZScene::Node::kIID, nodes[i].putVoid())))
            nodes[i] = nullptr;
    for (size_t i = 0; i < count; ++i) {
        ZScene::Node* node = nodes[i].get();
        if (!node)
            continue;
        ZUtils::Ptr<ZScene::Node> source;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::succeeded(node->getInput(ZScene::kAttrWorldMatrix, 0, source.put(), &sourceId, &sourceSlot)) &&
            source)
            if (size_t index = indexOf(storedId(source.get())); index != kNoParent && index != i && shown[index]) {
                placedBy[i] = index;
                continue;
            }
        ZUtils::Ptr<ZScene::Container> container;
        if (ZUtils::succeeded(node->getContainer(container.put())) && container)
            if (size_t index = indexOf(storedId(container.get())); index != kNoParent && index != i)
                placedBy[i] = index;
    }
    // Each shown object's nearest shown placer; a chain that closes on itself ends.
    std::vector<size_t> parents(count, kNoParent);
    std::vector<size_t> seenBy(count, kNoParent);
    for (size_t i = 0; i < count; ++i) {
        if (!shown[i])
            continue;
        size_t parent = placedBy[i];
        seenBy[i] = i;
        while (parent != kNoParent && !shown[parent] && seenBy[parent] != i) {
            seenBy[parent] = i;
            parent = placedBy[parent];
        }
        if (parent != kNoParent && shown[parent])
            parents[i] = parent;
    }
    // Cycles among the shown parents: the object where a walk comes back stands alone.
    std::vector<char> state(count, 0); // 0 unvisited, 1 on the current walk, 2 done
    for (size_t i = 0; i < count; ++i) {
        std::vector<size_t> walk;
        size_t at = i;
        while (at != kNoParent && state[at] == 0) {
            state[at] = 1;
            walk.push_back(at);
            at = parents[at];
        }
        if (at != kNoParent && state[at] == 1)
            parents[walk.back()] = kNoParent;
        for (size_t visited : walk)
            state[visited] = 2;
    }
    return parents;
}

} // namespace ZStudioHost
