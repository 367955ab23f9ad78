// The Wii console's statements: TEV stages with their integer and boolean settings,
// and the console program of a shader class with its stage list, states and samplers.
#include "ProfileTestSupport.h"
#include "zdraw/WiiRenderer.h"
#include "zrender/Texture.h"
#include "zrender/WiiShaderProgram.h"
#include "zstore/Clip.h"
#include "zstoretest/MemoryDatabase.h"

namespace {

// The numeric ids by which getState is asked for the states that the profile texts set by name.
constexpr uint32_t kStateAlphaWrite = 0x80006;
constexpr uint32_t kStateTevOp = 0x8000B;
constexpr uint32_t kStateTevColorInA = 0x8000F;
constexpr uint32_t kStateProgramNumTexGens = 0x8003C;
constexpr uint32_t kStateProgramTevColor = 0x80043;

class ConsoleStatementsTest : public ::testing::Test, public ProfileTest::CompileTest {
protected:
    // Gives the next compile an empty database and an empty log, so that neither stored names nor
    // messages carry over. The temporary folder is left alone, and files written earlier in a test
    // can still be used.
    void fresh()
    {
        database = nullptr;
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
        log.messages.clear();
    }
};

TEST_F(ConsoleStatementsTest, TevStagesKeepTheirSettings)
{
    // A state set without an index goes to index 0, while [ 1 ] picks the index explicitly. The
    // second statement uses the underscore spelling, which has to be accepted like the hyphenated
    // one.
    ASSERT_EQ(compile("wii-tev s { set StateTevColorInA = TevColorC0 set StateTevOp [ 1 ] = TevSub\n"
                      "  set StateAlphaWrite = true }\n"
                      "wii_indirecttev i { set StateAlphaWrite = 1 }\n"),
              ZUtils::kSuccess)
        << messages();
    auto stage = object<ZRender::WiiShaderTevStage>("s");
    ASSERT_TRUE(stage);
    // Starts at -1, which no check below expects, so a getState that left it untouched would be
    // noticed.
    int32_t value = -1;
    EXPECT_EQ(stage->getState(kStateTevColorInA, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(stage->getState(kStateTevOp, 1, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 1);
    bool on = false;
    // The same state is given as true in one stage and as 1 in the other. Each is read back in the
    // type it was written in, here as a boolean and further down as an integer.
    EXPECT_EQ(stage->getState(kStateAlphaWrite, 0, on), ZUtils::kSuccess);
    EXPECT_TRUE(on);
    auto indirect = object<ZRender::WiiShaderIndirectTevStage>("i");
    ASSERT_TRUE(indirect);
    EXPECT_EQ(indirect->getState(kStateAlphaWrite, 0, value), ZUtils::kSuccess);
    EXPECT_EQ(value, 1);

    // A minimal build still parses the statement and succeeds, but stores no stage.
    fresh();
    ASSERT_EQ(compile("wii-tev m { set StateTevOp = 1 }", ZRender::kMinimalBuild), ZUtils::kSuccess);
    EXPECT_FALSE(object<ZRender::WiiShaderTevStage>("m"));
}

// The states entry and the stage list each add to the same program, which is stored under the
// shader class's name.
TEST_F(ConsoleStatementsTest, ProgramEntriesShareOneProgram)
{
    // The stage list takes a name bare or quoted, and mixes plain and indirect stages. The texture
    // count is set twice, first as an integer and then as a float.
    ASSERT_EQ(compile("profile p\nwii-tev a { } wii-indirecttev b { }\n"
                      "shader-class c { shader-class-type t\n"
                      "  wii-program-states { set StateProgramTevColor [ 1 ] = Vec4b (1, 2, 3, 260)\n"
                      "    set StateProgramNumTexGens = 2 set StateProgramNumTexGens = 2.0 sampler \"s\" = brandNew }\n"
                      "  wii_tev_stages { a \"b\" } }\n"),
              ZUtils::kSuccess)
        << messages();
    auto program = object<ZRender::WiiShaderProgram>("c");
    ASSERT_TRUE(program);
    // Stages keep the order of the list: a at 0, b at 1.
    ASSERT_EQ(program->getTevStageCount(), 2u);
    ZUtils::Ptr<ZRender::WiiShaderTevStage> stage;
    program->getTevStage(0, stage.put());
    EXPECT_EQ(stage.get(), object<ZRender::WiiShaderTevStage>("a").get());
    stage = nullptr;
    program->getTevStage(1, stage.put());
    // The indirect stage is cast so that both sides are pointers of one type and can be compared
    // for identity.
    EXPECT_EQ(stage.get(),
              static_cast<ZRender::WiiShaderTevStage*>(object<ZRender::WiiShaderIndirectTevStage>("b").get()));
    ZDraw::Vec4b color{};
    EXPECT_EQ(program->getState(kStateProgramTevColor, 1, color), ZUtils::kSuccess);
    EXPECT_EQ(color.x, 1);
    // 260 doesn't fit in a byte component and wraps: 260 - 256 = 4.
    EXPECT_EQ(color.w, 4);
    int32_t count = 0;
    float scaled = 0;
    // After being set as 2 and as 2.0, the state must answer both an integer and a float read; the
    // later setting doesn't hide the earlier one.
    EXPECT_EQ(program->getState(kStateProgramNumTexGens, 0, count), ZUtils::kSuccess);
    EXPECT_EQ(program->getState(kStateProgramNumTexGens, 0, scaled), ZUtils::kSuccess);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(scaled, 2.0f);
}

TEST_F(ConsoleStatementsTest, Errors)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"wii-tev s { set StateTevOp = 1.5 }", "Syntax error near '1.500000'"},
        {"wii-tev s { StateTevOp = 1 }", "Syntax error near 'StateTevOp'"},
        {"wii-tev s { set StateTevOp = NoSuchConstant }", "Named constant 'NoSuchConstant' not found"},
        {"profile p shader-class c { shader-class-type t null wii-tev-stages { } }",
         "Multiple shader declaration detected"},
        {"profile p shader-class c { shader-class-type t wii-tev-stages { missing } }", "Object missing not found"},
        {"profile p shader-class c { shader-class-type t wii-tev-stages { a", "Syntax error near end-of-file"},
        {"wii-texture t { minFilter WrapRepeat }", "Syntax error near 'WrapRepeat'"},
        {"wii-render-texture t { extent-scaled 1 }", "Unexpected token '1', expected '0.000000'\n"},
        {"wii-render-texture t { extent-scaled 0.5 high2Pow large-square extent-scaled 0.5 low2Pow }",
         "Conflicting scale options"},
        {"wii-tev t { } wii-texture t { }", "An object called 't' already exists"},
    };
    for (const auto& c : cases) {
        fresh();
        EXPECT_EQ(compile(c.text), ZUtils::resultCode(0x80000003)) << c.text;
        EXPECT_EQ(messages(), uriOf("main.profile") + ":1: " + c.message + "\n") << c.text;
    }
}

TEST_F(ConsoleStatementsTest, Textures)
{
    // The content is plain text, so a successful compile shows that the statement doesn't need a
    // readable image.
    write("grass.png", "not really an image");
    ASSERT_EQ(compile("wii_texture plain { clip \"grass.png\" }\n"
                      "wii-texture tuned { wrap WrapClampToEdge WrapRepeat minFilter FilterNearest\n"
                      "  border-color Vec4f (1, 0, 0, 1) }\n"),
              ZUtils::kSuccess)
        << messages();
    auto plain = object<ZRender::MipMapTexture>("plain");
    ASSERT_TRUE(plain);
    // With only a clip given, the texture has that one level, and the wrap and filter values below
    // are the defaults.
    EXPECT_EQ(plain->getLevelCount(), 1u);
    uint32_t x = 0, y = 0, minification = 0, magnification = 0;
    plain->getWrap(x, y);
    plain->getFilter(minification, magnification);
    EXPECT_EQ(x, 2u);
    EXPECT_EQ(y, 2u);
    EXPECT_EQ(minification, 5u);
    EXPECT_EQ(magnification, 1u);
    ZUtils::Ptr<ZIO::MediaObject> level;
    plain->getLevel(0, level.put());
    // The level is the very clip stored under the file's name, not a copy of it.
    EXPECT_EQ(level.get(), static_cast<ZIO::MediaObject*>(object<ZStore::Clip>("grass.png").get()));
    auto tuned = object<ZRender::MipMapTexture>("tuned");
    ASSERT_TRUE(tuned);
    // x and minification still hold 2 and 5 from the plain texture, so the zeros expected next can
    // only come from these calls.
    tuned->getWrap(x, y);
    tuned->getFilter(minification, magnification);
    EXPECT_EQ(x, 0u);
    EXPECT_EQ(minification, 0u);
    ZDraw::Vec4f border;
    tuned->getBorderColor(border);
    EXPECT_EQ(border.x, 1.0f);

    // A minimal build reads the statements and keeps nothing.
    fresh();
    // The stray equals signs around Vec4f and the many options are there to show that the whole
    // grammar is read even when nothing is stored.
    ASSERT_EQ(compile("wii-texture t { clip \"grass.png\" }\n"
                      "wii-render-texture r { border-color = Vec4f = (0, 0, 0, 1) extent 256 128\n"
                      "  extent-scaled 0.5 high2Pow large-square levels 2 wrap WrapRepeat WrapRepeat\n"
                      "  format CPixelFormatRGBA8 buffer-component ComponentRGB }\n",
                      ZRender::kMinimalBuild),
              ZUtils::kSuccess)
        << messages();
    EXPECT_FALSE(object<ZRender::MipMapTexture>("t"));
    EXPECT_FALSE(object<ZRender::RenderTexture>("r"));
}

} // namespace
