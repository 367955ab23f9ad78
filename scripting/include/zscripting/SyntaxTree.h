// The syntax tree of a ZScript source and the tokens it was cut into.
//
// The parser builds a tree of SyntaxTree nodes, each with a kind (NodeKind), an
// optional text and its source span (lines from 1, columns from 0 in bytes; "last" is
// the position just after the node). When the parse keeps its token list, every piece
// of the source (comments and white space included) is a Token linked to the next one,
// and the root's first token starts that list.
//
// Texts are zero-terminated UTF-8 owned by the object, valid until its next change.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Result.h"
#include "zutils/UUID.h"
#include "zutils/Unknown.h"

namespace ZScripting {

// Token kinds (Token::getKind).
enum TokenKind : int32_t {
    DecimalInteger = 0,
    HexInteger = 1,
    BinaryInteger = 2,
    CharLiteral = 3,
    FloatNumber = 4,
    StringText = 5,
    Identifier = 6,
    Comment = 7,
    Whitespace = 8,
    Keyword = 9,
    Punctuation = 10,
    OperatorSymbol = 11,
};

// Node kinds (SyntaxTree::getKind); the numbers are shared with the compiler.
enum NodeKind : int32_t {
    ArrayLiteral = 0,
    Arrow = 1,
    Assign = 2,
    Block = 3,
    Break = 4,
    Case = 5,
    Cast = 6,
    ClassNode = 7,
    Constant = 8,
    Continue = 9,
    Default = 10,
    DoWhile = 11,
    Enum = 12,
    Final = 13,
    FloatLiteral = 14,
    For = 15,
    ForEach = 16,
    FunctionNode = 17,
    If = 18,
    Import = 19,
    Inherit = 20,
    IntLiteral = 21, // also list holders, error statements and new nodes
    Name = 22,
    Local = 23,
    MappingLiteral = 24,
    MultisetLiteral = 25,
    Operator = 26,
    Private = 27,
    Protected = 28,
    Return = 29,
    Sequence = 30,
    StringLiteral = 31,
    Switch = 32,
    Typedef = 33,
    Variable = 34,
    While = 35,
};

class Token : public ZUtils::Unknown {
public:
    Z_INTERFACE(Token, ZUtils::Unknown, "{6E0B8F0C-3C55-4C7E-9D0A-52C1A8E4B7F1}");

    virtual void setKind(int32_t kind) = 0;
    virtual int32_t getKind() = 0;
    virtual void setText(const char* text) = 0; // null: empty
    virtual const char* getText() = 0;          // never null
    virtual void setFirstLine(int32_t value) = 0;
    virtual int32_t getFirstLine() = 0;
    virtual void setFirstColumn(int32_t value) = 0;
    virtual int32_t getFirstColumn() = 0;
    virtual void setLastLine(int32_t value) = 0;
    virtual int32_t getLastLine() = 0;
    virtual void setLastColumn(int32_t value) = 0;
    virtual int32_t getLastColumn() = 0;
    // Links `next` after this token (counted). A token that was next of another token
    // is unlinked from it first; null releases the former next token.
    virtual void setNext(Token* next) = 0;
    virtual void getNext(Token** out) = 0;         // counted, null when none
    virtual void setPrevious(Token* previous) = 0; // plain back reference
    virtual void getPrevious(Token** out) = 0;     // counted, null when none
};

class SyntaxTree : public ZUtils::Unknown {
public:
    Z_INTERFACE(SyntaxTree, ZUtils::Unknown, "{0D3B7A54-9F6E-4E8B-B2C4-7A9E1F30C6D2}");

    virtual void setKind(int32_t kind) = 0;
    virtual int32_t getKind() = 0;
    virtual void setText(const char* text) = 0;          // null: empty
    virtual const char* getText() = 0;                   // never null
    virtual void setSource(ZUtils::Unknown* source) = 0; // the media object the text came from
    virtual void getSource(ZUtils::Unknown** out) = 0;   // counted, null when none
    virtual void setFirstLine(int32_t value) = 0;
    virtual int32_t getFirstLine() = 0;
    virtual void setFirstColumn(int32_t value) = 0;
    virtual int32_t getFirstColumn() = 0;
    virtual void setLastLine(int32_t value) = 0;
    virtual int32_t getLastLine() = 0;
    virtual void setLastColumn(int32_t value) = 0;
    virtual int32_t getLastColumn() = 0;
    // Appends a child (counted); a null child fails with ZUtils::kInvalidData.
    virtual ZUtils::Result addChild(SyntaxTree* child) = 0;
    virtual uint32_t getChildCount() = 0;
    // The index must be below the child count.
    virtual void getChild(uint32_t index, SyntaxTree** out) = 0;
    virtual void setFirstToken(Token* token) = 0;
    virtual void getFirstToken(Token** out) = 0;
    virtual void setLastToken(Token* token) = 0;
    virtual void getLastToken(Token** out) = 0;
};

class CSyntaxTree : public ZUtils::Ptr<SyntaxTree> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{978386B0-8593-11D9-8326-009096F0E24A}");
    CSyntaxTree() : Ptr(kCLSID) {}
};

class CToken : public ZUtils::Ptr<Token> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{C5401720-874B-11D9-8326-009096F0E24A}");
    CToken() : Ptr(kCLSID) {}
};

} // namespace ZScripting
