// Builds a machine's layers from ZAM text. Machine blocks, states and bindings are made
// as they are met; the actions and transitions of every state follow once all states
// of all layers exist, so that elements may name states and machine blocks that come
// later in the text.
#include <map>
#include <string>
#include <vector>

#include "MachineImpl.h"
#include "ZAMParser.h"
#include "zanimation/MachineActions.h"
#include "zanimation/ZAM.h"
#include "zio/Streams.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZAnimation {

namespace {

// The text of a read stream, in blocks.
class StreamInput final : public ZAMInput {
public:
    // The stream is borrowed, so it must outlive the parse.
    explicit StreamInput(ZIO::ReadStream* stream) : stream_(stream) {}
    uint32_t read(char* buffer, uint32_t size) override
    {
        uint32_t count = 0;
        if (!stream_ || ZUtils::failed(stream_->read(buffer, size, &count, true)))
            return 0;
        return count;
    }

private:
    ZIO::ReadStream* stream_;
};

// Turns the syntax tree into layers, states, actions and transitions in two passes. The first pass
// makes the layers and states and keeps pointers to the state definitions; the second follows
// those pointers, so the tree must outlive the builder.
class ZAMBuilder {
public:
    ZAMBuilder(Machine* machine, ZAMReporter* reporter) : reporter_(reporter), machine_(machine) {}

    void build(const MultiNode& file)
    {
        for (const auto& child : file.children) {
            if (child->kind == kZAMMachine)
                machineBlock(static_cast<const DefNode&>(*child));
        }
        if (layers_.empty()) {
            report("no machine defined in the file", 0);
            return;
        }
        // No layer or state is added from here on, so the references into layers_ and its maps
        // stay good while resolveState() looks up names across layers.
        for (size_t number = 0; number < layers_.size(); ++number) {
            for (const auto& [name, entry] : layers_[number].states)
                resolveState(number, entry);
        }
    }

private:
    struct StateEntry {
        ZUtils::Ptr<State> state;
        const StateDefNode* definition;
    };
    struct LayerRecord {
        ZUtils::Ptr<Layer> layer;
        std::map<std::string, StateEntry> states;
    };

    // Without a reporter the message is dropped. Reporting does not stop the build: the caller
    // skips the bad part and goes on.
    void report(const std::string& message, uint32_t line)
    {
        if (reporter_)
            reporter_->error(message.c_str(), line);
    }

    // The symbol of an event or mode name; "default" is 0.
    uint32_t eventOf(const std::string& name)
    {
        return name == "default" ? kDefaultEvent : symbols_->intern(name.c_str());
    }

    // Makes one layer and fills it from the block. A machine nested in the block recurses here and
    // gets a layer of its own in the same list: A holding B gives A number 0 and B number 1.
    void machineBlock(const DefNode& block)
    {
        LayerRecord record;
        machine_->createLayer(record.layer.put());
        if (!record.layer)
            return;
        size_t number = layers_.size();
        layers_.push_back(std::move(record));
        // push_back() in a nested call can move the records, so the record is reached by number.
        // The layer object itself does not move, which keeps this plain pointer good.
        Layer* layer = layers_[number].layer.get();
        // A repeated name still gets its layer and states, but the layer stays unnamed and
        // branches to that name go to the first machine.
        if (machineNames_.count(block.name)) {
            report("multiple machine definition with the same name " + block.name, block.line);
        } else if (!block.name.empty()) {
            machineNames_[block.name] = number;
            layer->setName(block.name.c_str());
        }
        // Kept until the loop ends, since the start state may be defined further down. When the
        // start or speed statement is repeated, the last one counts.
        std::string start;
        float speed = 1.0f;
        for (const auto& statement : block.children) {
            switch (statement->kind) {
            case kZAMModes:
            case kZAMFailures: {
                const auto& ids = static_cast<const ModesNode&>(*statement);
                bool modes = statement->kind == kZAMModes;
                auto add = [&](uint32_t id) { modes ? layer->addMode(id) : layer->addFailure(id); };
                for (const std::string& name : ids.names) {
                    // The name "default" and symbol 0 are left out here; ids given by index are
                    // added as they stand.
                    uint32_t id = name == "default" ? 0 : symbols_->intern(name.c_str());
                    if (id != 0)
                        add(id);
                }
                for (uint32_t index : ids.indices)
                    add(index);
                break;
            }
            case kZAMState:
                stateBlock(number, static_cast<const StateDefNode&>(*statement));
                break;
            case kZAMMachine:
                machineBlock(static_cast<const DefNode&>(*statement));
                break;
            case kZAMBinding: {
                const auto& binding = static_cast<const DefNode&>(*statement);
                if (!binding.children.empty())
                    layer->setBinding(bindingNode(*binding.children.front()).get());
                break;
            }
            case kZAMStart:
                start = static_cast<const StringNode&>(*statement).text;
                break;
            case kZAMSpeed:
                speed = static_cast<const FloatNode&>(*statement).value;
                break;
            default:
                break;
            }
        }
        // Fetched after the loop, as nested machines may have moved the records. A start name that
        // matches no state sets no start state.
        auto& states = layers_[number].states;
        auto found = states.find(start);
        if (!start.empty() && found != states.end())
            layer->setStartState(found->second.state.get());
        layer->setSpeed(speed);
    }

    void stateBlock(size_t number, const StateDefNode& block)
    {
        std::string name = block.name;
        // An unnamed state takes the name of the first animation its first sequence plays: 2 *
        // walk + run makes it walk. Events, branches and other elements are passed over.
        if (name.empty()) {
            if (const SequenceNode* sequence = firstSequence(block)) {
                for (const auto& element : sequence->children) {
                    if (element->kind == kZAMPlay &&
                        !static_cast<const PlayAnimationNode&>(*element).animation.empty()) {
                        name = static_cast<const PlayAnimationNode&>(*element).animation;
                        break;
                    }
                }
            }
        }
        if (name.empty()) {
            report("cannot guess a name for the state", block.line);
            return;
        }
        auto& states = layers_[number].states;
        // Names are unique within one layer; the first definition stays and the later one is
        // dropped whole.
        if (states.count(name)) {
            report("multiple state definition with the same name " + name, block.line);
            return;
        }
        CState state;
        if (!state)
            return;
        state->setName(name.c_str());
        layers_[number].layer->addState(state.get());
        states[name] = StateEntry{state, &block};
        // The base is looked up at once, not in the second pass, so a state defined further down
        // is not found. The state itself stays, without a base.
        if (!block.baseName.empty()) {
            auto base = states.find(block.baseName);
            if (base != states.end())
                state->setBase(base->second.state.get());
            else
                report("cannot find state " + block.baseName, block.line);
        }
    }

    // Later sequences of the same state are ignored. Null means the state has none.
    static const SequenceNode* firstSequence(const StateDefNode& block)
    {
        for (const auto& statement : block.children) {
            if (statement->kind == kZAMSequence)
                return static_cast<const SequenceNode*>(statement.get());
        }
        return nullptr;
    }

    // Builds the index tree by recursion: a - b + c becomes a plus node over a minus node and c. A
    // node that cannot be made gives null, which its parent passes on as the operand.
    ZUtils::Ptr<IndexNode> bindingNode(const ZAMNode& node)
    {
        if (node.kind == kZAMBindingOperator) {
            const auto& op = static_cast<const OpNode&>(node);
            COperatorIndexNode combined;
            if (!combined || op.children.size() != 2)
                return nullptr;
            combined->setOperator(op.op == '-' ? OperatorIndexNode::kMinus : OperatorIndexNode::kPlus);
            combined->setOperand(0, bindingNode(*op.children[0]).get());
            combined->setOperand(1, bindingNode(*op.children[1]).get());
            return combined;
        }
        const auto& named = static_cast<const BindingDefNode&>(node);
        if (named.name == "all" || named.name == "root")
            return CCompleteIndexNode();
        CMarkupIndexNode markup;
        if (!markup)
            return nullptr;
        markup->setName(named.name.c_str());
        markup->setFlags(named.bracketed ? MarkupIndexNode::kBracketed : 0);
        if (reporter_)
            reporter_->markupUsed(named.name.c_str());
        return markup;
    }

    // Second pass for one state. Without a sequence setActions() is not called at all; an empty
    // sequence calls it with a count of 0.
    void resolveState(size_t number, const StateEntry& entry)
    {
        if (const SequenceNode* sequence = firstSequence(*entry.definition)) {
            std::vector<ZUtils::Ptr<Action>> actions = elements(number, *sequence, false);
            std::vector<Action*> raw;
            for (const auto& action : actions)
                raw.push_back(action.get());
            entry.state->setActions(static_cast<uint32_t>(raw.size()), raw.data());
        }
        for (const auto& statement : entry.definition->children) {
            // Unlike sequences, all transition blocks of a state count, in text order.
            if (statement->kind != kZAMTransitions)
                continue;
            for (const auto& line : static_cast<const MultiNode&>(*statement).children)
                transitionLine(number, entry.state.get(), static_cast<const MultiNode&>(*line));
        }
    }

    // An element that yields no action is skipped, so the result can be shorter than the sequence.
    std::vector<ZUtils::Ptr<Action>> elements(size_t number, const SequenceNode& sequence, bool inTarget)
    {
        std::vector<ZUtils::Ptr<Action>> actions;
        for (const auto& element : sequence.children) {
            if (ZUtils::Ptr<Action> action = this->action(number, *element, inTarget))
                actions.push_back(std::move(action));
        }
        return actions;
    }

    State* stateNamed(size_t number, const std::string& name)
    {
        auto found = layers_[number].states.find(name);
        return found == layers_[number].states.end() ? nullptr : found->second.state.get();
    }

    ZUtils::Ptr<Action> changeTo(State* state)
    {
        CTransitionAction change;
        if (change)
            change->setState(state);
        return change;
    }

    // Makes the action for one element, or null if it has to be left out. inTarget is true for the
    // sequence behind a transition's colon and false for a state's own.
    ZUtils::Ptr<Action> action(size_t number, const ZAMNode& element, bool inTarget)
    {
        switch (element.kind) {
        case kZAMPlay: {
            const auto& play = static_cast<const PlayAnimationNode&>(element);
            if (play.animation.empty()) {
                report("cannot find animation", element.line);
                return nullptr;
            }
            // In a transition target, a name that is both a state and an animation means the
            // state. In a state's own sequence it stays an animation, since a state named after
            // its animation would otherwise change to itself instead of playing.
            if (State* state = inTarget ? stateNamed(number, play.animation) : nullptr)
                return changeTo(state);
            CPlayAction action;
            if (action) {
                action->setAnimation(symbols_->intern(play.animation.c_str()));
                action->setSpeed(play.speed);
            }
            return action;
        }
        case kZAMChangeState: {
            const std::string& name = static_cast<const StringNode&>(element).text;
            if (State* state = stateNamed(number, name))
                return changeTo(state);
            report("cannot find animation " + name, element.line);
            return nullptr;
        }
        case kZAMEvent: {
            ZMessage::CMessage message;
            if (message) {
                message->setType(eventOf(static_cast<const StringNode&>(element).text));
                message->setInterfaceId(kAnimationEventInterface);
            }
            CEventAction action;
            if (action)
                action->setMessage(message.get());
            return action;
        }
        case kZAMTransitionElement: {
            CModeAction action;
            if (action)
                action->setMode(eventOf(static_cast<const StringNode&>(element).text));
            return action;
        }
        case kZAMBranch: {
            const auto& branch = static_cast<const BranchNode&>(element);
            auto machine = machineNames_.find(branch.machine);
            if (machine == machineNames_.end()) {
                report("cannot find machine " + branch.machine, element.line);
                return nullptr;
            }
            CBranchAction action;
            if (!action)
                return nullptr;
            action->setLayer(layers_[machine->second].layer.get());
            action->setBlendTime(branch.blendTime);
            if (!branch.state.empty()) {
                // The state belongs to the branch's machine, so that layer is searched, not this
                // one. An unknown state is reported and the branch is kept without it.
                if (State* state = stateNamed(machine->second, branch.state))
                    action->setState(state);
                else
                    report("cannot find state " + branch.state, element.line);
            }
            return action;
        }
        case kZAMMerge:
            return CMergeAction();
        default:
            return nullptr;
        }
    }

    // Makes one transition per event of the line: a, b[2] : walk gives two, with weights 1 and 2.
    // They share the same action objects, which are therefore made once, before the loop.
    void transitionLine(size_t number, State* state, const MultiNode& line)
    {
        if (line.children.size() != 2)
            return;
        const ZAMNode& target = *line.children[1];
        std::vector<ZUtils::Ptr<Action>> actions;
        bool hasTime = false;
        float time = 0.0f;
        // A fail target is a plain node with no sequence, so it must not reach the cast below; its
        // transitions get no actions and no time.
        bool fail = target.kind == kZAMFail;
        if (!fail) {
            const auto& sequence = static_cast<const SequenceNode&>(target);
            actions = elements(number, sequence, true);
            // A time is passed on only with at least one action; an empty sequence gives null.
            hasTime = !actions.empty() && sequence.hasTime;
            time = sequence.time;
        }
        std::vector<Action*> raw;
        for (const auto& action : actions)
            raw.push_back(action.get());
        for (const auto& spec : static_cast<const MultiNode&>(*line.children[0]).children) {
            const auto& event = static_cast<const WeightedMode&>(*spec);
            CTransition transition;
            if (!transition)
                continue;
            transition->setEvent(eventOf(event.event));
            transition->setActions(static_cast<uint32_t>(raw.size()), raw.data());
            transition->setTime(hasTime ? &time : nullptr);
            transition->setFail(fail);
            transition->setWeight(event.weight);
            state->addTransition(transition.get());
        }
    }

    ZUtils::Ptr<ZAMReporter> reporter_;
    Machine* machine_;
    ZUtils::CSymbolManager symbols_;
    // First machine of each name, whatever its nesting, to its index in layers_.
    std::map<std::string, size_t> machineNames_;
    std::vector<LayerRecord> layers_;
};

} // namespace

// Replaces the machine's layers by those of the text. The old layers go before parsing, so a
// syntax error leaves the machine without them. Errors found while building are reported, but the
// result is still success.
ZUtils::Result MachineImpl::readZAM(ZIO::ReadStream* text, ZAMReporter* reporter)
{
    dropLayers();
    ZUtils::Ptr<ZAMReporter> held(reporter);
    StreamInput input(text);
    std::unique_ptr<MultiNode> file = parseZAM(input, reporter);
    if (!file) {
        static constinit ZUtils::LogSite site{ZUtils::kLogError, "animation", "animation/sdk/factory", 968};
        if (site.enabled())
            site.write("cannot parse ZAM, incorrect format");
        return ZUtils::kFailure;
    }
    // The builder points into file, which is declared earlier and so destroyed later.
    ZAMBuilder builder(static_cast<Machine*>(this), reporter);
    builder.build(*file);
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
