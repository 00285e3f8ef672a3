// A catalogue data file read as stored (the bytes are not compressed), with little-endian numbers.
#pragma once

class VurIResourceReadI;
class VurIFileReadI;

class VurLZMAFile
{
public:
    //! Null when the file cannot be opened.
    static VurLZMAFile* Open(const char* path);
    //! Destroys the reader and the object and clears the pointer.
    static void Close(VurLZMAFile*& file);

    //! 0 when all count bytes were read, -1 otherwise (a short read is a cut-off file).
    int read(void* buffer, unsigned int count);
    void skip(int n);
    //! Signed little-endian numbers; 0 and failed() set when the file ends first.
    int readInt();
    short readShort();

    bool failed() const { return m_failed; }
    //! Bytes from the current position to the end of the file.
    long left() const;

private:
    explicit VurLZMAFile(VurIFileReadI* reader) : m_reader(reader) {}
    ~VurLZMAFile();

    VurIFileReadI* m_reader;
    bool m_failed = false;
};
