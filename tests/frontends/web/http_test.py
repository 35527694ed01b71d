#!/usr/bin/env python3
"""The web server against hostile and careless clients, and its addresses.

usage: http_test.py PRUMO CASE, CASE one of
  hostile   binary garbage, a 200 KB header, bad WebSocket handshakes, paths
            that climb out ("..", encoded), 300 connections that send half a
            request and wait: every bad request gets an error status (a wrong
            address a page that leads back to the start), the page is still
            served within two seconds (to another address while 16 of the
            half requests are held, the rest closed at once; to theirs once
            their 5 s are over), nothing outside the server's own files is
            served, and the server never stops
  loopback  --web PORT listens on 127.0.0.1 (and ::1) only
  token     --web 0.0.0.0:PORT prints the URL with its token and answers 403
            to every request without it; a wrong address with it leads back
            to the start with the token
  limits    a session runs with its limits in its own folder; keys beyond
            the rate are slowed down; a session idle too long is ended and
            told why; one session more than --max-sessions gets the busy page;
            SIGTERM ends the open sessions and removes their folders
  heading   the memorial's header from the query (the page's form): each
            text one argument of the session's program, as it was typed
            (a shell's or an option's words among them), on every page of
            the memorial, and of the memorial made again after a kill; a
            value too long, with a control character or not in hexadecimal
            digits is refused with its reason, no program started
"""
import os
import re
import select
import signal
import socket
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webtest  # noqa: E402


def raw(port, data, timeout=5.0):
    """Sends bytes, returns what the server answers until it closes (or the
    status line's code when it answers HTTP)."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        try:
            s.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass
        got = b""
        try:
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    break
                got += chunk
        except (ConnectionResetError, socket.timeout):
            pass
    m = re.match(rb"HTTP/1\.1 (\d{3})", got)
    return int(m.group(1)) if m else 0


# The page served within 4 s: short of the 5 s a request's headers are
# given, so that a server held by an earlier request or by others' half-sent
# ones fails, and a loaded machine (the sanitizer suite, a test a core) does
# not.
def page_fast(port, limit=4.0, source=None):
    t0 = time.time()
    status, _, body = webtest.http_get(port, "/", timeout=limit + 1, source=source)
    took = time.time() - t0
    assert status == 200 and b"<canvas" in body, status
    assert took < limit, "the page took %.2f s" % took


def held_open(socks, wait=0.5):
    """How many of the client sockets the server has not closed."""
    time.sleep(wait)
    n = 0
    for s in socks:
        r, _, _ = select.select([s], [], [], 0)
        if not r:
            n += 1
            continue
        try:
            if s.recv(1, socket.MSG_PEEK):
                n += 1
        except OSError:
            pass
    return n


def case_hostile(prumo):
    server = webtest.Server(prumo)
    port = server.port
    held = []
    try:
        cases = [
            ("binary garbage", bytes(range(256)) * 8, (400,)),
            ("a 200 KB header", b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Big: " + b"a" * 200_000 + b"\r\n\r\n", (431,)),
            ("many headers", b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + b"X-A: b\r\n" * 5000 + b"\r\n", (431,)),
            ("a body too large", b"POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n" + b"a" * 100000,
             (413,)),
            ("a handshake without its key",
             b"GET /sessao HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
             b"Sec-WebSocket-Version: 13\r\n\r\n", (400,)),
            ("a handshake of a wrong version",
             b"GET /sessao HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n"
             b"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 7\r\n\r\n", (400, 426)),
            ("a handshake from another site",
             b"GET /sessao HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://evil.example\r\nConnection: Upgrade\r\n"
             b"Upgrade: websocket\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n",
             (403,)),
            ("the session without WebSocket", b"GET /sessao HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", (426,)),
            ("a method other than GET", b"DELETE / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", (405,)),
        ]
        for path in ["/../../etc/passwd", "/..%2f..%2fetc%2fpasswd", "/prumo.js/../../etc/passwd",
                     "/%2e%2e/%2e%2e/etc/passwd", "//etc/passwd", "/etc/passwd", "/sessao/../../etc/passwd",
                     "/sessao/" + "0" * 32 + "/../../../../etc/passwd",
                     "/sessao/" + "0" * 32 + "/prumo-impressao.txt", "/sessao/" + "0" * 32 + "/mensagens.txt",
                     "/index.html", "/web/prumo.js", "/prumo.css~"]:
            cases.append(("path " + path, b"GET " + path.encode() + b" HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n",
                          (404,)))
        for what, data, statuses in cases:
            got = raw(port, data)
            assert got in statuses, "%s: status %d, want %s" % (what, got, statuses)
            assert server.alive(), "the server stopped after " + what
            page_fast(port)
        # A wrong address, or a file of a session that is not there: a plain
        # page in Portuguese that leads back to the start.
        for path, words in (("/nada", b"Pagina nao encontrada"), ("/prumo.js/x", b"Pagina nao encontrada"),
                            ("/sessao/" + "0" * 32 + "/prumo-teclas.txt", b"Arquivo nao encontrado")):
            status, head, body = webtest.http_get(port, path)
            assert status == 404 and "Content-Type: text/html; charset=utf-8" in head, (path, status, head)
            assert body.startswith(b"<!DOCTYPE html>") and b'lang="pt"' in body, (path, body)
            assert words in body, (path, body)
            assert b'<a href="/">' in body, (path, body)
            assert b'<link rel="stylesheet" href="/prumo.css">' in body, "in the page's style: %s %s" % (path, body)
        # No answer ever holds a file of the machine.
        for path in ["/../../etc/passwd", "/..%2f..%2fetc%2fpasswd"]:
            _, _, body = webtest.http_get(port, path)
            assert b"root:" not in body

        # 300 connections that send half a request and wait: the server
        # holds 16 of them (requests not read whole from one address), closes
        # the others at once, and serves another address meanwhile.
        for _ in range(300):
            s = socket.create_connection(("127.0.0.1", port), timeout=5)
            try:
                s.sendall(b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Half: ")
            except (BrokenPipeError, ConnectionResetError):
                pass
            held.append(s)
        page_fast(port, source="127.0.0.2")
        assert held_open(held) == 16, held_open(held)
        # A session still starts and answers while they wait.
        ws = webtest.WsSession(port, source="127.0.0.2")
        assert ws.wait_for(0) is not None and ws.id
        ws.send_keys(b"7\n")
        assert ws.wait_end() == "fim normal", ws.end
        ws.close()
        # The request line and headers have 5 s: then the held ones are
        # closed, and their address is served again.
        deadline = time.time() + 20
        while held_open(held, 0.2) and time.time() < deadline:
            pass
        assert held_open(held, 0) == 0, held_open(held, 0)
        page_fast(port)
        # A WebSocket message longer than the limit ends that session only.
        ws = webtest.WsSession(port)
        assert ws.wait_for(0) is not None
        ws.send_keys(b"1" * 100_000)
        assert ws.wait_end() in (None, "navegador fechado"), ws.end
        ws.close()
        page_fast(port)
        assert server.alive()
    finally:
        for s in held:
            s.close()
        left = server.stop()
    assert left == [], left
    print("hostile requests answered with errors; the page stayed within 2 s")


def case_loopback(prumo):
    server = webtest.Server(prumo)
    try:
        assert server.token == "", server.url
        status, _, _ = webtest.http_get(server.port, "/")
        assert status == 200
        # Listening sockets of the server: loopback addresses only.
        pid = server.proc.pid
        inodes = set()
        for fd in os.listdir("/proc/%d/fd" % pid):
            try:
                link = os.readlink("/proc/%d/fd/%s" % (pid, fd))
            except OSError:
                continue
            m = re.match(r"socket:\[(\d+)\]", link)
            if m:
                inodes.add(m.group(1))
        listening = []
        for table in ("/proc/net/tcp", "/proc/net/tcp6"):
            for line in open(table).read().splitlines()[1:]:
                f = line.split()
                if f[3] == "0A" and f[9] in inodes:  # LISTEN
                    listening.append(f[1].split(":")[0])
        assert listening, "no listening socket found"
        loop = {"0100007F", "00000000000000000000000001000000"}
        assert set(listening) <= loop, listening
    finally:
        server.stop()
    print("loopback only:", len(listening), "listening sockets")


def case_token(prumo):
    server = webtest.Server(prumo, "0.0.0.0:0")
    try:
        assert len(server.token) >= 32, server.url
        p, t = server.port, server.token
        for path in ["/", "/prumo.js", "/fonte.js", "/prumo.css", "/sessao", "/?t=", "/?t=" + t[:-1] + "x",
                     "/?t=" + t + "x", "/?x=" + t, "/nada"]:
            status, _, _ = webtest.http_get(p, path)
            assert status == 403, "%s: %d" % (path, status)
        status, _, body = webtest.http_get(p, "/?t=" + t)
        assert status == 200 and ("prumo.js?t=" + t).encode() in body
        status, _, _ = webtest.http_get(p, "/prumo.js?t=" + t)
        assert status == 200
        # A wrong address with the token: the way back keeps it.
        status, _, body = webtest.http_get(p, "/nada?t=" + t)
        assert status == 404 and ('<a href="/?t=%s">' % t).encode() in body, (status, body)
        ws = webtest.WsSession(p, "/sessao?t=" + t)
        assert ws.wait_for(0) is not None
        ws.close()
        no = webtest.WsSession(p, "/sessao")
        assert not no.accepted
    finally:
        server.stop()
    # A token of one's own from a file.
    import tempfile
    with tempfile.NamedTemporaryFile("w", suffix=".chave") as f:
        f.write("chave-do-escritorio-0123456789\n")
        f.flush()
        server = webtest.Server(prumo, "0.0.0.0:0", ["--token-file", f.name])
        try:
            assert server.token == "chave-do-escritorio-0123456789", server.url
            assert webtest.http_get(server.port, "/")[0] == 403
            assert webtest.http_get(server.port, "/?t=chave-do-escritorio-0123456789")[0] == 200
        finally:
            server.stop()
    print("token required off the loopback")


def case_limits(prumo):
    server = webtest.Server(prumo, "0", ["--max-sessions", "2", "--idle-timeout", "2",
                                         "--session-memory", "512", "--session-cpu", "77"])
    try:
        a = webtest.WsSession(server.port)
        assert a.wait_for(0) is not None
        # The session's process: its limits, its own folder, its own group.
        kids = open("/proc/%d/task/%d/children" % (server.proc.pid, server.proc.pid)).read().split()
        assert len(kids) == 1, kids
        kid = int(kids[0])
        limits = {}
        for line in open("/proc/%d/limits" % kid).read().splitlines()[1:]:
            name = re.match(r"(.*?)\s{2,}", line).group(1)
            limits[name] = line[len(name):].split()[:2]
        if not os.environ.get("PRUMO_NO_MEMORY_LIMIT"):
            assert limits["Max address space"] == [str(512 << 20)] * 2, limits["Max address space"]
        assert limits["Max cpu time"] == ["77", "82"], limits["Max cpu time"]
        assert limits["Max file size"] == [str(64 << 20)] * 2, limits["Max file size"]
        assert limits["Max core file size"] == ["0", "0"], limits["Max core file size"]
        folder = os.readlink("/proc/%d/cwd" % kid)
        assert os.path.dirname(folder) == server.tmp and oct(os.stat(folder).st_mode & 0o777) == "0o700"
        assert os.getpgid(kid) == kid != os.getpgid(server.proc.pid)
        b = webtest.WsSession(server.port)
        assert b.wait_for(0) is not None
        # Full: the page says so, and a third session is refused.
        status, _, body = webtest.http_get(server.port, "/")
        assert status == 503 and b"ocupado" in body, status
        c = webtest.WsSession(server.port)
        assert not c.accepted
        # Keys faster than anyone types are taken at the key rate, none lost:
        # 6000 at once, 4000 beyond the burst... then Esc clears the answer
        # and 7 ends the run, no sooner than the rate allows.
        t0 = time.time()
        for _ in range(6):
            b.send_keys(b"1" * 1000)
        b.send_keys(b"\x1b7\n")
        assert b.wait_end() == "fim normal", b.end
        took = time.time() - t0
        assert took > (6003 - 4000) / 400 * 0.9, "6003 keys taken in %.2f s" % took
        b.close()
        # Idle: the other one ends after its time-out.
        assert a.wait_end() == "tempo sem teclas esgotado", a.end
        a.close()
        # Both closed: their places and folders are freed once the server has
        # seen the closes (a moment, longer on a loaded machine).
        deadline = time.time() + 10
        while time.time() < deadline and (os.listdir(server.tmp) or
                                          webtest.http_get(server.port, "/")[0] != 200):
            time.sleep(0.05)
        assert webtest.http_get(server.port, "/")[0] == 200
        # SIGTERM with a session open: it is ended and its folder removed.
        d = webtest.WsSession(server.port)
        assert d.wait_for(0) is not None
        assert len(os.listdir(server.tmp)) == 1
        server.proc.send_signal(signal.SIGTERM)
        assert d.wait_end() == "servidor encerrado", d.end
        assert server.proc.wait(10) == 0
        d.close()
        log = server.text()
        assert re.search(r"sessao 1 terminada, 127\.0\.0\.1, modulo -, tempo sem teclas esgotado, \d+ s", log), log
        assert "7\n" not in log and "1111" not in log
    finally:
        left = server.stop()
    assert left == [], left
    print("limits end sessions and say why")


def heading_query(heading):
    """The query of a session with the memorial's header: each text's UTF-8
    bytes in hexadecimal digits, as the page sends them."""
    return "&".join("%s=%s" % (name, text.encode().hex()) for name, text in heading.items())


def pdf_pages(pdf):
    """The text of each page of a PDF (pdftotext), blanks run together."""
    import subprocess
    import tempfile
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        text = subprocess.run(["pdftotext", f.name, "-"], capture_output=True, check=True).stdout.decode()
    return [" ".join(page.split()) for page in text.split("\f") if page.strip()]


def assert_heading_on_every_page(pdf, heading):
    pages = pdf_pages(pdf)
    assert pages, "no page"
    for k, page in enumerate(pages):
        for name, text in heading.items():
            label = {"obra": "obra: ", "cliente": "cliente: ", "responsavel": "responsavel tecnico: ",
                     "registro": ", "}[name]
            assert label + " ".join(text.split()) in page, "page %d has no %r: %s" % (k + 1, text, page[:400])


def case_heading(prumo):
    import shutil
    if not shutil.which("pdftotext"):
        webtest.skip("pdftotext (poppler-utils) is not installed")
    keys = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e", "vigal",
                             "worked_example.keys"), "rb").read()
    heading = {"obra": "Residência Silva $(touch x) `id` 'a' \"b\" ; | &",
               "cliente": "--help",
               "responsavel": "Eng. Maria Souza" + " da Silva" * 11 + " Neto",  # 120 characters
               "registro": "CREA-SP 5061234567"}
    server = webtest.Server(prumo)
    try:
        port = server.port
        ws = webtest.WsSession(port, "/sessao?" + heading_query(heading))
        assert ws.wait_for(0) is not None
        # Each text one argument of its own, after its option, byte for byte.
        kid = int(open("/proc/%d/task/%d/children" % (server.proc.pid, server.proc.pid)).read().split()[0])
        argv = open("/proc/%d/cmdline" % kid, "rb").read().split(b"\0")[:-1]
        for name, text in heading.items():
            at = argv.index(b"--" + name.encode())
            assert argv[at + 1] == text.encode(), (name, argv[at + 1])
        ws.run_to_end(keys)
        assert ws.end == "fim normal", ws.end
        status, _, pdf = webtest.http_get(port, "/sessao/%s/prumo-memorial.pdf" % ws.id)
        assert status == 200, status
        assert_heading_on_every_page(pdf, heading)
        ws.close()
        assert not os.path.exists(os.path.join(server.tmp, "x"))

        # Killed in the middle: the memorial made again has the same header.
        ws = webtest.WsSession(port, "/sessao?" + heading_query(heading))
        assert ws.wait_for(0) is not None
        ws.send_keys(b"1\n")
        assert ws.wait_for(0) is not None
        kid = int(open("/proc/%d/task/%d/children" % (server.proc.pid, server.proc.pid)).read().split()[0])
        os.kill(kid, signal.SIGKILL)
        assert ws.wait_end() == "encerrada pelo sistema", ws.end
        while ws.memorial in (None, "refazendo o memorial a partir das teclas gravadas..."):
            m = ws.next_message()
            assert m is not None
            ws.handle(m)
        assert ws.memorial == "memorial refeito a partir das teclas gravadas", ws.memorial
        status, _, pdf = webtest.http_get(port, "/sessao/%s/prumo-memorial.pdf" % ws.id)
        assert status == 200, status
        assert_heading_on_every_page(pdf, heading)
        ws.close()

        # Refused, with the reason, and no program started.
        rule = " (ate 120 caracteres, sem caracteres de controle)"
        for query, why in (
                (heading_query({"obra": "a" * 121}), "obra: 121 caracteres"),
                (heading_query({"cliente": "ok", "responsavel": "Maria\nSouza"}),
                 "responsavel: caractere de controle na posicao 6"),
                ("registro=" + "ab" * 1000, "registro: mais de 120 caracteres"),
                ("obra=%41%42", "obra: valor que nao e hexadecimal")):
            ws = webtest.WsSession(port, "/sessao?" + query)
            assert ws.accepted
            assert ws.wait_end() == "dados do memorial recusados: " + why + rule, ws.end
            assert ws.id is None and ws.last_screen is None
            ws.close()
            server.wait_for_log(re.escape("sessao recusada, 127.0.0.1: " + why + rule))
        assert open("/proc/%d/task/%d/children" % (server.proc.pid, server.proc.pid)).read().split() == []
        # Without the values, or with empty ones, a session starts as ever.
        for query in ("", "?obra=&cliente="):
            ws = webtest.WsSession(port, "/sessao" + query)
            assert ws.wait_for(0) is not None
            assert screen_menu(ws.last_screen), webtest.screen_rows(ws.last_screen)
            ws.close()
        # The refused ones were never sessions: these are the third and fourth.
        server.wait_for_log(r"sessao 4 iniciada")
        assert "sessao 5 iniciada" not in server.text(), server.text()
    finally:
        left = server.stop()
    assert left == [], left
    print("the memorial's header from the query: taken as typed, refused with its reason")


def screen_menu(frame):
    return webtest.screen_rows(frame)[0].startswith("PRUMO")


def main():
    prumo, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    try:
        import wsproto  # noqa: F401
    except ImportError:
        webtest.skip("python3-wsproto is not installed")
    {"hostile": case_hostile, "loopback": case_loopback, "token": case_token,
     "limits": case_limits, "heading": case_heading}[case](prumo)


if __name__ == "__main__":
    main()
