// The user draw states the planet, its nodes and its renderers write whether or not
// the bound chunk program reads them. A program declares on the device only the
// states it reads; the others are declared here before they are written, so their
// writes land instead of failing (and logging) on every draw.
#pragma once

#include <stdint.h>

#include "zdraw/Renderer.h"
#include "zutils/Symbol.h"

namespace HV {

// The symbol of "PlanetNodeLevel", the drawn chunk's level; made on first use.
inline uint32_t nodeLevelState()
{
    static const uint32_t symbol = [] {
        ZUtils::CSymbolManager symbols;
        return symbols ? symbols->intern("PlanetNodeLevel") : 0u;
    }();
    return symbol;
}

// Declares the state (slot 0) of the type on the device unless the device knows it.
inline void declareDrawState(ZDraw::Renderer* device, uint32_t id, uint32_t type, const char* description)
{
    uint32_t known = 0;
    const char* text = nullptr;
    if (ZUtils::failed(device->getUserStateInfo(id, 0, known, text)))
        device->declareUserState(id, 0, type, description);
}

} // namespace HV
