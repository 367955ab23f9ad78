/*
 * Owns the layer executions of one running machine and coordinates what concerns them all. A mode
 * change is first checked against every layer, then applied, then announced to the listeners, and
 * only after that do idle layers run their transitions. Layers report back through
 * notifyLayerChanged() and reach this object by a plain pointer, which the destructor clears.
 */
#include "MachineExecutionImpl.h"
#include "OutArguments.h"

#include <algorithm>

#include "zutils/LogSite.h"

namespace ZAnimation {

namespace {

ZUtils::LogCategory sAnimation("animation");

} // namespace

MachineExecutionImpl::MachineExecutionImpl(Machine* machine, ZShell::AttributeProvider* target,
                                           ZShell::ObjectSet* animations)
    : machine_(machine), target_(target), animations_(animations)
{
    uint32_t count = 0;
    std::vector<Layer*> layers;
    if (machine && ZUtils::succeeded(machine->getLayers(&count, nullptr))) {
        layers.assign(count, nullptr);
        if (ZUtils::failed(machine->getLayers(&count, layers.data())))
            count = 0;
        // The second call may return fewer layers than the first announced, and after a failure
        // none are used.
        layers.resize(count);
    }
    for (Layer* layer : layers) {
        auto execution = ZUtils::make<LayerExecutionImpl>(this, layer);
        // Plain pointer for lookups; layers_ holds the reference that keeps the execution alive.
        byLayer_[layer] = execution.get();
        layers_.push_back(std::move(execution));
        layer->release();
    }
    buildSlotTables();
}

MachineExecutionImpl::~MachineExecutionImpl()
{
    // Layer executions are counted and may be held elsewhere, so each must forget its owner here.
    for (const auto& layer : layers_)
        layer->detach();
}

ZUtils::Result MachineExecutionImpl::getMachine(Machine** out)
{
    return handOut(machine_.get(), out);
}

ZUtils::Result MachineExecutionImpl::getAttributeProvider(ZShell::AttributeProvider** out)
{
    return handOut(target_.get(), out);
}

ZUtils::Result MachineExecutionImpl::getAnimations(ZShell::ObjectSet** out)
{
    return handOut(animations_.get(), out);
}

ZUtils::Result MachineExecutionImpl::findLayerExecution(Layer* layer, LayerExecution** out)
{
    auto found = byLayer_.find(layer);
    if (found == byLayer_.end()) {
        *out = nullptr;
        return ZUtils::raiseError(ZUtils::kFailure, "The layer is not one of the machine's", sAnimation.id());
    }
    return handOut<LayerExecution>(found->second, out);
}

ZUtils::Result MachineExecutionImpl::getLayerExecution(uint32_t index, LayerExecution** out)
{
    if (index >= layers_.size()) {
        *out = nullptr;
        return ZUtils::kInvalidData;
    }
    return handOut<LayerExecution>(layers_[index].get(), out);
}

ZUtils::Result MachineExecutionImpl::addListener(MachineExecutionListener* listener)
{
    // Listeners are not counted and have to be removed before they go. Null and repeated listeners
    // are ignored with success.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
    return ZUtils::kSuccess;
}

ZUtils::Result MachineExecutionImpl::removeListener(MachineExecutionListener* listener)
{
    auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    // The entry is blanked, not erased, because a listener may remove itself while notify() is
    // walking the list; a later walk drops the blank.
    if (listener && found != listeners_.end())
        *found = nullptr;
    return ZUtils::kSuccess;
}

template <class Call>
void MachineExecutionImpl::notify(Call call)
{
    ZUtils::Ptr<MachineExecution> hold(this);
    // Walks by index because a call may add listeners and move the vector's storage. One added
    // during the walk is called in the same walk.
    for (size_t i = 0; i < listeners_.size();) {
        if (!listeners_[i]) {
            listeners_.erase(listeners_.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        call(listeners_[i]);
        ++i;
    }
}

void MachineExecutionImpl::notifyLayerChanged(LayerExecution* layer, const char* what)
{
    notify([&](MachineExecutionListener* listener) { listener->layerChanged(layer, what); });
}

// All or nothing up to the check: if one started layer refuses mode 5, no layer changes, the
// listeners are told 0 and the caller gets kFailure. A machine without layers succeeds without
// telling anyone.
ZUtils::Result MachineExecutionImpl::setMode(uint32_t mode)
{
    if (layers_.empty())
        return ZUtils::kSuccess;
    ZUtils::Ptr<MachineExecution> hold(this);
    // One record per layer; local, since the loops run below may change modes again.
    std::vector<ModeChange> modeChanges(layers_.size());
    bool failed = false;
    for (size_t i = 0; i < layers_.size() && !failed; ++i) {
        LayerExecutionImpl& layer = *layers_[i];
        ModeChange& change = modeChanges[i];
        if (layer.getMode() == mode)
            continue;
        if (layer.hasState() && layer.hasFailure(mode)) {
            failed = true;
            break;
        }
        // Every layer follows mode 0, whether or not it is listed.
        change.follows = mode == 0 || layer.hasMode(mode);
        if (layer.hasState()) {
            ZUtils::Ptr<State> state;
            layer.getState(state.put());
            change.transition = layer.findTransition(state.get(), mode);
            // A found transition refuses if it is a fail transition. Without one, a started layer
            // refuses a nonzero mode it follows, while a layer that does not follow the mode is
            // simply left alone.
            if (change.transition ? change.transition->isFail() : mode != 0 && change.follows)
                failed = true;
        }
    }
    if (!failed) {
        for (size_t i = layers_.size(); i-- > 0;) {
            ModeChange& change = modeChanges[i];
            if (change.follows)
                layers_[i]->setMode(mode);
            // A refusal here cancels just this layer's transition; a mode already set on it stays.
            if (change.transition &&
                ZUtils::failed(layers_[i]->takeModeTransition(change.transition.get(), change.follows)))
                change.transition = nullptr;
        }
    }
    notify([&](MachineExecutionListener* listener) { listener->modeChanged(this, mode, failed ? 0 : 1); });
    if (!failed) {
        for (size_t i = layers_.size(); i-- > 0;) {
            // A layer already in its loop, such as one executing a mode action, takes the selected
            // transition there and must not be entered twice.
            if (modeChanges[i].transition && !layers_[i]->isRunning())
                layers_[i]->run();
        }
    }
    return failed ? ZUtils::kFailure : ZUtils::kSuccess;
}

} // namespace ZAnimation
