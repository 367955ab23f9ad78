// Every statement kind as a small profile text, compiled into a memory database, with
// what it made checked on the stored objects.
#include <climits>
#include <functional>

#include "ProfileTestSupport.h"
#include "zdrawstates/States.h"
#include "zrender/ProfileRenderable.h"
#include "zrender/ProfileShaderClass.h"
#include "zrender/RenderBuffer.h"
#include "zrender/RenderStateProvider.h"
#include "zrender/RenderTarget.h"
#include "zrender/ShaderFilter.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderPrograms.h"
#include "zrender/StateBlock.h"
#include "zrender/Texture.h"
#include "zstore/Clip.h"
#include "zstoretest/MemoryDatabase.h"
#include "zutils/Symbol.h"

namespace {

// Runs a table of small profile texts, each compiled into a fresh memory database, and lets a
// check for each text look at the objects that came out. Stored objects are found by name with
// object(), while variables, user states and shader class entries are asked of the profile the
// compile left behind. Nearly all texts use the same compile flags, and the last one shows what a
// minimal build leaves out. A text passes only if it also compiles without a message.
class StatementsTest : public ::testing::Test, public ProfileTest::CompileTest {
protected:
    // A manager made on the spot is enough: the lookups rely on its numbers matching those the
    // compile used for the same names.
    uint32_t symbol(const char* name) { return ZUtils::CSymbolManager()->intern(name); }
    uint32_t renderableCount()
    {
        ZUtils::Ptr<ZUtils::UnknownCollector> renderables;
        // No profile and a failed call both give 0, so a check that expects renderables fails
        // instead of using a null pointer.
        return profile && ZUtils::succeeded(profile->getRenderables(renderables.put())) ? renderables->remaining() : 0;
    }
};

TEST_F(StatementsTest, EachStatementMakesItsObjects)
{
    // The files named by the texts below. "some words" is 10 bytes long, which the clip case
    // checks.
    write("data.txt", "some words");
    write("part.profile", "profile included\n");
    write("sub.profile", "profile separate\n");
    // HLSL is not declared in this text, so the shader only compiles if the name is defined from
    // outside.
    write("water.hlsl", "float4 main() : SV_Target { return float4(1, HLSL / 8.0, 0, 1); }\n");
    struct Case {
        const char* text;
        // The checks capture by reference and read the profile and database when called, not when
        // the table is built, so they have to run after the compile of their text.
        std::function<void()> check;
        uint32_t flags = ZRender::kImportPrograms;
    };
    const Case cases[] = {
        {"profile p", [&] { EXPECT_EQ(object<ZRender::ShaderProfile>("p").get(), profile.get()); }},
        {"profile p variable hq { description \"High\" value true description \"Best\" }",
         [&] {
             // The description is given twice, and the later one replaces the first. The value
             // starts as false, so true must have been read from the profile.
             bool value = false;
             const char* description = nullptr;
             ASSERT_EQ(profile->getVariableInfo(symbol("hq"), value, description), ZUtils::kSuccess);
             EXPECT_TRUE(value);
             EXPECT_STREQ(description, "Best");
         }},
        {"profile p state int level [ 1 ] { default 4.7 minimum 2.9 description \"L\" }",
         [&] {
             int32_t value = 0, minimum = 0, maximum = 0;
             // Numbers with a fraction are cut, not rounded, for an int state: 4.7 becomes 4 and
             // 2.9 becomes 2. A maximum that is not given reads as INT_MAX.
             ASSERT_EQ(profile->getUserState(symbol("level"), 1, value, minimum, maximum), ZUtils::kSuccess);
             EXPECT_EQ(value, 4);
             EXPECT_EQ(minimum, 2);
             EXPECT_EQ(maximum, INT_MAX);
         }},
        {"profile p state Vec4i span { }",
         [&] {
             ZDraw::Vec4i value, minimum, maximum;
             // Without any bounds the vector gets the full int range, checked on one component of
             // each bound.
             ASSERT_EQ(profile->getUserState(symbol("span"), 0, value, minimum, maximum), ZUtils::kSuccess);
             EXPECT_EQ(minimum.x, INT_MIN);
             EXPECT_EQ(maximum.w, INT_MAX);
         }},
        {"profile p state float fade { default 1 maximum Vec4f (1, 2, 3, 4) }",
         [&] {
             float value = 0, minimum = 0, maximum = 0;
             // The whole number 1 is accepted as the default of a float state, and so is a vector
             // as its maximum.
             ASSERT_EQ(profile->getUserState(symbol("fade"), 0, value, minimum, maximum), ZUtils::kSuccess);
             EXPECT_EQ(value, 1.0f);
         }},
        {"state-block b { save StateDepthTest set StateDepthTest = true set StateAlphaReference = 0.5\n"
         "  set StateDepthFunction = CompareLess set StateClearColor = Vec4f (1, 0, 0, 1)\n"
         "  set StateBlending = StateDepthTest [ 2 ] set StateDepthWrite = StateDepthTest set StateFog = false }",
         [&] {
             // This text has no profile statement: a state block is stored under its own name
             // without one.
             auto block = object<ZRender::StateBlock>("b");
             ASSERT_TRUE(block);
             EXPECT_TRUE(block->isStateEnabled(ZDraw::StateDepthTest, 0));
             float reference = 0;
             EXPECT_EQ(block->getState(ZDraw::StateAlphaReference, 0, reference), ZUtils::kSuccess);
             EXPECT_EQ(reference, 0.5f);
             int32_t function = 0;
             EXPECT_EQ(block->getState(ZDraw::StateDepthFunction, 0, function), ZUtils::kSuccess);
             EXPECT_EQ(function, 1);
             uint32_t source = 0, index = 9;
             // A state named on the right side makes a copy entry instead of a value. The brackets
             // give the index of the source, here 2, and without them it is 0. As index starts at
             // 9 and then holds 2, both results must have been written.
             EXPECT_EQ(block->getCopyState(ZDraw::StateBlending, 0, source, index), ZUtils::kSuccess);
             EXPECT_EQ(source, uint32_t(ZDraw::StateDepthTest));
             EXPECT_EQ(index, 2u);
             EXPECT_EQ(block->getCopyState(ZDraw::StateDepthWrite, 0, source, index), ZUtils::kSuccess);
             EXPECT_EQ(index, 0u);
             EXPECT_FALSE(block->isStateEnabled(ZDraw::StateFog, 0));
         }},
        {"state-provider shadow { class-name \"ZRender::CWiiShadowmapTexGenMatrixProvider\" }\n"
         "state-block b { set StateTextureMatrix [ 1 ] = shadow ( ) }",
         [&] {
             auto provider = object<ZRender::RenderStateProvider>("shadow");
             ASSERT_TRUE(provider);
             ZUtils::Ptr<ZShell::AttributeProvider> used;
             object<ZRender::StateBlock>("b")->getAttributeProviderState(ZDraw::StateTextureMatrix, 1, used.put());
             // The call with empty parentheses in the state block must lead to the very provider
             // stored as "shadow", set on index 1 of the texture matrix.
             EXPECT_EQ(used.get(), static_cast<ZShell::AttributeProvider*>(provider.get()));
         }},
        {"render-buffer rb { extent-scaled 0.5 extent 256 128 format CPixelFormatRGBA8 per-context }",
         [&] {
             auto buffer = object<ZRender::RenderBuffer>("rb");
             ASSERT_TRUE(buffer);
             int32_t width = 0, height = 0;
             buffer->getExtent(width, height);
             // The fixed extent written after the scale wins: the buffer reports 256 by 128 and
             // not half of it.
             EXPECT_EQ(width, 256);
             EXPECT_EQ(height, 128);
             EXPECT_EQ(buffer->getScaleOptions(), 0x10u);
         }},
        {"render-texture rt { extent-scaled 0.5 high2Pow large-square levels 3 minFilter FilterLinear\n"
         "  wrap WrapClampToEdge WrapRepeat border-color Vec4f (0, 1, 0, 1) double-buffered }",
         [&] {
             auto texture = object<ZRender::RenderTexture>("rt");
             ASSERT_TRUE(texture);
             EXPECT_EQ(texture->getExtentScale(), 0.5f);
             EXPECT_EQ(texture->getScaleOptions(), 5u);
             // The values start at 9, which no check expects, so an output left untouched fails.
             // Only the minification filter is written in the text, yet both filters read 1.
             uint32_t minification = 9, magnification = 9, x = 9, y = 9;
             texture->getFilter(minification, magnification);
             EXPECT_EQ(minification, 1u);
             EXPECT_EQ(magnification, 1u);
             texture->getWrap(x, y);
             EXPECT_EQ(x, 0u);
             EXPECT_EQ(y, 2u);
         }},
        {"render-buffer rb { extent 8 8 }\n"
         "render-target t { color1 DEFAULT_COLOR depth DEFAULT_DEPTH color rb }",
         [&] {
             auto target = object<ZRender::RenderTarget>("t");
             ASSERT_TRUE(target);
             // Kind 0 is colour and kind 1 is depth, so the pairs stand for color1, depth and
             // color in the order of the text. The default attachments must give a buffer just as
             // the named one does.
             for (auto [kind, index] : {std::pair{0u, 1u}, {1u, 0u}, {0u, 0u}}) {
                 ZUtils::Ptr<ZRender::RenderBuffer> buffer;
                 target->getAttachment(kind, index, buffer.put());
                 EXPECT_TRUE(buffer) << kind << " " << index;
             }
         }},
        {"profile p renderable r { phase PhaseShadowCast0 + 1 - 2 + 2 clear { color depth } save-target\n"
         "  set { set StateDepthTest = false } }",
         [&] {
             auto renderable = object<ZRender::ProfileRenderable>("r");
             ASSERT_TRUE(renderable);
             // The sum is worked out from left to right: +1, -2 and +2 leave the named phase plus
             // 1. Grouped from the right it would be 1 - (2 + 2), three below the named phase.
             EXPECT_EQ(renderable->getPhase(), 0x70001u);
             EXPECT_EQ(renderable->getClearMask(), 3u);
             EXPECT_TRUE(renderable->getSaveRenderTarget());
             // A state block written inside a renderable is stored under the owner's name with
             // ":states" added.
             EXPECT_TRUE(object<ZRender::StateBlock>("r:states"));
             EXPECT_EQ(renderableCount(), 1u);
         }},
        {"profile p virtual-renderable slot { }\n"
         "renderable r { implements slot { priority 3 } }\nrenderable off inactive { }",
         [&] {
             // The renderable that fills the slot is stored under its name but adds nothing to the
             // profile's count. An inactive one does count.
             EXPECT_TRUE(object<ZRender::ProfileRenderable>("r"));
             EXPECT_FALSE(object<ZRender::ProfileRenderable>("off")->isActive());
             EXPECT_EQ(renderableCount(), 2u); // the slot and "off"
         }},
        {"profile p custom-renderable c { class-name \"ZRender::CProfileRenderable\" }",
         [&] {
             EXPECT_TRUE(object<ZRender::ProfileRenderable>("c"));
             EXPECT_EQ(renderableCount(), 1u);
         }},
        {"shader-class-type t { description \"d\" fields { Vec3f Position Color4b Color [ 1 ] }\n"
         "  states { StateDepthTest [ 1.0 ] \"depth\" StateFog } textures { baseMap \"Base\" } }",
         [&] {
             auto type = object<ZRender::ProfileShaderClass>("t");
             ASSERT_TRUE(type);
             EXPECT_STREQ(type->getDescription(), "d");
             ASSERT_EQ(type->getFieldCount(), 2u);
             uint32_t fieldType = 0, usage = 0, usageIndex = 0;
             bool optional = true;
             // Index 1 is the second field, "Color4b Color [ 1 ]", so the usage index is the
             // number in its brackets.
             type->getField(1, fieldType, usage, usageIndex, optional);
             EXPECT_EQ(fieldType, 6u);
             EXPECT_EQ(usage, 6u);
             EXPECT_EQ(usageIndex, 1u);
             ASSERT_EQ(type->getStateCount(), 2u);
             uint32_t state = 0, index = 0;
             const char* description = nullptr;
             type->getState(0, state, index, optional, description);
             // The index was written as 1.0 in the text and is taken as the whole number 1.
             EXPECT_EQ(index, 1u);
             EXPECT_STREQ(description, "depth");
             EXPECT_EQ(type->getTextureCount(), 1u);
         }},
        {"profile p shader-class-type t { }\nshader-class base { shader-class-type t null }\n"
         "shader-class mix { shader-class-type t phase 7 complex { PhaseShadowCast0 + 1 = base\n"
         "  pass PhaseDepth { shader-class base } } }\nshader-class none { shader-class-type t }",
         [&] {
             uint32_t type = 0, priority = 0;
             ZUtils::Ptr<ZRender::ShaderFilter> filter;
             ZUtils::Ptr<ZRender::ShaderClass> shader;
             // The complex class names its passes in both forms, "phase = class" and a "pass"
             // block. Its entry in the profile shows that both were accepted.
             EXPECT_EQ(profile->getShaderClass(symbol("mix"), type, priority, filter.put(), shader.put()),
                       ZUtils::kSuccess);
             EXPECT_EQ(type, symbol("t"));
             // A class without a shader adds nothing.
             EXPECT_NE(profile->getShaderClass(symbol("none"), type, priority, filter.put(), shader.put()),
                       ZUtils::kSuccess);
         }},
        {"shader-class-type t { }\nshader s { shader-class-type t states { set StateDepthTest = false } }",
         [&] {
             auto shader = object<ZRender::RawShader>("s");
             ASSERT_TRUE(shader);
             ZUtils::Ptr<ZRender::StateBlock> block;
             shader->getStateBlock(block.put());
             // The shader has to refer to the stored block itself, named by the same ":states"
             // rule as for renderables.
             EXPECT_EQ(block.get(), object<ZRender::StateBlock>("s:states").get());
         }},
        {"profile p shader-class-type t { }\nshader-class water { shader-class-type t\n"
         "  hlsl4 { pixel { source \"water.hlsl\" entry-point main precompiled } define SIDE = 2 } }",
         [&] {
             auto program = object<ZRender::HLSL4ShaderProgram>("water");
             ASSERT_TRUE(program);
             ZUtils::Ptr<ZIO::MediaObject> compiled;
             program->getCompiled(ZRender::kPixelStage, compiled.put());
             // The compiled code is kept as a clip of its own in the database, and the program
             // must point at that same object.
             auto clip = object<ZStore::Clip>("hlsl4/water.pso");
             ASSERT_TRUE(clip);
             EXPECT_EQ(compiled.get(), static_cast<ZIO::MediaObject*>(clip.get()));
             EXPECT_GT(clip->size(), 0u);
         }},
        {"profile p shader-class-type t { }\nshader-class old { shader-class-type t\n"
         "  cg { vertex { profile vs_2_0 source \"data.txt\" } field position = Position [ 0 ] sampler s = t } }",
         [&] {
             // The source file holds plain words and not a program, so this text compiles without
             // a message only because the Cg source is not compiled here.
             auto program = object<ZRender::CgShaderProgram>("old");
             ASSERT_TRUE(program);
             ZUtils::Ptr<ZIO::MediaObject> source;
             program->getSource(ZRender::kVertexStage, source.put());
             EXPECT_FALSE(source); // the profile came first
             EXPECT_STREQ(program->getProfile(ZRender::kVertexStage), "vs_2_0");
         }},
        {"clip \"data.txt\" as \"data\" clip \"data.txt\" as \"data\" profile p",
         [&] {
             // Storing the same file twice under one name is no error, and statements may come
             // before the profile statement.
             auto clip = object<ZStore::Clip>("data");
             ASSERT_TRUE(clip);
             EXPECT_EQ(clip->size(), 10u);
             EXPECT_TRUE(profile);
         }},
        {"include \"part.profile\"", [&] { EXPECT_TRUE(object<ZRender::ShaderProfile>("included")); }},
        {"profile own compile \"sub.profile\"",
         [&] {
             EXPECT_TRUE(object<ZRender::ShaderProfile>("separate"));
             // A profile compiled from within is stored beside the outer one, and the outer one
             // stays the result of the compile.
             EXPECT_EQ(object<ZRender::ShaderProfile>("own").get(), profile.get());
         }},
        {"profile p for i (0..2 5 3..1) { variable v${i} { } }",
         [&] {
             bool value = true;
             // The list mixes ranges and single numbers: 0..2 gives 0, 1 and 2, then comes 5. The
             // range 3..1 has its ends reversed and still gives 3, the one name of it that 0..2
             // has not already made.
             for (const char* name : {"v0", "v1", "v2", "v5", "v3"})
                 EXPECT_EQ(profile->getVariable(symbol(name), value), ZUtils::kSuccess) << name;
             EXPECT_NE(profile->getVariable(symbol("v4"), value), ZUtils::kSuccess);
         }},
        {"profile p render-buffer rb { extent 1 1 } state-block b { }",
         [&] {
             EXPECT_TRUE(profile);
             // A minimal build still returns the profile, but neither it nor the render buffer can
             // be found in the database by name.
             EXPECT_FALSE(object<ZRender::ShaderProfile>("p"));
             EXPECT_FALSE(object<ZRender::RenderBuffer>("rb"));
         },
         ZRender::kMinimalBuild | ZRender::kImportPrograms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Names such as "p", "t" and "b" come back in many texts, so each needs an empty database.
        // The old one is let go before the next is opened.
        database = nullptr;
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
        // Messages of an earlier text would otherwise fail the check for silence below.
        log.messages.clear();
        // A text that does not compile ends the whole test, because its check would work on
        // objects that are not there. An ASSERT inside a check only leaves that check, and the
        // loop goes on.
        ASSERT_EQ(compile(c.text, c.flags), ZUtils::kSuccess) << messages();
        EXPECT_EQ(messages(), "");
        c.check();
    }
}

} // namespace
