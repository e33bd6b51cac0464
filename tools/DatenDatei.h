// Where a command finds a data file it reads when none is named (Patterns.dat, Book.dat):
// in the working folder, else in the data folder of the installed programs, found from
// where the running program lies. Neither there: the name itself, for the message.
#pragma once

#include <string>

std::string DatenDatei(const std::string& name);
