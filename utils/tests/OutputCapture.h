// Redirects a file descriptor (standard output or error) into a temporary file for
// the lifetime of the object, so that a test can read what was written to it.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

class OutputCapture {
public:
    explicit OutputCapture(int fd) : mFd(fd)
    {
        fflush(nullptr);
        mFile = memfd_create("output-capture", MFD_CLOEXEC);
        mSaved = dup(fd);
        dup2(mFile, fd);
    }

    ~OutputCapture()
    {
        restore();
        close(mFile);
    }

    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // Everything written so far; restores the descriptor.
    std::string finish()
    {
        restore();
        std::string text;
        char buffer[4096];
        ssize_t count;
        off_t offset = 0;
        while ((count = pread(mFile, buffer, sizeof buffer, offset)) > 0) {
            text.append(buffer, size_t(count));
            offset += count;
        }
        return text;
    }

private:
    void restore()
    {
        if (mSaved < 0)
            return;
        fflush(nullptr);
        dup2(mSaved, mFd);
        close(mSaved);
        mSaved = -1;
    }

    int mFd;
    int mFile = -1;
    int mSaved = -1;
};
