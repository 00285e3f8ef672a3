// The OpenGL view's full-screen movie: one movie player at a time, scaled to fill the screen.
// Every end of a movie, natural or forced, tells the device's video listeners exactly once
// (Device::OnVideoFinished). Main thread only.
#pragma once

//! Plays the movie file; a relative path names a file of the application bundle. A movie that
//! still plays is stopped first.
void ViewPlayVideo(const char* path);
//! Stops a playing movie, telling the video listeners; nothing when none plays.
void ViewStopVideo();
//! The platform's playback-finished notification: tells the video listeners, releases the player.
void ViewMovieFinishedCallback();
bool ViewIsPlayingVideo();
