// The game's log lines as the page prints them to the console, to wait for
// a screen the way a script's "expect log" does.
export class LogWatch {
  constructor(page, timeoutMs = 20000) {
    this.lines = [];
    this.all = [];  // every line, kept across clear()
    this.waiters = [];
    this.timeoutMs = timeoutMs;
    page.on('console', (message) => this.add(message.text()));
  }

  add(line) {
    this.lines.push(line);
    this.all.push(line);
    this.waiters = this.waiters.filter((w) => !(line.includes(w.text) && (w.done(), true)));
  }

  // Forgets the lines so far (a reload starts again).
  clear() {
    this.lines = [];
  }

  saw(text) {
    return this.lines.some((line) => line.includes(text));
  }

  // Lines the game wrote as errors, clear() or not.
  errors() {
    return this.all.filter((line) => line.startsWith('[error]'));
  }

  // Resolves once `count` lines containing `text` have come since the last
  // clear(); rejects after the timeout.
  async waitForCount(text, count) {
    const deadline = Date.now() + this.timeoutMs;
    while (this.lines.filter((line) => line.includes(text)).length < count) {
      if (Date.now() > deadline) throw new Error(`fewer than ${count} log lines "${text}" in ${this.timeoutMs} ms`);
      await new Promise((done) => setTimeout(done, 100));
    }
  }

  // Resolves when a line containing `text` has come (or had come since the
  // last clear()); rejects after the timeout.
  waitFor(text) {
    if (this.saw(text)) return Promise.resolve();
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no log line "${text}" in ${this.timeoutMs} ms`)), this.timeoutMs);
      this.waiters.push({ text, done: () => (clearTimeout(timer), resolve()) });
    });
  }
}
