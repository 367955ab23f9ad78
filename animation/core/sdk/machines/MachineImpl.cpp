/*
 * Owns the layers of an animation machine and clears pointers to parts that are removed. The
 * machine holds references to its layers, while a layer points back with a plain pointer that
 * dropLayers resets. Removing a state or a layer walks the remaining graph with visitLayer to
 * clear the actions that name it. Saving writes the machine as text in persist; loading takes two
 * steps, persist to keep the text and then onLoaded to parse it, with sLoading set from one to the
 * other.
 */
#include "MachineImpl.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "MachineExecutionImpl.h"
#include "MarkModified.h"
#include "OutArguments.h"
#include "zanimation/MachineActions.h"
#include "zio/MemoryStream.h"
#include "zio/StoredCount.h"
#include "zio/StoredVersion.h"
#include "zio/Streams.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/LogSite.h"

namespace ZAnimation {

namespace {

// Set while a stored machine is read and loaded: building its layers then marks
// nothing modified.
bool sLoading = false;

// Adding an id twice changes nothing, so removeFirst has at most one entry to erase.
void addOnce(std::vector<uint32_t>& ids, uint32_t id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

void removeFirst(std::vector<uint32_t>& ids, uint32_t id)
{
    auto found = std::find(ids.begin(), ids.end(), id);
    if (found != ids.end())
        ids.erase(found);
}

// Asks for the count first, then for the actions. Each raw pointer arrives with a reference for
// the caller; the smart pointer takes its own, so the raw one is released at once. A failed or
// zero count gives an empty list.
template <class Owner>
std::vector<ZUtils::Ptr<Action>> actionsOf(Owner* owner)
{
    uint32_t count = 0;
    if (ZUtils::failed(owner->getActions(&count, nullptr)) || count == 0)
        return {};
    std::vector<Action*> raw(count, nullptr);
    owner->getActions(&count, raw.data());
    std::vector<ZUtils::Ptr<Action>> actions;
    for (uint32_t i = 0; i < count; ++i) {
        actions.emplace_back(raw[i]);
        raw[i]->release();
    }
    return actions;
}

// Calls `visit` with every state of the layer and every action of its states and of
// their transitions.
void visitLayer(const std::vector<ZUtils::Ptr<State>>& states, const std::function<void(State*)>& visitState,
                const std::function<void(Action*)>& visit)
{
    for (const auto& state : states) {
        visitState(state.get());
        for (const auto& action : actionsOf(state.get()))
            visit(action.get());
        uint32_t count = 0;
        state->getTransitions(&count, nullptr);
        std::vector<Transition*> transitions(count, nullptr);
        state->getTransitions(&count, transitions.data());
        for (uint32_t i = 0; i < count; ++i) {
            for (const auto& action : actionsOf(transitions[i]))
                visit(action.get());
            transitions[i]->release();
        }
    }
}

// Clears a change-of-state target or a branch state that names `removed`.
void forgetState(Action* action, State* removed)
{
    ZUtils::Ptr<State> named;
    ZUtils::Ptr<TransitionAction> change;
    if (ZUtils::succeeded(change.query(action))) {
        change->getState(named.put());
        if (named.get() == removed)
            change->setState(nullptr);
        return;
    }
    ZUtils::Ptr<BranchAction> branch;
    if (ZUtils::succeeded(branch.query(action))) {
        branch->getState(named.put());
        if (named.get() == removed)
            branch->setState(nullptr);
    }
}

} // namespace

ZUtils::Result LayerImpl::getMachine(Machine** out)
{
    // The type is spelled out because machine_ is a MachineImpl* and out a Machine**, from which
    // the template cannot deduce one type. After detach the caller gets null.
    return handOut<Machine>(machine_, out);
}

ZUtils::Result LayerImpl::setName(const char* name)
{
    name_ = name ? name : "";
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::getState(uint32_t index, State** out)
{
    return handOut(states_[index].get(), out);
}
ZUtils::Result LayerImpl::getBinding(IndexNode** out)
{
    return handOut(binding_.get(), out);
}

ZUtils::Result LayerImpl::setBinding(IndexNode* binding)
{
    binding_ = binding;
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::getStartState(State** out)
{
    return handOut(start_.get(), out);
}

ZUtils::Result LayerImpl::setStartState(State* state)
{
    start_ = state;
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::setSpeed(float speed)
{
    speed_ = speed;
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::addState(State* state)
{
    // Null and a state already held are ignored with success, so a state is in the layer at most
    // once and removeState has one entry to erase.
    if (state &&
        std::none_of(states_.begin(), states_.end(), [state](const auto& held) { return held.get() == state; }))
        states_.emplace_back(state);
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::removeState(State* state)
{
    auto found =
        std::find_if(states_.begin(), states_.end(), [state](const auto& held) { return held.get() == state; });
    if (found == states_.end())
        return ZUtils::kSuccess;
    // The erase may drop the last reference, yet the address of the state is still compared below;
    // `keep` holds it alive until the return.
    ZUtils::Ptr<State> keep(state);
    states_.erase(found);
    // The states of every layer: branch actions name the states of other layers, and
    // no action may keep pointing at a state that may go away.
    std::vector<LayerImpl*> layers{this};
    if (machine_)
        layers = machine_->layerImpls();
    // Base links are cleared along with action targets, since StateImpl::setBase keeps a plain
    // pointer without a reference. The removed state has already left states_, so its own actions
    // and transitions are not visited.
    for (LayerImpl* layer : layers) {
        visitLayer(
            layer->states_,
            [state](State* kept) {
                ZUtils::Ptr<State> base;
                kept->getBase(base.put());
                if (base.get() == state)
                    kept->setBase(nullptr);
            },
            [state](Action* action) { forgetState(action, state); });
    }
    return ZUtils::kSuccess;
}

void LayerImpl::forgetLayer(Layer* removed)
{
    visitLayer(
        states_, [](State*) {},
        [removed](Action* action) {
            ZUtils::Ptr<BranchAction> branch;
            ZUtils::Ptr<Layer> named;
            if (ZUtils::succeeded(branch.query(action)) && ZUtils::succeeded(branch->getLayer(named.put())) &&
                named.get() == removed) {
                // Layer and state are cleared together, so that the branch does not keep a state
                // for a layer it no longer names.
                branch->setLayer(nullptr);
                branch->setState(nullptr);
            }
        });
}

ZUtils::Result LayerImpl::addMode(uint32_t mode)
{
    addOnce(modes_, mode);
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::addFailure(uint32_t failure)
{
    addOnce(failures_, failure);
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::removeMode(uint32_t mode)
{
    removeFirst(modes_, mode);
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::removeFailure(uint32_t failure)
{
    removeFirst(failures_, failure);
    return ZUtils::kSuccess;
}

ZUtils::Result LayerImpl::remove()
{
    if (machine_)
        machine_->removeLayer(this);
    return ZUtils::kSuccess;
}

MachineImpl::~MachineImpl()
{
    dropLayers();
}

void MachineImpl::dropLayers()
{
    // Detaching comes before the clear: a layer that a caller still holds outlives the list and
    // would otherwise point at a destroyed machine.
    for (LayerImpl* layer : layerImpls())
        layer->detach();
    layers_.clear();
}

std::vector<LayerImpl*> MachineImpl::layerImpls() const
{
    std::vector<LayerImpl*> layers;
    // The pointers are borrowed from layers_ and carry no reference. The cast relies on each entry
    // being a LayerImpl, which is what createLayer makes.
    for (const auto& layer : layers_)
        layers.push_back(static_cast<LayerImpl*>(layer.get()));
    return layers;
}

ZUtils::Result MachineImpl::getLayers(uint32_t* count, Layer* layers[])
{
    std::vector<Layer*> items;
    for (const auto& layer : layers_)
        items.push_back(layer.get());
    return copyOut(items, count, layers);
}

ZUtils::Result MachineImpl::createLayer(Layer** out)
{
    // The list takes its own reference, then detach passes the local one to the caller. With a
    // null `out` the local reference ends on return and the list keeps the layer alive.
    auto layer = ZUtils::make<LayerImpl>(this);
    layers_.emplace_back(layer.get());
    if (out)
        *out = layer.detach();
    changed();
    return ZUtils::kSuccess;
}

void MachineImpl::removeLayer(Layer* layer)
{
    auto found =
        std::find_if(layers_.begin(), layers_.end(), [layer](const auto& held) { return held.get() == layer; });
    if (found == layers_.end())
        return;
    // The list may hold the last reference, and forgetLayer still compares this pointer after the
    // erase.
    ZUtils::Ptr<Layer> keep(layer);
    layers_.erase(found);
    // Branch actions do not hold the layers they start.
    for (LayerImpl* kept : layerImpls())
        kept->forgetLayer(layer);
    changed();
}

void MachineImpl::changed()
{
    if (!sLoading)
        markModified(static_cast<Machine*>(this));
}

ZUtils::Result MachineImpl::createExecution(ZShell::AttributeProvider* target, ZShell::ObjectSet* animations,
                                            MachineExecution** out)
{
    *out = ZUtils::make<MachineExecutionImpl>(static_cast<Machine*>(this), target, animations).detach();
    return ZUtils::kSuccess;
}

ZUtils::Result MachineImpl::persist(ZIO::Codec* codec, uint32_t version)
{
    if (version != kVersion)
        return ZIO::refuseStoredVersion();
    ZUtils::Result result;
    if (!codec->isReading()) {
        ZIO::CDataStream text;
        ZUtils::Ptr<ZIO::WriteStream> out;
        // Without a stream `result` has not been assigned yet, so the error is taken from
        // lastError.
        if (!text || ZUtils::failed(result = out.query(text.get())))
            return text ? result : ZUtils::lastError();
        if (ZUtils::failed(result = writeZAM(out.get())))
            return result;
        uint32_t written = 0;
        // The terminating zero is written and counted as part of the text: 5 characters are stored
        // with a zamsize of 6.
        out->write("", 1, &written, true);
        size_t size = text->available();
        if (ZUtils::failed(result = codec->codeSizeT("zamsize", &size)) || size == 0)
            return result;
        return codec->codeString("zam", static_cast<uint32_t>(size), reinterpret_cast<char*>(text->data()));
    }
    // A failed read leaves no flag set: later machines must still mark their changes.
    sLoading = true;
    storedText_.clear();
    size_t size = 0;
    if (ZUtils::failed(result = ZIO::codeStoredCount(codec, "zamsize", size))) {
        sLoading = false;
        return result;
    }
    // No string follows a size of zero. sLoading stays set here, as after a good read, until
    // onLoaded clears it.
    if (size == 0)
        return ZUtils::kSuccess;
    // One spare zero byte is added for the read and removed afterwards: a zamsize of 6 gives a
    // buffer of 7 bytes, then 6, the last being the stored terminator.
    storedText_.assign(size + 1, '\0');
    result = codec->codeString("zam", static_cast<uint32_t>(size), storedText_.data());
    if (ZUtils::failed(result)) {
        storedText_.clear();
        sLoading = false;
    } else {
        storedText_.pop_back();
    }
    return result;
}

// Second step of loading: parses the text kept by persist, then drops it. It must follow a read
// even when the text is empty, because it sets sLoading back to false.
ZUtils::Result MachineImpl::onLoaded()
{
    ZIO::CDataStream text;
    ZUtils::Ptr<ZIO::ReadStream> in;
    ZUtils::Ptr<ZIO::WriteStream> out;
    if (text && ZUtils::succeeded(in.query(text.get())) && ZUtils::succeeded(out.query(text.get()))) {
        text->setCapacity(static_cast<uint32_t>(storedText_.size()));
        uint32_t written = 0;
        if (!storedText_.empty())
            out->write(storedText_.data(), static_cast<uint32_t>(storedText_.size()), &written, true);
        text->close();
        readZAM(in.get(), nullptr);
    }
    storedText_.clear();
    // Reset after readZAM and not before, since createLayer calls changed.
    sLoading = false;
    return ZUtils::kSuccess;
}

namespace {

const ZUtils::FactoryRegistration<ZUtils::AggregatableFactoryImpl<MachineImpl>> sMachine(CMachine::kCLSID,
                                                                                         "ZAnimation::CMachine",
                                                                                         "AnimationMachine",
                                                                                         "zanimation");

} // namespace

} // namespace ZAnimation
