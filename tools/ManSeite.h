// The manual page orvandel-cli(6) in roff (man macros), made from the command table: every
// command with its forms, description and options, the levels, files, environment, exit
// statuses and examples. The build writes it with `orvandel-cli help --man`.
#pragma once

#include <string>
#include <string_view>

std::string ManSeite();

// Prose for roff: backslashes escaped, a hyphen that is no word-joining hyphen written as a
// minus sign (so "--hash" can be copied), option names in bold.
std::string RoffText(std::string_view text);

// A synopsis form for roff: options and literal words in bold, placeholders in italics,
// the blanks inside a bracketed group unbreakable.
std::string RoffAufruf(std::string_view form);
