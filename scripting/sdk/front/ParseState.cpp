/*
 * Carries one parse from input stream to result: it feeds the scanner, owns the nodes and tokens
 * made on the way, chains the kept tokens and passes messages to the listener. The constructor
 * publishes the object through a single static pointer, by which the grammar's helpers reach it.
 * The destructor clears that pointer instead of restoring an earlier one, so two parses must not
 * overlap or nest.
 */
#include "ParseState.h"

#include "Grammar.hpp"
#include "Lexer.h"

int zscriptparse();

namespace ZScripting {

namespace {

ParseState* sCurrent = nullptr;

} // namespace

ParseState* ParseState::current()
{
    return sCurrent;
}

ParseState::ParseState(ZIO::ReadStream* input, const char* sourceName, bool keepTokens, CompileListener* listener)
    : mInput(input), mSourceName(sourceName ? sourceName : ""), mHasSourceName(sourceName != nullptr),
      mKeepTokens(keepTokens), mListener(listener)
{
    sCurrent = this;
}

ParseState::~ParseState()
{
    sCurrent = nullptr;
}

ZUtils::Result ParseState::run()
{
    restartLexer();
    int outcome = zscriptparse();
    freeLexer();
    openNodes.clear();
    // A failure already recorded by the grammar's actions is more exact and is kept; the general
    // syntax error only fills in when none was.
    if (outcome != 0 && result >= 0)
        result = kSyntaxError;
    return result;
}

size_t ParseState::readInput(char* buffer, size_t size)
{
    uint32_t count = 0;
    // At most 8192 bytes are asked for per call, however large the buffer. A missing stream or a
    // failed read returns 0, which looks like the end of the input.
    uint32_t asked = size > 8192 ? 8192 : static_cast<uint32_t>(size);
    if (!mInput || mInput->read(buffer, asked, &count, true) < 0)
        return 0;
    return count > asked ? asked : count;
}

SyntaxTreeImpl* ParseState::node(int32_t kind, const char* text, const SourceSpan& span)
{
    auto made =
        ZUtils::make<SyntaxTreeImpl>(kind, text, span.firstLine, span.firstColumn, span.lastLine, span.lastColumn);
    SyntaxTreeImpl* node = made.get();
    // The reference held here keeps the raw pointer valid even if the node never gets a parent.
    mMade.emplace_back(std::move(made));
    return node;
}

TokenImpl* ParseState::token(int32_t kind, const char* text, size_t length)
{
    auto made = ZUtils::make<TokenImpl>(kind, text, length);
    TokenImpl* token = made.get();
    mMade.emplace_back(std::move(made));
    return token;
}

void ParseState::keepToken(TokenImpl* token)
{
    if (mLatestToken)
        mLatestToken->setNext(token);
    else
        mFirstToken = token;
    mLatestToken = token;
}

TokenImpl* ParseState::tokenAt(int32_t line, int32_t column) const
{
    // Back from the latest kept token to the first one that starts at the position or
    // before it, white space and comments aside.
    ZUtils::Ptr<Token> piece(mLatestToken);
    while (piece) {
        const int32_t kind = piece->getKind();
        const bool before =
            piece->getFirstLine() < line || (piece->getFirstLine() == line && piece->getFirstColumn() <= column);
        if (before && kind != Whitespace && kind != Comment)
            return static_cast<TokenImpl*>(piece.get());
        ZUtils::Ptr<Token> previous;
        piece->getPrevious(previous.put());
        piece = previous;
    }
    return nullptr;
}

void ParseState::report(const char* message, SyntaxTreeImpl* position)
{
    if (!mListener)
        return;
    // A node without tokens borrows the one at its start, so the listener can find the place. That
    // token may be null if nothing kept lies before it.
    if (position && mKeepTokens && !position->lastToken()) {
        TokenImpl* error = tokenAt(position->getFirstLine(), position->getFirstColumn());
        position->setFirstToken(error);
        position->setLastToken(error);
    }
    // The previous node is put back afterwards, so a report made from within the listener does not
    // lose the outer one's position.
    SyntaxTreeImpl* outer = mReportNode;
    mReportNode = position;
    mListener->report(message, mHasSourceName ? mSourceName.c_str() : nullptr, position ? position->getFirstLine() : 0);
    mReportNode = outer;
}

} // namespace ZScripting
