#!/usr/bin/env python3
"""The web server against one greedy client, and what is left when a session
or the server itself is killed. Bounded load, on the loopback only (other
clients come from other loopback addresses: 127.0.0.2, ...).

usage: greedy_test.py PRUMO CASE, CASE one of
  halfopen   1000 connections from one address that send half a request: a
             client of another address is served meanwhile; past
             --max-per-address the connections of one address are closed at
             once, sessions included, while another address opens its own
  downloads  40 slow downloads of a 60 MiB file at once (from 5 addresses):
             the server's memory stays bounded, another session still echoes
             its keys, a ninth download at once to one address gets 429, and
             a download is the file byte for byte
  hosts      a Host header of another name (DNS rebinding) gets 421, for the
             page and for a session; --allow-host adds a name
  ends       a session's program killed from outside is told as such, and
             its memorial is made again from its key record and offered
             whole; empty frames cost key rate; a browser that leaves with
             keys held back by the rate ends its session within seconds
  idle       a session ended for its idle time (SIGTERM to its program):
             its memorial is offered, and then whole, never cut short
  stuck      a session's program that heeds nothing (stopped) when its
             browser leaves: asked to end, killed once its grace time is
             past, nothing of it left
  stale      a server killed with its sessions open leaves their folders; the
             next one removes them, and no folder of a running server or of
             another name
"""
import hashlib
import os
import signal
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402


def children(pid):
    return [int(k) for k in open("/proc/%d/task/%d/children" % (pid, pid)).read().split()]


def rss_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def served(port, source, limit=4.0):
    """The page, to a client of that address, within the time (short of
    the 5 s a request's headers are given: a server that waited for the
    others' requests fails)."""
    t0 = time.time()
    status, _, body = webtest.http_get(port, "/", timeout=limit + 1, source=source)
    took = time.time() - t0
    assert status == 200 and b"<canvas" in body, status
    assert took < limit, "the page took %.2f s" % took


def closed_at_once(port, source):
    """Whether the server closes a new connection of that address without
    reading it."""
    with socket.create_connection(("127.0.0.1", port), timeout=5, source_address=(source, 0)) as s:
        try:
            s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
            return s.recv(100) == b""
        except (ConnectionResetError, BrokenPipeError):
            return True


def echo(ws, key):
    """Sends one key and waits for the screen that shows it."""
    before = ws.last_screen
    ws.send_keys(key)
    while True:
        m = ws.next_message()
        assert m is not None, "the session ended"
        ws.handle(m)
        if chr(m[0]) == "T" and m != before:
            return


def case_halfopen(prumo):
    server = webtest.Server(prumo, "0", ["--max-per-address", "3"])
    held, sessions = [], []
    try:
        port = server.port
        held = webtest.hold_half_open(port, 1000)
        served(port, "127.0.0.2")
        assert closed_at_once(port, "127.0.0.1")
        # Sessions count among their address's connections.
        for _ in range(3):
            ws = webtest.WsSession(port, source="127.0.0.3")
            assert ws.wait_for(0) is not None
            sessions.append(ws)
        assert closed_at_once(port, "127.0.0.3")
        ws = webtest.WsSession(port, source="127.0.0.4")
        assert ws.wait_for(0) is not None
        echo(ws, b"1")
        sessions.append(ws)
        assert server.alive()
    finally:
        for s in held:
            s.close()
        for ws in sessions:
            ws.close()
        left = server.stop()
    assert left == [], left
    print("1000 half requests from one address: another address served")


def case_downloads(prumo):
    server = webtest.Server(prumo)
    slow = []
    try:
        port = server.port
        ws = webtest.WsSession(port)
        assert ws.wait_for(0) is not None
        folder = os.readlink("/proc/%d/cwd" % children(server.proc.pid)[0])
        # A transcript of 60 MiB (written here: the program would take hours
        # at the key rate).
        block = bytes(range(256)) * 4096
        with open(os.path.join(folder, "transcricao.txt"), "ab") as f:
            for _ in range(60):
                f.write(block)
        other = webtest.WsSession(port, source="127.0.0.9")
        assert other.wait_for(0) is not None
        target = "/sessao/%s/prumo-transcricao.txt" % ws.id
        request = ("GET %s HTTP/1.1\r\nHost: 127.0.0.1:%d\r\nConnection: close\r\n\r\n" % (target, port)).encode()
        base = rss_kib(server.proc.pid)
        for k in range(40):
            s = socket.socket()
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 16384)
            s.bind(("127.0.0.%d" % (10 + k % 5), 0))
            s.settimeout(10)
            s.connect(("127.0.0.1", port))
            s.sendall(request)
            assert s.recv(12) == b"HTTP/1.1 200", k
            slow.append(s)
        # One more at once to one of those addresses: not now.
        status, head, _ = webtest.http_get(port, target, source="127.0.0.10")
        assert status == 429 and "Retry-After: 2" in head, (status, head)
        # While they read slowly: the server's memory stays bounded, and
        # another session echoes its keys.
        for _ in range(20):
            for s in slow:
                s.recv(4096)
            echo(other, b"1")
            time.sleep(0.05)
        grown = rss_kib(server.proc.pid) - base
        assert grown < 64 * 1024, "the server grew by %d KiB" % grown
        for s in slow:
            s.close()
        slow = []
        # A download is the file as it is on the disk, byte for byte.
        with open(os.path.join(folder, "transcricao.txt"), "rb") as f:
            want = f.read()
        status, head, body = webtest.http_get(port, target, timeout=30)
        assert status == 200 and "Content-Length: %d" % len(want) in head, head
        assert hashlib.sha256(body).digest() == hashlib.sha256(want).digest()
        ws.close()
        other.close()
    finally:
        for s in slow:
            s.close()
        left = server.stop()
    assert left == [], left
    print("40 slow downloads of 60 MiB: the server grew by %d KiB" % grown)


def case_hosts(prumo):
    server = webtest.Server(prumo, "0", ["--allow-host", "prumo.escritorio"])
    try:
        port = server.port
        for host, status in (("127.0.0.1:%d" % port, 200), ("localhost:%d" % port, 200),
                             ("prumo.escritorio:%d" % port, 200), ("PRUMO.escritorio", 200),
                             ("rebind.example:%d" % port, 421), ("prumo.escritorio.example", 421)):
            got, _, _ = webtest.http_get(port, "/", host_header=host)
            assert got == status, (host, got)
        got = webtest.http_get(port, "/prumo.js", host_header="rebind.example")[0]
        assert got == 421, got
        ws = webtest.WsSession(port, host_header="rebind.example:%d" % port)
        assert not ws.accepted
        ws = webtest.WsSession(port, host_header="prumo.escritorio:%d" % port)
        assert ws.wait_for(0) is not None
        ws.close()
    finally:
        left = server.stop()
    assert left == [], left
    print("other names refused")


def in_a_lever_beam(server):
    """A new session at the lever beam's first question, and its program."""
    ws = webtest.WsSession(server.port)
    assert ws.wait_for(0) is not None
    ws.send_keys(b"1\n")
    assert ws.wait_for(0) is not None
    return ws, children(server.proc.pid)[0]


def folders_removed(server):
    """Within seconds, the server's folder holds no session's folder."""
    deadline = time.time() + 10
    while os.listdir(server.tmp) and time.time() < deadline:
        time.sleep(0.05)
    assert os.listdir(server.tmp) == [], os.listdir(server.tmp)


def case_ends(prumo):
    server = webtest.Server(prumo)
    try:
        port = server.port
        # Killed from outside in the middle of a lever beam.
        ws, kid = in_a_lever_beam(server)
        os.kill(kid, signal.SIGKILL)
        assert ws.wait_end() == "encerrada pelo sistema", ws.end
        assert "prumo-memorial.pdf" not in ws.downloads, ws.downloads
        while ws.memorial in (None, "refazendo o memorial a partir das teclas gravadas..."):
            m = ws.next_message()
            assert m is not None
            ws.handle(m)
        assert ws.memorial == "memorial refeito a partir das teclas gravadas", ws.memorial
        assert "prumo-memorial.pdf" in ws.downloads, ws.downloads
        status, _, pdf = webtest.http_get(port, "/sessao/%s/prumo-memorial.pdf" % ws.id)
        assert status == 200 and pdf.startswith(b"%PDF-") and pdf.rstrip().endswith(b"%%EOF"), (status, pdf[-20:])
        ws.close()
        server.wait_for_log(r"sessao 1: memorial refeito das teclas gravadas")

        # Empty frames are not free: 1000 of them (6000 bytes of frames)
        # and then 7 are taken no sooner than the rate allows.
        ws = webtest.WsSession(port)
        assert ws.wait_for(0) is not None
        t0 = time.time()
        for _ in range(1000):
            ws.send_keys(b"")
        ws.send_keys(b"7\n")
        assert ws.wait_end() == "fim normal", ws.end
        took = time.time() - t0
        assert took > (6000 - 4000) / 400 * 0.9, "1000 empty frames taken in %.2f s" % took
        ws.close()

        # A browser that sends far more keys than the rate takes, and leaves:
        # its session ends within seconds, the keys held back dropped.
        ws = webtest.WsSession(port)
        assert ws.wait_for(0) is not None
        for _ in range(60):
            ws.send_keys(b"1" * 1000)
        t0 = time.time()
        ws.sock.close()
        server.wait_for_log(r"sessao 3 terminada, 127\.0\.0\.1, modulo -, navegador fechado", timeout=15)
        took = time.time() - t0
        folders_removed(server)
    finally:
        left = server.stop()
    assert left == [], left
    print("a killed session's memorial made again; a gone browser's session ended in %.1f s" % took)


def case_stuck(prumo):
    server = webtest.Server(prumo)
    try:
        ws, kid = in_a_lever_beam(server)
        # Stopped, it neither reads the end of its keys nor acts on the
        # request to end (SIGTERM stays pending): only the kill ends it.
        os.kill(kid, signal.SIGSTOP)
        t0 = time.time()
        ws.sock.close()
        server.wait_for_log(r"sessao 1 terminada, 127\.0\.0\.1, modulo \S+, navegador fechado", timeout=30)
        took = time.time() - t0
        assert took >= 5, "a stopped program ended %.1f s after its browser left, before its grace" % took
        assert not os.path.exists("/proc/%d" % kid), "the stopped program is still there"
        folders_removed(server)
        # The server goes on serving.
        ws = webtest.WsSession(server.port)
        assert ws.wait_for(0) is not None
        ws.send_keys(b"7\n")
        assert ws.wait_end() == "fim normal", ws.end
        ws.close()
    finally:
        left = server.stop()
    assert left == [], left
    print("a stopped session's program killed %.1f s after its browser left" % took)


def whole_memorial_whenever_offered(ws, port):
    """Reads the session to its end and the memorial's last word: every
    time the memorial is offered, it downloads as a whole PDF."""
    offered = 0
    while True:
        m = ws.next_message()
        if m is None:
            break
        ws.handle(m)
        if chr(m[0]) == "L" and "prumo-memorial.pdf" in ws.downloads:
            status, _, pdf = webtest.http_get(port, "/sessao/%s/prumo-memorial.pdf" % ws.id)
            assert status == 200 and pdf.startswith(b"%PDF-") and pdf.rstrip().endswith(b"%%EOF"), \
                (status, len(pdf), pdf[-20:])
            offered += 1
        if ws.end is not None and offered and ws.memorial != "refazendo o memorial a partir das teclas gravadas...":
            break
    return offered


def case_idle(prumo):
    server = webtest.Server(prumo, "0", ["--idle-timeout", "2"])
    try:
        ws = webtest.WsSession(server.port)
        assert ws.wait_for(0) is not None
        ws.send_keys(b"1\n")
        assert whole_memorial_whenever_offered(ws, server.port) > 0
        assert ws.end == "tempo sem teclas esgotado", ws.end
        ws.close()
    finally:
        left = server.stop()
    assert left == [], left
    print("the memorial of a session ended for its idle time offered whole")


def case_stale(prumo):
    first = webtest.Server(prumo)
    second = None
    try:
        ws = webtest.WsSession(first.port)
        assert ws.wait_for(0) is not None
        kid = children(first.proc.pid)[0]
        left_behind = os.readlink("/proc/%d/cwd" % kid)
        first.proc.kill()
        first.proc.wait()
        ws.close()
        # Its session's program ends without its keys; its folder stays.
        deadline = time.time() + 10
        while os.path.exists("/proc/%d" % kid) and time.time() < deadline:
            time.sleep(0.05)
        assert os.path.isdir(left_behind)
        # Folders that are not a dead server's: a running one's (this test's
        # own process), one of another name, one named as sessions were before.
        keep = [os.path.join(first.tmp, "prumo-sessao-%d-abcdef" % os.getpid()),
                os.path.join(first.tmp, "prumo-sessao-Xy12ab"),
                os.path.join(first.tmp, "outra-pasta-1-abcdef")]
        for k in keep:
            os.mkdir(k, 0o700)
        gone = os.path.join(first.tmp, "prumo-sessao-4194305-abcdef")  # past any process number
        os.mkdir(gone, 0o700)
        second = webtest.Server(prumo, env={"TMPDIR": first.tmp})
        second.wait_for_log(r"2 pastas de sessoes de um servidor anterior removidas")
        assert not os.path.exists(left_behind) and not os.path.exists(gone)
        assert all(os.path.isdir(k) for k in keep), os.listdir(first.tmp)
    finally:
        if second:
            second.stop()
        first.stop()
    print("a killed server's folders removed by the next one")


def main():
    prumo, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    try:
        import wsproto  # noqa: F401
    except ImportError:
        webtest.skip("python3-wsproto is not installed")
    {"halfopen": case_halfopen, "downloads": case_downloads, "hosts": case_hosts, "ends": case_ends,
     "idle": case_idle, "stuck": case_stuck, "stale": case_stale}[case](prumo)


if __name__ == "__main__":
    main()
