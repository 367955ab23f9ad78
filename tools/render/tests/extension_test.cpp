// Statements of other libraries: classes installed as ProfileCompilerCommand or
// ProfileCompilerShaderClass are made at every compile, register their words, named
// constants and state names, and read their statements through the compiler's tokens.
#include <vector>

#include "ProfileTestSupport.h"
#include "zrender/ShaderFilter.h"
#include "zrender/StateBlock.h"
#include "zutils/ClassFactory.h"
#include "zutils/FactoryRegistration.h"
#include "zutils/Implement.h"
#include "zutils/Symbol.h"

namespace {

// An id for a state that only this test's extension names; the profile text reaches it through the
// name added in install().
constexpr uint32_t kStateTint = 0x30001;
// The values read by "tint", in order. They are kept outside the command because the compiler
// makes its own instance, which the test never gets hold of.
std::vector<int32_t> sTints;

// "tint" value: the value an integer or a named constant.
class TintCommand final : public ZUtils::Implement<ZRender::ProfileCompilerCommand> {
public:
    // Called before any statement is read, so the constant and the state name are known to the
    // whole profile. Registering passes this object, whose execute() then runs each time the word
    // appears.
    ZUtils::Result install(ZRender::ProfileCompilerExtensions* extensions) override
    {
        extensions->addNamedConstant("TintRed", 7);
        extensions->addStateName("StateTint", kStateTint);
        return extensions->registerCommand("tint", this);
    }
    // Runs once the word "tint" has been read, so the next token is its value.
    ZUtils::Result execute(ZRender::ProfileCompilerExtensions* extensions) override
    {
        ZRender::ProfileToken token;
        extensions->nextToken(token);
        // Right as it stands for an integer token. Any other kind must resolve as a named
        // constant, which overwrites the value: TintRed gives 7, while the string "x" fails and
        // ends the compile.
        int32_t value = token.intValue;
        if (token.kind != ZRender::kTokenInteger && ZUtils::failed(extensions->parseNamedConstant(token, value)))
            return ZRender::kProfileError;
        sTints.push_back(value);
        return ZUtils::kSuccess;
    }
};

// "glow" priority inside a shader class.
class GlowEntry final : public ZUtils::Implement<ZRender::ProfileCompilerShaderClass> {
public:
    ZUtils::Result install(ZRender::ProfileCompilerExtensions* extensions) override
    {
        return extensions->registerShaderClassEntry("glow", this);
    }
    // The declaration is the one being built by the surrounding shader class, so writing to it is
    // how an entry passes on its result. The priority is stored only if the declaration carries
    // the class name handed in, which makes the priority check in the test cover both.
    ZUtils::Result execute(ZRender::ProfileCompilerExtensions* extensions, const char* className,
                           ZRender::ShaderClassDeclaration& declaration) override
    {
        ZRender::ProfileToken token;
        ZUtils::Result result = extensions->expectToken(token, ZRender::kTokenInteger);
        if (ZUtils::succeeded(result) && declaration.name == className)
            declaration.priority = uint32_t(token.intValue);
        return result;
    }
};

// These objects register the two classes during static initialization, before a test runs, so the
// compiler finds them without any set-up in the tests.
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<TintCommand>> sTint(
    ZUtils::UUID::literal("{0B7A4C11-6F3E-4D2A-9C1B-2E5D8F4A7B01}"), "ProfileTest::TintCommand", "");
const ZUtils::FactoryRegistration<ZUtils::NonAggregatableFactoryImpl<GlowEntry>> sGlow(
    ZUtils::UUID::literal("{0B7A4C11-6F3E-4D2A-9C1B-2E5D8F4A7B02}"), "ProfileTest::GlowEntry", "");

class ExtensionTest : public ::testing::Test, public ProfileTest::CompileTest {};

TEST_F(ExtensionTest, InstalledStatementsReadTheirOwnWords)
{
    // The vector is shared by the whole program and would otherwise keep values from an earlier
    // compile.
    sTints.clear();
    // Covers each thing an extension can add: tint is read once by constant and once by number,
    // giving 7 and 3, StateTint is used by an ordinary state block, and glow stands among the
    // built-in entries of a shader class.
    ASSERT_EQ(compile("profile p\ntint TintRed tint 3\n"
                      "state-block b { set StateTint = 1 }\n"
                      "shader-class c { shader-class-type t glow 9 null }\n"),
              ZUtils::kSuccess)
        << messages();
    EXPECT_EQ(sTints, (std::vector<int32_t>{7, 3}));
    auto block = object<ZRender::StateBlock>("b");
    ASSERT_TRUE(block);
    int32_t value = 0;
    EXPECT_EQ(block->getState(kStateTint, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 1);
    ZUtils::CSymbolManager symbols;
    uint32_t type = 0;
    uint32_t priority = 0;
    ZUtils::Ptr<ZRender::ShaderFilter> filter;
    ZUtils::Ptr<ZRender::ShaderClass> shader;
    // The priority comes back from the compiled profile, so the 9 has travelled from glow through
    // the declaration into the stored class.
    ASSERT_EQ(profile->getShaderClass(symbols->intern("c"), type, priority, filter.put(), shader.put()),
              ZUtils::kSuccess);
    EXPECT_EQ(priority, 9u);

    // A word nobody registered, and a failing extension, end the compile.
    EXPECT_EQ(compile("profile q\ntint \"x\"\n"), ZUtils::resultCode(0x80000003));
    EXPECT_EQ(compile("profile r\nshade 1\n"), ZUtils::resultCode(0x80000003));
    // Searched for instead of compared, because the log isn't cleared and may hold messages from
    // the compile before.
    EXPECT_NE(messages().find(uriOf("main.profile") + ":2: Syntax error near 'shade'"), std::string::npos)
        << messages();
}

TEST_F(ExtensionTest, TablesKeepTheirFirstEntry)
{
    // The compiler is asked for through its extensions interface and used without compiling, so
    // the tables hold just what it starts with and what is added here.
    ZUtils::Ptr<ZRender::ProfileCompilerExtensions> extensions(ZRender::kProfileCompilerClass);
    ASSERT_TRUE(extensions);
    // BlendOne, like StateDepthTest below, is already in the built-in tables, so adding it again
    // is refused.
    EXPECT_EQ(extensions->addNamedConstant("BlendOne", 5), ZUtils::kFailure);
    EXPECT_EQ(extensions->addNamedConstant("Fresh", 5), ZUtils::kSuccess);
    EXPECT_EQ(extensions->addStateName("StateDepthTest", 1), ZUtils::kFailure);
    // Two separate commands, so that the refusal is about the word being taken and not about the
    // same object being registered twice.
    auto first = ZUtils::make<TintCommand>();
    auto second = ZUtils::make<TintCommand>();
    EXPECT_EQ(extensions->registerCommand("word", first.get()), ZUtils::kSuccess);
    EXPECT_EQ(extensions->registerCommand("word", second.get()), ZUtils::kFailure);
    ZRender::ProfileToken token;
    token.kind = ZRender::kTokenIdentifier;
    token.text = "Fresh";
    int32_t value = 0;
    // With true as the last argument a missing name is a plain failure without a message; with
    // false it is logged and gives the compile error code. The single message expected at the end
    // shows that the first kind of lookup stayed silent.
    EXPECT_EQ(extensions->findNamedConstant(token, value, true), ZUtils::kSuccess);
    EXPECT_EQ(value, 5);
    token.text = "Missing";
    EXPECT_EQ(extensions->findNamedConstant(token, value, true), ZUtils::kFailure);
    // Outside a compile a message has no source.
    EXPECT_EQ(extensions->findNamedConstant(token, value, false), ZUtils::resultCode(0x80000003));
    EXPECT_EQ(messages(), "<unknown>:0: Named constant 'Missing' not found\n");
}

// Both spellings of the PS3 statement are accepted, and the plain state-block in the third line
// knows the console's states as well.
TEST_F(ExtensionTest, PS3StateBlocksKnowTheConsoleSamplingStates)
{
    ASSERT_EQ(compile("ps3-state-block a { set StateTextureConvolutionFilter = Gaussian }\n"
                      "ps3_state_block b { set StateTextureDepthSample [ 2 ] = SampleAsColor }\n"
                      "state-block c { set StateTextureNormalizationRemap = NormalizeBiased }\n"),
              ZUtils::kSuccess)
        << messages();
    // Where to find each setting and what its named constant must read as; the index is 0 unless
    // the text gives one, as block b does with [ 2 ].
    const struct {
        const char* block;
        uint32_t state;
        uint32_t index;
        int32_t value;
    } cases[] = {{"a", 0x81000, 0, 1}, {"b", 0x81003, 2, 1}, {"c", 0x81001, 0, 1}};
    for (const auto& c : cases) {
        auto block = object<ZRender::StateBlock>(c.block);
        ASSERT_TRUE(block) << c.block;
        int32_t value = -1;
        EXPECT_EQ(block->getState(c.state, c.index, value), ZUtils::kSuccess) << c.block;
        EXPECT_EQ(value, c.value) << c.block;
    }
    // Its filter names are filters of render textures too.
    EXPECT_EQ(
        compile("ps3-state-block d { } render-texture t { minFilter FilterConvolutionMin }", ZRender::kMinimalBuild),
        ZUtils::kSuccess)
        << messages();
}

} // namespace
