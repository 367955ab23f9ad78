/*
 * Colours script text one line at a time, scanning from left to right and skipping past each
 * comment, literal or name as a whole, so that a keyword inside a comment or string is not
 * coloured as one. What passes from one line to the next is the block state, which says whether a
 * block comment is still open.
 */
#include "ScriptHighlighter.h"

#include <algorithm>

#include <QSet>

namespace ZStudioHost {

namespace {

// The block state of a line that ends inside a block comment.
constexpr int kInComment = 1;

// Built once on first use and shared by all later lookups.
const QSet<QString>& keywords()
{
    static const QSet<QString> words = {
        "array",     "break",  "case",   "catch",   "class",   "constant", "continue", "default", "do",
        "else",      "enum",   "float",  "for",     "foreach", "function", "if",       "import",  "inherit",
        "int",       "lambda", "local",  "mapping", "mixed",   "multiset", "object",   "private", "program",
        "protected", "public", "return", "static",  "string",  "switch",   "typedef",  "void",    "while",
    };
    return words;
}

// A digit may continue a name but not start one, hence the two tests.
bool startsName(QChar c)
{
    return c.isLetter() || c == '_';
}
bool inName(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

} // namespace

ScriptHighlighter::ScriptHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

QTextCharFormat ScriptHighlighter::keywordFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0x00, 0x00, 0xA0));
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat ScriptHighlighter::literalFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0xA0, 0x20, 0x00));
    return format;
}

QTextCharFormat ScriptHighlighter::commentFormat()
{
    QTextCharFormat format;
    format.setForeground(QColor(0x00, 0x80, 0x00));
    format.setFontItalic(true);
    return format;
}

void ScriptHighlighter::highlightBlock(const QString& text)
{
    // Set first so that each way out leaves the line closed unless an open block comment overrides
    // it. Qt goes on to the next line when this state changes, which carries a newly opened or
    // closed comment down the text.
    setCurrentBlockState(0);
    const qsizetype length = text.size();
    qsizetype at = 0;
    if (previousBlockState() == kInComment) {
        const qsizetype end = text.indexOf("*/");
        if (end < 0) {
            setFormat(0, static_cast<int>(length), commentFormat());
            setCurrentBlockState(kInComment);
            return;
        }
        setFormat(0, static_cast<int>(end + 2), commentFormat());
        at = end + 2;
    }
    while (at < length) {
        const QChar c = text[at];
        if (c == '/' && at + 1 < length && text[at + 1] == '/') {
            setFormat(static_cast<int>(at), static_cast<int>(length - at), commentFormat());
            return;
        }
        if (c == '/' && at + 1 < length && text[at + 1] == '*') {
            const qsizetype end = text.indexOf("*/", at + 2);
            if (end < 0) {
                setFormat(static_cast<int>(at), static_cast<int>(length - at), commentFormat());
                setCurrentBlockState(kInComment);
                return;
            }
            setFormat(static_cast<int>(at), static_cast<int>(end + 2 - at), commentFormat());
            at = end + 2;
            continue;
        }
        if (c == '"' || c == '\'') {
            qsizetype end = at + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal. That step can pass the end of the line, as can a missing closing quote, so
            // the end is then cut to the length. An unclosed literal stops with its line.
            while (end < length && text[end] != c)
                end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, length);
            setFormat(static_cast<int>(at), static_cast<int>(end - at), literalFormat());
            at = end;
            continue;
        }
        if (startsName(c)) {
            qsizetype end = at + 1;
            while (end < length && inName(text[end]))
                ++end;
            // The whole name is looked up, so "format" is not coloured for its leading "for".
            if (keywords().contains(text.mid(at, end - at)))
                setFormat(static_cast<int>(at), static_cast<int>(end - at), keywordFormat());
            at = end;
            continue;
        }
        ++at;
    }
}

} // namespace ZStudioHost
