// The run-time choice of a program's copy built for x86-64-v3 processors: where this
// processor has those features and the copy is installed at its place relative to the
// program, the program hands its whole run to the copy (the same process, the same
// arguments). ORVANDEL_KOPIE=basis keeps the program for every x86-64.
#pragma once

// Whether this processor runs code built for x86-64-v3 (AVX2, BMI2, FMA, MOVBE, ...).
bool ProzessorHatV3();

// Replaces this process by the copy at `relativ` (a path from the folder of the running
// program) when the processor has the features, the copy is there and nothing says no;
// returns only when the program itself goes on.
void ProzessorKopieStarten(const char* relativ, char** argv);
