// The render library's class table: every class it holds is installed under its name,
// description and factory kind, and made through its factory by class id.
#include <gtest/gtest.h>

#include "ztest/ClassTable.h"

namespace {

using ZTest::Aggregatable;
using ZTest::NonAggregatable;
using ZTest::Pooling;
using ZTest::Singleton;
using ZUtils::UUID;

// A row holds the class name, the class id, the description and the factory kind. All but six rows
// are Aggregatable: the phase collector is Pooling, the render helper, default render target and
// render manager are Singleton, and the render context and current render target are
// NonAggregatable. A description cannot be derived from its name: some have spaces and some do
// not, and the three state values have an empty one and no namespace in their names. Some ids
// differ in a single digit, such as 371E960C for the HLSL program and 371E960D for the GLSL one.
const ZTest::ClassRow kRenderClasses[] = {
    {"ZRender::CPhaseCollectorFactory", UUID::literal("{0ECD93C1-D040-11DE-818B-001167000000}"), "Phase Collector",
     Pooling},
    {"ZRender::CPointLight", UUID::literal("{6754E115-ACDA-11DD-8658-001BFC65C205}"), "Render Point Light",
     Aggregatable},
    {"ZRender::CRenderHelper", UUID::literal("{93EBBA87-8BFE-11DE-99A0-001BFC65C205}"), "RenderHelper", Singleton},
    {"ZRender::CRenderContext", UUID::literal("{F260ABA2-6A1A-11DD-8658-001BFC65C205}"), "RenderContext",
     NonAggregatable},
    {"ZRender::CRenderBuffer", UUID::literal("{19218076-AF8E-11DA-8F00-000FEAE922AD}"), "RenderBuffer", Aggregatable},
    {"ZRender::CRenderTexture", UUID::literal("{92B76830-BF84-11D8-808F-000102AC7283}"), "RenderTexture", Aggregatable},
    {"ZRender::CRenderCubeTexture", UUID::literal("{B145EC16-CCF5-11D9-8001-000EA6B57523}"), "RenderCubeTexture",
     Aggregatable},
    {"ZRender::RenderTextureBufferImpl", UUID::literal("{0FF51D62-B03F-11DA-8F00-000FEAE922AD}"), "RenderTextureBuffer",
     Aggregatable},
    {"ZRender::RenderCubeTextureBufferImpl", UUID::literal("{1E813691-57DE-11DC-8658-001BFC65C205}"),
     "RenderCubeTextureBuffer", Aggregatable},
    {"ZRender::CRenderTarget", UUID::literal("{5CF586E4-AF8E-11DA-8F00-000FEAE922AD}"), "RenderTarget", Aggregatable},
    {"ZRender::CDefaultRenderTarget", UUID::literal("{97F5095E-A583-11DB-8F00-000FEAE922AD}"), "DefaultRenderTarget",
     Singleton},
    {"ZRender::CCurrentRenderTarget", UUID::literal("{10F33299-2E3F-11DD-8658-001BFC65C205}"), "CurrentRenderTarget",
     NonAggregatable},
    {"ZRender::CDefaultColorBuffer", UUID::literal("{98058738-CD2A-11DD-8658-001BFC65C205}"), "DefaultColorBuffer",
     Aggregatable},
    {"ZRender::CDefaultDepthBuffer", UUID::literal("{9936B7B8-CD2A-11DD-8658-001BFC65C205}"), "DefaultDepthBuffer",
     Aggregatable},
    {"ZRender::CVirtualRenderable", UUID::literal("{B8C90898-DAA2-11DE-818B-001167000000}"), "Virtual Renderable",
     Aggregatable},
    {"ZRender::CNullShaderClass", UUID::literal("{17C870B0-BE64-11DA-8F00-000FEAE922AD}"), "Null shader class",
     Aggregatable},
    {"ZRender::CFixedFunctionClass", UUID::literal("{B0273A76-9407-11DA-8F00-000FEAE922AD}"),
     "Shader class for legacy fixed function", Aggregatable},
    {"ZRender::CRawShader", UUID::literal("{FD45C3D2-9979-11DA-8F00-000FEAE922AD}"), "Raw Shader", Aggregatable},
    {"ZRender::CUIShader", UUID::literal("{E31D1F38-FAE4-11DA-8F00-000FEAE922AD}"), "UI Shader", Aggregatable},
    {"ZRender::CSimpleShader", UUID::literal("{EAFCB480-DE1C-11D7-9C53-0050DADF7A2A}"), "Simple Shader", Aggregatable},
    {"ZRender::CComplexShader", UUID::literal("{70F17C3A-DE78-11D9-8F00-000FEAE922AD}"), "Complex Shader",
     Aggregatable},
    {"BoolStateValue", UUID::literal("{C25D06E3-6CF2-11DC-8658-001BFC65C205}"), "", Aggregatable},
    {"IntStateValue", UUID::literal("{6462F8FA-6CF3-11DC-8658-001BFC65C205}"), "", Aggregatable},
    {"FloatStateValue", UUID::literal("{C156285E-6CFF-11DC-8658-001BFC65C205}"), "", Aggregatable},
    {"ZRender::CProfileShaderClass", UUID::literal("{8904BFC4-997D-11DA-8F00-000FEAE922AD}"),
     "Shader profile reference", Aggregatable},
    {"ZRender::CShaderFilter", UUID::literal("{12669538-A21D-11DA-8F00-000FEAE922AD}"), "Shader filter", Aggregatable},
    {"ZRender::CProfileRenderable", UUID::literal("{79181D96-AD36-11DA-8F00-000FEAE922AD}"),
     "Shader profile renderable", Aggregatable},
    {"ZRender::CShaderProfile", UUID::literal("{7756BA5A-9984-11DA-8F00-000FEAE922AD}"), "Shader profile",
     Aggregatable},
    {"ZRender::CHLSLShaderProgram", UUID::literal("{371E960C-9186-11DA-8F00-000FEAE922AD}"), "HLSL Shader program",
     Aggregatable},
    {"ZRender::CHLSL4ShaderProgram", UUID::literal("{688A6736-4D4F-11DB-8F56-0003C923BD89}"),
     "DX10 HLSL Shader program", Aggregatable},
    {"ZRender::CHLSL5ShaderProgram", UUID::literal("{C3AE4882-EE68-11DF-A76F-90FBA6984601}"),
     "DX11 HLSL Shader program", Aggregatable},
    {"ZRender::CGLSLShaderProgram", UUID::literal("{371E960D-9186-11DA-8F00-000FEAE922AD}"), "GLSL Shader program",
     Aggregatable},
    {"ZRender::CCgShaderProgram", UUID::literal("{206EA362-E9AF-11DA-8F00-000FEAE922AD}"), "Cg Shader program",
     Aggregatable},
    {"ZRender::CSpotLight", UUID::literal("{10F240C5-AF42-11DD-8658-001BFC65C205}"), "Render Spot Light", Aggregatable},
    {"ZRender::CStateBlock", UUID::literal("{1A952C02-98C6-11DA-8F00-000FEAE922AD}"), "Rendering state", Aggregatable},
    {"ZRender::CLightMatrixProvider", UUID::literal("{28A8DD8D-96E6-11DE-A6FC-001BFC65C205}"), "LightMatrixProvider",
     Aggregatable},
    {"ZRender::CSimpleLightMatrixProvider", UUID::literal("{E349F5C5-A2DB-11DE-A002-001BFC65C205}"),
     "SimpleLightMatrixProvider", Aggregatable},
    {"ZRender::CSimpleRenderTexture", UUID::literal("{0E8EDF92-BA64-11DA-8F00-000FEAE922AD}"), "SimpleRenderTexture",
     Aggregatable},
    {"ZRender::CMipMapTexture", UUID::literal("{F640256E-4FDD-4995-AFD0-7A9439A190D4}"), "MipMapTexture", Aggregatable},
    {"ZRender::CCubeTexture", UUID::literal("{6DD9C03C-49B8-11DC-8658-001BFC65C205}"), "CubeTexture", Aggregatable},
    {"ZRender::CRenderManager", UUID::literal("{16B60C14-A518-11DD-8658-001BFC65C205}"), "RenderManager", Singleton},
    {"ZRender::CWiiShaderTevStage", UUID::literal("{9D5113F4-FBE5-11DC-BCD4-0013F73B449E}"),
     "Wii Shader program Tev stage", Aggregatable},
    {"ZRender::CWiiShaderIndirectTevStage", UUID::literal("{9D5113F5-FBE5-11DC-BCD4-0013F73B449E}"),
     "Wii Shader program Indirect Tev stage", Aggregatable},
    {"ZRender::CWiiShaderProgram", UUID::literal("{DD117DCC-FBDD-11DC-A38E-028037160300}"), "Wii Shader program",
     Aggregatable},
    {"ZRender::CWiiRenderTexture", UUID::literal("{430D1771-E252-11DD-887D-0019D1EF34A9}"), "Wii render texture",
     Aggregatable},
    {"ZRender::CWiiShadowmapTexGenMatrixProvider", UUID::literal("{B2D73837-5436-11DF-A5EE-90E6BACBFFCD}"),
     "WiiShadowmapTexGenMatrixProvider", Aggregatable},
};

// The table is the expectation, so a deliberate change to a class's name, id, description or kind
// needs the same change in its row. Ids need the most care, because other code makes objects from
// them: the complex shader tests create the fixed-function class from the literal
// B0273A76-9407-11DA-8F00-000FEAE922AD, the same id as in its row here. The loop walks the table
// and not the library, so a new class is covered by this test only once it has a row.
TEST(RenderClassTable, EveryClassIsMadeThroughItsFactoryAsItsKindSays)
{
    // Nothing is kept here from one row to the next, so rows can be added or moved freely. A fatal
    // assertion inside expectInstalled would leave only that function; the loop then goes on, and
    // one run can report several bad rows. The library name is the same for the whole table, so a
    // class of another library needs a table of its own.
    for (const ZTest::ClassRow& row : kRenderClasses)
        ZTest::expectInstalled(row, "zrender");
}

} // namespace
