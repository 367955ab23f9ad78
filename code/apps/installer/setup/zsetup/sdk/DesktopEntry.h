// The desktop entry of an installed program ("[Desktop Entry]" of the freedesktop.org
// desktop entry format): its program quoted and escaped as an Exec argument, its folder
// and icon escaped as string values, so that any folder name reads back as itself. A
// folder whose name holds a control character (a line feed would start a line of its
// own) can be written in no entry: it is refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ZSetupApp {

struct DesktopEntry {
    std::string name;    // what the menu shows
    std::string program; // the absolute path Exec runs
    std::string folder;  // Path, the folder it runs in
    std::string icon;    // an absolute path, or "" for none

    // The entry's text.
    std::string text() const;

    // The program as one quoted Exec argument, escaped for a string value.
    static std::string execArgument(const std::string& program);
    // The text escaped as a string value.
    static std::string stringValue(const std::string& text);
    // Whether the text can be written in an entry: it holds no control character.
    static bool writable(const std::string& text);
    // The arguments of an Exec value as a launcher reads them (the string escapes
    // undone, then the quoting); none when the value breaks the format's rules.
    static std::optional<std::vector<std::string>> execArguments(const std::string& value);
};

} // namespace ZSetupApp
