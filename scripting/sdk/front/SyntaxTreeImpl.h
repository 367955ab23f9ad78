// "ZScripting::CSyntaxTree": one node of a script's syntax tree: kind, text, source
// span, children and, when the parse keeps its tokens, its first and last token.
#pragma once

#include <string>
#include <vector>

#include "zscripting/SyntaxTree.h"
#include "zutils/Implement.h"

namespace ZScripting {

class SyntaxTreeImpl final : public ZUtils::Implement<SyntaxTree> {
public:
    SyntaxTreeImpl() = default;
    SyntaxTreeImpl(int32_t kind, const char* text, int32_t firstLine, int32_t firstColumn, int32_t lastLine,
                   int32_t lastColumn);

    void setKind(int32_t kind) override { mKind = kind; }
    int32_t getKind() override { return mKind; }
    void setText(const char* text) override { mText = text ? text : ""; }
    const char* getText() override { return mText.c_str(); }
    void setSource(ZUtils::Unknown* source) override { mSource = source; }
    void getSource(ZUtils::Unknown** out) override;
    void setFirstLine(int32_t value) override { mFirstLine = value; }
    int32_t getFirstLine() override { return mFirstLine; }
    void setFirstColumn(int32_t value) override { mFirstColumn = value; }
    int32_t getFirstColumn() override { return mFirstColumn; }
    void setLastLine(int32_t value) override { mLastLine = value; }
    int32_t getLastLine() override { return mLastLine; }
    void setLastColumn(int32_t value) override { mLastColumn = value; }
    int32_t getLastColumn() override { return mLastColumn; }
    ZUtils::Result addChild(SyntaxTree* child) override;
    uint32_t getChildCount() override { return static_cast<uint32_t>(mChildren.size()); }
    void getChild(uint32_t index, SyntaxTree** out) override;
    void setFirstToken(Token* token) override { mFirstToken = token; }
    void getFirstToken(Token** out) override;
    void setLastToken(Token* token) override { mLastToken = token; }
    void getLastToken(Token** out) override;

    // Direct access for the parser.
    std::string& text() { return mText; }
    std::vector<ZUtils::Ptr<SyntaxTree>>& children() { return mChildren; }
    Token* lastToken() const { return mLastToken.get(); }

    ~SyntaxTreeImpl() override;

private:
    int32_t mKind = IntLiteral;
    std::string mText;
    int32_t mFirstLine = 0;
    int32_t mFirstColumn = 0;
    int32_t mLastLine = 0;
    int32_t mLastColumn = 0;
    std::vector<ZUtils::Ptr<SyntaxTree>> mChildren;
    ZUtils::Ptr<Token> mFirstToken;
    ZUtils::Ptr<Token> mLastToken;
    ZUtils::Ptr<ZUtils::Unknown> mSource;
};

} // namespace ZScripting
