// The ZAM front end: reads a text into its syntax tree, or reports the first syntax
// error (with its line) to the reporter and gives nothing.
#pragma once

#include <memory>

#include "ZAMScanner.h"
#include "ZAMSyntax.h"

namespace ZAnimation {

// Nesting of machine blocks and bracketed bindings deeper than this fails the read
// without a message of its own.
inline constexpr uint32_t kZAMMaxNesting = 2000;

// The file list: one kind-8 node per machine block, in order. Null after an error.
std::unique_ptr<MultiNode> parseZAM(ZAMInput& input, ZAMReporter* reporter);

} // namespace ZAnimation
