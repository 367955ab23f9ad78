// The checker's own settings in the per-user registry, key
// "SOFTWARE\CorvaneSoft\ZSetup": the persistent machine identifier ("Snowflake"), and
// the registry values a report may name, which are only those of that key.
#pragma once

#include <string>

namespace ZSetup {

// The stored identifier, or a new random one (32 lower-case hexadecimal digits) that is
// stored first. It is never derived from the machine's own identity.
std::string loadMachineIdentifier();

// The text of a registry value named by a path such as
// "HKEY_CURRENT_USER\SOFTWARE\CorvaneSoft\ZSetup\Snowflake", or
// "WARNING - no such value in registry" for a value that does not exist and for every
// path outside the checker's own key.
std::string readRegistryValueText(const std::string& path);

} // namespace ZSetup
