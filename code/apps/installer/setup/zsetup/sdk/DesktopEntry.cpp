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
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f)
            return false;
    return true;
}

std::string DesktopEntry::text() const
{
    std::string entry = "[Desktop Entry]\nType=Application\nName=" + stringValue(name) +
                        "\nExec=" + execArgument(program) + "\nPath=" + stringValue(folder) + "\n";
    if (!icon.empty())
        entry += "Icon=" + stringValue(icon) + "\n";
    return entry + "Terminal=false\nCategories=Education;\n";
}

} // namespace ZSetupApp
