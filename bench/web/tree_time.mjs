// Processor time in seconds of a process and all its descendants, as /proc has it now: the
// browser's share is that of all its processes, the page's renderer and compositor included.
import {readdirSync, readFileSync} from 'node:fs';

const CLOCK_TICKS = 100;  // USER_HZ: /proc's unit of processor time

export function treeTime(root) {
  const children = new Map();
  const own = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const pid = Number(name), parent = Number(fields[1]);
      own.set(pid, (Number(fields[11]) + Number(fields[12])) / CLOCK_TICKS);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(pid);
    } catch {
      // ended while being read
    }
  }
  let total = 0;
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    total += own.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}
