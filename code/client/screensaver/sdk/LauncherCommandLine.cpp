/*
 * Turns the launcher's argument text into a mode, a window handle and leftover text in one pass
 * from left to right. The parser looks ahead after a preview or settings word and moves the reader
 * back when what follows is no handle. Accepting a mode ends the loop, so the text behind it stays
 * unread and becomes the leftover.
 */
#include "LauncherCommandLine.h"

#include <stdlib.h>

namespace HV {

namespace {

// Reads words from a text: the separators are blanks, and ":" when allowed.
class WordReader {
public:
    explicit WordReader(const std::string& text) : mText(text) {}

    // The next word, or "" at the end.
    std::string next(bool colonSeparates = true)
    {
        while (mPosition < mText.size() && isSeparator(mText[mPosition], colonSeparates))
            ++mPosition;
        const size_t start = mPosition;
        while (mPosition < mText.size() && !isSeparator(mText[mPosition], colonSeparates))
            ++mPosition;
        return mText.substr(start, mPosition - start);
    }
    size_t position() const { return mPosition; }
    void rewind(size_t position) { mPosition = position; }
    std::string rest() const
    {
        size_t start = mPosition;
        while (start < mText.size() && isSeparator(mText[start], true))
            ++start;
        return mText.substr(start);
    }

private:
    static bool isSeparator(char c, bool colonSeparates)
    {
        return c == ' ' || c == '\t' || (colonSeparates && c == ':');
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& mText;
    size_t mPosition = 0;
};

// A window handle in decimal; 0 when the word is not a number.
uint64_t windowOf(const std::string& word)
{
    // The digits are checked first because strtoull alone would accept a sign or read "12ab" as
    // 12; the word "0" also counts as no window.
    if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return strtoull(word.c_str(), nullptr, 10);
}

} // namespace

LauncherCommandLine parseLauncherCommandLine(const std::string& text)
{
    LauncherCommandLine line;
    WordReader reader(text);
    for (;;) {
        const std::string word = reader.next();
        if (word.empty())
            break;
        // A handle taken by the look-ahead is not added: "/p 77 x" gives the single word "/p",
        // window 77 and rest "x".
        line.words.push_back(word);
        if (word == "/s" || word == "/S") {
            line.mode = LauncherMode::ScreenSaver;
            break;
        }
        if (word == "/p" || word == "/P") {
            // The window follows after blanks only.
            const size_t before = reader.position();
            // "/p:77" yields ":77" here, which is no handle; after the rewind the loop reads "77"
            // as an ordinary word and skips it.
            const uint64_t window = windowOf(reader.next(false));
            if (window == 0) {
                reader.rewind(before);
                continue;
            }
            line.mode = LauncherMode::Preview;
            line.window = window;
            break;
        }
        if (word == "/c" || word == "/C") {
            // Kept so that a word that is no handle still reaches the rest: "/c foo bar" leaves
            // "foo bar".
            const size_t before = reader.position();
            const std::string next = reader.next();
            if (next.empty())
                continue;
            const uint64_t window = windowOf(next);
            if (window == 0) {
                // Not a window: the reading ends as in screen-saver mode.
                reader.rewind(before);
                line.mode = LauncherMode::ScreenSaver;
                break;
            }
            line.mode = LauncherMode::Settings;
            line.window = window;
            break;
        }
    }
    line.rest = reader.rest();
    return line;
}

} // namespace HV
