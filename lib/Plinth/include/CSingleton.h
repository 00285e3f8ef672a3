// Class templates that give a class T one global instance in the static s_instance.
#pragma once

//! A singleton created on first use through GetInstance().
template <class T> class CSingleton
{
public:
    //! The instance, created with T's default constructor when there is none.
    static T* GetInstance()
    {
        if (!s_instance)
            s_instance = new T();
        return s_instance;
    }

    virtual ~CSingleton() { s_instance = nullptr; }

    static T* s_instance;
};

template <class T> T* CSingleton<T>::s_instance = nullptr;

//! A singleton that its owner creates once and stores in s_instance; everyone else reads
//! s_instance directly.
template <class T> class CSingletonFast
{
public:
    virtual ~CSingletonFast() { s_instance = nullptr; }

    static T* s_instance;
};

template <class T> T* CSingletonFast<T>::s_instance = nullptr;
