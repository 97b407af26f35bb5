#!/usr/bin/env python3
"""polygon_upload run on the Polygon package the build writes, against a Polygon of the test's
own: an HTTP server on 127.0.0.1 that takes the API's calls as Polygon's API documentation
states (a POST to /api/METHOD, its parameters as multipart/form-data; apiKey, time within five
minutes, and apiSig: six characters, then the hex SHA-512 of "rand/METHOD?name=value&...#secret"
with every other parameter sorted by name, then value), records each call, and answers
{"status": "OK"}, or FAILED where a case makes it; or, where a case sets it, answers every request
as no Polygon should (a redirect, an answer that never ends, bytes a terminal would obey).
Polygon itself cannot be reached from the suite.

    polygon_upload_test.py POLYGON_UPLOAD POLYGON_FOLDER

POLYGON_FOLDER is the build's queens-polygon/, queens-polygon.zip beside it.
"""
import email.parser
import email.policy
import hashlib
import http.server
import json
import os
import re
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile

PROGRAM = ""
FOLDER = ""
KEY = "0123456789abcdef0123456789abcdef01234567"
SECRET = "fedcba9876543210fedcba9876543210fedcba98"
PROBLEM_ID = "271828"

# What the task's package holds, as the packages' own tests hold it: 18 tests, the two
# samples first; the solutions with the tags Polygon holds them to.
TEST_COUNT = 18
SAMPLES = {1, 2}
SOLUTION_TAGS = {"solve.cpp": "MA", "one_diagonal.cpp": "WA", "zero_based.cpp": "WA",
                 "evens_then_odds.cpp": "WA", "extra_number.cpp": "PE"}
CHECKER_VERDICTS = {"ok": "OK", "wrong-answer": "WRONG_ANSWER", "presentation-error": "PRESENTATION_ERROR"}
VALIDATOR_VERDICTS = {"valid": "VALID", "invalid": "INVALID"}
SIGNATURE_FIELDS = ("apiKey", "time", "apiSig")


def package_bytes(path):
    with open(os.path.join(FOLDER, path), "rb") as file:
        return file.read()


# The calls' values and the package's files as str, each byte kept (a validator test need not
# be UTF-8).
def as_text(data):
    return data.decode("utf-8", "surrogateescape")


def package_text(path):
    return as_text(package_bytes(path))


def own_test_verdicts(owner):
    """The verdicts of the tests of the testset inside <owner> of problem.xml, in order."""
    xml = package_text("problem.xml")
    testset = re.search(f"<{owner}[ >].*?<tests>(.*?)</tests>", xml, re.S).group(1)
    return re.findall(r'<test verdict="([a-z-]+)"/>', testset)


class Polygon(http.server.ThreadingHTTPServer):
    """The API's side of the calls: `calls` holds each call whose signature holds, as
    (method, parameters without apiKey, time and apiSig); `refused` every other request, with
    why. With `failing` set to (method, name, value, comment), the call of that method whose
    parameter `name` is `value` is answered FAILED with `comment`. With `answering` set to a
    function of the handler, that function answers every request instead, which `refused`
    records as "the case's answer"."""

    def __init__(self):
        super().__init__(("127.0.0.1", 0), PolygonHandler)
        self.calls = []
        self.refused = []
        self.failing = None
        self.answering = None
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return f"http://127.0.0.1:{self.server_address[1]}/api"

    def stop(self):
        self.shutdown()
        self.server_close()
        self.thread.join()


class PolygonHandler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *arguments):
        pass

    def send(self, status, content_type, data):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def answer(self, status, body):
        self.send(status, "application/json;charset=UTF-8", json.dumps(body).encode("utf-8"))

    def refuse(self, why, status=400):
        with self.server.lock:
            self.server.refused.append((self.path, why))
        self.answer(status, {"status": "FAILED", "comment": why})

    def answered_by_the_case(self):
        """Whether the case's own answer was given to this request."""
        if self.server.answering is None:
            return False
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with self.server.lock:
            self.server.refused.append((self.path, "the case's answer"))
        try:
            self.server.answering(self)
        except OSError:
            pass  # the upload has gone, as it should, before the answer ended
        return True

    def do_GET(self):
        if not self.answered_by_the_case():
            self.refuse("the API takes POST requests", 405)

    def do_POST(self):
        if self.answered_by_the_case():
            return
        if not self.path.startswith("/api/"):
            # The site's pages, as an address without /api finds them.
            with self.server.lock:
                self.server.refused.append((self.path, "a page"))
            return self.send(200, "text/html", b"<!DOCTYPE html>\n<html><body>Polygon</body></html>\n")
        method = self.path[len("/api/"):]
        content_type = self.headers.get("Content-Type", "")
        if not content_type.startswith("multipart/form-data; boundary="):
            return self.refuse(f"Content-Type {content_type}")
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        form = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
            f"Content-Type: {content_type}\r\n\r\n".encode("ascii") + body)
        pairs = [(part.get_param("name", header="content-disposition"), as_text(part.get_payload(decode=True)))
                 for part in form.iter_parts()]
        parameters = dict(pairs)
        if not pairs or None in parameters or len(parameters) != len(pairs):
            return self.refuse(f"unreadable parameters: {[name for name, _ in pairs]}")
        if parameters.get("apiKey") != KEY:
            return self.refuse("Incorrect apiKey")
        if not parameters.get("time", "").isdigit() or abs(int(parameters["time"]) - time.time()) > 300:
            return self.refuse(f"time {parameters.get('time')} is more than five minutes off")
        signature = parameters.pop("apiSig", "")
        rand = signature[:6]
        query = "&".join(f"{name}={value}" for name, value in sorted(parameters.items()))
        expected = rand + hashlib.sha512(f"{rand}/{method}?{query}#{SECRET}".encode("utf-8", "surrogateescape")).hexdigest()
        if len(rand) != 6 or signature != expected:
            return self.refuse("Incorrect signature")
        for name in SIGNATURE_FIELDS:
            parameters.pop(name, None)
        with self.server.lock:
            self.server.calls.append((method, parameters))
            failing = self.server.failing
        if failing and failing[0] == method and parameters.get(failing[1]) == failing[2]:
            return self.answer(200, {"status": "FAILED", "comment": failing[3]})
        self.answer(200, {"status": "OK"})


# The cases' own answers, each a function of the handler.
def answer_ok(handler):
    handler.answer(200, {"status": "OK"})


def failed_with(comment):
    return lambda handler: handler.answer(200, {"status": "FAILED", "comment": comment})


def body_of(data, declared=None):
    """`data` as the answer's body, with a Content-Length of `declared` bytes if it is given."""
    def answer(handler):
        handler.send_response(200)
        handler.send_header("Content-Length", str(len(data) if declared is None else declared))
        handler.end_headers()
        handler.wfile.write(data)
    return answer


def no_http(handler):
    handler.wfile.write(b"\x1b[2J\x07SSH-2.0-OpenSSH\r\n")


def redirect_to(status, where):
    def answer(handler):
        handler.send_response(status)
        handler.send_header("Location", where)
        handler.send_header("Content-Length", "0")
        handler.end_headers()
    return answer


def one_byte_at_a_time(handler):
    """An answer of 1000 bytes, each sent a fifth of a second after the one before."""
    handler.send_response(200)
    handler.send_header("Content-Length", "1000")
    handler.end_headers()
    for _ in range(1000):
        handler.wfile.write(b" ")
        time.sleep(0.2)


def a_gibibyte(handler):
    """An answer of 1 GiB, as fast as it is read."""
    handler.send_response(200)
    handler.send_header("Content-Length", str(1 << 30))
    handler.end_headers()
    block = b" " * (1 << 16)
    for _ in range(1 << 14):
        handler.wfile.write(block)


class PolygonUploadTest(unittest.TestCase):
    def setUp(self):
        self.polygon = Polygon()
        self.addCleanup(self.polygon.stop)

    def run_upload(self, *arguments, key=KEY, secret=SECRET, url=None, deadline=None, cwd=None):
        environment = {name: value for name, value in os.environ.items() if not name.startswith("POLYGON_")}
        environment["POLYGON_API_URL"] = url or self.polygon.url
        if deadline is not None:
            environment["POLYGON_API_DEADLINE"] = deadline
        if key is not None:
            environment["POLYGON_API_KEY"] = key
        if secret is not None:
            environment["POLYGON_API_SECRET"] = secret
        return subprocess.run([PROGRAM, *arguments], env=environment, cwd=cwd, capture_output=True,
                              text=True, timeout=30)

    def expect_stopped(self, run, status, message_part):
        """The run ended with `status` and one line on standard error holding `message_part`,
        every byte of it printable ASCII."""
        self.assertEqual(run.returncode, status, run.stderr)
        self.assertEqual(run.stderr.count("\n"), 1, run.stderr)
        self.assertRegex(run.stderr, "^[ -~]*\n$")
        self.assertTrue(run.stderr.startswith("polygon_upload: "), run.stderr)
        self.assertIn(message_part, run.stderr)

    def upload_from_the_build(self):
        """The upload of the build's zip, found in the working directory; its calls."""
        run = self.run_upload(PROBLEM_ID, cwd=os.path.dirname(FOLDER))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "")
        self.assertEqual(self.polygon.refused, [])
        return self.polygon.calls

    def test_puts_every_part_of_the_package_into_the_problem_then_commits_and_builds(self):
        calls = self.upload_from_the_build()
        for method, parameters in calls:
            self.assertEqual(parameters.get("problemId"), PROBLEM_ID, method)
        methods = [method for method, _ in calls]
        self.assertEqual(methods[-2:], ["problem.commitChanges", "problem.buildPackage"])
        self.assertEqual(calls[-1][1], {"problemId": PROBLEM_ID, "full": "true", "verify": "true"})

        def all_of(method, key):
            found = {}
            for at, (name, parameters) in enumerate(calls):
                if name == method:
                    self.assertNotIn(parameters[key], found, f"{method} {key}={parameters[key]} twice")
                    found[parameters[key]] = (at, parameters)
            return found

        xml = package_text("problem.xml")
        memory_bytes = int(re.search(r"<memory-limit>(\d+)</memory-limit>", xml).group(1))
        info = all_of("problem.updateInfo", "problemId")[PROBLEM_ID][1]
        self.assertEqual((info["inputFile"], info["outputFile"], info["interactive"]), ("stdin", "stdout", "false"))
        self.assertEqual(info["timeLimit"], re.search(r"<time-limit>(\d+)</time-limit>", xml).group(1))
        self.assertEqual(int(info["memoryLimit"]) * 1024 * 1024, memory_bytes)

        # The checker and the validator saved as sources, each before it is set.
        files = all_of("problem.saveFile", "name")
        self.assertEqual(sorted(files), ["check.cpp", "validate.cpp"])
        for name, (at, parameters) in files.items():
            self.assertEqual((parameters["type"], parameters["sourceType"]), ("source", "cpp.g++17"), name)
            self.assertEqual(parameters["file"], package_text(f"files/{name}"), name)
        for method, key, name in (("problem.setChecker", "checker", "check.cpp"),
                                  ("problem.setValidator", "validator", "validate.cpp")):
            setting = all_of(method, key)
            self.assertEqual(list(setting), [name])
            self.assertGreater(setting[name][0], files[name][0], method)

        solutions = all_of("problem.saveSolution", "name")
        self.assertEqual({name: parameters["tag"] for name, (_, parameters) in solutions.items()}, SOLUTION_TAGS)
        for name, (_, parameters) in solutions.items():
            self.assertEqual(parameters["file"], package_text(f"solutions/{name}"), name)
            self.assertEqual(parameters["sourceType"], "cpp.g++17", name)

        tests = all_of("problem.saveTest", "testIndex")
        self.assertEqual(sorted(tests, key=int), [str(index) for index in range(1, TEST_COUNT + 1)])
        for index, (_, parameters) in tests.items():
            self.assertEqual(parameters["testset"], "tests")
            self.assertEqual(parameters["testInput"], package_text(f"tests/{int(index):02d}"), index)
            self.assertEqual(parameters["testUseInStatements"], "true" if int(index) in SAMPLES else "false", index)

        statement = all_of("problem.saveStatement", "lang")
        self.assertEqual(list(statement), ["english"])
        statement = statement["english"][1]
        self.assertEqual(statement["encoding"], "UTF-8")
        self.assertEqual(statement["name"], package_text("statement-sections/english/name.tex").strip())
        for section in ("legend", "input", "output"):
            self.assertEqual(statement[section], package_text(f"statement-sections/english/{section}.tex"), section)

        checker_tests = all_of("problem.saveCheckerTest", "testIndex")
        verdicts = own_test_verdicts("checker")
        self.assertEqual(sorted(checker_tests, key=int), [str(index) for index in range(1, len(verdicts) + 1)])
        for index, (_, parameters) in checker_tests.items():
            stem = f"files/tests/checker-tests/{int(index):02d}"
            self.assertEqual((parameters["testInput"], parameters["testOutput"], parameters["testAnswer"]),
                             (package_text(stem), package_text(stem + ".o"), package_text(stem + ".a")), index)
            self.assertEqual(parameters["testVerdict"], CHECKER_VERDICTS[verdicts[int(index) - 1]], index)

        validator_tests = all_of("problem.saveValidatorTest", "testIndex")
        verdicts = own_test_verdicts("validator")
        self.assertEqual(sorted(validator_tests, key=int), [str(index) for index in range(1, len(verdicts) + 1)])
        for index, (_, parameters) in validator_tests.items():
            self.assertEqual(parameters["testInput"], package_text(f"files/tests/validator-tests/{int(index):02d}"), index)
            self.assertEqual(parameters["testVerdict"], VALIDATOR_VERDICTS[verdicts[int(index) - 1]], index)

        # Nothing else was called.
        counted = 1 + len(files) + 2 + len(solutions) + len(tests) + 1 + len(checker_tests) + len(validator_tests) + 2
        self.assertEqual(len(calls), counted)

    def test_the_folder_gives_the_calls_of_the_zip(self):
        from_zip = list(self.upload_from_the_build())
        self.polygon.calls.clear()
        run = self.run_upload("--package", FOLDER, PROBLEM_ID)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.polygon.calls, from_zip)

    def test_a_dry_run_prints_each_call_and_makes_none(self):
        made = list(self.upload_from_the_build())
        printed_methods = [method for method, _ in made]
        self.polygon.calls.clear()
        # No key or secret is needed to see what would be sent.
        run = self.run_upload("--dry-run", PROBLEM_ID, key=None, secret=None, cwd=os.path.dirname(FOLDER))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "")
        self.assertEqual((self.polygon.calls, self.polygon.refused), ([], []))
        lines = run.stdout.splitlines()
        self.assertEqual([line.split(" ")[0] for line in lines[:-1]], printed_methods)
        self.assertEqual(lines[-1], f"dry run: {len(made)} calls to {self.polygon.url} for problem {PROBLEM_ID}, none made")
        size = len(package_bytes("tests/01"))
        self.assertIn(f"problem.saveTest problemId={PROBLEM_ID} testset=tests testIndex=1 "
                      f"testInput=<{size} bytes of tests/01> testUseInStatements=true", lines)
        # A file's contents are named, never printed: the checker alone is tens of kilobytes.
        self.assertLess(max(len(line) for line in lines), 400)

    def test_a_failed_answer_stops_the_upload_with_polygons_comment(self):
        self.polygon.failing = ("problem.saveTest", "testIndex", "3", "Validator rejects test 3:\n  line 1: N is 0")
        run = self.run_upload(PROBLEM_ID, cwd=os.path.dirname(FOLDER))
        self.expect_stopped(run, 1, "Validator rejects test 3: line 1: N is 0; nothing after it was sent")
        self.assertIn("problem.saveTest", run.stderr)
        method, parameters = self.polygon.calls[-1]
        self.assertEqual((method, parameters["testIndex"]), ("problem.saveTest", "3"))
        self.assertNotIn("problem.commitChanges", [method for method, _ in self.polygon.calls])

    def test_a_refusal_or_no_answer_stops_the_upload_at_the_first_call(self):
        # An address where nothing listens: a port just closed.
        with socket.socket() as closed:
            closed.bind(("127.0.0.1", 0))
            nowhere = f"http://127.0.0.1:{closed.getsockname()[1]}/api"
        # A server on another port that answers OK to anything, as a redirect could point to.
        elsewhere = Polygon()
        self.addCleanup(elsewhere.stop)
        elsewhere.answering = answer_ok
        first_call = f"{self.polygon.url}/problem.updateInfo"
        redirected = f"{elsewhere.url}/problem.updateInfo"
        not_sent = "; nothing after it was sent"
        cases = [
            ("a wrong secret", {"secret": "not" + SECRET}, None,
             "HTTP 400: Incorrect signature" + not_sent, ["Incorrect signature"]),
            ("the site instead of its API", {"url": self.polygon.url[:-len("/api")]}, None,
             "no JSON answer: <!DOCTYPE html> <html><body>Polygon</body></html>" + not_sent, ["a page"]),
            ("nothing at the address", {"url": nowhere}, None,
             f"problem.updateInfo: {nowhere}/problem.updateInfo cannot be reached: ", []),
            ("a redirect to another port", {}, redirect_to(302, redirected),
             f"HTTP 302, a redirect to {redirected}, which is not followed" + not_sent, ["the case's answer"]),
            ("a redirect that keeps the method", {}, redirect_to(308, redirected),
             f"HTTP 308, a redirect to {redirected}, which is not followed" + not_sent, ["the case's answer"]),
            ("an answer that never ends", {"deadline": "1"}, one_byte_at_a_time,
             f"problem.updateInfo: {first_call} gave no whole answer within the deadline of 1 s (POLYGON_API_DEADLINE)"
             + not_sent, ["the case's answer"]),
            ("an answer cut short", {}, body_of(b'{"status": "OK"}', declared=1000),
             "an answer cut short, 16 of its 1000 bytes" + not_sent, ["the case's answer"]),
            ("an answer of 1 GiB", {}, a_gibibyte,
             "an answer of more than 1048576 bytes" + not_sent, ["the case's answer"]),
            ("no HTTP at all", {}, no_http,
             f"problem.updateInfo: {first_call} gave no HTTP answer: ", ["the case's answer"]),
            ("a comment a terminal would obey", {}, failed_with("\x1b[31mred\x07 \u202eright to left \ud800"),
             r": \x1b[31mred\x07 \xe2\x80\xaeright to left \xed\xa0\x80" + not_sent, ["the case's answer"]),
            ("no JSON, in bytes a terminal would obey", {}, body_of(b"\x1b]0;title\x07\xe2\x80\xae\xff<html>"),
             r"no JSON answer: \x1b]0;title\x07\xe2\x80\xae\xff<html>" + not_sent, ["the case's answer"]),
            ("JSON nested too deep to read", {}, body_of(b"[" * 100000),
             "no JSON answer: " + "[" * 200 + not_sent, ["the case's answer"]),
            ("a comment of null", {}, failed_with(None), ": FAILED with no comment" + not_sent, ["the case's answer"]),
        ]
        for name, options, answering, message, refused in cases:
            with self.subTest(name):
                self.polygon.refused.clear()
                self.polygon.answering = answering
                run = self.run_upload(PROBLEM_ID, cwd=os.path.dirname(FOLDER), **options)
                self.expect_stopped(run, 1, message)
                self.assertEqual(self.polygon.calls, [])
                self.assertEqual([why for _, why in self.polygon.refused], refused)
                self.assertEqual(elsewhere.refused, [])

    def test_bad_usage_and_a_bad_package_stop_before_any_call(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        # The package without one of its tests.
        short_zip = os.path.join(scratch.name, "short.zip")
        with zipfile.ZipFile(FOLDER + ".zip") as whole, zipfile.ZipFile(short_zip, "w") as short:
            for entry in whole.namelist():
                if entry != "tests/05":
                    short.writestr(entry, whole.read(entry))
        missing = os.path.join(scratch.name, "missing.zip")
        cases = [
            ("no key", [PROBLEM_ID], {"key": None}, 2, "POLYGON_API_KEY is not set"),
            ("an empty key", [PROBLEM_ID], {"key": ""}, 2, "POLYGON_API_KEY is not set"),
            ("no secret", [PROBLEM_ID], {"secret": None}, 2, "POLYGON_API_SECRET is not set"),
            ("a key that is not UTF-8", [PROBLEM_ID], {"key": "\udcff" + KEY}, 2, "POLYGON_API_KEY is not UTF-8 text"),
            ("a secret that is not UTF-8", [PROBLEM_ID], {"secret": SECRET + "\udcff"}, 2,
             "POLYGON_API_SECRET is not UTF-8 text"),
            ("a file's address", [PROBLEM_ID], {"url": "file:///etc/passwd#"}, 2,
             'POLYGON_API_URL "file:///etc/passwd#" is no https://HOST[:PORT]/PATH address'),
            ("http to another machine", [PROBLEM_ID], {"url": "http://192.0.2.1/api"}, 2,
             'POLYGON_API_URL "http://192.0.2.1/api" is no https://HOST[:PORT]/PATH address'),
            ("an address whose fragment would hold the method", [PROBLEM_ID],
             {"url": "https://polygon.codeforces.com/api#"}, 2,
             'POLYGON_API_URL "https://polygon.codeforces.com/api#" is no https://HOST[:PORT]/PATH address'),
            ("a deadline that is no number", [PROBLEM_ID], {"deadline": "soon"}, 2,
             'POLYGON_API_DEADLINE "soon" is no whole number of seconds'),
            ("a deadline of no time", [PROBLEM_ID], {"deadline": "0"}, 2,
             'POLYGON_API_DEADLINE "0" is no whole number of seconds'),
            ("no problem id", [], {}, 2, "no problem id"),
            ("a problem id that is no number", ["queens"], {}, 2, "the problem id \"queens\" is no number"),
            ("a problem id of digits that are not ASCII", ["\u0663"], {}, 2, r'the problem id "\xd9\xa3" is no number'),
            ("two problem ids", [PROBLEM_ID, "1"], {}, 2, "one problem at a time"),
            ("an unknown option", ["--upload", PROBLEM_ID], {}, 2, "unknown option --upload"),
            ("--package without its zip", ["--package"], {}, 2, "--package needs"),
            ("no package", ["--package", missing, PROBLEM_ID], {}, 3, f"{missing}: cannot be read"),
            ("a test missing from the package", ["--package", short_zip, PROBLEM_ID], {}, 3,
             f"{short_zip}: no tests/05 in the package"),
        ]
        for name, arguments, credentials, status, message in cases:
            with self.subTest(name):
                self.polygon.calls.clear()
                self.polygon.refused.clear()
                run = self.run_upload(*arguments, cwd=os.path.dirname(FOLDER), **credentials)
                self.expect_stopped(run, status, message)
                self.assertEqual(run.stdout, "")
                self.assertEqual((self.polygon.calls, self.polygon.refused), ([], []))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    PROGRAM, FOLDER = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
