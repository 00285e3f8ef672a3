// The front end with the options screen pushed over the main menu, and what the tests read back:
// the sliders' volumes, the settings files through Python's struct, and the Documents folder.
#pragma once

#include "Menus/GSOptionsMenu.h"

#include "support/MenuRun.h"

#include <map>

namespace options_test
{
using test_support::MenuGame;

class OptionsRun : public test_support::MenuRun
{
protected:
    MenuGame& EnterOptions()
    {
        MenuGame& game = LaunchTo(GS_MAIN_MENU, "GSMainMenu");
        game.PushState(new GSOptionsMenu(false));
        Frame();
        return game;
    }

    GSOptionsMenu* Options() { return dynamic_cast<GSOptionsMenu*>(m_game->Top()); }

    float Volume(int slider)
    {
        switch (slider)
        {
        case GSOptionsMenu::SLIDER_SOUND:
            return m_game->GetSoundGroupVolume(0);
        case GSOptionsMenu::SLIDER_MUSIC:
            return m_game->GetMasterMusicVolume();
        default:
            return m_game->GetSoundGroupVolume(1);
        }
    }

    int TrackMiddleY(int slider) { return Options()->m_tracks[slider].getCenter().Y; }

    //! A finger put on the track at x, a frame, lifted, and the frames until the lift is seen.
    void Drag(int slider, int x)
    {
        Down(x, TrackMiddleY(slider));
        Frame();
        Up();
        Frame(2);
    }

    void TapButton(const HUD::Button* button)
    {
        const irr::core::position2di centre = button->m_rect.getCenter();
        Tap(centre.X, centre.Y);
    }

    //! The fields Python's struct reads from a file of the Documents folder, one per line.
    std::vector<std::string> Unpack(const std::string& file, const std::string& format)
    {
        const std::string path = m_run->documents() + "/" + file;
        const std::string out =
            test_support::commandOutput("python3 -c \"import struct,sys; d=open(sys.argv[1],'rb').read(); "
                                        "print('\\n'.join(str(v) for v in struct.unpack('" +
                                        format + "', d[:struct.calcsize('" + format + "')])))\" '" + path + "'");
        std::vector<std::string> fields;
        size_t start = 0;
        for (size_t end = out.find('\n'); end != std::string::npos; end = out.find('\n', start))
        {
            fields.push_back(out.substr(start, end - start));
            start = end + 1;
        }
        return fields;
    }

    //! Every file of the Documents folder with its bytes.
    std::map<std::string, std::string> DocumentFiles()
    {
        std::map<std::string, std::string> files;
        const std::string list = test_support::commandOutput("ls -1 '" + m_run->documents() + "'");
        size_t start = 0;
        for (size_t end = list.find('\n'); end != std::string::npos; end = list.find('\n', start))
        {
            const std::string name = list.substr(start, end - start);
            files[name] = test_support::readBytes(m_run->documents() + "/" + name);
            start = end + 1;
        }
        return files;
    }
};
} // namespace options_test
