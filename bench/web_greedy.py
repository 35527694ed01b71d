#!/usr/bin/env python3
"""The web server against one greedy client, measured (loopback only):

- 40 slow downloads at once of a 60 MiB file (each client reads 4 KiB every
  50 ms through a 16 KiB receive buffer, from 5 loopback addresses, 8 each):
  the server's resident memory at its peak, and the time another session
  takes to echo a key (median and slowest of 40 keys) while they run;
- 1000 connections from 127.0.0.1 that send half a request and wait: the
  time a client of 127.0.0.2 takes to get the page (median and slowest of 20).

usage: web_greedy.py PRUMO   (Debian's python3 with python3-wsproto)
"""
import os
import socket
import statistics
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))
import webtest  # noqa: E402


def rss_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def echo_seconds(ws, key):
    before = ws.last_screen
    t0 = time.perf_counter()
    ws.send_keys(key)
    while True:
        m = ws.next_message()
        ws.handle(m)
        if chr(m[0]) == "T" and m != before:
            return time.perf_counter() - t0


def downloads(prumo):
    server = webtest.Server(prumo)
    slow = []
    try:
        port = server.port
        ws = webtest.WsSession(port)
        ws.wait_for(0)
        pid = server.proc.pid
        kid = int(open("/proc/%d/task/%d/children" % (pid, pid)).read().split()[0])
        folder = os.readlink("/proc/%d/cwd" % kid)
        with open(os.path.join(folder, "transcricao.txt"), "ab") as f:
            for _ in range(60):
                f.write(os.urandom(1 << 20))
        other = webtest.WsSession(port, source="127.0.0.9")
        other.wait_for(0)
        request = ("GET /sessao/%s/prumo-transcricao.txt HTTP/1.1\r\nHost: 127.0.0.1:%d\r\n"
                   "Connection: close\r\n\r\n" % (ws.id, port)).encode()
        before = rss_kib(pid)
        for k in range(40):
            s = socket.socket()
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
            s.bind(("127.0.0.%d" % (10 + k % 5), 0))
            s.connect(("127.0.0.1", port))
            s.sendall(request)
            slow.append(s)
        peak, echoes = before, []
        for k in range(40):
            for s in slow:
                s.recv(4096)
            echoes.append(echo_seconds(other, b"1" if k % 2 == 0 else b"\x08"))
            peak = max(peak, rss_kib(pid))
            time.sleep(0.05)
        print("40 slow downloads of 60 MiB: server %.1f MiB resident before, %.1f MiB at its peak; "
              "another session's echo %.1f ms median, %.1f ms slowest"
              % (before / 1024, peak / 1024, 1000 * statistics.median(echoes), 1000 * max(echoes)))
    finally:
        for s in slow:
            s.close()
        server.stop()


def half_open(prumo):
    server = webtest.Server(prumo)
    held = []
    try:
        port = server.port
        held = webtest.hold_half_open(port, 1000)
        times = []
        for _ in range(20):
            t0 = time.perf_counter()
            status, _, _ = webtest.http_get(port, "/", source="127.0.0.2")
            times.append(time.perf_counter() - t0)
            assert status == 200
        print("1000 half requests from 127.0.0.1: the page to 127.0.0.2 in %.1f ms median, %.1f ms slowest"
              % (1000 * statistics.median(times), 1000 * max(times)))
    finally:
        for s in held:
            s.close()
        server.stop()


def main():
    prumo = os.path.abspath(sys.argv[1])
    downloads(prumo)
    half_open(prumo)


if __name__ == "__main__":
    main()
