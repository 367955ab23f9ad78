// The header scanner's entry points for the grammar and the builder: the generated
// scanner, and the raw-text routines with which grammar actions skip what they do not
// read (bodies, default values, template arguments).
#pragma once

#include <stddef.h>

#include <string>

#ifndef YY_TYPEDEF_YY_SCANNER_T
#define YY_TYPEDEF_YY_SCANNER_T
typedef void* yyscan_t;
#endif

namespace ZReflectionTools {
class ReflectionBuilder;
}

int zhdrlex(int* value, yyscan_t scanner);
int zhdrlex_init_extra(ZReflectionTools::ReflectionBuilder* builder, yyscan_t* scanner);
int zhdrlex_destroy(yyscan_t scanner);
struct yy_buffer_state* zhdr_scan_bytes(const char* bytes, int length, yyscan_t scanner);
void zhdrset_debug(int flag, yyscan_t scanner);
char* zhdrget_text(yyscan_t scanner);

void zhdrBeginComment(yyscan_t scanner);
void zhdrCommentText(yyscan_t scanner, const char* text, bool leadingStars);
void zhdrEndComment(yyscan_t scanner);
void zhdrCountLines(yyscan_t scanner, const char* text);
void zhdrLineMarker(yyscan_t scanner, const char* text);
int zhdrQuoteChar(const char* text);
// The next raw character (line feeds counted), 0 at the end.
int zhdrRawInput(yyscan_t scanner);
void zhdrPushBack(yyscan_t scanner, int c);
// Skips to the `close` that balances an `open` already read.
void zhdrSkipBalanced(yyscan_t scanner, int open, int close);
// Skips to the first character of `stops` at bracket depth 0 (left unread).
void zhdrSkipTo(yyscan_t scanner, const char* stops);
// Skips to the ";" that ends a declaration, or past the body that closes it.
void zhdrSkipDeclarationRest(yyscan_t scanner);
// The raw text up to `stop` (left unread).
std::string zhdrReadTo(yyscan_t scanner, char stop);
// Skips a constraint after "requires": a parenthesised expression, or a name with
// its template arguments.
void zhdrSkipConstraint(yyscan_t scanner);
// Reads a function's trailing qualifiers up to ";" or "{" (left unread): whether
// they hold "const".
bool zhdrReadTrailingConst(yyscan_t scanner);
