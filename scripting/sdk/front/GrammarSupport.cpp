/*
 * Builds and reshapes syntax nodes for the grammar's actions, and turns literal tokens and parse
 * errors into nodes. Every node comes from the running ParseState, which keeps it alive, so a
 * ParseState must exist whenever these functions are called. Lists grow through appendStatement,
 * and makeClass can turn such a list into the class node itself. For a class with a parameter
 * list, closeCreate has to run before makeClass, because it renames the parameters and adds the
 * body that makeClass counts on. The error functions record their outcome in the same ParseState,
 * where run() picks it up.
 */
#include "GrammarSupport.h"

#include <limits.h>
#include <stdio.h>

namespace ZScripting {

namespace {

ParseState& state()
{
    return *ParseState::current();
}

SourceSpan toSource(const GrammarSpan& span)
{
    return {span.first_line, span.first_column, span.last_line, span.last_column};
}

bool isDigitIn(char c, int base)
{
    // Comparing with the base ends an octal number at '8' and a binary one at '2'.
    if (c >= '0' && c <= '9')
        return c - '0' < base;
    if (base == 16)
        return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    return false;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    // Setting bit 0x20 folds upper case to lower, so 'F' and 'f' both give 15. The result has
    // meaning only for characters that isDigitIn accepted.
    return (c | 0x20) - 'a' + 10;
}

// Reads digits of the base from `at`, saturating at the largest 32-bit value.
int64_t readNumber(const std::string& text, size_t& at, int base)
{
    int64_t value = 0;
    // All digits are consumed even after the limit is reached, so `at` never stops inside a
    // number. "FFFFFFFF" in base 16 returns 2147483648, which saturate turns into 2147483647. No
    // digits at all gives 0.
    while (at < text.size() && isDigitIn(text[at], base)) {
        value = value * base + digitValue(text[at]);
        if (value > INT_MAX)
            value = INT_MAX + int64_t(1); // keeps growing no further; clamped by the caller
        ++at;
    }
    return value;
}

int32_t saturate(int64_t value)
{
    return value > INT_MAX ? INT_MAX : static_cast<int32_t>(value);
}

// Decodes the escape after a backslash at `at` (moved past it); gives the code.
int32_t decodeEscape(const std::string& text, size_t& at)
{
    // A backslash with nothing after it stands for itself.
    if (at >= text.size())
        return '\\';
    char c = text[at++];
    switch (c) {
    case 'a':
        return 7;
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 't':
        return 9;
    case 'v':
        return 11;
    case 'x':
    case 'X':
        return saturate(readNumber(text, at, 16));
    case 'd':
        return saturate(readNumber(text, at, 10));
    default:
        break;
    }
    if (c >= '0' && c <= '7') {
        // The digit just read belongs to the number, so it is put back first: "\101" gives 65. The
        // number takes as many octal digits as follow, not at most three.
        --at;
        return saturate(readNumber(text, at, 8));
    }
    // Any other character stands for itself, which covers quotes and the backslash. The unsigned
    // cast keeps bytes above 127 from becoming negative codes.
    return static_cast<unsigned char>(c);
}

void appendCode(std::string& text, int32_t code)
{
    // Encodes the code as UTF-8: 0xE9 becomes the bytes C3 A9. Codes from 0x110000 up, including a
    // saturated number, append nothing.
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

SyntaxTreeImpl* makeNode(int32_t kind, const char* text, const GrammarSpan& span)
{
    return state().node(kind, text, toSource(span));
}

SyntaxTreeImpl* makeNode(int32_t kind, const std::string& text, const GrammarSpan& span)
{
    return makeNode(kind, text.c_str(), span);
}

void addChild(SyntaxTreeImpl* parent, SyntaxTreeImpl* child)
{
    if (parent && child)
        parent->children().emplace_back(child);
}

SyntaxTreeImpl* emptySequence(const GrammarSpan& span)
{
    return makeNode(Sequence, nullptr, span);
}

void extendTo(SyntaxTreeImpl* node, const GrammarSpan& span)
{
    node->setLastLine(span.last_line);
    node->setLastColumn(span.last_column);
}

void startAt(SyntaxTreeImpl* node, const GrammarSpan& span)
{
    node->setFirstLine(span.first_line);
    node->setFirstColumn(span.first_column);
}

SyntaxTreeImpl* appendStatement(SyntaxTreeImpl* list, SyntaxTreeImpl* item)
{
    // If one side is null the other is returned unchanged, so a single item stays bare and callers
    // must go on with the returned pointer, not the one they passed.
    if (!item)
        return list;
    if (!list)
        return item;
    if (list->getKind() != Sequence) {
        // The new Sequence takes over the first item's span and tokens, so the list starts where
        // that item starts.
        SyntaxTreeImpl* sequence =
            state().node(Sequence, nullptr,
                         {list->getFirstLine(), list->getFirstColumn(), list->getLastLine(), list->getLastColumn()});
        ZUtils::Ptr<Token> first;
        list->getFirstToken(first.put());
        sequence->setFirstToken(first.get());
        sequence->setLastToken(list->lastToken());
        addChild(sequence, list);
        list = sequence;
    }
    addChild(list, item);
    // Only the end moves with each new item; the start stays that of the first.
    list->setLastLine(item->getLastLine());
    list->setLastColumn(item->getLastColumn());
    list->setLastToken(item->lastToken());
    return list;
}

SyntaxTreeImpl* integerLiteral(TokenImpl* token, const GrammarSpan& span)
{
    const std::string& text = token->text();
    int32_t value = 0;
    size_t at = 0;
    switch (token->getKind()) {
    case DecimalInteger:
        // Decimal text is passed on as written. The other forms are converted and rewritten in
        // decimal, so 0x1F becomes "31".
        return makeNode(IntLiteral, text, span);
    case HexInteger:
        // Skips the two characters of the prefix.
        at = 2;
        value = saturate(readNumber(text, at, 16));
        break;
    case BinaryInteger:
        at = 2;
        value = saturate(readNumber(text, at, 2));
        break;
    default: // a character literal: 'c' or '\escape'
        if (text.size() > 2 && text[1] == '\\') {
            // Index 0 is the quote and 1 the backslash, so decoding starts at the character after
            // them: '\n' gives 10.
            at = 2;
            value = decodeEscape(text, at);
        } else if (text.size() > 1) {
            // The byte is read as signed, so 0xE9 gives -23.
            value = static_cast<signed char>(text[1]);
        }
        break;
    }
    // The longest value, -2147483648, needs 11 characters and the terminator.
    char digits[16];
    snprintf(digits, sizeof digits, "%d", value);
    return makeNode(IntLiteral, digits, span);
}

void appendDecodedString(std::string& text, const std::string& quoted)
{
    // Starts behind the opening quote and ends at the first bare one; an escaped quote is consumed
    // by decodeEscape and does not end the text. As `text` is only appended to, several literals
    // can be gathered into one string.
    size_t at = 1;
    while (at < quoted.size()) {
        char c = quoted[at++];
        if (c == '"')
            break;
        if (c == '\\')
            appendCode(text, decodeEscape(quoted, at));
        else
            text += c;
    }
}

SyntaxTreeImpl* makeClass(SyntaxTreeImpl* members, const char* name, SyntaxTreeImpl* create, const GrammarSpan& span)
{
    // A member list that is already a Sequence is turned into the class node in place, so its
    // children become the members without copying. A single member or none gets a fresh node.
    SyntaxTreeImpl* node = members && members->getKind() == Sequence ? members : nullptr;
    if (!node) {
        node = makeNode(ClassNode, nullptr, span);
        addChild(node, members);
    }
    node->setKind(ClassNode);
    node->setText(name);
    startAt(node, span);
    extendTo(node, span);
    if (create) {
        auto& parts = create->children();
        // Skips the first child and the last one, the body added by closeCreate. Writing the bound
        // as i + 1 avoids an unsigned wrap when there are no children.
        for (size_t i = 1; i + 1 < parts.size(); ++i) {
            auto* parameter = static_cast<SyntaxTreeImpl*>(parts[i].get());
            const std::string& prefixed = parameter->text();
            // Drops the leading ";" that closeCreate put on the parameter, so ";x" declares the
            // member x.
            SyntaxTreeImpl* variable = state().node(Variable, prefixed.empty() ? "" : prefixed.c_str() + 1,
                                                    {parameter->getFirstLine(), parameter->getFirstColumn(),
                                                     parameter->getLastLine(), parameter->getLastColumn()});
            // The variable shares the parameter's first child rather than getting a copy, so a
            // change to that node shows in both.
            if (!parameter->children().empty())
                variable->children().push_back(parameter->children().front());
            addChild(node, variable);
        }
        addChild(node, create);
    }
    return node;
}

void closeCreate(SyntaxTreeImpl* create, const GrammarSpan& closing)
{
    extendTo(create, closing);
    SyntaxTreeImpl* body = makeNode(Sequence, nullptr, closing);
    auto& parts = create->children();
    // For a parameter x this builds the assignment x = ;x and then renames the parameter to ";x".
    // The differing names keep the member and the parameter apart inside the body.
    for (size_t i = 1; i < parts.size(); ++i) {
        auto* parameter = static_cast<SyntaxTreeImpl*>(parts[i].get());
        SourceSpan span{parameter->getFirstLine(), parameter->getFirstColumn(), parameter->getLastLine(),
                        parameter->getLastColumn()};
        std::string name = parameter->text();
        std::string prefixed = ";" + name;
        SyntaxTreeImpl* copy = state().node(Assign, nullptr, span);
        addChild(copy, state().node(Name, name.c_str(), span));
        addChild(copy, state().node(Name, prefixed.c_str(), span));
        addChild(body, copy);
        parameter->setText(prefixed.c_str());
    }
    // Added after the loop so that the body is not itself handled as a parameter, and last, where
    // makeClass expects it.
    addChild(create, body);
}

SyntaxTreeImpl* errorStatement(bool atEnd)
{
    ParseState& s = state();
    // The node spans from the start of the current token to the scanner's position, and is
    // returned so that the parser has a statement to go on with.
    SyntaxTreeImpl* node =
        s.node(IntLiteral, nullptr, {s.tokenSpan.firstLine, s.tokenSpan.firstColumn, s.line, s.column});
    if (atEnd) {
        // What was expected: the parser's words when it can name the few tokens that
        // fit, else the closing bracket the input still owes.
        std::string message = "syntax error at the end of the input";
        if (const size_t expecting = s.syntaxMessage.find(", expecting "); expecting != std::string::npos)
            message += s.syntaxMessage.substr(expecting);
        else if (!s.owedClosers.empty())
            message +=
                s.owedClosers.back() == '>' ? ", expecting >)" : std::string(", expecting ") + s.owedClosers.back();
        // reportFlag silences further messages while it is set, and nothing here clears it. The
        // result is recorded even when the message is held back.
        if (!s.reportFlag && !s.endReported)
            s.report(message.c_str(), node);
        s.reportFlag = true;
        s.result = kSyntaxErrorAtEnd;
        return node;
    }
    if (!s.reportFlag)
        s.report("syntax error", node);
    s.reportFlag = true;
    s.result = kSyntaxError;
    return node;
}

void grammarFailure(const char* message)
{
    ParseState& s = state();
    SyntaxTreeImpl* node =
        s.node(IntLiteral, nullptr, {s.tokenSpan.firstLine, s.tokenSpan.firstColumn, s.line, s.column});
    (void)message;
    // The message is fixed, whatever text the parser passed in. The result set here is what run()
    // returns if it is negative, since run() replaces only non-negative ones.
    s.report("script nested too deeply", node);
    s.result = kNestedTooDeeply;
}

} // namespace ZScripting
