/*
 * Supplies the names used in the console's statements and parses the blocks that set stage states.
 * WiiTevCommand::install hands the constant table to the extensions and the state ids to the
 * symbol manager, so it has to run before statements that use those names are parsed. Both execute
 * methods pass their class ids to stageStatement, which makes the stage and lets
 * parseAssignmentBlock fill it. That loop reads the left side of each setting with
 * parseStateTarget, then the value itself. The tables are position-based, so the order of names in
 * a list decides their numbers.
 */
#include "WiiTevCommands.h"

#include <string>
#include <utility>
#include <vector>

#include "zrender/WiiShaderProgram.h"
#include "zstore/Database.h"
#include "zutils/Symbol.h"

namespace ZRender {

namespace {

using Constants = std::vector<std::pair<std::string, int32_t>>;

// Names taking 0, 1, 2 ... in order.
void counted(Constants& constants, std::initializer_list<const char*> names, int32_t first = 0)
{
    // The counter is a local copy, so a group split over several calls must pass the right start
    // each time; nothing carries over from the previous call.
    for (const char* name : names)
        constants.emplace_back(name, first++);
}

// prefix + 0 ... prefix + (count - 1), taking first, first + step ...
void numbered(Constants& constants, const std::string& prefix, int count, int32_t first = 0, int32_t step = 1)
{
    // With prefix TexMatrix, count 10, first 30 and step 3 this yields TexMatrix0 = 30 up to
    // TexMatrix9 = 57.
    for (int i = 0; i < count; ++i)
        constants.emplace_back(prefix + std::to_string(i), first + i * step);
}

// Adds one family of constant selections under the given prefix: fixed fractions at 0 to 7, whole
// registers at 12 to 15 and single channels at 16 to 31. The values 8 to 11 get no name.
void konstSelections(Constants& constants, const std::string& prefix)
{
    // The reduced fractions are second names for the eighths: _3_4 equals _6_8 at 2, and _1_2
    // equals _4_8 at 4.
    const std::pair<const char*, int32_t> fractions[] = {{"_8_8", 0}, {"_7_8", 1}, {"_6_8", 2}, {"_5_8", 3},
                                                         {"_4_8", 4}, {"_3_8", 5}, {"_2_8", 6}, {"_1_8", 7},
                                                         {"_1", 0},   {"_3_4", 2}, {"_1_2", 4}, {"_1_4", 6}};
    for (const auto& [suffix, value] : fractions)
        constants.emplace_back(prefix + suffix, value);
    numbered(constants, prefix + "_K", 4, 12);
    // The channel is the outer loop, so the four registers of one channel are adjacent. _K2_G is
    // 16 + 4 + 2 = 22 and the last, _K3_A, is 31.
    int32_t value = 16;
    for (const char* channel : {"_R", "_G", "_B", "_A"})
        for (int k = 0; k < 4; ++k)
            constants.emplace_back(prefix + "_K" + std::to_string(k) + channel, value++);
}

// Values are unique only within a group: None, Clear and TevPrev are all 0. Which group applies
// depends on the state being set, and the table does not record it.
const Constants& consoleConstants()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid.
    static const Constants constants = [] {
        Constants c;
        // A name's place in the list is its value, so inserting or removing one in the middle
        // renumbers the rest. ComponentRGBA is 5, the value WiiRenderTextureCommand starts from
        // for its buffer component.
        counted(c, {"ComponentRed", "ComponentGreen", "ComponentBlue", "ComponentAlpha", "ComponentRGB",
                    "ComponentRGBA", "ComponentDepth", "ComponentDepth16", "ComponentDepth16L", "ComponentDepth8",
                    "ComponentDepth8M", "ComponentDepth8L", "ComponentDepth4", "ComponentRed4", "ComponentRedAlpha4",
                    "ComponentRedAlpha8", "ComponentRedGreen8", "ComponentGreenBlue8"});
        counted(c, {"None", "Additive", "Subtractive", "Logic"});
        counted(c, {"Clear", "Set", "Copy", "InvCopy", "Noop", "Inv", "And", "NAnd", "Or", "NOr", "XOr", "Equiv",
                    "RevAnd", "InvAnd", "RevOr", "InvOr"});
        counted(c, {"TevChanColor0", "TevChanColor1", "TevChanAlpha0", "TevChanAlpha1", "TevChanColorAlpha0",
                    "TevChanColorAlpha1", "TevChanColorZero", "TevChanAlphaBump", "TevChanAlphaBumpNormalized"});
        // The null entry lies far outside the counted range of 0 to 8, so it cannot be taken for a
        // channel.
        c.emplace_back("TevChanColorNull", 255);
        numbered(c, "TevTexCoord", 8);
        c.emplace_back("TevTexCoordNull", 255);
        // One numbering spread over three calls: the matrix types take 0 and 1, the bump types 2
        // to 9 and TevTexGenSrtg 10. A change to one call means adjusting the starts after it.
        counted(c, {"TevTexGenMatrix34", "TevTexGenMatrix24"});
        numbered(c, "TevTexGenBump", 8, 2);
        c.emplace_back("TevTexGenSrtg", 10);
        // The texture generation sources also form one unbroken range: 0 to 3 here, TevTexGenTex0
        // to 7 at 4 to 11, TevTexGenTexCoord0 to 6 at 12 to 18, then the two colours at 19 and 20.
        counted(c, {"TevTexGenPos", "TevTexGenNormal", "TevTexGenBiNormal", "TevTexGenTangent"});
        numbered(c, "TevTexGenTex", 8, 4);
        numbered(c, "TevTexGenTexCoord", 7, 12);
        counted(c, {"TevTexGenColor0", "TevTexGenColor1"}, 19);
        // Matrix ids advance by three per matrix. The ten texture matrices end at 57, with the
        // identity at 60.
        numbered(c, "TexMatrix", 10, 30, 3);
        c.emplace_back("TexMatrixIdentity", 60);
        // The twenty matrices run from 64 to 121. The identity is 125, one more than the next step
        // of three would give, so it cannot be derived from the run.
        numbered(c, "PostTextureMatrix", 20, 64, 3);
        c.emplace_back("PostTextureMatrixIdentity", 125);
        numbered(c, "TevTexMap", 9);
        c.emplace_back("TevTexMapNull", 255);
        // At 256 this value does not fit in a byte, unlike the null value before it.
        c.emplace_back("TevTexMapDisable", 256);
        counted(c, {"TevPrev", "TevReg0", "TevReg1", "TevReg2"});
        // Listed as pairs because the values jump from 1 to 8 and repeat at the end: the RGB8 and
        // A8 comparisons share 14 and 15, so the number alone does not tell them apart.
        for (const auto& [name, value] :
             std::initializer_list<std::pair<const char*, int32_t>>{{"TevAdd", 0},
                                                                    {"TevSub", 1},
                                                                    {"TevCompR8GreaterThan", 8},
                                                                    {"TevCompR8Equals", 9},
                                                                    {"TevCompGR16GreaterThan", 10},
                                                                    {"TevCompRG16Equals", 11},
                                                                    {"TevCompBGR24GreaterThan", 12},
                                                                    {"TevCompBGR24Equals", 13},
                                                                    {"TevCompRGB8GreaterThan", 14},
                                                                    {"TevCompRGB8Equals", 15},
                                                                    {"TevCompA8GreaterThan", 14},
                                                                    {"TevCompA8Equals", 15}})
            c.emplace_back(name, value);
        // Colour and alpha inputs are numbered separately, so the names are not interchangeable:
        // TevColorKonst is 14 while TevAlphaKonst is 6.
        counted(c, {"TevColorCPrev", "TevColorAPrev", "TevColorC0", "TevColorA0", "TevColorC1", "TevColorA1",
                    "TevColorC2", "TevColorA2", "TevColorTexC", "TevColorTexA", "TevColorRasC", "TevColorRasA",
                    "TevColorOne", "TevColorHalf", "TevColorKonst", "TevColorZero"});
        counted(c, {"TevAlphaAPrev", "TevAlphaA0", "TevAlphaA1", "TevAlphaA2", "TevAlphaTexA", "TevAlphaRasA",
                    "TevAlphaKonst", "TevAlphaZero"});
        counted(c, {"TevBiasZero", "TevBiasAddHalf", "TevBiasSubHalf"});
        counted(c, {"TevClampLinear", "TevClampGreaterEquals", "TevClampEquals", "TevClampLessEquals"});
        numbered(c, "TevKonst", 4);
        // The colour and alpha selections receive the same suffixes and values, differing only in
        // prefix.
        konstSelections(c, "TevKonstColorSel");
        konstSelections(c, "TevKonstAlphaSel");
        numbered(c, "TevSwap", 4);
        counted(c, {"TevRedChannel", "TevGreenChannel", "TevBlueChannel", "TevAlphaChannel"});
        counted(c, {"TevScale1", "TevScale2", "TevScale3", "TevScale4"});
        numbered(c, "IndirectTex", 4);
        counted(c, {"Indirect8Bit", "Indirect5Bit", "Indirect4Bit", "Indirect3Bit"});
        // The order makes each value a bit mask, with S as 1, T as 2 and U as 4. IndirectBiasSU is
        // therefore 1 + 4 = 5.
        counted(c, {"IndirectBiasNone", "IndirectBiasS", "IndirectBiasT", "IndirectBiasST", "IndirectBiasU",
                    "IndirectBiasSU", "IndirectBiasTU", "IndirectBiasSTU"});
        counted(c, {"IndirectAlphaOff", "IndirectAlphaS", "IndirectAlphaT", "IndirectAlphaU"});
        // The S form of a matrix is its plain value plus 4 and the T form plus 8: IndirectMatrix1
        // is 2, S1 is 6 and T1 is 10. The values 4 and 8 are left out, so counting in order would
        // not work.
        for (const auto& [name, value] :
             std::initializer_list<std::pair<const char*, int32_t>>{{"IndirectMatrixOff", 0},
                                                                    {"IndirectMatrix0", 1},
                                                                    {"IndirectMatrix1", 2},
                                                                    {"IndirectMatrix2", 3},
                                                                    {"IndirectMatrixS0", 5},
                                                                    {"IndirectMatrixS1", 6},
                                                                    {"IndirectMatrixS2", 7},
                                                                    {"IndirectMatrixT0", 9},
                                                                    {"IndirectMatrixT1", 10},
                                                                    {"IndirectMatrixT2", 11}})
            c.emplace_back(name, value);
        counted(c, {"IndirectWrapOff", "IndirectWrap256", "IndirectWrap128", "IndirectWrap64", "IndirectWrap32",
                    "IndirectWrap16", "IndirectWrap0"});
        // The value is the power of two of the scale: IndirectScale1 is 0, IndirectScale16 is 4
        // and IndirectScale256 is 8.
        counted(c, {"IndirectScale1", "IndirectScale2", "IndirectScale4", "IndirectScale8", "IndirectScale16",
                    "IndirectScale32", "IndirectScale64", "IndirectScale128", "IndirectScale256"});
        return c;
    }();
    return constants;
}

// The console's draw states, each run taking consecutive ids from its first.
struct StateRun {
    uint32_t first;
    std::initializer_list<const char*> names;
};

// One id is left out between neighbouring runs. The first run holds ten names and ends at 0x80009,
// while the second starts at 0x8000B; 0x80025 and 0x8003A are skipped likewise. Adding a name to
// the end of any of the first three runs uses up that gap, and a second one would collide with the
// following run.
const StateRun kStateRuns[] = {
    {0x80000,
     {"StateAlphaOp", "StateZCompareLoc", "StatePostTextureMatrix", "StateIndirectTextureMatrix",
      "StateIndirectTextureMatrixScaleExp", "StateWideScreenEnabled", "StateAlphaWrite", "StateBlendMode",
      "StateBlendLogicOp", "StateShadowExtrusionMaximum"}},
    {0x8000B,
     {"StateTevOp",
      "StateTevOrderTexCoordID",
      "StateTevOrderSamplerID",
      "StateTevOrderColorID",
      "StateTevColorInA",
      "StateTevColorInB",
      "StateTevColorInC",
      "StateTevColorInD",
      "StateTevAlphaInA",
      "StateTevAlphaInB",
      "StateTevAlphaInC",
      "StateTevAlphaInD",
      "StateTevColorOp",
      "StateTevColorOpBias",
      "StateTevColorOpScale",
      "StateTevColorOpClamp",
      "StateTevColorOpRegID",
      "StateTevAlphaOp",
      "StateTevAlphaOpBias",
      "StateTevAlphaOpScale",
      "StateTevAlphaOpClamp",
      "StateTevAlphaOpRegID",
      "StateTevKonstColorSel",
      "StateTevKonstAlphaSel",
      "StateTevSwapModeRasColor",
      "StateTevSwapModeTexColor"}},
    {0x80026,
     {"StateIndirectTevTexStateID",
      "StateIndirectTevOrderTexCoordID",
      "StateIndirectTevOrderTexMapID",
      "StateIndirectTevTexScaleS",
      "StateIndirectTevTexScaleT",
      "StateIndirectTevTexWrapS",
      "StateIndirectTevTexWrapT",
      "StateIndirectTevMatrixID",
      "StateIndirectTevTexFormat",
      "StateIndirectTevTexBias",
      "StateIndirectTevTexAlpha",
      "StateIndirectTevAddPrevTexCoords",
      "StateIndirectTevUseUnmodifiedTexCoordsLod",
      "StateIndirectTevWarpSignedOffsets",
      "StateIndirectTevWarpReplaceMode",
      "StateIndirectTevTileSizeS",
      "StateIndirectTevTileSizeT",
      "StateIndirectTevTileSpacingS",
      "StateIndirectTevTileSpacingT",
      "StateIndirectTevRepeat"}},
    {0x8003B,
     {"StateProgramChannelCount", "StateProgramNumTexGens", "StateProgramTexCoordGenID", "StateProgramTexCoordGenType",
      "StateProgramTexCoordGenSrc", "StateProgramTexCoordGenMatrixId", "StateProgramTexCoordGenNormalize",
      "StateProgramTexCoordGenPostMatrixId", "StateProgramTevColor", "StateProgramTevKonstColor",
      "StateProgramMatrixID", "StateProgramSwapModeTable"}},
};

// "wii-tev" and "wii-indirecttev": name "{" settings "}", the stage of the class.
ZUtils::Result stageStatement(ProfileCompilerExtensions* extensions, const ZUtils::UUID& clsid, const ZUtils::UUID& iid)
{
    // Both statements store their stage through a WiiShaderTevStage pointer filled as void, so iid
    // must name that interface or one that can be used as it.
    ProfileToken token;
    ZUtils::Result result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<WiiShaderTevStage> stage;
    // A minimal build creates the object by class id and then asks it for the interface. The name
    // is still required by the syntax but is not used.
    if (extensions->isMinimalBuild()) {
        ZUtils::Ptr<ZUtils::Unknown> made;
        result = made.create(clsid);
        if (ZUtils::succeeded(result))
            result = made->queryInterface(iid, stage.putVoid());
    } else {
        // The database object is created before the block is parsed, so it already exists under
        // its name if a later setting is rejected.
        result = extensions->getDatabase()->createObject(0, token.text.utf8(), clsid, iid, stage.putVoid());
    }
    if (ZUtils::failed(result))
        return result;
    if (ZUtils::failed(result = extensions->expectToken(token, kTokenOpenBrace)))
        return result;
    return parseAssignmentBlock(stage.get(), extensions);
}

} // namespace

// On success the "=" is the last token read, and the next one starts the value. Index is written
// only for the bracketed form, so the caller must give it a default: "StateTevOp[3] =" sets it to
// 3, "StateTevOp =" leaves it alone.
ZUtils::Result parseStateTarget(ProfileCompilerExtensions* extensions, ProfileToken& token, uint32_t& state,
                                uint32_t& index)
{
    ZUtils::Result result = extensions->expectToken(token, kTokenIdentifier);
    if (ZUtils::succeeded(result))
        result = extensions->parseStateName(token, state);
    if (ZUtils::failed(result))
        return result;
    // This one token decides the form: a bracket starts an index, an "=" ends the target, and
    // anything else is a syntax error.
    extensions->nextToken(token);
    if (token.kind == kTokenOpenBracket) {
        if (ZUtils::failed(result = extensions->expectToken(token, kTokenInteger)))
            return result;
        index = uint32_t(token.intValue);
        if (ZUtils::failed(result = extensions->expectToken(token, kTokenCloseBracket)) ||
            ZUtils::failed(result = extensions->expectToken(token, kTokenAssign)))
            return result;
    } else if (token.kind != kTokenAssign) {
        return extensions->syntaxError(token);
    }
    return ZUtils::kSuccess;
}

// Each setting is applied as soon as its value is read, so an error leaves the target with the
// settings before it. An empty block succeeds and changes nothing.
ZUtils::Result parseAssignmentBlock(WiiShaderTevStage* target, ProfileCompilerExtensions* extensions)
{
    const int32_t set = keywordKind("set");
    ProfileToken token;
    for (;;) {
        extensions->nextToken(token);
        if (token.kind == kTokenCloseBrace)
            return ZUtils::kSuccess;
        // The end of the source also lands here, which keeps an unclosed block from looping
        // forever.
        if (token.kind != set)
            return extensions->syntaxError(token);
        uint32_t state = 0;
        uint32_t index = 0;
        ZUtils::Result result = parseStateTarget(extensions, token, state, index);
        if (ZUtils::failed(result))
            return result;
        extensions->nextToken(token);
        int32_t value = 0;
        if (token.kind == kTokenInteger) {
            target->setState(state, index, int32_t(token.intValue));
        } else if (token.kind == kTokenIdentifier) {
            // An unknown identifier is an error here, whereas the program state entry goes on to
            // try it as an object name.
            if (ZUtils::failed(result = extensions->parseNamedConstant(token, value)))
                return result;
            target->setState(state, index, value);
        } else if (token.kind == keywordKind("true") || token.kind == keywordKind("false")) {
            // Passes a bool rather than an integer, which keeps true distinct from 1 in the choice
            // of overload.
            target->setState(state, index, token.kind == keywordKind("true"));
        } else {
            return extensions->syntaxError(token);
        }
    }
}

ZUtils::Result WiiTevCommand::install(ProfileCompilerExtensions* extensions)
{
    // The qualified call reaches the base class version, which this override would otherwise
    // replace.
    WordExtension::install(extensions);
    for (const auto& [name, value] : consoleConstants())
        extensions->addNamedConstant(name.c_str(), value);
    ZUtils::CSymbolManager symbols;
    // With no symbol manager the state names stay unmapped and the install still reports success.
    if (symbols)
        for (const StateRun& run : kStateRuns) {
            // Counts in a copy because the table is constant. StateTevColorOp, thirteenth in its
            // run, gets 0x8000B + 12 = 0x80017.
            uint32_t id = run.first;
            for (const char* name : run.names)
                symbols->map((std::string("ZDraw::") + name).c_str(), id++);
        }
    return ZUtils::kSuccess;
}

// Differs from the indirect statement only in the class and interface ids it passes on.
ZUtils::Result WiiTevCommand::execute(ProfileCompilerExtensions* extensions)
{
    return stageStatement(extensions, CWiiShaderTevStage::kCLSID, WiiShaderTevStage::kIID);
}

// Relies on the names WiiTevCommand installs, as this class has no install of its own.
ZUtils::Result WiiIndirectTevCommand::execute(ProfileCompilerExtensions* extensions)
{
    return stageStatement(extensions, CWiiShaderIndirectTevStage::kCLSID, WiiShaderIndirectTevStage::kIID);
}

} // namespace ZRender
