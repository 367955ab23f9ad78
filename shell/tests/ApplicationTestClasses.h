// Classes that the application tests install in the test program: modes, an option
// provider and an input handler for "text/plain" files (".txt"), each writing what it
// does to the application's output.
//
// - modes "alpha" (priority 1, option --alphaopt), "beta" (priority 2) and "taker"
//   (priority 0.5, which takes over through handleInput once a handled input's name
//   contains "notes"); each writes "<name> ran" when run, "alpha" also its option;
// - the option provider declares --provided; its apply refuses the value "refuse",
//   its finish writes "provider finished";
// - the input handler writes "handled <file name>"; an input whose name contains
//   "complete" needs no mode.
#pragma once

#include "zshell/Application.h"
#include "zutils/UUID.h"

namespace ShellTest {

inline constexpr ZUtils::UUID kAlphaModeClass = ZUtils::UUID::literal("{0B8E5C52-7E39-4D0A-8B7E-1A2B3C4D5E01}");
inline constexpr ZUtils::UUID kBetaModeClass = ZUtils::UUID::literal("{0B8E5C52-7E39-4D0A-8B7E-1A2B3C4D5E02}");
inline constexpr ZUtils::UUID kTakerModeClass = ZUtils::UUID::literal("{0B8E5C52-7E39-4D0A-8B7E-1A2B3C4D5E03}");
inline constexpr ZUtils::UUID kProviderClass = ZUtils::UUID::literal("{0B8E5C52-7E39-4D0A-8B7E-1A2B3C4D5E04}");
inline constexpr ZUtils::UUID kTextRegistrarClass = ZUtils::UUID::literal("{0B8E5C52-7E39-4D0A-8B7E-1A2B3C4D5E05}");
inline constexpr ZUtils::UUID kTextHandlerClass = ZUtils::UUID::literal("{0B8E5C52-7E39-4D0A-8B7E-1A2B3C4D5E06}");

// The registered description of the text input handler.
inline constexpr const char* kTextHandlerDescription = "A test text input";

} // namespace ShellTest
