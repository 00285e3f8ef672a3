// The achievement pop-up: a framed panel with the achievement's name, level and icon over the
// still-moving scene. Over play it pauses the mission clock; its go button pops it.
#pragma once

#include "GameStates/GameState.h"
#include "HUD/HUD.h"

#include <cstdint>

class GSShowAchievement : public GameState
{
public:
    //! index: the achievement, 0..17; level: the level reached, counted from 1.
    GSShowAchievement(int index, int level);
    ~GSShowAchievement() override;
    GSShowAchievement(const GSShowAchievement&) = delete;
    GSShowAchievement& operator=(const GSShowAchievement&) = delete;

    void OnEnter(IGame* game, unsigned int now) override;
    void OnExit(IGame* game) override;
    void OnSuspend(IGame* game, unsigned int now) override;
    void OnResume(IGame* game, unsigned int now) override;
    void Update(IGame* game, unsigned int dt) override;
    void Render(IGame* game) override;

    //! The sprite of the icon of the shown level; -1 for an index outside the table.
    int IconSprite() const;
    //! The body text: the heading, a line break, the name and, for tiered achievements, the level
    //! in brackets.
    static irr::core::stringw BodyText(IGame* game, int index, int level);

    int32_t m_achievementIndex;
    int32_t m_achievementLevel;
    HUD::Button* m_goButton;

private:
    //! Over play: hides its pause button, marks the pop-up shown and pauses the mission clock.
    void HoldPlay();
    void RemoveGoButton();
};
