// "ZStore::EditScriptLoader": an edit script (".zes") named on the command line. Its
// apply queues the script and makes "edit" the application's mode, which runs the
// queued scripts in the order of apply.
#pragma once

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZStore {

class EditScriptLoader final : public ZUtils::Implement<ZShell::ApplicationArgument, ZIO::MediaHandler> {
public:
    // Leaves the queue when it is still in it.
    ~EditScriptLoader() override;

    ZUtils::Result apply(ZShell::Application* application) override;
    bool needsNoMode() override { return false; }

    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override;

    // Takes the first queued loader out of the queue (null when it is empty).
    static ZUtils::Ptr<EditScriptLoader> takeQueued();

private:
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
};

} // namespace ZStore
