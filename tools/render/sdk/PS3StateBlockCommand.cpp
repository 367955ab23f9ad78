/*
 * Registers the statement's words, then a fixed table of named values and state ids, and leaves
 * the parsing of the statement to the shared state block parser.
 */
#include "PS3StateBlockCommand.h"

#include "zutils/Symbol.h"

namespace ZRender {

ZUtils::Result PS3StateBlockCommand::install(ProfileCompilerExtensions* extensions)
{
    // This override hides the base install, so without this call neither spelling of the word
    // would be registered.
    WordExtension::install(extensions);
    // Values are distinct only within one state's group: Quincunx, NormalizeNormal and
    // SampleAsDepth are all 0.
    static const std::pair<const char*, int32_t> kConstants[] = {
        {"FilterConvolutionMin", 6}, {"FilterConvolutionMag", 7}, {"Quincunx", 0},        {"Gaussian", 1},
        {"QuincunxAlt", 2},          {"NormalizeNormal", 0},      {"NormalizeBiased", 1}, {"SampleAsDepth", 0},
        {"SampleAsColor", 1}};
    for (const auto& [name, value] : kConstants)
        extensions->addNamedConstant(name, value);
    static const std::pair<const char*, uint32_t> kStates[] = {{"ZDraw::StateTextureConvolutionFilter", 0x81000},
                                                               {"ZDraw::StateTextureNormalizationRemap", 0x81001},
                                                               {"ZDraw::StateTextureDepthCompare", 0x81002},
                                                               {"ZDraw::StateTextureDepthSample", 0x81003}};
    ZUtils::CSymbolManager symbols;
    for (const auto& [name, id] : kStates) {
        // Without a symbol manager the ids still become named constants of the compile.
        if (symbols)
            symbols->map(name, id);
        extensions->addNamedConstant(name, int32_t(id));
    }
    return ZUtils::kSuccess;
}

ZUtils::Result PS3StateBlockCommand::execute(ProfileCompilerExtensions* extensions)
{
    return extensions->stateBlockStatement();
}

} // namespace ZRender
