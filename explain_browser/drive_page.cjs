// Drives queens-explain.html in headless Chromium, as a user with the two pickers would, for the
// tests and the benchmark: opens the page once from its file, gives it each pair of files in
// turn (another pair without reloading), and writes what it showed. Needs puppeteer-core (npm)
// and Chromium; starts no download.
//
// Usage: node drive_page.cjs CHROMIUM PAGE PAIRS OUT [PAUSE_MS]
// PAIRS holds one pair a line: the test file's path, a tab, the answer file's path, given through
// the two pickers; or "drop" and the paths of files dropped on the page together, each after a
// tab. OUT/N.html
// gets the report the page showed for pair N (from 0), OUT/N.json what the page said of it
// ({status, statuses, milliseconds from the answer given to the report, pageMilliseconds as the
// page measured it from both files given, memoryBytes of the module}); OUT/log.json every request the page made,
// every console message and every error of the page and its workers. PAUSE_MS (0) is waited between the test file and
// the answer, as a user takes a moment between the two.
"use strict";

const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");

const PAIR_TIMEOUT_MS = 120000;

// Drops the files at `paths` on the page together, in that order, as a user dragging them from
// a file manager would.
async function drop(page, paths)
{
	const files = paths.map(file => ({name: path.basename(file), bytes: fs.readFileSync(file).toString("base64")}));
	await page.evaluate(files => {
		const carried = new DataTransfer();
		for (const file of files) {
			const bytes = Uint8Array.from(atob(file.bytes), character => character.charCodeAt(0));
			carried.items.add(new File([bytes], file.name));
		}
		document.body.dispatchEvent(new DragEvent("drop", {dataTransfer: carried, bubbles: true, cancelable: true}));
	}, files);
}

async function main()
{
	const [chromium, pagePath, pairsPath, out, pause = "0"] = process.argv.slice(2);
	const pairs = fs.readFileSync(pairsPath, "utf8").split("\n").filter(line => line).map(line => line.split("\t"));
	const browser = await puppeteer.launch({
		executablePath: chromium,
		headless: true,
		args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run"],
	});
	const log = {requests: [], console: [], pageErrors: []};
	try {
		const page = await browser.newPage();
		page.on("request", request => log.requests.push(request.url()));
		page.on("console", message => log.console.push(message.type() + ": " + message.text()));
		page.on("pageerror", error => log.pageErrors.push(String(error)));
		page.on("workercreated", worker => {
			worker.on("console", message => log.console.push("worker " + message.type() + ": " + message.text()));
			worker.on("error", error => log.pageErrors.push("worker: " + String(error)));
		});
		let statuses = [];
		await page.exposeFunction("noteStatus", text => statuses.push(text));
		await page.goto("file://" + path.resolve(pagePath), {waitUntil: "load"});
		await page.evaluate(() => {
			const line = document.getElementById("status");
			new MutationObserver(() => window.noteStatus(line.textContent))
				.observe(line, {childList: true, characterData: true, subtree: true});
		});
		const testPicker = await page.$("#test-file");
		const answerPicker = await page.$("#answer-file");
		for (let n = 0; n < pairs.length; ++n) {
			const dropped = pairs[n][0] === "drop";
			let judged, started;
			if (dropped) {
				statuses = [];
				judged = await page.evaluate(() => Number(document.body.dataset.judged || 0));
				started = Date.now();
				await drop(page, pairs[n].slice(1));
			} else {
				const [test, answer] = pairs[n];
				// The new test file is judged with the last answer first, where there is
				// one: that judgement ends before the new answer is given.
				await testPicker.uploadFile(test);
				await page.waitForFunction(() => !document.body.dataset.busy, {timeout: PAIR_TIMEOUT_MS, polling: 20});
				await new Promise(resolve => setTimeout(resolve, Number(pause)));
				statuses = [];
				judged = await page.evaluate(() => Number(document.body.dataset.judged || 0));
				started = Date.now();
				await answerPicker.uploadFile(answer);
			}
			await page.waitForFunction(
				before => !document.body.dataset.busy &&
					(Number(document.body.dataset.judged || 0) > before ||
					 document.getElementById("status").classList.contains("trouble")),
				{timeout: PAIR_TIMEOUT_MS, polling: 20}, judged);
			const milliseconds = Date.now() - started;
			const shown = await page.evaluate(() => ({
				status: document.getElementById("status").textContent,
				report: document.getElementById("report").srcdoc,
				memoryBytes: Number(document.body.dataset.memoryBytes || 0),
				pageMilliseconds: Number(document.body.dataset.milliseconds || 0),
			}));
			fs.writeFileSync(path.join(out, n + ".html"), shown.report);
			fs.writeFileSync(path.join(out, n + ".json"), JSON.stringify({
				status: shown.status, statuses, milliseconds, pageMilliseconds: shown.pageMilliseconds,
				memoryBytes: shown.memoryBytes}));
		}
	} finally {
		fs.writeFileSync(path.join(out, "log.json"), JSON.stringify(log));
		await browser.close();
	}
}

main().catch(error => {
	console.error("drive_page: " + (error && error.stack || error));
	process.exit(1);
});
