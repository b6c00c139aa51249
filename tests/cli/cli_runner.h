// Runs the real brindleworth-cli and collects what it prints.
#pragma once
#include <string>
#include <vector>

struct CliRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// Runs build/bin/brindleworth-cli with the arguments (no shell involved) and, when given, extra
// environment entries ("NAME=value").
CliRun RunCli(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// Evaluates a Python expression over the JSON text, bound to `d`, with an independent parser
// (/usr/bin/python3); the printed result, or "invalid JSON: ..." when the text does not parse.
std::string JsonEval(const std::string& json, const std::string& expression);
