// Which class-registry URIs a database may record: every program that opens the
// database loads the libraries its registries name, so only registries of the
// installation are accepted: "root:" or "zsdk:" URIs, or plain file names (which the
// store looks for in the installation), never with "..".
#pragma once

namespace ZStore {

bool isInstalledRegistry(const char* uri);

} // namespace ZStore
