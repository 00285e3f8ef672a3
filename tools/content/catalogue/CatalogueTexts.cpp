#include "CatalogueTexts.h"

#include "CatalogueFiles.h"

#include "content/ByteWriter.h"

#include <stdexcept>

namespace content::catalogue
{

namespace
{
// The text nobody shows: it takes the padding that brings a language to its table's length.
const int kPaddingText = 44;

// The languages with a table of their own, in the order of a row's columns.
const int kOwnTables = 6;

struct TextRow
{
    const char16_t* text[kOwnTables];
};

const TextRow kTexts[kTextCount] = {
#include "catalogue_texts.inc"
};

// Offsets of the texts after the first (bytes; the last one is the end), each as 16 bits.
std::string OffsetEntry(const std::vector<std::u16string>& texts)
{
    ByteWriter out;
    out.s16(kTextCount);
    size_t offset = 0;
    for (const std::u16string& text : texts)
    {
        offset += 2 * (text.size() + 1);
        out.u16(static_cast<long long>(offset));
    }
    return out.bytes();
}
} // namespace

const std::vector<std::string>& LanguageCodes()
{
    static const std::vector<std::string> codes = {"EN", "FR", "DE", "ES", "IT", "JA", "KO", "SC"};
    return codes;
}

const std::vector<LanguageEntry>& LanguageTable()
{
    static const std::vector<LanguageEntry> table = {{14, 1656}, {2, 2048}, {4, 2136}, {6, 2130},
                                                     {8, 1914},  {10, 1144}, {14, 1656}, {14, 1656}};
    return table;
}

std::vector<std::u16string> CatalogueTexts(int languageIndex)
{
    const LanguageEntry& row = LanguageTable().at(static_cast<size_t>(languageIndex));
    // Languages reading the English entry (Korean, simplified Chinese) take the English column.
    const int column = row.textEntry == LanguageTable()[0].textEntry ? 0 : languageIndex;
    std::vector<std::u16string> texts;
    int characters = 0;
    for (int id = 0; id < kTextCount; ++id)
    {
        texts.emplace_back(kTexts[id].text[column]);
        characters += static_cast<int>(texts.back().size()) + 1;
    }
    if (characters > row.characters)
        throw std::logic_error("the catalogue texts of language " + LanguageCodes()[languageIndex] + " are " +
                               std::to_string(characters) + " characters; the table allows " +
                               std::to_string(row.characters));
    texts[kPaddingText].append(static_cast<size_t>(row.characters - characters), u' ');
    return texts;
}

std::string BuildStringsBar()
{
    // Entries 0, 1, 12 and 13 are not read by any language: an empty text table each.
    std::vector<std::string> entries(16);
    const std::string emptyTexts(2, '\0');
    const std::string emptyOffsets(2, '\0');
    for (int unused : {0, 12})
    {
        entries[unused] = emptyTexts;
        entries[unused + 1] = emptyOffsets;
    }
    for (size_t i = 0; i < LanguageTable().size(); ++i)
    {
        const int entry = LanguageTable()[i].textEntry;
        const std::vector<std::u16string> texts = CatalogueTexts(static_cast<int>(i));
        std::string bytes;
        for (const std::u16string& text : texts)
            bytes += Utf16Le(text) + std::string(2, '\0');
        entries[entry] = bytes;
        entries[entry + 1] = OffsetEntry(texts);
    }
    return BuildIndexedFile(entries);
}

} // namespace content::catalogue
