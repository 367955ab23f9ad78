// zscene_demo_maker: writes the demo scene that `./build.sh run` opens, as the XML
// database scene/demo/demo.zml2 (run it from the checkout, with the database's full path;
// the checked-in file names its own path relative to the checkout):
//
//     build/bin/zscene_demo_maker $PWD/scene/demo/demo.zml2
//
// The scene: a zone holding a camera, an ambient and a spot light, three lit spheres
// over a floor that shows their shadows, a box and a sky box; a group layer that shows
// the zone through the camera on a camera layer across the whole screen, with a title
// over it in DejaVu Sans (converted by the build tools' font creator, its glyph image
// kept in the database); a scene configuration hands its scene context (the group layer
// renders and is updated) to the Screen when the database is opened. The lit surfaces
// are shaded by the programs of the shader profile that the scene context names (GLSL
// on OpenGL, HLSL on Direct3D 10), which also has the engine's cascaded shadow-map
// render draw the floor's shadows (DemoShaders.cpp).
#include <stdio.h>
#include <unistd.h>

#include <string>

#include "DemoShaders.h"
#include "zmath/Color.h"
#include "zmath/Quat.h"
#include "zrender/ShaderInstances.h"
#include "zrender/ShaderProfile.h"
#include "zscene/Lights.h"
#include "zscene/SceneConfiguration.h"
#include "zscene/SceneContext.h"
#include "zscene/Transform.h"
#include "zscene/Zone.h"
#include "zscenerenderables/CameraLayer.h"
#include "zscenerenderables/Font.h"
#include "zscenerenderables/GroupLayer.h"
#include "zscenerenderables/Mesh.h"
#include "zscenerenderables/MeshData.h"
#include "zscenerenderables/Primitives.h"
#include "zscenerenderables/SkyBox.h"
#include "zscenerenderables/TextLayer.h"
#include "zscenerenderables/VertexData.h"
#include "zscenetools/FontCreator.h"
#include "zstore/Database.h"
#include "zstore/DatabaseManager.h"
#include "zutils/ProgramArguments.h"

namespace {

using ZUtils::Ptr;
using Vec3 = ZMath::Vec3<float>;

class Maker {
public:
    explicit Maker(ZStore::Database* database) : mDatabase(database) {}

    template <class T>
    Ptr<T> named(const char* name, const ZUtils::UUID& classId)
    {
        Ptr<T> object;
        if (ZUtils::failed(mDatabase->createObject(0, name, classId, T::kIID, object.putVoid())) || !object)
            fprintf(stderr, "zscene_demo_maker: could not make '%s'\n", name);
        return object;
    }

    // A transform placed under `parent` (none: the zone's root).
    Ptr<ZScene::Transform> place(const char* name, ZScene::Node* parent, const Vec3& position,
                                 const ZMath::Quat4f& orientation = ZMath::Quat4f(0, 0, 0, 1))
    {
        auto transform = named<ZScene::Transform>(name, ZScene::CTransform::kCLSID);
        transform->setPosition(position);
        transform->setOrientation(orientation);
        add(transform.get(), parent);
        return transform;
    }

    void add(ZScene::Node* node, ZScene::Node* parent)
    {
        mZone->addNode(node);
        if (parent)
            node->setInput(ZScene::kAttrWorldMatrix, 0, parent, ZScene::kAttrWorldMatrix, 0);
    }

    // A box of half size `half` with a normal per face, drawn with `shader`.
    Ptr<ZScene::MeshData> box(float half, ZRender::Shader* shader)
    {
        Ptr<ZScene::IndexedMeshData> mesh;
        ZUtils::PtrBase::createInstance(ZScene::CMeshData::kCLSID, nullptr, ZScene::IndexedMeshData::kIID,
                                        mesh.putVoid());
        mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticNormal, 0);
        for (int axis = 0; axis < 3; ++axis) {
            for (float side : {-1.0f, 1.0f}) {
                Vec3 normal(0, 0, 0);
                normal[axis] = side;
                const int u = (axis + 1) % 3, v = (axis + 2) % 3;
                const uint32_t first = mesh->getVertexCount();
                const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
                for (const auto& corner : corners) {
                    Vec3 position(0, 0, 0);
                    position[axis] = side * half;
                    position[u] = corner[0] * half;
                    position[v] = corner[1] * half * side;
                    const uint32_t vertex = mesh->addVertex();
                    mesh->setVertexField(vertex, ZScene::kSemanticPosition, 0, position);
                    mesh->setVertexField(vertex, ZScene::kSemanticNormal, 0, normal);
                }
                mesh->addTriangle(first, first + 1, first + 2);
                mesh->addTriangle(first, first + 2, first + 3);
            }
        }
        mesh->setShader(shader);
        return Ptr<ZScene::MeshData>(mesh.get());
    }

    // The sky: a large cube seen from inside, shaded from a deep blue zenith to a pale
    // horizon by its vertex colours over a dim blue glow of its own.
    Ptr<ZScene::MeshData> sky()
    {
        Ptr<ZScene::IndexedMeshData> mesh;
        ZUtils::PtrBase::createInstance(ZScene::CMeshData::kCLSID, nullptr, ZScene::IndexedMeshData::kIID,
                                        mesh.putVoid());
        mesh->addField(ZScene::kElementVec3f, ZScene::kSemanticPosition, 0);
        mesh->addField(ZScene::kElementColor4b, ZScene::kSemanticColor, 0);
        const float s = 50.0f;
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner((i & 1) ? s : -s, (i & 2) ? s : -s, (i & 4) ? s : -s);
            const uint32_t vertex = mesh->addVertex();
            mesh->setVertexField(vertex, ZScene::kSemanticPosition, 0, corner);
            const ZMath::Color4b color =
                corner.y > 0 ? ZMath::Color4b(40, 70, 150, 255) : ZMath::Color4b(170, 190, 215, 255);
            mesh->setVertexField(vertex, ZScene::kSemanticColor, 0, color);
        }
        const uint32_t faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                      {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
        for (const auto& face : faces) {
            mesh->addTriangle(face[0], face[1], face[2]);
            mesh->addTriangle(face[0], face[2], face[3]);
        }
        ZRender::CSimpleShader shader;
        Ptr<ZRender::ShaderClass> fixedFunction;
        ZUtils::PtrBase::createInstance(ZRender::CFixedFunctionClass::kCLSID, nullptr, ZRender::ShaderClass::kIID,
                                        fixedFunction.putVoid());
        shader->setShaderClass(fixedFunction.get());
        shader->setEmissiveColor(ZDraw::Vec4f(0.15f, 0.25f, 0.45f, 1.0f));
        shader->setVertexColor(true);
        mesh->setShader(shader.get());
        return Ptr<ZScene::MeshData>(mesh.get());
    }

    ZStore::Database* mDatabase;
    Ptr<ZScene::Container> mZone;
};

} // namespace

int main(int argc, char** argv)
{
    ZUtils::ProgramArguments arguments("usage: zscene_demo_maker <database.zml2>\n"
                                       "Writes the demo scene into the database, made anew.");
    if (const int end = arguments.read(argc, argv); end >= 0)
        return end;
    if (arguments.operands().size() != 1)
        return arguments.refuse();
    const std::string path = arguments.operands()[0];
    unlink(path.c_str());
    const std::string uri = "file://" + path;
    ZStore::CDatabase database(uri.c_str(), ZStore::ReadWrite);
    if (!database) {
        fprintf(stderr, "zscene_demo_maker: could not create %s\n", path.c_str());
        return 1;
    }
    Maker maker(database.get());
    maker.mZone = maker.named<ZScene::Container>("demoZone", ZScene::CZone::kCLSID);

    auto eye =
        maker.place("cameraPlace", nullptr, Vec3(0.0f, 1.2f, -7.0f), ZMath::Quat4f(0.0845f, 0.0f, 0.0f, 0.9964f));
    auto camera = maker.named<ZScene::Camera>("demoCamera", ZScene::CCamera::kCLSID);
    maker.add(camera.get(), eye.get());

    auto ambient = maker.named<ZScene::AmbientLight>("ambient", ZScene::CAmbientLight::kCLSID);
    ambient->setColor(0.25f, 0.25f, 0.3f);
    maker.add(ambient.get(), nullptr);
    // The lamp: a spot light shining at the scene from above (its z axis turned towards
    // (4, -6, 5)), its cone wide enough to light all of it.
    auto lamp =
        maker.place("lampPlace", nullptr, Vec3(-4.0f, 5.0f, -5.0f), ZMath::Quat4f(0.3859f, 0.2572f, 0.0f, 0.8860f));
    auto light = maker.named<ZRender::SpotLight>("lamp", ZScene::CSpotLight::kCLSID);
    light->setColor(1.0f, 0.95f, 0.85f);
    light->setRange(40.0f);
    light->setMinAngle(1.2f);
    light->setMaxAngle(1.4f);
    light->setShadows(1);
    Ptr<ZScene::Node> lightNode;
    lightNode.query(light.get());
    maker.add(lightNode.get(), lamp.get());

    const struct {
        const char* place;
        const char* name;
        Vec3 position;
        float radius;
        ZDraw::Vec4f color;
    } spheres[] = {
        {"redPlace", "redSphere", Vec3(-2.2f, 0.0f, 0.0f), 0.9f, ZDraw::Vec4f(0.85f, 0.15f, 0.1f, 1.0f)},
        {"greenPlace", "greenSphere", Vec3(0.0f, 0.0f, 0.0f), 1.1f, ZDraw::Vec4f(0.2f, 0.75f, 0.25f, 1.0f)},
        {"bluePlace", "blueSphere", Vec3(2.2f, 0.0f, 0.0f), 0.9f, ZDraw::Vec4f(0.2f, 0.35f, 0.9f, 1.0f)},
    };
    for (const auto& entry : spheres) {
        auto place = maker.place(entry.place, nullptr, entry.position);
        auto sphere = maker.named<ZScene::Sphere>(entry.name, ZScene::CSphere::kCLSID);
        sphere->setRadius(entry.radius);
        sphere->setRings(24);
        sphere->setSections(32);
        sphere->setShader(DemoShaders::litSurface(entry.color).get());
        Ptr<ZScene::Node> node;
        node.query(sphere.get());
        maker.add(node.get(), place.get());
    }

    const struct {
        const char* place;
        const char* name;
        Vec3 position;
        float half;
        ZDraw::Vec4f color;
    } boxes[] = {
        {"floorPlace", "floor", Vec3(0.0f, -3.4f, 0.0f), 2.2f, ZDraw::Vec4f(0.55f, 0.5f, 0.45f, 1.0f)},
        {"crystalPlace", "crystal", Vec3(0.0f, 1.9f, 1.5f), 0.45f, ZDraw::Vec4f(0.6f, 0.3f, 0.8f, 1.0f)},
    };
    const ZDraw::Vec4f& groundColor = boxes[0].color;
    for (const auto& entry : boxes) {
        auto place = maker.place(entry.place, nullptr, entry.position, ZMath::Quat4f(0.0f, 0.3827f, 0.0f, 0.9239f));
        auto mesh = maker.named<ZScene::Mesh>(entry.name, ZScene::CMesh::kCLSID);
        auto shader = &entry == &boxes[0] ? DemoShaders::shadowedGround() : DemoShaders::litSurface(entry.color);
        mesh->addMeshData(maker.box(entry.half, shader.get()).get());
        maker.add(mesh.get(), place.get());
    }

    auto skyBox = maker.named<ZScene::Mesh>("sky", ZScene::CSkyBox::kCLSID);
    skyBox->addMeshData(maker.sky().get());
    maker.add(skyBox.get(), nullptr);

    // The screen: the zone through the camera across the whole layer space (1280 x 720, y
    // up), the title across its top, drawn after the view.
    auto layers = maker.named<ZScene::Container>("demoLayers", ZScene::CGroupLayer::kCLSID);
    auto view = maker.named<ZScene::CameraLayer>("demoView", ZScene::CCameraLayer::kCLSID);
    view->setExtent(ZMath::Vec2<float>(1280.0f, 720.0f));
    view->setCamera(camera.get());
    layers->addNode(view.get());

    // The title's font: the printable ASCII characters and the stand-in for missing ones.
    ZScene::CFontCreator fonts;
    const ZScene::CodePointRange titleCharacters[] = {{0x20, 0x7E}, {0x25AF, 0x25AF}, {0, 0}};
    Ptr<ZScene::Font> titleFont;
    if (!fonts || ZUtils::failed(fonts->setDatabase(database.get())) ||
        ZUtils::failed(fonts->createFont(Z_DEMO_FONT, "DejaVuSans", titleFont.put(), 512, 0, 1, titleCharacters))) {
        fprintf(stderr, "zscene_demo_maker: could not convert the font %s\n", Z_DEMO_FONT);
        return 1;
    }
    auto title = maker.named<ZScene::TextLayer>("title", ZScene::CTextLayer::kCLSID);
    title->setFont(titleFont.get());
    title->setPosition(ZMath::Vec2<float>(640.0f, 700.0f));
    title->setOrigin(ZMath::Vec2<float>(0.5f, 1.0f));
    title->setExtent(ZMath::Vec2<float>(900.0f, 90.0f));
    title->setPointSize(56.0f);
    title->setJustification(ZScene::TextLayer::Centered);
    title->setColor(ZMath::Vec4f(1.0f, 0.9f, 0.5f, 1.0f));
    title->setText("Halvoran engine demo");
    title->setPhase(title->getPhase(), view->getSortKey() + 1);
    layers->addNode(title.get());

    auto context = maker.named<ZScene::SceneContext>("demoContext", ZScene::CSceneContext::kCLSID);
    context->setExtent(1280.0f, 720.0f);
    context->setProfile(DemoShaders::makeProfile(database.get(), groundColor).get());
    Ptr<ZScene::Node> layersNode;
    layersNode.query(layers.get());
    context->addUpdateNode(layersNode.get());
    context->setRenderNode(layersNode.get());

    auto configuration =
        maker.named<ZScene::SceneConfiguration>("demoConfiguration", ZScene::CSceneConfiguration::kCLSID);
    configuration->setSceneContext(context.get());
    configuration->setClearColor(ZMath::Vec4f(0.05f, 0.05f, 0.08f, 1.0f));
    if (ZUtils::failed(database->flush())) {
        fprintf(stderr, "zscene_demo_maker: could not write %s\n", path.c_str());
        return 1;
    }
    return 0;
}
