// The classes of the database console (library "zstoretools"): the mode "edit", the
// input handler of edit scripts (".zes", "application/x-zes-script") and the
// console commands of the store.
#pragma once

#include "zutils/UUID.h"

namespace ZStore {

// Class ids are parsed from text into constants at compile time. Being inline, each is one object
// for the whole program, however many sources include this header.
inline constexpr ZUtils::UUID kApplicationModeEditClass =
    ZUtils::UUID::literal("{B61B39F2-05C7-11DB-8F00-000FEA25C2F5}");
// The edit mode gives out this id when it is asked which class handles kEditScriptMimeType as a
// command-line argument.
inline constexpr ZUtils::UUID kEditScriptLoaderClass = ZUtils::UUID::literal("{6640B4B0-0864-11DB-8F00-000FEA25C2F5}");
// Joins two answers of the edit mode: the ending "zes" leads to this type, and this type leads to
// kEditScriptLoaderClass. Both must use the same text, or a script named on the command line would
// not find its loader.
inline constexpr const char* kEditScriptMimeType = "application/x-zes-script";

// From here on come the ids of the console commands, one for each. Several differ only in the last
// digit of the first group, such as 031F8EE2 here and 031F8EE6 below, so a new id must be compared
// with the whole list.
inline constexpr ZUtils::UUID kHelpCommandClass = ZUtils::UUID::literal("{031F8EE2-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kQuitCommandClass = ZUtils::UUID::literal("{031F8EE6-B631-11D8-8853-000A3A50670E}");
// Differs from kDropDBCommandClass only in the last digit of its first group, 9 against 8.
inline constexpr ZUtils::UUID kInputDBCommandClass = ZUtils::UUID::literal("{C5858679-FBC4-11DA-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kGCCommandClass = ZUtils::UUID::literal("{031F8EE4-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kListCommandClass = ZUtils::UUID::literal("{031F8EE0-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kListClipCommandClass = ZUtils::UUID::literal("{05F87DB6-5AA0-11DA-8D60-00FFB8CDD014}");
inline constexpr ZUtils::UUID kListRegistriesCommandClass =
    ZUtils::UUID::literal("{56A25FF2-195B-11DA-8F03-000FEAE922AD}");
inline constexpr ZUtils::UUID kAddPathCommandClass = ZUtils::UUID::literal("{610B6BA1-FC80-11DA-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kAddRegistryCommandClass =
    ZUtils::UUID::literal("{1D2BE428-195B-11DA-8F03-000FEAE922AD}");
// The order of the list follows neither the values nor the alphabet: this id lies between those of
// the list and help commands.
inline constexpr ZUtils::UUID kClassesCommandClass = ZUtils::UUID::literal("{031F8EE1-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kCopyURICommandClass = ZUtils::UUID::literal("{BDC01BE4-D60A-11DB-9900-0019D1030FFD}");
inline constexpr ZUtils::UUID kDeleteCommandClass = ZUtils::UUID::literal("{8E766BB6-1E11-11DA-8F03-000FEAE922AD}");
inline constexpr ZUtils::UUID kDropDBCommandClass = ZUtils::UUID::literal("{C5858678-FBC4-11DA-8F00-000FEA25C2F5}");
inline constexpr ZUtils::UUID kCopyDBCommandClass = ZUtils::UUID::literal("{031F8EE7-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kCopyConflictCommandClass =
    ZUtils::UUID::literal("{BC715847-FADB-11DA-AB28-00508D62F85C}");
inline constexpr ZUtils::UUID kResolveConflictCommandClass =
    ZUtils::UUID::literal("{CE761633-FAE8-11DA-AB28-00508D62F85C}");
inline constexpr ZUtils::UUID kClipCommandClass = ZUtils::UUID::literal("{031F8EE3-B631-11D8-8853-000A3A50670E}");
inline constexpr ZUtils::UUID kUpdateClipCommandClass = ZUtils::UUID::literal("{68A6A400-C499-11DE-AFC7-001BFC65C205}");
inline constexpr ZUtils::UUID kDumpObjectCommandClass = ZUtils::UUID::literal("{9B340BC0-B1F8-11E0-947A-00FF361665FD}");
inline constexpr ZUtils::UUID kShowObjectCommandClass = ZUtils::UUID::literal("{7D344A32-E421-11DA-AB28-00508D62F85C}");

} // namespace ZStore
