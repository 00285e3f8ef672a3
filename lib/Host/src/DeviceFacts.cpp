#include "host/DeviceFacts.h"

#include "host/Folders.h"
#include "host/GLContext.h"

#include "ServiceSupport.h"

#include <EGL/egl.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/utsname.h>
#include <unistd.h>

namespace host
{

namespace
{

constexpr size_t kIdentifierBytes = 20;
const char* const kIdentifierFile = "install-id";

struct FactSettings
{
    std::optional<std::string> hardwareModel;
    std::optional<std::string> modelName;
    std::optional<std::string> osVersion;
    std::optional<int> glesVersion;
    std::optional<std::string> language;
    std::optional<std::string> country;
    bool localeRead = false;
    std::string langLanguage;
    std::string langCountry;
};

FactSettings& factSettings()
{
    static FactSettings s;
    return s;
}

unsigned s_revision = 0;

// The settings, about to be changed.
FactSettings& changeSettings()
{
    ++s_revision;
    return factSettings();
}

bool allOf(const std::string& text, int (*test)(int))
{
    for (unsigned char c : text)
        if (!test(c))
            return false;
    return true;
}

// "ll[_TT][.codeset][@modifier]": the language and territory when they are well formed.
void readLang(FactSettings& s)
{
    if (s.localeRead)
        return;
    s.localeRead = true;
    const char* lang = std::getenv("LANG");
    std::string text = lang ? lang : "";
    text = text.substr(0, text.find_first_of(".@"));
    const size_t underscore = text.find('_');
    std::string language = text.substr(0, underscore);
    std::string territory = underscore == std::string::npos ? "" : text.substr(underscore + 1);
    if (language.size() < 2 || language.size() > 3 || !allOf(language, isalpha))
        return; // "C", "POSIX", empty or malformed: no language and no territory
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    s.langLanguage = language;
    const bool letters = territory.size() == 2 && allOf(territory, isalpha);
    const bool digits = territory.size() == 3 && allOf(territory, isdigit);
    if (letters || digits)
    {
        for (char& c : territory)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        s.langCountry = territory;
    }
    // Chinese is named by its script, as the game's language table names it: traditional characters
    // in Taiwan, Hong Kong and Macau, simplified ones elsewhere.
    if (language == "zh")
        s.langLanguage =
            s.langCountry == "TW" || s.langCountry == "HK" || s.langCountry == "MO" ? "zh-Hant" : "zh-Hans";
}

// A setting when there is one, else the part of LANG, else the default.
std::string fromLang(const std::optional<std::string>& setting, std::string FactSettings::*part, const char* fallback)
{
    if (setting)
        return *setting;
    FactSettings& s = factSettings();
    readLang(s);
    return (s.*part).empty() ? fallback : s.*part;
}

// Whether an OpenGL ES 2 context can be made on an initialised display, asked once per display for
// the life of the process: the answer does not change, and each probe makes a whole context in the
// software renderer. reset() forgets the settings, not what the displays answered.
int versionOfDisplay(EGLDisplay display)
{
    static std::map<EGLDisplay, int> answers;
    const auto known = answers.find(display);
    if (known != answers.end())
        return known->second;
    const int version = GLContext::displayCanCreateContext(display, 2) ? 2 : 1;
    answers.emplace(display, version);
    return version;
}

// Probes for an OpenGL ES 2 context on the current context's display when there is one (the
// window's or the headless one), else on the headless display, whose probe context is released
// again. The current context stays current.
int probeGLESVersion()
{
    if (eglGetCurrentContext() != EGL_NO_CONTEXT && eglGetCurrentDisplay() != EGL_NO_DISPLAY)
        return versionOfDisplay(eglGetCurrentDisplay());
    // The headless context is current while it lives.
    std::unique_ptr<GLContext> headless = GLContext::create(GLContext::Options());
    return headless ? versionOfDisplay(eglGetCurrentDisplay()) : 1;
}

bool wellFormedIdentifier(const std::string& text)
{
    if (text.size() != kIdentifierBytes * 2)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'a' || c > 'f'))
            return false;
    return true;
}

std::string readIdentifier(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return "";
    char buffer[kIdentifierBytes * 2 + 2] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
    std::string text(buffer, n);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return wellFormedIdentifier(text) ? text : "";
}

bool randomBytes(unsigned char* bytes, size_t count)
{
    const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    size_t done = 0;
    while (done < count)
    {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == count;
}

} // namespace

std::string DeviceFacts::hardwareModel()
{
    return factSettings().hardwareModel.value_or("PC");
}

void DeviceFacts::setHardwareModel(const std::string& model)
{
    changeSettings().hardwareModel = model;
}

std::string DeviceFacts::modelName()
{
    return factSettings().modelName.value_or("PC");
}

void DeviceFacts::setModelName(const std::string& name)
{
    changeSettings().modelName = name;
}

std::string DeviceFacts::osVersion()
{
    FactSettings& s = factSettings();
    if (!s.osVersion)
    {
        utsname names{};
        s.osVersion = uname(&names) == 0 ? std::string(names.release) : std::string();
    }
    return *s.osVersion;
}

void DeviceFacts::setOSVersion(const std::string& version)
{
    changeSettings().osVersion = version;
}

int DeviceFacts::glesVersion()
{
    FactSettings& s = factSettings();
    if (!s.glesVersion)
        s.glesVersion = probeGLESVersion();
    return *s.glesVersion;
}

void DeviceFacts::setGLESVersion(int version)
{
    changeSettings().glesVersion = version;
}

std::string DeviceFacts::language()
{
    return fromLang(factSettings().language, &FactSettings::langLanguage, "en");
}

void DeviceFacts::setLanguage(const std::string& language)
{
    changeSettings().language = language;
}

std::string DeviceFacts::country()
{
    return fromLang(factSettings().country, &FactSettings::langCountry, "");
}

void DeviceFacts::setCountry(const std::string& country)
{
    changeSettings().country = country;
}

std::string DeviceFacts::uniqueIdentifier()
{
    const std::string folder = Folders::documents();
    if (folder.empty())
        return "";
    const std::string path = folder + "/" + kIdentifierFile;
    std::string identifier = readIdentifier(path);
    if (!identifier.empty())
        return identifier;

    unsigned char bytes[kIdentifierBytes];
    if (!randomBytes(bytes, sizeof bytes))
    {
        serviceFailure("device facts", nullptr, "cannot read random bytes from /dev/urandom");
        return "";
    }
    static const char digits[] = "0123456789abcdef";
    for (unsigned char b : bytes)
    {
        identifier += digits[b >> 4];
        identifier += digits[b & 15];
    }
    std::string error;
    if (!writeFileAtomically(path, identifier + "\n", &error))
    {
        serviceFailure("device facts", nullptr, error);
        return "";
    }
    return identifier;
}

void DeviceFacts::reset()
{
    changeSettings() = FactSettings();
}

unsigned DeviceFacts::revision()
{
    return s_revision;
}

} // namespace host
