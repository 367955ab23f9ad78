// The chunk-server list as configured: base URLs separated by ";".
#pragma once

#include <string>
#include <vector>

namespace HV {

// The default service hosts.
inline constexpr const char* kDefaultContentServer = "http://content.halvoran.net/hv2/content207/";
inline constexpr const char* kDefaultChunkServers = "http://install.halvoran.net/hv2/206b/";

// The entries of `text` in order, each without surrounding blanks; empty and blank
// entries are left out (a trailing ";" adds none). When none remain, the entries of
// the default list.
std::vector<std::string> splitServerList(const char* text);

} // namespace HV
