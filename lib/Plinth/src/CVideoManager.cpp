/*
 * Registers each video manager with the device while one exists, and on a finished video resumes
 * sound when the object is also a sound manager.
 */
#include "CVideoManager.h"

#include "CSoundManager.h"
#include "Device.h"

CVideoManager::CVideoManager()
{
    if (Device::s_instance)
        Device::s_instance->AddVideoListener(this);
}

CVideoManager::~CVideoManager()
{
    if (Device::s_instance)
        Device::s_instance->RemoveVideoListener(this);
}

void CVideoManager::OnVideoFinished()
{
    // The game object is also its sound manager.
    if (CSoundManager* sound = dynamic_cast<CSoundManager*>(this))
        sound->OnResume();
}
