// The describer of the standard draw states, shared by the whole process (a singleton
// class). Every answer comes from constant tables; its state storage stays empty.
#pragma once

#include <stdint.h>

#include "DescribedStates.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zdrawstates/StateBlockBase.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace ZDraw {

class ShaderStateDescriberImpl final
    : public ZUtils::Implement<ShaderStateDescriber, ZUtils::SymbolProvider, StateBlockBase> {
public:
    uint32_t getStateType(uint32_t id) override;
    const char* getStateDescription(uint32_t id) override;
    bool isStateSettable(uint32_t id) override;
    bool isMarkedState(uint32_t id) override;
    ZUtils::Result createDefaultAttribute(uint32_t id, ZShell::Attribute** out) override;
    ZUtils::Result createMinimumAttribute(uint32_t id, ZShell::Attribute** out) override;
    ZUtils::Result createMaximumAttribute(uint32_t id, ZShell::Attribute** out) override;

    // Binds "ZDraw::State<name>" to each standard identifier in order, then
    // "diffuseMap" and "specularMap" to the sampler entries; always 0.
    ZUtils::Result addSymbols(ZUtils::SymbolManager* manager) override;

private:
    // A new attribute of the state's class holding the table's value `which`.
    static ZUtils::Result createAttribute(uint32_t id, DescribedValue StateDescription::*which,
                                          ZShell::Attribute** out);
};

} // namespace ZDraw
