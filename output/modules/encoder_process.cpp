/*
 * Starts an encoder program with posix_spawnp, with its standard error sent into a pipe and the
 * other standard streams tied to /dev/null. It then reads that pipe until it closes and only
 * afterwards reaps the child with waitpid, so the encoder never blocks on a full pipe. The tail of
 * the output and the exit state come back in an EncoderRun, which DescribeEncoderFailure turns
 * into one line.
 */
#include "output/modules/encoder_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>

#include "platform/file_handles.h"

extern char **environ;

namespace {

constexpr size_t kTailLines = 10;
constexpr size_t kLineLimit = 1000;  // bytes kept of one line

// Reads the pipe to its end, keeping the last lines.
std::vector<std::string> ReadTail(int fd) {
  // Starts with one empty line in progress; a line break closes it only when it has text, so \r\n
  // or blank lines add no empty entries. While reading, ten finished lines plus the one in
  // progress are kept.
  std::deque<std::string> lines(1);
  char buffer[4096];
  for (;;) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t i = 0; i < n; ++i) {
      if (buffer[i] == '\n' || buffer[i] == '\r') {
        if (!lines.back().empty()) lines.emplace_back();
        if (lines.size() > kTailLines + 1) lines.pop_front();
      } else if (lines.back().size() < kLineLimit) {
        lines.back() += buffer[i];
      }
    }
  }
  // A trailing empty line in progress is dropped before the tail is cut to ten lines.
  if (lines.back().empty()) lines.pop_back();
  while (lines.size() > kTailLines) lines.pop_front();
  return {lines.begin(), lines.end()};
}

}  // namespace

EncoderRun RunEncoderProgram(const std::string &program, const std::vector<std::string> &args,
                             const std::string &workDir) {
  EncoderRun run;
  int pipeFds[2];
  // O_CLOEXEC keeps both pipe ends out of the child, except the copy dup2 places on descriptor 2.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    run.StartError = errno;
    return run;
  }
  FileDescriptor readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, writeEnd.Fd, 2);
  if (!workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &a : args) argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  // A bare program name is looked up on PATH; a path is used as it stands.
  int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    run.StartError = spawned;
    return run;
  }
  run.Started = true;
  // The pipe ends when the encoder (and anything it started) closes its end.
  close(writeEnd.Fd);
  writeEnd.Fd = -1;
  run.StderrTail = ReadTail(readEnd.Fd);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  run.Exited = WIFEXITED(status);
  run.ExitStatus = run.Exited ? WEXITSTATUS(status) : -1;
  run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return run;
}

// Checks start failure, then signal, then non-zero exit; an empty result means success, and
// CmdLineClose still checks the output file itself.
std::string DescribeEncoderFailure(const std::string &program, const EncoderRun &run) {
  if (!run.Started) return program + " could not be started: " + std::strerror(run.StartError);
  if (run.Signal)
    return program + " was killed by signal " + std::to_string(run.Signal) + " (" + strsignal(run.Signal) + ")";
  if (run.ExitStatus != 0) return program + " exited with status " + std::to_string(run.ExitStatus);
  return "";
}
