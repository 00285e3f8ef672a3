// Progress/ holds what the player keeps: progress, statistics, achievements, live well, settings, saves.

// Everything the player has achieved: money, tackle and how far it is improved, open spots, seen
// intros, the tutorial flag, the name and chosen angler, the table of the 50 missions and
// tournaments, the PDA inbox, the opening chain of missions, the tournament competitors and the
// flags that steer a running mission. The progress files keep it across starts.
#pragma once

#include "CSingleton.h"
#include "TackleTables.h"
#include "WorldTables.h"

#include "CoreArray.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class GameObjectives;
struct MissionRecord;

//! One mail of the PDA inbox: an offered mission or tournament.
struct MissionMail
{
    int32_t m_location;
    int32_t m_spot;
    int32_t m_number;
    //! 0-based among the tournament mails; -1 for a mission.
    int32_t m_tournamentNumber;
    uint8_t m_isTournament;
    uint8_t m_done;
    uint8_t m_opened;
};

class ProgressData : public CSingleton<ProgressData>
{
public:
    static constexpr int kMissionsPerLocation = 10;
    static constexpr int kChainLength = 12;
    static constexpr int kCompetitors = 9;
    //! UTF-16 units of the name, the last being the terminator.
    static constexpr int kNameUnits = 15;
    //! Tackle kinds.
    enum
    {
        TACKLE_LURE = 0,
        TACKLE_ROD = 1,
        TACKLE_LINE = 2,
        TACKLE_REEL = 3,
        TACKLE_KINDS = 4
    };

    ProgressData();
    //! Frees the mission entries, the mails and the tackle.
    ~ProgressData() override;
    ProgressData(const ProgressData&) = delete;
    ProgressData& operator=(const ProgressData&) = delete;

    bool IsIntroViewed(int location, int spot) const;
    void ViewIntro(int location, int spot);
    bool IsZoneLocked(int location, int spot) const;
    void UnlockSpot(int location, int spot);
    //! The level of tackle kind; index names the lure family (0 for the others). -1 outside the
    //! tackle or before InitTackles.
    int GetTackleImprove(int kind, int index) const;
    //! One level up: lure families stop at 3, rods, lines and reels at 4.
    void AddTackleImprove(int kind, int index);
    int GetMoney() const { return m_money; }
    //! Never below 0.
    void AddMoney(int amount);
    bool IsTutorialComplete() const { return m_tutorialComplete != 0; }
    void SetTutorialComplete(bool complete) { m_tutorialComplete = complete ? 1 : 0; }
    //! The starting tackle and 50 money.
    void InitTackles();
    //! Debug: every spot, family, mail and achievement; 999 money.
    void UnlockAll();

    //! The mission entry [location][number]; null outside the table or when the scripts had none.
    GameObjectives* GetEntry(int location, int number) const;

    // Files ("progress.dat", "mission.dat", "scripts.dat").
    //! Builds the mission table from "scripts.dat" in the bundle; a missing or bad file leaves it
    //! empty (one logged line).
    void LoadMissions();
    //! Defaults, the mission table, then both files.
    void LoadProgress();
    //! Erases the progress to a new game and writes both files; false when either could not be
    //! written (the reset in memory stands).
    bool ResetProgress();
    //! true: writes "progress.dat" whole; false: reads it. A failed write keeps the old file. A
    //! damaged file (statistics no play can make, or a file cut short) is read as a new game, and
    //! the file is kept aside as "progress.dat.damaged" (or "progress.dat.damaged-2" ... when that
    //! holds an earlier copy) so that the next save does not write over it; m_damagedProgressCopy
    //! tells where.
    bool SaveGameProgress(bool save);
    //! true: writes "mission.dat"; false: reads it.
    bool SaveCurrentMission(bool save);

    // The mission life cycle.
    //! Posts the mail of the entry and saves; a mail already in the inbox is not posted twice.
    void AddMail(int location, int number);
    //! Offers the next mail of the chain or of the current location when its time has come.
    void CheckMissionTrigger();
    //! Starts (or resumes) the accepted entry's clock once it was requested.
    void SetMissionStartTime();
    void SetMissionPause(bool paused);
    //! Ends the running entry when it is complete (or the player asked to end it).
    void CheckMissionDone();
    //! Marks the current entry and its mails done.
    void SetMissionDone();
    //! Debug: wins the running entry.
    void InstanceWin();
    void GenerateCompetitorsValues(float minimum, float maximum);
    //! 0 is first place; 9 without an accepted entry.
    float GetPlayerRank();
    //! Whether the player owns the favourite lure family of the entry's species.
    bool CheckLure(int location, int number);
    //! Whether the player can use the entry's reward item; kind and family tell which it is.
    bool CheckImprove(int location, int number, int& kind, int& family);

    // What the PDA does with a mail.
    //! Accepts mail index mail; duringPlay restarts the clock from zero. False for a mail that
    //! is not in the inbox or names no entry.
    bool AcceptMission(int mail, bool duringPlay);
    //! Returns the accepted entry of the play state's location (without play, of the accepted
    //! mail's location) to its mail.
    void AbandonMission();
    //! The next completion check ends the running entry without testing it.
    void EndMissionNow() { m_finishRequested = 1; }

    uint8_t m_newMailNotice;
    uint8_t m_chainActive;
    uint8_t m_atMissionSpot;
    uint8_t m_holdCompletion;
    int32_t m_chainStep;
    uint8_t m_acceptedIsTournament;
    int32_t m_acceptedMail;
    int32_t m_savedElapsed;
    //! String id of the hint the loading screens show (343 to 357).
    int32_t m_loadingHint;
    uint8_t m_newGameRequested;
    uint8_t m_missionActive;
    int32_t m_shownRank;
    int32_t m_shownCount;
    uint8_t m_startRequested;
    GameObjectives* m_objectives[LOCATION_COUNT][kMissionsPerLocation];
    int32_t m_mailsReceived[LOCATION_COUNT];
    int32_t m_equippedLure;
    uint8_t m_nameLength;
    uint16_t m_name[kNameUnits];
    uint8_t m_lastWorldMapLocation;
    int8_t m_lastLocationMapSpot;
    uint8_t m_profileCreated;
    uint8_t m_unreadMail;
    uint8_t m_introViewed[LOCATION_COUNT][SPOTS_PER_LOCATION];
    int32_t m_currentMission[LOCATION_COUNT];
    int32_t m_tournamentCount;
    irr::core::array<float> m_competitors;
    std::vector<MissionMail*> m_mails;
    uint8_t m_missionStarted;
    uint8_t m_finishRequested;
    int32_t* m_tackle[TACKLE_KINDS];
    uint8_t m_missionPaused;
    int32_t m_money;
    uint8_t m_zoneLocked[LOCATION_COUNT][SPOTS_PER_LOCATION];
    uint8_t m_tutorialComplete;
    int32_t m_missionChain[kChainLength][2];

    // Not saved.
    //! Where the last read found a damaged "progress.dat" and kept it; empty when it did not (or
    //! once the player was told).
    std::string m_damagedProgressCopy;
    //! Set while the play state is entered.
    uint8_t m_inPlay;
    uint8_t m_buttonLock;
    //! A finished mission waits for its result screen: set when the result is shown, cleared by
    //! the PDA.
    uint8_t m_resultPending;
    //! The PDA sets it when a mission is accepted; the deck reads it.
    uint8_t m_missionJustAccepted;

private:
    void DeleteMissions();
    void DeleteMails();
    void FreeTackles();
    //! Every spot locked but spot 0 of locations 0 to 3.
    void LockStartingZones();
    //! Builds the mail of the entry; false (and nothing posted) for a duplicate or a missing entry.
    bool PostMail(int location, int number);
    //! The play state's location, or -1 without a play state.
    static int PlayLocation();
    //! The accepted entry of the play state's location, or null.
    GameObjectives* CurrentEntry() const;
    //! Pays and records a won entry and shows the result screen.
    void WinMission(GameObjectives* entry, bool rankView);
    //! Records a failed entry and shows the result screen.
    void LoseMission(GameObjectives* entry, bool rankView);
    //! A new game in memory; nothing is written.
    void SetNewGame();
    void WriteProgress(FILE* file);
    //! False when the file is damaged: statistics no play can make, or a file that ends early.
    bool ReadProgress(FILE* file);
    void ReadMails(FILE* file);
};
