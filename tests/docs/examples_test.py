#!/usr/bin/env python3
"""Every example of the README and the user guide runs as written on the database ./demo leaves.

An example is a command of the command line on the demo database: an inline one ("Example:
`build/cli/livros-fiscais ... build/demo/demo.sqlite ...`") runs alone; the lines of a ```sh
block run one after the other, as a user follows them. Each starts from a fresh copy of what
./demo writes, in a folder laid out as the repository's (build/cli/livros-fiscais,
build/demo/demo.sqlite), so it runs exactly as the text shows it.

    examples_test.py PROGRAM SOURCE_FOLDER DOCUMENT...
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM = "build/cli/livros-fiscais"
DEMO = "build/demo/demo.sqlite"


def examples(text):
    """The document's examples, each a list of commands that run in order."""
    found = []
    blocks = re.findall(r"^```sh\n(.*?)^```", text, flags=re.S | re.M)
    for block in blocks:
        commands = []
        for line in re.sub(r"\\\n\s*", " ", block).splitlines():
            line = re.sub(r"\s+#.*$", "", line).strip()
            if line.startswith(PROGRAM) and DEMO in line:
                commands.append(line)
        if commands:
            found.append(commands)
    prose = re.sub(r"^```.*?^```", "", text, flags=re.S | re.M)
    for span in re.findall(r"`(" + re.escape(PROGRAM) + r"[^`]*)`", prose):
        command = " ".join(span.split())
        if DEMO in command:
            found.append([command])
    return found


def main():
    program, source, documents = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory() as scratch:
        pristine = os.path.join(scratch, "pristine")
        subprocess.run(["bash", "-c", 'source "$1/scripts/demo_books.sh" && '
                        'write_demo_books "$2" "$3" >/dev/null', "_", source, pristine, program],
                       check=True)
        passed = failed = 0
        for document in documents:
            with open(os.path.join(source, document), encoding="utf-8") as f:
                cases = examples(f.read())
            for commands in cases:
                work = os.path.join(scratch, "work")
                shutil.rmtree(work, ignore_errors=True)
                os.makedirs(os.path.join(work, "build", "cli"))
                os.symlink(program, os.path.join(work, PROGRAM))
                shutil.copytree(pristine, os.path.join(work, "build", "demo"))
                for command in commands:
                    run = subprocess.run(["bash", "-c", command], cwd=work, capture_output=True,
                                         text=True, timeout=120)
                    if run.returncode != 0:
                        print(f"FAILED ({document}, exit {run.returncode}): {command}\n"
                              f"{run.stderr.strip()}")
                        failed += 1
                        break
                else:
                    passed += 1
        print(f"{passed} passed, {failed} failed")
        return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
