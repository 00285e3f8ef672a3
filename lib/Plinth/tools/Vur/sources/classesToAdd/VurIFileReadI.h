// A catalogue reader over a stdio file.
#pragma once

#include "VurIResourceReadI.h"

#include <cstdio>

class VurIFileReadI : public VurIResourceReadI
{
public:
    //! Opens the path for reading; prints "file open err" and returns null when it cannot.
    static VurIFileReadI* Open(const char* path);
    ~VurIFileReadI() override;

    //! Moves forward n bytes when n > 0; returns 0.
    int Skip(int n) override;
    int Read(void* buffer, unsigned int count) override;
    void Release() override;
    //! Closes the file, then releases.
    void Close() override;

    //! Bytes from the current position to the end of the file (0 when closed).
    long Left() const;

private:
    explicit VurIFileReadI(FILE* file) : m_file(file) {}

    FILE* m_file;
};
