// The foundation's loggers. Each handle creates a new logger of its class:
//
//     ZUtils::CNullLogger quiet;
//     ZUtils::CLog::theLog()->setDefaultLogger(quiet.get());
//
// - null: discards everything.
// - standard output / standard error: write "<level>|<category>|<text>\n" to the
//   stream; kFailure when the stream is closed.
// - system: "<level>: <category>: <text>\n" to the system log (standard error when
//   there is no system log), where the diagnostics of a program without a terminal
//   are read.
// - dialog: shows each message in a message box titled "<category> - <level>" and
//   waits until it is closed; without a display it writes "<title>: <text>" to
//   standard error.
#pragma once

#include "zutils/Logger.h"
#include "zutils/Ptr.h"

namespace ZUtils {

class CNullLogger : public Ptr<Logger> {
public:
    static constexpr UUID kCLSID = UUID::literal("{1793C1A2-3DB3-11DB-8F00-000FEAE922AD}");
    CNullLogger() : Ptr(kCLSID) {}
};

class CStdOutLogger : public Ptr<Logger> {
public:
    static constexpr UUID kCLSID = UUID::literal("{1793C1A3-3DB3-11DB-8F00-000FEAE922AD}");
    CStdOutLogger() : Ptr(kCLSID) {}
};

class CStdErrLogger : public Ptr<Logger> {
public:
    static constexpr UUID kCLSID = UUID::literal("{1793C1A4-3DB3-11DB-8F00-000FEAE922AD}");
    CStdErrLogger() : Ptr(kCLSID) {}
};

class CSystemLogger : public Ptr<Logger> {
public:
    static constexpr UUID kCLSID = UUID::literal("{1793C1A5-3DB3-11DB-8F00-000FEAE922AD}");
    CSystemLogger() : Ptr(kCLSID) {}
};

class CDialogLogger : public Ptr<Logger> {
public:
    static constexpr UUID kCLSID = UUID::literal("{1793C1A6-3DB3-11DB-8F00-000FEAE922AD}");
    CDialogLogger() : Ptr(kCLSID) {}
};

} // namespace ZUtils
