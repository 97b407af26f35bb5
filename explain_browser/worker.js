// The worker that runs explain, compiled to WebAssembly, on one pair of files: the page starts a
// fresh one for every pair, so that nothing of an earlier judgement stays in explain's static
// storage. The files are read in pieces as explain goes (WORKERFS), never loaded whole; standard
// output, the report, is kept byte for byte.
"use strict";

let report = new Uint8Array(1 << 16);
let reportLength = 0;
let errors = "";
let runtimeReady = false;
let pairWaiting = null;

function keepReportByte(byte)
{
	if (byte === null || byte === undefined)
		return;
	if (reportLength === report.length) {
		const larger = new Uint8Array(report.length * 2);
		larger.set(report);
		report = larger;
	}
	report[reportLength++] = byte;
}

function keepErrorByte(byte)
{
	if (byte !== null && byte !== undefined)
		errors += String.fromCharCode(byte);
}

// Each file is read in pieces of a few MiB, one piece of each held at a time: a read of the File
// costs the same whether it takes explain's 64 KiB or much more, and a piece bounds the memory
// however large the file. How far each file is read is told to the page at most ten times a
// second.
const PIECE_BYTES = 4 << 20;
const PROGRESS_EVERY_MS = 100;
let lastProgress = 0;

function readInPieces()
{
	WORKERFS.stream_ops.read = function (stream, buffer, offset, length, position) {
		const node = stream.node;
		if (position >= node.size)
			return 0;
		let piece = node.piece;
		if (!piece || position < piece.start || position >= piece.start + piece.bytes.length) {
			const end = Math.min(node.size, position + Math.max(length, PIECE_BYTES));
			piece = node.piece = {
				start: position,
				bytes: new Int8Array(new FileReaderSync().readAsArrayBuffer(node.contents.slice(position, end))),
			};
			const now = Date.now();
			if (now - lastProgress >= PROGRESS_EVERY_MS) {
				lastProgress = now;
				postMessage({kind: "progress", name: node.name, done: position, size: node.size});
			}
		}
		const from = position - piece.start;
		const count = Math.min(length, piece.bytes.length - from);
		buffer.set(piece.bytes.subarray(from, from + count), offset);
		return count;
	};
}

// Where explain finds the two files, and the names it is given for them: the names they were
// dropped with, each in a folder of its own where the two are alike.
function mountPair(test, answer)
{
	FS.mkdir("/files");
	if (test.name !== answer.name) {
		FS.mount(WORKERFS, {files: [test, answer]}, "/files");
		FS.chdir("/files");
		return [test.name, answer.name];
	}
	for (const [folder, file] of [["test", test], ["answer", answer]]) {
		FS.mkdir("/files/" + folder);
		FS.mount(WORKERFS, {files: [file]}, "/files/" + folder);
	}
	FS.chdir("/files");
	return ["test/" + test.name, "answer/" + answer.name];
}

function judgePair(pair)
{
	const [testPath, answerPath] = mountPair(pair.test, pair.answer);
	let status = null;
	Module.onExit = code => { status = code; };
	try {
		const returned = callMain(["--html", testPath, answerPath]);
		if (status === null)
			status = returned;
	} catch (error) {
		if (status === null) {
			postMessage({kind: "failed", message: String(error)});
			return;
		}
	}
	postMessage({
		kind: "report",
		status: status,
		page: new TextDecoder("utf-8").decode(report.subarray(0, reportLength)),
		errors: errors,
		memoryBytes: HEAP8.length,
	});
}

// explain's WebAssembly, compiled by the first worker and handed on by the page to every later
// one: a fresh worker then starts at once, with the code the browser has already optimised. The
// module's own way to it would fetch its data: address, which the page's policy refuses.
let instantiate = null;

function startModule(compiled)
{
	const module = compiled || new WebAssembly.Module(tryParseAsDataURI(wasmBinaryFile));
	if (!compiled)
		postMessage({kind: "compiled", module: module});
	instantiate(module);
}

// A request the policy refused is a fault of the page: said, never passed over.
self.addEventListener("securitypolicyviolation", event => {
	postMessage({kind: "refused", message: event.violatedDirective + " refused " + event.blockedURI});
});

var Module = {
	instantiateWasm: (imports, receive) => {
		instantiate = module => receive(new WebAssembly.Instance(module, imports), module);
		return {};
	},
	preRun: [() => {
		FS.init(null, keepReportByte, keepErrorByte);
		readInPieces();
	}],
	onRuntimeInitialized: () => {
		runtimeReady = true;
		if (pairWaiting)
			judgePair(pairWaiting);
	},
	print: () => {},
	printErr: () => {},
};

onmessage = event => {
	if (event.data.kind === "start") {
		startModule(event.data.module);
		return;
	}
	if (runtimeReady)
		judgePair(event.data);
	else
		pairWaiting = event.data;
};
