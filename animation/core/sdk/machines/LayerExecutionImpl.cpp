/*
 * Drives one layer of a running machine by working through lists of actions. State changes and
 * mode transitions are first recorded in members, and run() then consumes them: it loads the
 * actions of a state or transition and executes them in order. An action that plays an animation
 * ends the pass by clearing running_, and the animator's end event starts the next pass where the
 * list stopped. List 0 survives between passes, while list 1 serves a single interlude.
 */
#include <algorithm>
#include <cmath>

#include "MachineExecutionImpl.h"
#include "OutArguments.h"

namespace ZAnimation {

namespace {

// Transitions one processing pass may take without an animation in between.
constexpr int kMaxTransitionsPerPass = 4;

} // namespace

// A missing layer gives speed 1.0; a missing animator leaves an execution whose play() and
// setSpeed() fail.
LayerExecutionImpl::LayerExecutionImpl(MachineExecutionImpl* owner, Layer* layer)
    : owner_(owner), layer_(layer), controller_(ZUtils::make<AttributeController>(this))
{
    animator_ = CAnimator();
    if (animator_) {
        animator_->setTimeScale(layer ? layer->getSpeed() : 1.0f);
        animator_->addListener(static_cast<AnimatorListener*>(this));
        animator_->setAnimating(controller_.get());
    }
    tweener_ = CStaticAnimationTweener();
}

LayerExecutionImpl::~LayerExecutionImpl()
{
    lists_[0].clear();
    lists_[1].clear();
    if (animator_) {
        // Unregistering comes before stop(), so an event raised by stopping can't reach run() on
        // an object under destruction.
        animator_->removeListener(static_cast<AnimatorListener*>(this));
        animator_->stop();
    }
    // The controller is counted and may outlive this object, so its plain back pointer has to be
    // cleared.
    controller_->detach();
}

// With both lists, the selection and the pending change gone, a later end event makes run() stop
// at once.
void LayerExecutionImpl::detach()
{
    owner_ = nullptr;
    lists_[0].clear();
    lists_[1].clear();
    selected_ = nullptr;
    changePending_ = false;
}

ZUtils::Result LayerExecutionImpl::getMachineExecution(MachineExecution** out)
{
    return handOut<MachineExecution>(owner_, out);
}

ZUtils::Result LayerExecutionImpl::getLayer(Layer** out)
{
    return handOut(layer_.get(), out);
}
ZUtils::Result LayerExecutionImpl::getState(State** out)
{
    return handOut(current_.get(), out);
}
ZUtils::Result LayerExecutionImpl::getLastTransition(Transition** out)
{
    return handOut(last_.get(), out);
}

ZUtils::Result LayerExecutionImpl::changeState(State* state)
{
    if (state == current_.get() && !running_)
        return ZUtils::kSuccess;
    pending_ = state;
    // A flag of its own is needed because a null pending_ is a valid request: it stops the layer.
    changePending_ = true;
    if (running_) {
        // The rest of the active list is dropped, and the run() already on the stack enters the
        // new state on its next turn.
        lists_[active_].clear();
        return ZUtils::kSuccess;
    }
    run();
    return ZUtils::kSuccess;
}

ZUtils::Result LayerExecutionImpl::setMode(uint32_t mode)
{
    mode_ = mode;
    notify("mode");
    return ZUtils::kSuccess;
}

float LayerExecutionImpl::getSpeed()
{
    return animator_ ? animator_->getTimeScale() : 0.0f;
}

ZUtils::Result LayerExecutionImpl::setSpeed(float speed)
{
    return animator_ ? animator_->setTimeScale(speed) : ZUtils::kFailure;
}

ZUtils::Result LayerExecutionImpl::play(Animation* animation, float speed)
{
    // Ends the current pass of run(); the actions left in list 0 wait for the animation's end.
    running_ = false;
    if (!animator_)
        return ZUtils::kFailure;
    Animation* played = animation;
    if (blendTime_ > 0.001f && tweener_) {
        // A reversed animation gets 1.0 as its third argument, a forward one 0.0, while the
        // tweener itself runs forward. Speed -1.5 with a blend time of 0.25 gives
        // setNext(animation, -1.5, 1.0), and the tweener is played at 1.5.
        tweener_->setNext(animation, speed, speed < 0.0f ? 1.0f : 0.0f);
        tweener_->setDuration(blendTime_);
        played = tweener_.get();
        speed = std::fabs(speed);
    }
    return animator_->play(played, speed);
}

// Refused while the layer has a state. A null state means the layer's start state. The blend time
// is stored before changeState() because that call may run the first play action.
ZUtils::Result LayerExecutionImpl::start(float blendTime, State* state)
{
    if (current_)
        return ZUtils::kFailure;
    blendTime_ = blendTime;
    ZUtils::Ptr<State> first(state);
    if (!first && layer_)
        layer_->getStartState(first.put());
    changeState(first.get());
    return ZUtils::kSuccess;
}

void LayerExecutionImpl::animatorStateChanged(Animator*, uint32_t event)
{
    if (event == kAnimationEnd && !running_)
        run();
}

bool LayerExecutionImpl::hasMode(uint32_t mode)
{
    for (uint32_t i = 0; layer_ && i < layer_->getModeCount(); ++i) {
        if (layer_->getMode(i) == mode)
            return true;
    }
    return false;
}

bool LayerExecutionImpl::hasFailure(uint32_t mode)
{
    for (uint32_t i = 0; layer_ && i < layer_->getFailureCount(); ++i) {
        if (layer_->getFailure(i) == mode)
            return true;
    }
    return false;
}

// Tries the state's own transition for the mode, then its default one if the layer lists the mode,
// then the bases for the mode alone. A state's default transition therefore wins over a base's
// transition for the exact mode.
ZUtils::Ptr<Transition> LayerExecutionImpl::findTransition(State* state, uint32_t mode)
{
    if (!state)
        return nullptr;
    ZUtils::Ptr<Transition> found;
    state->pickTransition(mode, found.put());
    if (found)
        return found;
    if (mode != kDefaultEvent && hasMode(mode)) {
        state->pickTransition(kDefaultEvent, found.put());
        if (found)
            return found;
    }
    // Bases nearest first; a chain that loops back is walked once.
    std::vector<State*> visited{state};
    ZUtils::Ptr<State> base;
    state->getBase(base.put());
    while (base && std::find(visited.begin(), visited.end(), base.get()) == visited.end()) {
        visited.push_back(base.get());
        base->pickTransition(mode, found.put());
        if (found)
            return found;
        ZUtils::Ptr<State> next;
        base->getBase(next.put());
        base = std::move(next);
    }
    return nullptr;
}

// A layer that follows the mode continues in list 0, where a transition without a time can't
// interrupt actions still loaded. For a mode it does not follow, the transition runs in list 1 and
// list 0 keeps its place.
ZUtils::Result LayerExecutionImpl::takeModeTransition(Transition* transition, bool follows)
{
    if (transition->isFail())
        return ZUtils::kFailure;
    if (!follows) {
        active_ = 1;
    } else {
        float time = 0.0f;
        if (!lists_[0].empty() && transition->getTime(&time) != ZUtils::kSuccess)
            return ZUtils::kFailure;
        active_ = 0;
    }
    selected_ = transition;
    return ZUtils::kSuccess;
}

template <class Owner>
void LayerExecutionImpl::load(Owner* owner)
{
    ActionList& list = lists_[active_];
    list.clear();
    uint32_t count = 0;
    if (ZUtils::failed(owner->getActions(&count, nullptr)) || count == 0)
        return;
    std::vector<Action*> raw(count, nullptr);
    if (ZUtils::failed(owner->getActions(&count, raw.data())))
        count = 0;
    for (uint32_t i = 0; i < count; ++i) {
        list.actions.emplace_back(raw[i]);
        // The list took its own reference, so the one getActions handed over is given back.
        raw[i]->release();
    }
}

void LayerExecutionImpl::notify(const char* what)
{
    if (owner_)
        owner_->notifyLayerChanged(this, what);
}

void LayerExecutionImpl::run()
{
    if (!layer_) {
        running_ = false;
        return;
    }
    running_ = true;
    // An action or listener may drop the last outside reference during the loop.
    ZUtils::Ptr<LayerExecution> hold(this);
    int transitions = 0;
    while (running_) {
        ActionList& list = lists_[active_];
        if (changePending_) {
            ZUtils::Ptr<State> previous = std::move(current_);
            current_ = pending_;
            // Slots go to started layers, so they are shared out again when this layer starts or
            // stops, not when it moves between two states.
            if ((!current_ || !previous) && owner_)
                owner_->assignAttributes();
            if (current_) {
                selected_ = findTransition(current_.get(), mode_);
                float time = 0.0f;
                // A transition with a time is taken at once and the state's actions are skipped.
                // Otherwise they run first, and the transition is looked up again when the list is
                // used up.
                if (!selected_ || selected_->getTime(&time) != ZUtils::kSuccess) {
                    load(current_.get());
                    selected_ = nullptr;
                }
            } else {
                // A stopped layer runs nothing of its former state.
                list.clear();
                selected_ = nullptr;
            }
            pending_ = nullptr;
            changePending_ = false;
            notify("state");
        } else if (selected_) {
            // Stops transitions that lead to one another without playing anything: the fifth in a
            // pass is dropped and the list cleared, which ends the loop.
            if (++transitions <= kMaxTransitionsPerPass) {
                float time = 0.0f;
                blendTime_ = selected_->getTime(&time) == ZUtils::kSuccess ? time : 0.0f;
                load(selected_.get());
                // Moving empties selected_, so the next turn executes the loaded actions instead
                // of taking the transition again.
                last_ = std::move(selected_);
                notify("transition");
            } else {
                selected_ = nullptr;
                list.clear();
                notify("transitionOverflow");
            }
        } else if (list.empty()) {
            break;
        } else if (list.next < list.actions.size()) {
            // The action may call changeState(), which clears this list; the local reference keeps
            // it alive until it returns.
            ZUtils::Ptr<Action> action = list.actions[list.next++];
            action->execute(this);
        } else {
            list.clear();
            if (active_ == 0)
                selected_ = findTransition(current_.get(), mode_);
        }
    }
    // An animation started from list 1 drops the actions behind it, and the next end event resumes
    // list 0.
    if (active_ == 1) {
        if (!running_)
            lists_[1].clear();
        active_ = 0;
    }
    blendTime_ = 0.0f;
    running_ = false;
}

} // namespace ZAnimation
