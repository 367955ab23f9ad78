// The base of the GLSL program tests on the OpenGL device offscreen: a folder for the
// stage sources and a program of the plain vertex stage (the vertices as given) with a
// fragment stage of the test's own.
#pragma once

#include "zdrawopengltest/ShaderTestSupport.h"
#include "ziotest/FileLink.h"
#include "zrender/ShaderPrograms.h"
#include "ztest/TestSupport.h"

namespace ShaderTest {

class GLSLShaderTest : public OpenGLShaderTest {
protected:
    static constexpr const char* kPlainVertex = "void main() { gl_Position = gl_Vertex; }\n";

    // A media object linking to a new file holding the text.
    ZUtils::Ptr<ZIO::MediaObject> sourceFile(const char* name, const char* text)
    {
        return ZIOTest::fileLink(folder.file(name), text);
    }

    // Null when the program cannot be made.
    ZUtils::Ptr<ZRender::GLSLShaderProgram> plainProgram(const char* fragment)
    {
        auto program = ZTest::create<ZRender::GLSLShaderProgram>(ZRender::CGLSLShaderProgram::kCLSID);
        if (program) {
            program->addSource(ZRender::kVertexStage, sourceFile("plain.vert", kPlainVertex).get());
            program->addSource(ZRender::kPixelStage, sourceFile("plain.frag", fragment).get());
        }
        return program;
    }

    ZTest::TempFolder folder;
};

} // namespace ShaderTest
