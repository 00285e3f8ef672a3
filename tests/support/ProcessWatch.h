// Waiting for what a test's code may have started behind its back: child processes (a shell run
// for a command, in the background or not) and worker threads (a transfer). A test that checks
// that something did not happen waits for these to end instead of sleeping for a while.
#pragma once

#include <set>
#include <sys/types.h>

namespace test_support
{
//! Makes this process the reaper of its orphaned descendants, so that a command a shell left running
//! in the background stays a child of this process until it ends.
void adoptOrphans();

//! This process's children now (ended ones not yet reaped included).
std::set<pid_t> childProcesses();

//! Waits until every child outside before has ended, and reaps it; false when one is still running
//! at the wait limit (kReplyWaitLimit).
bool waitForChildrenBeyond(const std::set<pid_t>& before);

//! The threads of this process now.
int threadCount();

//! Waits until the process has at most count threads; false at the wait limit.
bool waitForThreadsAtMost(int count);
} // namespace test_support
