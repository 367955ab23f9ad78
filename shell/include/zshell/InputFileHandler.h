// What every input handler of the command line shares: the handler is an
// ApplicationArgument and a ZIO::MediaHandler, and holds the media object of its input
// file (counted), which the application sets before apply.
//
//     class MyLoader final : public ZShell::InputFileHandler {
//     public:
//         ZUtils::Result apply(ZShell::Application* application) override;  // reads mMedia
//         bool needsNoMode() override { return true; }
//     };
#pragma once

#include "zio/MediaHandlerOf.h"
#include "zshell/Application.h"

namespace ZShell {

class InputFileHandler : public ZIO::MediaHandlerOf<ApplicationArgument, ZIO::MediaHandler> {};

} // namespace ZShell
