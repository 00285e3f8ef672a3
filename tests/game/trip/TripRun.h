// A scripted trip played by the program itself, headless on the virtual clock, on a generated
// test bundle: each run gets its own Documents folder and captures; the saves are read back by
// read_saves.py, and the captures are compared with committed pictures. The trips run in the
// sanitized test build's program and, when it is there, twice in the optimised play build's.
#pragma once

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

class TripRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    //! The test build's program and the play build's.
    static std::string TestProgram();
    static std::string PlayProgram();
    //! Empty when the play build's program is there and not older than its sources; else why not.
    static std::string PlayProgramProblem();

    //! Plays tests/fixtures/<script> (or the script at an absolute path) with the program into
    //! out/<name>: captures in shots/, Documents under data/ (holding a copy of m_progress, when
    //! set, as progress.dat), in the language m_locale. The exit status.
    int Play(const std::string& program, const std::string& script, const std::string& name);
    //! Play() that must end with status 0 and, in the sanitized build, without a sanitizer report.
    void PlayWell(const std::string& program, const std::string& script, const std::string& name);

    std::string Documents(const std::string& name) const;
    std::string Shot(const std::string& name, const std::string& capture) const;

    //! The saves as the independent reader prints them: key -> rest of the line.
    std::map<std::string, std::string> Saves(const std::string& name);

    //! Compares the run's captures with tests/fixtures/<folder>/<capture>.png: at most 768 pixels
    //! may differ by more than 3 %. With ANGLECREST_TRIP_REWRITE set the run's captures replace
    //! the committed pictures first (tests/game/trip/rewrite_pictures.sh), for review.
    void ExpectPictures(const std::string& name, const std::string& folder, const std::vector<std::string>& captures,
                        bool rewrite);

    //! Two runs left the same save files, byte for byte, and the reader reads the same from them.
    void ExpectSameSaves(const std::string& a, const std::string& b);
    //! Two runs drew the same captures, byte for byte.
    void ExpectSameCaptures(const std::string& a, const std::string& b, const std::vector<std::string>& captures);

    //! The trip's first run in the test build ("first"), its captures compared with the pictures;
    //! fails at once when the optimised program is missing or stale (PlayProgramProblem).
    void PlayFirst(const std::string& script, const std::string& folder, const std::vector<std::string>& captures);
    //! After PlayFirst: the optimised build plays the script twice, leaving the first run's saves
    //! and like pictures, and the same captures and saves both times (without that build, a second
    //! run in the test build must leave the first run's captures and saves).
    void ExpectReplaysAlike(const std::string& script, const std::string& folder,
                            const std::vector<std::string>& captures);

    static std::string s_bundle;
    //! The bundle Play() runs on when set (a damaged copy); s_bundle otherwise.
    std::string m_bundle;
    test_support::TempFolder m_out;
    std::string m_locale = "en_US.UTF-8";
    std::string m_progress;
};
