/*
 * Turns script text into a syntax tree and a syntax tree into one line of text, so that a test can
 * compare a whole tree with a string. parse gathers the result code, the root and the reports in
 * one struct; dump walks down from a node and takes the name of each kind from a table.
 */
#include "ScriptTestSupport.h"

#include "InterpreterImpl.h"

namespace ScriptTest {

namespace {

const char* kindName(int32_t kind)
{
    // Indexed by the numeric node kind, from 0 for ArrayLiteral to 35 for While. A new kind needs
    // its name at the matching position and a higher bound in the check below; kinds outside the
    // range give "?".
    static const char* const names[] = {"ArrayLiteral",
                                        "Arrow",
                                        "Assign",
                                        "Block",
                                        "Break",
                                        "Case",
                                        "Cast",
                                        "Class",
                                        "Constant",
                                        "Continue",
                                        "Default",
                                        "DoWhile",
                                        "Enum",
                                        "Final",
                                        "FloatLiteral",
                                        "For",
                                        "ForEach",
                                        "Function",
                                        "If",
                                        "Import",
                                        "Inherit",
                                        "IntLiteral",
                                        "Name",
                                        "Local",
                                        "MappingLiteral",
                                        "MultisetLiteral",
                                        "Operator",
                                        "Private",
                                        "Protected",
                                        "Return",
                                        "Sequence",
                                        "StringLiteral",
                                        "Switch",
                                        "Typedef",
                                        "Variable",
                                        "While"};
    return kind >= 0 && kind < 36 ? names[kind] : "?";
}

} // namespace

// Works recursively. An Operator node with text + and two IntLiteral children 1 and 2 comes out as
// Operator "+"(IntLiteral "1", IntLiteral "2"). Quotes are left out for empty text and parentheses
// for a node without children.
std::string dump(ZScripting::SyntaxTree* node)
{
    std::string out = kindName(node->getKind());
    if (*node->getText())
        out += std::string(" \"") + node->getText() + "\"";
    uint32_t count = node->getChildCount();
    if (count) {
        out += "(";
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<ZScripting::SyntaxTree> child;
            node->getChild(i, child.put());
            out += (i ? ", " : "") + dump(child.get());
        }
        out += ")";
    }
    return out;
}

// Uses a new interpreter and listener for each call, so nothing carries over between parses.
// Callers check result before they use root.
Parsed parse(const std::string& text, uint32_t flags)
{
    auto interpreter = ZUtils::make<ZScripting::InterpreterImpl>();
    auto listener = ZUtils::make<RecordingListener>();
    Parsed parsed;
    parsed.result = interpreter->parseText(text.c_str(), flags, listener.get(), parsed.root.put());
    // Copied out because the listener goes away with this function.
    parsed.reports = listener->reports;
    return parsed;
}

} // namespace ScriptTest
