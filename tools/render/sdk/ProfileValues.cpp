// The value forms every statement shares: numbers, vectors, colours, matrices, phases,
// indices, state names, pixel formats, wrap modes, filter blocks and state-block
// entries.
#include <string.h>

#include <string>

#include "ProfileCompilerImpl.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zimagetools/ImageTools.h"
#include "zmath/Matrix.h"
#include "zrender/RenderStateProvider.h"
#include "zrender/ShaderFilter.h"
#include "zrender/StateBlock.h"
#include "zutils/FactoryManager.h"
#include "zutils/InstalledClasses.h"
#include "zutils/Symbol.h"

namespace ZRender {

namespace {

// Keyword kinds depend on the order of the keyword table, so they are looked up by word instead of
// being written as numbers.
const int32_t kFalse = keywordKind("false");
const int32_t kTrue = keywordKind("true");

// The sixteen values are taken row by row: values[4] to values[7] fill row 1, so values[6] lands
// in row 1, column 2.
ZMath::Matrix4f matrixOf(const float values[16])
{
    ZMath::Matrix4f matrix;
    for (int row = 0; row < 4; ++row)
        matrix[row] = ZMath::Vec4f(values[row * 4], values[row * 4 + 1], values[row * 4 + 2], values[row * 4 + 3]);
    return matrix;
}

} // namespace

// Reads its own token, so the caller must not have read the number yet. An integer is accepted and
// converted, "3" giving 3.0. On any other kind `value` stays as it was and the error names the
// token found.
ZUtils::Result ProfileCompilerImpl::parseNumber(ProfileToken& token, float& value)
{
    nextToken(token);
    if (token.kind == kTokenFloat)
        value = float(token.floatValue);
    else if (token.kind == kTokenInteger)
        value = float(token.intValue);
    else
        return error("Expected float value, got %s", tokenText(token).utf8());
    return ZUtils::kSuccess;
}

// Reads a list in parentheses with exactly `count` numbers. The separator expected after a number
// depends on its place: for a count of 4, commas follow numbers 0 to 2 and the closing parenthesis
// follows number 3, so a list too short or too long fails there. The first failure ends the loop
// and leaves the rest of `out` unset, so callers use `out` after success alone.
ZUtils::Result ProfileCompilerImpl::parseNumbers(float* out, int count)
{
    ProfileToken token;
    ZUtils::Result result = expectToken(token, kTokenOpenParen);
    for (int i = 0; i < count && ZUtils::succeeded(result); ++i) {
        result = parseNumber(token, out[i]);
        if (ZUtils::succeeded(result))
            result = expectToken(token, i < count - 1 ? kTokenComma : kTokenCloseParen);
    }
    return result;
}

ZUtils::Result ProfileCompilerImpl::parseVec4f(float out[4])
{
    return parseNumbers(out, 4);
}

// Has its own loop instead of parseNumbers because floats must be refused here: "(1, 2, 3, 4.0)"
// fails at the last value. The contents of `out` mean something only when the result is a success.
ZUtils::Result ProfileCompilerImpl::parseVec4i(int32_t out[4])
{
    ProfileToken token;
    ZUtils::Result result = expectToken(token, kTokenOpenParen);
    for (int i = 0; i < 4 && ZUtils::succeeded(result); ++i) {
        result = expectToken(token, kTokenInteger);
        out[i] = token.intValue;
        if (ZUtils::succeeded(result))
            result = expectToken(token, i < 3 ? kTokenComma : kTokenCloseParen);
    }
    return result;
}

ZUtils::Result ProfileCompilerImpl::parseColor4b(uint32_t& out)
{
    int32_t values[4] = {};
    ZUtils::Result result = parseVec4i(values);
    if (ZUtils::failed(result))
        return result;
    uint8_t bytes[4];
    // Keeps the low eight bits of each component, so values outside 0 to 255 wrap: 256 becomes 0
    // and -1 becomes 255.
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8_t(values[i] & 0xFF);
    // Copying the bytes puts the first component at the lowest address on any machine. On a
    // little-endian one, (255, 0, 0, 128) gives 0x800000FF.
    memcpy(&out, bytes, 4);
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileCompilerImpl::parseMatrix4f(float out[16])
{
    return parseNumbers(out, 16);
}

// Unlike parseNumber, this starts from a token that is already read, and on success it leaves the
// token after the phase in `token`, so the caller must not read another one first. An unknown name
// returns a failure without a message; reporting it is left to the caller.
ZUtils::Result ProfileCompilerImpl::parsePhase(ProfileToken& token, uint32_t& phase)
{
    if (token.kind == kTokenInteger) {
        phase = uint32_t(token.intValue);
    } else {
        bool found = false;
        // A phase name is compared in full, and the first entry with that name wins.
        for (const auto& [name, value] : mPhases)
            if (token.kind == kTokenIdentifier && name == token.text.utf8()) {
                phase = value;
                found = true;
                break;
            }
        if (!found)
            return ZUtils::kFailure;
    }
    // Offsets are applied from left to right: "12 + 3 - 5" gives 10. The sign must stand apart
    // from its number, because readToken makes "+3" a single integer; "12 +3" therefore ends the
    // phase at 12 with the integer 3 as the next token.
    for (;;) {
        nextToken(token);
        if (token.kind != kTokenPlus && token.kind != kTokenMinus)
            return ZUtils::kSuccess;
        const bool add = token.kind == kTokenPlus;
        ZUtils::Result result = expectToken(token, kTokenInteger);
        if (ZUtils::failed(result))
            return result;
        // The arithmetic is unsigned, so going below zero wraps around to the top of the range.
        phase = add ? phase + uint32_t(token.intValue) : phase - uint32_t(token.intValue);
    }
}

// Expects the opening bracket to be read already and ends with the closing bracket as the current
// token, so the caller goes on with nextToken.
ZUtils::Result ProfileCompilerImpl::parseIndex(ProfileToken& token, uint32_t& index)
{
    ZUtils::Result result = expectToken(token, kTokenInteger);
    if (ZUtils::failed(result))
        return result;
    index = uint32_t(token.intValue);
    return expectToken(token, kTokenCloseBracket);
}

// Without a bracket `index` is not touched, so callers set their default, 0, beforehand. After
// success `token` is one past the name or the index in both cases: for "Name[2] =" as for "Name ="
// it is the "=". Callers therefore must not read a further token, which is what their haveNext
// flags are for.
ZUtils::Result ProfileCompilerImpl::parseOptionalIndex(ProfileToken& token, uint32_t& index)
{
    nextToken(token);
    if (token.kind != kTokenOpenBracket)
        return ZUtils::kSuccess;
    ZUtils::Result result = parseIndex(token, index);
    if (ZUtils::succeeded(result))
        nextToken(token);
    return result;
}

ZUtils::Result ProfileCompilerImpl::parseStateNameQuiet(const ProfileToken& token, uint32_t& state, bool quiet)
{
    const std::string name = token.text.utf8();
    ZUtils::CSymbolManager symbols;
    if (token.kind == kTokenIdentifier && symbols) {
        // A name beginning with "State" is tried first with the "ZDraw::" prefix, then in the list
        // of state names, and last as it stands. The order matters when a name is known in more
        // than one of these places. A lookup result of 0 counts as not found.
        if (name.rfind("State", 0) == 0) {
            if (uint32_t id = symbols->lookup(("ZDraw::" + name).c_str())) {
                state = id;
                return ZUtils::kSuccess;
            }
            for (const auto& [known, id] : mStateNames)
                if (known == name) {
                    state = id;
                    return ZUtils::kSuccess;
                }
        }
        if (uint32_t id = symbols->lookup(name.c_str())) {
            state = id;
            return ZUtils::kSuccess;
        }
    }
    // The quiet form serves callers for whom the name may be something else, as in fillStateBlock,
    // where a constant or an object name is tried next.
    if (quiet)
        return ZUtils::kFailure;
    return error("State %s not found", tokenText(token).utf8());
}

ZUtils::Result ProfileCompilerImpl::parseStateName(const ProfileToken& token, uint32_t& state)
{
    return parseStateNameQuiet(token, state, false);
}

ZUtils::Result ProfileCompilerImpl::parsePixelFormat(const ProfileToken& token, ZImageTools::PixelFormat** out)
{
    if (!mPixelFormatsRead) {
        // The installed formats are gathered when the first pixel format is parsed and kept for
        // later calls. The flag is set before the enumeration, so a run that finds nothing is not
        // repeated.
        mPixelFormatsRead = true;
        ZUtils::CFactoryManager manager;
        ZUtils::forEachInstalledFactory(manager.get(), ZImageTools::PixelFormat::kIID,
                                        [&](ZUtils::ClassFactoryExt* factory) {
                                            ZUtils::UUID clsid{};
                                            // A factory without a class identifier or a class name
                                            // is left out, as it could not be created or named.
                                            if (ZUtils::failed(factory->getCLSID(clsid)) || !factory->className())
                                                return;
                                            std::string name = factory->className();
                                            // Profiles name a format without its namespace, so the
                                            // part after the last colon is kept: "A::B" is stored
                                            // as "B". When two classes share that short name, the
                                            // one enumerated first is used.
                                            if (size_t colon = name.rfind(':'); colon != std::string::npos)
                                                name = name.substr(colon + 1);
                                            mPixelFormats.emplace_back(name, clsid);
                                        });
    }
    if (token.kind == kTokenIdentifier)
        for (const auto& [name, clsid] : mPixelFormats)
            if (name == token.text.utf8())
                return makeInstance(clsid, ZImageTools::PixelFormat::kIID, reinterpret_cast<void**>(out));
    return syntaxError(token);
}

ZUtils::Result ProfileCompilerImpl::parseWrapMode(const ProfileToken& token, uint32_t& value)
{
    // The prefix is tested before the lookup so that a named constant of another kind is refused
    // as a wrap mode.
    if (token.kind != kTokenIdentifier || !token.text.startsWith("Wrap"))
        return syntaxError(token);
    int32_t constant = 0;
    ZUtils::Result result = parseNamedConstant(token, constant);
    if (ZUtils::succeeded(result))
        value = uint32_t(constant);
    return result;
}

// A state declared in the profile itself takes precedence over what the describer knows. 0 means
// that neither could tell the type; parseFilterBlock refuses it as a syntax error.
uint32_t ProfileCompilerImpl::stateType(uint32_t state)
{
    uint32_t type = 0;
    const char* description = nullptr;
    if (mProfile && ZUtils::succeeded(mProfile->getUserStateInfo(state, 0, type, description)))
        return type;
    ZDraw::CShaderStateDescriber describer;
    return describer ? describer->getStateType(state) : 0;
}

// Entries until "}": "state" name operator value, "variable" name.
ZUtils::Result ProfileCompilerImpl::parseFilterBlock(ShaderFilter* filter)
{
    // With a null filter the block is still read and checked to its end, but nothing is stored.
    ProfileToken token;
    ZUtils::Result result = expectToken(token, kTokenOpenBrace);
    // The result is tested before nextToken, so after a failure no further token is read. A
    // missing closing brace also ends the loop, because the end-of-file token is no entry and
    // gives a syntax error.
    while (ZUtils::succeeded(result) && nextToken(token) != kTokenCloseBrace) {
        if (token.kind == keywordKind("variable")) {
            result = expectToken(token, kTokenIdentifier);
            if (ZUtils::succeeded(result) && filter)
                filter->addVariable(symbol(token.text.utf8()));
            continue;
        }
        if (token.kind != keywordKind("state"))
            return syntaxError(token);
        uint32_t state = 0;
        result = expectToken(token, kTokenIdentifier);
        if (ZUtils::succeeded(result))
            result = parseStateName(token, state);
        if (ZUtils::failed(result))
            return result;
        StateComparator comparator;
        switch (nextToken(token)) {
        case kTokenEqual:
            comparator.function = kCompareEqual;
            break;
        case kTokenLess:
            comparator.function = kCompareLess;
            break;
        case kTokenGreater:
            comparator.function = kCompareGreater;
            break;
        case kTokenLessEqual:
            comparator.function = kCompareLessEqual;
            break;
        case kTokenGreaterEqual:
            comparator.function = kCompareGreaterEqual;
            break;
        case kTokenNotEqual:
            comparator.function = kCompareNotEqual;
            break;
        default:
            return error("Unexpected token %s, expected comparison operator\n", tokenText(token).utf8());
        }
        // The type must be known before the value is read, since it decides which forms of value
        // are allowed and which member of the comparator is filled.
        comparator.type = stateType(state);
        nextToken(token);
        switch (comparator.type) {
        case 1:
            if (token.kind != kTrue && token.kind != kFalse)
                return error("Expected bool value, got %s", tokenText(token).utf8());
            comparator.value.boolValue = token.kind == kTrue;
            break;
        case 2:
            if (token.kind == kTokenInteger)
                comparator.value.intValue = token.intValue;
            else if (token.kind != kTokenIdentifier ||
                     ZUtils::failed(findNamedConstant(token, comparator.value.intValue, true)))
                return error("Expected int value, got %s", tokenText(token).utf8());
            break;
        case 3:
            // A whole number is fine for a float state: "state X >= 2" stores 2.0.
            if (token.kind == kTokenFloat)
                comparator.value.floatValue = float(token.floatValue);
            else if (token.kind == kTokenInteger)
                comparator.value.floatValue = float(token.intValue);
            else
                return error("Expected float value, got %s", tokenText(token).utf8());
            break;
        default:
            return syntaxError(token);
        }
        if (filter)
            result = filter->addComparator(state, 0, comparator);
    }
    return result;
}

ZUtils::Result ProfileCompilerImpl::stateBlockStatement()
{
    ProfileToken token;
    // stateBlockStatementAt takes a token, so one is made up here with the kind it would have if
    // the keyword had just been read.
    token.kind = keywordKind("state-block");
    ZUtils::Result result = stateBlockStatementAt(token);
    return result;
}

// The entries of a state block after its "{", up to and with the "}".
ZUtils::Result ProfileCompilerImpl::fillStateBlock(StateBlock* block)
{
    const int32_t save = keywordKind("save");
    const int32_t set = keywordKind("set");
    ProfileToken token;
    nextToken(token);
    // At the top of the loop `token` is the first token of an entry or the closing brace, so each
    // path below has to leave it one past its entry. With a null block the entries are parsed and
    // checked without being stored.
    while (token.kind != kTokenCloseBrace) {
        if (token.kind != save && token.kind != set)
            return syntaxError(token);
        const bool saving = token.kind == save;
        uint32_t state = 0;
        uint32_t index = 0;
        ZUtils::Result result = expectToken(token, kTokenIdentifier);
        if (ZUtils::succeeded(result))
            result = parseStateName(token, state);
        if (ZUtils::failed(result))
            return result;
        if (ZUtils::failed(result = parseOptionalIndex(token, index)))
            return result;
        if (saving) {
            if (block)
                block->addSavedState(state, index);
            // parseOptionalIndex has already read the token after the entry, so nothing more is
            // read here.
            continue;
        }
        if (token.kind != kTokenAssign)
            return syntaxError(token);
        nextToken(token);
        // The word is kept because later tokens overwrite the text, and the object lookup below
        // still needs it.
        const std::string word = token.text.utf8();
        bool haveNext = false;
        // The form of the written value, not the declared type of the state, picks the setter: "1"
        // sets an integer, "1.0" a float, and true or false enable or disable the state.
        if (token.kind == kTrue || token.kind == kFalse) {
            if (block)
                result = token.kind == kTrue ? block->enableState(state, index) : block->disableState(state, index);
        } else if (token.kind == kTokenInteger) {
            if (block)
                result = block->setState(state, index, int32_t(token.intValue));
        } else if (token.kind == kTokenFloat) {
            if (block)
                result = block->setState(state, index, float(token.floatValue));
        } else if (token.kind != kTokenIdentifier) {
            return syntaxError(token);
        } else if (word == "Vec4f") {
            float v[4];
            if (ZUtils::failed(result = parseVec4f(v)))
                return result;
            if (block)
                result = block->setState(state, index, ZDraw::Vec4f(v[0], v[1], v[2], v[3]));
        } else if (word == "Vec4i") {
            int32_t v[4];
            if (ZUtils::failed(result = parseVec4i(v)))
                return result;
            if (block)
                result = block->setState(state, index, ZDraw::Vec4i(v[0], v[1], v[2], v[3]));
        } else if (word == "Matrix4f") {
            float m[16];
            if (ZUtils::failed(result = parseMatrix4f(m)))
                return result;
            if (block)
                result = block->setState(state, index, matrixOf(m));
        } else {
            uint32_t other = 0;
            int32_t constant = 0;
            // An identifier is tried as a state first and as a named constant second, so a name
            // that is both copies the state. Both lookups are quiet because failing here just
            // means trying the next meaning.
            if (ZUtils::succeeded(parseStateNameQuiet(token, other, true))) {
                uint32_t otherIndex = 0;
                if (ZUtils::failed(result = parseOptionalIndex(token, otherIndex)))
                    return result;
                // Reading the optional index went one token too far for the common step at the end
                // of the loop, so that step must be skipped.
                haveNext = true;
                if (block)
                    result = block->setCopyState(state, index, other, otherIndex);
            } else if (ZUtils::succeeded(findNamedConstant(token, constant, true))) {
                if (block)
                    result = block->setState(state, index, constant);
            } else {
                nextToken(token);
                if (token.kind == kTokenOpenParen) {
                    // A name followed by "()" stands for an attribute provider object. It must be
                    // found unless mMinimal is set; in that case the entry is read and left out.
                    if (ZUtils::failed(result = expectToken(token, kTokenCloseParen)))
                        return result;
                    ZUtils::Ptr<RenderStateProvider> provider;
                    findObject(word.c_str(), RenderStateProvider::kIID, provider.putVoid());
                    if (!provider && !mMinimal)
                        return error("Object %s not found", word.c_str());
                    if (provider && block)
                        result = block->setAttributeProviderState(state, index, provider.get());
                }
                // Any other identifier sets nothing; the token after it is dropped.
            }
        }
        if (ZUtils::failed(result))
            return result;
        // The other value forms stop on their last token, such as the closing parenthesis of a
        // vector, so the next entry is fetched here.
        if (!haveNext)
            nextToken(token);
    }
    return ZUtils::kSuccess;
}

} // namespace ZRender
