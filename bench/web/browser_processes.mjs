// What the browser's own processes do while the page's benchmark runs (Linux, from /proc):
// how often the page's main thread was taken off its core and how long it waited for one,
// how much processor time the GPU process (SwiftShader, software WebGL) took meanwhile,
// and the page's main thread put at a real-time priority, so that no ordinary thread of
// the machine takes its core. Everything here reads or changes only the processes this
// script started (the descendants of this node process).
import fs from "node:fs";
import { execFileSync } from "node:child_process";

// False without /proc: the benchmark then reports the frames alone.
export function available() {
  try {
    fs.accessSync(`/proc/${process.pid}/task/${process.pid}/schedstat`);
    return true;
  } catch {
    return false;
  }
}

function descendants() {
  const rows = execFileSync("ps", ["-eo", "pid=,ppid=,args="], { encoding: "utf8" }).trim().split("\n");
  const all = rows.map((line) => {
    const m = line.trim().match(/^(\d+)\s+(\d+)\s+(.*)$/);
    return m && { pid: Number(m[1]), ppid: Number(m[2]), args: m[3] };
  }).filter(Boolean);
  const mine = new Set([process.pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!mine.has(p.pid) && mine.has(p.ppid)) { mine.add(p.pid); grew = true; }
  }
  return all.filter((p) => p.pid !== process.pid && mine.has(p.pid));
}

function read(file) {
  try { return fs.readFileSync(file, "utf8"); } catch { return null; }
}

// One thread: processor time and time waiting on the run queue (ns), involuntary switches.
function threadSched(pid, tid) {
  const stat = read(`/proc/${pid}/task/${tid}/schedstat`), status = read(`/proc/${pid}/task/${tid}/status`);
  if (!stat || !status) return null;
  const [cpu, wait] = stat.trim().split(/\s+/).map(Number);
  return { cpu, wait, involuntary: Number(status.match(/nonvoluntary_ctxt_switches:\s+(\d+)/)?.[1] ?? 0) };
}

function processCpu(pid) {
  let tasks = [];
  try { tasks = fs.readdirSync(`/proc/${pid}/task`); } catch {}
  return tasks.reduce((sum, tid) => sum + (threadSched(pid, tid)?.cpu ?? 0), 0);
}

// The page's renderer (the one that has worked most: the bench keeps one page open) and the
// GPU process.
export function find() {
  const procs = descendants();
  const renderers = procs.filter((p) => /--type=renderer/.test(p.args));
  const gpu = procs.find((p) => /--type=gpu-process/.test(p.args));
  if (!renderers.length || !gpu) return null;
  const renderer = renderers.map((p) => ({ pid: p.pid, cpu: processCpu(p.pid) })).sort((a, b) => b.cpu - a.cpu)[0];
  return { renderer: renderer.pid, gpu: gpu.pid };
}

export function snapshot(found) {
  return { main: threadSched(found.renderer, found.renderer), gpuCpu: processCpu(found.gpu) };
}

// Between two snapshots: the main thread's involuntary switches and milliseconds waited
// for a core, the GPU process's milliseconds of processor time.
export function between(a, b) {
  return {
    involuntary: b.main.involuntary - a.main.involuntary,
    waitMs: (b.main.wait - a.main.wait) / 1e6,
    gpuCpuMs: (b.gpuCpu - a.gpuCpu) / 1e6,
  };
}

// The renderer's main thread (its pid) under the FIFO real-time policy, which runs it
// whenever it is ready, ahead of every ordinary thread; or back under the ordinary policy.
// It needs the right to (root, or CAP_SYS_NICE); false when refused. Only for the few
// seconds of a flight: the thread sleeps between frames, so the machine keeps its cores.
export function realTime(pid, on = true) {
  try {
    execFileSync("chrt", on ? ["-f", "-p", "10", String(pid)] : ["-o", "-p", "0", String(pid)], { stdio: "ignore" });
    return true;
  } catch {
    return false;
  }
}
