#!/usr/bin/env python3
"""Reads the Polygon package and the CMS task folder the way CMS's two loaders read them, with
the same libraries (Python's XML parser, PyYAML's safe loader), and checks what each loader
needs: problem.xml's name, judging on standard input and output, each testset's limits, test
count and tests, every path it names, the checker, the score files/cms_conf.py sets; task.yaml's
keys and what CMS's database takes, the tests, the checker, the statement and the score. Each
package's score is then worked out as CMS would give it to answers judged by its checker: an
empty answer, which places no queen, scores 0, the reference solution 100, and each wrong
submission what docs/packages.md says.

    read_as_cms_loaders.py POLYGON_FOLDER CMS_FOLDER with-pdf|without-pdf POLYGON_CHECKER SOLVE SUBMISSIONS

POLYGON_CHECKER is files/check.cpp built as CMS's Polygon loader builds it, SOLVE the reference
solution, SUBMISSIONS the folder of the wrong submissions built from the package.

Exit status 0 when all holds, 1 with the faults on standard error, 77 (skipped) without PyYAML.
"""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

try:
    import yaml
except ImportError:
    print("PyYAML not found: install python3-yaml to read task.yaml as CMS does")
    sys.exit(77)

faults = []


def expect(holds, fault):
    if not holds:
        faults.append(fault)


def read_polygon(folder, with_pdf):
    root = ElementTree.parse(os.path.join(folder, "problem.xml")).getroot()
    expect(root.tag == "problem", "problem.xml: the root is <%s>, not <problem>" % root.tag)
    expect(root.find("names").find("name").attrib["value"] == "N Queens", "problem.xml: the name is not N Queens")

    judging = root.find("judging")
    expect(judging.attrib["input-file"] == "" and judging.attrib["output-file"] == "",
           "problem.xml: judging's input-file and output-file are not empty (standard input and output)")
    testsets = list(judging)
    expect([testset.tag for testset in testsets] == ["testset"], "problem.xml: judging holds more than one testset")
    for testset in testsets:
        name = testset.attrib["name"]
        expect(name == "tests", "problem.xml: the testset is %s, not tests" % name)
        expect(float(testset.find("time-limit").text) == 2000, "problem.xml: the time limit is not 2000 ms")
        expect(int(testset.find("memory-limit").text) == 256 * 1024 * 1024,
               "problem.xml: the memory limit is not 256 MiB in bytes")
        count = int(testset.find("test-count").text)
        expect(count == 18, "problem.xml: %d tests, not 18" % count)
        expect(len(testset.find("tests").findall("test")) == count,
               "problem.xml: the test count is not the number of <test> elements")
        expect(testset.find("input-path-pattern").text == name + "/%02d", "problem.xml: the input path pattern")
        expect(testset.find("answer-path-pattern").text == name + "/%02d.a", "problem.xml: the answer path pattern")
        samples = [test.get("sample") for test in testset.find("tests")]
        expect(samples[:2] == ["true", "true"] and samples.count("true") == 2, "problem.xml: tests 1 and 2 are not the samples")
        for number in range(1, count + 1):
            for path in ("%s/%02d" % (name, number), "%s/%02d.a" % (name, number)):
                expect(os.path.isfile(os.path.join(folder, path)), "%s: %s is missing" % (folder, path))
        expect(not os.path.exists(os.path.join(folder, "%s/%02d" % (name, count + 1))),
               "%s: a test after the %d counted" % (folder, count))

    for element in root.iter():
        if "path" in element.attrib:
            path = element.attrib["path"]
            expect(os.path.isfile(os.path.join(folder, path)), "problem.xml names %s, which is missing" % path)
    checker = root.find("assets").find("checker")
    expect(checker.attrib["type"] == "testlib", "problem.xml: the checker is not of type testlib")
    expect(checker.find("source").attrib["path"] == "files/check.cpp", "problem.xml: the checker is not files/check.cpp")
    tags = [solution.attrib["tag"] for solution in root.find("assets").find("solutions")]
    expect(tags.count("main") == 1, "problem.xml: not exactly one solution tagged main")
    for language in ("english", "russian"):
        pdf = os.path.join(folder, "statements", ".pdf", language, "problem.pdf")
        expect(os.path.isfile(pdf) == with_pdf, "%s: %s" % (pdf, "missing" if with_pdf else "there without a PDF printed"))
    return polygon_score(folder, count)


def polygon_score(folder, count):
    """The score type of the testset "tests" as CMS's Polygon loader sets it (cms at c3659b81):
    Sum, 100 points shared by every test, unless files/cms_conf.py, run as a module, names the
    testset in its datasets, whose settings then replace those (cmscontrib/loaders/polygon.py:
    147-156, 217-226, 249-252)."""
    dataset = {"score_type": "Sum", "score_type_parameters": 100.0 / count}
    path = os.path.join(folder, "files", "cms_conf.py")
    if os.path.exists(path):
        located = importlib.util.spec_from_file_location("cms_conf", path)
        conf = importlib.util.module_from_spec(located)
        located.loader.exec_module(conf)
        if hasattr(conf, "datasets") and "tests" in conf.datasets:
            dataset.update(conf.datasets["tests"])
    return dataset


def read_cms(folder, with_pdf):
    with open(os.path.join(folder, "task.yaml"), encoding="utf-8") as text:
        task = yaml.safe_load(text)
    expected = {"name": "queens", "title": "N Queens", "n_input": 18, "time_limit": 2, "memory_limit": 256,
                "infile": "", "outfile": "", "token_mode": "disabled", "public_testcases": "0, 1",
                "score_type": "GroupMin", "primary_language": "en"}
    settings = {key: value for key, value in task.items() if key != "score_type_parameters"}
    expect(settings == expected, "task.yaml reads as %r, not %r and the score's parameters" % (task, expected))
    read_score(task)
    expect(re.fullmatch(r"[A-Za-z0-9_-]+", task["name"]) is not None, "task.yaml: a name CMS refuses")
    expect(float(task["time_limit"]) > 0, "task.yaml: a time limit CMS refuses")
    expect(isinstance(task["memory_limit"], int) and task["memory_limit"] > 0, "task.yaml: not a whole number of MiB")
    for number in range(task["n_input"]):
        for path in ("input/input%d.txt" % number, "output/output%d.txt" % number):
            expect(os.path.isfile(os.path.join(folder, path)), "%s: %s is missing" % (folder, path))
    expect(not os.path.exists(os.path.join(folder, "input/input%d.txt" % task["n_input"])),
           "%s: a test after the %d of n_input" % (folder, task["n_input"]))
    expect(os.path.isfile(os.path.join(folder, "check", "checker")), "%s: check/checker is missing" % folder)
    for public in task["public_testcases"].split(","):
        expect(int(public.strip()) < task["n_input"], "task.yaml: a public test that is not there")
    if with_pdf:
        # A statement/LANGUAGE.pdf for each language, the primary one among them, and no
        # statement.pdf beside them (cmscontrib/loaders/italy_yaml.py:457-490).
        found = sorted(os.listdir(os.path.join(folder, "statement")))
        expect(found == ["english.pdf", "russian.pdf"], "%s: statement/ holds %s, not english.pdf and russian.pdf" % (folder, found))
        expect(task["primary_language"] == "en", "task.yaml: the primary language is not en, the code of english.pdf")
    else:
        expect(not os.path.exists(os.path.join(folder, "statement")),
               "%s: statement/ without a PDF in it stops CMS's import" % folder)
    return {"score_type": task["score_type"], "score_type_parameters": task["score_type_parameters"]}


def read_score(task):
    """The score as CMS takes it from task.yaml (cms at c3659b81). The italy_yaml loader takes
    score_type and score_type_parameters as they are only when n_input is there too, and falls
    back to Sum, 100 points shared by every test, samples too, otherwise
    (cmscontrib/loaders/italy_yaml.py:649-660, 731-739). A group score type's parameters are
    [points, tests] pairs; with every count a whole number the groups take the tests in order,
    so many a group (cms/grading/scoretypes/abc.py:216, 381-395); GroupMin scores a group at
    its points times the lowest outcome of its tests (GroupMin.py), the checker's 0.0 or 1.0."""
    if not all(key in task for key in ("score_type", "score_type_parameters", "n_input")):
        faults.append("task.yaml: without all of score_type, score_type_parameters and n_input, CMS gives every test 100/n_input")
        return
    expect(task["score_type"] in ("GroupMin", "GroupMul", "GroupThreshold", "Sum"), "task.yaml: a score type CMS does not have")
    parameters = task["score_type_parameters"]
    expect(all(isinstance(group[1], int) for group in parameters), "task.yaml: a group's tests not counted")
    expect(sum(group[1] for group in parameters) == task["n_input"], "task.yaml: the groups do not count n_input tests")
    expect(sum(group[0] for group in parameters) == 100, "task.yaml: the groups are not worth 100 points in all")
    public = [int(number) for number in task["public_testcases"].split(",")]
    first = parameters[0]
    expect(first[0] == 0 and list(range(first[1])) == public, "task.yaml: the samples are not the first group, worth 0")
    expect(all(group[0] > 0 for group in parameters[1:]), "task.yaml: a test besides the samples is worth nothing")


def score(dataset, outcomes):
    """A submission's score from its tests' outcomes, in order, as CMS's Sum (each test's
    outcome times the points of a test) and GroupMin (each group's points times the lowest
    outcome of its tests, the groups taking the tests in order) give it."""
    parameters = dataset["score_type_parameters"]
    if dataset["score_type"] == "Sum":
        return sum(parameters * outcome for outcome in outcomes)
    expect(dataset["score_type"] == "GroupMin", "a score type this test cannot work out: %s" % dataset["score_type"])
    total, first = 0, 0
    for points, count in parameters:
        total += points * min(outcomes[first:first + count])
        first += count
    return total


def outcome(checker, test_file, correct, answer):
    """The outcome CMS takes from a checker run as INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT: the
    number on its standard output."""
    judged = subprocess.run([checker, test_file, correct, answer], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            check=False)
    expect(judged.returncode == 0, "%s on %s ended with %d" % (checker, test_file, judged.returncode))
    return float(judged.stdout)


# What each submission scores on either package: an empty answer places no queen; solve is the
# reference solution; each wrong submission passes only the groups of boards it places right
# (evens_then_odds those of the sizes that leave 0, 1, 4 or 5 over 6).
EXPECTED_SCORES = {"an empty answer": 0, "solve": 100, "one_diagonal": 0, "zero_based": 0,
                   "evens_then_odds": 25, "extra_number": 0}


def check_scores(package, dataset, tests, checker, programs):
    """Each program's answers to `tests` ((test file, correct answer) pairs in order) judged by
    `checker` and scored as `dataset` says, against EXPECTED_SCORES."""
    with tempfile.TemporaryDirectory() as scratch:
        answer = os.path.join(scratch, "answer")
        for name, program in programs.items():
            outcomes = []
            for test_file, correct in tests:
                with open(test_file, "rb") as given, open(answer, "wb") as written:
                    if program is not None:
                        subprocess.run([program], stdin=given, stdout=written, stderr=subprocess.DEVNULL, check=False)
                outcomes.append(outcome(checker, test_file, correct, answer))
            scored = score(dataset, outcomes)
            expect(abs(scored - EXPECTED_SCORES[name]) < 1e-9,
                   "%s: %s scores %g, not %g (outcomes %s)" % (package, name, scored, EXPECTED_SCORES[name], outcomes))


def main():
    if len(sys.argv) != 7 or sys.argv[3] not in ("with-pdf", "without-pdf"):
        print(__doc__, file=sys.stderr)
        return 2
    polygon, cms, pdf, polygon_checker, solve, submissions = sys.argv[1:]
    with_pdf = pdf == "with-pdf"
    programs = {"an empty answer": None, "solve": solve}
    for name in EXPECTED_SCORES:
        if name not in programs:
            programs[name] = os.path.join(submissions, "wrong_answer", name)
    polygon_dataset = read_polygon(polygon, with_pdf)
    polygon_tests = [(os.path.join(polygon, "tests", "%02d" % number), os.path.join(polygon, "tests", "%02d.a" % number))
                     for number in range(1, 19)]
    check_scores(polygon, polygon_dataset, polygon_tests, polygon_checker, programs)
    cms_dataset = read_cms(cms, with_pdf)
    cms_tests = [(os.path.join(cms, "input", "input%d.txt" % number), os.path.join(cms, "output", "output%d.txt" % number))
                 for number in range(18)]
    check_scores(cms, cms_dataset, cms_tests, os.path.join(cms, "check", "checker"), programs)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
