// The draw plug-ins as other libraries meet them: classes created by class id from the
// registry, their code loaded from the plug-in files (this program links neither).
#include <gtest/gtest.h>

#include "zdraw/Renderer.h"
#include "zdrawdescriber/ShaderStateDescriber.h"
#include "zdrawstates/States.h"
#include "zutils/FactoryManager.h"
#include "zutils/Symbol.h"

namespace {

// The first id is given to the registry to create a device; the second is asked of a finished
// device through queryInterface, which tells that it is this kind.
constexpr ZUtils::UUID kNullRendererClass = ZUtils::UUID::literal("{8F4C6180-0242-11D9-B416-00A0C9302C7B}");
constexpr ZUtils::UUID kNullRendererIdentity = ZUtils::UUID::literal("{A16FB880-035A-11D9-B416-00A0C9302C7B}");

// Gives an empty string when there is no factory manager or no factory for the class, so a
// comparison with a library name fails instead of a null pointer being used.
std::string libraryOf(const ZUtils::UUID& classId)
{
    ZUtils::CFactoryManager factories;
    ZUtils::Ptr<ZUtils::ClassFactoryExt> factory;
    if (!factories || ZUtils::failed(factories->getFactoryExt(classId, factory.put()))) {
        return "";
    }
    return factory->libraryName();
}

TEST(DrawPlugins, TheDescriberIsOneObjectWithTheStateNames)
{
    ZDraw::CShaderStateDescriber describer;
    ASSERT_TRUE(describer);
    EXPECT_EQ(libraryOf(ZDraw::CShaderStateDescriber::kCLSID), "zdraw");
    ZDraw::CShaderStateDescriber again;
    // Two separate requests must end at the same address, unlike the null device below, where each
    // request makes an object.
    EXPECT_EQ(describer.get(), again.get());
    EXPECT_STREQ(describer->getStateDescription(ZDraw::StateFogEnd), "Fog End depth");
    ZUtils::CSymbolManager symbols;
    EXPECT_EQ(symbols->lookup("ZDraw::StateFogEnd"), uint32_t{ZDraw::StateFogEnd});
}

TEST(DrawPlugins, EveryRequestMakesANewNullDevice)
{
    // Both devices are held at once. If the first were released before the second was made, its
    // address could be used again and the comparison would prove nothing.
    ZUtils::Ptr<ZDraw::Renderer> first(kNullRendererClass);
    ZUtils::Ptr<ZDraw::Renderer> second(kNullRendererClass);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(libraryOf(kNullRendererClass), "zdrawnull");
    void* identity = nullptr;
    ASSERT_EQ(first->queryInterface(kNullRendererIdentity, &identity), ZUtils::kSuccess);
    // queryInterface hands out a counted reference through a raw pointer, so it is given back by
    // hand.
    static_cast<ZUtils::Unknown*>(identity)->release();
    ASSERT_EQ(first->setState(ZDraw::StateFogEnd, 0, 40.0f), ZUtils::kSuccess);
    float fogEnd = 0.0f;
    ASSERT_EQ(first->getState(ZDraw::StateFogEnd, 0, fogEnd), ZUtils::kSuccess);
    EXPECT_EQ(fogEnd, 40.0f);
    first->shutdown();
    second->shutdown();
}

} // namespace
