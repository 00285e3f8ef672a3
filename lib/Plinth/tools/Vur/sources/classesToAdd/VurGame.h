// One advertised game of the catalogue: what the configuration says about it, where its package
// is and whether it is current, the resources read from the package (cover texture, icon, texts,
// screenshots) and the demo files of its free version. Also the index of the packages shipped in
// the bundle's pack file "textures" (a 32-bit count, then per package a 15-byte name and a 32-bit
// offset into the same file).
#pragma once

#include <cstdio>
#include <string>

class VurTexture;

namespace irr
{
namespace video
{
class IImage;
}
} // namespace irr

//! One package of the bundle's pack file.
struct VurPackEntry
{
    char name[16]; //!< at most 14 characters and a zero
    int offset;    //!< where the package begins in "textures"
};

class VurGame
{
public:
    //! Demo states.
    enum
    {
        DEMO_UNKNOWN = 0,
        DEMO_FILES_PRESENT = 1,
        DEMO_FILES_MISSING = 2,
        DEMO_DOWNLOADING = 3,
    };

    //! A blank record; its four priorities are random (0 ... 9) until the configuration sets them.
    VurGame();
    ~VurGame();
    VurGame(const VurGame&) = delete;
    VurGame& operator=(const VurGame&) = delete;

    //! Setters of the configuration reader; each copies the text, cut to its field.
    void SetCode(const char* code);
    void SetDemoCode(const char* code);
    void SetMD5(const char* md5);
    void SetFileName(const char* name);
    void SetURL(const char* url);
    void SetPriority(int value, int index);
    //! Per-country values of the configuration.
    enum
    {
        FULL_RATING = 0,
        DEMO_RATING = 1,
        FULL_RATING_COUNT = 2,
        DEMO_RATING_COUNT = 3,
    };
    void SetCountryNumber(int which, int value);
    int GetCountryNumber(int which) const;
    void SetPrice(const std::string& price) { m_price = price; }
    void SetDemoPriceLine(const std::string& line) { m_demoPriceLine = line; }
    const std::string& GetDemoPriceLine() const { return m_demoPriceLine; }
    void SetNoCountryData(bool value) { m_noCountryData = value; }
    bool HasNoCountryData() const { return m_noCountryData; }
    void SetChangedPrice(bool value) { m_changedPrice = value; }
    bool HasChangedPrice() const { return m_changedPrice; }
    void SetNewPackage(bool value) { m_newPackage = value; }
    bool IsNewPackage() const { return m_newPackage; }

    VurTexture* GetSplash() const { return m_splash; }
    const std::u16string& GetName() const { return m_name; }
    const std::u16string& GetSecondText() const { return m_secondText; }
    const std::u16string& GetDescription() const { return m_description; }
    irr::video::IImage* GetIcon() const { return m_icon; }
    irr::video::IImage* GetDemoIcon() const { return m_demoIcon; }
    const std::string& GetDemoTitle() const { return m_demoTitle; }
    const std::string& GetDemoDescription() const { return m_demoDescription; }
    //! The full game's price text (UTF-8).
    const std::string& GetPrice() const { return m_price; }
    //! Screenshot i (0 ... 2), null when not loaded.
    irr::video::IImage* GetScreenshot(int i) const;
    const char* GetFileName() const { return m_fileName; }
    const char* GetURL() const { return m_url; }
    const char* GetCode() const { return m_code; }
    const char* GetDemoCode() const { return m_demoCode; }
    const char* GetMD5() const { return m_md5; }
    //! 0 when the game has no package (it is then on no list), else the priority at index 0 ... 3.
    int GetPriority(int index) const;
    //! Whether screenshot i is wider than high.
    bool IsLandscape(int i) const;

    bool HasPackage() const { return m_hasPackage; }
    bool IsUpToDate() const { return m_upToDate; }
    bool ResourcesLoaded() const { return m_resourcesLoaded; }
    bool ScreenshotsLoaded() const { return m_screenshotsLoaded; }
    int GetPackIndex() const { return m_packIndex; }
    int GetDemoStatus() const { return m_demoStatus; }

    //! The free-version code is set and is not "XXXX".
    bool hasDemo() const;
    bool hasDemoAndFiles() const { return hasDemo() && m_demoStatus == DEMO_FILES_PRESENT; }
    //! Has a demo and its three demo files in the language can be opened.
    bool hasDemoAndFilesSlow(const char* language) const;

    //! Finds the package: its own file (checked by MD5) or an entry of the bundle's pack index,
    //! for the catalogue's language and country codes.
    void CheckForStatus(const char* language, const char* country);
    //! Reads the cover, icon and texts of the package, then the demo files in the language. A
    //! package that cannot be read leaves the record as it was (logged).
    void LoadRes(const char* language);
    void LoadScreenshots();
    void ReleaseScreenshots();

    //! A checked package was saved as the game's own file: it has a current package whose
    //! resources are read again.
    void PackageArrived();
    void SetDemoStatus(int status) { m_demoStatus = status; }
    //! Builds the buy or video link of the game on the advertising redirector (extra, when not
    //! empty, goes in as "spec_cat") and has the root follow it.
    void OpenBuyLink(const char* extra);
    void OpenVideoLink(const char* extra);

    //! Reads the free version's demo files of the language from the Documents folder.
    void LoadDemoFiles(const char* language);

    //! Reads the index of "textures"; a missing or bad file leaves the index empty (logged).
    static void ReadPackIndex();
    static void FreePackIndex();

    static VurPackEntry* s_packs;
    static int s_packCount;

private:
    void OpenLink(const char* pattern, const char* extra, const char* logLabel, int errorTextId);
    //! The package opened at its start, or null.
    FILE* OpenPackage() const;
    int FindPack(const char* name) const;
    void ReleaseResources();

    VurTexture* m_splash = nullptr;
    std::u16string m_name;
    std::u16string m_secondText;
    std::u16string m_description;
    irr::video::IImage* m_icon = nullptr;
    irr::video::IImage* m_screenshots[3] = {};
    char m_url[255] = {};
    char m_md5[33] = {};
    char m_fileName[15] = {};
    std::string m_price;
    std::string m_demoPriceLine;
    bool m_newPackage = false;
    bool m_noCountryData = false;
    int m_countryNumbers[4] = {};
    irr::video::IImage* m_demoIcon = nullptr;
    std::string m_demoTitle;
    std::string m_demoDescription;
    char m_code[5] = {};
    char m_demoCode[5] = {};
    int m_priorities[4] = {};
    bool m_hasPackage = false;
    bool m_upToDate = false;
    bool m_changedPrice = false;
    bool m_resourcesLoaded = false;
    bool m_screenshotsLoaded = false;
    int m_packIndex = -1;
    int m_demoStatus = DEMO_UNKNOWN;
};
