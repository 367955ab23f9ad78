// How a compile fails: every message is "<source>:<line>: <message>" and the compile
// ends with 0x80000003; GLSL sources that do not compile are reported with their own
// lines; includes and "for" copies name the file and line the text came from.
#include "ProfileTestSupport.h"
#include "zstoretest/MemoryDatabase.h"

namespace {

class CompileErrorsTest : public ::testing::Test, public ProfileTest::CompileTest {};

TEST_F(CompileErrorsTest, SyntaxErrorNamesFileLineAndToken)
{
    EXPECT_EQ(compile("profile main\n\n  bogus x\n"), ZUtils::resultCode(0x80000003));
    EXPECT_EQ(messages(), uriOf("main.profile") + ":3: Syntax error near 'bogus'\n");
    // The objects made before the error stay.
    EXPECT_TRUE(object<ZRender::ShaderProfile>("main"));
}

TEST_F(CompileErrorsTest, ShaderClassWithoutTypeIsTwoMessages)
{
    EXPECT_EQ(compile("profile p\nshader-class c { null\n}\n"), ZUtils::resultCode(0x80000003));
    const std::string uri = uriOf("main.profile");
    EXPECT_EQ(messages(), uri + ":3: shader-class declaration must have a shader-class-type entry\n" + uri +
                              ":3: Syntax error near '}'\n");
}

TEST_F(CompileErrorsTest, MessagesOfTheStatements)
{
    // One profile text and the single message it must give. The message is compared exactly, so an
    // entry that ends in a newline of its own expects an empty line after it in the log.
    struct Case {
        const char* text;
        const char* message; // after "<uri>:<line>: "
        int line;
    };
    const Case cases[] = {
        {"profile a\nprofile b\n", "Too many profile statements", 2},
        {"profile a\ninclude \"other.profile\"\n", "Too many profile statements", 1},
        {"include \"missing.profile\"\n", "Can't open 'missing.profile'\n", 1},
        {"state-block b { set StateDepthTest = }\n", "Syntax error near '}'", 1},
        {"variable v { }\n", "A variable statement must be preceded by a profile statement", 1},
        {"profile p\nstate float s { default true }", "Syntax error near 'true'", 2},
        {"profile p\nrenderable r { }\n", "One of phase or inactive needs to be specified for renderable", 2},
        {"profile p\nrenderable r inactive { phase 3 }\n",
         "One of phase or inactive needs to be specified for renderable", 2},
        {"profile p\nrenderable r { phase 1 render-quad { source-rect 0 0 1 1 } }",
         "Unexpected token '0', expected '0.000000'\n", 2},
        {"render-buffer b { extent-scaled 0.5 high2Pow low2Pow }", "Conflicting scale options", 1},
        {"render-texture t { minFilter WrapRepeat }", "Syntax error near 'WrapRepeat'", 1},
        {"profile p\nshader-class c { shader-class-type t hlsl { } hlsl4 { } }", "Multiple shader declaration detected",
         2},
        {"shader-class-type t { states { StateDepthTest [ 1 ] } }", "Unexpected token '1', expected '0.000000'\n", 1},
        {"for i (0..2 x) { }", "Syntax error near 'x'", 1},
        {"for i (0..100000) { }", "Too many repetitions in for i", 1},
        {"include \"self.profile\"", "Includes nested too deeply at 'self.profile'", 1},
        {"compile \"again.profile\"", "Compiles nested too deeply at 'again.profile'", 1},
        {"profile p\nfor i (0 1) {\n\n  renderable r${i} { phase ${i} }\n  oops\n}", "Syntax error near 'oops'", 5},
        {"state-block b { set Unknown = 1 }", "State 'Unknown' not found", 1},
        {"profile p\ncustom-renderable c { class-name \"No::Such\" }", "ClassName No::Such not found in FactoryManager",
         2},
        {"profile p\nrenderable r { phase 1 set-target nowhere }", "Object nowhere not found", 2},
    };
    // Written once before the loop, since the folder outlives the database that each case
    // replaces. The last two files name themselves, which is what drives the nesting to its limit.
    write("other.profile", "profile again\n");
    write("self.profile", "include \"self.profile\"\n");
    write("again.profile", "compile \"again.profile\"\n");
    for (const Case& c : cases) {
        // messages() joins everything recorded so far, so without this the errors of earlier cases
        // would be part of the comparison.
        log.messages.clear();
        // Objects made before an error stay in the database, and the cases reuse names such as p,
        // r and b. An empty database keeps one case from meeting the objects of another.
        database = nullptr;
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
        EXPECT_EQ(compile(c.text), ZUtils::resultCode(0x80000003)) << c.text;
        const std::string text = c.text;
        // Picks the file the message must name. Errors inside a nested file are blamed on that
        // file, while an include that can't be opened, as with missing.profile, is blamed on the
        // file holding the statement and so falls through to main.profile.
        const std::string source = text.find("include \"other") != std::string::npos   ? uriOf("other.profile")
                                   : text.find("include \"self") != std::string::npos  ? uriOf("self.profile")
                                   : text.find("compile \"again") != std::string::npos ? uriOf("again.profile")
                                                                                       : uriOf("main.profile");
        EXPECT_EQ(messages(), source + ":" + std::to_string(c.line) + ": " + c.message + "\n") << c.text;
    }
}

TEST_F(CompileErrorsTest, MissingFilesThatAreNoError)
{
    // sinclude and compile of missing files are skipped; a missing clip is reported and
    // the compile goes on.
    EXPECT_EQ(compile("sinclude \"none.profile\"\ncompile \"none.profile\"\nclip \"none.txt\"\nprofile p\n"),
              ZUtils::kSuccess);
    EXPECT_EQ(messages(), uriOf("main.profile") + ":3: include file \"none.txt\" not found\n");
    // The profile statement comes after all three missing files, so having a profile shows that
    // the compile reached the last line.
    EXPECT_TRUE(profile);
}

TEST_F(CompileErrorsTest, GLSLErrorsNameTheirSourceLine)
{
    write("plain.vert", "void main() { gl_Position = gl_Vertex; }\n");
    const struct {
        const char* fragment;
        int line;
    } cases[] = {
        {"void main()\n{\n    gl_FragColor = nonsense;\n}\n", 3},
        {"#version 120\n\nvoid main()\n{\n    gl_FragColor = vec4(1.0) + undefinedName;\n}\n", 5},
        {"#version 330 compatibility\nvoid main()\n{\n    gl_FragColor = vec4(1.0) + other;\n}\n", 4},
    };
    for (const auto& c : cases) {
        log.messages.clear();
        write("bad.frag", c.fragment);
        database = nullptr;
        database = ZStoreTest::openMemoryDatabase();
        ASSERT_TRUE(database);
        EXPECT_EQ(compile("profile p\n"
                          "shader-class broken {\n"
                          "  shader-class-type t\n"
                          "  glsl { vertex \"plain.vert\" fragment \"bad.frag\" define A = 1 }\n"
                          "}\n"),
                  ZUtils::resultCode(0x80000003))
            << c.fragment;
        const std::string text = messages();
        EXPECT_EQ(text.rfind(uriOf("main.profile") + ":4: GLSL program does not compile:\n", 0), 0u) << text;
        // What follows is the GLSL compiler's own wording, which differs between drivers, so only
        // the file, the line and the word "error" are looked for.
        EXPECT_NE(text.find("bad.frag:" + std::to_string(c.line) + ": error"), std::string::npos) << text;
    }
}

} // namespace
