// Puts the keyboard's text field over the client's view, turned to the landscape side the client
// is shown in, for the text edit screen: the caller's buffer gives the first text and, on OK,
// receives what was typed, cut to a byte limit and to whole UTF-8 characters.
#pragma once

#include "host/TextField.h"

#include <memory>

class KivraViewController
{
public:
    //! text: the caller's buffer of at least maxLength + 1 bytes. Sets the status-bar orientation
    //! of the current landscape side.
    KivraViewController(char* text, int maxLength, bool isView, bool isPassword, int width, int middle);
    ~KivraViewController();
    KivraViewController(const KivraViewController&) = delete;
    KivraViewController& operator=(const KivraViewController&) = delete;

    //! Builds the editor with the buffer's text and gives it the keyboard.
    void myInit();
    //! Whether an edit adding replacement keeps the text within the limit (deleting always does).
    bool shouldChange(const std::string& replacement) const;
    //! Hides the editor, lets the keyboard go and copies the text into the buffer.
    void clickOK();
    //! Hides the editor and lets the keyboard go; the buffer stays as it was.
    void clickBack();
    //! The one-line field's return key: OK, then the edit screen is closed.
    void textFieldShouldReturn();
    //! Places the editor for the current landscape side, keeping the keyboard.
    void onRotateDevice();
    //! Takes the editor down.
    void endInput();

    host::TextField* GetField() const { return m_field.get(); }

    //! The length of the longest start of text that is whole UTF-8 characters.
    static size_t WholeUtf8Length(const char* text, size_t length);

private:
    void place();

    std::unique_ptr<host::TextField> m_field;
    char* m_text;
    int m_maxlen;
    bool m_isView;
    bool m_isPwd;
    int m_width;
    int m_middle;
};
