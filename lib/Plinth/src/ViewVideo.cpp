#include "ViewVideo.h"

#include "Device.h"

#include "host/Folders.h"
#include "host/MoviePlayer.h"

#include <string>

namespace
{
//! The view's movie player; null when no movie plays.
host::MoviePlayer* moviePlayer = nullptr;

// Takes the player of the movie that plays away from the view, unregistered, and tells the video
// listeners that the movie ended; null when none plays.
host::MoviePlayer* endMovie()
{
    host::MoviePlayer* player = moviePlayer;
    if (!player)
        return nullptr;
    player->setFinishedHandler(nullptr);
    moviePlayer = nullptr;
    if (Device::s_instance)
        Device::s_instance->OnVideoFinished();
    return player;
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
    delete endMovie();
}

void ViewStopVideo()
{
    if (host::MoviePlayer* player = endMovie())
    {
        player->stop();
        delete player;
    }
}

bool ViewIsPlayingVideo()
{
    return moviePlayer != nullptr;
}
