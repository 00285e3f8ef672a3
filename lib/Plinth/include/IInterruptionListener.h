// Told when the application is interrupted and when the frame loop resumes it.
#pragma once

class IInterruptionListener
{
public:
    virtual void OnInterrupt() = 0;
    virtual void OnResume() = 0;
};
