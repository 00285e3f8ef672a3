// The angler choice: the three anglers of the design table stand on the menu's dock, one at a time,
// each with its own camera view that the camera glides to; the player turns between them, types a
// name with the on-screen keyboard and confirms, which stores the angler and the name, saves the
// progress and goes on to the world map. Back returns to the main menu storing nothing.
//
// The saves hold a name of the letters A to Z, digits and spaces only: the screen drops any other
// typed character and says so under the name; a name with nothing but spaces is not taken either,
// and the screen says why. A blinking caret follows the name while it takes typing.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"
#include "IKeyboardListener.h"
#include "data/WorldTables.h"

#include "CoreString.h"
#include "Vector3d.h"

#include <string>

class AnimationManager;
class CFont;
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
    //! Characters a typed name keeps, and how many.
    static const char* const kAllowedCharacters;
    static constexpr int kMaxTypedLength = 11;
    //! The notices under the name: a typed character was dropped; the name is empty; the typed
    //! name was cut to kMaxTypedLength.
    static constexpr int kRefusedNotice = 897;
    static constexpr int kEmptyNotice = 898;
    static constexpr int kCutNotice = 940;
    //! How long the notice of a dropped character or of a cut name stays after the last one.
    static constexpr unsigned kRefusedNoticeMs = 4000;
    //! The caret is shown and hidden for this long in turn.
    static constexpr unsigned kCaretBlinkMs = 500;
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

    //! Keeps the typed characters the name may hold, cut to its length, as the name; any other
    //! shows the dropped character's notice, and a cut the cut name's. The keyboard may tell of an
    //! edit after its return key (both in one frame): the edit is still the name's.
    void OnTextChanged() override;
    //! Hides the keyboard; the typed text stays the name.
    void OnEnterPressed() override;

    //! Character spacing of font 3 for a name of this width at spacing -2.
    static int NameSpacing(int width);
    //! The characters of typed (UTF-8) a name keeps, at most kMaxTypedLength; refused tells
    //! whether any other was dropped, cut whether allowed ones were left out past the length.
    static std::string NameCharacters(const std::string& typed, bool* refused, bool* cut = nullptr);
    //! Whether the name holds nothing but spaces.
    static bool IsBlank(const irr::core::stringw& name);
    //! Whether the caret is drawn this frame: while the keyboard is up, in the blink's on half.
    bool CaretShown() const;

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
    //! The notice shown under the name (its string id), -1 for none, and for the dropped
    //! character's notice how long it still stays.
    int m_notice;
    unsigned m_noticeLeft;
    //! The time since the caret was last lit (the field took typing or a character).
    unsigned m_caretTime;

private:
    //! The name becomes typed (the characters NameCharacters keeps).
    void TakeName(const std::string& typed);
    //! Shows angler i, makes it the chosen record, aims the camera's goals at its view and brings
    //! back its default name.
    void Select(int character);
    //! Writes the name and the choice into the progress and saves it.
    void Store();
    void CreateButtons(IGame* game);
    //! The notice, wrapped under the buttons; and the caret after the name drawn at centre, y.
    void DrawNotice(IGame* game);
    void DrawCaret(CFont* font, int centre, int y, int width);
    //! Aims the camera's goals so that the whole angler stands in the space left of the panel.
    void FrameAngler(irr::scene::ISceneNode* model);
};
