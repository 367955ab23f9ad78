// libFuzzer target: any bytes as a picture file. The loader must refuse them or give a
// picture of the size its header gave, every pixel inside, never reading out of bounds.
// The URI manager gives an image source by the file name's extension, so the file is
// named after the format its first byte begins (PNG 0x89, JPEG 0xFF, else a bitmap):
// without it no PNG or JPEG input would reach the decoders.
#include <stddef.h>
#include <stdint.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "zsetupwindows/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string stem = [] {
        const char* folder = std::getenv("TMPDIR");
        return std::string(folder ? folder : "/tmp") + "/picture_load_fuzz." + std::to_string(getpid());
    }();
    const char* extension = size == 0 ? ".bmp" : data[0] == 0x89 ? ".png" : data[0] == 0xFF ? ".jpg" : ".bmp";
    const std::string path = stem + extension;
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
