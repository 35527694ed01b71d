#!/usr/bin/env python3
"""Load test of the web server: N scripted sessions at once over WebSocket
(32 by default), each a whole module run from the end-to-end key files of
tests/e2e/, each checked against `prumo --keys`: the screens at every pause
and at the end must be the same. Reports the time per session and the
memory of the server and of its sessions.

usage: web_load.py PRUMO [SESSIONS]   (Debian's python3 with python3-wsproto)
"""
import glob
import os
import statistics
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import webtest  # noqa: E402


def rss_kib(pid, field="VmRSS"):
    try:
        for line in open("/proc/%d/status" % pid):
            if line.startswith(field + ":"):
                return int(line.split()[1])
    except OSError:
        pass
    return 0


def children(pid):
    try:
        return [int(p) for p in open("/proc/%d/task/%d/children" % (pid, pid)).read().split()]
    except OSError:
        return []


def main():
    prumo = os.path.abspath(sys.argv[1])
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 32
    e2e = os.path.join(HERE, "..", "tests", "e2e")
    cases = []
    for module in ("vigal", "vibal", "sapil", "caixa", "tanque", "murol"):
        for keys in sorted(glob.glob(os.path.join(e2e, module, "*.keys"))):
            status = keys[:-5] + ".status"
            args = keys[:-5] + ".args"
            # Runs that end by themselves (normally or by a fatal error), on
            # the program's default options.
            if os.path.exists(args) or (os.path.exists(status) and open(status).read().strip() not in ("0", "1")):
                continue
            cases.append(keys)
    with tempfile.TemporaryDirectory() as work:
        expected = {k: [rows for _, rows in webtest.scripted_screens(prumo, k, work)] for k in cases}

    server = webtest.Server(prumo, "0", ["--max-sessions", str(max(n, 32))])
    results, errors = [None] * n, []
    peak = {"server": 0, "total": 0, "sessions": 0}
    done = threading.Event()
    # Every session is open at the menu before any types, so that all run at once.
    ready = threading.Barrier(n, timeout=60)

    def sample():
        pid = server.proc.pid
        while not done.is_set():
            kids = children(pid)
            s = rss_kib(pid)
            peak["server"] = max(peak["server"], s)
            peak["total"] = max(peak["total"], s + sum(rss_kib(c) for c in kids))
            peak["sessions"] = max(peak["sessions"], len(kids))
            time.sleep(0.02)

    def one(i):
        keys = cases[i % len(cases)]
        try:
            ws = webtest.WsSession(server.port)
            ready.wait()
            t0 = time.time()
            screens = ws.run_to_end(open(keys, "rb").read())
            took = time.time() - t0
            if ws.end != "fim normal" and ws.end != "erro fatal":
                errors.append("%s: ended as %r" % (os.path.relpath(keys, e2e), ws.end))
            ws.close()
            if screens != expected[keys]:
                errors.append("%s: screens differ from --keys (%d against %d)" %
                              (os.path.relpath(keys, e2e), len(screens), len(expected[keys])))
            results[i] = took
        except Exception as e:  # noqa: BLE001
            errors.append("%s: %r" % (keys, e))

    sampler = threading.Thread(target=sample)
    sampler.start()
    t0 = time.time()
    threads = [threading.Thread(target=one, args=(i,)) for i in range(n)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(600)
    wall = time.time() - t0
    done.set()
    sampler.join()
    server_hwm = rss_kib(server.proc.pid, "VmHWM")
    left = server.stop()
    times = [r for r in results if r is not None]
    print("%d sessions at once over %d key files: %d finished with the same screens as --keys" %
          (n, len(cases), len(times) - len(errors)))
    if times:
        print("time per session: median %.3f s, slowest %.3f s; all %d in %.2f s" %
              (statistics.median(times), max(times), n, wall))
    print("memory: server peak %.1f MiB (resident), server with its sessions peak %.1f MiB, %d sessions at once" %
          (max(server_hwm, peak["server"]) / 1024, peak["total"] / 1024, peak["sessions"]))
    for e in errors:
        print("FAIL " + e)
    if left:
        print("FAIL session folders left: %s" % left)
    sys.exit(1 if errors or left or len(times) != n else 0)


if __name__ == "__main__":
    main()
