// Dates of HTTP headers: seconds since 1970 UTC, -1 when a text cannot be parsed.
#pragma once

#include <stdint.h>

#include <string>

namespace ZNet {

// "Sun, 06 Nov 1994 08:49:37 GMT".
std::string formatHTTPDate(int64_t date);
// The RFC 1123, RFC 850 and asctime forms; -1 for anything else.
int64_t parseHTTPDate(const char* text);

} // namespace ZNet
