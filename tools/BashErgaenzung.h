// The bash completion script of orvandel-cli, made from the command table: the commands,
// each command's options, the values of an option (files for FILE, IN and OUT, folders for
// DIR, the words of "rev|txt|ggf" or of the option's list, nothing for a number), subcommands and file
// arguments. The build writes it with `orvandel-cli help --bash-completion`; it needs
// nothing but bash itself.
#pragma once

#include <string>

std::string BashErgaenzung();
