/*
 * Cuts the bytes of a shader profile source into tokens, one for each call of readToken. Bytes
 * come from readChar, which serves pushed-back characters before the reader's own text or stream,
 * and unreadChar returns a character that was read too far. Words and numbers are read with this
 * look-ahead and leave their first unused character in the reader. The line count moves both ways
 * with it. keywordKind turns a word into a kind by its place in kProfileKeywords, and tokenText
 * turns a kind back into text for messages.
 */
#include "ProfileTokenizer.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <wctype.h>

#include "zutils/LogSite.h"

namespace ZRender {

// The match is exact, case included. The kind is the word's index added to kTokenFirstKeyword, so
// reordering the table renumbers the keyword kinds, and tokenText depends on the same order to
// find the word again.
int32_t keywordKind(const char* word)
{
    for (size_t i = 0; i < std::size(kProfileKeywords); ++i)
        if (strcmp(kProfileKeywords[i], word) == 0)
            return kTokenFirstKeyword + int32_t(i);
    return kTokenIdentifier;
}

ZUtils::String tokenText(const ProfileToken& token)
{
    char buffer[96];
    switch (token.kind) {
    case kTokenOpenBrace:
        return "'{'";
    case kTokenCloseBrace:
        return "'}'";
    case kTokenOpenParen:
        return "'('";
    case kTokenCloseParen:
        return "')'";
    case kTokenOpenBracket:
        return "'['";
    case kTokenCloseBracket:
        return "']'";
    case kTokenAssign:
        return "'='";
    case kTokenEqual:
        return "'=='";
    case kTokenLess:
        return "<";
    case kTokenGreater:
        return ">";
    case kTokenLessEqual:
        return "'<='";
    case kTokenGreaterEqual:
        return "'>='";
    case kTokenNotEqual:
        return "'!='";
    case kTokenDot:
        return "'.'";
    case kTokenComma:
        return "','";
    case kTokenRange:
        return "'..'";
    case kTokenPlus:
        return "'+'";
    case kTokenMinus:
        return "'-'";
    case kTokenIdentifier: {
        // An identifier token without text stands for the kind as such, so it is named by the word
        // instead of by empty quotes.
        if (token.text.empty())
            return "identifier";
        ZUtils::String text("'");
        text += token.text;
        text += "'";
        return text;
    }
    case kTokenString: {
        ZUtils::String text("\"");
        text += token.text;
        text += "\"";
        return text;
    }
    case kTokenFloat:
        // A large value is cut to fit: 1e300 has over 300 digits in this format, of which the
        // first characters up to the buffer's 95 remain.
        snprintf(buffer, sizeof buffer, "'%lf'", token.floatValue);
        return buffer;
    case kTokenInteger:
        snprintf(buffer, sizeof buffer, "'%d'", token.intValue);
        return buffer;
    case kTokenUnknown: {
        ZUtils::String text("'");
        text += token.text;
        text += "'";
        return text;
    }
    case kTokenErrorMark:
        return "error-mark";
    case kTokenEndOfFile:
        return "end-of-file";
    default:
        break;
    }
    // Keyword kinds lie between kTokenFirstKeyword and kTokenEndOfFile; the range test keeps the
    // index inside the table before it is used.
    if (token.kind >= kTokenFirstKeyword && token.kind < kTokenEndOfFile) {
        snprintf(buffer, sizeof buffer, "'%s'", kProfileKeywords[token.kind - kTokenFirstKeyword]);
        return buffer;
    }
    return "??";
}

int readChar(ProfileSourceReader& reader)
{
    int c = -1;
    if (reader.pushedPosition < reader.pushedBack.size()) {
        // The cast keeps bytes above 127 positive, so the byte 0xFF reads as 255 and is not
        // mistaken for the end mark -1.
        c = static_cast<unsigned char>(reader.pushedBack[reader.pushedPosition++]);
    } else if (reader.fromText) {
        if (reader.textPosition < reader.text.size())
            c = static_cast<unsigned char>(reader.text[reader.textPosition++]);
    } else if (reader.stream) {
        unsigned char byte = 0;
        uint32_t count = 0;
        // A failed read and a read of zero bytes both leave c at -1, so a stream error looks like
        // the end of the source.
        if (ZUtils::succeeded(reader.stream->read(&byte, 1, &count, true)) && count == 1)
            c = byte;
    }
    if (c == '\n')
        ++reader.line;
    return c;
}

void unreadChar(ProfileSourceReader& reader, int character)
{
    // The end mark is ignored, which lets callers push back whatever they read without testing for
    // the end first.
    if (character < 0)
        return;
    if (character == '\n')
        --reader.line;
    // Characters come back in reverse order of pushing. A slot already read is reused when there
    // is one; otherwise the character goes in front. Pushing "b" and then "a" onto an empty buffer
    // gives "ab", which reads as "a", "b".
    if (reader.pushedPosition > 0) {
        reader.pushedBack[--reader.pushedPosition] = char(character);
    } else {
        reader.pushedBack.insert(reader.pushedBack.begin(), char(character));
        reader.pushedPosition = 0;
    }
}

namespace {

bool isLetter(int c)
{
    // The range test comes first because isalpha is defined just for unsigned char values and EOF,
    // and it keeps the bytes of non-ASCII characters out of words.
    return c >= 0 && c < 128 && isalpha(c);
}

bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// A word: the first letter given, then letters, digits, "_" and "-".
std::string readWord(ProfileSourceReader& reader, int first)
{
    // Since "-" belongs to a word, "state-block" is one word, and so is "a-1"; a minus after a
    // name needs a space before it.
    std::string word(1, char(first));
    for (;;) {
        int c = readChar(reader);
        if (isLetter(c) || isDigit(c) || c == '_' || c == '-') {
            word += char(c);
            continue;
        }
        unreadChar(reader, c);
        return word;
    }
}

void appendDigits(ProfileSourceReader& reader, std::string& text)
{
    for (;;) {
        int c = readChar(reader);
        if (!isDigit(c)) {
            unreadChar(reader, c);
            return;
        }
        text += char(c);
    }
}

// On entry `text` holds the first digit, a "-", or nothing after a "+"; the remaining digits are
// still in the reader.
int32_t readNumber(ProfileToken& token, ProfileSourceReader& reader, std::string text)
{
    appendDigits(reader, text);
    bool isFloat = false;
    int c = readChar(reader);
    if (c == '.') {
        // ".." after an integer is a range, not a decimal point.
        int next = readChar(reader);
        // The character after the dot is pushed back in both cases: as a digit it belongs to the
        // fraction, as a second dot to the range.
        unreadChar(reader, next);
        if (next == '.') {
            unreadChar(reader, c);
            // Marks that nothing is left to push back, as both dots already are. "1..4" thus gives
            // the integer 1, then the range token, then 4.
            c = -2;
        } else {
            isFloat = true;
            text += '.';
            appendDigits(reader, text);
            c = readChar(reader);
        }
    }
    if (c == 'e' || c == 'E') {
        // An exponent makes a float even without a decimal point: "1e3" is 1000.0, not an integer.
        isFloat = true;
        text += char(c);
        int sign = readChar(reader);
        if (sign == '+' || sign == '-')
            text += char(sign);
        else
            unreadChar(reader, sign);
        appendDigits(reader, text);
        c = readChar(reader);
    }
    bool hex = false;
    if (c == 'x' && text[0] == '0') {
        hex = true;
        text += 'x';
        appendDigits(reader, text);
        c = readChar(reader);
    }
    if (c != -2)
        unreadChar(reader, c);
    if (hex) {
        unsigned value = 0;
        char rest = 0;
        if (sscanf(text.c_str(), "0x%x%c", &value, &rest) == 1) {
            token.intValue = int32_t(value);
            return token.kind = kTokenInteger;
        }
        return token.kind = kTokenUnknown;
    }
    if (isFloat) {
        token.floatValue = strtod(text.c_str(), nullptr);
        return token.kind = kTokenFloat;
    }
    // Base 10 is given outright, so a leading zero does not mean octal: "010" is 10.
    token.intValue = int32_t(strtol(text.c_str(), nullptr, 10));
    return token.kind = kTokenInteger;
}

// Skips a comment to the end of its line; a word "include" right after the "#" is
// worth a warning (a statement commented out by accident looks like this).
void skipComment(ProfileSourceReader& reader)
{
    int c = readChar(reader);
    if (isLetter(c)) {
        // readWord pushes back the character that ended the word, with its line if it was a line
        // feed, so the warning names the line of the comment itself.
        if (readWord(reader, c) == "include")
            Z_LOG_WARNING("shaderProfile", "%s:%d: include statement detected in comment. Is this the intention ?",
                          reader.uri.c_str(), reader.line);
        c = readChar(reader);
    }
    while (c != '\n' && c != -1)
        c = readChar(reader);
}

} // namespace

int32_t readToken(ProfileToken& token, ProfileSourceReader& reader)
{
    // Callers reuse one token, so the old text is cleared here. The number fields keep their old
    // values and count only for a number kind.
    token.text = ZUtils::String();
    int c;
    for (;;) {
        c = readChar(reader);
        while (c != -1 && iswspace(wint_t(c)))
            c = readChar(reader);
        if (c != '#')
            break;
        skipComment(reader);
    }
    if (c == -1)
        return token.kind = kTokenEndOfFile;
    if (isLetter(c)) {
        std::string word = readWord(reader, c);
        token.kind = keywordKind(word.c_str());
        if (token.kind == kTokenIdentifier)
            token.text = word.c_str();
        return token.kind;
    }
    if (c == '"') {
        std::string text;
        // There are no escapes: a backslash is an ordinary character and the next quote ends the
        // string. Line feeds are allowed inside. A string without a closing quote gives the
        // end-of-file kind.
        for (;;) {
            int d = readChar(reader);
            if (d == -1)
                return token.kind = kTokenEndOfFile;
            if (d == '"')
                break;
            text += char(d);
        }
        token.text = ZUtils::String(text.data(), uint32_t(text.size()), ZUtils::String::UTF8);
        return token.kind = kTokenString;
    }
    if (c == '+' || c == '-') {
        // A sign belongs to the number when a digit follows directly: "-5" is one integer, "- 5"
        // is a minus and an integer.
        int next = readChar(reader);
        unreadChar(reader, next);
        if (!isDigit(next))
            return token.kind = c == '+' ? kTokenPlus : kTokenMinus;
        return readNumber(token, reader, c == '-' ? "-" : "");
    }
    if (isDigit(c))
        return readNumber(token, reader, std::string(1, char(c)));
    // Punctuation, with one character of look-ahead.
    auto pair = [&](char second, int32_t both, int32_t alone) {
        int next = readChar(reader);
        if (next == second)
            return token.kind = both;
        unreadChar(reader, next);
        return token.kind = alone;
    };
    switch (c) {
    case '!':
        return pair('=', kTokenNotEqual, kTokenUnknown);
    case '(':
        return token.kind = kTokenOpenParen;
    case ')':
        return token.kind = kTokenCloseParen;
    case ',':
        return token.kind = kTokenComma;
    case '.':
        return pair('.', kTokenRange, kTokenDot);
    case '<':
        return pair('=', kTokenLessEqual, kTokenLess);
    case '=':
        return pair('=', kTokenEqual, kTokenAssign);
    case '>':
        return pair('=', kTokenGreaterEqual, kTokenGreater);
    case '[':
        return token.kind = kTokenOpenBracket;
    case ']':
        return token.kind = kTokenCloseBracket;
    case '{':
        return token.kind = kTokenOpenBrace;
    case '}':
        return token.kind = kTokenCloseBrace;
    default:
        break;
    }
    // The character is kept as text so that tokenText can quote it in a message.
    const char single[2] = {char(c), 0};
    token.text = ZUtils::String(single, 1, ZUtils::String::UTF8);
    return token.kind = kTokenUnknown;
}

} // namespace ZRender
