// The scanner generated from Lexer.l: one scan at a time, for the running parse.
#pragma once

// The next token number of the running parse (0 at the end of input).
int zscriptlex();

namespace ZScripting {

// Starts scanning the running parse's input afresh.
void restartLexer();
// Frees the scanner's buffers so that the next parse starts afresh.
void freeLexer();

} // namespace ZScripting
