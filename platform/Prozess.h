// Whether a process of the system is gone: for files and folders that a process marks as
// its own with its number, and that are left over when it was killed.
#pragma once

// True only when no process with this number runs (any more); false for a process that
// runs, also one of another user, and when the system cannot tell.
bool ProzessBeendet(long nummer);
