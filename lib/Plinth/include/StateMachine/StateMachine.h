// A stack of owned states for an owner of type T. Push suspends the old top and enters the new
// one; pop exits and deletes the top and resumes the one below; set exits and deletes every
// state from the top down and enters the new one.
#pragma once

#include "BaseTypes.h"
#include "GlobalServices.h"
#include "StateMachine/IState.h"

#include <iterator>
#include <list>
#include <string>

template <class T> class StateMachine
{
public:
    StateMachine() : m_owner(nullptr) {}

    //! Exits and deletes every state left, from the top down.
    virtual ~StateMachine() { ExitAll(); }

    //! Takes ownership of state and makes it the top.
    void PushState(IState<T>* state)
    {
        IRR_ASSERT(state != nullptr);
        const unsigned int now = GetCurrentTimeMiliseconds();
        if (!m_stateStack.empty())
            m_stateStack.back()->OnSuspend(m_owner, now);
        m_stateStack.push_back(state);
        state->OnEnter(m_owner, now);
    }

    //! Exits and deletes the top state and resumes the one below; nothing on an empty stack.
    void PopState()
    {
        if (m_stateStack.empty())
            return;
        ExitTop();
        if (!m_stateStack.empty())
            m_stateStack.back()->OnResume(m_owner, GetCurrentTimeMiliseconds());
    }

    //! Replaces the whole stack by state. A calling state on the stack is deleted too.
    void SetState(IState<T>* state)
    {
        IRR_ASSERT(state != nullptr);
        ExitAll();
        m_stateStack.push_back(state);
        state->OnEnter(m_owner, GetCurrentTimeMiliseconds());
    }

    //! The top state; the stack must not be empty.
    IState<T>* GetCurrentState()
    {
        IRR_ASSERT(m_stateStack.size() > 0);
        return m_stateStack.back();
    }

    //! The states' names from the bottom up, joined by " > " ("" for an empty stack).
    std::string DescribeStack() const
    {
        std::string names;
        for (const IState<T>* state : m_stateStack)
            names += (names.empty() ? "" : " > ") + std::string(state->m_name);
        return names;
    }

    //! The top state's name, or "" for an empty stack.
    const char* TopName() const { return m_stateStack.empty() ? "" : m_stateStack.back()->m_name; }

protected:
    //! Passed to every state operation; the derived class sets it to itself.
    T* m_owner;
    //! Owned states; the back is the top.
    std::list<IState<T>*> m_stateStack;

private:
    // Exit, unlink, then delete: the state being deleted is no longer reachable from the stack.
    void ExitTop()
    {
        const typename std::list<IState<T>*>::iterator top = std::prev(m_stateStack.end());
        IState<T>* state = *top;
        state->OnExit(m_owner);
        m_stateStack.erase(top);
        delete state;
    }

    void ExitAll()
    {
        while (!m_stateStack.empty())
            ExitTop();
    }
};
