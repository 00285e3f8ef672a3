// The catalogue's abstract byte reader.
#pragma once

class VurIResourceReadI
{
public:
    virtual ~VurIResourceReadI() {}
    //! Moves forward; this reader does nothing and returns 0.
    virtual int Skip(int) { return 0; }
    virtual int FetchData() { return 0; }
    //! Reads up to count bytes; how many were read.
    virtual int Read(void* buffer, unsigned int count) = 0;
    //! Clears the reader's fields.
    virtual void Release() {}
    virtual void Close() { Release(); }
};
