// Where code may come from: media of the local schemes count as local, anything else
// (http, an alias of unknown target, ...) as the network; what import names that are
// not modules look like.
#pragma once

namespace ZScripting {

// Whether a URI names a local medium ("file", "root", "zsdk", "std", "localdata", or a
// plain path without a scheme).
bool isLocalUri(const char* uri);
// Whether a component registry file name is a plain file name (no folder, no "..")
// ending in ".zcom": registries are looked for only where the factory manager keeps them.
bool isPlainRegistryName(const char* name);
// The prefix of an import that names a reflection object: "reflection:" and its name.
inline constexpr const char kReflectionPrefix[] = "reflection:";

} // namespace ZScripting
