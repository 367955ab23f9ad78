// "ZScripting::CToken": one fragment of a script's source (a token, comment or run of
// white space) with its kind, text, span and links to its neighbours.
#pragma once

#include <string>

#include "SourceFragment.h"
#include "zscripting/SyntaxTree.h"

namespace ZScripting {

class TokenImpl final : public SourceFragment<Token> {
public:
    TokenImpl() : SourceFragment(0, {}) {}
    TokenImpl(int32_t kind, const char* text, size_t length) : SourceFragment(kind, std::string(text, length)) {}

    void setNext(Token* next) override;
    void getNext(Token** out) override;
    void setPrevious(Token* previous) override { mPrevious = previous; }
    void getPrevious(Token** out) override;

    // Appends raw bytes to the text (the lexer grows white-space and comment tokens).
    void appendText(const char* text, size_t length) { mText.append(text, length); }
    const std::string& text() const { return mText; }

    ~TokenImpl() override;

private:
    ZUtils::Ptr<Token> mNext;
    Token* mPrevious = nullptr;
};

} // namespace ZScripting
