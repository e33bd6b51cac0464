// Work spread over independent processes: the evaluation's value caches are shared and
// unlocked, so parallel searches run in forked copies of this process, never in threads.
#pragma once

#include <functional>
#include <string>

// Runs arbeit(j) for j = 0 .. jobs - 1, each in a child process (jobs = 1: in this one).
// True when every job returned 0.
bool ProzesseAusfuehren(int jobs, const std::function<int(int)>& arbeit);

// Name of job j's part file next to `datei`.
std::string TeilDatei(const std::string& datei, int j);
