/*
 * Gathers the bindings possible between one object E and the selected objects, then turns them
 * into nested menus whose items carry the connection to make. The constructor lists E's own
 * inputs, take() adds offers in both directions for one selected object, and fill() only reads
 * what was gathered, so it comes last. Inputs and offers are keyed by display text in ordered
 * maps, which sorts the menus and drops a second item of the same text.
 */
#include "ConnectMenu.h"

#include <vector>

#include "NodeContainerChange.h"
#include "NodeEntries.h"
#include "zscene/NodeInputs.h"
#include "zsdescriptions/Descriptions.h"
#include "zsframework/EditorFunctions.h"
#include "zsframework/Subscriptions.h"
#include "zutils/EnumWalk.h"

namespace ZStudio::StdObjNodeHelpers {

namespace {

using ZScene::Node;

// Serves both as the map key for an input that does not exist yet and as its menu text;
// newInputLast finds that entry by comparing with it.
constexpr const char* kNewInputText = "<new input>";
// Class description flags: the class takes new inputs; its inputs are fixed.
constexpr uint32_t kTakesNewInputs = 0x40;
constexpr uint32_t kFixedInputs = 0x4;

// A missing entry or description counts as no flags: such a class takes no new inputs, but is not
// treated as having fixed ones either.
uint32_t classFlags(Entry* entry)
{
    ZUtils::Ptr<ClassDesc> description;
    return entry && ZUtils::succeeded(entry->getClassDesc(description.put())) && description ? description->getFlags()
                                                                                             : 0;
}

// The fixed flag wins: flags of 0x44 have both bits set and give false, while 0x40 alone gives
// true.
bool takesNewInputs(Entry* entry)
{
    const uint32_t flags = classFlags(entry);
    return (flags & kTakesNewInputs) && !(flags & kFixedInputs);
}

ZUtils::Ptr<ZUtils::Unknown> iconOf(Entry* entry)
{
    ZUtils::Ptr<ClassDesc> description;
    ZUtils::Ptr<ZUtils::Unknown> icon;
    if (entry && ZUtils::succeeded(entry->getClassDesc(description.put())) && description)
        description->getIcon(icon.put());
    return icon;
}

std::vector<ZUtils::Ptr<ZShell::Attribute>> attributesOf(ZShell::AttributeProvider* provider)
{
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (!provider || ZUtils::failed(provider->getAttributes(all.put())) || !all)
        return {};
    all->reset();
    return ZUtils::objectsOf<ZShell::Attribute>(all.get());
}

// An input of a node with what it is bound to.
struct InputBinding {
    InputConnection input;
    ZUtils::Ptr<ZShell::Attribute> bound;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
};

// Unbound inputs are listed too, with bound and provider left null, so that they can be offered a
// first source.
std::vector<InputBinding> bindingsOf(Entry* entry, Node* node)
{
    std::vector<InputBinding> bindings;
    for (const ZUtils::SymbolPlusSlot& input : ZScene::inputsOf(node)) {
        InputBinding binding;
        binding.input.target.set(entry);
        binding.input.inputId = input.symbol;
        binding.input.inputSlot = input.slot;
        ZUtils::Ptr<Node> source;
        uint32_t sourceId = 0, sourceSlot = 0;
        if (ZUtils::succeeded(node->getInput(input.symbol, input.slot, source.put(), &sourceId, &sourceSlot)) &&
            source && ZUtils::succeeded(binding.provider.query(source.get()))) {
            binding.input.sourceId = sourceId;
            binding.input.sourceSlot = sourceSlot;
            binding.provider->getAttribute(sourceId, sourceSlot, binding.bound.put());
        }
        bindings.push_back(std::move(binding));
    }
    return bindings;
}

// Whether an attribute may be offered for an input bound as given: not one of another
// type than the bound attribute, nor the very attribute it is bound to.
bool offerable(ZShell::Attribute* attribute, ZShell::AttributeProvider* provider, const InputBinding& binding)
{
    // An unbound input has no type to compare with, so no attribute is turned down here.
    if (binding.bound && binding.bound->getType() != attribute->getType())
        return false;
    // Provider, id and slot must all match to count as the present binding. For an input bound to
    // id 7, slot 0, the same provider's slot 1 passes and slot 0 does not.
    return !(provider == binding.provider.get() && attribute->getId() == binding.input.sourceId &&
             attribute->getSlot() == binding.input.sourceSlot);
}

void addChangeItem(ContextMenu* menu, const InputConnection& connection, const std::string& text, ZUtils::Unknown* icon)
{
    // The command takes its own copy of the connection, so the item does not depend on the
    // builder's maps once the menu is built.
    ZUtils::Ptr<ChangeInputCmdImpl> command = ZUtils::make<ChangeInputCmdImpl>(connection);
    if (!command)
        return;
    if (ZUtils::Ptr<CommandItem> item = createCommandMenuItem(command.get(), nullptr, text.c_str(), icon))
        menu->addItem(item.get(), 0, 0);
}

// The keys of a map by text, "<new input>" last.
template <class Map>
std::vector<const typename Map::value_type*> newInputLast(const Map& map)
{
    // Holds pointers into the map, which must outlive the result. In plain character order "<new
    // input>" comes before names starting with a letter; keys <new input>, a[0], b[0] are returned
    // as a[0], b[0], <new input>.
    std::vector<const typename Map::value_type*> ordered;
    const typename Map::value_type* last = nullptr;
    for (const auto& item : map) {
        if (item.first == kNewInputText)
            last = &item;
        else
            ordered.push_back(&item);
    }
    if (last)
        ordered.push_back(last);
    return ordered;
}

} // namespace

ConnectMenuBuilder::ConnectMenuBuilder(Entry* entry) : mEntry(entry)
{
    if (!entry || ZUtils::failed(entry->getObject(Node::kIID, mNode.putVoid())))
        mNode.reset();
    for (InputBinding& binding : bindingsOf(entry, mNode.get())) {
        const std::string text = inputText(binding.input.target, binding.input.inputId, binding.input.inputSlot, false);
        InputRecord record;
        record.input = binding.input;
        record.bound = binding.bound;
        record.currentProvider = binding.provider;
        // The slot is part of the text, so inputs of one name but different slots get their own
        // records; for equal texts emplace keeps the first.
        mOwn.emplace(text, std::move(record));
    }
    if (mNode && takesNewInputs(entry)) {
        // No input id is set here. An id of 0 tells this record from a real input, and running
        // such a connection asks for the input in a dialog.
        InputRecord record;
        record.input.target.set(entry);
        mOwn.emplace(kNewInputText, std::move(record));
    }
    if (mNode)
        mProvider.query(mNode.get());
}

void ConnectMenuBuilder::take(Entry* selected)
{
    ZUtils::Ptr<Node> node;
    if (!mNode || !selected || ZUtils::failed(selected->getObject(Node::kIID, node.putVoid())) || !node)
        return;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    provider.query(node.get());
    // What the selected node offers E's inputs.
    if (!(classFlags(mEntry.get()) & kFixedInputs) && stored(selected) && !dependsOn(node.get(), mNode.get())) {
        // A selected node that already depends on E is ruled out by now, since binding E to it
        // would close a loop.
        const std::vector<ZUtils::Ptr<ZShell::Attribute>> attributes = attributesOf(provider.get());
        for (auto& [text, record] : mOwn) {
            const InputBinding binding{record.input, record.bound, record.currentProvider};
            for (const ZUtils::Ptr<ZShell::Attribute>& attribute : attributes) {
                if (!offerable(attribute.get(), provider.get(), binding))
                    continue;
                InputConnection offer = record.input;
                offer.source.set(selected);
                offer.sourceId = attribute->getId();
                offer.sourceSlot = attribute->getSlot();
                // Created only after an attribute has passed offerable, so a non-empty offers map
                // means at least one item; offersAny relies on that.
                Source& source = record.offers[selected];
                source.entry = selected;
                source.offers.emplace(inputText(offer.source, offer.sourceId, offer.sourceSlot, false), offer);
            }
        }
    }
    // What E's attributes offer the selected node's inputs.
    if (mProvider && stored(mEntry.get()) && !dependsOn(mNode.get(), node.get())) {
        // The reverse of the check above: E is the source here, so E must not depend on the
        // selected node.
        const std::vector<ZUtils::Ptr<ZShell::Attribute>> attributes = attributesOf(mProvider.get());
        const bool newInputs = takesNewInputs(selected);
        for (const InputBinding& binding : bindingsOf(selected, node.get())) {
            for (const ZUtils::Ptr<ZShell::Attribute>& attribute : attributes) {
                InputConnection offer;
                offer.source.set(mEntry.get());
                offer.sourceId = attribute->getId();
                offer.sourceSlot = attribute->getSlot();
                const std::string itemText = inputText(offer.source, offer.sourceId, offer.sourceSlot, false);
                // Makes the entry in mOthers on first use, so objects without an offer stay out
                // and fill() can test mOthers for being empty.
                auto offerUnder = [&](const std::string& input, const InputConnection& connection) {
                    Target& target = mOthers[selected];
                    target.entry = selected;
                    target.inputs[input].emplace(itemText, connection);
                };
                if (newInputs) {
                    InputConnection fresh = offer;
                    fresh.target.set(selected);
                    offerUnder(kNewInputText, fresh);
                }
                if (!offerable(attribute.get(), mProvider.get(), binding))
                    continue;
                InputConnection bound = offer;
                bound.target = binding.input.target;
                bound.inputId = binding.input.inputId;
                bound.inputSlot = binding.input.inputSlot;
                offerUnder(inputText(bound.target, bound.inputId, bound.inputSlot, false), bound);
            }
        }
    }
}

bool ConnectMenuBuilder::offersAny() const
{
    for (const auto& [text, record] : mOwn)
        if (!record.offers.empty())
            return true;
    return false;
}

void ConnectMenuBuilder::fill(ContextMenu* menu)
{
    ZUtils::Ptr<SubMenuHost> submenus;
    if (!menu || (mOwn.empty() && mOthers.empty()) || ZUtils::failed(submenus.query(menu)))
        return;
    const bool disconnect =
        mOwn.size() == 1 && mOwn.begin()->second.input.inputId != 0 && !offersAny() && mOthers.empty();
    menu->addItem(nullptr, 0, 0);
    ZUtils::Ptr<ContextMenu> submenu = addSubMenu(menu, disconnect ? "Disconnect" : "Connect", nullptr);
    if (!submenu)
        return;
    fillOwn(submenu.get(), disconnect);
    fillOthers(submenu.get());
}

void ConnectMenuBuilder::fillOwn(ContextMenu* submenu, bool disconnect)
{
    for (const auto* item : newInputLast(mOwn)) {
        const std::string& text = item->first;
        const InputRecord& record = item->second;
        // The same input with an empty source: apply() finds no source entry for it and binds the
        // input to nothing.
        InputConnection none = record.input;
        none.source = EntryKey();
        none.sourceId = none.sourceSlot = 0;
        if (disconnect) {
            addChangeItem(submenu, none, text, nullptr);
            continue;
        }
        ZUtils::Ptr<ContextMenu> input = addSubMenu(submenu, text.c_str(), nullptr);
        if (!input)
            continue;
        for (const auto& [entry, source] : record.offers) {
            ZUtils::Ptr<ContextMenu> from =
                addSubMenu(input.get(), entryDisplayName(source.entry.get()).c_str(), iconOf(source.entry.get()).get());
            for (const auto& [offerText, offer] : source.offers)
                if (from)
                    addChangeItem(from.get(), offer, offerText, nullptr);
        }
        addChangeItem(input.get(), none, "<none>", nullptr);
    }
}

// E is the source of these items, so its name and icon go on each item, as in "E : attribute[0]",
// below the selected object and the input that would take it.
void ConnectMenuBuilder::fillOthers(ContextMenu* submenu)
{
    const std::string name = entryDisplayName(mEntry.get());
    const ZUtils::Ptr<ZUtils::Unknown> icon = iconOf(mEntry.get());
    for (const auto& [entry, target] : mOthers) {
        ZUtils::Ptr<ContextMenu> other =
            addSubMenu(submenu, entryDisplayName(target.entry.get()).c_str(), iconOf(target.entry.get()).get());
        if (!other)
            continue;
        for (const auto* input : newInputLast(target.inputs)) {
            ZUtils::Ptr<ContextMenu> into = addSubMenu(other.get(), input->first.c_str(), nullptr);
            for (const auto& [itemText, connection] : input->second)
                if (into)
                    addChangeItem(into.get(), connection, name + " : " + itemText, icon.get());
        }
    }
}

} // namespace ZStudio::StdObjNodeHelpers
