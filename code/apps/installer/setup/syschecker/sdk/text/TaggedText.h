// The requirements checker reads its tagged documents (requirements documents,
// requirement reports, responses documents) by plain text scanning: exact,
// case-sensitive matching, nothing decoded. These readers and the small text utilities
// beside them are what every reading and the report writer share.
//
// A path names an element by a plain tag name ("languages") or by a type and a name
// joined by a slash ("Map/Version"): the second stands for `<Map name="Version">` ...
// `</Map>`, the form the requirement report writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ZSetup {

using WText = std::u16string;
using WView = std::u16string_view;

// The not-found result of the readers that return a position.
constexpr size_t kNotFound = 1;

// The whole element named by `path` (open tag through the ">" of its matching close
// tag, inner elements of the same type counted); returns the position just after it,
// or kNotFound with `element` emptied (always for an empty name).
size_t readElement(WView text, WView path, WText& element);

// The text between the first "<name>" and the next "</name>" (no nesting counted, an
// open tag with attributes not matched); returns the close tag's position, or
// kNotFound with `inner` emptied.
size_t readInnerText(WView text, WView name, WText& inner);

// The value of the attribute `name` (written name="value"), the name matched as a whole
// word; returns 0, or 1 with `value` emptied.
int readAttribute(WView text, WView name, WText& value);

// The number inside the first `<Integer name="...">` ... `</Integer>`; returns 0, or 1
// with `value` unchanged.
int readIntegerValue(WView text, WView name, int64_t& value);

// Every value `<type name="n">v</type>` of `valuePath` inside the container element,
// in document order at any depth; returns 1 when a close tag is missing (the values
// before it kept), else 0.
int gatherValues(WView text, WView containerPath, WView valuePath, std::vector<WText>& values);

// The "Major.Minor.Product.Build" texts of every `Map/Version` inside the container;
// a component the map lacks is 0.
void gatherVersions(WView text, WView containerPath, std::vector<WText>& versions);

std::vector<int32_t> splitVersionNumbers(WView text);
// -1, 0 or 1 over the first four components (missing components count as 0).
int compareVersions(WView a, WView b);

// The C library's decimal conversion: white space skipped, one sign, digits up to the
// first other character, 0 without digits. 64-bit, so that byte counts of a large
// machine are not cut; a value out of range gives the nearest end of the range.
int64_t textToInteger(WView text);

WText utf8ToWide(std::string_view text);
std::string wideToUtf8(WView text);
// Byte-wise widening (each byte becomes the character of the same code).
WText widenBytes(std::string_view text);
std::string decimalText(int64_t value);
std::string formatDecimal(uint64_t value);
std::string formatHex(uint32_t value);

// ASCII capitals lowered.
WText lowerAscii(WView text);
std::string lowerAscii(std::string_view text);

inline bool contains(WView text, WView part)
{
    return text.find(part) != WView::npos;
}

} // namespace ZSetup
