// "ZScripting::CSyntaxTree": one node of a script's syntax tree: kind, text, source
// span, children and, when the parse keeps its tokens, its first and last token.
#pragma once

#include <string>
#include <vector>

#include "SourceFragment.h"
#include "zscripting/SyntaxTree.h"

namespace ZScripting {

class SyntaxTreeImpl final : public SourceFragment<SyntaxTree> {
public:
    SyntaxTreeImpl() : SourceFragment(IntLiteral, {}) {}
    SyntaxTreeImpl(int32_t kind, const char* text, int32_t firstLine, int32_t firstColumn, int32_t lastLine,
                   int32_t lastColumn)
        : SourceFragment(kind, text ? text : "", firstLine, firstColumn, lastLine, lastColumn)
    {}

    void setSource(ZUtils::Unknown* source) override { mSource = source; }
    void getSource(ZUtils::Unknown** out) override;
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
    std::vector<ZUtils::Ptr<SyntaxTree>> mChildren;
    ZUtils::Ptr<Token> mFirstToken;
    ZUtils::Ptr<Token> mLastToken;
    ZUtils::Ptr<ZUtils::Unknown> mSource;
};

} // namespace ZScripting
