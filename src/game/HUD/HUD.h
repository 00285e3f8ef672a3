// HUD/ holds the 2D layer every screen draws on top: buttons, text boxes, the fade and the record of drawn texts.

// The one 2D widget layer of every screen: tappable buttons, framed text boxes and a full-screen
// fade. A state adds its items when entered, calls Update once per update and polls the buttons'
// flags right after it, draws everything with Render at the end of its own drawing, and removes
// its items when it exits.
#pragma once

#include "CSingleton.h"
#include "CoreList.h"
#include "Position2d.h"
#include "Rect.h"
#include "SColor.h"

class ASprite;
class CFont;

class HUD : public CSingletonFast<HUD>
{
public:
    //! Sprite ids, frames and sounds of the go and back buttons.
    static constexpr int kInterfaceSprite = 110;
    static constexpr int kConfirmSound = 37;
    static constexpr int kBackSound = 35;
    //! String id of a looping text box's caption.
    static constexpr int kCaptionString = 677;

    class Item
    {
    public:
        Item() : m_enabled(true), m_visible(true), m_font(nullptr), m_position(0, 0) {}
        //! Items are deleted through this base.
        virtual ~Item() {}
        virtual void Render() = 0;

        bool m_enabled;
        bool m_visible;
        CFont* m_font;
        irr::core::position2di m_position;
    };

    class Button : public Item
    {
    public:
        Button();
        void Render() override;
        //! Whether a point lies in the hit area, all four edges included.
        bool Contains(const irr::core::position2di& point) const;
        //! How far above the button's middle its label is centred, before its offset.
        static constexpr int kLabelLift = 2;

        bool m_pressed;
        bool m_clicked;
        //! Set in the update in which a touch that held the button is found outside it.
        bool m_slidOff;
        irr::core::rect<int> m_rect;
        ASprite* m_sprite;
        int m_frame;
        int m_pressedFrame;
        int m_anchor;
        int m_transform;
        int m_alpha;
        int m_pressSound;
        int m_releaseSound;
        int m_stringId;
        irr::core::position2di m_labelOffset;
        bool m_wasInside;
    };

    class Text : public Item
    {
    public:
        Text() : m_stringId(-1), m_anchor(0), m_alpha(255) {}
        int m_stringId;
        int m_anchor;
        int m_alpha;
    };

    class TextBox : public Text
    {
    public:
        TextBox();
        void Render() override;
        //! Sets the frame and measures the text column again.
        void SetNewFrame(int frame);
        //! Plays a one-shot animation of the box sprite instead of the frame.
        void ActivateAnimation(int animation) { m_animation = animation; }
        void SetHintArrow(int frame) { m_hintArrow = frame; }
        //! Width and height of the frame the box measures: m_frame, or the first frame of animation
        //! m_frame when animated; 0 x 0 outside the sprite.
        void MeasuredSize(int& width, int& height) const;

        //! Where Render puts the box and what it holds, in screen points.
        struct Layout
        {
            //! The box: its frame's size centred on the position, kept whole on the screen.
            irr::core::rect<int> box;
            //! The caption's top left (a looping box's), and the top of the room under it: the
            //! caption's bottom and its gap, or the box's top without a caption.
            irr::core::position2di caption;
            int underCaption;
            //! The point the text is anchored at, its column's width, and the top and bottom of its
            //! page as laid out in that column.
            irr::core::position2di text;
            int textWidth;
            int textTop;
            int textBottom;
        };
        //! The layout with the current language's fonts and string; it sets the text font's line
        //! spacing for the language, as drawing does.
        Layout GetLayout() const;

        ASprite* m_sprite;
        int m_frame;
        int m_textWidth;
        int m_animation;
        bool m_animated;
        int m_hintArrow;
    };

    HUD();
    //! Deletes every item.
    ~HUD() override;

    Button* AddButton(const irr::core::rect<int>& rect, ASprite* sprite, int frame, int pressedFrame, int releaseSound,
                      int stringId, CFont* font, int anchor, int transform, int alpha, int labelDX, int labelDY);
    Button* AddGoButton(const irr::core::position2di& position);
    Button* AddBackButton(const irr::core::position2di& position);
    Button* AddMenuButton(const irr::core::position2di& position, ASprite* sprite, int frame, int pressedFrame,
                          bool centred, int stringId, CFont* font, int labelDX, int labelDY);
    TextBox* AddTextBox(int stringId, const irr::core::position2di& position, CFont* font, ASprite* sprite, int frame,
                        int anchor, int alpha, bool animated);

    //! Unlinks and deletes the item; an item not in the list is left alone.
    void RemoveButton(Button* button);
    void RemoveText(Text* text);
    void RemoveTextBox(TextBox* box) { RemoveText(box); }
    void RemoveEverything();

    // The screens' handling of their own buttons; each takes a null button and does nothing then.
    //! Whether the button was clicked; the flag is cleared as it is read.
    static bool TakeClick(Button* button);
    //! Visible and enabled together, or neither.
    static void SetShown(Button* button, bool shown);
    //! Removes the button from the HUD (when there is one) and clears the pointer.
    static void Release(Button*& button);

    //! Hit-tests a copy of the live touches against the enabled buttons; the argument is unused.
    void Update(unsigned int dt);
    //! Buttons, then text items, then the fader.
    void Render();

    void InitFader(irr::video::SColor color, const irr::core::rect<int>& rect);
    void SetFaderColor(irr::video::SColor color);
    //! From clear to the colour over ms milliseconds, starting now.
    void FadeOut(unsigned int ms);
    //! From the colour to clear.
    void FadeIn(unsigned int ms);
    //! True once the clock is past the fade's end.
    bool IsFadeReady() const;
    int GetFaderAction() const { return m_faderAction; }
    void SetFaderAction(int action) { m_faderAction = action; }
    //! Moves the fade on by a pause's length and sets its action.
    void ResumeFade(unsigned long pausedMs, int action);

    irr::core::list<Button*> m_buttons;
    irr::core::list<Text*> m_texts;
    unsigned int m_fadeStart;
    unsigned int m_fadeEnd;
    //! 0 none, 1 fade in, 2 fade out.
    int m_faderAction;
    irr::video::SColor m_faderOpaque;
    irr::video::SColor m_faderClear;
    irr::video::SColor m_fadeFrom;
    irr::video::SColor m_fadeTo;
    irr::core::rect<int> m_faderRect;

private:
    //! Sets the ends of the fade from the action and the two colours.
    void SetFadeEnds(int action);
    void StartFade(int action, unsigned int ms);
    void RenderFader();
    //! A button of a frame's size with the interface's defaults.
    Button* AddFramedButton(const irr::core::position2di& topLeft, ASprite* sprite, int frame, int pressedFrame,
                            int releaseSound, int stringId, CFont* font, int labelDX, int labelDY);
};
