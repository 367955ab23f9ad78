// Cuts a ZAM text into tokens. The text comes in blocks from a byte source; lines are
// counted from 1 at every newline outside strings.
#pragma once

#include <stdint.h>

#include <string>

namespace ZAnimation {

class ZAMReporter;

// Where the bytes of a text come from: a read that gives 0 bytes ends the text.
class ZAMInput {
public:
    virtual ~ZAMInput() = default;
    virtual uint32_t read(char* buffer, uint32_t size) = 0;
};

enum class ZAMToken {
    End,
    State,
    Machine,
    Sequence,
    Binding,
    Transitions,
    Transition,
    Modes,
    Failures,
    ChangeState,
    Event,
    Branch,
    Merge,
    Start,
    Speed,
    Extends,
    Fail,
    None,
    OpenBrace,
    CloseBrace,
    OpenParen,
    CloseParen,
    OpenBracket,
    CloseBracket,
    Plus,
    Minus,
    Dollar,
    Colon,
    Equals,
    Star,
    Comma,
    String,
    Identifier,
    Index,
    Number,
};

class ZAMScanner {
public:
    ZAMScanner(ZAMInput& input, ZAMReporter* reporter) : input_(input), reporter_(reporter) {}

    // The next token; its value is in text(), index() or number().
    ZAMToken next();

    const std::string& text() const { return text_; }
    uint32_t index() const { return index_; }
    float number() const { return number_; }
    uint32_t line() const { return line_; }

private:
    static constexpr uint32_t kBlock = 8192;

    // The byte `ahead` places past the position, or -1 past the end of the text.
    int peek(size_t ahead = 0);
    void skipBlockComment();
    ZAMToken scanString();
    ZAMToken scanNumber();
    ZAMToken scanWord();
    ZAMToken scanIndex();

    ZAMInput& input_;
    ZAMReporter* reporter_;
    std::string buffer_;
    size_t position_ = 0;
    bool ended_ = false;
    uint32_t line_ = 1;
    std::string text_;
    uint32_t index_ = 0;
    float number_ = 0.0f;
};

} // namespace ZAnimation
