// Work spread over independent processes. The weight set is process-wide (the value
// records and the evaluation's value block built from them are global) and the weight
// tools replace it, match even before every move of one of its two sides; so parallel
// jobs run in forked copies of this process, each with a weight set of its own.
#pragma once

#include <functional>
#include <string>

// Runs arbeit(j) for j = 0 .. jobs - 1, each in a child process (jobs = 1: in this one).
// True when every job returned 0.
bool ProzesseAusfuehren(int jobs, const std::function<int(int)>& arbeit);

// Name of job j's part file next to `datei`.
std::string TeilDatei(const std::string& datei, int j);
