// "ZStore::EditScriptLoader": an edit script (".zes") named on the command line. Its
// apply queues the script and makes "edit" the application's mode, which runs the
// queued scripts in the order of apply.
#pragma once

#include "zshell/QueuedScriptLoader.h"
#include "zstoretools/StoreTools.h"

namespace ZStore {

class EditScriptLoader final : public ZShell::QueuedScriptLoader<EditScriptLoader> {
public:
    EditScriptLoader() : QueuedScriptLoader(kApplicationModeEditClass) {}
};

} // namespace ZStore
