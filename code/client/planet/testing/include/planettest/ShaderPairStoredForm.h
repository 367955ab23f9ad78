#pragma once
// The stored form of a surface renderer's two shaders: a renderer given a near and a
// simple profile shader of the two class names is written through the binary codec and
// read back; the copy holds both shaders with their names.
#include <gtest/gtest.h>

#include "zio/BinaryCodec.h"
#include "ziotest/CodecRoundTrip.h"
#include "zrender/ProfileShaderClass.h"
#include "zutils/Symbol.h"

namespace PlanetTest {

template <class Renderer>
void expectBothShadersStored(const ZUtils::UUID& clsid, const char* nearName, const char* simpleName)
{
    ZUtils::Ptr<Renderer> renderer(clsid);
    ZUtils::CSymbolManager symbols;
    ZRender::CProfileShaderClass nearShader;
    ZRender::CProfileShaderClass simpleShader;
    ASSERT_TRUE(renderer && symbols && nearShader && simpleShader);
    nearShader->setClassName(symbols->intern(nearName));
    simpleShader->setClassName(symbols->intern(simpleName));
    renderer->setSource(nearShader.get());
    renderer->setSimpleShader(simpleShader.get());
    ZUtils::Ptr<ZIO::Persistent> persistent;
    ASSERT_EQ(persistent.query(renderer.get()), ZUtils::kSuccess);
    ZUtils::Ptr<ZIO::Persistent> copy = ZIOTest::roundTrip(persistent.get(), ZIO::CBinaryCodec::kCLSID);
    ZUtils::Ptr<Renderer> read;
    ASSERT_TRUE(copy);
    ASSERT_EQ(read.query(copy.get()), ZUtils::kSuccess);
    struct Case {
        ZUtils::Result (Renderer::*get)(ZRender::Shader**);
        const char* name;
    } cases[] = {{&Renderer::getSource, nearName}, {&Renderer::getSimpleShader, simpleName}};
    for (const Case& c : cases) {
        ZUtils::Ptr<ZRender::Shader> shader;
        ASSERT_EQ(((*read).*c.get)(shader.put()), ZUtils::kSuccess);
        ZUtils::Ptr<ZRender::ProfileShaderClass> profileShader;
        ASSERT_EQ(profileShader.query(shader.get()), ZUtils::kSuccess) << c.name;
        EXPECT_EQ(profileShader->getClassName(), symbols->intern(c.name));
    }
}

} // namespace PlanetTest
