// A recursive-descent reader of the ZAM grammar with one token of look-ahead. A
// construct ends as soon as the next token cannot continue it, so an error is charged
// to the innermost construct still being read: a sequence, a binding, a statement of a
// state block, or else a statement of a machine block (or the top level).
#include "ZAMParser.h"

#include "zanimation/ZAM.h"

namespace ZAnimation {

namespace {

// Each message belongs to one context. Context and SyntaxError keep just the pointer, so these
// must be strings of static life.
constexpr const char* kUnrecognizedStatement = "unrecognized statement";
constexpr const char* kUnrecognizedStateStatement = "unrecognized state statement";
constexpr const char* kWrongSequence = "wrong sequence definition";
constexpr const char* kWrongBinding = "wrong binding definition";

// Thrown to leave the nested rules in one step; parseZAM() catches it.
struct SyntaxError {
    const char* message; // null: too deep, no message
};

// Holds one unread token in token_. A rule method is entered with token_ at its first token and
// returns with token_ just past its last one. The scanner's text, number and index belong to the
// current token, so they are read before advance().
class Parser {
public:
    Parser(ZAMInput& input, ZAMReporter* reporter) : scanner_(input, reporter) { advance(); }

    // Takes machine blocks until the text ends. Empty text gives an empty list, not an error; the
    // builder then reports that no machine is defined.
    std::unique_ptr<MultiNode> file()
    {
        auto result = std::make_unique<MultiNode>(kZAMList, scanner_.line());
        while (token_ != ZAMToken::End) {
            if (token_ != ZAMToken::Machine)
                fail();
            result->children.push_back(machineBlock());
        }
        return result;
    }

    uint32_t line() const { return scanner_.line(); }

private:
    // Makes the construct being read the context of errors until it ends.
    class Context {
    public:
        Context(Parser& parser, const char* message) : parser_(parser), outer_(parser.context_)
        {
            // fail() copies the message into the exception before unwinding restores the outer
            // one, so the innermost context is what gets reported.
            parser.context_ = message;
        }
        ~Context() { parser_.context_ = outer_; }
        Context(const Context&) = delete;
        Context& operator=(const Context&) = delete;

    private:
        Parser& parser_;
        const char* outer_;
    };

    class Nesting {
    public:
        explicit Nesting(Parser& parser) : parser_(parser)
        {
            // Machine blocks and binding expressions share this count, as both recurse: a binding
            // in a machine inside a machine is at depth 3. The limit keeps deep text from
            // exhausting the stack.
            if (++parser.depth_ > kZAMMaxNesting)
                throw SyntaxError{nullptr};
        }
        ~Nesting() { --parser_.depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        Parser& parser_;
    };

    [[noreturn]] void fail() { throw SyntaxError{context_}; }

    void advance() { token_ = scanner_.next(); }

    void expect(ZAMToken token)
    {
        if (token_ != token)
            fail();
        advance();
    }

    bool atName() const { return token_ == ZAMToken::Identifier || token_ == ZAMToken::String; }

    std::string name()
    {
        if (!atName())
            fail();
        std::string text = scanner_.text();
        advance();
        return text;
    }

    float number()
    {
        if (token_ != ZAMToken::Number)
            fail();
        float value = scanner_.number();
        advance();
        return value;
    }

    std::unique_ptr<DefNode> machineBlock()
    {
        Nesting nesting(*this);
        Context context(*this, kUnrecognizedStatement);
        advance(); // machine
        std::string blockName = atName() ? name() : std::string();
        expect(ZAMToken::OpenBrace);
        auto block = std::make_unique<DefNode>(kZAMMachine, line());
        block->name = std::move(blockName);
        // At the end of the text statement() fails, so an unclosed block ends in an error and not
        // in an endless loop.
        while (token_ != ZAMToken::CloseBrace)
            block->children.push_back(statement());
        advance();
        // Replaces the line taken after the opening brace. The closing brace is consumed and the
        // next token read by now, so messages about the block carry a line at or after its end.
        block->line = line();
        return block;
    }

    ZAMNodePtr statement()
    {
        switch (token_) {
        case ZAMToken::State:
            return stateBlock();
        case ZAMToken::Machine:
            return machineBlock();
        case ZAMToken::Binding: {
            advance();
            expect(ZAMToken::Equals);
            auto node = std::make_unique<DefNode>(kZAMBinding, line());
            node->children.push_back(bindingExpression());
            node->line = line();
            return node;
        }
        case ZAMToken::Modes:
        case ZAMToken::Failures:
            return symbolList(token_ == ZAMToken::Modes ? kZAMModes : kZAMFailures);
        case ZAMToken::Start: {
            advance();
            expect(ZAMToken::Equals);
            std::string text = name();
            return std::make_unique<StringNode>(kZAMStart, line(), std::move(text));
        }
        case ZAMToken::Speed: {
            advance();
            expect(ZAMToken::Equals);
            float value = number();
            return std::make_unique<FloatNode>(kZAMSpeed, line(), value);
        }
        default:
            fail();
        }
    }

    // Names and indices stand side by side with no commas, and each kind goes to its own list, so
    // their order relative to each other is lost.
    ZAMNodePtr symbolList(uint32_t kind)
    {
        advance();
        expect(ZAMToken::OpenBrace);
        auto node = std::make_unique<ModesNode>(kind, line());
        while (token_ != ZAMToken::CloseBrace) {
            if (token_ == ZAMToken::Index) {
                node->indices.push_back(scanner_.index());
                advance();
            } else {
                node->names.push_back(name());
            }
        }
        advance();
        node->line = line();
        return node;
    }

    // The name may be missing, in which case the builder derives one, but a base name is required
    // after the extends token.
    ZAMNodePtr stateBlock()
    {
        advance(); // state
        auto node = std::make_unique<StateDefNode>(kZAMState, line());
        if (atName())
            node->name = name();
        if (token_ == ZAMToken::Extends) {
            advance();
            node->baseName = name();
        }
        expect(ZAMToken::OpenBrace);
        {
            // Set after the header, so an error in the name, base or opening brace is still
            // charged to the machine block.
            Context context(*this, kUnrecognizedStateStatement);
            while (token_ != ZAMToken::CloseBrace)
                node->children.push_back(stateStatement());
        }
        advance();
        node->line = line();
        return node;
    }

    ZAMNodePtr stateStatement()
    {
        if (token_ == ZAMToken::Sequence) {
            advance();
            expect(ZAMToken::Equals);
            // Set past the equals sign; a missing one is still an error of the state statement.
            Context context(*this, kWrongSequence);
            return sequence(nullptr);
        }
        if (token_ != ZAMToken::Transitions)
            fail();
        advance();
        expect(ZAMToken::OpenBrace);
        auto block = std::make_unique<MultiNode>(kZAMTransitions, line());
        while (token_ != ZAMToken::CloseBrace)
            block->children.push_back(transitionLine());
        advance();
        block->line = line();
        return block;
    }

    // Reads one line of events, colon and target. The result has two children, the event list
    // first and the target second, and the builder relies on that order. An event without a
    // bracketed weight gets 1, so a[3], b yields weights 3 and 1.
    ZAMNodePtr transitionLine()
    {
        auto events = std::make_unique<MultiNode>(kZAMList, line());
        for (;;) {
            std::string event = name();
            float weight = 1.0f;
            if (token_ == ZAMToken::OpenBracket) {
                advance();
                weight = number();
                expect(ZAMToken::CloseBracket);
            }
            events->children.push_back(std::make_unique<WeightedMode>(line(), std::move(event), weight));
            if (token_ != ZAMToken::Comma)
                break;
            advance();
        }
        expect(ZAMToken::Colon);
        auto transition = std::make_unique<MultiNode>(kZAMList, line());
        transition->children.push_back(std::move(events));
        transition->children.push_back(target());
        transition->line = line();
        return transition;
    }

    // Takes four forms: fail, $ + sequence, number + sequence, or a bare sequence. The dollar form
    // clears hasTime, and the builder then passes no time.
    ZAMNodePtr target()
    {
        Context context(*this, kWrongSequence);
        if (token_ == ZAMToken::Fail) {
            advance();
            return std::make_unique<ZAMNode>(kZAMFail, line());
        }
        if (token_ == ZAMToken::Dollar) {
            advance();
            expect(ZAMToken::Plus);
            auto node = sequence(nullptr);
            node->hasTime = false;
            return node;
        }
        if (token_ == ZAMToken::Number) {
            // One token of look-ahead cannot tell a time from a speed, so the number is kept until
            // the next token is seen. 0.5 + 2 * walk has time 0.5 and speed 2; 2 * walk has just
            // the speed.
            float value = scanner_.number();
            advance();
            if (token_ == ZAMToken::Plus) {
                advance();
                auto node = sequence(nullptr);
                node->time = value;
                return node;
            }
            // Not a time: the number is the speed of the sequence's first element.
            return sequence(&value);
        }
        return sequence(nullptr);
    }

    // A sequence; `leadingSpeed` is the number of a first `number * name` element that
    // has been read already.
    std::unique_ptr<SequenceNode> sequence(const float* leadingSpeed)
    {
        auto node = std::make_unique<SequenceNode>(kZAMSequence, line());
        // None stands for the whole sequence, which then has no elements; it cannot be joined with
        // others.
        if (!leadingSpeed && token_ == ZAMToken::None) {
            advance();
            node->line = line();
            return node;
        }
        bool negate = false;
        if (leadingSpeed) {
            expect(ZAMToken::Star);
            std::string animation = name();
            node->children.push_back(std::make_unique<PlayAnimationNode>(line(), std::move(animation), *leadingSpeed));
        } else {
            // A sign may lead: - walk + run gives speeds -1 and 1.
            if (token_ == ZAMToken::Plus || token_ == ZAMToken::Minus) {
                negate = token_ == ZAMToken::Minus;
                advance();
            }
            node->children.push_back(element(negate));
        }
        // The first token that is not a sign ends the sequence; the caller decides whether it may
        // stand there.
        while (token_ == ZAMToken::Plus || token_ == ZAMToken::Minus) {
            negate = token_ == ZAMToken::Minus;
            advance();
            node->children.push_back(element(negate));
        }
        node->line = line();
        return node;
    }

    // One element; a minus before it negates a play's speed or a branch's blend time
    // and leaves the other elements as they are.
    ZAMNodePtr element(bool negate)
    {
        // With a minus, 2 * walk plays at -2 and a branch with blend time 0.5 gets -0.5.
        float sign = negate ? -1.0f : 1.0f;
        switch (token_) {
        case ZAMToken::Identifier:
        case ZAMToken::String: {
            std::string animation = name();
            return std::make_unique<PlayAnimationNode>(line(), std::move(animation), sign);
        }
        case ZAMToken::Number: {
            float speed = number();
            expect(ZAMToken::Star);
            std::string animation = name();
            return std::make_unique<PlayAnimationNode>(line(), std::move(animation), sign * speed);
        }
        case ZAMToken::ChangeState:
        case ZAMToken::Event:
        case ZAMToken::Transition: {
            uint32_t kind = token_ == ZAMToken::ChangeState ? kZAMChangeState
                            : token_ == ZAMToken::Event     ? kZAMEvent
                                                            : kZAMTransitionElement;
            advance();
            expect(ZAMToken::OpenParen);
            std::string text = name();
            expect(ZAMToken::CloseParen);
            return std::make_unique<StringNode>(kind, line(), std::move(text));
        }
        case ZAMToken::Branch: {
            advance();
            expect(ZAMToken::OpenParen);
            std::string machine = name();
            // Both are optional, but a state can be given only after a blend time. Left out, they
            // are 0 and empty.
            float blendTime = 0.0f;
            std::string state;
            if (token_ == ZAMToken::Comma) {
                advance();
                blendTime = number();
                if (token_ == ZAMToken::Comma) {
                    advance();
                    state = name();
                }
            }
            expect(ZAMToken::CloseParen);
            return std::make_unique<BranchNode>(line(), std::move(machine), sign * blendTime, std::move(state));
        }
        case ZAMToken::Merge:
            advance();
            return std::make_unique<ZAMNode>(kZAMMerge, line());
        default:
            fail();
        }
    }

    // binding: terms joined by `+`; a term: primaries joined by `-` (tighter).
    ZAMNodePtr bindingExpression()
    {
        // Each pair of parentheses adds one level here, so nested ones count towards the limit.
        Nesting nesting(*this);
        Context context(*this, kWrongBinding);
        ZAMNodePtr left = bindingTerm();
        while (token_ == ZAMToken::Plus) {
            advance();
            // Joins to the left: a + b - c + d becomes (a + (b - c)) + d.
            left = joinBinding('+', std::move(left), bindingTerm());
        }
        return left;
    }

    ZAMNodePtr bindingTerm()
    {
        ZAMNodePtr left = bindingPrimary();
        while (token_ == ZAMToken::Minus) {
            advance();
            left = joinBinding('-', std::move(left), bindingPrimary());
        }
        return left;
    }

    // Takes over both operands. The node has exactly two children, which the builder checks before
    // using them.
    ZAMNodePtr joinBinding(char op, ZAMNodePtr left, ZAMNodePtr right)
    {
        auto node = std::make_unique<OpNode>(line(), op);
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return node;
    }

    // Accepts a name, a name in brackets, or an expression in parentheses. Parentheses shape the
    // tree but leave no node; a token that starts none of these fails as a wrong binding.
    ZAMNodePtr bindingPrimary()
    {
        if (atName()) {
            std::string text = name();
            return std::make_unique<BindingDefNode>(line(), std::move(text), false);
        }
        if (token_ == ZAMToken::OpenBracket) {
            advance();
            std::string text = name();
            expect(ZAMToken::CloseBracket);
            return std::make_unique<BindingDefNode>(line(), std::move(text), true);
        }
        expect(ZAMToken::OpenParen);
        ZAMNodePtr inner = bindingExpression();
        expect(ZAMToken::CloseParen);
        return inner;
    }

    ZAMScanner scanner_;
    ZAMToken token_ = ZAMToken::End;
    const char* context_ = kUnrecognizedStatement;
    uint32_t depth_ = 0;
};

} // namespace

// Returns the whole tree or null, never a part of it. The error goes to the reporter, if there is
// one, with the scanner's line when the parse stopped. Text nested too deep returns null without a
// message from here.
std::unique_ptr<MultiNode> parseZAM(ZAMInput& input, ZAMReporter* reporter)
{
    // Declared outside the try block so that the handler can still ask it for the line.
    std::unique_ptr<Parser> parser;
    try {
        parser = std::make_unique<Parser>(input, reporter);
        return parser->file();
    } catch (const SyntaxError& error) {
        if (error.message && reporter && parser)
            reporter->error(error.message, parser->line());
        return nullptr;
    }
}

} // namespace ZAnimation
