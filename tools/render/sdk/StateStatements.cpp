// The statements "profile", "variable", "state", "state-block" and "state-provider".
#include <float.h>
#include <limits.h>

#include <string>

#include "ProfileCompilerImpl.h"
#include "zmath/Matrix.h"
#include "zrender/RenderStateProvider.h"
#include "zrender/StateBlock.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryManager.h"

namespace ZRender {

namespace {

// The value of a "state" statement in each of its forms.
struct StateValues {
    uint32_t type = 0;
    bool boolValue = false;
    int32_t intValue[3] = {0, INT_MIN, INT_MAX};
    float floatValue[3] = {0.0f, -FLT_MAX, FLT_MAX};
    ZDraw::Vec4f vec4f[3] = {ZDraw::Vec4f(0.0f), ZDraw::Vec4f(-FLT_MAX), ZDraw::Vec4f(FLT_MAX)};
    ZDraw::Vec4i vec4i[3] = {ZDraw::Vec4i(0), ZDraw::Vec4i(INT_MIN), ZDraw::Vec4i(INT_MAX)};
    ZDraw::Matrix4f matrix = ZMath::Matrix4f::identity;
};

uint32_t stateTypeOf(const char* word)
{
    static const char* const kTypes[] = {"bool", "int", "float", "Vec4f", "Matrix4f", "Vec4i"};
    for (uint32_t i = 0; i < 6; ++i)
        if (std::string(kTypes[i]) == word)
            return i + 1;
    return 0;
}

} // namespace

ZUtils::Result ProfileCompilerImpl::profileStatement(ProfileToken& token)
{
    if (mProfile)
        return error("Too many profile statements");
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    ZUtils::Ptr<ShaderProfile> profile;
    makeObject(token.text.utf8(), CShaderProfile::kCLSID, ShaderProfile::kIID, profile.putVoid());
    // Without a profile the statements that need one say so.
    mProfile = profile;
    return ZUtils::kSuccess;
}

ZUtils::Result ProfileCompilerImpl::variableStatement(ProfileToken& token)
{
    ZUtils::Result result = expectNameInProfile(token, "variable");
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    std::string description;
    bool value = false;
    while (nextToken(token) != kTokenCloseBrace) {
        if (token.kind == keywordKind("description")) {
            if (ZUtils::failed(result = expectToken(token, kTokenString)))
                return result;
            description = token.text.utf8();
        } else if (token.kind == keywordKind("value")) {
            nextToken(token);
            if (token.kind != keywordKind("true") && token.kind != keywordKind("false"))
                return syntaxError(token);
            value = token.kind == keywordKind("true");
        } else {
            return syntaxError(token);
        }
    }
    return mProfile->addVariable(symbol(name.c_str()), description.c_str(), value);
}

ZUtils::Result ProfileCompilerImpl::stateStatement(ProfileToken& token)
{
    ZUtils::Result result = expectNameInProfile(token, "state");
    if (ZUtils::failed(result))
        return result;
    StateValues values;
    values.type = stateTypeOf(token.text.utf8());
    if (values.type == 0)
        return syntaxError(token);
    std::string name;
    uint32_t index = 0;
    if (ZUtils::failed(result = expectIndexedName(token, name, index)))
        return result;
    if (token.kind != kTokenOpenBrace)
        return syntaxError(token);

    std::string description;
    // A value of the entry "default" (slot 0), "minimum" (1) or "maximum" (2).
    auto parseValue = [&](uint32_t slot) -> ZUtils::Result {
        const bool bound = slot != 0;
        if (bound && values.type != 2 && values.type != 3 && values.type != 4 && values.type != 6)
            return syntaxError(token);
        nextToken(token);
        if (token.kind == kTokenIdentifier) {
            const std::string form = token.text.utf8();
            if (form == "Vec4f") {
                float v[4];
                ZUtils::Result parsed = parseVec4f(v);
                values.vec4f[slot] = ZDraw::Vec4f(v[0], v[1], v[2], v[3]);
                return parsed;
            }
            if (form == "Vec4i") {
                int32_t v[4];
                ZUtils::Result parsed = parseVec4i(v);
                values.vec4i[slot] = ZDraw::Vec4i(v[0], v[1], v[2], v[3]);
                return parsed;
            }
            if (form == "Matrix4f" && !bound) {
                float m[16];
                ZUtils::Result parsed = parseMatrix4f(m);
                for (int row = 0; row < 4; ++row)
                    values.matrix[row] = ZMath::Vec4f(m[row * 4], m[row * 4 + 1], m[row * 4 + 2], m[row * 4 + 3]);
                return parsed;
            }
            return syntaxError(token);
        }
        if (token.kind == kTokenFloat || token.kind == kTokenInteger) {
            const double number = token.kind == kTokenFloat ? token.floatValue : double(token.intValue);
            if (values.type == 2)
                values.intValue[slot] = int32_t(number);
            else if (values.type == 3)
                values.floatValue[slot] = float(number);
            else
                return syntaxError(token);
            return ZUtils::kSuccess;
        }
        if (!bound && (token.kind == keywordKind("true") || token.kind == keywordKind("false"))) {
            if (values.type != 1)
                return syntaxError(token);
            values.boolValue = token.kind == keywordKind("true");
        }
        // Any other token is taken and ignored.
        return ZUtils::kSuccess;
    };
    while (nextToken(token) != kTokenCloseBrace) {
        if (token.kind == keywordKind("default"))
            result = parseValue(0);
        else if (token.kind == keywordKind("minimum"))
            result = parseValue(1);
        else if (token.kind == keywordKind("maximum"))
            result = parseValue(2);
        else if (token.kind == keywordKind("description")) {
            result = expectToken(token, kTokenString);
            description = token.text.utf8();
        } else
            result = syntaxError(token);
        if (ZUtils::failed(result))
            return result;
    }

    const uint32_t id = symbol(name.c_str());
    if (ZUtils::failed(result = mProfile->declareUserState(id, index, values.type, description.c_str())))
        return result;
    switch (values.type) {
    case 1:
        return mProfile->setUserState(id, index, values.boolValue);
    case 2:
        return mProfile->setUserState(id, index, values.intValue[0], values.intValue[1], values.intValue[2]);
    case 3:
        return mProfile->setUserState(id, index, values.floatValue[0], values.floatValue[1], values.floatValue[2]);
    case 4:
        return mProfile->setUserState(id, index, values.vec4f[0], values.vec4f[1], values.vec4f[2]);
    case 5:
        return mProfile->setUserState(id, index, values.matrix);
    default:
        return mProfile->setUserState(id, index, values.vec4i[0], values.vec4i[1], values.vec4i[2]);
    }
}

ZUtils::Result ProfileCompilerImpl::stateBlockStatementAt(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    if (!mMinimal && ZUtils::failed(result = checkObjectName(name.c_str())))
        return result;
    ZUtils::Ptr<StateBlock> block;
    if (ZUtils::failed(result = makeObject(name.c_str(), CStateBlock::kCLSID, StateBlock::kIID, block.putVoid())))
        return result;
    if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    return fillStateBlock(block.get());
}

ZUtils::Result ProfileCompilerImpl::stateProviderStatement(ProfileToken& token)
{
    ZUtils::Result result = expectToken(token, kTokenIdentifier);
    if (ZUtils::failed(result))
        return result;
    const std::string name = token.text.utf8();
    if (ZUtils::failed(result = expectToken(token, kTokenOpenBrace)))
        return result;
    if (nextToken(token) != keywordKind("class-name"))
        return syntaxError(token);
    if (ZUtils::failed(result = expectToken(token, kTokenString)))
        return result;
    ZUtils::UUID clsid{};
    if (ZUtils::failed(classIdOf(token.text.utf8(), clsid)))
        return error("ClassName %s not found in FactoryManager", token.text.utf8());
    if (!mMinimal && ZUtils::failed(result = checkObjectName(name.c_str())))
        return result;
    ZUtils::Ptr<RenderStateProvider> provider;
    if (ZUtils::failed(result = makeObject(name.c_str(), clsid, RenderStateProvider::kIID, provider.putVoid())))
        return result;
    return expectToken(token, kTokenCloseBrace);
}

ZUtils::Result ProfileCompilerImpl::classIdOf(const char* className, ZUtils::UUID& clsid)
{
    ZUtils::CFactoryManager manager;
    ZUtils::Ptr<ZUtils::ClassFactory> factory;
    if (!manager || ZUtils::failed(manager->getFactoryByName(className, factory.put())) || !factory)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> described;
    if (ZUtils::failed(described.query(factory.get())))
        return ZUtils::kFailure;
    return described->getCLSID(clsid);
}

} // namespace ZRender
