// libFuzzer target: random bytes as a ".z2" file on disk, opened through the URI
// manager's file scheme, so the volume reads them through the file object and the
// read cache (cached blocks, ranges clamped to the file's size, reads at or past its
// end) rather than through an in-memory medium. Otherwise it works the volume as the
// in-memory target does; the first input byte chooses the mode (odd: writable, and
// the new element is committed into the file).
//
// The file lives in a private folder made at start-up and removed at exit. Writes
// beyond 64 MiB fail (the process's file size limit), so a volume that places an
// element far beyond its input cannot fill the disk.
#include <fcntl.h>
#include <signal.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "VolumeFuzzing.h"
#include "zio/URIManager.h"
#include "zutils/Ptr.h"

namespace {

std::string sFolder;
std::string sPath;

void removeFile()
{
    unlink(sPath.c_str());
    rmdir(sFolder.c_str());
}

bool writeFile(const uint8_t* data, size_t size)
{
    int fd = open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
    return done == size;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* temp = getenv("TMPDIR");
    std::string pattern = std::string(temp && *temp ? temp : "/tmp") + "/volume-file-fuzz.XXXXXX";
    if (!mkdtemp(pattern.data()))
        abort();
    sFolder = pattern;
    sPath = sFolder + "/fuzz.z2";
    atexit(removeFile);
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 64u << 20;
    setrlimit(RLIMIT_FSIZE, &limit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A write past the limit fails instead of ending the process (libFuzzer installs a
    // handler of its own for the signal after initialising).
    signal(SIGXFSZ, SIG_IGN);
    VolumeFuzzing::quietExpectedErrors();
    static ZUtils::ErrorSuppression quietEmpty(ZUtils::resultCode(0x80040A04));
    if (size == 0 || !writeFile(data + 1, size - 1))
        return 0;
    // A new file object each time: the last one took its cached blocks with it.
    ZUtils::Ptr<ZIO::MediaObject> medium;
    ZIO::CURIManager uris;
    if (!uris || ZUtils::failed(uris->resolve(sPath.c_str(), medium.put())) || !medium)
        abort();
    VolumeFuzzing::exercise(medium.get(), data[0] & 1);
    return 0;
}
