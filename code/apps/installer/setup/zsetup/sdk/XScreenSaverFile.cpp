#include "XScreenSaverFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace ZSetupApp {
namespace {

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        lines.push_back(line);
    return lines;
}

// Whether the line sets the resource `name` ("name:" after blanks).
bool sets(const std::string& line, const std::string& name)
{
    size_t first = line.find_first_not_of(" \t");
    return first != std::string::npos && line.compare(first, name.size() + 1, name + ":") == 0;
}

bool continues(const std::string& line)
{
    return !line.empty() && line.back() == '\\';
}

// The resource `name` set to `value`, tabbed to the file's value column (16): its line
// replaced, or one added at the end.
void setResource(std::vector<std::string>& lines, const std::string& name, const std::string& value)
{
    const std::string set = name + (name.size() + 1 < 8 ? ":\t\t" : ":\t") + value;
    for (std::string& line : lines)
        if (sets(line, name) && !continues(line)) {
            line = set;
            return;
        }
    lines.push_back(set);
}

// The command as the file keeps it: a backslash doubled, as the file's reader halves it.
std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

std::string XScreenSaverFile::withDefault(const std::string& text, const std::string& name, const std::string& command)
{
    std::vector<std::string> lines = linesOf(text);
    const std::string entry = "  \"" + escaped(name) + "\"  " + escaped(command) + "  \\n\\";
    auto header = lines.begin();
    while (header != lines.end() && !sets(*header, "programs"))
        ++header;
    if (header == lines.end()) {
        lines.push_back("programs:\t\\");
        lines.push_back(entry);
        lines.push_back("");
    } else {
        const size_t at = size_t(header - lines.begin());
        // An entry on the header's own line moves to a line of its own.
        std::string value = lines[at].substr(lines[at].find(':') + 1);
        const bool listed = continues(value);
        if (listed)
            value.pop_back();
        if (value.find_first_not_of(" \t") != std::string::npos) {
            lines[at] = "programs:\t\\";
            lines.insert(lines.begin() + at + 1, value + (listed ? "\\" : ""));
        }
        // The list: the lines after the header while the one before goes on. An earlier
        // entry of the same command goes; when it ended the list, the line before ends it.
        size_t end = at + 1;
        while (end < lines.size() && continues(lines[end - 1]))
            ++end;
        for (size_t i = end; i-- > at + 1;)
            if (lines[i].find(escaped(command)) != std::string::npos) {
                if (!continues(lines[i]) && continues(lines[i - 1]))
                    lines[i - 1].pop_back();
                lines.erase(lines.begin() + i);
            }
        // The entry first; it goes on to the rest of the list when there is one.
        const bool rest = continues(lines[at]);
        if (!rest)
            lines[at] += "\\";
        lines.insert(lines.begin() + at + 1, rest ? entry : entry.substr(0, entry.size() - 1));
    }
    setResource(lines, "mode", "one");
    setResource(lines, "selected", "0");
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

bool XScreenSaverFile::makeDefault(const std::string& path, const std::string& name, const std::string& command,
                                   std::string& error)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        error = path + " is not there: xscreensaver is not this user's screen saver";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path;
        return false;
    }
    const std::string temporary = path + ".zsetup-new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << withDefault(text.str(), name, command);
        out.flush();
        if (!out) {
            error = "cannot write " + temporary + ": " + std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    ::chmod(temporary.c_str(), status.st_mode & 07777);
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace ZSetupApp
