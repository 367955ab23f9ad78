// The application stub: the one application object of a program, which declares the
// standard options, gathers the options of every option provider, opens the input
// files of the command line through media handlers, chooses an application mode and
// runs it. Console tools are application modes that it runs.
//
//     ZShell::CApplication application;              // the singleton
//     application->setArguments(argc, argv);         // result ignored
//     application->setMode(myMode);                  // optional; result ignored
//     if (ZUtils::failed(application->init())) return 1;
//     ZUtils::Result arguments = application->processArguments();
//     if (ZUtils::failed(arguments)) return 2;
//     if (arguments == ZUtils::kFalse) return 0;     // the usage or the version asked for
//     if (ZUtils::failed(application->run())) return 3;
//     return 0;
//
// Other libraries plug into it by installing classes that announce one of the
// interfaces below: ApplicationMode (a mode chosen by name with --mode=name, by the
// first word of the command line, or by answering handleInput), ApplicationArgument
// (a media handler that acts on an input file of its MIME type) and
// ApplicationOptions (a provider whose options join the application's).
#pragma once

#include <stdint.h>

#include "zutils/Logger.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZIO {
class ReadStream;
class SearchPathHandler;
} // namespace ZIO

namespace ZShell {

class Application;
class Options;

// The console side that modes and commands use.
class Console : public ZUtils::Unknown {
public:
    Z_INTERFACE(Console, ZUtils::Unknown, "{1AEF17A1-0CFC-11DB-8F00-000FEA25C2F5}");

    // The path search list ("root:", "root:/win32", then every --path) with a
    // reference; 0.
    virtual ZUtils::Result getSearchPath(ZIO::SearchPathHandler** out) = 0;
    virtual bool isQuitting() = 0;
    // Asks the current mode to end (its quit result, or 0 without a mode); kFailure
    // when quitting already.
    virtual ZUtils::Result quit() = 0;
    // Standard input ("std:in"), with a reference; kFailure when there is none.
    virtual ZUtils::Result getInput(ZIO::ReadStream** out) = 0;
    // The log outputs of level 3 (output) and level 1 (errors), with a reference;
    // kFailure when there is none.
    virtual ZUtils::Result getOutput(ZUtils::Logger** out) = 0;
    virtual ZUtils::Result getError(ZUtils::Logger** out) = 0;
};

// The event the application fires to its event handlers (ZShellExt::EventSource) when
// it quits: whoever hears it stops.
inline constexpr uint32_t kQuitEvent = 0x70000;

// A mode that an application runs; every installed class that announces this
// interface is a mode the stub can choose.
class ApplicationMode : public ZUtils::Unknown {
public:
    Z_INTERFACE(ApplicationMode, ZUtils::Unknown, "{E84929A8-052E-11DB-8F00-000FEA25C2F5}");

    // The mode word (also the usage group of the mode's options).
    virtual const char* name() = 0;
    // One line, for the list of modes and the usage texts.
    virtual const char* description() = 0;
    // Higher priorities are listed and asked first.
    virtual float priority() = 0;
    // Asked, when no mode was named, whether the mode takes over with what the
    // application holds: 0 means yes.
    virtual ZUtils::Result handleInput(Application* application) = 0;
    // Declares the mode's options on the application's option set.
    virtual ZUtils::Result attach(Application* application) = 0;
    // Runs the mode (the main loop); the result of Application::run.
    virtual ZUtils::Result run(Application* application) = 0;
    // Asks a running mode to end.
    virtual ZUtils::Result quit() = 0;
};

// An input handler: a media handler (ZIO::MediaHandler) of some MIME type that also
// implements this interface acts on an input file named on the command line.
class ApplicationArgument : public ZUtils::Unknown {
public:
    Z_INTERFACE(ApplicationArgument, ZUtils::Unknown, "{5C6B1DC0-083E-11DB-8F00-000FEA25C2F5}");

    // Acts on the application for its media object; a negative result rejects the input.
    virtual ZUtils::Result apply(Application* application) = 0;
    // True when the input did its whole work, so that running without a mode is fine.
    virtual bool needsNoMode() = 0;
};

// An option provider; every installed class that announces this interface adds its
// options to every application.
class ApplicationOptions : public ZUtils::Unknown {
public:
    Z_INTERFACE(ApplicationOptions, ZUtils::Unknown, "{5A1C72B8-AF1A-11DC-8658-001BFC65C205}");

    // Called once the whole command line is accepted (inputs opened, mode chosen,
    // options checked) and no help was asked for; a negative result stops the
    // processing of the arguments. Inputs are opened before it: what they need of
    // the provider must come from its options' values.
    virtual ZUtils::Result apply(Application* application) = 0;
    // Called after the mode's run.
    virtual ZUtils::Result finish() = 0;
    // The provider's own option set, with a reference.
    virtual ZUtils::Result getOptions(Options** out) = 0;
};

class Application : public Console {
public:
    Z_INTERFACE(Application, Console, "{5DA7D080-FAB5-11D9-839E-00A0C9302C7B}");

    // The command line as UTF-8 texts, program word first. Points "root:" at the
    // installation folder, names the application after the program and hands the
    // words to the option set; with no words, those of the file named after the
    // application (or the installation folder) with the extension ".zap".
    virtual ZUtils::Result setArguments(int argc, const char* const* argv) = 0;
    // Makes the mode current and lets it declare its options.
    virtual ZUtils::Result setMode(ApplicationMode* mode) = 0;
    virtual ZUtils::Result getMode(ApplicationMode** out) = 0;
    virtual ZUtils::Result getOptions(Options** out) = 0;
    // Phase 1: declares the standard options and gathers the option providers.
    virtual ZUtils::Result init() = 0;
    // Phase 2: applies the options, opens the inputs, chooses the mode. kFalse when the
    // command line asked for the usage or the version line: printed, nothing is to run.
    virtual ZUtils::Result processArguments() = 0;
    // Finds the text along the path search list and opens it as an input.
    virtual ZUtils::Result addInput(const char* text) = 0;
    // Phase 3: runs the mode.
    virtual ZUtils::Result run() = 0;
    // Ends the run: releases the mode and the opened inputs, lets deferred callbacks
    // run and stops the background work queue. The application can then be given a
    // new command line and start again.
    virtual ZUtils::Result shutdown() = 0;
};

// A handle on the application singleton.
class CApplication : public ZUtils::Ptr<Application> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{24EC5580-FAB6-11D9-839E-00A0C9302C7B}");
    CApplication() : Ptr(kCLSID) {}
};

// The media-handler registrar that offers the registry-file input, and that input:
// a ".zcom" file ("application/x-zcom-registry") named on the command line is loaded
// as a component registry.
inline constexpr ZUtils::UUID kZComProviderClass = ZUtils::UUID::literal("{4568C931-86AF-11DB-8F56-0003C923BD89}");
inline constexpr ZUtils::UUID kZComLoaderClass = ZUtils::UUID::literal("{9C549050-085D-11DB-8F00-000FEA25C2F5}");

} // namespace ZShell
