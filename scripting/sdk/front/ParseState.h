// The state of the one parse that runs at a time: the input, the lexer's counters and
// token list, the parser's open nodes, and the outcome. The lexer and the grammar's
// actions share it.
#pragma once

#include <stdint.h>

#include <string>
#include <vector>

#include "SyntaxTreeImpl.h"
#include "TokenImpl.h"
#include "zio/Streams.h"
#include "zscripting/Interpreter.h"
#include "zutils/Ptr.h"

namespace ZScripting {

struct SourceSpan {
    int32_t firstLine = 1;
    int32_t firstColumn = 0;
    int32_t lastLine = 1;
    int32_t lastColumn = 0;
};

class ParseState {
public:
    // The running parse, or null.
    static ParseState* current();

    ParseState(ZIO::ReadStream* input, const char* sourceName, bool keepTokens, CompileListener* listener);
    ~ParseState();
    ParseState(const ParseState&) = delete;
    ParseState& operator=(const ParseState&) = delete;

    // Runs the lexer and parser over the input; the result code of the parse.
    ZUtils::Result run();
    SyntaxTreeImpl* resultTree() const { return mResultTree; }
    TokenImpl* firstToken() const { return mFirstToken.get(); }

    // Input for the lexer: up to `size` bytes; 0 at the end.
    size_t readInput(char* buffer, size_t size);

    // Objects made during the parse live until it ends; the tree's own links keep
    // what the result needs.
    SyntaxTreeImpl* node(int32_t kind, const char* text, const SourceSpan& span);
    TokenImpl* token(int32_t kind, const char* text, size_t length);
    // Links a kept token after the latest one.
    void keepToken(TokenImpl* token);
    TokenImpl* latestToken() const { return mLatestToken; }

    // Tells the compile listener; the position is the report node meanwhile, with the
    // offending token (when tokens are kept) as its first and last token.
    void report(const char* message, SyntaxTreeImpl* position);
    SyntaxTreeImpl* reportNode() const { return mReportNode; }

    bool keepTokens() const { return mKeepTokens; }
    // Lexer counters and the span of the token just matched.
    int32_t line = 1;
    int32_t column = 0;
    SourceSpan tokenSpan;
    bool endSeen = false;
    // The input ended inside a comment or a string, and the lexer has said so.
    bool endReported = false;
    std::string stringText;  // the string literal being scanned
    std::string owedClosers; // the closing brackets of the open ones, innermost last ('>' for ">)")

    // Parser state.
    std::vector<SyntaxTreeImpl*> openNodes;
    bool reportFlag = false;
    std::string syntaxMessage; // the parser's own words for the latest syntax error
    ZUtils::Result result = ZUtils::kSuccess;
    SyntaxTreeImpl* mResultTree = nullptr;

private:
    // The kept token that stands at the position, or the nearest one before it.
    TokenImpl* tokenAt(int32_t line, int32_t column) const;

    ZUtils::Ptr<ZIO::ReadStream> mInput;
    std::string mSourceName;
    bool mHasSourceName;
    bool mKeepTokens;
    ZUtils::Ptr<CompileListener> mListener;
    ZUtils::Ptr<TokenImpl> mFirstToken;
    TokenImpl* mLatestToken = nullptr;
    SyntaxTreeImpl* mReportNode = nullptr;
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mMade;
};

} // namespace ZScripting
