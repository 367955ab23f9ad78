/* The ZScript grammar: an LALR(1) parser that builds the syntax tree of one source.
   Every statement position accepts the error token, so a syntax error is reported
   once and parsing goes on at the next statement.

   What is where:
     prologue           parser options, the C++ support code (node building helpers:
                        operators, steps, wrapping, type names, slices), the value
                        union, the tokens with their numbers and spellings, the types
                        of the nonterminals
     statements         script, statements, simple statements, blocks, for and
                        foreach parts, the statement forms, switch bodies
     names and          names, variable and class declarations, definitions, string
       declarations     literals, dotted, scoped and qualified names, import paths,
                        enums, function types, parameters, arguments
     literals           elements and pairs of array, mapping and multiset literals
     expressions        assignments, the conditional, the binary operators from ||
                        down to *, unary and postfix forms, lambdas, function
                        expressions, member access, type words, integers, primaries
     epilogue           zscripterror */
%define api.prefix {zscript}
%define api.location.type {ZScripting::GrammarSpan}
%locations
%define parse.error verbose
%expect 12

%code requires {
#include "GrammarSupport.h"
// Plain spans: the parser may move its stacks when it grows them.
#define ZSCRIPTLTYPE_IS_TRIVIAL 1
}

%code {
#include <string.h>

using namespace ZScripting;

int zscriptlex();
void zscripterror(const char* message);

#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

ParseState& state() { return *ParseState::current(); }
void clearReport() { state().reportFlag = false; }
SyntaxTreeImpl* top() { return state().openNodes.empty() ? nullptr : state().openNodes.back(); }
SyntaxTreeImpl* pop()
{
    SyntaxTreeImpl* node = top();
    if (node)
        state().openNodes.pop_back();
    return node;
}
void push(SyntaxTreeImpl* node) { state().openNodes.push_back(node); }

// A keyword used as a member name: an Identifier token with the keyword's text.
TokenImpl* keywordName(TokenImpl* keyword)
{
    const std::string& text = keyword->text();
    return state().token(Identifier, text.data(), text.size());
}

SyntaxTreeImpl* binary(TokenImpl* op, SyntaxTreeImpl* left, SyntaxTreeImpl* right, const GrammarSpan& span)
{
    SyntaxTreeImpl* node = makeNode(Operator, op->text(), span);
    addChild(node, left);
    addChild(node, right);
    return node;
}

SyntaxTreeImpl* unary(const char* op, SyntaxTreeImpl* operand, const GrammarSpan& span)
{
    SyntaxTreeImpl* node = makeNode(Operator, op, span);
    addChild(node, operand);
    return node;
}

SyntaxTreeImpl* step(const char* op, SyntaxTreeImpl* operand, const GrammarSpan& span)
{
    SyntaxTreeImpl* node = makeNode(Assign, op, span);
    addChild(node, operand);
    addChild(node, makeNode(IntLiteral, "1", span));
    return node;
}

SyntaxTreeImpl* orEmpty(SyntaxTreeImpl* node, const GrammarSpan& span) { return node ? node : emptySequence(span); }

SyntaxTreeImpl* wrap(int32_t kind, SyntaxTreeImpl* child, const GrammarSpan& span)
{
    SyntaxTreeImpl* node = makeNode(kind, nullptr, span);
    addChild(node, child);
    return node;
}

SyntaxTreeImpl* typeName(const char* word, SyntaxTreeImpl* argument, const GrammarSpan& span)
{
    SyntaxTreeImpl* node = makeNode(Name, word, span);
    addChild(node, argument);
    return node;
}

SyntaxTreeImpl* retitle(SyntaxTreeImpl* node, int32_t kind, const GrammarSpan& span)
{
    node->setKind(kind);
    startAt(node, span);
    extendTo(node, span);
    return node;
}

SyntaxTreeImpl* slice(SyntaxTreeImpl* target, SyntaxTreeImpl* first, SyntaxTreeImpl* last, const GrammarSpan& span)
{
    SyntaxTreeImpl* node = makeNode(Operator, "[]", span);
    addChild(node, target);
    addChild(node, first ? first : makeNode(IntLiteral, "0", span));
    addChild(node, last ? last : makeNode(IntLiteral, "-1", span));
    return node;
}

} // namespace
}

%union {
    ZScripting::SyntaxTreeImpl* node;
    ZScripting::TokenImpl* token;
}

%token <token> IDENTIFIER 258 FLOAT 259 INTEGER 260 STRING 261
%token <token> MULTISET_OPEN 262 "(<" MULTISET_CLOSE 263 ">)"
%token <token> OBJECT 264 "object" PROGRAM 265 "program"
%token <token> LPAREN 266 "(" RPAREN 267 ")" LBRACE 268 "{" RBRACE 269 "}" COMMA 270 ","
%token <token> RBRACKET 271 "]" LBRACKET 272 "[" SEMICOLON 273 ";" QUESTION 274 "?" DOT 275 "."
%token <token> ANDAND 276 "&&" OROR 277 "||" AND 278 "&" OR 279 "|" XOR 280 "^" NOT 281 "!" TILDE 282 "~"
%token <token> DO 283 "do" CONSTANT 284 "constant" ENUM 285 "enum"
%token <token> EQ 286 "==" NE 287 "!=" LE 288 "<=" LT 289 "<" GT 290 ">" GE 291 ">=" ASSIGN 292 "="
%token <token> LAMBDA 293 "lambda" INC 294 "++" DEC 295 "--" TYPEDEF 296 "typedef" IF 297 "if" ELSE 298 "else"
%token <token> SWITCH 299 "switch" CASE 300 "case" DEFAULT 301 "default" BREAK 302 "break"
%token <token> CONTINUE 303 "continue" WHILE 304 "while" RETURN 305 "return" RANGE 306 ".."
%token <token> FOR 307 "for" FOREACH 308 "foreach" COLON 309 ":" AT 310 "@" ARRAY 311 "array"
%token <token> MAPPING 312 "mapping" MULTISET 313 "multiset" FUNCTION 314 "function" SCOPE 315 "::"
%token <token> SHR 316 ">>" SHL 317 "<<" PLUS 318 "+" MINUS 319 "-" TIMES 320 "*" DIVIDE 321 "/" MOD 322 "%"
%token <token> ADD_ASSIGN 323 "+=" SUB_ASSIGN 324 "-=" MUL_ASSIGN 325 "*=" DIV_ASSIGN 326 "/=" MOD_ASSIGN 327 "%="
%token <token> INT 328 "int" CLASS 329 "class" SHR_ASSIGN 330 ">>=" SHL_ASSIGN 331 "<<=" AND_ASSIGN 332 "&="
%token <token> OR_ASSIGN 333 "|=" XOR_ASSIGN 334 "^=" ARROW 335 "->" PUBLIC 336 "public" PROTECTED 337 "protected"
%token <token> PRIVATE 338 "private" FINAL 339 "final" LOCAL 340 "local" INHERIT 341 "inherit" IMPORT 342 "import"
%token <token> TYPEOF 343 "typeof"

%type <node> script statements last_statement simple_statement block for_part foreach_target inherit_alias
%type <node> statement switch_body variable_declaration declaration class_parameter_clause definition
%type <node> block_statements string_literal dotted_name name_path scoped_name qualified_name import_path
%type <node> enum_body enum_member enum_members function_type_arguments type_list named_parameter
%type <node> unnamed_parameter elements element_list pairs pair_list expression target_list target assignable
%type <node> assignment conditional or_expression and_expression bit_or_expression bit_xor_expression
%type <node> bit_and_expression comparison shift_expression additive_expression multiplicative_expression
%type <node> unary_expression postfix_expression lambda_return function_expression access_expression
%type <node> type_word integer primary
%type <token> optional_name member_name assignment_operator comparison_operator

%%

script
    : statements last_statement { state().mResultTree = appendStatement($1, $2); }
    | last_statement            { state().mResultTree = $1; }
    ;
statements
    : statements statement { $$ = appendStatement($1, $2); }
    | statement            { $$ = $1; }
    ;
last_statement
    : simple_statement { $$ = $1; }
    | %empty           { $$ = nullptr; }
    ;
simple_statement
    : declaration               { $$ = $1; }
    | "public" declaration      { $$ = $2; }
    | "protected" declaration   { $$ = wrap(Protected, $2, @$); }
    | "private" declaration     { $$ = wrap(Private, $2, @$); }
    | "local" declaration       { $$ = wrap(Local, $2, @$); }
    | "final" declaration       { $$ = wrap(Final, $2, @$); }
    | assignment                { $$ = $1; }
    | "import" import_path      { $$ = retitle($2, Import, @$); }
    | "do" statement "while" "(" expression ")"
        {
            GrammarSpan body = {@1.first_line, @1.first_column, @3.last_line, @3.last_column};
            $$ = makeNode(DoWhile, nullptr, @$);
            addChild($$, orEmpty($2, body));
            addChild($$, $5);
        }
    | "break"                   { $$ = makeNode(Break, nullptr, @$); }
    | "continue"                { $$ = makeNode(Continue, nullptr, @$); }
    | "return"                  { $$ = makeNode(Return, nullptr, @$); }
    | "return" expression       { $$ = wrap(Return, $2, @$); }
    ;
block
    : "{" block_statements "}" { $$ = wrap(Block, $2, @$); clearReport(); }
    ;
for_part
    : %empty            { $$ = emptySequence(@$); }
    | simple_statement  { $$ = orEmpty($1, @$); }
    ;
foreach_target
    : assignable            { $$ = $1; }
    | variable_declaration  { $$ = $1; }
    | %empty                { $$ = emptySequence(@$); }
    ;
inherit_alias
    : %empty         { $$ = nullptr; }
    | ":" IDENTIFIER { $$ = makeNode(Name, $2->text(), @2); }
    ;
statement
    : ";"                                    { $$ = nullptr; clearReport(); }
    | "inherit" dotted_name inherit_alias ";"
        { $$ = makeNode(Inherit, $2->text(), @$); addChild($$, $3); clearReport(); }
    | simple_statement ";"                   { $$ = $1; if ($$) extendTo($$, @2); clearReport(); }
    | definition                             { $$ = $1; clearReport(); }
    | "public" definition                    { $$ = $2; clearReport(); }
    | "protected" definition                 { $$ = wrap(Protected, $2, @$); clearReport(); }
    | "private" definition                   { $$ = wrap(Private, $2, @$); clearReport(); }
    | "local" definition                     { $$ = wrap(Local, $2, @$); clearReport(); }
    | "final" definition                     { $$ = wrap(Final, $2, @$); clearReport(); }
    | "if" "(" expression ")" statement
        {
            $$ = makeNode(If, nullptr, @$);
            addChild($$, $3);
            addChild($$, orEmpty($5, @4));
            clearReport();
        }
    | "if" "(" expression ")" statement "else" { clearReport(); } statement
        {
            $$ = makeNode(If, nullptr, @$);
            addChild($$, $3);
            addChild($$, orEmpty($5, @4));
            addChild($$, orEmpty($8, @6));
            clearReport();
        }
    | "switch" "(" expression { SyntaxTreeImpl* open = makeNode(Switch, nullptr, @1); addChild(open, $3); push(open); }
      ")" { clearReport(); } "{" switch_body "}"
        { $$ = pop(); startAt($$, @1); extendTo($$, @9); clearReport(); }
    | "while" "(" expression ")" { clearReport(); } statement
        {
            $$ = makeNode(While, nullptr, @$);
            addChild($$, $3);
            addChild($$, orEmpty($6, @4));
            clearReport();
        }
    | "for" "(" for_part ";" for_part ";" for_part ")" { clearReport(); } statement
        {
            $$ = makeNode(For, nullptr, @$);
            addChild($$, $3);
            bool noCondition = $5->getKind() == Sequence && $5->getChildCount() == 0;
            addChild($$, noCondition ? makeNode(IntLiteral, "1", @5) : $5);
            addChild($$, $7);
            addChild($$, orEmpty($10, @8));
            clearReport();
        }
    | "foreach" "(" expression "," foreach_target ")" { clearReport(); } statement
        {
            $$ = makeNode(ForEach, nullptr, @$);
            addChild($$, $3);
            addChild($$, $5);
            addChild($$, orEmpty($8, @6));
            clearReport();
        }
    | "foreach" "(" expression ";" foreach_target ";" foreach_target ")" { clearReport(); } statement
        {
            $$ = makeNode(ForEach, nullptr, @$);
            addChild($$, $3);
            addChild($$, $5);
            addChild($$, $7);
            addChild($$, orEmpty($10, @8));
            clearReport();
        }
    | block  { $$ = $1; }
    | error  { $$ = errorStatement(state().endSeen); }
    ;
switch_body
    : switch_body "case" expression ":"
        { SyntaxTreeImpl* c = makeNode(Case, nullptr, GrammarSpan{@2.first_line, @2.first_column, @4.last_line, @4.last_column});
          addChild(c, $3); addChild(top(), c); $$ = nullptr; }
    | switch_body "case" expression ".." expression ":"
        { SyntaxTreeImpl* c = makeNode(Case, nullptr, GrammarSpan{@2.first_line, @2.first_column, @6.last_line, @6.last_column});
          addChild(c, $3); addChild(c, $5); addChild(top(), c); $$ = nullptr; }
    | switch_body "default" ":"
        { addChild(top(), makeNode(Default, nullptr, GrammarSpan{@2.first_line, @2.first_column, @3.last_line, @3.last_column}));
          $$ = nullptr; }
    | switch_body statement { addChild(top(), $2); $$ = nullptr; clearReport(); }
    | %empty                { $$ = nullptr; }
    ;
optional_name
    : IDENTIFIER { $$ = $1; }
    | %empty     { $$ = nullptr; }
    ;
member_name
    : IDENTIFIER { $$ = $1; }
    | "for" { $$ = keywordName($1); } | "foreach" { $$ = keywordName($1); } | "do" { $$ = keywordName($1); }
    | "while" { $$ = keywordName($1); } | "if" { $$ = keywordName($1); } | "else" { $$ = keywordName($1); }
    | "break" { $$ = keywordName($1); } | "continue" { $$ = keywordName($1); } | "lambda" { $$ = keywordName($1); }
    | "return" { $$ = keywordName($1); } | "switch" { $$ = keywordName($1); } | "case" { $$ = keywordName($1); }
    | "default" { $$ = keywordName($1); } | "constant" { $$ = keywordName($1); } | "typedef" { $$ = keywordName($1); }
    | "enum" { $$ = keywordName($1); } | "public" { $$ = keywordName($1); } | "protected" { $$ = keywordName($1); }
    | "private" { $$ = keywordName($1); } | "local" { $$ = keywordName($1); } | "final" { $$ = keywordName($1); }
    | "inherit" { $$ = keywordName($1); } | "import" { $$ = keywordName($1); } | "int" { $$ = keywordName($1); }
    | "array" { $$ = keywordName($1); } | "multiset" { $$ = keywordName($1); } | "mapping" { $$ = keywordName($1); }
    | "function" { $$ = keywordName($1); } | "class" { $$ = keywordName($1); } | "typeof" { $$ = keywordName($1); }
    | "object" { $$ = keywordName($1); } | "program" { $$ = keywordName($1); }
    ;
variable_declaration
    : bit_or_expression IDENTIFIER
        { $$ = makeNode(Variable, $2->text(), @$); addChild($$, $1); }
    | bit_or_expression IDENTIFIER "=" expression
        { $$ = makeNode(Variable, $2->text(), @$); addChild($$, $1); addChild($$, $4); }
    ;
declaration
    : variable_declaration                    { $$ = $1; }
    | "constant" IDENTIFIER "=" expression    { $$ = makeNode(Constant, $2->text(), @$); addChild($$, $4); }
    | "typedef" bit_or_expression IDENTIFIER  { $$ = makeNode(Typedef, $3->text(), @$); addChild($$, $2); }
    ;
class_parameters
    : class_parameters "," { clearReport(); } named_parameter { addChild(top(), $4); }
    | named_parameter { addChild(top(), $1); }
    ;
class_parameter_clause
    : "(" { SyntaxTreeImpl* create = makeNode(FunctionNode, "create", @1);
            addChild(create, makeNode(Name, "void", @1)); push(create); }
      class_parameters ")"
        { $$ = pop(); closeCreate($$, @4); clearReport(); }
    | %empty { $$ = nullptr; }
    ;
definition
    : "enum" optional_name "{" enum_body "}"
        { $$ = retitle($4, Enum, @$); $$->setText($2 ? $2->getText() : nullptr); clearReport(); }
    | bit_or_expression IDENTIFIER "("
        { SyntaxTreeImpl* function = makeNode(FunctionNode, $2->text(), @1); addChild(function, $1); push(function); }
      parameters ")" { clearReport(); } block
        { $$ = pop(); addChild($$, $8); extendTo($$, @8); }
    | "class" IDENTIFIER class_parameter_clause "{" block_statements "}"
        { $$ = makeClass($5, $2->getText(), $3, @$); clearReport(); }
    ;
block_statements
    : block_statements statement { $$ = appendStatement($1, $2); }
    | %empty                     { $$ = nullptr; }
    ;
string_literal
    : string_literal STRING { $$ = $1; appendDecodedString($$->text(), $2->text()); extendTo($$, @2); }
    | STRING { $$ = makeNode(StringLiteral, "", @$); appendDecodedString($$->text(), $1->text()); }
    ;
dotted_name
    : "." name_path { $$ = $2; $$->text().insert(0, "."); startAt($$, @1); }
    | name_path     { $$ = $1; }
    ;
name_path
    : name_path "." member_name { $$ = $1; $$->text() += "."; $$->text() += $3->text(); extendTo($$, @3); }
    | IDENTIFIER                { $$ = makeNode(Name, $1->text(), @$); }
    ;
scoped_name
    : qualified_name           { $$ = $1; }
    | "::" qualified_name      { $$ = $2; $$->text().insert(0, "::"); startAt($$, @1); }
    | "::" name_path           { $$ = $2; $$->text().insert(0, "::"); startAt($$, @1); }
    ;
qualified_name
    : IDENTIFIER "::" qualified_name { $$ = $3; $$->text().insert(0, $1->text() + "::"); startAt($$, @1); }
    | IDENTIFIER "::" name_path      { $$ = $3; $$->text().insert(0, $1->text() + "::"); startAt($$, @1); }
    ;
import_path
    : IDENTIFIER ":" import_path { $$ = $3; $$->text().insert(0, $1->text() + ":"); startAt($$, @1); }
    | dotted_name                { $$ = $1; }
    | string_literal             { $$ = $1; }
    ;
enum_body
    : enum_members      { $$ = $1; }
    | enum_members ","  { $$ = $1; }
    | %empty            { $$ = makeNode(IntLiteral, nullptr, @$); }
    | ","               { $$ = makeNode(IntLiteral, nullptr, @$); }
    ;
enum_member
    : IDENTIFIER                 { $$ = makeNode(Constant, $1->text(), @$); }
    | IDENTIFIER "=" expression  { $$ = makeNode(Constant, $1->text(), @$); addChild($$, $3); }
    ;
enum_members
    : enum_members "," { clearReport(); } enum_member { $$ = $1; addChild($$, $4); }
    | enum_member { $$ = makeNode(IntLiteral, nullptr, @$); addChild($$, $1); }
    ;
function_type_arguments
    : type_list { $$ = $1; }
    | %empty    { $$ = makeNode(IntLiteral, nullptr, @$); }
    ;
type_list
    : type_list "," { clearReport(); } bit_or_expression { $$ = $1; addChild($$, $4); }
    | bit_or_expression { $$ = makeNode(IntLiteral, nullptr, @$); addChild($$, $1); }
    ;
parameters
    : parameter_list
    | %empty
    ;
parameter_list
    : parameter_list "," { clearReport(); } parameter
    | parameter
    ;
parameter
    : unnamed_parameter { addChild(top(), $1); }
    | named_parameter   { addChild(top(), $1); }
    ;
unnamed_parameter
    : bit_or_expression { $$ = makeNode(Variable, nullptr, @$); addChild($$, $1); }
    ;
named_parameter
    : bit_or_expression IDENTIFIER { $$ = makeNode(Variable, $2->text(), @$); addChild($$, $1); }
    ;
assignment_operator
    : "=" { $$ = nullptr; }
    | "+=" { $$ = $1; } | "-=" { $$ = $1; } | "*=" { $$ = $1; } | "/=" { $$ = $1; } | "%=" { $$ = $1; }
    | ">>=" { $$ = $1; } | "<<=" { $$ = $1; } | "&=" { $$ = $1; } | "^=" { $$ = $1; } | "|=" { $$ = $1; }
    ;
arguments
    : argument_list
    | %empty
    ;
argument_list
    : argument_list "," { clearReport(); } expression { addChild(top(), $4); }
    | expression { addChild(top(), $1); }
    ;
elements
    : element_list      { $$ = $1; }
    | element_list ","  { $$ = $1; }
    | %empty            { $$ = makeNode(IntLiteral, nullptr, @$); }
    | ","               { $$ = makeNode(IntLiteral, nullptr, @$); }
    ;
element_list
    : element_list "," { clearReport(); } expression { $$ = $1; addChild($$, $4); }
    | expression { $$ = makeNode(IntLiteral, nullptr, @$); addChild($$, $1); }
    ;
pairs
    : pair_list      { $$ = $1; }
    | pair_list ","  { $$ = $1; }
    | %empty         { $$ = makeNode(IntLiteral, nullptr, @$); }
    | ","            { $$ = makeNode(IntLiteral, nullptr, @$); }
    ;
pair_list
    : pair_list "," { clearReport(); } expression ":" expression { $$ = $1; addChild($$, $4); addChild($$, $6); }
    | expression ":" expression { $$ = makeNode(IntLiteral, nullptr, @$); addChild($$, $1); addChild($$, $3); }
    ;
comparison_operator
    : "==" { $$ = $1; } | "!=" { $$ = $1; } | ">=" { $$ = $1; } | ">" { $$ = $1; } | "<=" { $$ = $1; } | "<" { $$ = $1; }
    ;
expression
    : assignment { $$ = $1; }
    | "if" "(" expression ")" expression "else" expression
        { $$ = makeNode(If, nullptr, @$); addChild($$, $3); addChild($$, $5); addChild($$, $7); }
    ;
target_list
    : target_list "," { clearReport(); } target { $$ = $1; addChild($$, $4); }
    | target { $$ = makeNode(IntLiteral, nullptr, @$); addChild($$, $1); }
    ;
target
    : access_expression   { $$ = $1; }
    | "[" target_list "]" { $$ = retitle($2, ArrayLiteral, @$); }
    ;
assignable
    : conditional          { $$ = $1; }
    | "[" target_list "]"  { $$ = retitle($2, ArrayLiteral, @$); }
    ;
assignment
    : conditional { $$ = $1; }
    | assignable assignment_operator assignment
        {
            std::string op = $2 ? $2->text() : std::string();
            if (!op.empty())
                op.pop_back();
            $$ = makeNode(Assign, op, @$);
            addChild($$, $1);
            addChild($$, $3);
        }
    ;
conditional
    : or_expression { $$ = $1; }
    | conditional "?" expression ":" or_expression
        { $$ = makeNode(If, nullptr, @$); addChild($$, $1); addChild($$, $3); addChild($$, $5); }
    ;
or_expression
    : and_expression { $$ = $1; }
    | or_expression "||" and_expression { $$ = binary($2, $1, $3, @$); }
    ;
and_expression
    : bit_or_expression { $$ = $1; }
    | and_expression "&&" bit_or_expression { $$ = binary($2, $1, $3, @$); }
    ;
bit_or_expression
    : bit_xor_expression { $$ = $1; }
    | bit_or_expression "|" bit_xor_expression { $$ = binary($2, $1, $3, @$); }
    ;
bit_xor_expression
    : bit_and_expression { $$ = $1; }
    | bit_xor_expression "^" bit_and_expression { $$ = binary($2, $1, $3, @$); }
    ;
bit_and_expression
    : comparison { $$ = $1; }
    | bit_and_expression "&" comparison { $$ = binary($2, $1, $3, @$); }
    ;
comparison
    : shift_expression { $$ = $1; }
    | comparison comparison_operator shift_expression { $$ = binary($2, $1, $3, @$); }
    ;
shift_expression
    : additive_expression { $$ = $1; }
    | shift_expression "<<" additive_expression { $$ = binary($2, $1, $3, @$); }
    | shift_expression ">>" additive_expression { $$ = binary($2, $1, $3, @$); }
    ;
additive_expression
    : multiplicative_expression { $$ = $1; }
    | additive_expression "+" multiplicative_expression { $$ = binary($2, $1, $3, @$); }
    | additive_expression "-" multiplicative_expression { $$ = binary($2, $1, $3, @$); }
    ;
multiplicative_expression
    : unary_expression { $$ = $1; }
    | multiplicative_expression "*" unary_expression { $$ = binary($2, $1, $3, @$); }
    | multiplicative_expression "/" unary_expression { $$ = binary($2, $1, $3, @$); }
    | multiplicative_expression "%" unary_expression { $$ = binary($2, $1, $3, @$); }
    ;
unary_expression
    : postfix_expression { $$ = $1; }
    | "@" unary_expression { $$ = unary("@", $2, @$); }
    | "!" unary_expression { $$ = unary("!", $2, @$); }
    | "~" unary_expression { $$ = unary("~", $2, @$); }
    | "++" unary_expression { $$ = step("+", $2, @$); }
    | "--" unary_expression { $$ = step("-", $2, @$); }
    | "-" unary_expression { $$ = unary("-", $2, @$); }
    | "+" unary_expression { $$ = unary("+", $2, @$); }
    | "(" type_word ")" unary_expression
        { $$ = makeNode(Cast, nullptr, @$); addChild($$, $2); addChild($$, $4); }
    | "(" type_word ")" { $$ = $2; clearReport(); }
    ;
postfix_expression
    : function_expression { $$ = $1; }
    | postfix_expression "++" { $$ = step("+", $1, @$); }
    | postfix_expression "--" { $$ = step("-", $1, @$); }
    ;
lambda_return
    : %empty                { $$ = makeNode(Name, "mixed", @$); }
    | ":"                   { $$ = makeNode(Name, "mixed", @$); }
    | ":" bit_or_expression { $$ = $2; }
    ;
function_expression
    : access_expression { $$ = $1; }
    | "lambda" "(" { push(makeNode(IntLiteral, nullptr, @2)); } parameters lambda_return ")" { clearReport(); } block
        {
            SyntaxTreeImpl* holder = pop();
            $$ = makeNode(FunctionNode, nullptr, @$);
            addChild($$, $5);
            for (auto& parameter : holder->children())
                $$->children().push_back(parameter);
            addChild($$, $8);
        }
    | "class" class_parameter_clause "{" block_statements "}"
        { $$ = makeClass($4, nullptr, $2, @$); clearReport(); }
    ;
access_expression
    : primary { $$ = $1; }
    | access_expression "("
        { SyntaxTreeImpl* call = makeNode(Operator, "()", @1); addChild(call, $1); push(call); clearReport(); }
      arguments ")"
        { $$ = pop(); extendTo($$, @5); clearReport(); }
    | access_expression "[" expression ".." expression "]" { $$ = slice($1, $3, $5, @$); }
    | access_expression "[" ".." expression "]"            { $$ = slice($1, nullptr, $4, @$); }
    | access_expression "[" expression ".." "]"            { $$ = slice($1, $3, nullptr, @$); }
    | access_expression "[" ".." "]"                       { $$ = slice($1, nullptr, nullptr, @$); }
    | access_expression "[" expression "]"
        { $$ = makeNode(Operator, "[]", @$); addChild($$, $1); addChild($$, $3); }
    | access_expression "->" member_name { $$ = makeNode(Arrow, $3->text(), @$); addChild($$, $1); }
    | "typeof" "(" expression ")" { $$ = unary("typeof", $3, @$); clearReport(); }
    ;
type_word
    : dotted_name { $$ = $1; }
    | "int" { $$ = makeNode(Name, "int", @$); }
    | "int" "(" integer ".." integer ")"
        { $$ = makeNode(Name, "int", @$); addChild($$, $3); addChild($$, $5); clearReport(); }
    | "object" { $$ = makeNode(Name, "object", @$); }
    | "object" "(" bit_or_expression ")" { $$ = typeName("object", $3, @$); clearReport(); }
    | "program" { $$ = makeNode(Name, "program", @$); }
    | "program" "(" bit_or_expression ")" { $$ = typeName("program", $3, @$); clearReport(); }
    | "array" { $$ = makeNode(Name, "array", @$); }
    | "array" "(" bit_or_expression ")" { $$ = typeName("array", $3, @$); }
    | "multiset" { $$ = makeNode(Name, "multiset", @$); }
    | "multiset" "(" bit_or_expression ")" { $$ = typeName("multiset", $3, @$); clearReport(); }
    | "mapping" { $$ = makeNode(Name, "mapping", @$); }
    | "mapping" "(" bit_or_expression ":" bit_or_expression ")"
        { $$ = makeNode(Name, "mapping", @$); addChild($$, $3); addChild($$, $5); clearReport(); }
    | "function" { $$ = makeNode(Name, "function", @$); }
    | "function" "(" function_type_arguments ":" bit_or_expression ")"
        {
            $$ = makeNode(Name, "function", @$);
            addChild($$, $5);
            for (auto& argument : $3->children())
                $$->children().push_back(argument);
            clearReport();
        }
    ;
integer
    : INTEGER { $$ = integerLiteral($1, @$); }
    ;
primary
    : type_word       { $$ = $1; }
    | scoped_name     { $$ = $1; }
    | string_literal  { $$ = $1; }
    | integer         { $$ = $1; }
    | FLOAT           { $$ = makeNode(FloatLiteral, $1->text(), @$); }
    | "(" "{" elements "}" ")" { $$ = retitle($3, ArrayLiteral, @$); clearReport(); }
    | "(" "[" pairs "]" ")"    { $$ = retitle($3, MappingLiteral, @$); clearReport(); }
    | "(<" elements ">)"       { $$ = retitle($2, MultisetLiteral, @$); clearReport(); }
    | "(" expression ")"       { $$ = $2; clearReport(); }
    ;

%%

void zscripterror(const char* message)
{
    // Syntax errors are reported by the error statement, which may use these words
    // for what was expected; only an exhausted stack ends up here on its own.
    if (strncmp(message, "syntax error", 12) == 0)
        state().syntaxMessage = message;
    else
        ZScripting::grammarFailure(message);
}
