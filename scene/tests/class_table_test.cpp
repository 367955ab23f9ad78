// The scene library's class table: every class it holds is installed under its name,
// description and factory kind, and made through its factory by class id.
#include <gtest/gtest.h>

#include "ztest/ClassTable.h"

namespace {

using ZTest::Aggregatable;
using ZTest::NonAggregatable;
using ZTest::Singleton;
using ZUtils::UUID;

// Each row gives the class name, the class id, the description and the factory kind, and a row has
// to agree with what the library installs, character for character. That includes odd spellings
// such as interpolater. A description does not identify a class: the two sawtooth interpolators
// share one text, although one of them is for vectors, so rows are told apart by name and id.
// Stored data may name classes by these ids, so changing one can break more than this test. The
// order of the rows carries no meaning.
const ZTest::ClassRow kSceneClasses[] = {
    {"ZScene::AABBTree", UUID::literal("{E112FEFE-E13F-11DC-8658-001BFC65C205}"), "AABBTree", NonAggregatable},
    {"ZScene::CAudioManager", UUID::literal("{7EFD3B09-2C57-11DF-A853-001BFC65C205}"), "Scene audio manager",
     NonAggregatable},
    {"ZScene::CSound", UUID::literal("{FFA2EC01-983F-11D8-9190-0211060037C6}"), "Sound", Aggregatable},
    {"ZScene::CSound2D", UUID::literal("{E5E88470-AA3A-11D8-9DDC-02004C4F4F50}"), "Sound2D", Aggregatable},
    {"ZScene::CCamera", UUID::literal("{762FE0DC-DD27-11D7-A8BA-000D6104A52E}"), "Camera", Aggregatable},
    {"ZScene::CCameraLayer", UUID::literal("{BC7F2110-E84F-11D7-9C53-0050DADF7A2A}"),
     "Layer display content from Camera", Aggregatable},
    {"ZScene::CDBCloneContext", UUID::literal("{B1D0B2AD-F25D-11D7-80CF-000D6104A52E}"), "DBCloneContext",
     NonAggregatable},
    {"ZScene::CCylinder", UUID::literal("{489A1A34-D09A-48FC-81BC-C8296BDD1DF2}"), "Cylinder Mesh", Aggregatable},
    {"ZScene::CFont", UUID::literal("{32E0B7AD-6E16-4617-9BCD-7DE5424026E1}"), "Font", Aggregatable},
    {"ZScene::CGroupLayer", UUID::literal("{95630220-F441-11DC-8658-001BFC65C205}"), "GroupLayer", Aggregatable},
    {"ZScene::CIntersectionMeshData", UUID::literal("{30D43129-D0EE-11D8-808F-000102AC7283}"),
     "Intersection testing mesh Data", Aggregatable},
    {"ZScene::CInputHolder", UUID::literal("{6180AE80-C0C4-11DB-AF6A-00A0C9302C7B}"), "Input mapping node",
     Aggregatable},
    {"ZScene::CIntersection", UUID::literal("{B1BC8D90-3871-11D9-8326-009096F0E24A}"), "Intersection", NonAggregatable},
    {"ZScene::CImageLayer", UUID::literal("{EBC1A654-8FA3-4A82-B922-151DA5E23561}"), "ImageLayer", Aggregatable},
    {"ZScene::CLevel", UUID::literal("{FA404954-B578-11D9-97C2-001111249366}"), "Level", Aggregatable},
    {"ZScene::CAmbientLight", UUID::literal("{4FC98E90-D308-11DB-8F00-000FEAE922AD}"), "Ambient light", Aggregatable},
    {"ZScene::CLight", UUID::literal("{762FE0D3-DD27-11D7-A8BA-000D6104A52E}"), "Omni-directional light", Aggregatable},
    {"ZScene::CSpotLight", UUID::literal("{762FE0D4-DD27-11D7-A8BA-000D6104A52E}"), "Spot light", Aggregatable},
    {"ZScene::CLODHolder", UUID::literal("{B1D0B2A7-F25D-11D7-80CF-000D6104A52E}"), "Level of Detail Group",
     Aggregatable},
    {"ZScene::CMesh", UUID::literal("{804E6EE2-DC61-11D7-A8BA-000D6104A52E}"), "Mesh", Aggregatable},
    {"ZScene::CMeshData", UUID::literal("{2CF378A6-DC60-11D7-A8BA-000D6104A52E}"), "Mesh Data", Aggregatable},
    {"ZScene::CMicrophone", UUID::literal("{FFA2EC00-983F-11D8-9190-0211060037C6}"), "Microphone", Aggregatable},
    {"ZScene::CShaderOverrideMeshData", UUID::literal("{FDE24772-B448-11DF-989A-0024D71C9BBC}"),
     "Shader override mesh data", Aggregatable},
    {"ZScene::CRayTester", UUID::literal("{B145EC0A-CCF5-11D9-8001-000EA6B57523}"), "RayTester", Aggregatable},
    {"ZScene::CRegion", UUID::literal("{762FE0D7-DD27-11D7-A8BA-000D6104A52E}"), "Cuboid region of space",
     Aggregatable},
    {"ZScene::SimpleRenderList", UUID::literal("{6CD8FFF3-E9CE-11DC-8658-001BFC65C205}"), "SimpleRenderList",
     NonAggregatable},
    {"ZScene::CRenderStates", UUID::literal("{891248E1-4102-11DD-8658-001BFC65C205}"), "StateBlock applying Node",
     Aggregatable},
    {"ZScene::CRoot", UUID::literal("{EBEA6EE9-A933-11DA-9100-001111249366}"), "Root node", Aggregatable},
    {"ZScene::CApplicationModeRun", UUID::literal("{B61B39F0-05C7-11DB-8F00-000FEA25C2F5}"), "ApplicationModeRun",
     NonAggregatable},
    {"ZScene::CSceneContext", UUID::literal("{31A190F0-3C9A-11D9-B681-000102B9122C}"), "SceneContext", Aggregatable},
    {"ZScene::CSceneConfiguration", UUID::literal("{2557A5BB-1004-11DB-8F00-000FEA25C2F5}"), "SceneConfiguration",
     Aggregatable},
    {"ZScene::CScreen", UUID::literal("{96181653-E824-47AA-A2D4-ED187FA5C195}"),
     "A singleton object which manages the renderer state and drives the application main loop", Singleton},
    {"ZScene::ZSceneLoader", UUID::literal("{761AB560-322A-11DD-A3E9-00FFF7E4FA55}"), "The ZScene loader", Singleton},
    {"ZScene::CScriptContainer", UUID::literal("{15471760-A4C7-11DC-A3E9-00FFF7E4FA55}"), "ScriptContainer",
     Aggregatable},
    {"ZScene::CSkeleton", UUID::literal("{B145EC07-CCF5-11D9-8001-000EA6B57523}"), "Skeleton", Aggregatable},
    {"ZScene::CSkyBox", UUID::literal("{CC69C606-A207-11DE-A002-001BFC65C205}"), "SkyBox", Aggregatable},
    {"ZScene::CSphere", UUID::literal("{FA28B2D7-C669-42D5-A7CE-982FABD3B1F1}"), "Spherical mesh", Aggregatable},
    {"ZScene::sceneAttributesSymbolsInstaller", UUID::literal("{48BE6756-F4AB-11DA-8F00-000FEAE922AD}"),
     "Symbol mappings", NonAggregatable},
    {"ZScene::CStatsLayer", UUID::literal("{06793FC6-FEEE-11D7-80CF-000D6104A52E}"), "StatsLayer", Aggregatable},
    {"ZScene::CTextLayer", UUID::literal("{06793FC5-FEEE-11D7-80CF-000D6104A52E}"), "TextLayer", Aggregatable},
    {"ZScene::CTransform", UUID::literal("{BA4D5C76-C929-4DB8-BB92-2566DAE2CB12}"), "Transform", Aggregatable},
    {"ZScene::CDummy", UUID::literal("{26BA71A7-C1A0-11DB-B52E-001111249366}"), "A Dummy Node", Aggregatable},
    {"ZScene::CEnvMapRenderer", UUID::literal("{5B73EA71-6F1F-11DB-8F56-0003C923BD89}"),
     "Environment map rendering Node", Aggregatable},
    {"ZScene::CUIntSawtoothInterpolator", UUID::literal("{B145EC0E-CCF5-11D9-8001-000EA6B57523}"),
     "unsigned int 'sawtooth' interpolater", Aggregatable},
    {"ZScene::CVec4fSawtoothInterpolator", UUID::literal("{B145EC0F-CCF5-11D9-8001-000EA6B57523}"),
     "unsigned int 'sawtooth' interpolater", Aggregatable},
    {"ZScene::CVec4fRandomInterpolator", UUID::literal("{B145EC10-CCF5-11D9-8001-000EA6B57523}"),
     "unsigned int 'random' interpolater", Aggregatable},
    {"ZScene::CParticleSource", UUID::literal("{A12E4D2A-B567-11D8-808F-000102AC7283}"), "ParticleSource",
     Aggregatable},
    {"ZScene::CPlaceholder", UUID::literal("{0FAC1610-5194-11DC-AB63-0010C64F1AAE}"), "Placeholder", Aggregatable},
    {"ZScene::CSkin", UUID::literal("{762FE0D8-DD27-11D7-A8BA-000D6104A52E}"), "Skinned mesh", Aggregatable},
    {"ZScene::CSkinHolder", UUID::literal("{12982649-7B8E-11D9-8F3A-0003C923BD89}"), "SkinHolder", Aggregatable},
    {"ZScene::CZone", UUID::literal("{FF3E41C8-B964-49A4-A5B9-1CF319CD1174}"), "Zone", Aggregatable},
};

// One test covers the whole table, so it is only as complete as the rows above: a class installed
// without a row is not noticed here, and whoever adds a class to the library adds its row as well.
// The factory kind matters because it decides how an object may be made. An aggregatable class can
// be built as the inner part of another object, a non-aggregatable one stands alone, and a
// singleton, here the screen and the scene loader, hands out one shared instance.
TEST(SceneClassTable, EveryClassIsMadeThroughItsFactoryAsItsKindSays)
{
    // The loop has no early exit and looks at no result, since the helper reports to the test
    // framework by itself. Mismatches in several rows can thus show up in a single run. Every row
    // is checked against the same library name, zscene, so a class that moves to another library
    // has to leave this table. Rows are taken by reference because they are only read. Objects of
    // many kinds are made one after another in the same process, so a class added here must be
    // able to be created without a scene prepared for it.
    for (const ZTest::ClassRow& row : kSceneClasses)
        ZTest::expectInstalled(row, "zscene");
}

} // namespace
