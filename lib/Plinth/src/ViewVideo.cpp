#include "ViewVideo.h"

#include "Device.h"

#include "host/Folders.h"
#include "host/MoviePlayer.h"

#include <string>

namespace
{
//! The view's movie player; null when no movie plays.
host::MoviePlayer* moviePlayer = nullptr;

void tellVideoListeners()
{
    if (Device::s_instance)
        Device::s_instance->OnVideoFinished();
}
} // namespace

void ViewPlayVideo(const char* path)
{
    if (!path || !*path)
        return;
    ViewStopVideo();
    std::string file = path;
    if (file[0] != '/')
        file = host::Folders::bundle() + "/" + file;
    moviePlayer = new host::MoviePlayer(file);
    moviePlayer->setScaling(host::MoviePlayer::Scaling::AspectFill);
    moviePlayer->setFinishedHandler(&ViewMovieFinishedCallback);
    moviePlayer->play();
}

void ViewMovieFinishedCallback()
{
    host::MoviePlayer* player = moviePlayer;
    if (!player)
        return;
    player->setFinishedHandler(nullptr);
    moviePlayer = nullptr;
    tellVideoListeners();
    delete player;
}

void ViewStopVideo()
{
    host::MoviePlayer* player = moviePlayer;
    if (!player)
        return;
    player->setFinishedHandler(nullptr);
    moviePlayer = nullptr;
    tellVideoListeners();
    player->stop();
    delete player;
}

bool ViewIsPlayingVideo()
{
    return moviePlayer != nullptr;
}
