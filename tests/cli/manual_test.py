#!/usr/bin/python3
"""The manual pages and the bash completion against the program's own help.

manual_test.py CLI SOURCE_DIR: both pages render with man -l without a warning; brindleworth-cli(1)
lists exactly the options of "--help" and the commands with the usage "help COMMAND" prints;
brindleworth(1) lists exactly the options the desktop program's main() takes; the completion offers
every command, every setting name and every module name, and each command's own options.
"""
import os
import re
import subprocess
import sys
import unittest

CLI, SOURCE = sys.argv[1], sys.argv[2]
MAN = os.path.join(SOURCE, "cli", "man")
COMPLETION = os.path.join(SOURCE, "cli", "completion", "brindleworth-cli")


def run(*args, env=None):
    return subprocess.run(args, capture_output=True, text=True, check=True, env=env).stdout


def render(page):
    """The page as man shows it, and what groff warned about."""
    env = dict(os.environ, MANWIDTH="250", LC_ALL="C.UTF-8", MAN_KEEP_FORMATTING="")
    result = subprocess.run(["man", "--warnings", "-l", os.path.join(MAN, page)], capture_output=True,
                            text=True, env=env, check=True)
    return re.sub(r".\x08", "", result.stdout), result.stderr


def section(text, name):
    """The entries of a section: the first line of each paragraph at the tag indent (7 blanks)."""
    match = re.search(r"^" + name + r"\n(.*?)(?=^\S)", text, re.S | re.M)
    assert match, "no section " + name
    return [line[7:] for line in match.group(1).splitlines() if re.match(r" {7}\S", line)]


def tags(entries, known):
    """For each entry, the longest of the known texts it starts with (then a blank or its end)."""
    found = []
    for entry in entries:
        fits = [k for k in known if entry == k or entry.startswith(k + " ")]
        found.append(max(fits, key=len) if fits else entry)
    return found


class CliPage(unittest.TestCase):
    def setUp(self):
        self.page, warnings = render("brindleworth-cli.1")
        self.assertEqual(warnings, "")
        help_text = run(CLI, "--help")
        self.options = re.findall(r"^  (--\S+(?: [A-Z]\S*|, --\S+)?)", help_text.split("Commands:")[0], re.M)
        names = re.findall(r"^  ([a-z][a-z-]*)", help_text.split("Commands:")[1], re.M)
        self.usages = [run(CLI, "help", name).splitlines()[0].split("[options] ", 1)[1] for name in names]

    def test_options_are_those_of_the_help(self):
        self.assertGreaterEqual(len(self.options), 7)
        self.assertEqual(tags(section(self.page, "OPTIONS"), self.options), self.options)

    def test_commands_have_the_usage_the_help_gives(self):
        self.assertGreaterEqual(len(self.usages), 13)
        self.assertEqual(tags(section(self.page, "COMMANDS"), self.usages), self.usages)


class DesktopPage(unittest.TestCase):
    def test_options_are_those_main_takes(self):
        page, warnings = render("brindleworth.1")
        self.assertEqual(warnings, "")
        with open(os.path.join(SOURCE, "ui", "main.cpp")) as source:
            main = source.read()
        taken = sorted(set(re.findall(r'strcmp\(argv\[i\], "(--[a-z-]+)"\)', main)))
        self.assertTrue(taken)
        self.assertEqual(sorted(section(page, "OPTIONS")), taken)

    def test_both_pages_name_the_same_environment_and_files(self):
        cli, _ = render("brindleworth-cli.1")
        desktop, _ = render("brindleworth.1")
        for name in ("ENVIRONMENT", "FILES"):
            self.assertEqual(section(desktop, name), section(cli, name))


def complete(line, equals_splits=False):
    """What the completion offers at the end of LINE (a line starting with the CLI's path). Words
    are split at blanks, and also after each "=" where EQUALS_SPLITS, as bash does by default."""
    words = line.split(" ")
    if equals_splits:
        words = [part for word in words for part in re.split(r"(=)", word) if part] + ([""] if line.endswith(" ") else [])
    breaks = "$' \\t\\n=' " if equals_splits else "$' \\t\\n'"
    script = f"""
COMP_WORDBREAKS={breaks}
source /usr/share/bash-completion/bash_completion
source {COMPLETION}
COMP_LINE={line!r}
COMP_POINT=${{#COMP_LINE}}
COMP_WORDS=({" ".join(repr(w) for w in words)})
COMP_CWORD={len(words) - 1}
_brindleworth_cli
printf '%s\\n' "${{COMPREPLY[@]}}"
"""
    return run("bash", "-c", script).splitlines()


class Completion(unittest.TestCase):
    def test_every_command(self):
        names = re.findall(r"^  ([a-z][a-z-]*)", run(CLI, "--help").split("Commands:")[1], re.M)
        self.assertEqual(sorted(complete(CLI + " ")), sorted(names + ["help"]))
        self.assertEqual(complete(CLI + " --json verify-"), ["verify-log"])

    def test_every_setting_name(self):
        settings = [line.split("=")[0] for line in run(CLI, "settings", "list").splitlines()]
        self.assertIn("FLAC.CompressionLevel", settings)
        self.assertEqual(sorted(complete(CLI + " settings get ")), sorted(settings))
        self.assertEqual(sorted(complete(CLI + " --set ")), sorted(s + "=" for s in settings))
        self.assertEqual(complete(CLI + " settings set RipM"), ["RipMode="])

    def test_every_module_name(self):
        modules = run(CLI, "modules").splitlines()
        offered = complete(CLI + " --set OutModule=")
        self.assertEqual(len(offered), len(modules))
        unquoted = [run("bash", "-c", "printf '%s' " + word).removeprefix("OutModule=") for word in offered]
        self.assertEqual(sorted(unquoted), sorted(modules))
        lame = r"LameEnc\ MPEG\ Layer\ 3\ \(\*.mp3\)"
        self.assertEqual(complete(CLI + " --set OutModule=Lame"), ["OutModule=" + lame])
        # Where "=" splits words, bash replaces only what follows it.
        self.assertEqual(complete(CLI + " --set OutModule=Lame", True), [lame])
        self.assertEqual(len(complete(CLI + " settings set OutModule=", True)), len(modules))

    def test_options(self):
        self.assertEqual(sorted(complete(CLI + " --")),
                         sorted("--config-dir --image --drive --set --json --yes --no --version --help".split()))
        self.assertEqual(sorted(complete(CLI + " rip --t")), ["--tracks"])
        self.assertEqual(sorted(complete(CLI + " submit --d")), ["--drive", "--dry-run"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
