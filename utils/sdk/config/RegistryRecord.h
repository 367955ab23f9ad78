// What the factory manager keeps of each loaded component registry, and how
// registry files are named and found.
#pragma once

#include "zutils/AVLTree.h"
#include "zutils/ProxyClassFactory.h"
#include "zutils/Ptr.h"
#include "zutils/String.h"
#include "zutils/Vector.h"

namespace ZUtils {

struct RegistryRecord {
    String name;                              // the file name, lower-cased: the registry's key
    String folder;                            // the folder it was read from, ending with "/" ("." for none)
    Vector<Ptr<ProxyClassFactory>> factories; // in file order
};

// Registry name -> record (owned by the map's user, freed on unload).
using RegistryMap = AVLMap<String, RegistryRecord*>;

// A registry path split into its name and folder: backslashes become "/", repeated
// "/" collapse; the name is the last component (a trailing "/" ignored; "/" alone
// is the name "/"), lower-cased, and the folder everything before it (keeping its
// case, as Linux file names need) or "." without one.
struct RegistryPath {
    String name;
    String folder;
};
RegistryPath splitRegistryPath(const char* path);

// The file of a registry: an absolute path as given; a relative one (without "..")
// in the program's folder, then in the foundation library's folder, never in the
// current folder. The path of the first file that exists, or an empty string.
String findRegistryFile(const char* path);

// The folders that relative registry and library names are looked up in, in order:
// the program's folder and the foundation library's folder (each once).
Vector<String> installationFolders();

} // namespace ZUtils
