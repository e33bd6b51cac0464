// Leaf count of the game tree to a fixed depth. A side without a move passes (one ply);
// a game that ends before the depth counts as one leaf.
#pragma once

#include <cstdint>

#include "board/Stellung.h"

uint64_t Perft(const TStellung& stellung, int farbe, int tiefe);
