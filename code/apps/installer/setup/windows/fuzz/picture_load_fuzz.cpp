// libFuzzer target: any bytes as a picture file. The loader must refuse them or give a
// picture of the size its header gave, every pixel inside, never reading out of bounds.
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "zsetupwindows/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder ? folder : "/tmp") + "/picture_load_fuzz." + std::to_string(getpid());
    }();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    std::shared_ptr<const ZSetupWindows::Picture> picture = ZSetupWindows::loadPicture(path);
    if (picture) {
        if (picture->width() <= 0 || picture->height() <= 0)
            __builtin_trap();
        volatile uint32_t corner = picture->pixel(picture->width() - 1, picture->height() - 1);
        (void)corner;
    }
    return 0;
}
