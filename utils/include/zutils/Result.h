// Result codes and the per-task error state.
//
// Every operation returns a 32-bit result code: negative (top bit set) is a failure,
// 0 is success, positive values are informational successes. A failing function
// raises its code once, where the failure is first detected, and returns what
// raiseError returns:
//
//     static ZUtils::LogCategory sIo("io");
//     ...
//     if (!file)
//         return ZUtils::raiseErrorf(ZUtils::kFileNotFound, sIo.id(), "Cannot open %s", path);
//
// Raising records the code as the calling cooperative task's last error, logs
// "Raising error: <code text>: <text>" at level error in the given log category,
// and tells the result listeners. A caller that expects a failure suppresses its
// code around the call (ErrorSuppression); suppressed codes are still recorded as
// the last error but are neither logged nor reported to listeners.
#pragma once

#include <stdint.h>

namespace ZUtils {

using Result = int32_t;

// Spells a code given in its usual hexadecimal form (0x80040111) as a Result.
constexpr Result resultCode(uint32_t bits)
{
    return static_cast<Result>(bits);
}

// Codes used throughout the foundation.
inline constexpr Result kSuccess = 0;
// Informational successes: an enumeration that ran out of items (fewer fetched or
// skipped than asked), and a yes/no question answered "no".
inline constexpr Result kEnd = 1;
inline constexpr Result kFalse = 1;
inline constexpr Result kRegistryAlreadyLoaded = 0x40001;
inline constexpr Result kWorkNotFinished = 0x40002;
inline constexpr Result kWorkRequeue = 0x40003;
inline constexpr Result kFailure = resultCode(0x80000000);
inline constexpr Result kNotImplemented = resultCode(0x80000001);
inline constexpr Result kInvalidData = resultCode(0x80000003);
inline constexpr Result kNoInterface = resultCode(0x80000004);  // also: index out of range
inline constexpr Result kFileNotFound = resultCode(0x80040001); // file or library not loadable
inline constexpr Result kWrongKind = resultCode(0x80040005);
inline constexpr Result kFactoryInstalledTwice = resultCode(0x8004000A);
inline constexpr Result kNoAggregation = resultCode(0x80040110);
inline constexpr Result kClassNotAvailable = resultCode(0x80040111);

// True when the top bit is set.
constexpr bool failed(Result result)
{
    return result < 0;
}
// True when the top bit is clear.
constexpr bool succeeded(Result result)
{
    return result >= 0;
}

// Records `code` as the calling task's last error and, unless the code is
// suppressed, logs "Raising error: %s: %s" (or "Raising error: %s" without text)
// at level 1 in `category` (a log category identifier, LogCategory::id()), tells
// every result listener, and breaks into the debugger on the first raise of the
// process when the configuration "ZSDK"/"DebugBreak" asks for it. Returns `code`.
Result raiseError(Result code, const char* text = nullptr, uint32_t category = 0);

// raiseError with a printf-style text; the text is only formatted when the error
// is actually logged.
Result raiseErrorf(Result code, uint32_t category, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The calling cooperative task's last error (0 when it has none).
Result lastError();
// Sets the calling cooperative task's last error to 0.
void clearError();

// Suppression is counted per code: each set needs one clear.
void setErrorSuppressed(Result code);
// Removes one suppression of the code (nothing when it is not suppressed).
void clearErrorSuppressed(Result code);

// Suppresses a code for the lifetime of the object:
//     { ZUtils::ErrorSuppression quiet(ZUtils::kFileNotFound); loadOptional(); }
class ErrorSuppression {
public:
    explicit ErrorSuppression(Result code) : mCode(code) { setErrorSuppressed(code); }
    ~ErrorSuppression() { clearErrorSuppressed(mCode); }
    ErrorSuppression(const ErrorSuppression&) = delete;
    ErrorSuppression& operator=(const ErrorSuppression&) = delete;

private:
    Result mCode;
};

// The registered text of a code, else "Failure #0x%08x" for a failure and
// "Success #0x%08x" otherwise. The formatted texts live in a per-thread buffer
// that the calling thread's next call overwrites.
const char* resultToString(Result code);

// Registers a text for a code for the lifetime of the object (the first
// registration of a code wins; the text is kept, not copied, so it must outlive
// the registration). Destroying any ResultString of a code removes the code's text.
//     static const ZUtils::ResultString sNoDisk(0x80041234, "No disk in drive");
class ResultString {
public:
    ResultString(Result code, const char* text);
    ~ResultString();
    ResultString(const ResultString&) = delete;
    // Copies the code only.
    ResultString& operator=(const ResultString& other);

private:
    Result mCode;
};

// Told of every raised code that is not suppressed. Listeners are not owned: a
// listener removes itself before it is destroyed.
class ResultListener {
public:
    ResultListener() = default;
    ResultListener(const ResultListener&) = default;
    ResultListener& operator=(const ResultListener&) = default;
    virtual ~ResultListener();
    virtual void resultRaised(Result code) = 0;
};

// Appends the listener (a listener added twice is told twice).
void addResultListener(ResultListener* listener);
// Removes the listener's first occurrence.
void removeResultListener(ResultListener* listener);

} // namespace ZUtils
