// Downloads of the installer's files over HTTPS (libcurl): each file is appended to
// what is already on disk, asking the server for the rest with a Range request, and is
// checked against the size and the SHA-256 the installer script gave before it counts
// as done. The status of the work is one of the download status texts.
#pragma once

#include <cstdint>
#include <string>

namespace HvInstUi {

// The download status of an HTTP status code; `current` when the code says nothing of
// its own (2xx, 3xx).
const char* mapHttpStatus(long code, const char* current);

// The SHA-256 of the file in lowercase hexadecimal, with its size; false when it cannot
// be read.
bool hashFile(const std::string& path, std::string& sha256, uint64_t& size);

// Pops URL, file path, size and SHA-256 from the installer's stack, one file after the
// other, until a URL "/end" or the stack's end, and downloads them; the status is left in
// the download state.
void runDownloads();

} // namespace HvInstUi
