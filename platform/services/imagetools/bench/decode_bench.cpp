// Decoding a 2048 x 2048 RGB image from a J2K and a PNG file: through the image
// tools (a source made by the URI manager, reading the file and decoding into an
// image) against OpenJPEG and libpng called directly on the same file (read into
// memory, decoded into a buffer), in the same run. The ratios of processor times
// (image tools / direct, best repetition) are printed at the end.
#include <benchmark/benchmark.h>

#include <openjpeg.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "zbench/BenchmarkArguments.h"
#include "zbench/BestTimeReporter.h"
#include "zimagetools/ImageTools.h"
#include "zio/URIManager.h"
#include "zutils/Ptr.h"

using namespace ZImageTools;

namespace {

// Writer, image tools and direct PNG reader share this size: the pixel buffers are made from it
// before a file is opened.
constexpr uint32_t kSize = 2048;

// The writer, the benchmarks and the cleanup in main each rebuild the path here, so they agree as
// long as TMPDIR does not change during the run.
std::string benchFile(const char* extension)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder ? folder : "/tmp") + "/zimagetools_bench." + extension;
}

ZUtils::Ptr<ZIO::MediaObject> media(const std::string& path)
{
    ZIO::CURIManager uris;
    ZUtils::Ptr<ZIO::MediaObject> object;
    uris->resolve(path.c_str(), object.put());
    return object;
}

// A picture with gradients and fine detail, written once per run.
void writeFiles()
{
    ZUtils::Ptr<PixelFormat> format(kFormatRGB8);
    ZUtils::Ptr<Image> image;
    format->createImage(kSize, kSize, image.put());
    for (uint32_t y = 0; y < kSize; ++y) {
        // Rows are stepped by the image's pitch, which need not equal three bytes times the width.
        uint8_t* row = image->getData() + size_t(y) * image->getPitch();
        for (uint32_t x = 0; x < kSize; ++x) {
            // The sums may pass 255 and wrap in the cast. At x = 2047, y = 1 this is 255 + 3 =
            // 258, stored as 2.
            row[3 * x] = uint8_t(x / 8 + ((x * y) >> 9) % 7);
            row[3 * x + 1] = uint8_t(y / 8 + (x ^ y) % 5);
            row[3 * x + 2] = uint8_t((x + y) / 16 + (x * 31 + y * 17) % 11);
        }
    }
    ZIO::CURIManager uris;
    for (const char* extension : {"j2k", "png"}) {
        auto object = media(benchFile(extension));
        object->create(false);
        ZUtils::Ptr<Destination> destination;
        uris->createMediaHandler(object.get(), Destination::kIID, destination.putVoid());
        // Without both files there is nothing to measure, so the whole run ends here.
        if (!destination || ZUtils::failed(destination->write(image.get()))) {
            std::fprintf(stderr, "cannot write %s\n", benchFile(extension).c_str());
            std::exit(1);
        }
    }
}

std::vector<uint8_t> readFile(const std::string& path)
{
    // Opened at the end so that tellg gives the size for the buffer; the seek then goes back to
    // read from the start.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(size_t(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    return bytes;
}

// The image is allocated once, outside the timed loop. Resolving the path, making the source,
// reading the file and decoding are repeated and timed in each pass.
void decodeThroughImageTools(benchmark::State& state, const char* extension)
{
    std::string path = benchFile(extension);
    ZUtils::Ptr<PixelFormat> format(kFormatRGB8);
    ZUtils::Ptr<Image> image;
    format->createImage(kSize, kSize, image.put());
    ZIO::CURIManager uris;
    for (auto _ : state) {
        auto object = media(path);
        ZUtils::Ptr<Source> source;
        uris->createMediaHandler(object.get(), Source::kIID, source.putVoid());
        if (!source || ZUtils::failed(source->read(image.get(), 0, 0)))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(image->getData());
    }
}

void J2kImageTools(benchmark::State& state)
{
    decodeThroughImageTools(state, "j2k");
}
void PngImageTools(benchmark::State& state)
{
    decodeThroughImageTools(state, "png");
}

// A file held in memory with a read position, shared by the OpenJPEG and libpng callbacks. It does
// not own the bytes, so the vector behind it must outlive the decode.
struct Memory {
    const uint8_t* data;
    size_t size;
    size_t at;
};

// Copies what is left when less than the request remains, and reports the end with -1, as OpenJPEG
// expects. With 100 bytes and the position at 90, a request for 64 returns 10 and the next one -1.
OPJ_SIZE_T opjRead(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    if (m->at >= m->size)
        return OPJ_SIZE_T(-1);
    size_t n = std::min<size_t>(count, m->size - m->at);
    std::memcpy(buffer, m->data + m->at, n);
    m->at += n;
    return n;
}

OPJ_OFF_T opjSkip(OPJ_OFF_T count, void* user)
{
    auto* m = static_cast<Memory*>(user);
    // Clamped to the size, so a skip of 20 from 90 in 100 bytes stops at 100 and the next read
    // reports the end.
    m->at = std::min<size_t>(m->size, m->at + size_t(count));
    return count;
}

OPJ_BOOL opjSeek(OPJ_OFF_T to, void* user)
{
    // The position is absolute. One past the end is caught by the next opjRead, which compares it
    // with the size before copying.
    static_cast<Memory*>(user)->at = size_t(to);
    return OPJ_TRUE;
}

void J2kDirect(benchmark::State& state)
{
    std::string path = benchFile("j2k");
    for (auto _ : state) {
        std::vector<uint8_t> bytes = readFile(path);
        Memory memory{bytes.data(), bytes.size(), 0};
        opj_stream_t* stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
        // No free function is given because the memory is a local of this loop pass.
        opj_stream_set_user_data(stream, &memory, nullptr);
        // OpenJPEG cannot learn the length from the callbacks, so it is told here.
        opj_stream_set_user_data_length(stream, bytes.size());
        opj_stream_set_read_function(stream, opjRead);
        opj_stream_set_skip_function(stream, opjSkip);
        opj_stream_set_seek_function(stream, opjSeek);
        opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
        opj_dparameters_t parameters;
        opj_set_default_decoder_parameters(&parameters);
        opj_setup_decoder(codec, &parameters);
        opj_image_t* image = nullptr;
        // The order matters: the header creates the image that the decode fills. The first failure
        // skips the remaining steps, but SkipWithError does not leave the loop body, so the
        // destroy calls below still run.
        if (!opj_read_header(stream, codec, &image) || !opj_decode(codec, stream, image) ||
            !opj_end_decompress(codec, stream))
            state.SkipWithError("decoding failed");
        benchmark::DoNotOptimize(image);
        opj_image_destroy(image);
        opj_destroy_codec(codec);
        opj_stream_destroy(stream);
    }
}

// libpng expects exactly the requested count or an error, so there is no short read as in opjRead.
// png_error does not return: it jumps to the setjmp in PngDirect.
void pngRead(png_structp png, png_bytep out, size_t count)
{
    auto* m = static_cast<Memory*>(png_get_io_ptr(png));
    if (count > m->size - m->at)
        png_error(png, "short");
    std::memcpy(out, m->data + m->at, count);
    m->at += count;
}

void PngDirect(benchmark::State& state)
{
    std::string path = benchFile("png");
    // Allocated once outside the loop, like the image in the image tools benchmark, so neither
    // side is timed for it.
    std::vector<uint8_t> pixels(size_t(kSize) * kSize * 3);
    for (auto _ : state) {
        std::vector<uint8_t> bytes = readFile(path);
        Memory memory{bytes.data(), bytes.size(), 0};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // Returns zero at first and nonzero when libpng jumps back on an error. The file bytes and
        // their reader are made before this point, so the jump passes over no object that needs a
        // destructor.
        if (setjmp(png_jmpbuf(png))) {
            state.SkipWithError("decoding failed");
        } else {
            png_set_read_fn(png, &memory, pngRead);
            png_read_info(png, info);
            png_read_update_info(png, info);
            for (uint32_t y = 0; y < kSize; ++y)
                png_read_row(png, pixels.data() + size_t(y) * kSize * 3, nullptr);
        }
        // Reached after both success and an error, so the structures are freed in each pass.
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
}

BENCHMARK(J2kImageTools)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(J2kDirect)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(PngImageTools)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(PngDirect)->Unit(benchmark::kMillisecond)->Repetitions(3);

// Image tools against each library called directly, by the best processor time of
// each benchmark's repetitions.
void printRatios(const BestTimeReporter& reporter)
{
    std::printf("\nImage tools against the libraries called directly (same run, processor time):\n");
    for (const char* codec : {"J2k", "Png"}) {
        // The names are built to match the registered functions, such as "J2k" + "ImageTools".
        // Renaming a function, or filtering it out of the run, drops its codec from the table
        // without a message.
        const auto ours = reporter.best(std::string(codec) + "ImageTools");
        const auto direct = reporter.best(std::string(codec) + "Direct");
        if (!ours || !direct)
            continue;
        // The times are multiplied by 1000 for milliseconds. A ratio above 1 means the image tools
        // are slower: 30 ms against 25 ms gives 1.200.
        std::printf("  %s: image tools %8.2f ms, direct %8.2f ms, ratio %.3f\n", codec, *ours * 1e3, *direct * 1e3,
                    *ours / *direct);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A result of zero or more is the exit code to end with; a negative one means carry on.
    if (const int end = ZBench::readArguments(argc, argv); end >= 0)
        return end;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Comes after the argument checks, so a rejected command line leaves no files behind, and
    // before the run, since the benchmarks only read them.
    writeFiles();
    BestTimeReporter reporter(BestTimeReporter::Clock::Processor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    for (const char* extension : {"j2k", "png"})
        std::remove(benchFile(extension).c_str());
    return 0;
}
