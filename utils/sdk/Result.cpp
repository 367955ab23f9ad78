#include "zutils/Result.h"

#include <stdarg.h>
#include <stdio.h>

#include <algorithm>

#include "LogConfigValues.h"
#include "ResultData.h"
#include "zsys23.h"
#include "zutils/Assert.h"
#include "zutils/Log.h"
#include "zutils/String.h"
#include "zutilsdata23.h"

namespace ZUtils {

ResultData& theResultData()
{
    if (ResultData* data = resultData())
        return *data;
    // Another thread of this copy may be making the record at the same moment.
    static std::mutex creation;
    std::lock_guard<std::mutex> guard(creation);
    ResultData* data = resultData();
    if (!data) {
        data = new ResultData; // never freed: every copy of the foundation shares it
        setResultData(data);
    }
    return *data;
}

namespace {

// Stores the code as the calling task's last error; true when the code is suppressed.
bool recordError(ResultData& data, Result code)
{
    std::lock_guard<std::mutex> guard(data.lock);
    data.lastErrors[ZIF_CurrentTaskIdCoop()] = code;
    return std::find(data.suppressed.begin(), data.suppressed.end(), code) != data.suppressed.end();
}

void writeToLog(uint32_t category, const char* format, ...) __attribute__((format(printf, 2, 3)));

void writeToLog(uint32_t category, const char* format, ...)
{
    Log* log = CLog::theLog();
    if (!log->isEnabled(kLogError, category))
        return;
    va_list arguments;
    va_start(arguments, format);
    log->vlog(kLogError, category, __FILE__, __LINE__, format, &arguments);
    va_end(arguments);
}

void tellListeners(ResultData& data, Result code)
{
    // The list is read afresh for every listener: a listener may add or remove
    // listeners while it is told. When the slot just told no longer holds the same
    // listener, the list has moved down by one and the next listener is in it.
    size_t i = 0;
    for (;;) {
        ResultListener* listener;
        {
            std::lock_guard<std::mutex> guard(data.lock);
            if (i >= data.listeners.size())
                return;
            listener = data.listeners[i];
        }
        listener->resultRaised(code);
        std::lock_guard<std::mutex> guard(data.lock);
        if (i < data.listeners.size() && data.listeners[i] == listener)
            ++i;
    }
}

// Whether the configuration asks raising to break into the debugger.
bool debugBreakConfigured(ResultData& data)
{
    using Setting = ResultData::Setting;
    {
        std::lock_guard<std::mutex> guard(data.lock);
        if (data.debugBreakSetting != Setting::Unread)
            return data.debugBreakSetting == Setting::Read && data.debugBreak;
        data.debugBreakSetting = Setting::Reading;
    }
    // Read without the lock: the configuration store may raise errors itself.
    const bool requested = LogConfigValues::debugBreakRequested();
    std::lock_guard<std::mutex> guard(data.lock);
    data.debugBreak = requested;
    data.debugBreakSetting = Setting::Read;
    return requested;
}

// Logs, tells the listeners and breaks when configured; `text` may be null.
Result reportError(ResultData& data, Result code, const char* text, uint32_t category)
{
    if (text)
        writeToLog(category, "Raising error: %s: %s", resultToString(code), text);
    else
        writeToLog(category, "Raising error: %s", resultToString(code));
    tellListeners(data, code);
    if (debugBreakConfigured(data))
        DebugBreak();
    return code;
}

} // namespace

Result raiseError(Result code, const char* text, uint32_t category)
{
    ResultData& data = theResultData();
    if (recordError(data, code))
        return code;
    return reportError(data, code, text, category);
}

Result raiseErrorf(Result code, uint32_t category, const char* format, ...)
{
    ResultData& data = theResultData();
    if (recordError(data, code))
        return code;
    String text;
    va_list arguments;
    va_start(arguments, format);
    text.vprintf(format, arguments);
    va_end(arguments);
    return reportError(data, code, text.utf8(), category);
}

Result lastError()
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    return data.lastErrors[ZIF_CurrentTaskIdCoop()];
}

void clearError()
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    data.lastErrors[ZIF_CurrentTaskIdCoop()] = kSuccess;
}

void setErrorSuppressed(Result code)
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    data.suppressed.push_back(code);
}

void clearErrorSuppressed(Result code)
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    auto found = std::find(data.suppressed.begin(), data.suppressed.end(), code);
    if (found != data.suppressed.end())
        data.suppressed.erase(found);
}

const char* resultToString(Result code)
{
    ResultData& data = theResultData();
    {
        std::lock_guard<std::mutex> guard(data.lock);
        auto found = data.texts.find(code);
        if (found != data.texts.end())
            return found->second;
    }
    // One buffer per thread, so that threads do not overwrite each other's text.
    thread_local char formatted[32];
    snprintf(formatted, sizeof formatted, failed(code) ? "Failure #0x%08x" : "Success #0x%08x",
             static_cast<uint32_t>(code));
    return formatted;
}

ResultString::ResultString(Result code, const char* text) : mCode(code)
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    data.texts.emplace(code, text); // keeps an existing registration
}

ResultString::~ResultString()
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    data.texts.erase(mCode);
}

ResultString& ResultString::operator=(const ResultString& other)
{
    mCode = other.mCode;
    return *this;
}

ResultListener::~ResultListener() = default;

void addResultListener(ResultListener* listener)
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    data.listeners.push_back(listener);
}

void removeResultListener(ResultListener* listener)
{
    ResultData& data = theResultData();
    std::lock_guard<std::mutex> guard(data.lock);
    auto found = std::find(data.listeners.begin(), data.listeners.end(), listener);
    if (found != data.listeners.end())
        data.listeners.erase(found);
}

} // namespace ZUtils
