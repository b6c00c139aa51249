/* A stand-in encoder for the tests: writes each argument it got, NUL-terminated, into the file
   named by its first argument. A second argument "fail" makes it complain on stderr and exit with
   status 3 after that; "kill" makes it die of SIGKILL. */
#include <signal.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  FILE* out;
  int i;
  if (argc < 2 || !(out = fopen(argv[1], "wb"))) return 2;
  for (i = 1; i < argc; ++i) fwrite(argv[i], 1, strlen(argv[i]) + 1, out);
  fclose(out);
  if (argc > 2 && strcmp(argv[2], "fail") == 0) {
    fprintf(stderr, "recorder: first line\nrecorder: failing as asked\n");
    return 3;
  }
  if (argc > 2 && strcmp(argv[2], "kill") == 0) raise(SIGKILL);
  return 0;
}
