// The body model of a gastonia made by code: a stored zone named after the body whose
// root the dinosaur places, with a skin node over a skeleton of a torso and four legs.
// Each leg is a joint transform carrying its foot's helper
// ("gastonia_front_right_foot_helperShape" ...); the front right and back left legs
// hang from a stride transform that the walk animates, so that the pair swings
// forward lifted and sweeps back on the ground as the gait plants it. The skin's mesh
// data (a box for the torso, head and tail, one per leg, the legs' tops blended half
// with the torso) draws through the profile's "dinosaur-skin" shader class. The
// animation set link beside the body holds the walks, the run and the rest:
//
//     HV::writeGastoniaBody(database, "gastonia_1");
//     dino->setBody("gastonia_1");
#pragma once

#include "zutils/Ptr.h"

namespace ZStore {
class Database;
}
namespace ZScene {
class Node;
}

namespace HV {

// The name of the shader class type the body's skin draws with.
inline constexpr const char* kDinosaurSkinShaderClass = "dinosaur-skin";

// Writes the body and its animations into the database; the body node, or null when
// an object could not be made.
ZUtils::Ptr<ZScene::Node> writeGastoniaBody(ZStore::Database* database, const char* name);

} // namespace HV
