// Symbols: 32-bit identifiers bound one-to-one to texts, for names that are
// compared often.
//
//     ZUtils::CSymbolManager symbols;                  // the process-wide manager
//     uint32_t id = symbols->intern("diffuseColour");  // bound on first use
//     const char* text = symbols->name(id);
//
// Identifier 0 ("ZUtils::SymbolInvalid") stands for no symbol; 0x80000000
// ("ZUtils::SymbolDynamic") is reserved. Identifiers below 0x80000000 are chosen by
// symbol providers, each library in a block of its own (base + 1 upwards); texts
// that no provider binds get dynamic identifiers from 0x80000001 on.
//
// A library contributes fixed bindings with a class that implements SymbolProvider:
// the manager finds every installed provider class through the factory manager
// (when it starts, and whenever such a class is installed later) and asks it once
// to map its symbols. Providers installed while a class registry is being read are
// asked when the reading ends, or at the next lookup, intern or map.
//
// The manager takes no lock: use it from the cooperative tasks.
#pragma once

#include <stdint.h>

#include "zutils/Ptr.h"
#include "zutils/Unknown.h"

namespace ZUtils {

inline constexpr uint32_t kSymbolInvalid = 0;
inline constexpr uint32_t kSymbolDynamic = 0x80000000u;

class SymbolManager : public Unknown {
public:
    Z_INTERFACE(SymbolManager, Unknown, "{E24E0A96-9FCB-11DA-891F-000FEAE91F49}");

    // Whether the identifier is bound.
    virtual bool isMapped(uint32_t id) = 0;
    // The identifier bound to the text, 0 when none; never binds.
    virtual uint32_t lookup(const char* text) = 0;
    // The identifier bound to the text, binding a new dynamic one when it has none.
    virtual uint32_t intern(const char* text) = 0;
    // Binds the text and the identifier; returns the identifier, or 0 (logged) when
    // either is bound to something else already. Binding a pair again is accepted.
    virtual uint32_t map(const char* text, uint32_t id) = 0;
    // The length in bytes of the text that name() returns.
    virtual uint32_t nameLength(uint32_t id) = 0;
    // Interns the text form of a new UUID and returns its identifier.
    virtual uint32_t createUnique() = 0;
    // The bound text (owned by the manager), or "<unknown>".
    virtual const char* name(uint32_t id) = 0;
};

class SymbolProvider : public Unknown {
public:
    Z_INTERFACE(SymbolProvider, Unknown, "{3B30EA10-F4AA-11DA-8F00-000FEAE922AD}");

    // Calls manager->map once for each of the provider's bindings.
    virtual Result addSymbols(SymbolManager* manager) = 0;
};

// A reference to the process-wide symbol manager.
class CSymbolManager : public Ptr<SymbolManager> {
public:
    static constexpr UUID kCLSID = UUID::literal("{E2CA04DE-9FCB-11DA-891F-000FEAE91F49}");
    CSymbolManager() : Ptr(kCLSID) {}
};

// The symbol of `text` in the process-wide symbol manager; kSymbolInvalid while no
// manager can be made.
inline uint32_t internSymbol(const char* text)
{
    CSymbolManager symbols;
    return symbols ? symbols->intern(text) : kSymbolInvalid;
}

} // namespace ZUtils
