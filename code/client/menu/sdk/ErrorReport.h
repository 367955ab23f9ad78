// The words that name the account service's result codes, and the report the menu
// shows when signing in fails or the connection to the service is lost: "Error Code: "
// with the code's word, a title and an explanatory text.
#pragma once

#include <stdint.h>

#include <string>

namespace HV {

// The service's web site, named in the reports' texts.
inline constexpr const char* kServiceWebSite = "www.halvoran.com";

// The animal (0x80041502 to 0x80041525) or bird (0x80041601 to 0x80041623) that names a
// code; any other code as a signed decimal number.
std::string resultCodeWord(uint32_t code);

// The report for a code: "Error Code: <word>", two line breaks, the title, two line
// breaks, the text. Codes outside the table get the title "Error" and the default text.
std::string composeErrorReport(uint32_t code);

} // namespace HV
