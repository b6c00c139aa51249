// Runs an external encoder program with an argument vector (posix_spawn, never
// a shell) and waits for it, keeping the end of what it wrote to its standard
// error for the job log.
#pragma once
#include <string>
#include <vector>

struct EncoderRun {
  bool Started = false;  // false: the program could not be started (StartError says why)
  int StartError = 0;    // errno of the failed start (ENOENT: missing, EACCES: not executable)
  bool Exited = false;   // ended by exit (ExitStatus) rather than by a signal (Signal)
  int ExitStatus = -1;
  int Signal = 0;
  std::vector<std::string> StderrTail;  // its last lines on standard error (at most 10)
};

// Starts program (a path, or a bare name looked up on PATH) with args in
// workDir (empty: the current folder), standard input from /dev/null, standard
// output discarded; waits for its end.
EncoderRun RunEncoderProgram(const std::string &program, const std::vector<std::string> &args,
                             const std::string &workDir);

// One line for the user: "flac exited with status 1", "... was killed by signal
// 9 (Killed)",
// "... could not be started: No such file or directory"; empty for a run that
// succeeded.
std::string DescribeEncoderFailure(const std::string &program, const EncoderRun &run);
