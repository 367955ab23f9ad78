// The scene the optimiser's tests work on, stored in a database file with tool
// metadata, and what they measure of a stored scene: how many nodes of each kind it
// holds and where every vertex of its meshes, skins and skin holders lies in the world.
//
// The container "scene" holds:
//   world   a transform without parent, at (0.5, 0, 0)
//   base    a transform under world, at (0, 0, 1) turned a quarter about y
//   arm     a transform under base, at (1, 0, 0)
//   box     a mesh under arm ("boxData", red)
//   place   a transform under world, at (-2, 1, 0)
//   inner   a zone under place holding one mesh, "quad" ("quadData", green)
//   hip     a transform under world, at (1, -1, 0); knee, one under hip at (0.5, -0.5, 0)
//   figure  a skin under world over the joints hip and knee ("figureData", without
//           colours, as the device skins only positions, normals and texture
//           coordinates); its
//           skeleton binds the knee at (0, -0.5, 0), so the knee's corners are moved
#pragma once

#include <stddef.h>

#include <map>
#include <string>
#include <vector>

#include "zmath/Matrix.h"
#include "zmath/Vector.h"
#include "zscene/Node.h"
#include "zutils/Ptr.h"

namespace OptimizerTest {

// Writes the scene into the database file (an XML database) with tool metadata.
void writeScene(const std::string& path);

// Every node of the container and of the containers inside it, depth first.
std::vector<ZUtils::Ptr<ZScene::Node>> allNodes(ZScene::Container* container);

struct Counts {
    size_t transforms = 0;
    size_t zones = 0;
    size_t meshes = 0;
    size_t skins = 0;
    size_t skinHolders = 0;
};
Counts countNodes(ZScene::Container* container);

// The world matrix of a node from its parent links and the transforms' local matrices.
ZMath::Matrix4f worldMatrixOf(ZScene::Node* node);

// The world positions of the vertices of every mesh data drawn in the container, by
// the mesh data's stored name; skinned vertices are placed by their joints.
std::map<std::string, std::vector<ZMath::Vec3<float>>> worldVertices(ZScene::Container* container);

} // namespace OptimizerTest
