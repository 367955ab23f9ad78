// The end of a program run as a build step (one that writes build outputs).
//
//     std::string problem;
//     const bool written = writeOutputs(argv[1], &problem);
//     return DemoPlanet::endBuildStep(argv[0], written, problem);
#pragma once

#include <string>

namespace DemoPlanet {

// Shuts down the background work queue that the planet's classes start (it would
// otherwise outlive the program's objects) and, when the outputs were not written,
// prints "<program>: <problem>" on the standard error. The program's exit code: 0 when
// written, 1 otherwise.
int endBuildStep(const char* program, bool written, const std::string& problem);

} // namespace DemoPlanet
