// The way from the front end (or the PDA's travel order) into fishing at one spot of one
// location: releases what the previous screens loaded, makes the play state, loads the spot one
// stage per frame under the spot's loading picture, waits a second after loading is done, then
// replaces the stack with the play state.
#pragma once

#include "GameStates/GameState.h"

#include <cstdint>

class GSLoad : public GameState
{
public:
    //! Stages 0 to kLastStage load; the hand-over follows the last.
    static const int kLastStage = 5;
    //! Milliseconds the finished loading screen stays before the play state comes.
    static const unsigned int kHoldMs = 1000;

    GSLoad(int location, int spot);

    //! Saves the progress, releases everything, loads the spot's picture and the hint's font, and
    //! makes the play state (when there is none) for the location and spot.
    void OnEnter(IGame* game, unsigned int now) override;
    //! One loading stage; the hand-over once the stages are done.
    void Update(IGame* game, unsigned int elapsedMs) override;
    void Render(IGame* game) override;
    void OnExit(IGame* game) override;

    //! The loading picture's sprite id for the location and spot.
    int Picture() const;

    //! Loading steps done, and expected (100 until the level is loaded, then its fish plus 5).
    int32_t m_progress;
    int32_t m_total;
    int32_t m_stage;
    int32_t m_location;
    int32_t m_spot;
    //! Framework time at which the loading finished.
    uint32_t m_doneTime;
    //! The play state's fish-spawning cursor: area, and fish within it.
    int32_t m_spawnArea;
    int32_t m_spawnIndex;

private:
    void RunStage();
};
