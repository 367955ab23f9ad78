// The ZAM front end: reads a text into its syntax tree, or reports the first syntax
// error (with its line) to the reporter and gives nothing.
#pragma once

#include <memory>

#include "ZAMScanner.h"
#include "ZAMSyntax.h"

namespace ZAnimation {

// Nesting of machine blocks and bracketed bindings deeper than this fails the read
// without a message of its own. The reader recurses per level, and stored machines are
// read on the background work queue's task, whose stack is the smallest a reader runs
// on: the limit keeps the deepest text well inside it.
inline constexpr uint32_t kZAMMaxNesting = 512;

// The file list: one kind-8 node per machine block, in order. Null after an error.
std::unique_ptr<MultiNode> parseZAM(ZAMInput& input, ZAMReporter* reporter);

} // namespace ZAnimation
