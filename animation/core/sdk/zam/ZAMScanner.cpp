/*
 * Reads its input through peek(), which refills a sliding buffer on demand, so a position in the
 * buffer holds only until the next refill. next() passes over comments and meaningless bytes, then
 * chooses a scan function by the first byte of the token. The scan functions use up the token's
 * bytes and leave its value in text_, index_ or number_. Those fields are reused, so a caller has
 * to take a value before asking for another token.
 */
#include "ZAMScanner.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <strings.h>

#include "zanimation/ZAM.h"

namespace ZAnimation {

namespace {

// Takes the int that peek() gives, so -1 past the end is simply not a letter, and neither is a
// byte above 127.
bool isLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

struct Keyword {
    const char* text;
    ZAMToken token;
};

// Compared as whole words without regard to case, so the order of "transitions" and "transition"
// does not matter. "target" is a second spelling of "binding" and gives the same token.
constexpr Keyword kKeywords[] = {
    {"state", ZAMToken::State},
    {"machine", ZAMToken::Machine},
    {"sequence", ZAMToken::Sequence},
    {"binding", ZAMToken::Binding},
    {"target", ZAMToken::Binding},
    {"transitions", ZAMToken::Transitions},
    {"transition", ZAMToken::Transition},
    {"modes", ZAMToken::Modes},
    {"failures", ZAMToken::Failures},
    {"changeState", ZAMToken::ChangeState},
    {"event", ZAMToken::Event},
    {"branch", ZAMToken::Branch},
    {"merge", ZAMToken::Merge},
    {"start", ZAMToken::Start},
    {"speed", ZAMToken::Speed},
    {"extends", ZAMToken::Extends},
    {"fail", ZAMToken::Fail},
    {"none", ZAMToken::None},
};

} // namespace

int ZAMScanner::peek(size_t ahead)
{
    // A loop, because a read may bring fewer bytes than the lookahead needs.
    while (position_ + ahead >= buffer_.size()) {
        if (ended_)
            return -1;
        // Bytes already used are dropped before the buffer grows.
        if (position_ > kBlock) {
            // Dropping bytes moves the rest to the front, so position_ must go back to 0 with it.
            // Waiting for more than a block of used bytes keeps these moves rare.
            buffer_.erase(0, position_);
            position_ = 0;
        }
        size_t used = buffer_.size();
        // The buffer grows by a full block for the read and is then cut to what arrived. A count
        // larger than the block is taken as 0, which ends the text.
        buffer_.resize(used + kBlock);
        uint32_t count = input_.read(buffer_.data() + used, kBlock);
        if (count > kBlock)
            count = 0;
        buffer_.resize(used + count);
        if (count == 0)
            ended_ = true;
    }
    // The cast keeps bytes from 0x80 up positive, so 0xFF cannot be mistaken for the -1 of the
    // end.
    return static_cast<unsigned char>(buffer_[position_ + ahead]);
}

ZAMToken ZAMScanner::next()
{
    for (;;) {
        int c = peek();
        if (c < 0)
            return ZAMToken::End;
        if (c == '\n') {
            ++line_;
            ++position_;
            continue;
        }
        if (c == '/' && peek(1) == '*') {
            skipBlockComment();
            continue;
        }
        if (c == '/' && peek(1) == '/') {
            while (peek() >= 0 && peek() != '\n')
                ++position_;
            continue;
        }
        // A sign joins a number only when a digit, or a point and a digit, follows directly: "-.5"
        // is one Number, while "- 5" is Minus and then Number.
        bool signedNumber = (c == '+' || c == '-') && (isDigit(peek(1)) || (peek(1) == '.' && isDigit(peek(2))));
        if (isDigit(c) || signedNumber || (c == '.' && isDigit(peek(1))))
            return scanNumber();
        if (isLetter(c))
            return scanWord();
        if (c == '_' && (isLetter(peek(1)) || isDigit(peek(1))))
            return scanIndex();
        if (c == '"') {
            ++position_;
            return scanString();
        }
        // Used up before the switch, so a byte without a token of its own is passed too and the
        // loop moves on.
        ++position_;
        switch (c) {
        case '{':
            return ZAMToken::OpenBrace;
        case '}':
            return ZAMToken::CloseBrace;
        case '(':
            return ZAMToken::OpenParen;
        case ')':
            return ZAMToken::CloseParen;
        case '[':
            return ZAMToken::OpenBracket;
        case ']':
            return ZAMToken::CloseBracket;
        case '+':
            return ZAMToken::Plus;
        case '-':
            return ZAMToken::Minus;
        case '$':
            return ZAMToken::Dollar;
        case ':':
            return ZAMToken::Colon;
        case '=':
            return ZAMToken::Equals;
        case '*':
            return ZAMToken::Star;
        case ',':
            return ZAMToken::Comma;
        default:
            break; // any other byte is skipped
        }
    }
}

void ZAMScanner::skipBlockComment()
{
    uint32_t startLine = line_;
    position_ += 2;
    for (;;) {
        int c = peek();
        if (c < 0) {
            if (reporter_) {
                char message[200];
                std::snprintf(message, sizeof message, "/* .. */ unmatched comments, started at line %u", startLine);
                reporter_->error(message, line_);
            }
            return;
        }
        ++position_;
        if (c == '\n')
            ++line_;
        else if (c == '*' && peek() == '/') {
            ++position_;
            return;
        }
    }
}

// The opening quote is already used up. Line breaks inside the string are left out of its text,
// and a backslash before anything but n, t or a quote stays in it as an ordinary character.
ZAMToken ZAMScanner::scanString()
{
    text_.clear();
    for (;;) {
        int c = peek();
        if (c < 0)
            return ZAMToken::End; // an unterminated string ends the text
        ++position_;
        if (c == '"')
            return ZAMToken::String;
        if (c == '\n')
            continue;
        if (c == '\\') {
            int escaped = peek();
            if (escaped == 'n' || escaped == 'N') {
                text_ += '\n';
                ++position_;
                continue;
            }
            if (escaped == 't' || escaped == 'T') {
                text_ += '\t';
                ++position_;
                continue;
            }
            if (escaped == '"') {
                text_ += '"';
                ++position_;
                continue;
            }
        }
        text_ += static_cast<char>(c);
    }
}

ZAMToken ZAMScanner::scanNumber()
{
    text_.clear();
    bool negative = false;
    // The sign is kept apart from the digits because from_chars does not accept a leading '+'.
    if (peek() == '+' || peek() == '-') {
        negative = peek() == '-';
        ++position_;
    }
    while (isDigit(peek()))
        text_ += static_cast<char>(buffer_[position_++]);
    // The point needs a digit after it. In "5." the number ends at 5 and next() later skips the
    // point.
    if (peek() == '.' && isDigit(peek(1))) {
        text_ += buffer_[position_++];
        while (isDigit(peek()))
            text_ += static_cast<char>(buffer_[position_++]);
    }
    const char* first = text_.data();
    if (!text_.empty() && text_[0] == '.') {
        text_.insert(text_.begin(), '0');
        // The insert may move the string's storage, so the pointer is taken again.
        first = text_.data();
    }
    float value = 0.0f;
    auto [end, error] = std::from_chars(first, first + text_.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        value = std::numeric_limits<float>::infinity();
    number_ = negative ? -value : value;
    return ZAMToken::Number;
}

ZAMToken ZAMScanner::scanWord()
{
    text_.clear();
    for (int c = peek(); isLetter(c) || isDigit(c) || c == '_' || c == '-'; c = peek()) {
        text_ += static_cast<char>(c);
        ++position_;
    }
    // text_ keeps the spelling of the source even when a keyword is found. Quoted names go through
    // scanString() and never reach this table.
    for (const Keyword& keyword : kKeywords) {
        if (strcasecmp(keyword.text, text_.c_str()) == 0)
            return keyword.token;
    }
    return ZAMToken::Identifier;
}

ZAMToken ZAMScanner::scanIndex()
{
    ++position_;
    index_ = 0;
    bool digits = true;
    text_.clear();
    for (int c = peek(); isLetter(c) || isDigit(c); c = peek()) {
        text_ += static_cast<char>(c);
        ++position_;
        // Only leading digits count: "_12ab" gives index 12 and text "12ab". The limit works out
        // to 429496728, so for "_4294967290" the first nine digits, 429496729, are past it and the
        // last digit sets UINT32_MAX.
        if (!isDigit(c))
            digits = false;
        else if (digits) // the value saturates rather than wrapping
            index_ = index_ > (UINT32_MAX - 9) / 10 ? UINT32_MAX : index_ * 10 + static_cast<uint32_t>(c - '0');
    }
    return ZAMToken::Index;
}

} // namespace ZAnimation
