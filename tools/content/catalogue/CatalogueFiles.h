// Byte layouts of the promotion catalogue's data files: packages and their picture records, the
// pack file "textures", blob sequences ("window"), file-record groups ("demodata"), indexed
// resource files ("strings.bar"), the identity "vurdata" and the configuration "VurConfig".
// Every builder checks the limits the catalogue's readers keep and throws std::invalid_argument
// when a value would not be read back as written.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace content::catalogue
{

//! The catalogue reads pictures, blobs, demo files and whole packages through a scratch buffer
//! of this size.
const size_t kMaxBlob = 524288;

//! The texts and pictures of one advertised game's package.
struct PackageParts
{
    std::string splash, icon;
    std::u16string name, second, description;
    std::string screenshots[3];
};

//! A package whose first byte lies at `base` in its file. A picture equal to one already in
//! `written` (bytes → offset of its inline record in the same file) becomes a reference record;
//! new pictures are written inline and added to it.
std::string BuildPackage(const PackageParts& parts, uint32_t base,
                         std::vector<std::pair<std::string, uint32_t>>& written);

//! A package file of its own (offsets from its first byte).
std::string BuildPackage(const PackageParts& parts);

//! The pack file: entry count, 15-byte names with their offsets, then the packages, pictures
//! shared between them stored once.
std::string BuildPackFile(const std::vector<std::pair<std::string, PackageParts>>& packages);

//! Length-prefixed blobs one after the other.
std::string BuildBlobs(const std::vector<std::string>& blobs);

struct FileRecord
{
    std::string name, data;
};

//! The demo data: group count, then each group's file records.
std::string BuildDemoData(const std::vector<std::vector<FileRecord>>& groups);

//! An indexed resource file holding the entries in order.
std::string BuildIndexedFile(const std::vector<std::string>& entries);

//! The identity file: game code, catalogue version, language codes.
std::string BuildVurData(const std::string& game, const std::string& version,
                         const std::vector<std::string>& languages);

using CountryList = std::vector<std::pair<std::string, std::string>>;

//! One game of the configuration.
struct ConfigGame
{
    std::string code, demoCode;
    int priorities[4];
    //! Rating count and rating of the full game and of the free version, the free version's
    //! price line and the full game's price, each per country.
    CountryList lists[6];
    std::string md5, address, fileName;
};

//! "CC:value;" pairs.
std::string CountryListText(const CountryList& list);

//! The configuration, version "v1.4.0".
std::string BuildConfig(const std::vector<ConfigGame>& games);

//! The MD5 digest as 32 hexadecimal capitals.
std::string Md5Capitals(const std::string& bytes);

//! Little-endian UTF-16 bytes of the text.
std::string Utf16Le(const std::u16string& text);

} // namespace content::catalogue
