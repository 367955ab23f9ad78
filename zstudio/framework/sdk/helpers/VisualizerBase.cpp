/*
 * Maintains a set of gizmo parts that follow one entry in the scene. setItemFlags makes the parts,
 * setEntry points them at the entry, and setObject adjusts their render and pick state for a view.
 * Those changes meet in refresh, which decides which parts show, puts them in the container of the
 * node that supplies the entry's world matrix, and wires that matrix to them. An entry-changed
 * message for the same entry also leads to refresh. A small help plugin base at the end collects
 * help texts without duplicates.
 */
#include "zsframework/VisualizerBase.h"

#include <algorithm>

#include "zmessage/Field.h"
#include "zmessage/Message.h"
#include "zscene/ContainerOf.h"
#include "zscene/Node.h"
#include "zsdescriptions/Controls.h"
#include "zsframework/EditorHost.h"
#include "zshell/Attribute.h"

namespace ZStudio {

namespace {

// The origin of a connection: node, attribute id and slot, in the form setInput takes them. A null
// node means no source.
struct TransformSource {
    ZUtils::Ptr<ZScene::Node> node;
    uint32_t id = 0;
    uint32_t slot = 0;
};

// The node itself when it offers the world matrix, else what its world-matrix input
// is connected to; no node when the entry shows none.
TransformSource transformSourceOf(Entry* entry)
{
    TransformSource source;
    ZUtils::Ptr<ZScene::Node> node;
    if (!entry || ZUtils::failed(entry->getObject(ZScene::Node::kIID, node.putVoid())) || !node)
        return source;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    ZUtils::Ptr<ZShell::Attribute> own;
    if (ZUtils::succeeded(provider.query(node.get())) &&
        ZUtils::succeeded(provider->getAttribute(ZScene::kAttrWorldMatrix, 0, own.put())) && own) {
        // The slot keeps its default 0, the same index the attribute was just asked for.
        source.node = node;
        source.id = ZScene::kAttrWorldMatrix;
        return source;
    }
    // A failed call may have written part of the result. Clearing the node lets callers test that
    // field alone.
    if (ZUtils::failed(node->getInput(ZScene::kAttrWorldMatrix, 0, source.node.put(), &source.id, &source.slot)))
        source.node.reset();
    return source;
}

} // namespace

VisualizerBase::VisualizerBase()
{
    // The subscription brings the entry-changed messages that receive handles. Without a manager,
    // parts are updated only by direct calls.
    ZUtils::Ptr<EntryManager> entries = createHostService<EntryManager>(kEntryManagerClass);
    if (entries)
        mReceiver.subscribe(entries.get());
}

VisualizerBase::~VisualizerBase()
{
    // refresh put these nodes into scene containers, which do not belong to the visualizer, so
    // they are taken out before the parts go.
    for (const Part& one : mParts) {
        ZUtils::Ptr<ZScene::Node> node;
        if (ZUtils::Ptr<ZScene::Container> container = ZScene::containerOf(one.node.get());
            container && ZUtils::succeeded(node.query(one.node.get())))
            container->removeNode(node.get());
    }
}

// The pointer is borrowed, with no reference added for the caller. It is null for an index out of
// range and for a slot whose part was not created.
GizmoPart* VisualizerBase::part(uint32_t index) const
{
    return index < mParts.size() ? mParts[index].node.get() : nullptr;
}

ZUtils::Result VisualizerBase::setItemFlags(uint32_t index, int32_t flags)
{
    // Slots may be filled in any order: index 2 on an empty list makes three slots, and 0 and 1
    // stay without a node until they are set.
    if (index >= mParts.size())
        mParts.resize(index + 1);
    Part& one = mParts[index];
    // The old part must leave its container before the pointer is reset, because that pointer is
    // how the container is found.
    if (ZUtils::Ptr<ZScene::Container> container = ZScene::containerOf(one.node.get())) {
        ZUtils::Ptr<ZScene::Node> node;
        node.query(one.node.get());
        container->removeNode(node.get());
    }
    one.node.reset();
    one.flags = flags;
    one.shown = false;
    ZUtils::Ptr<GizmoPart> made;
    // On failure the slot remains with its new flags but no node, and refresh passes over it.
    if (ZUtils::failed(made.create((flags & kPartMesh) ? kSecondGizmoPartClass : kGizmoPartClass)) || !made)
        return ZUtils::kFailure;
    // A new part starts with neither node nor entry. setEntry supplies the entry, so call it after
    // the parts are made.
    made->setNode(nullptr);
    ZUtils::Ptr<GizmoEntry> entry;
    if (ZUtils::succeeded(entry.query(made.get())))
        entry->setEntry(nullptr);
    one.node = made;
    return ZUtils::kSuccess;
}

ZUtils::Result VisualizerBase::setEntry(Entry* entry)
{
    mEntry = ZUtils::Ptr<Entry>(entry);
    for (const Part& one : mParts) {
        ZUtils::Ptr<GizmoEntry> partEntry;
        if (one.node && ZUtils::succeeded(partEntry.query(one.node.get()))) {
            // The old entry is cleared before the new one is set. Visibility and placement do not
            // change until the next refresh.
            partEntry->clearEntry();
            partEntry->setEntry(entry);
        }
    }
    return ZUtils::kSuccess;
}

ZUtils::Result VisualizerBase::setObject(ZUtils::Unknown* view)
{
    mView = view;
    // Stays empty when there is no view or the view does not offer the counts; the loop then takes
    // the release branch.
    ZUtils::Ptr<GizmoView> counts;
    if (view)
        counts.query(view);
    for (const Part& one : mParts) {
        ZUtils::Ptr<ZScene::Container> container = ZScene::containerOf(one.node.get());
        ZUtils::Ptr<ZScene::Node> node;
        // A part outside any container has no renderable or intersectable to update there.
        if (!container || ZUtils::failed(node.query(one.node.get())))
            continue;
        if (counts) {
            if (one.flags != 0) {
                // With a count of 2 or more the renderable is refreshed; with 0 or 1 it is
                // released. Picking below follows the same threshold.
                if (counts->getDrawCount() > 1)
                    container->refreshRenderable(node.get());
                else
                    container->releaseRenderable(node.get());
            }
            if (one.flags & kPartPicked) {
                if (counts->getPickCount() > 1)
                    container->refreshIntersectable(node.get());
                else
                    container->releaseIntersectable(node.get());
            }
        } else {
            if (one.flags & kPartDrawn)
                container->releaseRenderable(node.get());
            if (one.flags & kPartPicked)
                container->releaseIntersectable(node.get());
        }
    }
    return refresh();
}

ZUtils::Result VisualizerBase::refresh()
{
    // updatePart settles visibility for the whole list before any node is moved. A slot without a
    // node counts as hidden and is not passed to updatePart.
    for (uint32_t index = 0; index < mParts.size(); ++index)
        mParts[index].shown = mParts[index].node && updatePart(index, mParts[index].node.get());
    const TransformSource source = transformSourceOf(mEntry.get());
    // No source node means no target container, so shown parts are taken out of the one they are
    // in and added nowhere.
    ZUtils::Ptr<ZScene::Container> gizmos =
        source.node ? ZScene::containerOf(source.node.get()) : ZUtils::Ptr<ZScene::Container>();
    for (const Part& one : mParts) {
        ZUtils::Ptr<ZScene::Node> node;
        if (!one.node || ZUtils::failed(node.query(one.node.get())))
            continue;
        ZUtils::Ptr<ZScene::Container> current = ZScene::containerOf(node.get());
        // A hidden part is removed; a shown part moves only if its container differs from the
        // target. One already in place is left alone, so repeated refreshes do not remove and add
        // it again.
        if (!one.shown) {
            if (current)
                current->removeNode(node.get());
        } else if (current.get() != gizmos.get()) {
            if (current)
                current->removeNode(node.get());
            if (gizmos)
                gizmos->addTransientNode(node.get());
        }
        // Hidden parts are wired too. With no source the node passed is null.
        node->setInput(ZScene::kAttrWorldMatrix, 0, source.node.get(), source.id, source.slot);
    }
    return ZUtils::kSuccess;
}

ZUtils::Result VisualizerBase::receive(ZMessage::MessageManager*, ZUtils::Unknown*, ZMessage::Message* message)
{
    if (!message || message->getType() != kEntryChangedMessage)
        return message ? static_cast<ZUtils::Result>(message->getType()) : ZUtils::kSuccess;
    ZUtils::Ptr<ZMessage::Field> field;
    ZUtils::Ptr<Entry> changed;
    // changed is tested for null before the comparison, so an empty field cannot match a
    // visualizer that has no entry.
    if (ZUtils::succeeded(message->getField(kEntryField, field.put())) && field &&
        ZUtils::succeeded(field->getObject(Entry::kIID, changed.putVoid())) && changed && changed.get() == mEntry.get())
        return refresh();
    return ZUtils::kSuccess;
}

ZUtils::Result HelpPluginBase::addHelpItem(const char* text)
{
    // Null text is treated as an empty string. The search keeps the items unique and in the order
    // they were first added.
    const ZUtils::String item(text ? text : "");
    if (std::find(mItems.begin(), mItems.end(), item) == mItems.end())
        mItems.push_back(item);
    return ZUtils::kSuccess;
}

ZUtils::Result HelpPluginBase::getHelpItems(ZUtils::StringCollector** out)
{
    *out = nullptr;
    // The caller's pointer is already null at this point, so it stays null if the collector cannot
    // be made. On success detach passes the collector to the caller.
    ZUtils::CStringCollector items;
    if (!items)
        return ZUtils::kFailure;
    for (const ZUtils::String& item : mItems) {
        const char* text = item.utf8();
        items->add(1, &text);
    }
    *out = items.detach();
    return ZUtils::kSuccess;
}

} // namespace ZStudio
