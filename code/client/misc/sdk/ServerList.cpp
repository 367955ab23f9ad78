#include "ServerList.h"

#include <string_view>

namespace HV {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::vector<std::string> split(std::string_view text)
{
    std::vector<std::string> entries;
    while (true) {
        const size_t separator = text.find(';');
        std::string_view entry = text.substr(0, separator);
        const size_t first = entry.find_first_not_of(kBlanks);
        if (first != std::string_view::npos) {
            entry = entry.substr(first, entry.find_last_not_of(kBlanks) - first + 1);
            entries.emplace_back(entry);
        }
        if (separator == std::string_view::npos)
            return entries;
        text.remove_prefix(separator + 1);
    }
}

} // namespace

std::vector<std::string> splitServerList(const char* text)
{
    std::vector<std::string> entries = split(text ? text : "");
    if (entries.empty())
        entries = split(kDefaultChunkServers);
    return entries;
}

} // namespace HV
