// Lookups whose choice dialog (freedb matches, MusicBrainz releases) is answered from the command
// line with --pick N.
#pragma once
#include <functional>
#include <string>
#include <vector>

// "--pick N" at args[*i]: moves *i past it. False when N is not a number from 1.
bool ParsePick(const std::vector<std::string>& args, size_t* i, int* pick);

// Runs work on a worker thread (as the query thread would) while the host answers the choice with
// row pick (counted from 1; 0 or a row that is not there cancels it). Returns work's result;
// *offered gets the rows the choice listed.
int RunWithPick(int pick, const std::function<int()>& work, std::vector<std::string>* offered);

// The rows as the choice lists them, numbered as --pick counts, the picked one marked.
void PrintChoices(const std::vector<std::string>& rows, int pick);

// A row's cells (the choice joins them by tabs).
std::vector<std::string> SplitTabs(const std::string& row);

struct CliContext;

// An online lookup as a command: "<name> [--pick N]". Refreshes the TOC without starting the
// automatic query, runs lookup(pick, &offered) (codes 1 found, 202 no match, -1 choice cancelled,
// anything else a failure the lookup has shown), prints the choice, then the rows or JSON with the
// offered rows under rowsKey (each made an object by rowJson).
int RunLookupCommand(CliContext& context, const char* name, const char* rowsKey,
                     const std::function<int(int pick, std::vector<std::string>* offered)>& lookup,
                     const std::function<std::string(const std::vector<std::string>& cells)>& rowJson);
