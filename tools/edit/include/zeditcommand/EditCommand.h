// The commands of the database console ("--mode=edit") and the console's state.
//
// A console command is any class registered with the factory manager as implementing
// EditCommand: the edit context makes one instance of each when it is made and runs
// the one whose word (or abbreviation) starts a console line. Tool libraries derive
// their commands from EditCommandBase (EditCommandBase.h), which parses the words into
// options and calls the command's own run:
//
//     class ListCommand : public ZStore::EditCommandBase {
//     public:
//         ListCommand() { init("list", "ls", "List objects", "=uri:Databases", "Lists ..."); }
//         ZUtils::Result run(ZStore::EditContext* context) override;
//     };
//     const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<ListCommand>> sList(
//         kListCommandClass, "ZStore::ListCommand", "ListCommand", "mylibrary");
//
// Commands write results to the context's getOutput and complaints to its getError,
// each message formatted first and written as one text (Logger::write adds no line
// end). The context is used from the thread that runs the mode, one command at a time.
#pragma once

#include <stdint.h>

#include "zshell/Application.h"
#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZStore {

class Database;
class EditContext;

class EditCommand : public ZUtils::Unknown {
public:
    Z_INTERFACE(EditCommand, ZUtils::Unknown, "{7B2B9260-B62C-11D8-8853-000A3A50670E}");

    // The command word (owned by the command).
    virtual const char* name() = 0;
    // The abbreviation, or the command word when there is none.
    virtual const char* shortName() = 0;
    // One line for the command table of "help".
    virtual const char* description() = 0;
    // The full usage text.
    virtual const char* usage() = 0;
    // Runs one console line: `words[0]` is the word the user typed for the command.
    virtual ZUtils::Result execute(uint32_t count, const char* const* words, EditContext* context) = 0;
};

// The console's state: its commands, the databases it keeps open, the verbose flag,
// the way to the output database; as a Console it passes the application's search
// path, standard input and log outputs on.
class EditContext : public ZShell::Console {
public:
    Z_INTERFACE(EditContext, ZShell::Console, "{AED61CA2-A662-4188-A198-B42C61400391}");

    // The output database of the store's options ("-o"), with a reference; kFailure
    // (and null) when none is open.
    virtual ZUtils::Result getOutputDatabase(Database** out) = 0;
    // Keeps a reference to the database until it is removed or the console quits.
    virtual ZUtils::Result addInputDatabase(Database* database) = 0;
    // Drops the first reference to that database; kFailure when it is not kept.
    virtual ZUtils::Result removeInputDatabase(Database* database) = 0;
    virtual bool isVerbose() = 0;
    virtual void setVerbose(bool verbose) = 0;
    // Makes the command list again from the installed command classes; 0.
    virtual ZUtils::Result reloadCommands() = 0;
    // Runs the first command whose abbreviation, else whose word, equals words[0];
    // "<word>: command not found" on the error output and kFailure when none does.
    virtual ZUtils::Result runCommand(uint32_t count, const char* const* words) = 0;
};

// A handle on the process's one edit context (library "zstoretools").
class CEditContext : public ZUtils::Ptr<EditContext> {
public:
    static constexpr ZUtils::UUID kCLSID = ZUtils::UUID::literal("{1C3339C0-EE9E-480F-87FD-76F8271F4DFF}");
    CEditContext() : Ptr(kCLSID) {}
};

} // namespace ZStore
