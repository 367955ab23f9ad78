// Which layer drives which attribute: each animated slot goes to the started layer of
// highest index whose binding selects it, and each layer's animator sees the target
// through a controller that hides every other slot.
#include <algorithm>

#include "MachineExecutionImpl.h"
#include "zanimation/IndexSet.h"
#include "zutils/EnumWalk.h"

namespace ZAnimation {

// Keeps slots_ sorted and free of duplicates, which the binary search in holds relies on.
void AttributeController::addSlot(uint32_t slot)
{
    auto place = std::lower_bound(slots_.begin(), slots_.end(), slot);
    if (place == slots_.end() || *place != slot)
        slots_.insert(place, slot);
}

bool AttributeController::holds(uint32_t slot) const
{
    return std::binary_search(slots_.begin(), slots_.end(), slot);
}

// Looks the provider up through the owner on each call instead of keeping it, so a change of
// target is seen at once. Gives null when there is no owner, execution or provider.
ZUtils::Ptr<ZShell::AttributeProvider> AttributeController::target()
{
    ZUtils::Ptr<MachineExecution> execution;
    ZUtils::Ptr<ZShell::AttributeProvider> provider;
    if (owner_ && ZUtils::succeeded(owner_->getMachineExecution(execution.put())) && execution)
        execution->getAttributeProvider(provider.put());
    return provider;
}

// A slot assigned elsewhere fails just like a missing attribute. AnimatorImpl::bind skips such
// failures, and this is how a layer's animator ends up driving only its own slots.
ZUtils::Result AttributeController::getAttribute(uint32_t id, uint32_t slot, ZShell::Attribute** out)
{
    *out = nullptr;
    if (!holds(slot))
        return ZUtils::kFailure;
    ZUtils::Ptr<ZShell::AttributeProvider> provider = target();
    return provider ? provider->getAttribute(id, slot, out) : ZUtils::kFailure;
}

// Applies the same filter to the whole list, so a listing and a single lookup agree on what is
// visible.
ZUtils::Result AttributeController::getAttributes(ZUtils::UnknownCollector** out)
{
    *out = nullptr;
    ZUtils::Ptr<ZShell::AttributeProvider> provider = target();
    if (!provider)
        return ZUtils::kFailure;
    ZUtils::CUnknownCollector given;
    if (!given)
        return ZUtils::lastError();
    ZUtils::Ptr<ZUtils::UnknownCollector> all;
    if (ZUtils::succeeded(provider->getAttributes(all.put())) && all) {
        ZUtils::forEachOffering<ZShell::Attribute>(all.get(), [&](ZShell::Attribute* attribute) {
            ZUtils::Unknown* kept = attribute;
            if (holds(attribute->getSlot()))
                given->add(1, &kept);
        });
    }
    *out = given.detach();
    return ZUtils::kSuccess;
}

// Fills two sorted tables that assignAttributes walks together: animatedSlots_ with each animated
// slot once, and layerSlots_ with pairs of slot and layer index. Entries are added to whatever the
// tables already hold.
void MachineExecutionImpl::buildSlotTables()
{
    ZUtils::Ptr<ZUtils::SymbolIDCollector> keys;
    if (animations_ && ZUtils::succeeded(animations_->getKeys(keys.put())) && keys) {
        ZUtils::forEachItem(keys.get(), [&](uint32_t key) {
            ZUtils::Ptr<Animation> animation;
            ZUtils::Ptr<ZUtils::SymbolPlusSlotCollector> pairs;
            if (ZUtils::failed(animations_->getObject(key, Animation::kIID, animation.putVoid())) || !animation ||
                ZUtils::failed(animation->getAnimatedAttributes(pairs.put())))
                return;
            ZUtils::forEachItem(pairs.get(), [&](const ZUtils::SymbolPlusSlot& pair) {
                auto place = std::lower_bound(animatedSlots_.begin(), animatedSlots_.end(), pair.slot);
                if (place == animatedSlots_.end() || *place != pair.slot)
                    animatedSlots_.insert(place, pair.slot);
            });
        });
    }
    CIndexSet complete;
    if (!complete)
        return;
    // The bindings are evaluated against this set of all animated slots.
    for (uint32_t slot : animatedSlots_)
        complete->addIndex(slot);
    // Sorts by slot, then by descending layer index: (3,2), (3,0), (5,1). The first entry for a
    // slot is therefore its highest layer.
    auto order = [](const std::pair<uint32_t, uint32_t>& a, const std::pair<uint32_t, uint32_t>& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    };
    for (uint32_t i = 0; i < layers_.size(); ++i) {
        ZUtils::Ptr<Layer> layer;
        ZUtils::Ptr<IndexNode> binding;
        layers_[i]->getLayer(layer.put());
        // A layer without a binding gets no entries and so never drives an attribute.
        if (!layer || ZUtils::failed(layer->getBinding(binding.put())) || !binding)
            continue;
        ZUtils::Ptr<IndexSet> selected;
        if (ZUtils::failed(binding->evaluate(nullptr, complete.get(), selected.put())) || !selected)
            continue;
        uint32_t count = 0;
        // The first call asks only for the count, which sizes the buffer for the second.
        if (ZUtils::failed(selected->getIndices(&count, nullptr)))
            continue;
        std::vector<uint32_t> slots(count);
        selected->getIndices(&count, slots.data());
        for (uint32_t n = 0; n < count; ++n) {
            std::pair<uint32_t, uint32_t> entry{slots[n], i};
            auto place = std::lower_bound(layerSlots_.begin(), layerSlots_.end(), entry, order);
            if (place == layerSlots_.end() || *place != entry)
                layerSlots_.insert(place, entry);
        }
    }
}

// Hands out the slots afresh from the tables, so it has to run again when a layer gains or loses
// its state. Only the controllers' slot lists change here; playouts already bound stay where they
// are.
void MachineExecutionImpl::assignAttributes()
{
    for (const auto& layer : layers_)
        layer->controller().clearSlots();
    auto pair = layerSlots_.begin();
    for (uint32_t slot : animatedSlots_) {
        // Both tables ascend by slot, so this position only moves forward and one pass serves all
        // slots.
        while (pair != layerSlots_.end() && pair->first < slot)
            ++pair;
        for (auto candidate = pair; candidate != layerSlots_.end() && candidate->first == slot; ++candidate) {
            LayerExecutionImpl& layer = *layers_[candidate->second];
            // With the pairs (3,2) and (3,0), slot 3 goes to layer 2 if it has a state, otherwise
            // to layer 0. If neither has one, no controller holds the slot.
            if (layer.hasState()) {
                layer.controller().addSlot(slot);
                // Stopping at the first match keeps two layers from driving the same slot.
                break;
            }
        }
    }
}

} // namespace ZAnimation
