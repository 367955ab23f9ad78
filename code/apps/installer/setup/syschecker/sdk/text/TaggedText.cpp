#include "TaggedText.h"

#include <cstdio>

namespace ZSetup {
namespace {

struct Tags {
    WText open;
    WText close;
    WText word; // what nested open and close tags share
};

Tags tagsOf(WView path)
{
    size_t slash = path.find(u'/');
    if (slash == WView::npos) {
        WText name(path);
        return {u"<" + name + u">", u"</" + name + u">", name};
    }
    WText type(path.substr(0, slash));
    WText name(path.substr(slash + 1));
    return {u"<" + type + u" name=\"" + name + u"\">", u"</" + type + u">", type};
}

bool isNameCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-' ||
           c == u':' || c == u'.';
}

void appendUtf16(WText& out, uint32_t code)
{
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

} // namespace

size_t readElement(WView text, WView path, WText& element)
{
    element.clear();
    Tags tags = tagsOf(path);
    // A tag without a name names no element (and its empty word would match anywhere
    // without the search moving on).
    if (tags.word.empty())
        return kNotFound;
    size_t start = text.find(tags.open);
    if (start == WView::npos)
        return kNotFound;
    int depth = 1;
    size_t position = start + tags.open.size();
    while (depth > 0) {
        size_t at = text.find(tags.word, position);
        if (at == WView::npos)
            return kNotFound;
        if (at >= 1 && text[at - 1] == u'<') {
            ++depth;
            position = at + tags.word.size();
        } else if (at >= 2 && text[at - 1] == u'/' && text[at - 2] == u'<') {
            if (--depth == 0) {
                size_t end = at + tags.word.size();
                if (end >= text.size())
                    return kNotFound;
                element.assign(text.substr(start, end + 1 - start));
                return end + 1;
            }
            position = at + tags.close.size();
        } else {
            position = at + tags.word.size();
        }
    }
    return kNotFound;
}

size_t readInnerText(WView text, WView name, WText& inner)
{
    inner.clear();
    WText open = u"<" + WText(name) + u">";
    WText close = u"</" + WText(name) + u">";
    size_t start = text.find(open);
    if (start == WView::npos)
        return kNotFound;
    size_t end = text.find(close, start + open.size());
    if (end == WView::npos)
        return kNotFound;
    inner.assign(text.substr(start + open.size(), end - start - open.size()));
    return end;
}

int readAttribute(WView text, WView name, WText& value)
{
    value.clear();
    WText pattern = WText(name) + u"=\"";
    for (size_t at = text.find(pattern); at != WView::npos; at = text.find(pattern, at + 1)) {
        if (at > 0 && isNameCharacter(text[at - 1]))
            continue; // the end of a longer attribute name
        size_t begin = at + pattern.size();
        size_t end = text.find(u'"', begin);
        if (end == WView::npos)
            return 1;
        value.assign(text.substr(begin, end - begin));
        return 0;
    }
    return 1;
}

int readIntegerValue(WView text, WView name, int64_t& value)
{
    WText open = u"<Integer name=\"" + WText(name) + u"\">";
    size_t start = text.find(open);
    if (start == WView::npos)
        return 1;
    size_t begin = start + open.size();
    size_t end = text.find(u"</Integer>", begin);
    if (end == WView::npos)
        return 1;
    value = textToInteger(text.substr(begin, end - begin));
    return 0;
}

int gatherValues(WView text, WView containerPath, WView valuePath, std::vector<WText>& values)
{
    values.clear();
    WText container;
    readElement(text, containerPath, container);
    Tags tags = tagsOf(valuePath);
    size_t position = 0;
    for (;;) {
        size_t start = container.find(tags.open, position);
        if (start == WText::npos)
            return 0;
        size_t begin = start + tags.open.size();
        size_t end = container.find(tags.close, begin);
        if (end == WText::npos)
            return 1;
        values.push_back(container.substr(begin, end - begin));
        position = end + tags.close.size();
    }
}

void gatherVersions(WView text, WView containerPath, std::vector<WText>& versions)
{
    versions.clear();
    WText rest;
    readElement(text, containerPath, rest);
    for (;;) {
        WText version;
        size_t after = readElement(rest, u"Map/Version", version);
        if (after == kNotFound)
            return;
        int64_t parts[4] = {0, 0, 0, 0};
        const char16_t* names[4] = {u"Major", u"Minor", u"Product", u"Build"};
        WText joined;
        for (int i = 0; i < 4; ++i) {
            readIntegerValue(version, names[i], parts[i]);
            if (i > 0)
                joined += u'.';
            joined += utf8ToWide(decimalText(parts[i]));
        }
        versions.push_back(joined);
        rest.erase(0, after);
    }
}

std::vector<int32_t> splitVersionNumbers(WView text)
{
    std::vector<int32_t> numbers;
    size_t begin = 0;
    for (;;) {
        size_t dot = text.find(u'.', begin);
        WView piece = text.substr(begin, dot == WView::npos ? WView::npos : dot - begin);
        numbers.push_back(static_cast<int32_t>(textToInteger(piece)));
        if (dot == WView::npos)
            return numbers;
        begin = dot + 1;
    }
}

int compareVersions(WView a, WView b)
{
    std::vector<int32_t> left = splitVersionNumbers(a);
    std::vector<int32_t> right = splitVersionNumbers(b);
    for (size_t i = 0; i < 4; ++i) {
        int32_t x = i < left.size() ? left[i] : 0;
        int32_t y = i < right.size() ? right[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

int64_t textToInteger(WView text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r' ||
                               text[i] == u'\v' || text[i] == u'\f'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Out of range, the value stops at the nearest end of the range, as strtoll's does.
    const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        uint64_t digit = static_cast<uint64_t>(text[i] - u'0');
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    if (!negative)
        return static_cast<int64_t>(value);
    return value == limit ? INT64_MIN : -static_cast<int64_t>(value);
}

WText utf8ToWide(std::string_view text)
{
    WText out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        uint32_t code = length == 1 ? byte : length == 2 ? (byte & 0x1F) : length == 3 ? (byte & 0x0F) : (byte & 0x07);
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        appendUtf16(out, code);
        i += length;
    }
    return out;
}

std::string wideToUtf8(WView text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (code >= 0xD800 && code <= 0xDFFF)
            code = 0xFFFD;
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

WText widenBytes(std::string_view text)
{
    WText out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

std::string decimalText(int64_t value)
{
    return std::to_string(value);
}

std::string formatDecimal(uint64_t value)
{
    return std::to_string(value);
}

std::string formatHex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

WText lowerAscii(WView text)
{
    WText out(text);
    for (char16_t& c : out)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return out;
}

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace ZSetup
