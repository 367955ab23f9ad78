// Prints a machine as ZAM text: each layer as a machine block (the next layer's block
// opens inside the previous one, so the blocks read back in the same order), with
// every name quoted and nameless layers and states named by tokens of their own.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "IndexNodes.h"
#include "MachineImpl.h"
#include "zanimation/MachineActions.h"
#include "zio/Streams.h"
#include "zutils/LogSite.h"
#include "zutils/Symbol.h"

namespace ZAnimation {

namespace {

// Asks twice: first with no array for the count, then with an array of that size. A failure of
// either call gives an empty list, which callers treat like an object that has no items. The
// release gives back the reference that came with each raw pointer, once a Ptr holds the object.
template <class Owner, class Item>
std::vector<ZUtils::Ptr<Item>> listOf(Owner* owner, ZUtils::Result (Owner::*get)(uint32_t*, Item**))
{
    uint32_t count = 0;
    if (ZUtils::failed((owner->*get)(&count, nullptr)) || count == 0)
        return {};
    std::vector<Item*> raw(count, nullptr);
    if (ZUtils::failed((owner->*get)(&count, raw.data())))
        return {};
    std::vector<ZUtils::Ptr<Item>> items;
    for (uint32_t i = 0; i < count; ++i) {
        items.emplace_back(raw[i]);
        raw[i]->release();
    }
    return items;
}

// printf's form of a value, cut to `room` characters.
template <class... Args>
std::string formatted(size_t room, const char* format, Args... args)
{
    // One place more than `room`, for the null that snprintf writes at the end.
    std::vector<char> text(room + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    return text.data();
}

// The methods come in two groups: those that print whole lines through put(), and those named for
// a text or name, which only return a string for such a line. One writer serves one text, because
// the tokens of nameless objects have to stay the same from the first mention to the last.
class ZAMWriter {
public:
    explicit ZAMWriter(ZIO::WriteStream* out) : out_(out) {}

    void machine(Machine* machine)
    {
        auto layers = listOf<Machine, Layer>(machine, &Machine::getLayers);
        for (const auto& layer : layers) {
            put("machine ");
            put(nameOf(layer.get(), layer->getName(), 'M'));
            put("\r\n");
            atLineStart_ = true;
            put("{");
            put("\r\n");
            ++depth_;
            atLineStart_ = true;
            // The block stays open after its body, so the next layer starts one level deeper.
            body(layer.get());
        }
        // Closes all blocks together, innermost first. Two layers A and B come out as A { .. B {
        // .. } }, and depth_ is back at 0.
        for (size_t i = 0; i < layers.size(); ++i) {
            --depth_;
            put("}");
            endLine();
        }
    }

private:
    void put(const std::string& piece)
    {
        // The indent is written with the first piece of a line, not at the end of the line before,
        // so a change of depth_ in between still counts. At depth 2 it is four spaces.
        if (atLineStart_) {
            std::string indent(2 * depth_, ' ');
            write(indent);
            atLineStart_ = false;
        }
        write(piece);
    }

    void write(const std::string& bytes)
    {
        uint32_t written = 0;
        // At depth 0 the indent is empty and makes no call to the stream.
        if (!bytes.empty())
            out_->write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written, true);
    }

    void endLine()
    {
        // Goes through put(), so an empty line carries its indent as well.
        put("\r\n");
        atLineStart_ = true;
    }

    void openBlock()
    {
        put("{");
        put("\r\n");
        ++depth_;
        atLineStart_ = true;
    }

    void closeBlock()
    {
        // Lowered before the brace is put, which lines it up with the line that opened the block.
        --depth_;
        put("}");
        endLine();
    }

    // The quoted name, or a token that stands for the nameless object in this text.
    std::string nameOf(ZUtils::Unknown* object, const char* name, char letter)
    {
        if (name && *name)
            return std::string("\"") + name + "\"";
        // emplace keeps an entry that is already there, so an object gets the same token at its
        // definition and wherever it is referred to. Layers and states share one count: a nameless
        // layer may be "M00000001" and the next nameless state "S00000002". The 11 characters are
        // two quotes, the letter and eight hex digits.
        auto found = tokens_.emplace(object, static_cast<uint32_t>(tokens_.size() + 1)).first;
        return formatted(11, "\"%c%08X\"", letter, found->second);
    }

    std::string stateName(State* state) { return nameOf(state, state ? state->getName() : nullptr, 'S'); }

    std::string symbolText(uint32_t id) { return symbols_->name(id); }
    // The default event is written as a fixed word instead of being looked up among the symbols.
    std::string eventText(uint32_t id) { return id == kDefaultEvent ? "default" : symbolText(id); }

    void body(Layer* layer)
    {
        ZUtils::Ptr<IndexNode> binding;
        layer->getBinding(binding.put());
        // A layer without a binding or a start state gets no line for it, whereas the speed is
        // written even when it is 1.
        if (binding) {
            put("binding = " + bindingText(binding.get()));
            endLine();
        }
        ZUtils::Ptr<State> start;
        layer->getStartState(start.put());
        if (start) {
            put("start = " + stateName(start.get()));
            endLine();
        }
        put("speed = " + formatted(9, "%g", static_cast<double>(layer->getSpeed())));
        endLine();
        endLine();
        symbolBlock("modes", layer->getModeCount(), [layer](uint32_t i) { return layer->getMode(i); });
        symbolBlock("failures", layer->getFailureCount(), [layer](uint32_t i) { return layer->getFailure(i); });

        // States are written so that a base comes before those that extend it. Each round takes
        // the first state with no base still waiting in the list: from B extends A, A the first
        // round skips B and writes A, and the second writes B.
        std::vector<ZUtils::Ptr<State>> toPrint;
        for (uint32_t i = 0; i < layer->getStateCount(); ++i) {
            ZUtils::Ptr<State> state;
            layer->getState(i, state.put());
            toPrint.push_back(state);
        }
        bool first = true;
        for (;;) {
            auto next = toPrint.end();
            for (auto candidate = toPrint.begin(); candidate != toPrint.end(); ++candidate) {
                ZUtils::Ptr<State> base;
                (*candidate)->getBase(base.put());
                bool baseListed = false;
                for (const auto& listed : toPrint)
                    baseListed = baseListed || listed.get() == base.get();
                // A base outside this layer is never in the list, so it does not hold its state
                // back.
                if (!base || !baseListed) {
                    next = candidate;
                    break;
                }
            }
            // States whose bases loop among themselves: written without their base
            // rather than lost.
            bool withBase = next != toPrint.end();
            if (!withBase && toPrint.empty())
                break;
            if (!withBase) {
                // Taking one state out breaks the loop. If A and B extend each other, A is written
                // without a base, and B then finds A gone from the list and is written with its
                // "extends".
                next = toPrint.begin();
                Z_LOG_WARNING("animation", "State %s is its own base through its base states, written without it",
                              (*next)->getName());
            }
            if (!first)
                endLine();
            first = false;
            state(next->get(), withBase);
            // Removal is what marks a state as written; it frees those waiting for it and brings
            // the loop to its end.
            toPrint.erase(next);
        }
    }

    template <class IdAt>
    void symbolBlock(const char* keyword, uint32_t count, IdAt idAt)
    {
        if (count == 0)
            return;
        put(keyword);
        endLine();
        openBlock();
        for (uint32_t i = 0; i < count; ++i) {
            put(symbolText(idAt(i)));
            endLine();
        }
        closeBlock();
        endLine();
    }

    // Works down the operator tree and joins the operands with the sign between them, such as "a +
    // [b]" for a plain and a bracketed name. A missing operand, or a node of a kind not handled
    // here, gives empty text.
    std::string bindingText(IndexNode* node)
    {
        if (!node)
            return "";
        ZUtils::Ptr<MarkupIndexNode> markup;
        if (ZUtils::succeeded(markup.query(node))) {
            bool bracketed = (markup->getFlags() & MarkupIndexNode::kBracketed) != 0;
            return bracketed ? std::string("[") + markup->getName() + "]" : markup->getName();
        }
        ZUtils::Ptr<OperatorIndexNode> op;
        if (ZUtils::succeeded(op.query(node))) {
            ZUtils::Ptr<IndexNode> left, right;
            op->getOperand(0, left.put());
            op->getOperand(1, right.put());
            return bindingText(left.get()) + (op->getOperator() == OperatorIndexNode::kMinus ? " - " : " + ") +
                   bindingText(right.get());
        }
        return dynamic_cast<CompleteIndexNodeImpl*>(node) ? "all" : "";
    }

    void state(State* state, bool withBase)
    {
        std::string line = "state " + stateName(state);
        ZUtils::Ptr<State> base;
        state->getBase(base.put());
        // The base is left out for a state that had to be taken from a loop.
        if (base && withBase)
            line += " extends " + stateName(base.get());
        put(line);
        endLine();
        openBlock();
        auto actions = listOf<State, Action>(state, &State::getActions);
        if (!actions.empty()) {
            put("sequence = " + actionsText(actions));
            endLine();
            endLine();
        }
        auto transitions = listOf<State, Transition>(state, &State::getTransitions);
        if (!transitions.empty()) {
            put("transitions");
            endLine();
            openBlock();
            for (const auto& transition : transitions)
                transitionLine(transition.get());
            closeBlock();
        }
        closeBlock();
    }

    // Builds the line as event, weight, colon and tab, time, actions. The default event with
    // weight 2, time 0.5 and one play of run gives default[2]:, a tab, and 0.5 + "run".
    void transitionLine(Transition* transition)
    {
        std::string line = eventText(transition->getEvent());
        float weight = transition->getWeight();
        // A weight of 1 is not written. Whole weights are printed as integers, such as [3], and
        // others as [0.5].
        if (weight != 1.0f) {
            if (weight == static_cast<float>(static_cast<int32_t>(weight)))
                line += formatted(29, "[%d]", static_cast<int32_t>(weight));
            else
                line += formatted(29, "[%g]", static_cast<double>(weight));
        }
        line += ":\t";
        // A failing transition is complete with this word; its time and actions are not asked for.
        if (transition->isFail()) {
            line += "fail";
        } else {
            float time = 0.0f;
            // Tests for kSuccess itself rather than failed(), so any other result counts as having
            // no time and is written as "$". A time of exactly 0 is left out.
            if (transition->getTime(&time) != ZUtils::kSuccess)
                line += "$ + ";
            else if (time != 0.0f)
                line += formatted(9, "%g + ", static_cast<double>(time));
            auto actions = listOf<Transition, Action>(transition, &Transition::getActions);
            // The word "none" keeps the right side from being empty when there are no actions.
            line += actions.empty() ? "none" : actionsText(actions);
        }
        put(line);
        endLine();
    }

    std::string actionsText(const std::vector<ZUtils::Ptr<Action>>& actions)
    {
        std::string text;
        for (size_t i = 0; i < actions.size(); ++i)
            text += (i ? " + " : "") + actionText(actions[i].get());
        return text;
    }

    // Asks the action for one interface after another, and the first that answers decides the
    // text. An action that answers to none of them gives an empty string.
    std::string actionText(Action* action)
    {
        ZUtils::Ptr<PlayAction> play;
        if (ZUtils::succeeded(play.query(action))) {
            std::string text;
            // Speed 1 is not written; at speed 2 the animation run becomes 2*"run".
            if (play->getSpeed() != 1.0f)
                text = formatted(9, "%g*", static_cast<double>(play->getSpeed()));
            return text + "\"" + symbolText(play->getAnimation()) + "\"";
        }
        ZUtils::Ptr<TransitionAction> change;
        if (ZUtils::succeeded(change.query(action))) {
            ZUtils::Ptr<State> target;
            change->getState(target.put());
            // Changing to no state stops the layer, as a merge does.
            return target ? "changeState(" + stateName(target.get()) + ")" : "merge";
        }
        ZUtils::Ptr<EventAction> event;
        if (ZUtils::succeeded(event.query(action))) {
            ZUtils::Ptr<ZMessage::Message> message;
            event->getMessage(message.put());
            // Only messages of the animation event interface have a written form here, and just
            // their type is kept.
            if (message && message->getInterfaceId() == kAnimationEventInterface)
                return "event(" + symbolText(message->getType()) + ")";
            return "";
        }
        ZUtils::Ptr<ModeAction> mode;
        if (ZUtils::succeeded(mode.query(action)))
            return "transition(" + eventText(mode->getMode()) + ")";
        ZUtils::Ptr<MergeAction> merge;
        if (ZUtils::succeeded(merge.query(action)))
            return "merge";
        ZUtils::Ptr<BranchAction> branch;
        if (ZUtils::succeeded(branch.query(action))) {
            ZUtils::Ptr<Layer> layer;
            branch->getLayer(layer.put());
            // A nameless layer is given by the same token as in its machine line. With token 1 and
            // a blend time of 0.5 the text is branch("M00000001", 0.5), and a state follows only
            // if the branch has one.
            std::string text = "branch(" + (layer ? nameOf(layer.get(), layer->getName(), 'M') : "\"\"");
            text += formatted(14, ", %g", static_cast<double>(branch->getBlendTime()));
            ZUtils::Ptr<State> state;
            branch->getState(state.put());
            if (state)
                text += ", " + stateName(state.get());
            return text + ")";
        }
        return "";
    }

    ZIO::WriteStream* out_;
    uint32_t depth_ = 0;
    // False at first, as the first line stands at depth 0 and needs no indent.
    bool atLineStart_ = false;
    ZUtils::CSymbolManager symbols_;
    // Tokens of nameless objects, numbered in the order they are first written.
    std::map<ZUtils::Unknown*, uint32_t> tokens_;
};

} // namespace

ZUtils::Result MachineImpl::writeZAM(ZIO::WriteStream* text)
{
    // Without a stream there is nothing to write to, and this counts as success.
    if (!text)
        return ZUtils::kSuccess;
    ZAMWriter writer(text);
    writer.machine(static_cast<Machine*>(this));
    return ZUtils::kSuccess;
}

} // namespace ZAnimation
