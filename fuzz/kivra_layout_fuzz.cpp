// Lays the input out as a client text with a font over a small glyph sheet: decoding, measuring,
// line breaking, pages, shortening and scrolling.
#include "CKivraFont.h"
#include "CKivraImage.h"
#include "CKivraImageCache.h"
#include "KvrPaths.h"

#include "host/Folders.h"

#include "../tests/online/kivra_sprites/RecordingGraphics.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{

// Writes the value low byte first; for example, 0x1234 becomes 0x34 then 0x12.
void put16(std::string& out, int v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

// A bundle holding "sheet.bsprite": 230 glyphs of widths 1 to 9, made once per run.
void makeSheet()
{
    // The flag is static, so the sheet is written once per process and reused for every input.
    static bool made = false;
    if (made)
        return;
    made = true;
    // The folder is static so that the captureless lambda given to atexit can reach it.
    static std::string folder;
    char pattern[] = "/tmp/kivra_layout_fuzz.XXXXXX";
    // mkdtemp fills in the XXXXXX in place. Without a folder there is no sheet, so the run aborts.
    if (!mkdtemp(pattern))
        std::abort();
    folder = pattern;
    std::atexit([] {
        std::remove((folder + "/sheet.bsprite").c_str());
        rmdir(folder.c_str());
    });
    host::Folders::setBundle(folder);
    InitMacPathForKvr();
    const int glyphs = 230;
    std::string b;
    put16(b, 991);
    b += std::string("\x30\x04\0\0", 4);
    put16(b, glyphs);
    // Each glyph gets four 16-bit values: g*10, 0, 1+g%9 and 10. Glyph 12, for example, gets 120,
    // 0, 4 and 10.
    for (int g = 0; g < glyphs; ++g)
    {
        put16(b, g * 10);
        put16(b, 0);
        put16(b, 1 + g % 9);
        put16(b, 10);
    }
    put16(b, glyphs);
    // Each glyph gets a 6-byte entry whose first byte is its own index.
    for (int g = 0; g < glyphs; ++g)
        b += std::string{static_cast<char>(g), 0, 0, 0, 0, 0};
    put16(b, 1);
    b += std::string{static_cast<char>(glyphs), 0, 0, 0};
    b += std::string(4, '\0');
    put16(b, 0);
    put16(b, 0);
    FILE* f = std::fopen((folder + "/sheet.bsprite").c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    makeSheet();
    // The cache lives across inputs, and "font.gtx" is added only when absent, so repeated runs
    // don't stack duplicates.
    static kivra::CKivraImageCache cache;
    if (!cache.GetImageByName("font.gtx"))
        cache.Add("font.gtx", new kivra::CKivraImage);
    kivra::CKivraImageCache::SetCurrent(&cache);
    // The font is loaded once, on the first input, after the sheet and cache exist.
    static CKivraFont* font = nullptr;
    if (!font)
    {
        font = new CKivraFont;
        font->Load("sheet", "font");
    }

    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* c = text.c_str(); // stops at the first zero, as the client's texts do
    kivra_test::RecordingGraphics g;
    // Width 0 and width 7 are both narrower than the widest glyphs of 8 and 9, so breaking has to
    // cope with lines that cannot hold a glyph.
    for (int width : {0, 7, 60, 300})
    {
        font->InitPage(c, width);
        font->DrawPage(&g, c, 10, 10, 33, 3);
        font->DrawPage(&g, c, 10, 10, 20, 0);
        int positions[4];
        font->InitLinkPosition(c, 0, 0, width, 1, 5, positions);
        font->DrawString(&g, c, 240, 160, 3, width);
    }
    font->UpdateStringSize(c);
    font->DrawScrollString(&g, c, 0, 0, 100);
    // GetChar is asked for every index up to the first zero byte.
    for (int i = 0; c[i]; ++i)
        CKivraFont::GetChar(c, i);
    // Clears the current cache so that no call outside this run sees it.
    kivra::CKivraImageCache::SetCurrent(nullptr);
    return 0;
}
