// The objective text of a mission mail, as the PDA's open mail shows it under the subject: the
// objective sentence, the species' lure family, the tackle still missing for the reward, one
// length or weight bound and the time limit, in the current language, with the "*4" … "4*"
// markers that set the values off in font 4.
#pragma once

#include "CoreString.h"

struct MissionMail;
class Objectives;

class MissionObjectiveText
{
public:
    //! What the open mail found missing for the mission (the PDA sets these while it draws).
    struct TackleNeeds
    {
        bool needImprove;
        bool needLure;
        //! The reward's tackle kind, and for a lure reward its lure family.
        int rewardKind;
        int rewardItem;
    };

    //! The whole text for the mail's mission; empty when the mail names no mission with a first
    //! objective. Changes nothing and keeps nothing.
    static irr::core::stringw Build(const MissionMail& mail, const TackleNeeds& needs);

    //! The goal sentence of a mission's (or a tournament's) objective in the current language: the
    //! language's frame for the objective's kind with the count and the species filled in, the
    //! species in lower case inside a sentence where the language writes it so (and French "de"
    //! elided before a vowel). Empty for a kind without a goal; a species outside the table leaves
    //! its place empty.
    static irr::core::stringw Goal(bool tournament, const Objectives& objective);
    //! The text id of the goal's frame (0 for a kind without a goal), and whether the frame names
    //! the species in the plural.
    static int GoalFrame(bool tournament, int kind, int count, bool& plural);

    //! Text 819 with its first '#' replaced by the formatted value; unchanged without a '#'.
    static irr::core::stringw AtLeast(float value);
    //! The same with text 820.
    static irr::core::stringw AtTheMost(float value);
    //! Text 821 with its two '#' replaced by low and high; empty with fewer than two '#'.
    static irr::core::stringw Between(float low, float high);

    //! value written with "%.1f" (whole, however large) in the language's number form.
    static irr::core::stringw FormatNumber(float value);
};
