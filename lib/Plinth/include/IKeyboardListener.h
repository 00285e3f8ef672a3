// Told of the on-screen keyboard's edits (after filtering) and of its return key.
#pragma once

class IKeyboardListener
{
public:
    virtual void OnTextChanged() = 0;
    virtual void OnEnterPressed() = 0;
    virtual ~IKeyboardListener() {}
};
