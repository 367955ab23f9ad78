// "ZScripting::CToken": one piece of a script's source (a token, comment or run of
// white space) with its kind, text, span and links to its neighbours.
#pragma once

#include <string>

#include "zscripting/SyntaxTree.h"
#include "zutils/Implement.h"

namespace ZScripting {

class TokenImpl final : public ZUtils::Implement<Token> {
public:
    TokenImpl() = default;
    TokenImpl(int32_t kind, const char* text, size_t length) : mKind(kind), mText(text, length) {}

    void setKind(int32_t kind) override { mKind = kind; }
    int32_t getKind() override { return mKind; }
    void setText(const char* text) override { mText = text ? text : ""; }
    const char* getText() override { return mText.c_str(); }
    void setFirstLine(int32_t value) override { mFirstLine = value; }
    int32_t getFirstLine() override { return mFirstLine; }
    void setFirstColumn(int32_t value) override { mFirstColumn = value; }
    int32_t getFirstColumn() override { return mFirstColumn; }
    void setLastLine(int32_t value) override { mLastLine = value; }
    int32_t getLastLine() override { return mLastLine; }
    void setLastColumn(int32_t value) override { mLastColumn = value; }
    int32_t getLastColumn() override { return mLastColumn; }
    void setNext(Token* next) override;
    void getNext(Token** out) override;
    void setPrevious(Token* previous) override { mPrevious = previous; }
    void getPrevious(Token** out) override;

    // Appends raw bytes to the text (the lexer grows white-space and comment tokens).
    void appendText(const char* text, size_t length) { mText.append(text, length); }
    const std::string& text() const { return mText; }

    ~TokenImpl() override;

private:
    int32_t mKind = 0;
    std::string mText;
    int32_t mFirstLine = 0;
    int32_t mFirstColumn = 0;
    int32_t mLastLine = 0;
    int32_t mLastColumn = 0;
    ZUtils::Ptr<Token> mNext;
    Token* mPrevious = nullptr;
};

} // namespace ZScripting
