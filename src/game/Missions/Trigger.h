// When a mission entry is offered: the test its location runs while it has no accepted entry.
#pragma once

class Trigger
{
public:
    virtual ~Trigger() {}
    virtual bool isTrigger() = 0;
};
