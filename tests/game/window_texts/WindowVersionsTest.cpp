// In a window the mouse clicks and drags where the finger touched, and keys stand in for the device's
// motions: every text that speaks of touching or of the device has a window version in each
// language's table, and no window version speaks of them.
#include "Packs/WindowTexts.h"
#include "content/text/StringPacks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace window_versions
{
//! The words of touching, of the finger and of the device, by language in the game's order.
const std::vector<std::string> kTouchWords[content::kLanguageCount] = {
    {"touch", "Touch", "finger", "Tap ", "tap ", "device", "tilt", "flick", "Flick"},
    {"touchez", "Touchez", "toucher", "doigt", "appareil"},
    {"Tippe", "Tipp ", "Tippen", "tippe", "Finger", "Gerät"},
    {"Toca", "toca ", "dedo", "dispositivo"},
    {"Tocca", "tocca", "dito", "dispositivo"},
    {"タッチ", "指で", "本体"},
    {"손가락", "기기", "화면을 누르"},
    {"手指", "设备", "触"},
};

//! Texts that name fingers without asking for a touch: a fish's teeth.
const int kNotATouch[] = {469, 784};

bool SpeaksOfTouching(int language, const std::string& text)
{
    return std::any_of(kTouchWords[language].begin(), kTouchWords[language].end(),
                       [&](const std::string& word) { return text.find(word) != std::string::npos; });
}

bool HasWindowVersion(int id)
{
    return WindowTexts::KeyVersion(id) != id;
}

bool IsWindowVersion(int id)
{
    return std::any_of(std::begin(WindowTexts::kPairs), std::end(WindowTexts::kPairs),
                       [&](const WindowTexts::Pair& pair) { return pair.keyId == id; });
}

TEST(WindowVersionsTest, EveryTextThatSpeaksOfTouchingOrTheDeviceHasAWindowVersion)
{
    for (int id = 0; id < content::kStringCount; ++id)
    {
        const char* english = content::EnglishText(id);
        if (!english || IsWindowVersion(id) || std::count(std::begin(kNotATouch), std::end(kNotATouch), id))
            continue;
        std::string lower = english;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        const bool touching = SpeaksOfTouching(content::kLangEN, lower) || lower.find("jerk the") != std::string::npos;
        EXPECT_TRUE(!touching || HasWindowVersion(id)) << "text " << id << ": " << english;
    }
}

TEST(WindowVersionsTest, EveryWindowVersionIsWrittenInEachLanguageAndSpeaksOfNoTouch)
{
    for (int language = 0; language < content::kLanguageCount; ++language)
    {
        SCOPED_TRACE(content::LanguageCode(language));
        for (const WindowTexts::Pair& pair : WindowTexts::kPairs)
        {
            ASSERT_LT(pair.keyId, content::kStringCount);
            const char* device = content::LanguageText(language, pair.deviceId);
            const char* window = content::LanguageText(language, pair.keyId);
            ASSERT_NE(device, nullptr) << "text " << pair.deviceId;
            ASSERT_NE(window, nullptr) << "window version " << pair.keyId << " of text " << pair.deviceId;
            EXPECT_STRNE(window, "") << pair.keyId;
            EXPECT_STRNE(window, device) << pair.keyId;
            EXPECT_FALSE(SpeaksOfTouching(language, window)) << pair.keyId << ": " << window;
        }
    }
}
} // namespace window_versions
