// Helpers of the grammar's actions: making nodes over source spans, the append rule,
// literals and names.
#pragma once

#include <string>

#include "ParseState.h"

namespace ZScripting {

struct GrammarSpan {
    int first_line;
    int first_column;
    int last_line;
    int last_column;
};

SyntaxTreeImpl* makeNode(int32_t kind, const char* text, const GrammarSpan& span);
SyntaxTreeImpl* makeNode(int32_t kind, const std::string& text, const GrammarSpan& span);
// Adds a child unless it is null.
void addChild(SyntaxTreeImpl* parent, SyntaxTreeImpl* child);
SyntaxTreeImpl* emptySequence(const GrammarSpan& span);
// Extends the node's span to the end of `span`.
void extendTo(SyntaxTreeImpl* node, const GrammarSpan& span);
void startAt(SyntaxTreeImpl* node, const GrammarSpan& span);
// A list with an item appended: a Sequence once there are two.
SyntaxTreeImpl* appendStatement(SyntaxTreeImpl* list, SyntaxTreeImpl* item);
// The IntLiteral of an integer or character literal token.
SyntaxTreeImpl* integerLiteral(TokenImpl* token, const GrammarSpan& span);
// Appends the decoded text of a string token (with its quotes) to `text`.
void appendDecodedString(std::string& text, const std::string& quoted);
// A class node from its member list and optional "create" function.
SyntaxTreeImpl* makeClass(SyntaxTreeImpl* members, const char* name, SyntaxTreeImpl* create, const GrammarSpan& span);
// Closes the "create" function of a class parameter list: its body copies each parameter.
void closeCreate(SyntaxTreeImpl* create, const GrammarSpan& closing);
// The error statement of the recovery.
SyntaxTreeImpl* errorStatement(bool atEnd);
// A parser error outside the recovery (stack overflow).
void grammarFailure(const char* message);

} // namespace ZScripting
