#!/usr/bin/env python3
"""Reads the DMOJ problem folder the way DMOJ's judge reads it, with the same library (PyYAML's
safe loader), and scores answers with its checker as DMOJ runs it. What DMOJ does is written
here as found in its source (github.com/DMOJ/judge-server at 3ea44aca):
- init.yml is read with yaml.safe_load (dmoj/problem.py:300); `archive` names a zip in the
  folder (:212-222); `test_cases` is a list whose items are a case, {in, out, points}, or a
  batch, {batched: [cases], points}, and batches do not nest (:224-240, :331-332); a key a
  case lacks is its batch's, then the file's, and `points` is 1 where none is given
  (dmoj/config.py ConfigNode.__getitem__; problem.py:315); `checker` {name, args} is a checker
  module, bridged here, whose args are its keyword arguments: files, lang (an executor's name)
  and type (a contrib module) (problem.py:506-526, dmoj/checkers/bridged.py:25-39);
- the test and answer files are rewritten before the checker sees them: CR LF and a lone CR
  become LF and a final LF is added where a file lacks one (problem.py:361-381 and :491,
  dmoj/utils/normalize.py); the contestant's output is passed as it is;
- the checker is run as CHECKER INPUT OUTPUT ANSWER (dmoj/contrib/default.py:15-17), the input
  as a /proc path of a file descriptor, and its exit status read by type testlib
  (dmoj/contrib/testlib.py:39-66): 0 passes with the case's points, 1 fails, 2 fails with its
  standard output or "Presentation Error" as the feedback, 3 is an internal error, and so is
  any other status but 7 (partial points);
- cases are judged in order; a failed case ends its batch, and a failed case worth 0 points
  ends every case after it (dmoj/judge.py:505-546); the site scores a batch at its points when
  every case of it passed.

    read_as_dmoj.py DMOJ_FOLDER POLYGON_FOLDER SCORE_GROUPS CHECKER

SCORE_GROUPS is the task's score groups, which the batches follow; CHECKER is the folder's
dmoj_checker.cpp as DMOJ compiles it. Exit status 0 when all holds, 1
with the faults on standard error, 77 (skipped) without PyYAML.
"""
import io
import os
import re
import subprocess
import sys
import tempfile
import zipfile

try:
    import yaml
except ImportError:
    print("PyYAML not found: install python3-yaml to read init.yml as DMOJ does")
    sys.exit(77)

faults = []


def expect(holds, fault):
    if not holds:
        faults.append(fault)


# The checkers, executors and contrib modules this folder may name, from DMOJ's own lists
# (dmoj/checkers/, dmoj/executors/, dmoj/contrib/).
CHECKER_ARGUMENTS = {"files": str, "lang": str, "type": str}
CONTRIB_TYPES = ("default", "testlib", "coci", "peg")


def normalized(data):
    """A test or answer file as DMOJ rewrites it for the checker."""
    if not data:
        return data
    data = data.replace(b"\r\n", b"\r").replace(b"\r", b"\n")
    return data if data.endswith(b"\n") else data + b"\n"


class InternalError(Exception):
    pass


def run_checker(checker, test, output, answer):
    """(passed, feedback) of the checker on the files, as DMOJ's testlib type reads its run;
    an internal error raises, with DMOJ's words."""
    with tempfile.TemporaryDirectory() as scratch:
        paths = {}
        for name, data in (("input", normalized(test)), ("output", output), ("answer", normalized(answer))):
            paths[name] = os.path.join(scratch, name)
            with open(paths[name], "wb") as file:
                file.write(data)
        with open(paths["input"], "rb") as input_file:
            run = subprocess.run([checker, "/proc/self/fd/0", paths["output"], paths["answer"]], stdin=input_file,
                                 capture_output=True, timeout=20)
    feedback = run.stdout.decode("utf-8", "replace")
    if run.returncode == 3:
        raise InternalError("checker failed assertion with message " + feedback)
    if run.returncode == 0:
        return True, feedback
    if run.returncode == 1:
        return False, feedback
    if run.returncode == 2:
        return False, feedback or "Presentation Error"
    raise InternalError("checker exited with nonzero code %d" % run.returncode)


def read_init(folder):
    with open(os.path.join(folder, "init.yml"), "rb") as text:
        raw = text.read()
    init = yaml.safe_load(raw)
    expect(isinstance(init, dict) and set(init) == {"archive", "checker", "test_cases"},
           "init.yml: the keys are %r, not archive, checker and test_cases" % (sorted(init) if isinstance(init, dict) else init))
    limits = re.match(rb"# N Queens: set the problem on the DMOJ site to a time limit of ([0-9.]+) s and a\n"
                      rb"# memory limit of ([0-9]+) KB \(dmoj-cli: submit queens -tl \1 -ml \2\)\.\n", raw)
    expect(limits is not None, "init.yml: the first two lines do not give the site's limits")
    return init, limits


def read_archive(folder, init):
    archive_path = os.path.join(folder, init["archive"])
    expect(isinstance(init["archive"], str) and os.path.isfile(archive_path), "init.yml: the archive is not in the folder")
    with zipfile.ZipFile(archive_path) as archive:
        return {name: archive.read(name) for name in archive.namelist()}


def read_checker(folder, init):
    checker = init["checker"]
    expect(checker.get("name") == "bridged", "init.yml: the checker is not bridged")
    args = checker.get("args", {})
    expect(set(args) == set(CHECKER_ARGUMENTS) and all(isinstance(args[key], kind) for key, kind in CHECKER_ARGUMENTS.items()),
           "init.yml: the checker's args are %r, not files, lang and type as strings" % args)
    expect(args.get("type") in CONTRIB_TYPES and args.get("type") == "testlib", "init.yml: the checker's type is not testlib")
    expect(args.get("lang") == "CPP17", "init.yml: the checker is not compiled as CPP17")
    expect(os.path.isfile(os.path.join(folder, str(args.get("files")))), "init.yml: the checker's file is not in the folder")


def read_batches(init, files):
    """The batches as [(points, [(in, out), ...])], every one checked as DMOJ takes it."""
    batches = []
    used = []
    for item in init["test_cases"]:
        expect(isinstance(item, dict) and set(item) == {"batched", "points"}, "init.yml: a test case that is no batch: %r" % item)
        points = item.get("points")
        expect(isinstance(points, int) and not isinstance(points, bool) and points >= 0,
               "init.yml: a batch's points %r are not a whole number" % points)
        cases = []
        for case in item.get("batched", []):
            expect(isinstance(case, dict) and set(case) == {"in", "out"}, "init.yml: a batched case %r is not {in, out}" % case)
            for name in (case["in"], case["out"]):
                expect(name in files, "init.yml: %s is not in the archive" % name)
                used.append(name)
            cases.append((case["in"], case["out"]))
        expect(cases, "init.yml: an empty batch")
        batches.append((points, cases))
    expect(sorted(used) == sorted(files), "init.yml: the archive's files are not each named once")
    return batches


def score(checker, batches, files, answer_of):
    """The points DMOJ's judge and site give the answers answer_of(in, out) returns."""
    total = 0
    short_circuit = short_circuit_from_now_on = False
    for points, cases in batches:
        for test, answer in cases:
            if short_circuit:
                continue
            passed, _ = run_checker(checker, files[test], answer_of(test, answer), files[answer])
            if not passed:
                short_circuit_from_now_on |= points == 0
                short_circuit = True
        if not short_circuit:
            total += points
        short_circuit &= short_circuit_from_now_on
    return total


def needs_a_placement(test):
    return any(int(rows) > 0 for rows in test.split()[1:])


def main():
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    folder, polygon, groups_file, checker = sys.argv[1:]
    init, limits = read_init(folder)
    if faults:
        return report()
    if limits:
        expect(limits.group(1) == b"2" and limits.group(2) == str(256 * 1024).encode(),
               "init.yml: the site's limits are not 2 s and 256 MiB in KB")
    files = read_archive(folder, init)
    read_checker(folder, init)
    batches = read_batches(init, files)
    if faults:
        return report()

    # The tests are the Polygon package's, numbered as there.
    for number in range(1, len(files) // 2 + 1):
        with open(os.path.join(polygon, "tests", "%02d" % number), "rb") as test, \
             open(os.path.join(polygon, "tests", "%02d.a" % number), "rb") as answer:
            expect(files.get("%02d.in" % number) == test.read() and files.get("%02d.out" % number) == answer.read(),
                   "tests.zip: test %02d is not the Polygon package's" % number)
    samples = ["01.in", "02.in"]

    expect(sum(points for points, _ in batches) == 100, "init.yml: the batches are not worth 100 points in all")
    last_points, last_cases = batches[-1]
    expect(last_points == 0 and [test for test, _ in last_cases] == samples, "init.yml: the samples are not the last batch, worth 0")
    # The batches are the score groups, numbered as the tests, their points cut to whole ones; the
    # groups worth nothing last.
    groups = []
    number = 0
    with open(groups_file, encoding="utf-8") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            points, *tests = line.split()
            groups.append((float(points), ["%02d.in" % (number + at) for at in range(1, len(tests) + 1)]))
            number += len(tests)
    groups.sort(key=lambda group: group[0] == 0)
    expect([tests for _, tests in groups] == [[test for test, _ in cases] for _, cases in batches],
           "init.yml: the batches are not the score groups, those worth nothing last")
    for (group_points, tests), (points, _) in zip(groups, batches):
        expect(abs(points - group_points) < 1, "init.yml: the batch of %s is worth %d, not its group's %g in whole points"
               % (tests, points, group_points))
    for points, cases in batches[:-1]:
        expect(points > 0, "init.yml: a batch worth 0 before the last cuts every case after a failed one short")
        expect(any(needs_a_placement(files[test].decode()) for test, _ in cases),
               "init.yml: the batch of %s passes an answer that places no queen" % [test for test, _ in cases])

    reference = lambda test, answer: files[answer]
    expect(score(checker, batches, files, reference) == 100, "the reference answers do not score 100")
    expect(score(checker, batches, files, lambda test, answer: b"") == 0, "an empty answer scores points")
    # Wrong on the samples alone, and the same answers in CR LF lines, which DMOJ passes as they are.
    wrong_samples = lambda test, answer: b"" if test in samples else files[answer]
    expect(score(checker, batches, files, wrong_samples) == 100, "failing the samples cuts the other tests short")
    in_crlf = lambda test, answer: files[answer].replace(b"\n", b"\r\n")
    expect(score(checker, batches, files, in_crlf) == 100, "the reference answers in CR LF lines do not score 100")
    return report()


def report():
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
