/* The grammar of declaration headers: the subset of C++ the reflection builder reads
   (namespaces, using, class heads with bases, member declarations, enumerations with
   constant expressions, function-pointer parameters), everything else recognised only
   far enough to be skipped. Names travel as indices into the builder's name pool,
   numbers and constant expressions as their values. */
%define api.pure full
%define api.prefix {zhdr}
%define api.value.type {int}
%define parse.trace
%param {yyscan_t scanner}
%parse-param {ZReflectionTools::ReflectionBuilder* b}



%code requires {
#include "HeaderScanner.h"
namespace ZReflectionTools {
class ReflectionBuilder;
}
}

%code {
#include <stdint.h>

#include "ReflectionBuilder.h"

namespace {

void zhdrerror(yyscan_t, ZReflectionTools::ReflectionBuilder* b, const char* message)
{
    b->syntaxError(message, b->typedefDepth() > 0);
}

int32_t divide(ZReflectionTools::ReflectionBuilder* b, int32_t a, int32_t c, bool remainder)
{
    if (c == 0 || (a == INT32_MIN && c == -1)) {
        if (c == 0)
            b->illegalExpression("");
        return 0;
    }
    return remainder ? a % c : a / c;
}

int32_t wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

} // namespace
}

%token T_ACCESS T_AND T_BOOL T_CHAR T_CLASS T_CONST T_IID T_ENUMTYPE T_ARRAYSIZE T_DOUBLE
%token T_ENUM T_ELLIPSIS T_EQ T_EXTERN T_FLOAT T_FNARGSOPEN T_FRIEND T_GE T_HEX T_IDENT
%token T_INLINE T_INT T_INT8 T_LANG T_INT16 T_INT32 T_INT64 T_INTEGER T_LE T_LONG T_MUTABLE
%token T_NAMESPACE T_NE T_OPERATOR T_OR T_QUOTECHAR T_RESTRICT T_SHORT T_SCOPE T_SHIFTL
%token T_SHIFTR T_SIGNED T_SIZEOF T_STATIC T_STRUCT T_TEMPLATE T_TYPEDEF T_TYPENAME T_UNION
%token T_UNSIGNED T_USING T_VIRTUAL T_VOLATILE T_VOID T_EXPLICIT T_VECTOR T_COLON

%right '?' T_COLON
%left T_OR
%left T_AND
%left '|'
%left '^'
%left '&'
%left T_EQ T_NE
%left '<' '>' T_LE T_GE
%left T_SHIFTL T_SHIFTR
%left '+' '-'
%left '*' '/' '%'

%start file

%%

file: %empty | file fileelt ;

fileelt: type ';' { b->dropType(); }
       | typedef
       | externc
       | namespace
       | using
       | data_def { b->dropType(); }
       | fndef { b->dropType(); }
       | constr_operator
       | template_begin data_def { b->dropType(); b->skipLess(); }
       | template_begin fndef { b->dropType(); b->skipLess(); }
       | template_begin constr_operator { b->skipLess(); }
       | template_begin type ';' { b->dropType(); b->skipLess(); }
       | ';'
       ;

using: T_USING T_NAMESPACE identifier ';' { b->usingNamespace($3); }
     | T_USING identifier ';' { b->usingName($2); }
     | T_USING identifier '=' { b->usingAlias($2, zhdrReadTo(scanner, ';')); } ';'
     ;

namespace: T_NAMESPACE identifier { b->openNamespace($2); } '{' file '}' { b->closeNamespace(); }
         | T_NAMESPACE identifier '=' identifier
         ;

externc: T_EXTERN T_LANG '{' file '}'
       | T_EXTERN T_LANG fileelt
       ;

class: T_CLASS | T_STRUCT | T_UNION | T_TYPENAME ;

class_identifier: identifier { $$ = $1; }
                | T_VECTOR template_args { $$ = b->intern("vector"); }
                ;

classdef: class class_identifier { b->beginClassHead($2); } baselist { b->classHead(); } '{' classbody '}' { b->classBodyEnd(); }
        | class { b->anonymousClass(); } '{' classbody '}' { b->classBodyEnd(); }
        ;

base_decl: %empty | base_decl T_ACCESS | base_decl T_VIRTUAL ;

baselist1: base_decl class_identifier { b->addBaseName($2); }
         | baselist1 ',' base_decl class_identifier { b->addBaseName($4); }
         ;

baselist: %empty | T_COLON baselist1 ;

identword: T_IDENT { $$ = $1; }
         | T_TEMPLATE T_IDENT { $$ = $2; }
         ;

identpart: identword template_args { $$ = $1; } ;

identpartx: identpart { $$ = $1; }
          | T_VECTOR template_args { $$ = b->intern("vector"); }
          ;

identifier: identpart { $$ = $1; }
          | identifier T_SCOPE identpartx { $$ = b->joinNames($1, $3); }
          | T_SCOPE identpartx { $$ = b->joinNames(-1, $2); }
          ;

classbody: %empty | classbody classbodyelt ;

classbodyelt: T_ACCESS T_COLON
            | data_def { b->dropType(); }
            | fndef { b->recordMethodOfTop(); b->dropType(); }
            | type ';' { b->dropType(); }
            | template_begin fndef { b->dropType(); b->skipLess(); }
            | template_begin type ';' { b->dropType(); b->skipLess(); }
            | constr_operator
            | template_begin constr_operator { b->skipLess(); }
            | typedef
            | using
            | T_IID { b->setIid(zhdrget_text(scanner)); } ';'
            | ';'
            ;

type: value_decl
    | value_decl references { b->addPointers(static_cast<uint32_t>($2)); }
    ;

simple_expr: number { $$ = $1; }
           | identifier { $$ = b->constantValue($1); }
           | '+' simple_expr { $$ = $2; }
           | '-' simple_expr { $$ = wrap(-static_cast<int64_t>($2)); }
           | '~' simple_expr { $$ = ~$2; }
           | '(' identifier ')' simple_expr { $$ = $4; }
           | '(' expression ')' { $$ = $2; }
           | T_SIZEOF '(' { b->skipMore(); } type ')' { b->dropType(); b->skipLess(); $$ = 1; }
           ;

expression: simple_expr { $$ = $1; }
          | expression '+' expression { $$ = wrap(static_cast<int64_t>($1) + $3); }
          | expression '-' expression { $$ = wrap(static_cast<int64_t>($1) - $3); }
          | expression '*' expression { $$ = wrap(static_cast<int64_t>($1) * $3); }
          | expression '/' expression { $$ = divide(b, $1, $3, false); }
          | expression '%' expression { $$ = divide(b, $1, $3, true); }
          | expression '&' expression { $$ = $1 & $3; }
          | expression '|' expression { $$ = $1 | $3; }
          | expression '^' expression { $$ = $1 ^ $3; }
          | expression T_SHIFTL expression { $$ = wrap(static_cast<int64_t>(static_cast<uint32_t>($1) << ($3 & 31))); }
          | expression T_SHIFTR expression { $$ = $1 >> ($3 & 31); }
          | expression T_AND expression { $$ = $1 && $3; }
          | expression T_OR expression { $$ = $1 || $3; }
          | expression T_EQ expression { $$ = $1 == $3; }
          | expression T_NE expression { $$ = $1 != $3; }
          | expression T_GE expression { $$ = $1 >= $3; }
          | expression T_LE expression { $$ = $1 <= $3; }
          | expression '<' expression { $$ = $1 < $3; }
          | expression '>' expression { $$ = $1 > $3; }
          | expression '?' expression T_COLON expression { $$ = $1 ? $3 : $5; }
          ;

arraysym: '[' ']' { $$ = 0; }
        | '[' expression ']' { $$ = $2; }
        ;

constr_operator: identifier '(' { b->skipMore(); } fnargs ')' { b->skipLess(); zhdrSkipDeclarationRest(scanner); }
               | qualifiers identifier '(' { b->skipMore(); } fnargs ')' { b->skipLess(); zhdrSkipDeclarationRest(scanner); }
               | T_OPERATOR { b->skipMore(); } type '(' fnargs ')' { b->dropType(); b->skipLess(); zhdrSkipDeclarationRest(scanner); }
               | type T_OPERATOR { b->dropType(); zhdrSkipDeclarationRest(scanner); }
               | T_EXPLICIT constr_operator
               ;

qualifier: T_CONST { $$ = 4; }
         | T_EXTERN { $$ = 0; }
         | T_VOLATILE { $$ = 0; }
         | T_MUTABLE { $$ = 0; }
         | T_RESTRICT { $$ = 0; }
         | T_STATIC { $$ = 2; }
         | T_VIRTUAL { $$ = 8; }
         | T_FRIEND { $$ = 16; }
         | T_INLINE { $$ = 32; }
         | '[' { zhdrSkipTo(scanner, "]"); } ']' { $$ = 0; }
         ;

qualifiers: qualifier { $$ = $1; }
          | qualifiers qualifier { $$ = $1 | $2; }
          ;

enumerator_def: identifier { b->enumerator($1, false, 0); }
              | identifier '=' expression { b->enumerator($1, true, $3); }
              ;

enumerators1: enumerator_def { b->clearComment(); }
            | enumerators1 ',' enumerator_def { b->clearComment(); }
            ;

enumerators: %empty | enumerators1 | enumerators1 ',' ;

valuetype: basetype
         | identifier { b->pushNamed($1); }
         | class identifier { b->pushClassNamed($2); }
         | classdef { b->pushClassType(); }
         | T_ENUM identifier '{' { b->startEnum($2); } enumerators '}' { b->endEnum(); b->pushEnumType(-1); }
         | T_ENUM '{' { b->startEnum(-1); } enumerators '}' { b->endEnum(); b->pushEnumType(-1); }
         | T_ENUM identifier { b->pushEnumType($2); }
         ;

qualified_value: valuetype
               | qualifiers valuetype { b->addFlags(static_cast<uint32_t>($1)); }
               ;

value_decl: qualified_value
          | qualified_value qualifiers { b->addFlags(static_cast<uint32_t>($2)); }
          ;

basequal: T_LONG { $$ = 8; }
        | T_SHORT { $$ = 4; }
        | T_SIGNED { $$ = 2; }
        | T_UNSIGNED { $$ = 1; }
        | T_VECTOR { $$ = 32; }
        ;

basequals: basequal { $$ = $1; }
         | basequals basequal { $$ = (($1 & 8) && $2 == 8) ? (($1 & ~8) | 16) : ($1 | $2); }
         ;

basetoken: T_INT64 { $$ = T_INT64; }
         | T_INT32 { $$ = T_INT32; }
         | T_INT16 { $$ = T_INT16; }
         | T_INT8 { $$ = T_INT8; }
         | T_VOID { $$ = T_VOID; }
         | T_INT { $$ = T_INT; }
         | T_CHAR { $$ = T_CHAR; }
         | T_FLOAT { $$ = T_FLOAT; }
         | T_DOUBLE { $$ = T_DOUBLE; }
         | T_BOOL { $$ = T_BOOL; }
         ;

basetype: basetoken { b->pushBasic($1, 0); }
        | basequals template_args { b->pushBasic(0, static_cast<uint32_t>($1)); }
        | basequals basetoken { b->pushBasic($2, static_cast<uint32_t>($1)); }
        ;

refsym: '*' { $$ = 0; }
      | '&' { b->addFlags(0x80); $$ = 0; }
      | T_AND { b->addFlags(0x80); $$ = 0; }
      ;

reference: refsym
         | refsym qualifiers
         | refsym '[' expression ']'
         | arraysym
         ;

references: reference { $$ = 1; }
          | references reference { $$ = $1 + 1; }
          ;

number: T_INTEGER { $$ = $1; }
      | T_HEX { $$ = $1; }
      | T_QUOTECHAR { $$ = $1; }
      ;

fnargs_opt: %empty | '(' { b->skipMore(); } fnargs ')' { b->skipLess(); } ;

fn_qualifiers: %empty | T_CONST { b->addFlags(4); } ;

idbase: identifier { b->setTopName($1); }
      | T_FNARGSOPEN identifier fnargs_opt ')' { b->functionPointer($2); } fnargs_opt fn_qualifiers
      ;

idbasearray: idbase
           | idbasearray arraysym { b->addDeclaratorPointers(1); }
           ;

inst_id_init: idbasearray
            | idbasearray '=' { zhdrSkipTo(scanner, ",;"); }
            | idbasearray T_COLON { zhdrSkipTo(scanner, ",;"); }
            | idbasearray '{' { zhdrSkipBalanced(scanner, '{', '}'); }
            ;

ref_id: inst_id_init { b->recordTypedefOfTop(); b->declaratorEnd(0); }
      | references inst_id_init { b->recordTypedefOfTop(); b->declaratorEnd(static_cast<uint32_t>($1)); }
      | T_COLON { zhdrSkipTo(scanner, ",;"); }
      ;

ref_idlist: ref_id
          | ref_idlist ',' ref_id
          ;

data_def: type ref_idlist ';' ;

typedef: T_TYPEDEF { ++b->typedefDepth(); } typedef1 { --b->typedefDepth(); } ;

typedef1: data_def { b->dropType(); }
        | fndef { b->recordTypedefOfTop(); b->dropType(); }
        | error ';' { yyerrok; }
        ;

fnidentifier: identifier { $$ = $1; }
            | '(' identifier ')' { $$ = $2; }
            ;

fndef: type fnidentifier '(' { b->beginFunction($2); } fnargs ')' { b->finishFunction(zhdrReadTrailingConst(scanner)); zhdrSkipDeclarationRest(scanner); } ;

template_args: %empty | '<' { zhdrSkipBalanced(scanner, '<', '>'); } ;

template_begin: T_TEMPLATE { b->skipMore(); } template_args ;

enum_type_decl: T_ENUMTYPE identifier ')' { b->setAnnotation(b->name($2)); } ;

stars: %empty { $$ = 0; } | '*' stars { $$ = $2 + 1; } ;

array_size_decl: T_ARRAYSIZE stars identifier ')' { b->setAnnotation(std::string(static_cast<size_t>($2), '*') + b->name($3)); } ;

fnarg_type: type
          | enum_type_decl type
          | array_size_decl type
          ;

fnarg_base: identifier { b->setParameterName($1); }
          | '(' references identifier ')' { b->addPointers(static_cast<uint32_t>($2)); b->setParameterName($3); }
          | '(' '&' ')'
          ;

fnarg_base_array: fnarg_base
                | fnarg_base_array arraysym { b->markArray(static_cast<uint32_t>($2)); }
                ;

fnarg: fnarg_type { b->finishParameter(); }
     | fnarg_type fnarg_base_array { b->finishParameter(); }
     | fnarg_type fnarg_base_array '=' { zhdrSkipTo(scanner, ",)"); b->finishParameter(); }
     | fnarg_type '=' { zhdrSkipTo(scanner, ",)"); b->finishParameter(); }
     | fnarg_type T_ELLIPSIS fnarg_base_array { b->finishParameter(); }
     | fnarg_type T_FNARGSOPEN identifier fnargs_opt ')' '(' { b->skipMore(); } fnargs ')' fn_qualifiers { b->skipLess(); b->functionPointer($3); b->finishParameter(); }
     | T_ELLIPSIS { b->setVarArgs(); }
     ;

fnargslist: fnarg
          | fnargslist ',' fnarg
          | fnargslist T_ELLIPSIS { b->setVarArgs(); }
          ;

fnargs: %empty | fnargslist ;
