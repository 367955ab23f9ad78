/*
 * Writes desktop entries and reads their Exec values back. text() assembles the entry;
 * execArguments undoes in reverse order the two layers that execArgument applies, so a change to
 * one has to be matched in the other. None of the writing functions checks for control characters,
 * so `writable` has to be asked first.
 */
#include "DesktopEntry.h"

namespace ZSetupApp {

std::string DesktopEntry::execArgument(const std::string& program)
{
    // The quoting rule: inside double quotes '"', '`', '$' and '\' take a backslash;
    // a '%' is a field code unless doubled. The string rule then doubles every
    // backslash, since a reader undoes it before the quoting.
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    // A name a$b is quoted as "a\$b", then written as "a\\$b"; a single backslash ends up as four.
    return stringValue(quoted);
}

std::string DesktopEntry::stringValue(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

bool DesktopEntry::writable(const std::string& text)
{
    // Taken as unsigned, the bytes of UTF-8 letters are 0x80 and above and pass; as signed chars
    // they would fall below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::optional<std::vector<std::string>> DesktopEntry::execArguments(const std::string& value)
{
    std::string unescaped;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        char c = value[i];
        // An unknown escape keeps its character without the backslash.
        unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    std::vector<std::string> arguments;
    std::string word;
    // `started` tells an empty quoted argument, which counts, from the gap between words, so ""
    // gives one empty argument and two spaces in a row give none.
    bool quoted = false, started = false;
    for (size_t i = 0; i < unescaped.size(); ++i) {
        char c = unescaped[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\') {
                if (++i == unescaped.size())
                    return std::nullopt;
                char next = unescaped[i];
                if (next != '"' && next != '`' && next != '$' && next != '\\')
                    return std::nullopt;
                word += next;
            } else if (c == '`' || c == '$') {
                return std::nullopt;
            } else if (c == '%') {
                if (++i == unescaped.size() || unescaped[i] != '%')
                    return std::nullopt; // a field code: no part of a program's path
                word += '%';
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = started = true;
        } else if (c == ' ') {
            if (started)
                arguments.push_back(word);
            word.clear();
            started = false;
        } else if (c == '%') {
            if (++i == unescaped.size() || unescaped[i] != '%')
                return std::nullopt;
            word += '%';
            started = true;
        } else {
            word += c;
            started = true;
        }
    }
    if (quoted)
        return std::nullopt;
    // No space follows the last word, so it is added here.
    if (started)
        arguments.push_back(word);
    return arguments;
}

std::string DesktopEntry::text() const
{
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + stringValue(name) +
                        "\nExec=" + execArgument(program) + "\nPath=" + stringValue(folder) + "\n";
    // An empty icon leaves the whole line out.
    if (!icon.empty())
        entry += "Icon=" + stringValue(icon) + "\n";
    return entry + "Terminal=false\nCategories=Education;\n";
}

} // namespace ZSetupApp
