// The page around explain's module: it takes the two files from the pickers or a drop, tells the
// test file from the answer by its name where it is dropped with the other, has a worker judge
// them, and shows the report.
"use strict";

const TEST_FILE_NAME = "QUEENS.IN";
const ANSWER_FILE_NAME = "QUEENS.OUT";

// A request the page's policy refused is a fault of the page: said, never passed over.
document.addEventListener("securitypolicyviolation", event => {
	console.error("queens-explain.html: " + event.violatedDirective + " refused " + event.blockedURI);
});

const workerSource = document.getElementById("explain-worker").textContent +
	document.getElementById("explain-module").textContent;
const workerAddress = URL.createObjectURL(new Blob([workerSource], {type: "text/javascript"}));

// explain's WebAssembly as the first worker compiled it, for every later one.
let compiledModule = null;
let judging = null;
let judgingStarted = 0;

// A worker judges one pair only. The one for the next pair is started ahead, so that it is ready
// when the files come.
function startWorker()
{
	const worker = new Worker(workerAddress);
	worker.onmessage = event => heard(worker, event.data);
	worker.onerror = event => {
		if (worker === judging)
			finished(worker);
		say("explain could not judge the files: " + event.message, true);
	};
	worker.postMessage({kind: "start", module: compiledModule});
	return worker;
}

let nextWorker = startWorker();

const chosen = {test: null, answer: null};
const statusLine = document.getElementById("status");
const reportFrame = document.getElementById("report");

function say(text, trouble)
{
	statusLine.textContent = text;
	statusLine.classList.toggle("trouble", Boolean(trouble));
}

// The name the checker would find the file by: its own task file names, in any case.
function roleByName(file)
{
	const name = file.name.toUpperCase();
	return name === TEST_FILE_NAME ? "test" : name === ANSWER_FILE_NAME ? "answer" : null;
}

function mebibytes(bytes)
{
	return (bytes / (1 << 20)).toFixed(bytes < (10 << 20) ? 1 : 0) + " MiB";
}

function choose(role, file)
{
	chosen[role] = file;
	document.getElementById(role + "-name").textContent = file.name + " (" + file.size + " bytes)";
}

function finished(worker)
{
	worker.terminate();
	judging = null;
	delete document.body.dataset.busy;
}

function heard(worker, message)
{
	if (message.kind === "compiled") {
		compiledModule = message.module;
		return;
	}
	if (message.kind === "refused") {
		console.error("queens-explain.html: " + message.message);
		return;
	}
	if (worker !== judging)
		return;
	if (message.kind === "progress") {
		say("Reading " + message.name + ": " + mebibytes(message.done) + " of " + mebibytes(message.size) + "\u2026");
		return;
	}
	finished(worker);
	if (message.kind === "report" && message.status === 0) {
		reportFrame.srcdoc = message.page;
		reportFrame.hidden = false;
		const milliseconds = performance.now() - judgingStarted;
		say("Judged " + chosen.answer.name + " against " + chosen.test.name + " in " +
		    (milliseconds / 1000).toFixed(2) + " s.");
		document.body.dataset.judged = String(Number(document.body.dataset.judged || 0) + 1);
		document.body.dataset.memoryBytes = String(message.memoryBytes);
		document.body.dataset.milliseconds = milliseconds.toFixed(1);
	} else {
		say("explain could not judge the files: " + (message.errors || message.message || "exit status " + message.status), true);
	}
}

function judge()
{
	if (!chosen.test || !chosen.answer) {
		say(chosen.test ? "Now the answer file." : chosen.answer ? "Now the test file." : "");
		return;
	}
	if (judging)
		finished(judging);
	judging = nextWorker;
	nextWorker = startWorker();
	judgingStarted = performance.now();
	document.body.dataset.busy = "1";
	say("Judging " + chosen.answer.name + " against " + chosen.test.name + "\u2026");
	judging.postMessage({test: chosen.test, answer: chosen.answer});
}

for (const role of ["test", "answer"]) {
	const picker = document.getElementById(role + "-file");
	picker.addEventListener("change", () => {
		if (picker.files.length)
			choose(role, picker.files[0]);
		picker.value = "";
		judge();
	});
	const box = document.getElementById(role + "-box");
	box.addEventListener("dragover", event => { event.preventDefault(); box.classList.add("over"); });
	box.addEventListener("dragleave", () => box.classList.remove("over"));
	box.addEventListener("drop", event => {
		event.preventDefault();
		event.stopPropagation();
		box.classList.remove("over");
		document.body.classList.remove("over");
		if (event.dataTransfer.files.length === 1) {
			choose(role, event.dataTransfer.files[0]);
			judge();
		} else {
			dropped(event.dataTransfer.files);
		}
	});
}

// Files dropped on the page itself: each goes where its name says; of two, one named and one
// not, the other takes the place left.
function dropped(files)
{
	if (files.length < 1 || files.length > 2) {
		say("Drop one or two files: the test file and the answer file.", true);
		return;
	}
	const roles = Array.from(files, roleByName);
	if (files.length === 2 && roles[0] === roles[1] && roles[0] !== null) {
		say("Both files are named " + files[0].name + ": drop each on its own box.", true);
		return;
	}
	if (files.length === 2 && roles[0] === null && roles[1] !== null)
		roles[0] = roles[1] === "test" ? "answer" : "test";
	if (files.length === 2 && roles[1] === null && roles[0] !== null)
		roles[1] = roles[0] === "test" ? "answer" : "test";
	if (roles.includes(null)) {
		say("Which is the test file? Name them " + TEST_FILE_NAME + " and " + ANSWER_FILE_NAME +
		    ", or drop each on its own box.", true);
		return;
	}
	for (let i = 0; i < files.length; ++i)
		choose(roles[i], files[i]);
	judge();
}

document.addEventListener("dragover", event => { event.preventDefault(); document.body.classList.add("over"); });
document.addEventListener("dragleave", event => {
	if (!event.relatedTarget)
		document.body.classList.remove("over");
});
document.addEventListener("drop", event => {
	event.preventDefault();
	document.body.classList.remove("over");
	dropped(event.dataTransfer.files);
});
