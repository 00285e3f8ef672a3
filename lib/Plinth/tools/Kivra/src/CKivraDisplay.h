// The client's display companion: a mode and nothing else to set up on this platform.
#pragma once

namespace kivra
{

class CKivraDisplay
{
public:
    virtual ~CKivraDisplay() { delete m_object; }
    int InitializeScreen() { return 1; }
    int GetDisplayMode() { return 0; }

    int m_mode = 1;
    struct Object
    {
        virtual ~Object() {}
    };
    Object* m_object = nullptr; //!< stays null; owned when set
};

} // namespace kivra
