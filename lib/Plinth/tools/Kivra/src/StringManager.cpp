/*
 * Loads each language slot's text table from a pair of memory-stream records and checks every
 * offset against the record sizes before keeping anything. getString then returns pointers into
 * the loaded buffer by id. A slot is cleared before it loads, so a refused load leaves it empty
 * and its lookups read "?". A slot of -1 is resolved from the client's language, and the free
 * GetString goes through whichever manager SetCurrent installed.
 */
#include "StringManager.h"

#include "CKivraMemoryStream.h"
#include "KvrLanguage.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace kivra
{

namespace
{
// Indexed by slot; slots 0 and 1 both read the "EN" records.
const char* const kTableNames[] = {"EN", "EN", "DE", "FR", "IT", "SP"};
// A writable array, since callers receive char* rather than const char*.
char s_unknown[] = "?";
StringManager* s_current = nullptr;
} // namespace

StringManager::~StringManager()
{
    for (int slot = 0; slot < kSlots; ++slot)
        clearSlot(slot);
}

void StringManager::clearSlot(int slot)
{
    delete[] m_offsets[slot];
    delete[] m_texts[slot];
    m_offsets[slot] = nullptr;
    m_texts[slot] = nullptr;
    m_offsetCount[slot] = 0;
}

int StringManager::load(int slot)
{
    if (slot < 0 || slot >= kSlots)
        return -3;
    clearSlot(slot);
    const std::string name = kTableNames[slot];

    CKivraMemoryStream offsets((name + ".off").c_str());
    const int offsetLength = offsets.GetLength();
    // The count is read as a signed 16-bit value, so counts above 32767 come out negative and are
    // refused. A count of 10 needs at least 2 + 20 = 22 bytes.
    m_count = offsetLength >= 2 ? static_cast<int16_t>(offsets.ReadShortLE()) : 0;
    if (offsetLength < 2 || m_count < 0 || 2 + 2 * m_count > offsetLength)
    {
        std::printf("[StringManager] %s.off: %d offsets do not fit its %d bytes, table refused\n", name.c_str(),
                    m_count, offsetLength);
        return -3;
    }
    // One entry more than the count is allocated; only the first m_count are filled.
    uint16_t* table = new (std::nothrow) uint16_t[static_cast<size_t>(m_count) + 1];
    if (!table)
        return -3;
    for (int k = 0; k < m_count; ++k)
        table[k] = static_cast<uint16_t>(offsets.ReadUShortLE());
    offsets.Close();

    CKivraMemoryStream texts((name + ".bin").c_str());
    const int textLength = texts.GetLength();
    // An offset at the record's very end is an empty text: it reads the zero added after the record.
    for (int k = 0; k < m_count; ++k)
    {
        if (table[k] > textLength)
        {
            std::printf("[StringManager] %s.off: offset %d of text %d lies beyond the %d bytes of %s.bin, table "
                        "refused\n",
                        name.c_str(), table[k], k + 1, textLength, name.c_str());
            delete[] table;
            return -3;
        }
    }
    // One zero more than the record holds: the last text ends at the record's end.
    char* buffer = new (std::nothrow) char[static_cast<size_t>(textLength) + 1];
    if (!buffer)
    {
        delete[] table;
        return -4;
    }
    texts.Read(buffer, textLength);
    buffer[textLength] = '\0';
    // Each '|' becomes a newline in place, so the returned texts carry real line breaks.
    for (int i = 0; i < textLength; ++i)
        if (buffer[i] == '|')
            buffer[i] = '\n';
    // The slot's members are set only after every check has passed, so a refused table never
    // leaves half-filled members.
    m_offsets[slot] = table;
    m_offsetCount[slot] = m_count;
    m_texts[slot] = buffer;
    return 0;
}

int StringManager::load()
{
    // The result of each slot's load is ignored, and the call always returns 0.
    for (int slot = 0; slot < kSlots; ++slot)
        load(slot);
    return 0;
}

char* StringManager::getString(int id, int slot)
{
    // The unsigned cast also turns negative ids into large values, so they read "?" as well.
    if (static_cast<unsigned>(id) > static_cast<unsigned>(kLastId))
        return s_unknown;
    if (slot == -1)
        slot = KvrGetLanguageIndex();
    if (slot < 0 || slot >= kSlots || !m_texts[slot])
        return s_unknown;
    // Id 0 is the start of the buffer; id k uses offset k-1, so id 3 reads m_offsets[slot][2].
    if (id == 0)
        return m_texts[slot];
    // Ids beyond the table's count have no text.
    if (id > m_offsetCount[slot])
        return s_unknown;
    return m_texts[slot] + m_offsets[slot][id - 1];
}

StringManager* StringManager::Current()
{
    return s_current;
}

void StringManager::SetCurrent(StringManager* manager)
{
    s_current = manager;
}

char* GetString(int id, int slot)
{
    return s_current ? s_current->getString(id, slot) : s_unknown;
}

} // namespace kivra
