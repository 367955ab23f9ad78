// What the store's command-line options decided: the output database ("-O"/"-o")
// and the resolver for databases named on the command line ("-noresolve").
//
//     ZStore::CApplicationOptions options;
//     ZUtils::Ptr<ZStore::Database> output;
//     if (options && ZUtils::succeeded(options->getOutputDatabase(output.put()))) ...
#pragma once

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZStore {

class Database;
class DatabaseResolver;

class ApplicationOptions : public ZUtils::Unknown {
public:
    Z_INTERFACE(ApplicationOptions, ZUtils::Unknown, "{F986212C-B922-11DC-8658-001BFC65C205}");

    // kFailure (and null) when no output database is open.
    virtual ZUtils::Result getOutputDatabase(Database** out) = 0;
    // kFailure (and null) when the options set no resolver.
    virtual ZUtils::Result getResolver(DatabaseResolver** out) = 0;
};

// The options singleton ("ZStore::CApplicationOptions").
class CApplicationOptions : public ZUtils::Ptr<ApplicationOptions> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{D4000F83-B922-11DC-8658-001BFC65C205}");
    CApplicationOptions() : Ptr(kCLSID) {}
};

} // namespace ZStore
