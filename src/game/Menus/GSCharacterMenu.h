// The angler choice: the three anglers of the design table stand on the menu's dock, one at a time,
// each with its own camera view that the camera glides to; the player turns between them, types a
// name with the on-screen keyboard and confirms, which stores the angler and the name, saves the
// progress and goes on to the world map. Back returns to the main menu storing nothing.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "IKeyboardListener.h"
#include "data/WorldTables.h"

#include "CoreString.h"
#include "Vector3d.h"

class AnimationManager;
class CKeyboard;
namespace irr
{
namespace scene
{
class ISceneNode;
}
} // namespace irr

class GSCharacterMenu : public GameState, public IKeyboardListener
{
public:
    static constexpr int kCharacters = 3;
    //! The title's fonts, largest first: the first in which it fits the dialog panel it heads.
    static constexpr int kTitleFonts[] = {5, 3};
    static constexpr int kTitleFontCount = 2;
    //! The width the title has on the dialog panel of the given width: a margin each side.
    static constexpr int TitleRoom(int panelWidth) { return panelWidth - 16; }
    //! Characters the keyboard accepts, and how many.
    static const char* const kAllowedCharacters;
    static constexpr int kMaxTypedLength = 11;
    //! Units the progress keeps of a name (the field holds a terminating zero after them).
    static constexpr int kMaxStoredLength = 14;

    GSCharacterMenu();
    ~GSCharacterMenu() override;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    void OnTextChanged() override {}
    //! Hides the keyboard; the typed text stays the name.
    void OnEnterPressed() override;

    //! Character spacing of font 3 for a name of this width at spacing -2.
    static int NameSpacing(int width);

    HUD::Button* m_confirmButton;
    HUD::Button* m_previousButton;
    HUD::Button* m_nextButton;
    HUD::Button* m_backButton;
    HUD::Button* m_nameButton;
    int m_currentCharacter;
    AnimationManager* m_animations[kCharacters];
    CKeyboard* m_keyboard;
    irr::core::stringw m_name;
    irr::core::vector3df m_cameraTargetGoal;
    irr::core::vector3df m_cameraPositionGoal;
    irr::core::vector3df m_cameraTarget;
    irr::core::vector3df m_cameraPosition;
    //! The chosen angler's record on entry; back puts it back, since nothing was chosen.
    CharacterInfo m_enteredCharacterInfo;

private:
    //! Shows angler i, makes it the chosen record, aims the camera's goals at its view and brings
    //! back its default name.
    void Select(int character);
    //! Writes the name and the choice into the progress and saves it.
    void Store();
    void CreateButtons(IGame* game);
    //! Aims the camera's goals so that the whole angler stands in the space left of the panel.
    void FrameAngler(irr::scene::ISceneNode* model);
};
