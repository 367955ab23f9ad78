// Stopping the program where a developer can see what went wrong.
#pragma once

namespace ZUtils {

// Raises SIGTRAP when a debugger is attached (continuing in the debugger returns
// to the caller); otherwise aborts the process.
void DebugBreak();

// Writes "Assertion failed: <expression>, file <file>, line <line>" to standard
// error, flushes it, then calls DebugBreak. Does not return without a debugger.
void Assert__(const char* expression, const char* file, int line);

} // namespace ZUtils

// Checks a condition in builds without NDEBUG; the expression is not evaluated
// otherwise.
#ifdef NDEBUG
#define Z_ASSERT(expression) ((void)0)
#else
#define Z_ASSERT(expression) ((expression) ? (void)0 : ::ZUtils::Assert__(#expression, __FILE__, __LINE__))
#endif
