// Types written as member type strings and as syntax trees.
#include <string.h>

#include <stdlib.h>

#include "compiler/Compiler.h"

namespace ZScripting {

using ZUtils::kFailure;
using ZUtils::kSuccess;
using ZUtils::Result;

namespace {

bool isSpace(char c)
{
    // The terminator is not a space, so loops that skip spaces stop at the end of the text by
    // themselves.
    return c == ' ' || c == '\n' || c == '\t' || c == '\r';
}
bool isDelimiter(char c)
{
    return c == '.' || c == '|' || c == '(' || c == ')' || c == ',' || c == ':' || c == ';';
}
bool isWordChar(char c)
{
    // The test for zero comes first because neither isSpace nor isDelimiter knows the terminator;
    // without it the word loops would run past the end of the string.
    return c && !isSpace(c) && !isDelimiter(c);
}

void skipSpace(const char*& text)
{
    while (isSpace(*text)) {
        ++text;
    }
}

// A word, with dotted words joined ("ZMath.Vec3f") but "..." left alone.
std::string readWord(const char*& text)
{
    std::string word;
    while (true) {
        while (isWordChar(*text)) {
            word += *text++;
        }
        // A dot joins only between two word characters. In "string..." the character after the
        // first dot is another dot, so the word ends as "string" and the ellipsis is left for the
        // function signature. Reading text[1] stays in bounds because *text is a dot here, not the
        // terminator.
        if (*text == '.' && isWordChar(text[1]) && !word.empty()) {
            word += *text++;
            continue;
        }
        return word;
    }
}

// True, and past it, when `c` follows after whitespace; else the text stays.
bool nextIs(const char*& text, char c)
{
    // The search runs on a copy so that a miss leaves `text` before the whitespace. On a match
    // `text` rests on `c` itself, which is why callers step over it with their own ++text.
    const char* ahead = text;
    skipSpace(ahead);
    if (*ahead != c) {
        return false;
    }
    text = ahead;
    return true;
}

bool startsWith(const std::string& word, const char* prefix)
{
    // With position 0, rfind tests only the start of the word. Keywords are thus matched as
    // prefixes: any word beginning with "int" is taken as the integer type and never reaches the
    // class lookup.
    return word.rfind(prefix, 0) == 0;
}

} // namespace

// Recursive descent over one type, leaving `text` after what was read so that the caller can check
// the next delimiter. `text` must point into the buffer of context.typeString, since the start
// test below compares the two pointers. On false a message was reported or stored in
// context.unresolvedName, and `out` may be partly filled.
bool Compiler::parseTypeString(const char*& text, const TypeStringContext& context, TypeDesc& out)
{
    const std::string where = context.className + "." + context.memberName;
    // `form` brings the opening quote and the lambda adds the closing one, so ", '" gives: invalid
    // type for Class.member, 'int|'.
    auto fail = [&](const std::string& form) {
        reportHere("invalid type for " + where + form + context.typeString + "'");
        return false;
    };
    skipSpace(text);
    bool atStart = true;
    // Finds out whether only whitespace precedes this type in the whole string. A "(" at the very
    // start, as in "(int:void)", is marked as a method, while the same signature nested in another
    // type or after a "|" is a plain function type.
    for (const char* before = context.typeString.c_str(); before < text && *before; ++before) {
        atStart = atStart && isSpace(*before);
    }
    // A signature without a keyword starts with "(", which is left unread for the function branch.
    // An empty word with any other character, such as ")" or the end of the string, is an error.
    std::string word = *text == '(' ? std::string() : readWord(text);
    if (word.empty() && *text != '(') {
        return fail(", '");
    }
    if (startsWith(word, "function") || word.empty()) {
        // Without a parenthesis after it, "function" keeps an empty subTypes list, meaning no
        // signature was given.
        out = TypeDesc(kFunctionType, word.empty() && atStart ? TypeFlags::Method : 0);
        if (nextIs(text, '(')) {
            ++text;
            // The signature is flattened into subTypes in reading order. "function(int,
            // string:void; :int)" gives int, string, void, the overload marker, int. The states
            // admit each delimiter only where it fits: ")" and ";" need a return type before them,
            // so "function()" fails, because at Start the ")" is parsed as a type.
            enum { Start, AfterParameter, AfterEllipsis, ExpectReturn, AfterReturn, AfterComma } state = Start;
            while (true) {
                skipSpace(text);
                if (!*text) {
                    return fail(", '");
                }
                // The marker goes after the type it repeats: "string...:void" becomes string, the
                // variadic marker, void. After it only ":" is accepted, so nothing can follow a
                // variadic parameter.
                if (strncmp(text, "...", 3) == 0 && (state == Start || state == AfterParameter)) {
                    text += 3;
                    out.subTypes.emplace_back(kVariadicMarker);
                    state = AfterEllipsis;
                } else if (*text == ':' && (state == Start || state == AfterParameter || state == AfterEllipsis)) {
                    ++text;
                    state = ExpectReturn;
                } else if (*text == ',' && state == AfterParameter) {
                    ++text;
                    state = AfterComma;
                } else if (*text == ')' && state == AfterReturn) {
                    ++text;
                    break;
                } else if (*text == ';' && state == AfterReturn) {
                    ++text;
                    out.subTypes.emplace_back(kOverloadMarker);
                    state = Start;
                } else if (state == Start || state == AfterComma || state == ExpectReturn) {
                    // No delimiter matched, and the state is one that expects a type. The
                    // recursion reads a whole element including its unions, and its end decides
                    // whether that was the return type or a parameter.
                    TypeDesc element;
                    if (!parseTypeString(text, context, element)) {
                        return false;
                    }
                    out.subTypes.push_back(std::move(element));
                    state = state == ExpectReturn ? AfterReturn : AfterParameter;
                } else {
                    return fail(", '");
                }
            }
        }
    } else if (startsWith(word, "int")) {
        out = TypeDesc(kIntType);
        if (nextIs(text, '(')) {
            // The bounds are skipped, not read: "int(0..255)" yields a plain integer type. If the
            // closing parenthesis is missing, the rest of the string is consumed.
            const char* close = strchr(text, ')');
            text = close ? close + 1 : text + strlen(text);
        }
    } else if (startsWith(word, "float")) {
        out = TypeDesc(kFloatType);
    } else if (startsWith(word, "string")) {
        out = TypeDesc(kStringType);
    } else if (startsWith(word, "mixed")) {
        out = TypeDesc(kMixedType);
    } else if (startsWith(word, "void")) {
        out = TypeDesc(kVoidType);
    } else if (startsWith(word, "closu")) {
        out = TypeDesc(kClosureType);
    } else if (startsWith(word, "constant") || startsWith(word, "readonly") || startsWith(word, "out")) {
        const int32_t flag = word[0] == 'c'   ? TypeFlags::Constant
                             : word[0] == 'r' ? TypeFlags::ReadOnly
                                              : TypeFlags::Out;
        // The modifier wraps everything the recursion reads, including a following union, so in
        // "out int|string" the flag lands on the merged type. It is set after the call because the
        // recursion assigns `out` anew.
        if (!parseTypeString(text, context, out)) {
            return false;
        }
        out.flags |= flag;
    } else if (word == "%t") {
        // Stands for the class the string is declared in, and falls back to mixed when there is no
        // such context. Unlike the keywords this word must match exactly.
        out = TypeDesc(context.context ? static_cast<uint32_t>(context.context->typeCode) : kMixedType);
    } else if (startsWith(word, "array") || startsWith(word, "object") || startsWith(word, "multiset") ||
               startsWith(word, "program")) {
        // The prefixes tested above differ in their first letter, so that letter alone selects the
        // code.
        const uint32_t code = word[0] == 'a'   ? kArrayType
                              : word[0] == 'o' ? kObjectType
                              : word[0] == 'm' ? kMultisetType
                                               : kProgramType;
        out = TypeDesc(code);
        if (nextIs(text, '(')) {
            ++text;
            TypeDesc element;
            if (!parseTypeString(text, context, element)) {
                return false;
            }
            skipSpace(text);
            if (*text != ')') {
                return fail(", missing matching brace: '");
            }
            ++text;
            out.subTypes.push_back(std::move(element));
            // Only a program with an argument becomes constant; a bare "program" keeps its flags
            // unset.
            if (code == kProgramType) {
                out.flags |= TypeFlags::Constant;
            }
        }
    } else if (startsWith(word, "mapping")) {
        out = TypeDesc(kMappingType);
        if (nextIs(text, '(')) {
            ++text;
            TypeDesc key;
            TypeDesc value;
            if (!parseTypeString(text, context, key)) {
                return false;
            }
            skipSpace(text);
            if (*text != ',') {
                return fail(", missing comma: '");
            }
            ++text;
            if (!parseTypeString(text, context, value)) {
                return false;
            }
            skipSpace(text);
            if (*text != ')') {
                return fail(", missing matching brace: '");
            }
            ++text;
            // The key always comes first in subTypes. A bare "mapping" has none, so readers must
            // not assume two entries.
            out.subTypes.push_back(std::move(key));
            out.subTypes.push_back(std::move(value));
        }
    } else {
        ClassContext* found = nullptr;
        // Names are looked up from the innermost scope outwards, so a class nested in the current
        // one hides a namesake further out.
        if (!context.className.empty()) {
            found = contextByName(context.className + "." + word);
        }
        // Tries the namespace and then each enclosing one. With nameSpace "A.B" and the word "C"
        // it asks for "A.B.C", then "A.C"; the prefix is then empty and the bare "C" is tried
        // below.
        for (std::string prefix = context.nameSpace; !found && !prefix.empty();) {
            found = contextByName(prefix + "." + word);
            size_t dot = prefix.rfind('.');
            prefix = dot == std::string::npos ? std::string() : prefix.substr(0, dot);
        }
        if (!found) {
            found = contextByName(word);
        }
        if (found) {
            out = TypeDesc(static_cast<uint32_t>(found->typeCode));
        } else {
            ClassContext* module = nullptr;
            std::string rest;
            TypeDesc resolved;
            // The last resort is a module path. Its value can serve as a type only if it is a
            // program or is not known more closely than mixed.
            const bool usable = ZUtils::succeeded(resolveModulePath(word, module, rest, resolved)) &&
                                (resolved.code == kProgramType || resolved.code == kMixedType);
            if (!usable) {
                const std::string message =
                    "invalid classname '" + word + "' used in " + where + " ,'" + context.typeString + "'";
                // A caller that supplies unresolvedName receives the message instead of having it
                // reported, and can decide itself what to do with it. Both ways return false.
                if (context.unresolvedName) {
                    *context.unresolvedName = message;
                } else {
                    reportHere(message);
                }
                return false;
            }
            // Takes what the program would create, its first subtype, but only its code: flags and
            // nested types are not carried over. A program without a subtype says nothing about
            // its objects, hence mixed.
            out = resolved.code == kMixedType || resolved.subTypes.empty() ? TypeDesc(kMixedType)
                                                                           : TypeDesc(resolved.subTypes[0].code);
        }
    }
    // Drops characters glued to the end of a type, as the "x" in "array(int)x", so that the caller
    // finds a delimiter, a space or the end.
    while (*text && !isSpace(*text) && !isDelimiter(*text)) {
        ++text;
    }
    // The "|" must touch the type before it, while spaces after it are skipped by the recursion.
    // Unions nest to the right: for "int|string|float" the call returns string|float, which is
    // then merged into int.
    if (*text == '|') {
        ++text;
        TypeDesc other;
        if (!parseTypeString(text, context, other)) {
            return false;
        }
        mergeUnion(out, other);
    }
    return true;
}

// The counterpart of parseTypeString for types written in source code. A name is resolved to a
// program value and the type is what that program creates; the node's children are its type
// arguments.
Result Compiler::typeFromTree(SyntaxTree* tree, TypeDesc& out)
{
    // Types nest through recursion, so the stack is checked on every level before anything else is
    // done.
    if (mStack.exhausted())
        return nestedTooDeeply(tree);
    switch (tree->getKind()) {
    case FloatLiteral:
    case IntLiteral:
    case StringLiteral:
        return reportError("syntax error", tree);
    case Name:
        break;
    case Operator: {
        const std::string op = tree->getText();
        if (!op.empty() && op != "|") {
            return reportError("invalid type operator '" + op + "'", tree);
        }
        if (tree->getChildCount() == 0) {
            return reportError("invalid syntax tree", tree);
        }
        // All members are visited even after one fails, so that each bad one gets its own message.
        // The first failure is what is returned, and `out` is written only if every member
        // succeeded.
        Result result = kSuccess;
        TypeDesc merged;
        for (uint32_t i = 0; i < tree->getChildCount(); ++i) {
            ZUtils::Ptr<SyntaxTree> child;
            tree->getChild(i, child.put());
            TypeDesc member;
            Result childResult = typeFromTree(child.get(), member);
            if (ZUtils::failed(childResult)) {
                result = ZUtils::failed(result) ? result : childResult;
            } else {
                mergeUnion(merged, member);
            }
        }
        if (ZUtils::succeeded(result)) {
            out = merged;
        }
        return result;
    }
    default:
        return reportError("invalid syntax tree used as a type", tree);
    }
    const std::string text = tree->getText();
    if (text.empty()) {
        return reportError("invalid context", tree);
    }
    // These two are answered before the lookup, so no declaration can change their meaning.
    if (text == "void" || text == "mixed") {
        out = TypeDesc(text == "void" ? kVoidType : kMixedType);
        return kSuccess;
    }
    TypeDesc found;
    Result result = resolveName(nullptr, tree, text, found);
    if (ZUtils::failed(result)) {
        return result;
    }
    // The name must denote a program: a program of Foo used as a type means Foo. A value known
    // only as mixed is accepted and stays mixed; any other value is not a type.
    if (found.code == kProgramType) {
        out = found.subTypes.empty() ? TypeDesc(kMixedType) : found.subTypes[0];
    } else if (found.code == kMixedType) {
        out = TypeDesc(kMixedType);
    } else {
        return reportError("invalid type, " + text, tree);
    }
    const uint32_t count = tree->getChildCount();
    if (count == 0) {
        return kSuccess;
    }
    std::vector<ZUtils::Ptr<SyntaxTree>> children(count);
    for (uint32_t i = 0; i < count; ++i) {
        tree->getChild(i, children[i].put());
    }
    auto readArgument = [&](SyntaxTree* child, TypeDesc& argument) {
        // The depth is raised only while an argument is being read. The result is held in a
        // variable so that the decrement also runs when the argument fails.
        ++mTypeDepth;
        Result argumentResult = typeFromTree(child, argument);
        --mTypeDepth;
        return argumentResult;
    };
    switch (out.code) {
    case kArrayType:
    case kProgramType:
    case kMultisetType: {
        if (count != 1) {
            return reportError("array|multiset|class syntax tree expects 1 child", tree);
        }
        TypeDesc element;
        result = readArgument(children[0].get(), element);
        if (ZUtils::succeeded(result)) {
            out.subTypes.push_back(std::move(element));
        }
        return result;
    }
    case kIntType: {
        if (count != 2) {
            return reportError("int syntax tree expects 2 children", tree);
        }
        const std::string low = children[0]->getText();
        const std::string high = children[1]->getText();
        int32_t minimum = static_cast<int32_t>(strtol(low.c_str(), nullptr, 10));
        int32_t maximum = static_cast<int32_t>(strtol(high.c_str(), nullptr, 10));
        // An inverted range is reported but does not fail the type: int(5..2) gives a message and
        // continues as 5..5.
        if (maximum < minimum) {
            reportError("int(" + low + ".." + high + ") has an invalid range, replacing it by int(" + low + ".." + low +
                            ")",
                        tree);
            maximum = minimum;
        }
        out = TypeDesc::intRange(minimum, maximum);
        return kSuccess;
    }
    case kMappingType: {
        if (count != 2) {
            return reportError("mapping syntax tree expects 2 children", tree);
        }
        TypeDesc key;
        TypeDesc value;
        result = readArgument(children[0].get(), key);
        // The value is read even if the key failed, so both can report their errors; the key's
        // failure is the one returned.
        Result valueResult = readArgument(children[1].get(), value);
        result = ZUtils::failed(result) ? result : valueResult;
        if (ZUtils::succeeded(result)) {
            out.subTypes = {key, value};
        }
        return result;
    }
    case kObjectType: {
        if (count != 1) {
            return reportError("object syntax tree expects 1 child", tree);
        }
        // The argument replaces the type instead of becoming a subtype: object(Foo) is simply Foo,
        // whereas array(Foo) keeps Foo inside the array.
        return readArgument(children[0].get(), out);
    }
    default:
        return kSuccess;
    }
}

} // namespace ZScripting
