// The source line of an error token, rebuilt from a parse's kept token chain, and a
// marker line under the token: what a compile listener prints beneath an error.
//
//     b = = 2;
//         ^
//
// Both lines begin with as many spaces as the column of the line's first token (a
// tab counts as one column, as the lexer counts it); the first continues with the
// texts of the pieces on the line as they were written, the second has "^" under
// every column of the error token and a space elsewhere.
#pragma once

#include <stdint.h>

#include <string>

#include "zscripting/SyntaxTree.h"
#include "zutils/Ptr.h"

namespace ZScripting {

// Whether the line could be rebuilt (the token is kept and its line is not blank).
inline bool sourceLineText(Token* error, std::string& line, std::string& marker)
{
    if (!error)
        return false;
    const int32_t number = error->getFirstLine();
    // Back to the first piece that reaches the line.
    ZUtils::Ptr<Token> piece(error);
    for (;;) {
        ZUtils::Ptr<Token> previous;
        piece->getPrevious(previous.put());
        if (!previous || previous->getLastLine() < number)
            break;
        piece = previous;
    }
    // The line's characters by column.
    std::string columns;
    for (; piece && piece->getFirstLine() <= number;) {
        int32_t at = piece->getFirstLine();
        int32_t column = piece->getFirstColumn();
        for (const char* c = piece->getText(); *c; ++c) {
            if (*c == '\n') {
                ++at;
                column = 0;
                continue;
            }
            if (at == number && column >= 0) {
                if (columns.size() <= size_t(column))
                    columns.resize(size_t(column) + 1, ' ');
                columns[size_t(column)] = *c;
            }
            ++column;
        }
        ZUtils::Ptr<Token> next;
        piece->getNext(next.put());
        piece = next;
    }
    const size_t first = columns.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return false;
    const size_t end = columns.find_last_not_of(" \t\r") + 1;
    line = std::string(first, ' ') + columns.substr(first, end - first);

    const size_t from = size_t(error->getFirstColumn() < 0 ? 0 : error->getFirstColumn());
    size_t to = error->getLastLine() == number ? size_t(error->getLastColumn()) : end;
    if (to <= from)
        to = from + 1;
    marker = std::string(from, ' ') + std::string(to - from, '^');
    return true;
}

} // namespace ZScripting
