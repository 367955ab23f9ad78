// Making the clips in which the build tools keep the images they make: a clip named
// folder + "/" + name, in a database or, without one, as a free object.
#pragma once

#include "zstore/Clip.h"
#include "zutils/Ptr.h"

namespace ZStore {

class Database;

// The clip "<folder>/<name>" (a new one, or what the database answers for an existing
// name); without a folder, the major part of the MIME type of what the name resolves
// to, else "clip". Null, with the reason logged in category "store", when the name
// belongs to an object that is no clip or no clip can be made.
ZUtils::Ptr<Clip> createClip(Database* database, const char* name, const char* folder);

} // namespace ZStore
