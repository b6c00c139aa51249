/*
 * Starts the CLI binary, or python3, as a child process through posix_spawn, with stdin, stdout
 * and stderr redirected to files in a fresh temporary folder, then reads those files back. RunCli
 * and JsonEval both go through Spawn, so a test sees only an exit status and captured text, never
 * a terminal.
 */
#include "tests/cli/cli_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tests/drive/test_discs.h"

// POSIX defines environ, but the headers included here do not declare it, so Spawn declares it to
// copy this process's environment.
extern char** environ;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program with stdin from a file, stdout and stderr into files, and this process's
// environment plus the entries given.
int Spawn(const std::vector<std::string>& argv, const std::string& in, const std::string& out, const std::string& err,
          const std::vector<std::string>& environment = {}) {
  // The three opens run in the child before the program starts and replace descriptors 0, 1 and 2;
  // out and err are truncated, so a reused path keeps no earlier text.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) env.push_back(*e);
  // Extra entries come after the inherited ones, so a name that is already set appears twice in
  // the child's environment.
  for (const std::string& e : environment) env.push_back(const_cast<char*>(e.c_str()));
  env.push_back(nullptr);
  pid_t pid;
  int status = -1;
  // posix_spawn takes args[0] as a path and does not search PATH. If it fails there is no child to
  // wait for and status keeps -1; a child ended by a signal also yields -1.
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

CliRun RunCli(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
  const std::string folder = MakeTempFolder();
  std::vector<std::string> argv{BW_PROGRAM_DIR "/brindleworth-cli"};
  argv.insert(argv.end(), args.begin(), args.end());
  CliRun run;
  run.Status = Spawn(argv, "/dev/null", folder + "/out", folder + "/err", environment);
  run.Out = ReadAll(folder + "/out");
  run.Err = ReadAll(folder + "/err");
  return run;
}

std::string JsonEval(const std::string& json, const std::string& expression) {
  const std::string folder = MakeTempFolder();
  std::ofstream(folder + "/in.json") << json;
  const std::string program =
      "import json, sys\n"
      "try:\n    d = json.load(sys.stdin)\n"
      "except ValueError as e:\n    print('invalid JSON:', e); sys.exit(0)\n"
      "print(" +
      expression + ", end='')\n";
  // stderr is captured and dropped, so an expression that raises leaves an empty result.
  Spawn({"/usr/bin/python3", "-c", program}, folder + "/in.json", folder + "/out", folder + "/err");
  return ReadAll(folder + "/out");
}
