/*
 * Splits a Transport header value into protocol, profile and an ordered parameter list, and writes
 * it back in the same order. The lookups take the first parameter whose name matches exactly, and
 * the numeric ones read digits through leadingNumber(), so odd input gives a bounded number and
 * not an error.
 */
#include "RTSPTransport.h"

#include <algorithm>

namespace ZNet {

namespace {

// Capping in each step keeps long digit strings from overflowing int: "70000" ends as 65535. No
// digit at from, or a start at the end of the text, gives 0.
int leadingNumber(const std::string& text, size_t from)
{
    int value = 0;
    for (size_t i = from; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 65535 * 10);
    return std::min(value, 65535);
}

} // namespace

void TransportSpec::parse(const std::string& text)
{
    mParameters.clear();
    size_t semicolon = text.find(';');
    std::string first = text.substr(0, semicolon);
    size_t slash = first.find('/');
    mProtocol = first.substr(0, slash);
    mProfile = slash == std::string::npos ? std::string() : first.substr(slash + 1);
    while (semicolon != std::string::npos) {
        size_t next = text.find(';', semicolon + 1);
        std::string token =
            text.substr(semicolon + 1, next == std::string::npos ? std::string::npos : next - semicolon - 1);
        // Only the first "=" splits, so a value may contain more of them.
        size_t equals = token.find('=');
        if (equals == std::string::npos)
            add(token);
        else
            add(token.substr(0, equals), token.substr(equals + 1));
        semicolon = next;
    }
}

// An empty value is written as the name alone, so "a=" comes back as "a".
std::string TransportSpec::text() const
{
    std::string text = mProtocol + "/" + mProfile;
    for (const auto& [name, value] : mParameters) {
        text += ";" + name;
        if (!value.empty())
            text += "=" + value;
    }
    return text;
}

void TransportSpec::setProtocol(const std::string& protocol, const std::string& profile)
{
    mProtocol = protocol;
    mProfile = profile;
}

void TransportSpec::addRange(const std::string& name, int low, int high)
{
    add(name, std::to_string(low) + "-" + std::to_string(high));
}

bool TransportSpec::has(const std::string& name) const
{
    return std::any_of(mParameters.begin(), mParameters.end(), [&](const auto& p) { return p.first == name; });
}

std::string TransportSpec::value(const std::string& name) const
{
    for (const auto& [key, value] : mParameters)
        if (key == name)
            return value;
    return std::string();
}

int TransportSpec::integer(const std::string& name) const
{
    return leadingNumber(value(name), 0);
}

// For "5000-5001" the dash is at 4 and high is read from 5, giving 5000 and 5001. When the
// parameter is absent, low and high stay untouched.
bool TransportSpec::range(const std::string& name, int& low, int& high) const
{
    if (!has(name))
        return false;
    std::string text = value(name);
    low = leadingNumber(text, 0);
    size_t dash = text.find('-');
    high = dash == std::string::npos ? low : leadingNumber(text, dash + 1);
    return true;
}

} // namespace ZNet
