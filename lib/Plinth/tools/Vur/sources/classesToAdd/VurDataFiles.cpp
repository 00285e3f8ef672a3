/*
 * Reads the catalogue's binary data files. These hold little-endian ints and length-prefixed
 * bodies, which are read into the caller's scratch buffer of VUR_SCRATCH_SIZE bytes. Pictures are
 * stored either inline or as a reference to an inline copy elsewhere in the same file. On top of
 * this it decodes images and textures, checks a package against its MD5, and unpacks the demo
 * files into the Documents folder once per install.
 */
#include "VurDataFiles.h"

#include "VurTexture.h"
#include "VurUtils.h"

#include "IImage.h"
#include "PictureCodec.h"

#include <gnutls/crypto.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{

const int kMaxDemoName = 48;

// A length field followed by that many bytes: the length when it fits the buffer and the file.
bool readBody(FILE* file, char* buffer, int* length)
{
    int n = 0;
    // A length is refused when it exceeds the buffer or the bytes that bytesLeft reports, so a bad
    // field cannot overfill the buffer.
    if (!readInt32(file, &n) || n < 0 || n > VUR_SCRATCH_SIZE || n > bytesLeft(file))
        return false;
    if (n > 0 && std::fread(buffer, 1, size_t(n), file) != size_t(n))
        return false;
    *length = n;
    return true;
}

} // namespace

bool readInt32(FILE* file, int* value)
{
    unsigned char b[4];
    if (std::fread(b, 1, 4, file) != 4)
        return false;
    *value = int(unsigned(b[0]) | unsigned(b[1]) << 8 | unsigned(b[2]) << 16 | unsigned(b[3]) << 24);
    return true;
}

int readPicture(FILE* file, char* buffer)
{
    const int kind = std::fgetc(file);
    if (kind == EOF)
        return -1;
    int length = -1;
    // Kind 0 means the body follows directly. Any other kind is followed by a 4-byte absolute
    // offset to a kind-0 picture.
    if (kind == 0)
        return readBody(file, buffer, &length) ? length : -1;

    int offset = 0;
    if (!readInt32(file, &offset) || offset < 0)
        return -1;
    const long back = std::ftell(file);
    // Only one level of reference is followed: the target must itself be inline.
    if (back < 0 || std::fseek(file, offset, SEEK_SET) != 0 || std::fgetc(file) != 0 ||
        !readBody(file, buffer, &length))
        length = -1;
    // The position after the offset is restored even on failure, so the next read continues past
    // the 5-byte reference.
    std::fseek(file, back, SEEK_SET);
    return length;
}

irr::video::IImage* loadImage(FILE* file, char* buffer)
{
    const int length = readPicture(file, buffer);
    return length < 0 ? nullptr : imageFromBuffer(buffer, length);
}

VurTexture* loadTexture(FILE* file, char* buffer, bool landscape, int format)
{
    const int length = readPicture(file, buffer);
    if (length <= 0)
        return nullptr;
    // The caller owns the returned texture. A texture that fails to build from the data is deleted
    // here.
    VurTexture* texture = new VurTexture(buffer, length, landscape, format);
    if (!texture->exists())
    {
        delete texture;
        return nullptr;
    }
    return texture;
}

bool skipTexture(FILE* file)
{
    const int kind = std::fgetc(file);
    int value = 0;
    if (kind == EOF || !readInt32(file, &value))
        return false;
    // A reference is skipped by its 4-byte offset alone; an inline picture is skipped by its
    // length field and its body.
    if (kind != 0)
        return true;
    return value >= 0 && value <= bytesLeft(file) && std::fseek(file, value, SEEK_CUR) == 0;
}

bool bufferFromFile(FILE* file, char* buffer, int* length)
{
    return readBody(file, buffer, length);
}

irr::video::IImage* imageFromBuffer(char* data, int length)
{
    if (!data || length <= 0)
        return nullptr;
    return kivra::picture::Decode(reinterpret_cast<const uint8_t*>(data), size_t(length));
}

int MD5Matches(const char* fileName, const char* md5)
{
    FILE* file = openFile(fileName);
    if (!file || !md5)
    {
        if (file)
            std::fclose(file);
        return 0;
    }
    // One byte more than the scratch size is read, so a larger file is detected and refused.
    std::vector<char> buffer(size_t(VUR_SCRATCH_SIZE) + 1);
    const size_t length = std::fread(buffer.data(), 1, buffer.size(), file);
    std::fclose(file);
    if (length > size_t(VUR_SCRATCH_SIZE))
        return 0;
    unsigned char digest[16];
    if (gnutls_hash_fast(GNUTLS_DIG_MD5, buffer.data(), length, digest) != 0)
        return 0;
    char text[33];
    // The digest is written as uppercase hex, so md5 must be 32 uppercase digits to match.
    for (int i = 0; i < 16; ++i)
        std::snprintf(text + 2 * i, 3, "%02X", digest[i]);
    for (int i = 0; i < 32; ++i)
        if (md5[i] != text[i])
            return 0;
    return 1;
}

namespace
{

// One file record: name length (at most 48), name, data length and data.
bool unpackRecord(FILE* file, char* buffer)
{
    int nameLength = 0;
    if (!readInt32(file, &nameLength) || nameLength <= 0 || nameLength > kMaxDemoName)
        return false;
    // The name buffer is one byte larger than the longest name and zeroed, so the name is
    // terminated whatever its length.
    char name[kMaxDemoName + 1] = {};
    if (std::fread(name, 1, size_t(nameLength), file) != size_t(nameLength))
        return false;
    int length = 0;
    if (!readBody(file, buffer, &length))
        return false;
    if (!isSafeFileName(name))
    {
        std::printf("Refused demo file name\n");
        return false;
    }
    return writeDocumentFile(name, buffer, length);
}

} // namespace

bool UnpackDemoFiles(int languageCount)
{
    FILE* marker = std::fopen(documentsPath("first_run").c_str(), "rb");
    // The marker makes unpacking happen only once; later calls return success at once.
    if (marker)
    {
        std::fclose(marker);
        return true;
    }
    FILE* file = openFile("demodata");
    if (!file)
        return false;
    std::vector<char> buffer(VUR_SCRATCH_SIZE);
    int groups = 0;
    // Every record takes at least 9 bytes, which bounds the count by the file's size.
    bool ok = readInt32(file, &groups) && groups >= 0 && languageCount >= 0 && languageCount <= 100 &&
              long(groups) * (1 + 2 * languageCount) * 9 <= bytesLeft(file);
    // Each group holds 1 + 2 × languageCount records. For example, 3 groups and 4 languages give
    // 27 records, which need at least 243 bytes.
    for (long i = 0; ok && i < long(groups) * (1 + 2 * languageCount); ++i)
        ok = unpackRecord(file, buffer.data());
    std::fclose(file);
    // On failure, files already written stay, and no marker is written, so the next call unpacks
    // again.
    if (!ok)
    {
        std::printf("Bad demo data\n");
        return false;
    }
    return writeDocumentFile("first_run", "peace", 5);
}
