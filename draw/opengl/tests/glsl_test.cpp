// GLSL programs: compile and link failures logged as GL words them, uniforms bound to
// device states and user states by name, attributes to vertex components by usage
// name, sampler uniforms to sampler entries, and programs drawing through the
// programmable shader (as many instances as the InstanceCount state asks).
#include "zdrawopengltest/OpenGLTestSupport.h"

#include <cstring>

#include "OGLGLSLProgram.h"
#include "OGLSampler.h"
#include "zdraw/GLSLProgram.h"
#include "zdraw/TextureArrays.h"
#include "zio/URIManager.h"
#include "ztest/LogRecorder.h"
#include "ztest/TestSupport.h"
#include "zutils/Symbol.h"

namespace OpenGLTest {
namespace {

using namespace ZDraw;

// The tests below share these helpers, with the device and the GL entry points coming from the
// base class. The helpers return values, so they check with EXPECT, which records a failure and
// goes on; googletest's ASSERT macros need a function returning void. A test therefore has to
// check the returned pointer itself before using it.
class GLSLProgramTest : public OpenGLDeviceTest {
protected:
    // Builds a program of one vertex and one fragment stage and links it. Null comes back only
    // when the program object could not be made: after a failed compile or link the failures are
    // recorded and the unusable program is still returned. Tests that expect such failures
    // therefore go through createShader and the add calls themselves.
    ZUtils::Ptr<GLSLProgram> makeProgram(const char* vertex, const char* fragment)
    {
        ZUtils::Ptr<GLSLProgram> program;
        EXPECT_EQ(device->createShader(kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
        if (!program)
            return nullptr;
        EXPECT_EQ(program->addVertexShader(vertex, 0, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(program->addFragmentShader(fragment, 0, nullptr), ZUtils::kSuccess);
        EXPECT_EQ(program->link(), ZUtils::kSuccess);
        return program;
    }

    // Opens the device's own view of a program: its tracked states, attributes, sampler entries
    // and GL name. The cast is unchecked, so it holds only for programs this device's createShader
    // made, and the reference lasts no longer than the caller's pointer to the program.
    static OGLGLSLProgram& concrete(GLSLProgram* program) { return *static_cast<OGLGLSLProgram*>(program); }

    // The whole window as two triangles in clip space, with a second component of
    // four floats per vertex when `usage` names one.
    ZUtils::Ptr<Model> makeQuad(uint32_t usage = ~0u, uint32_t usageIndex = 0, Vec4f value = Vec4f(0, 0, 0, 0),
                                uint32_t type = kFieldVec4f)
    {
        // The default usage of ~0u means no second component; the other arguments are then ignored
        // and the vertices carry positions alone.
        ZUtils::Ptr<VertexArray> array;
        EXPECT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
        array->setComponent(kFieldVec3f, kSemanticPosition, 0);
        if (usage != ~0u)
            array->setComponent(type, usage, usageIndex);
        EXPECT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
        // Both triangles run clockwise with y up, which the device takes as front facing by
        // default. The quad so survives a plain drawModel with culling on, not just the draws by
        // shaders that switch culling off.
        const float corners[6][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
        uint32_t stride = 0;
        // The lock writes the distance in bytes between two vertices into stride. The components
        // are interleaved, so that distance grows when a second one is there; hence the byte
        // pointer and the explicit step, in place of indexing by the size of a position.
        auto* position = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
        for (uint32_t i = 0; i < 6; ++i)
            std::memcpy(position + i * stride, corners[i], sizeof corners[i]);
        array->unlock(kSemanticPosition, 0);
        if (usage != ~0u) {
            auto* extra = static_cast<uint8_t*>(array->lock(usage, usageIndex, 0, 0, kLockWrite, stride));
            // Copies as many bytes of the value as the type has: a kFieldFloat takes x alone, a
            // kFieldVec2f x and y, a kFieldVec4f all 16 bytes. The type must be made of floats and
            // be no larger than four of them, or the copy would reinterpret the value or read past
            // it.
            for (uint32_t i = 0; i < 6; ++i)
                std::memcpy(extra + i * stride, &value.x, fieldSize(type));
            array->unlock(usage, usageIndex);
        }
        return makeModel(array.get(), kPrimitiveTriangles);
    }

    // Wraps a program for drawing, with culling off as a state of the shader and not of the
    // device, so that triangles of either winding show. Some tests pass a program held only by a
    // temporary pointer, so they count on the shader keeping its own reference to it.
    ZUtils::Ptr<ProgrammableShader> makeShader(GLSLProgram* program)
    {
        ZUtils::Ptr<ProgrammableShader> shader;
        EXPECT_EQ(device->createShader(ProgrammableShader::kIID, shader.putVoid()), ZUtils::kSuccess);
        if (shader) {
            shader->setState(StateCullBackFacing, 0, false);
            EXPECT_EQ(shader->setProgram(program), ZUtils::kSuccess);
        }
        return shader;
    }
};

// Passes positions through without a matrix, so the clip-space quad fills the window whatever the
// device's matrices are. It suits the tests in which the fragment stage or the point size is what
// matters.
const char* const kPlainVertex = "void main() { gl_Position = gl_Vertex; }\n";

// The driver's wording differs from one GL to another, so no text is written down here. The same
// source is first compiled by direct GL calls, and the log that gives is what the device has to
// report.
TEST_F(GLSLProgramTest, CompileAndLinkFailuresAreLoggedAsGLWordsThem)
{
    const char* broken = "void main() { gl_FragColor = notDeclaredAnywhere; }\n";
    // What GL says of the same text (the device puts the stage's definition first and
    // numbers the source's lines from 1 again).
    std::string full = "#define FRAGMENT\n#line 0\n";
    full.append(broken, std::strlen(broken));
    GLhandleARB shader = gl.glCreateShaderObjectARB(GL_FRAGMENT_SHADER_ARB);
    const GLcharARB* text = full.c_str();
    gl.glShaderSourceARB(shader, 1, &text, nullptr);
    gl.glCompileShaderARB(shader);
    char words[2048] = {};
    GLsizei length = 0;
    gl.glGetInfoLogARB(shader, sizeof words, &length, words);
    gl.glDeleteObjectARB(shader);
    // With an empty log the message expected below would shrink to its fixed prefix, and the
    // comparison would no longer say anything about GL's words.
    ASSERT_GT(length, 0);

    ZUtils::Ptr<GLSLProgram> program;
    ASSERT_EQ(device->createShader(kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
    ZTest::LogRecorder log;
    EXPECT_EQ(program->addFragmentShader(broken, 0, nullptr), ZUtils::kFailure);
    EXPECT_EQ(log.count(std::string("fragment shader compile failed: ") + words), 1u) << log.matching("compile");

    // Compiled alone, a call of a function nobody defines fails only at link.
    const char* unresolved = "void helper(); void main() { helper(); gl_Position = gl_Vertex; }\n";
    // The same program object goes on after its fragment stage was refused. One stage has now
    // compiled, so the failure to link comes from GL finding no body for helper, and not from the
    // program being empty.
    ASSERT_EQ(program->addVertexShader(unresolved, 0, nullptr), ZUtils::kSuccess);
    EXPECT_EQ(program->link(), ZUtils::kFailure);
    EXPECT_EQ(log.count("shader program link failed: "), 1u);
    EXPECT_NE(log.matching("shader program link failed: ").find("draw|"), std::string::npos);
}

// GL itself links an empty program; the device does not call that a program.
TEST_F(GLSLProgramTest, AProgramWhoseEveryStageFailedDoesNotLink)
{
    const char* brokenVertex = "void main() { gl_Position = notDeclared; }\n";
    const char* brokenFragment = "void main() { gl_FragColor = notDeclaredEither; }\n";
    // Three ways to reach link with no compiled stage: nothing was added, both stages were
    // refused, or the one that was added was refused. The add calls run only where the case asks
    // for them, and each must report its own failure before link is tried.
    struct Case {
        const char* name;
        bool addVertex;
        bool addFragment;
    };
    for (const Case& c : {Case{"nothing added", false, false}, Case{"both stages failed", true, true},
                          Case{"the one stage failed", false, true}}) {
        ZUtils::Ptr<GLSLProgram> program;
        ASSERT_EQ(device->createShader(kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
        ZTest::LogRecorder log;
        if (c.addVertex) {
            EXPECT_EQ(program->addVertexShader(brokenVertex, 0, nullptr), ZUtils::kFailure) << c.name;
        }
        if (c.addFragment) {
            EXPECT_EQ(program->addFragmentShader(brokenFragment, 0, nullptr), ZUtils::kFailure) << c.name;
        }
        EXPECT_EQ(program->link(), ZUtils::kFailure) << c.name;
        EXPECT_EQ(log.count("shader program link failed: "), 1u) << c.name;
        // A refused link leaves the program without a GL name. Zero is also GL's name for no
        // program, so nothing could be drawn with it by mistake.
        EXPECT_EQ(concrete(program.get()).glProgram(), 0u) << c.name;
    }
}

TEST_F(GLSLProgramTest, UniformsAndAttributesAreBoundByTheirNames)
{
    // Each declaration takes a different way through the binding: a plain matrix state, one whose
    // suffix _2 is its index, a matrix state declared as vec4, an unknown State name, an array
    // without the State prefix, and a mat3. Of the attributes, Texture1 and Tex0 are two spellings
    // of one usage and Weights is no usage. All of them enter the colour sum, because GL may drop
    // unused variables when linking, and a dropped one would be neither bound nor reported.
    const char* vertex = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                         "uniform mat4 StateTextureMatrix_2;\n"
                         "uniform vec4 StateProjectionMatrix;\n"
                         "uniform float StateNoSuchState;\n"
                         "uniform vec4 myColours[4];\n"
                         "uniform mat3 StateWorldMatrix;\n"
                         "attribute vec4 Texture1;\n"
                         "attribute vec4 Tex0;\n"
                         "attribute vec4 Weights;\n"
                         "varying vec4 colour;\n"
                         "void main() {\n"
                         "    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;\n"
                         "    colour = myColours[0] + myColours[1] + myColours[2] + myColours[3]\n"
                         "           + StateTextureMatrix_2[0] + StateProjectionMatrix + vec4(StateNoSuchState)\n"
                         "           + vec4(StateWorldMatrix[0], 0.0) + Texture1 + Tex0 + Weights;\n"
                         "}\n";
    const char* fragment = "varying vec4 colour; void main() { gl_FragColor = colour; }\n";
    // The recorder has to exist before the program is made, since the names are resolved while it
    // is built. The three names that cannot be bound are only logged: makeProgram still expects
    // the link to succeed.
    ZTest::LogRecorder log;
    ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment);
    ASSERT_TRUE(program);
    EXPECT_EQ(log.count("Unsupported uniform variable type for 'StateProjectionMatrix'"), 1u);
    EXPECT_EQ(log.count("Unknown state name StateNoSuchState"), 1u);
    EXPECT_EQ(log.count("Unrecognised attribute Weights"), 1u);

    // Looks for an entry that agrees in state, index and type together. A mat3 and a mat4 are both
    // listed as kStateMatrix, so the type does not tell the two sizes apart.
    auto tracks = [&](uint32_t id, uint32_t index, uint32_t type) {
        for (const OGLGLSLProgram::Tracked& t : concrete(program.get()).tracked())
            if (t.id == id && t.index == index && t.type == type)
                return true;
        return false;
    };
    EXPECT_TRUE(tracks(StateWorldViewProjectionMatrix, 0, kStateMatrix));
    EXPECT_TRUE(tracks(StateTextureMatrix, 2, kStateMatrix));
    EXPECT_TRUE(tracks(StateWorldMatrix, 0, kStateMatrix));
    // The uniform of this name was declared vec4, so besides being logged it must not be followed
    // as a matrix.
    EXPECT_FALSE(tracks(StateProjectionMatrix, 0, kStateMatrix));
    // A uniform whose name does not begin with State becomes a user state under its interned name,
    // with one index for each array element: myColours[4] gives indices 0 to 3, all of type
    // kStateVec4f.
    const uint32_t colours = ZUtils::internSymbol("myColours");
    for (uint32_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(tracks(colours, i, kStateVec4f)) << i;
        uint32_t type = 0;
        const char* text = nullptr;
        EXPECT_EQ(device->getUserStateInfo(colours, i, type, text), ZUtils::kSuccess) << i;
        EXPECT_EQ(type, uint32_t(kStateVec4f));
    }

    std::vector<std::array<uint32_t, 2>> attributes;
    for (const OGLGLSLProgram::Attribute& a : concrete(program.get()).attributes())
        attributes.push_back({a.usage, a.usageIndex});
    // GL lists active attributes in an order of its own, so the pairs are sorted by usage and then
    // by index before they are compared. Position 0 stands for the built-in gl_Vertex, and Weights
    // must be missing.
    std::sort(attributes.begin(), attributes.end());
    const std::vector<std::array<uint32_t, 2>> expected = {
        {kSemanticPosition, 0}, {kSemanticTexture, 0}, {kSemanticTexture, 1}};
    EXPECT_EQ(attributes, expected);

    // The user states the program declared go with it.
    program = nullptr;
    uint32_t type = 0;
    const char* text = nullptr;
    // The assignment above dropped the test's one pointer to the program. The user state can no
    // longer be found by the same id that answered a moment ago, so its declaration does not
    // outlive the program.
    EXPECT_TRUE(ZUtils::failed(device->getUserStateInfo(colours, 0, type, text)));
}

TEST_F(GLSLProgramTest, EachBindUploadsTheStatesItFollows)
{
    const char* vertex = "uniform mat3 StateWorldMatrix;\n"
                         "uniform vec4 tint[3];\n"
                         "varying vec4 colour;\n"
                         "void main() {\n"
                         "    gl_Position = gl_Vertex;\n"
                         "    colour = vec4(StateWorldMatrix[1], 1.0) + tint[0] + tint[1] + tint[2];\n"
                         "}\n";
    const char* fragment = "varying vec4 colour; void main() { gl_FragColor = colour; }\n";
    ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment);
    ASSERT_TRUE(program);
    // All sixteen numbers differ, so a transposed matrix or a wrongly chosen row or column would
    // show in the values read back.
    Matrix4f world(Vec4f(1, 2, 3, 4), Vec4f(5, 6, 7, 8), Vec4f(9, 10, 11, 12), Vec4f(13, 14, 15, 16));
    // The states are set after the program was linked, so the values can reach GL only through the
    // bind further down. Of the array tint just the last element is set, which checks that an
    // element's index finds its own location.
    ASSERT_EQ(device->setState(StateWorldMatrix, 0, world), ZUtils::kSuccess);
    ASSERT_EQ(device->setState(ZUtils::internSymbol("tint"), 2, Vec4f(0.25f, 0.5f, 0.75f, 1.0f)), ZUtils::kSuccess);

    OGLGLSLProgram& own = concrete(program.get());
    // Binds by hand, without a shader or a draw, so that what is read back below is the work of
    // the bind alone.
    own.bind(nullptr);
    auto getUniform = reinterpret_cast<PFNGLGETUNIFORMFVARBPROC>(device->getProcAddress("glGetUniformfvARB"));
    ASSERT_NE(getUniform, nullptr);
    float matrix[9] = {};
    // GL returns a mat3 column by column as nine floats. The first three must be 1, 2, 3, the
    // start of the state's first vector: its vectors become GL's columns without a transposition,
    // and the fourth number of each (4, 8, 12) is left out together with the whole last vector.
    getUniform(own.glProgram(), gl.glGetUniformLocationARB(own.glProgram(), "StateWorldMatrix"), matrix);
    // The upper-left 3 x 3 of the 4 x 4 state.
    const float upperLeft[9] = {1, 2, 3, 5, 6, 7, 9, 10, 11};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(matrix[i], upperLeft[i]) << i;
    float tint[4] = {};
    getUniform(own.glProgram(), gl.glGetUniformLocationARB(own.glProgram(), "tint[2]"), tint);
    // These values are exact in binary, so they can be compared for equality after the trip
    // through GL.
    EXPECT_EQ(tint[0], 0.25f);
    EXPECT_EQ(tint[3], 1.0f);
    own.unbind(nullptr);
}

TEST_F(GLSLProgramTest, AProgramDrawsWithItsStatesAndAttributes)
{
    // Color1 names the second colour set, matching the usage index 1 that makeQuad gets below. The
    // tint sits in the fragment stage, so user states are covered there as well.
    const char* vertex = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                         "attribute vec4 Color1;\n"
                         "varying vec4 colour;\n"
                         "void main() {\n"
                         "    gl_Position = StateWorldViewProjectionMatrix * gl_Vertex;\n"
                         "    colour = Color1;\n"
                         "}\n";
    const char* fragment = "uniform vec4 tint; varying vec4 colour;\n"
                           "void main() { gl_FragColor = colour * tint; }\n";
    ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment);
    ASSERT_TRUE(program);
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    // The quad shrunk to the middle half of the window's width.
    Matrix4f half = Matrix4f::identity;
    // Scales x by one half: clip space from -0.5 to 0.5, which is columns 16 to 47 of a window 64
    // pixels wide.
    half[0].x = 0.5f;
    device->setState(StateWorldMatrix, 0, half);
    device->setState(ZUtils::internSymbol("tint"), 0, Vec4f(1.0f, 0.5f, 1.0f, 1.0f));
    clear(Vec4f(0, 0, 0, 1));
    ZUtils::Ptr<Model> quad = makeQuad(kSemanticColor, 1, Vec4f(0.0f, 1.0f, 1.0f, 1.0f));
    ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    Frame frame = readFrame();
    // The vertex colour (0, 1, 1) times the tint (1, 0.5, 1) gives (0, 0.5, 1), stored as 0, 128,
    // 255. The attribute and the uniform both have to arrive for this to come out.
    EXPECT_EQ(frame.at(kWidth / 2, kHeight / 2), (Rgba{0, 128, 255, 255}));
    // Columns 2 and 61 lie outside the shrunk quad and must keep the black of the clear. Had the
    // matrix been lost, the quad would cover them too.
    EXPECT_EQ(frame.at(2, kHeight / 2), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(frame.at(kWidth - 3, kHeight / 2), (Rgba{0, 0, 0, 255}));
}

// A program that reads blend weights and indices skins the vertices itself: the
// array reaches it as it is, with its weights, not skinned on the processor by the
// palette (which here would carry the quad out of the window).
TEST_F(GLSLProgramTest, AProgramReadingBlendWeightsGetsTheArrayUnskinned)
{
    // The indices are multiplied by zero so that the attribute is part of the expression without
    // changing the colour, which is then the plain weights.
    const char* vertex = "attribute vec4 BlendWeight;\n"
                         "attribute vec4 BlendIndices;\n"
                         "varying vec4 colour;\n"
                         "void main() { gl_Position = gl_Vertex; colour = BlendWeight + BlendIndices * 0.0; }\n";
    const char* fragment = "varying vec4 colour; void main() { gl_FragColor = colour; }\n";
    ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment);
    ASSERT_TRUE(program);
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    array->setComponent(kFieldVec3f, kSemanticPosition, 0);
    array->setComponent(kFieldVec4f, kSemanticBlendWeight, 0);
    array->setComponent(kFieldVec4b, kSemanticBlendIndices, 0);
    ASSERT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
    const float corners[6][3] = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {1, -1, 0}};
    const float weights[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    // One variable serves all three locks below. The components lie interleaved in one vertex of
    // 12 + 16 + 4 = 32 bytes, so the distance from vertex to vertex is the same for each of them.
    uint32_t stride = 0;
    auto* position = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
    auto* weight = static_cast<uint8_t*>(array->lock(kSemanticBlendWeight, 0, 0, 0, kLockWrite, stride));
    auto* index = static_cast<uint8_t*>(array->lock(kSemanticBlendIndices, 0, 0, 0, kLockWrite, stride));
    ASSERT_TRUE(position && weight && index);
    for (uint32_t i = 0; i < 6; ++i) {
        std::memcpy(position + i * stride, corners[i], sizeof corners[i]);
        std::memcpy(weight + i * stride, weights, sizeof weights);
        // All four indices name palette entry 0, the one matrix set below.
        std::memset(index + i * stride, 0, 4);
    }
    array->unlock(kSemanticBlendIndices, 0);
    array->unlock(kSemanticBlendWeight, 0);
    array->unlock(kSemanticPosition, 0);
    Matrix4f away = Matrix4f::identity;
    // Moves x by 5, so a quad skinned by the palette would span 4 to 6 in clip space, wholly
    // outside the window, and the middle pixel would stay black.
    away[3] = Vec4f(5.0f, 0.0f, 0.0f, 1.0f);
    device->setState(StatePaletteMatrixCount, 0, int32_t(1));
    device->setState(StatePaletteMatrix, 0, away);
    clear(Vec4f(0, 0, 0, 1));
    ZUtils::Ptr<Model> quad = makeModel(array.get(), kPrimitiveTriangles);
    ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
    const Rgba middle = readFrame().at(kWidth / 2, kHeight / 2);
    // The weights come out as the colour: 0.25, 0.5 and 0.75 of 255 are 63.75, 127.5 and 191.25,
    // compared within one step because rounding may go either way.
    EXPECT_NEAR(middle[0], 64, 1);
    EXPECT_NEAR(middle[1], 128, 1);
    EXPECT_NEAR(middle[2], 191, 1);
}

// The program stays bound from one of its draws to the next; a plain draw of the
// device between them runs no program (fixed function, the diffuse colour), and the
// program's next draw binds it again.
TEST_F(GLSLProgramTest, APlainDrawBetweenAProgramsDrawsRunsNoProgram)
{
    const char* vertex = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                         "void main() { gl_Position = StateWorldViewProjectionMatrix * gl_Vertex; }\n";
    const char* fragment = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
    ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment);
    ASSERT_TRUE(program);
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    // The quad has no colour component, so the plain draw takes the green diffuse colour while the
    // program writes red. The colour of a single pixel then tells which of the two drew it.
    ZUtils::Ptr<Model> quad = makeQuad();
    device->setState(StateDiffuseColor, 0, Vec4f(0, 1, 0, 1));
    clear(Vec4f(0, 0, 0, 1));
    // The order covers the first bind, a draw with the program still bound, the plain draw that
    // has to do without it, and the return to the program. Each draw covers the whole window, so
    // the frame is cleared just once.
    for (const bool plain : {false, false, true, false}) {
        if (plain)
            ASSERT_EQ(device->drawModel(quad.get()), ZUtils::kSuccess);
        else
            ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
        EXPECT_EQ(readFrame().at(kWidth / 2, kHeight / 2), plain ? (Rgba{0, 255, 0, 255}) : (Rgba{255, 0, 0, 255}));
    }
}

// A program that reads GL's own matrices (by a built-in name, through ftransform, or
// with no vertex stage at all, GL transforming the vertices) draws where the device's
// matrices place the quad, also when the draw before it was by a program that reads
// them only from its uniforms and so left them unloaded.
TEST_F(GLSLProgramTest, AProgramReadingGLsMatricesGetsTheOnesAProgramBeforeLeftUnloaded)
{
    const char* red = "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";
    // The null entry stands for a program with no vertex stage; the loop then skips
    // addVertexShader and links the fragment stage alone.
    const char* const readers[] = {
        "void main() { gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex; }\n",
        "void main() { gl_Position = ftransform(); }\n",
        "void main() { gl_Position = gl_ProjectionMatrix * (gl_ModelViewMatrix * gl_Vertex); }\n",
        nullptr,
    };
    const char* uniformsOnly = "uniform mat4 StateWorldViewProjectionMatrix;\n"
                               "void main() { gl_Position = StateWorldViewProjectionMatrix * gl_Vertex; }\n";
    // The program that reads no built-in matrix. It draws first in each round, so that the reader
    // after it meets whatever GL's own matrices were left at.
    ZUtils::Ptr<ProgrammableShader> before = makeShader(makeProgram(uniformsOnly, red).get());
    ZUtils::Ptr<Model> quad = makeQuad();
    Matrix4f half = Matrix4f::identity;
    half[0].x = 0.5f;
    for (const char* vertex : readers) {
        SCOPED_TRACE(vertex ? vertex : "no vertex stage");
        ZUtils::Ptr<GLSLProgram> reader;
        ASSERT_EQ(device->createShader(kGLSLProgramClass, reader.putVoid()), ZUtils::kSuccess);
        if (vertex) {
            ASSERT_EQ(reader->addVertexShader(vertex, 0, nullptr), ZUtils::kSuccess);
        }
        ASSERT_EQ(reader->addFragmentShader(red, 0, nullptr), ZUtils::kSuccess);
        ASSERT_EQ(reader->link(), ZUtils::kSuccess);
        ZUtils::Ptr<ProgrammableShader> shader = makeShader(reader.get());
        // A new world matrix for each reader, drawn first by the program that does not
        // read GL's matrices.
        half[3].x += 0.125f;
        // The shift grows from 0.125 to 0.5 over the four rounds, so matrices kept from an earlier
        // round would put the quad in a visibly different place.
        device->setState(StateWorldMatrix, 0, half);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(before->renderModel(quad.get(), 0), ZUtils::kSuccess);
        // The frame drawn through the uniform is the reference for the reader, which must match it
        // without a single differing pixel.
        const Frame expected = readFrame();
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
        const Frame got = readFrame();
        EXPECT_EQ(countDifferences(got, expected, 0), 0u);
        // Two empty frames would match as well, so these pixels prove that something was drawn in
        // the right place. The quad spans columns 20 to 51 in the first round and 32 to 63 in the
        // last: column 2 is outside and column 38 inside in each round.
        EXPECT_EQ(got.at(2, kHeight / 2), (Rgba{0, 0, 0, 255}));
        EXPECT_EQ(got.at(kWidth / 2 + 6, kHeight / 2), (Rgba{255, 0, 0, 255}));
    }
}

// A program drawing a multi-stream array reads each stream's fields by the usage
// names they are mapped to: the second stream's position and normal as "Position1" and
// "Normal1", while the built-in normal stays the first stream's.
TEST_F(GLSLProgramTest, AProgramReadsAStreamsFieldByItsName)
{
    // The left half of the window as two triangles, facing +z.
    const float corners[6][3] = {{-1, -1, 0}, {-1, 1, 0}, {0, 1, 0}, {-1, -1, 0}, {0, 1, 0}, {0, -1, 0}};
    // Builds one stream. The w of the position argument scales the corners and x, y, z shift them,
    // so w = 1 keeps the shape, and w = 0 gives all six vertices the same value, which the shader
    // can then add as an offset.
    auto makeArray = [&](const Vec4f& position, const Vec4f& normal) {
        ZUtils::Ptr<VertexArray> array;
        EXPECT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
        array->setComponent(kFieldVec3f, kSemanticPosition, 0);
        array->setComponent(kFieldVec3f, kSemanticNormal, 0);
        EXPECT_EQ(array->setVertexCount(6), ZUtils::kSuccess);
        uint32_t stride = 0;
        auto* positions = static_cast<uint8_t*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
        for (uint32_t i = 0; i < 6; ++i) {
            const float at[3] = {corners[i][0] * position.w + position.x, corners[i][1] * position.w + position.y,
                                 corners[i][2] * position.w + position.z};
            std::memcpy(positions + i * stride, at, sizeof at);
        }
        array->unlock(kSemanticPosition, 0);
        auto* normals = static_cast<uint8_t*>(array->lock(kSemanticNormal, 0, 0, 0, kLockWrite, stride));
        // Takes the first three floats of the four; the w of the normal is not stored.
        for (uint32_t i = 0; i < 6; ++i)
            std::memcpy(normals + i * stride, &normal.x, 3 * sizeof(float));
        array->unlock(kSemanticNormal, 0);
        return array;
    };
    // The second stream moves every vertex one unit to the right and says "green" in
    // its normal.
    auto base = makeArray(Vec4f(0, 0, 0, 1), Vec4f(0, 0, 1, 0));
    auto moved = makeArray(Vec4f(1, 0, 0, 0), Vec4f(0, 1, 0, 0));
    ZUtils::Ptr<MultiVertexArray> streams;
    ASSERT_EQ(device->createMultiVertexArray(kUsageStatic, streams.put()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(0, 0, base.get()), ZUtils::kSuccess);
    ASSERT_EQ(streams->setComponent(1, 0, moved.get()), ZUtils::kSuccess);
    // The slot serves both as the number of the stream and as the usage index, so stream 0
    // supplies position 0 and normal 0, and stream 1 supplies what the shader calls Position1 and
    // Normal1.
    for (uint32_t slot : {0u, 1u}) {
        ASSERT_EQ(streams->setField(kSemanticPosition, slot, slot, 0, 0), ZUtils::kSuccess);
        ASSERT_EQ(streams->setField(kSemanticNormal, slot, slot, 0, 0), ZUtils::kSuccess);
    }
    ZUtils::Ptr<Model> model;
    ASSERT_EQ(device->createModel(kUsageStatic, kPrimitiveTriangles, false, streams.get(), model.put()),
              ZUtils::kSuccess);
    ASSERT_EQ(model->allocateIndices(6, 2), ZUtils::kSuccess);

    ZUtils::Ptr<GLSLProgram> program = makeProgram("attribute vec3 Position1;\n"
                                                   "attribute vec3 Normal1;\n"
                                                   "varying vec4 colour;\n"
                                                   "void main() {\n"
                                                   "    gl_Position = vec4(gl_Vertex.xyz + Position1, 1.0);\n"
                                                   "    colour = vec4(gl_Normal.z, Normal1.y, 0.0, 1.0);\n"
                                                   "}\n",
                                                   "varying vec4 colour; void main() { gl_FragColor = colour; }\n");
    ASSERT_TRUE(program);
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    // Cleared to blue, a colour the program cannot write, since its blue output is zero. Blue
    // pixels are therefore ones the quad left alone.
    clear(Vec4f(0, 0, 1, 1));
    ASSERT_EQ(shader->renderModel(model.get(), 0), ZUtils::kSuccess);
    Frame frame = readFrame();
    writePng(frame, "glsl_stream_fields.png");
    // Position1 adds 1 to x and carries the left half over to the right. Red comes from the first
    // stream's normal z and green from the second stream's normal y, so yellow needs both; mixing
    // up the two normals would lose one of the channels.
    EXPECT_EQ(frame.at(3 * kWidth / 4, kHeight / 2), (Rgba{255, 255, 0, 255})) << "moved right, both normals read";
    EXPECT_EQ(frame.at(kWidth / 4, kHeight / 2), (Rgba{0, 0, 255, 255})) << "nothing left where the base lies";
}

// A texture coordinate of one to four floats reaches the program's built-in
// coordinate of its unit, whatever array was drawn before it.
TEST_F(GLSLProgramTest, TextureCoordinatesOfEverySizeReachTheProgram)
{
    const char* fragment = "varying vec4 colour; void main() { gl_FragColor = colour; }\n";
    // Both programs read x alone, the one part that coordinates of each size have, so one expected
    // value fits all the cases.
    ZUtils::Ptr<GLSLProgram> unit0 = makeProgram("varying vec4 colour;\n"
                                                 "void main() { gl_Position = gl_Vertex;\n"
                                                 "    colour = vec4(gl_MultiTexCoord0.x, 0.0, 0.0, 1.0); }\n",
                                                 fragment);
    ZUtils::Ptr<GLSLProgram> unit1 = makeProgram("varying vec4 colour;\n"
                                                 "void main() { gl_Position = gl_Vertex;\n"
                                                 "    colour = vec4(gl_MultiTexCoord1.x, 0.0, 0.0, 1.0); }\n",
                                                 fragment);
    ASSERT_TRUE(unit0 && unit1);
    ZUtils::Ptr<ProgrammableShader> shaders[2] = {makeShader(unit0.get()), makeShader(unit1.get())};
    // The order matters. The size changes from one draw to the next on unit 0, then the coordinate
    // moves to unit 1, and the last case comes back to unit 0, so anything the earlier array left
    // set up would show.
    struct Case {
        uint32_t type;
        uint32_t unit;
    } cases[] = {{kFieldFloat, 0}, {kFieldVec2f, 0}, {kFieldVec3f, 0}, {kFieldVec4f, 0},
                 {kFieldFloat, 1}, {kFieldVec4f, 1}, {kFieldFloat, 0}};
    for (const Case& c : cases) {
        // The x of 0.5 differs from the other parts, so reading a wrong component would give about
        // 64 instead of the 128 expected.
        ZUtils::Ptr<Model> quad = makeQuad(kSemanticTexture, c.unit, Vec4f(0.5f, 0.25f, 0.25f, 0.25f), c.type);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(shaders[c.unit]->renderModel(quad.get(), 0), ZUtils::kSuccess);
        EXPECT_NEAR(readFrame().at(kWidth / 2, kHeight / 2)[0], 128, 1)
            << fieldComponentCount(c.type) << " floats on unit " << c.unit;
    }
}

// A program that writes its points' size draws them that large; one that does not
// draws them one pixel large, also after the other was used.
TEST_F(GLSLProgramTest, PointsAreAsLargeAsTheProgramMakesThem)
{
    const char* fragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    ZUtils::Ptr<GLSLProgram> sized =
        makeProgram("void main() { gl_Position = gl_Vertex; gl_PointSize = 5.0; }\n", fragment);
    ZUtils::Ptr<GLSLProgram> plain = makeProgram(kPlainVertex, fragment);
    ASSERT_TRUE(sized && plain);
    ZUtils::Ptr<VertexArray> array;
    ASSERT_EQ(device->createVertexArray(kUsageStatic, array.put()), ZUtils::kSuccess);
    array->setComponent(kFieldVec3f, kSemanticPosition, 0);
    ASSERT_EQ(array->setVertexCount(1), ZUtils::kSuccess);
    uint32_t stride = 0;
    auto* position = static_cast<float*>(array->lock(kSemanticPosition, 0, 0, 0, kLockWrite, stride));
    ASSERT_NE(position, nullptr);
    position[0] = position[1] = position[2] = 0.0f;
    array->unlock(kSemanticPosition, 0);
    ZUtils::Ptr<Model> point = makeModel(array.get(), kPrimitivePoints);
    // A size of 5 lights a square of 5 by 5, 25 pixels, and a point without a size lights one. The
    // plain program runs before and after the sized one, and its second run shows that the
    // program's control of the size was switched off again.
    struct Case {
        GLSLProgram* program;
        int pixels;
    } cases[] = {{plain.get(), 1}, {sized.get(), 25}, {plain.get(), 1}};
    for (const Case& c : cases) {
        ZUtils::Ptr<ProgrammableShader> shader = makeShader(c.program);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(shader->renderModel(point.get(), 0), ZUtils::kSuccess);
        const Frame frame = readFrame();
        int lit = 0;
        // Counts the lit pixels by their green, since the clear is black and both programs write
        // pure green.
        for (const Rgba& pixel : frame.pixels)
            lit += pixel[1] != 0;
        EXPECT_EQ(lit, c.pixels) << (c.program == sized.get() ? "sized" : "plain");
    }
}

TEST_F(GLSLProgramTest, TheInstanceCountDrawsTheModelThatManyTimes)
{
    // Each instance moves the quad, shrunk to an eighth of the width at the left edge,
    // a quarter of the window to the right.
    const char* vertex = "#extension GL_ARB_draw_instanced : require\n"
                         "void main() {\n"
                         "    gl_Position = vec4(gl_Vertex.x * 0.125 - 0.875 + 0.5 * float(gl_InstanceIDARB),\n"
                         "                       gl_Vertex.yzw);\n"
                         "}\n";
    const char* fragment = "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    // Started before the program is built, so that a complaint about the built-in instance number,
    // made while attributes are bound, would be caught.
    ZTest::LogRecorder log;
    ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment);
    ASSERT_TRUE(program);
    // The GL counts the instances out itself: no stream of the model is missing.
    EXPECT_EQ(log.matching("attribute"), "");
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    ZUtils::Ptr<Model> quad = makeQuad();
    // A count of 0 still draws the model once. With 3 instances the strips are centred at -0.875,
    // -0.375 and 0.125 in clip space, and the fourth place has to stay black.
    struct Case {
        int32_t instances;
        int drawnStrips;
    } cases[] = {{1, 1}, {3, 3}, {0, 1}};
    for (const Case& c : cases) {
        device->setState(StateInstanceCount, 0, c.instances);
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(shader->renderModel(quad.get(), 0), ZUtils::kSuccess);
        const Frame frame = readFrame();
        // The strips' middles lie 4, 20, 36 and 52 pixels from the left.
        for (int strip = 0; strip < 4; ++strip)
            EXPECT_EQ(frame.at(4 + 16 * strip, kHeight / 2)[1], strip < c.drawnStrips ? 255 : 0)
                << c.instances << " instances, strip " << strip;
    }
    device->setState(StateInstanceCount, 0, int32_t{1});
}

TEST_F(GLSLProgramTest, SamplerUniformsReadTheirEntriesOnUnitsInOrder)
{
    const char* fragment = "uniform sampler2D first; uniform sampler2D second;\n"
                           "void main() { gl_FragColor = texture2D(first, vec2(0.5)) + texture2D(second, "
                           "vec2(0.5)); }\n";
    ZUtils::Ptr<GLSLProgram> program = makeProgram(kPlainVertex, fragment);
    ASSERT_TRUE(program);
    OGLGLSLProgram& own = concrete(program.get());
    ASSERT_EQ(own.samplerEntries().size(), 2u);
    // GL may list the two samplers in either order, so the test finds out which entry belongs to
    // "first" and takes the other one for "second".
    const uint32_t firstUnit = own.samplerEntries()[0].id == ZUtils::internSymbol("first") ? 0 : 1;
    EXPECT_EQ(own.samplerEntries()[1 - firstUnit].id, ZUtils::internSymbol("second"));

    // Entries by the uniforms' names: red plus green.
    device->setSampler(ZUtils::internSymbol("first"), 0, solidSampler({255, 0, 0, 255}).get());
    device->setSampler(ZUtils::internSymbol("second"), 0, solidSampler({0, 255, 0, 255}).get());
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(makeQuad().get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(10, 10), (Rgba{255, 255, 0, 255}));

    // A uniform bound again keeps its unit and reads the new entry.
    ASSERT_EQ(program->setSamplerEntry("first", ZUtils::internSymbol("blue")), ZUtils::kSuccess);
    // Pointing "first" at another entry replaces its id in place and adds no third entry. The next
    // draw then adds blue to the green that "second" still reads, which gives cyan.
    ASSERT_EQ(own.samplerEntries().size(), 2u);
    EXPECT_EQ(own.samplerEntries()[firstUnit].id, ZUtils::internSymbol("blue"));
    device->setSampler(ZUtils::internSymbol("blue"), 0, solidSampler({0, 0, 255, 255}).get());
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(makeQuad().get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(10, 10), (Rgba{0, 255, 255, 255}));

    // A name the program does not have is no error: the call succeeds and the list of entries
    // stays as it was.
    EXPECT_EQ(program->setSamplerEntry("noSuchUniform", ZUtils::internSymbol("blue")), ZUtils::kSuccess);
    EXPECT_EQ(own.samplerEntries().size(), 2u);
}

// A sampler whose entry has no texture reads none (black), whatever was left on its
// unit before: a white texture an earlier program's draw bound there, or a white
// texture's upload.
TEST_F(GLSLProgramTest, ASamplerWithoutATextureReadsNoneOfWhatItsUnitHeld)
{
    ZUtils::Ptr<ProgrammableShader> white = makeShader(
        makeProgram(kPlainVertex,
                    "uniform sampler2D white;\nvoid main() { gl_FragColor = texture2D(white, vec2(0.5)); }\n")
            .get());
    // No sampler is set for the entry "empty" anywhere in this test, so its uniform has nothing to
    // read.
    ZUtils::Ptr<ProgrammableShader> empty = makeShader(
        makeProgram(kPlainVertex,
                    "uniform sampler2D empty;\nvoid main() { gl_FragColor = texture2D(empty, vec2(0.5)); }\n")
            .get());
    ASSERT_TRUE(white && empty);
    ZUtils::Ptr<Model> quad = makeQuad();
    const Rgba kWhite{255, 255, 255, 255};
    for (const bool drawnBefore : {true, false}) {
        SCOPED_TRACE(drawnBefore ? "after a draw with a white texture" : "after a white texture's upload");
        // Making the sampler also uploads its white texture, which in the second round is the one
        // thing that touches the unit before the empty program draws.
        ZUtils::Ptr<Sampler> sampler = solidSampler(kWhite);
        if (drawnBefore) {
            device->setSampler(ZUtils::internSymbol("white"), 0, sampler.get());
            ASSERT_EQ(white->renderModel(quad.get(), 0), ZUtils::kSuccess);
            ASSERT_EQ(readPixel(10, 10), kWhite);
        }
        // The clear is blue and not black, so that the black pixel expected afterwards proves the
        // quad was drawn and sampled no texture, and was not simply missing.
        clear(Vec4f(0, 0, 1, 1));
        ASSERT_EQ(empty->renderModel(quad.get(), 0), ZUtils::kSuccess);
        EXPECT_EQ(readPixel(10, 10), (Rgba{0, 0, 0, 255}));
    }
    EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
}

// A two-dimensional array bound to the entry of a sampler2DArray uniform: the third
// texture coordinate picks the element.
TEST_F(GLSLProgramTest, AnArraySamplerReadsTheElementItsCoordinateNames)
{
    ZUtils::Ptr<TextureArrayRenderer> arrays;
    ASSERT_EQ(arrays.query(static_cast<Renderer*>(device.get())), ZUtils::kSuccess);
    ZUtils::Ptr<PixelFormat> rgba(ZImageTools::kFormatRGBA8);
    ZUtils::Ptr<RenderTextureArray> array;
    ASSERT_EQ(arrays->createRenderTextureArray(rgba.get(), 4, 4, 1, 3, array.put()), ZUtils::kSuccess);
    // The loop below makes each element the render target in turn, so the window's own target is
    // fetched first and set again before anything is read back.
    ZUtils::Ptr<RenderTarget> window;
    device->getDefaultRenderTarget(window.put());
    const Vec4f colors[3] = {Vec4f(1, 0, 0, 1), Vec4f(0, 1, 0, 1), Vec4f(0, 0, 1, 1)};
    for (uint32_t element = 0; element < 3; ++element) {
        ZUtils::Ptr<Buffer> buffer;
        ZUtils::Ptr<RenderTarget> target;
        ASSERT_EQ(array->getLevelBuffer(0, element, buffer.put()), ZUtils::kSuccess);
        ASSERT_EQ(device->createRenderTarget(target.put()), ZUtils::kSuccess);
        // Each element is filled by attaching its buffer as the colour target and clearing it,
        // which leaves element 0 red, element 1 green and element 2 blue.
        ASSERT_EQ(target->attach(kAttachColor, 0, buffer.get()), ZUtils::kSuccess);
        ASSERT_EQ(device->setRenderTarget(target.get()), ZUtils::kSuccess);
        clear(colors[element]);
    }
    ASSERT_EQ(device->setRenderTarget(window.get()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> sampler;
    ASSERT_EQ(device->createSampler(sampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(sampler->setTexture(array.get()), ZUtils::kSuccess);
    device->setSampler(ZUtils::internSymbol("layers"), 0, sampler.get());

    // GLSL 1.30 is the version that brings sampler2DArray and texture(), and it still has
    // gl_Vertex and gl_FragColor.
    const char* vertex = "#version 130\nvoid main() { gl_Position = gl_Vertex; }\n";
    for (const auto& [element, expected] :
         {std::pair{0, Rgba{255, 0, 0, 255}}, {1, Rgba{0, 255, 0, 255}}, {2, Rgba{0, 0, 255, 255}}}) {
        // The element is written into the source as a constant, for example vec3(0.5, 0.5, 2.0)
        // for the third. An array's third coordinate is the number of the element itself and not a
        // share of its depth.
        const std::string fragment = "#version 130\nuniform sampler2DArray layers;\n"
                                     "void main() { gl_FragColor = texture(layers, vec3(0.5, 0.5, " +
                                     std::to_string(element) + ".0)); }\n";
        ZUtils::Ptr<GLSLProgram> program = makeProgram(vertex, fragment.c_str());
        ASSERT_TRUE(program);
        ASSERT_EQ(concrete(program.get()).samplerEntries().size(), 1u) << "the array uniform takes a unit";
        ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
        clear(Vec4f(0, 0, 0, 1));
        ASSERT_EQ(shader->renderModel(makeQuad().get(), 0), ZUtils::kSuccess);
        EXPECT_EQ(readPixel(10, 10), expected) << element;
    }
    // Arrays have no fixed-function enable: neither the unit's next texture nor its
    // emptying turns one off.
    ZUtils::Ptr<RenderTexture> flat;
    // The texture is not filled, since the rest of the test looks at GL's errors and not at its
    // pixels.
    ASSERT_EQ(device->createTexture(rgba.get(), 0, 4, 4, 1, flat.put()), ZUtils::kSuccess);
    ZUtils::Ptr<Sampler> flatSampler;
    ASSERT_EQ(device->createSampler(flatSampler.put()), ZUtils::kSuccess);
    ASSERT_EQ(flatSampler->setTexture(flat.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ProgrammableShader> flatShader = makeShader(
        makeProgram(vertex, "uniform sampler2D layers;\nvoid main() { gl_FragColor = texture2D(layers, vec2(0.5)); }\n")
            .get());
    ASSERT_TRUE(flatShader);
    ZTest::LogRecorder log;
    // The unit still holds the array from the draws above, so the four steps go from array to flat
    // texture, to nothing, to the array and to nothing again. Passing the array target to glEnable
    // or glDisable would raise GL_INVALID_ENUM on one of those changes.
    for (Sampler* next :
         {flatSampler.get(), static_cast<Sampler*>(nullptr), sampler.get(), static_cast<Sampler*>(nullptr)}) {
        device->setSampler(ZUtils::internSymbol("layers"), 0, next);
        ASSERT_EQ(flatShader->renderModel(makeQuad().get(), 0), ZUtils::kSuccess);
        EXPECT_EQ(glError(), GLenum(GL_NO_ERROR));
    }
    // Reading GL's error also clears it, so an error the device had already fetched and logged
    // would not show in the check inside the loop. The log covers that case.
    EXPECT_EQ(log.count("OpenGL error"), 0u) << log.matching("OpenGL error");
}

// A source read from a media object whole (longer than one read), with definitions.
TEST_F(GLSLProgramTest, SourcesAreReadFromMediaObjects)
{
    ZTest::TempFolder folder;
    // The comment of 1500 dashes pushes main far into the text, so a source cut off after one
    // short read would have no main. COLOUR is not defined in the file, so the source also fails
    // to compile unless the definition is put in.
    std::string source = "// " + std::string(1500, '-') + "\nvoid main() { gl_FragColor = vec4(COLOUR); }\n";
    const std::string path = folder / "colour.frag";
    ZTest::writeText(path, source);
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> media;
    ASSERT_EQ(uris->resolve(path.c_str(), media.put()), ZUtils::kSuccess);

    ZUtils::Ptr<GLSLProgram> program;
    ASSERT_EQ(device->createShader(kGLSLProgramClass, program.putVoid()), ZUtils::kSuccess);
    // The value holds commas and is pasted in as text, so vec4(COLOUR) turns into a call with four
    // arguments.
    const ShaderDefine colour[] = {{"COLOUR", "0.0, 1.0, 0.0, 1.0"}};
    // A null media object is refused with this code, and the refusal does no harm to the program:
    // the calls that follow on the same object all succeed.
    EXPECT_EQ(program->addFragmentShaderFromMedia(nullptr, 1, colour), ZUtils::resultCode(0x80040001));
    ASSERT_EQ(program->addFragmentShaderFromMedia(media.get(), 1, colour), ZUtils::kSuccess);
    ASSERT_EQ(program->addVertexShader(kPlainVertex, 0, nullptr), ZUtils::kSuccess);
    ASSERT_EQ(program->link(), ZUtils::kSuccess);
    ZUtils::Ptr<ProgrammableShader> shader = makeShader(program.get());
    clear(Vec4f(0, 0, 0, 1));
    ASSERT_EQ(shader->renderModel(makeQuad().get(), 0), ZUtils::kSuccess);
    EXPECT_EQ(readPixel(30, 30), (Rgba{0, 255, 0, 255}));
}

TEST_F(GLSLProgramTest, StatesAreTrackedOnlyByUniformsOfTheirType)
{
    const char* fragment = "uniform vec4 colour; uniform sampler2D map;\n"
                           "void main() { gl_FragColor = colour + texture2D(map, vec2(0.5)); }\n";
    ZUtils::Ptr<GLSLProgram> program = makeProgram(kPlainVertex, fragment);
    ASSERT_TRUE(program);
    ZTest::LogRecorder log;
    // The uniform is a vec4 and the state a matrix, so nothing is tracked and the caller gets the
    // mismatch as a result besides the message in the log.
    EXPECT_EQ(program->trackState("colour", StateWorldMatrix, 0), kStateTypeMismatch);
    EXPECT_EQ(log.count("GLSLProgram::trackState type mismatch - expected mat3 or mat4"), 1u);
    // The refused attempt leaves the uniform free: a state of four floats can be tracked by it
    // right afterwards.
    EXPECT_EQ(program->trackState("colour", StateFogColor, 0), ZUtils::kSuccess);
    // The check also works towards samplers: a uniform that is not a sampler cannot be given a
    // sampler entry, even under the name of an entry that exists.
    EXPECT_EQ(program->setSamplerEntry("colour", ZUtils::internSymbol("map")), kStateTypeMismatch);
    EXPECT_EQ(log.count("GLSLProgram::setSampler type mismatch - expected sampler2D, sampler3D, samplerCube or "
                        "sampler2DShadow"),
              1u);
    // Asking for a disassembly counts as a success although there is none to give; the log line is
    // its whole effect here.
    EXPECT_EQ(program->logDisassembly(), ZUtils::kSuccess);
    EXPECT_EQ(log.count("Disassemble not supported for GLSL shaders"), 1u);
}

} // namespace
} // namespace OpenGLTest
