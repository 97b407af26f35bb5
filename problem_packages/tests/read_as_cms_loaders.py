#!/usr/bin/env python3
"""Reads the Polygon package and the CMS task folder the way CMS's two loaders read them, with
the same libraries (Python's XML parser, PyYAML's safe loader), and checks what each loader
needs: problem.xml's name, judging on standard input and output, each testset's limits, test
count and tests, every path it names, the checker; task.yaml's keys and what CMS's database
takes, the tests, the checker and the statement.

    read_as_cms_loaders.py POLYGON_FOLDER CMS_FOLDER with-pdf|without-pdf

Exit status 0 when all holds, 1 with the faults on standard error, 77 (skipped) without PyYAML.
"""
import os
import re
import sys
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
    pdf = os.path.join(folder, "statements", ".pdf", "english", "problem.pdf")
    expect(os.path.isfile(pdf) == with_pdf, "%s: %s" % (pdf, "missing" if with_pdf else "there without a PDF printed"))


def read_cms(folder, with_pdf):
    with open(os.path.join(folder, "task.yaml"), encoding="utf-8") as text:
        task = yaml.safe_load(text)
    groups = [[0, 2]] + [[6.25, 1]] * 16
    expected = {"name": "queens", "title": "N Queens", "n_input": 18, "time_limit": 2, "memory_limit": 256,
                "infile": "", "outfile": "", "token_mode": "disabled", "public_testcases": "0, 1",
                "score_type": "GroupMin", "score_type_parameters": groups, "primary_language": "en"}
    expect(task == expected, "task.yaml reads as %r, not %r" % (task, expected))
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
        expect(os.path.isfile(os.path.join(folder, "statement", "statement.pdf")), "%s: statement/statement.pdf is missing" % folder)
    else:
        expect(not os.path.exists(os.path.join(folder, "statement")),
               "%s: statement/ without a PDF in it stops CMS's import" % folder)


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


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("with-pdf", "without-pdf"):
        print(__doc__, file=sys.stderr)
        return 2
    with_pdf = sys.argv[3] == "with-pdf"
    read_polygon(sys.argv[1], with_pdf)
    read_cms(sys.argv[2], with_pdf)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
