// Reading ZAM text into its syntax tree: tokens, the tree of each construct, and the
// one message (with its line) that a malformed text gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "ZAMParser.h"
#include "zanimation/ZAM.h"
#include "ztest/TestSupport.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"
#include "zutils/WorkQueue.h"

namespace {

using namespace ZAnimation;

// Hands out the text in small blocks, so tokens straddle reads.
class TextInput final : public ZAMInput {
public:
    // The small default block splits the input at fixed points whatever the tokens are: with 7,
    // the text "machine body" arrives as "machine" and then " body". A reader that took the end of
    // a block for the end of a token would fail on longer words.
    explicit TextInput(std::string text, uint32_t block = 7) : text_(std::move(text)), block_(block) {}
    uint32_t read(char* buffer, uint32_t size) override
    {
        // The smallest of the caller's room, the block size and the rest of the text wins, so
        // neither the buffer nor the text is overrun. A text of 10 bytes is given out as 7, 3 and
        // then 0, and the 0 repeats on further calls because position_ stays at the end.
        size_t count = std::min<size_t>({size, block_, text_.size() - position_});
        std::memcpy(buffer, text_.data() + position_, count);
        position_ += count;
        return static_cast<uint32_t>(count);
    }

private:
    std::string text_;
    size_t block_;
    size_t position_ = 0;
};

class Messages final : public ZUtils::Implement<ZAMReporter> {
public:
    // Each call is recorded in order and answered with success, so the tests can count the
    // messages as well as compare them.
    ZUtils::Result error(const char* message, uint32_t line) override
    {
        errors.emplace_back(message, line);
        return ZUtils::kSuccess;
    }
    ZUtils::Result markupUsed(const char*) override { return ZUtils::kSuccess; }

    std::vector<std::pair<std::string, uint32_t>> errors;
};

// The two members are independent. A malformed text gives a null tree and a message, an unmatched
// comment gives a tree and a message, and too deep nesting gives a null tree with no message at
// all.
struct Read {
    std::unique_ptr<MultiNode> tree;
    std::vector<std::pair<std::string, uint32_t>> errors;
};

Read readText(const std::string& text)
{
    TextInput input(text);
    auto messages = ZUtils::make<Messages>();
    Read result;
    result.tree = parseZAM(input, messages.get());
    // The messages are copied out because the reporter goes away with this function, while the
    // result is used afterwards.
    result.errors = messages->errors;
    return result;
}

// Casts to the expected node type, so a lookup also checks what kind of node sits at that index.
// The reference points into the tree, which means the Read owning the tree has to outlive it.
// EXPECT is used because the ASSERT macros return without a value and do not compile in a function
// that returns one.
template <class T>
T& child(ZAMNode& node, size_t index)
{
    auto& multi = dynamic_cast<MultiNode&>(node);
    EXPECT_LT(index, multi.children.size());
    auto* typed = dynamic_cast<T*>(multi.children.at(index).get());
    EXPECT_NE(typed, nullptr);
    return *typed;
}

// The sequence of the first state of the first machine block of `body`.
SequenceNode& firstSequence(Read& read)
{
    // The streamed part is evaluated only when the check fails, that is when errors has an
    // element, so front() is not reached on an empty vector.
    EXPECT_TRUE(read.errors.empty()) << read.errors.front().first;
    auto& machine = child<DefNode>(*read.tree, 0);
    auto& state = child<StateDefNode>(machine, 0);
    return child<SequenceNode>(state, 0);
}

// One text that covers the constructs together: nested machines, a base state, weighted events,
// timed and untimed transitions, and a keyword in another case ("State walk"). The test below
// finds nodes by position, so adding or moving a statement here shifts its indices.
const char* const kSample = R"(// a body layer with a nested head layer
machine body
{
  binding = all
  start = idle
  speed = 1
  modes { walking _3 }
  failures { stunned }
  state idle
  {
    sequence = idleLoop
    transitions
    {
      walking: changeState(walk)
      default[2], poke: $ + fidget + idle
      stunned: fail
      late: 0.25 + none
    }
  }
  State walk extends idle
  {
    sequence = 0.5 * walkLoop + event(footstep) - branch(head, 0.5, look) + transition(x) + merge
  }
  machine head
  {
    binding = [neck] + jaw - eyes
    state look { sequence = lookAround + merge }
  }
}
machine { }
)";

TEST(ZAMReader, SampleReadsIntoItsTree)
{
    Read read = readText(kSample);
    ASSERT_TRUE(read.tree) << read.errors.front().first;
    ASSERT_EQ(read.tree->children.size(), 2u);
    auto& body = child<DefNode>(*read.tree, 0);
    EXPECT_EQ(body.kind, kZAMMachine);
    EXPECT_EQ(body.name, "body");
    // Statements and nested machines share one child list in text order: binding, start, speed,
    // modes, failures, the states idle and walk, and the machine head make 8.
    ASSERT_EQ(body.children.size(), 8u);
    EXPECT_EQ(child<DefNode>(body, 0).kind, kZAMBinding);
    EXPECT_EQ(child<BindingDefNode>(child<DefNode>(body, 0), 0).name, "all");
    EXPECT_EQ(child<StringNode>(body, 1).text, "idle");
    EXPECT_EQ(child<FloatNode>(body, 2).value, 1.0f);
    auto& modes = child<ModesNode>(body, 3);
    EXPECT_EQ(modes.kind, kZAMModes);
    // The entries of "walking _3" are split by form: a plain name goes to names, and an underscore
    // with a number goes to indices as that number.
    EXPECT_EQ(modes.names, std::vector<std::string>{"walking"});
    EXPECT_EQ(modes.indices, std::vector<uint32_t>{3});
    EXPECT_EQ(child<ModesNode>(body, 4).kind, kZAMFailures);

    auto& idle = child<StateDefNode>(body, 5);
    EXPECT_EQ(idle.name, "idle");
    EXPECT_EQ(child<PlayAnimationNode>(child<SequenceNode>(idle, 0), 0).animation, "idleLoop");
    auto& transitions = child<MultiNode>(idle, 1);
    EXPECT_EQ(transitions.kind, kZAMTransitions);
    ASSERT_EQ(transitions.children.size(), 4u);
    // A transition has two children, the list of its events and then its target. For "default[2],
    // poke: $ + fidget + idle" the first holds two weighted events and the second the sequence.
    auto& second = child<MultiNode>(transitions, 1);
    auto& events = child<MultiNode>(second, 0);
    ASSERT_EQ(events.children.size(), 2u);
    EXPECT_EQ(child<WeightedMode>(events, 0).event, "default");
    EXPECT_EQ(child<WeightedMode>(events, 0).weight, 2.0f);
    // An event without brackets gets weight 1.
    EXPECT_EQ(child<WeightedMode>(events, 1).weight, 1.0f);
    auto& untimed = child<SequenceNode>(second, 1);
    // The "$" stands where a time would and leaves hasTime false. It is not an element itself, so
    // only fidget and idle are counted.
    EXPECT_FALSE(untimed.hasTime);
    EXPECT_EQ(untimed.children.size(), 2u);
    // With "fail" as the target, a node of that kind takes the place of the sequence, so only its
    // kind is looked at and no cast to SequenceNode is made.
    EXPECT_EQ(dynamic_cast<MultiNode&>(*transitions.children[2]).children[1]->kind, kZAMFail);
    auto& timed = child<SequenceNode>(child<MultiNode>(transitions, 3), 1);
    EXPECT_TRUE(timed.hasTime);
    EXPECT_EQ(timed.time, 0.25f);
    // "none" adds no element: the transition keeps its time of 0.25 and an empty sequence.
    EXPECT_TRUE(timed.children.empty());

    auto& walk = child<StateDefNode>(body, 6);
    EXPECT_EQ(walk.baseName, "idle");
    auto& sequence = child<SequenceNode>(walk, 0);
    ASSERT_EQ(sequence.children.size(), 5u);
    EXPECT_EQ(child<PlayAnimationNode>(sequence, 0).speed, 0.5f);
    EXPECT_EQ(child<StringNode>(sequence, 1).kind, kZAMEvent);
    auto& branch = child<BranchNode>(sequence, 2);
    EXPECT_EQ(branch.machine, "head");
    // A minus between elements both separates them and negates the number of the one that follows,
    // so "- branch(head, 0.5, look)" gives -0.5.
    EXPECT_EQ(branch.blendTime, -0.5f);
    EXPECT_EQ(branch.state, "look");
    EXPECT_EQ(child<StringNode>(sequence, 3).kind, kZAMTransitionElement);
    EXPECT_EQ(sequence.children[4]->kind, kZAMMerge);

    // [neck] + (jaw - eyes)
    auto& head = child<DefNode>(body, 7);
    auto& sum = child<OpNode>(child<DefNode>(head, 0), 0);
    EXPECT_EQ(sum.op, '+');
    EXPECT_TRUE(child<BindingDefNode>(sum, 0).bracketed);
    EXPECT_EQ(child<OpNode>(sum, 1).op, '-');
    // A machine without a name is accepted and has an empty name.
    EXPECT_EQ(child<DefNode>(*read.tree, 1).name, "");
}

TEST(ZAMReader, BindingOperatorsGroupFromTheLeftWithMinusTighter)
{
    struct Case {
        const char* binding;
        const char* shape;
    };
    // Minus binds tighter than plus, so "a + b - c" takes b - c first, and equal operators group
    // from the left. Spaces matter too: "jaw-eyes" is a single name, while "jaw - eyes" is an
    // operation.
    const Case cases[] = {
        {"a + b - c", "(a+(b-c))"},   {"a - b + c", "((a-b)+c)"}, {"a - b - c", "((a-b)-c)"},
        {"(a + b) - c", "((a+b)-c)"}, {"jaw-eyes", "jaw-eyes"},   {"jaw - eyes", "(jaw-eyes)"},
    };
    // Prints an operation as its two sides in parentheses and a leaf as its name, which makes the
    // grouping visible in a string. It is a std::function because the lambda has to call itself by
    // name.
    std::function<std::string(ZAMNode&)> shape = [&](ZAMNode& node) -> std::string {
        if (auto* op = dynamic_cast<OpNode*>(&node))
            return "(" + shape(*op->children[0]) + op->op + shape(*op->children[1]) + ")";
        return dynamic_cast<BindingDefNode&>(node).name;
    };
    for (const Case& c : cases) {
        Read read = readText(std::string("machine { target = ") + c.binding + " }");
        ASSERT_TRUE(read.tree) << c.binding;
        auto& statement = child<DefNode>(child<DefNode>(*read.tree, 0), 0);
        EXPECT_EQ(shape(*statement.children[0]), c.shape) << c.binding;
    }
}

TEST(ZAMReader, TokensFollowTheLongestMatch)
{
    // Speeds of the play elements of a sequence.
    struct Case {
        const char* sequence;
        std::vector<float> speeds;
    };
    // A leading minus works with and without a number after it: "-walk" is speed -1 and "- 0.5 *
    // walk" is -0.5. Numbers may lack digits on either side of the point, as in ".5" and "1.". The
    // values are exact in binary, so the floats can be compared for equality.
    const Case cases[] = {
        {"-walk", {-1.0f}},
        {"- 0.5 * walk", {-0.5f}},
        {"-0.5*walk + .5*run", {-0.5f, 0.5f}},
        {"1. * walk", {1.0f}},
    };
    for (const Case& c : cases) {
        Read read = readText(std::string("machine { state { sequence = ") + c.sequence + " } }");
        ASSERT_TRUE(read.tree) << c.sequence;
        auto& sequence = firstSequence(read);
        std::vector<float> speeds;
        for (auto& element : sequence.children)
            speeds.push_back(dynamic_cast<PlayAnimationNode&>(*element).speed);
        EXPECT_EQ(speeds, c.speeds) << c.sequence;
    }

    // An index takes the digits right after the underscore and ignores the rest, so "_7ab" is 7
    // and "_ab" is 0. Words that merely begin with the keyword state are names, since the longer
    // match wins.
    Read indices = readText("machine { modes { _12 _7ab _ab state2 states STATE_x } }");
    ASSERT_TRUE(indices.tree);
    auto& modes = child<ModesNode>(child<DefNode>(*indices.tree, 0), 0);
    EXPECT_EQ(modes.indices, (std::vector<uint32_t>{12, 7, 0}));
    EXPECT_EQ(modes.names, (std::vector<std::string>{"state2", "states", "STATE_x"}));

    // Inside quotes, \n and \" are translated, an unknown escape such as \q keeps its backslash,
    // and UTF-8 bytes pass through. Outside quotes the two bytes before x are skipped without a
    // message, which firstSequence confirms by expecting no errors.
    Read strings = readText("MACHINE { state { sequence = \"a b\\n\\\"\xC3\xA9\\q\" + \xC3\xA9x } }");
    ASSERT_TRUE(strings.tree);
    auto& sequence = firstSequence(strings);
    EXPECT_EQ(child<PlayAnimationNode>(sequence, 0).animation, "a b\n\"\xC3\xA9\\q");
    EXPECT_EQ(child<PlayAnimationNode>(sequence, 1).animation, "x");
}

TEST(ZAMReader, EmptyTextsAndCommentsReadAsAnEmptyFile)
{
    for (const char* text : {"", "// nothing\n", "/* a\n comment */", "  \t\r\n"}) {
        Read read = readText(text);
        ASSERT_TRUE(read.tree) << text;
        EXPECT_TRUE(read.tree->children.empty());
        EXPECT_TRUE(read.errors.empty());
    }
}

TEST(ZAMReader, MalformedTextsGiveOneMessageWithItsLine)
{
    struct Case {
        const char* text;
        const char* message;
        uint32_t line;
    };
    const Case cases[] = {
        {"state x { }", "unrecognized statement", 1},
        {"machine {\n speed = fast }", "unrecognized statement", 2},
        {"machine {\n\n", "unrecognized statement", 3},
        {"machine { state a extends { } }", "unrecognized statement", 1},
        {"machine { state {\n sequence = walk+1 } }", "unrecognized state statement", 2},
        {"machine { state { sequence = walk run } }", "unrecognized state statement", 1},
        {"machine { state { sequence = none + walk } }", "unrecognized state statement", 1},
        {"machine { state { transitions { a b: walk } } }", "unrecognized state statement", 1},
        {"machine { state { sequence = } }", "wrong sequence definition", 1},
        {"machine { state { sequence = walk +\n } }", "wrong sequence definition", 2},
        {"machine { state { sequence = 0.5 walk } }", "wrong sequence definition", 1},
        {"machine { state { transitions { a: $ } } }", "wrong sequence definition", 1},
        {"machine { state { transitions { a: 2 - walk } } }", "wrong sequence definition", 1},
        {"machine { binding = [neck }", "wrong binding definition", 1},
        {"machine { binding = (a\n b) }", "wrong binding definition", 2},
        {"machine { binding = a + }", "wrong binding definition", 1},
        {"machine { binding = a b }", "unrecognized statement", 1},
        {"machine { state { sequence = \"walk } }", "wrong sequence definition", 1},
    };
    for (const Case& c : cases) {
        Read read = readText(c.text);
        EXPECT_FALSE(read.tree) << c.text;
        // This stops the test on a wrong count, because the next checks index the first message.
        ASSERT_EQ(read.errors.size(), 1u) << c.text;
        EXPECT_EQ(read.errors[0].first, c.message) << c.text;
        EXPECT_EQ(read.errors[0].second, c.line) << c.text;
    }
}

TEST(ZAMReader, UnmatchedCommentIsReportedWithItsStartLine)
{
    Read read = readText("\n\n/* open\n\n");
    ASSERT_TRUE(read.tree);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0].first, "/* .. */ unmatched comments, started at line 3");
    EXPECT_EQ(read.errors[0].second, 5u);

    // A newline inside a string is dropped and not counted.
    Read shifted = readText("machine { state { sequence = \"a\nb\" } }\n%");
    ASSERT_TRUE(shifted.tree);
    EXPECT_EQ(firstSequence(shifted).children.size(), 1u);
    Read late = readText("machine { state { sequence = \"a\nb\" } }\n\nstate");
    ASSERT_EQ(late.errors.size(), 1u);
    EXPECT_EQ(late.errors[0].second, 3u); // the real line is 4
}

// Runs the check as an item of the background work queue, on the queue's own task:
// stored machines are read there, on the smallest stack a reader gets.
class OnTheQueue final : public ZUtils::Implement<ZUtils::WorkItem> {
public:
    explicit OnTheQueue(std::function<void()> check) : mCheck(std::move(check)) {}
    ZUtils::Result process(ZUtils::WorkQueue*, ZUtils::WorkHandle*) override
    {
        mCheck();
        return ZUtils::kSuccess;
    }
    ZUtils::Result cancel(ZUtils::WorkQueue*) override { return ZUtils::kSuccess; }

private:
    std::function<void()> mCheck;
};

TEST(ZAMReader, DeepNestingFailsWithoutCrashing)
{
    // The check captures nothing, so the same code can run here and again on the queue.
    auto check = [] {
        std::string machines;
        for (int i = 0; i < 100000; ++i)
            machines += "machine{";
        Read deep = readText(machines);
        EXPECT_FALSE(deep.tree);
        // Running into the nesting limit fails without a message, so a caller cannot count on
        // errors having an element when the tree is null.
        EXPECT_TRUE(deep.errors.empty());

        // Parentheses nest inside a binding rather than through machine blocks, so this exercises
        // a second path of recursion.
        std::string parentheses = "machine { binding = " + std::string(100000, '(');
        EXPECT_FALSE(readText(parentheses).tree);

        // Nesting within the limit reads.
        std::string nested;
        for (int i = 0; i < 500; ++i)
            nested += "machine{";
        nested += std::string(500, '}');
        EXPECT_TRUE(readText(nested).tree);
    };
    check();
    ZTest::shutDownWorkQueueAtEnd();
    ZUtils::CBackgroundWorkQueue queue;
    ZUtils::Ptr<ZUtils::WorkHandle> handle;
    // The pointer to the item is a temporary released when the statement ends; from then on the
    // test follows the item through the handle.
    ASSERT_GE(queue->submit(ZUtils::make<OnTheQueue>(check).get(), nullptr, handle.put(), nullptr), 0);
    // Without this wait the test could end before the check has run on the queue.
    EXPECT_EQ(queue->wait(handle.get()), ZUtils::kSuccess);
}

} // namespace
