// Naming and finding component registry files.
#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "RegistryRecord.h"

namespace ZUtils {

namespace {

std::string withSlashes(const char* path)
{
    std::string text = path ? path : "";
    for (char& c : text) {
        if (c == '\\')
            c = '/';
    }
    for (size_t at; (at = text.find("//")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

std::string folderOfFile(const std::string& file)
{
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

bool isReadableFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), R_OK) == 0;
}

bool climbsOut(const std::string& relative)
{
    size_t start = 0;
    for (;;) {
        const size_t end = relative.find('/', start);
        if (relative.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

} // namespace

RegistryPath splitRegistryPath(const char* path)
{
    std::string text = withSlashes(path);
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    RegistryPath split;
    const size_t slash = text == "/" ? std::string::npos : text.rfind('/');
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    split.name = String(name.c_str());
    split.folder = String(slash == std::string::npos ? "." : text.substr(0, slash + 1).c_str());
    return split;
}

Vector<String> installationFolders()
{
    Vector<String> folders;
    auto addFolderOf = [&](const char* file) {
        char resolved[PATH_MAX];
        if (!file || !realpath(file, resolved))
            return;
        const String folder(folderOfFile(resolved).c_str());
        if (!folder.empty() && folders.indexOf(folder) == VectorBase::kNoIndex)
            folders.add(folder);
    };
    addFolderOf("/proc/self/exe");
    Dl_info library;
    if (dladdr(reinterpret_cast<void*>(&installationFolders), &library) != 0)
        addFolderOf(library.dli_fname);
    return folders;
}

String findRegistryFile(const char* path)
{
    const std::string relative = withSlashes(path);
    if (relative.empty())
        return String();
    if (relative[0] == '/')
        return isReadableFile(relative) ? String(relative.c_str()) : String();
    if (climbsOut(relative))
        return String();
    for (const String& folder : installationFolders()) {
        const std::string candidate = std::string(folder.utf8()) + "/" + relative;
        if (isReadableFile(candidate))
            return String(candidate.c_str());
    }
    return String();
}

} // namespace ZUtils
