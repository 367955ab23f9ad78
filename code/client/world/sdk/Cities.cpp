// Reading the cities of a marker file line by line; nothing on a line is trusted: the
// numbers must parse whole and lie on the globe, the name must be quoted and closed.
#include "world/Cities.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <optional>

namespace World {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

void skipSpace(const std::string& line, size_t& at)
{
    while (at < line.size() && isSpace(line[at]))
        ++at;
}

// A number ending at a space or the line's end, in [-limit, limit].
std::optional<double> number(const std::string& line, size_t& at, double limit)
{
    skipSpace(line, at);
    size_t end = at;
    while (end < line.size() && !isSpace(line[end]) && line[end] != '"' && line[end] != '#')
        ++end;
    const std::string text = line.substr(at, end - at);
    if (text.empty())
        return std::nullopt;
    char* stop = nullptr;
    const double value = strtod(text.c_str(), &stop);
    if (*stop != '\0' || !isfinite(value) || value < -limit || value > limit)
        return std::nullopt;
    at = end;
    return value;
}

// The quoted text starting at `at`, without its time formats and trailing spaces.
std::optional<std::string> quotedName(const std::string& line, size_t& at)
{
    skipSpace(line, at);
    if (at >= line.size() || line[at] != '"')
        return std::nullopt;
    const size_t close = line.find('"', at + 1);
    if (close == std::string::npos)
        return std::nullopt;
    std::string name = line.substr(at + 1, close - at - 1);
    at = close + 1;
    name = name.substr(0, name.find('%'));
    while (!name.empty() && isSpace(name.back()))
        name.pop_back();
    while (!name.empty() && isSpace(name.front()))
        name.erase(name.begin());
    if (name.empty())
        return std::nullopt;
    return name;
}

// Whether the line holds nothing but a comment or spaces.
bool isBlank(const std::string& line)
{
    size_t at = 0;
    skipSpace(line, at);
    return at == line.size() || line[at] == '#';
}

} // namespace

CityList readCities(std::istream& in)
{
    CityList list;
    list.read = bool(in);
    std::string line;
    while (std::getline(in, line)) {
        if (isBlank(line))
            continue;
        size_t at = 0;
        const std::optional<double> latitude = number(line, at, 90.0);
        const std::optional<double> longitude = latitude ? number(line, at, 180.0) : std::nullopt;
        const std::optional<std::string> name = longitude ? quotedName(line, at) : std::nullopt;
        if (!name) {
            ++list.skipped;
            continue;
        }
        list.cities.push_back({*name, *latitude, *longitude});
    }
    return list;
}

CityList readCities(const std::string& path)
{
    std::ifstream in(path);
    return readCities(in);
}

std::string describePlace(const City& city)
{
    char text[64];
    snprintf(text, sizeof text, "%.2f\u00b0 %c, %.2f\u00b0 %c", fabs(city.latitude), city.latitude < 0.0 ? 'S' : 'N',
             fabs(city.longitude), city.longitude < 0.0 ? 'W' : 'E');
    return text;
}

std::string clickableNameOf(const City& city, std::vector<std::string>& taken)
{
    std::string base = "City";
    for (char c : city.name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            base += c;
    std::string name = base;
    for (uint32_t n = 2; std::find(taken.begin(), taken.end(), name) != taken.end(); ++n)
        name = base + std::to_string(n);
    taken.push_back(name);
    return name;
}

} // namespace World
