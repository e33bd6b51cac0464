// The commands of orvandel-cli. Each takes the arguments after its name and returns the
// process exit code; bad arguments print a message to stderr and return kFehlerCode. What
// each accepts is described in the command table, tools/BefehlsTabelle.cpp.
#pragma once

#include <string>
#include <vector>

using TArgumente = std::vector<std::string>;

constexpr int kFehlerCode = 2;

int PerftBefehl(const TArgumente& argumente);
int EvalBefehl(const TArgumente& argumente);
int TabellenBefehl(const TArgumente& argumente);
int LoesenBefehl(const TArgumente& argumente);
int SuchenBefehl(const TArgumente& argumente);
int BenchBefehl(const TArgumente& argumente);
int SpielBefehl(const TArgumente& argumente);
int ZeigenBefehl(const TArgumente& argumente);
int BuchBefehl(const TArgumente& argumente);
int GenBefehl(const TArgumente& argumente);
int LabelBefehl(const TArgumente& argumente);
int FitBefehl(const TArgumente& argumente);
int MatchBefehl(const TArgumente& argumente);
int NBoardBefehl(const TArgumente& argumente);
int ProbCutGenBefehl(const TArgumente& argumente);
int ProbCutFitBefehl(const TArgumente& argumente);
int AnalyseBefehl(const TArgumente& argumente);
int KonvertierenBefehl(const TArgumente& argumente);
int HilfeBefehl(const TArgumente& argumente);
int MusterGenBefehl(const TArgumente& argumente);
int MusterFitBefehl(const TArgumente& argumente);
int MusterMatchBefehl(const TArgumente& argumente);
