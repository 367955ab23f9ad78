// "ZShell::ConfigScriptLoader": a configuration script (".zcs") named on the command
// line. Its apply queues the script and makes "config" the application's mode, whose
// run executes the queued scripts in the order of apply.
#pragma once

#include "zio/Media.h"
#include "zshell/Application.h"
#include "zutils/Implement.h"
#include "zutils/Ptr.h"

namespace ZShell {

class ConfigScriptLoader final : public ZUtils::Implement<ApplicationArgument, ZIO::MediaHandler> {
public:
    // Leaves the queue when it is still in it.
    ~ConfigScriptLoader() override;

    ZUtils::Result apply(Application* application) override;
    bool needsNoMode() override { return false; }

    ZUtils::Result setMediaObject(ZIO::MediaObject* object) override;
    ZUtils::Result getMediaObject(ZIO::MediaObject** object) override;

    static bool hasQueued();
    // Takes the first queued loader out of the queue (null when it is empty).
    static ZUtils::Ptr<ConfigScriptLoader> takeQueued();

private:
    ZUtils::Ptr<ZIO::MediaObject> mMedia;
};

} // namespace ZShell
