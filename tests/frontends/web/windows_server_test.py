#!/usr/bin/env python3
"""The Windows program's web server, under Wine, in headless Chromium.

usage: windows_server_test.py LINUX_PRUMO WINDOWS_PRUMO

WINDOWS_PRUMO runs prumo.exe as a program of this system (a script that
execs Wine on it, so that the server's end is Wine's own). The server listens
on 127.0.0.1 at a port of its own; Chromium types the lever beam's worked
example into the page, and at every pause the page shows the Linux program's
screen of the same keys and, on the graphics screen, its --png picture pixel
for pixel; at the end the memorial is downloaded and its text (pdftotext
-layout) is that of the Linux program's memorial of the same keys (both with
SOURCE_DATE_EPOCH=0, so the same date line) and the same heading, typed into
the page's form with accents, quotes, blanks and backslashes (the session's
command line quoted and read back as the Windows rules have it). Once the
server has been ended, no session of it is left running.
"""
import os
import subprocess
import sys
import tempfile
import time
import urllib.request

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402
import webtest  # noqa: E402

KEYS = os.path.join(browser_test.E2E, "vigal", "worked_example.keys")
# A backslash before a quote and one at the end are the cases the quoting
# rules of a Windows command line treat apart.
HEADING = {"obra": 'Edifício "São João" \\" bloco B\\', "cliente": "Construtora Ação",
           "responsavel": "Eng. José Müller", "registro": "CREA 1234\\"}


def sessions_left(prefix):
    """The processes that are sessions (prumo --sessao) in folders of this
    Wine prefix."""
    left = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            folder = os.readlink("/proc/%s/cwd" % pid)
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                cmd = f.read().split(b"\0")
        except OSError:
            continue
        if folder.startswith(prefix + "/") and b"--sessao" in cmd:
            left.append(pid)
    return left


def start_server(prumo, env):
    # Wine's start fails now and then before the program runs (see
    # tools/windows/wine_run.sh): tried once more.
    for attempt in (1, 2):
        try:
            return webtest.Server(prumo, listen="127.0.0.1:0", env=env)
        except RuntimeError as e:
            if attempt == 2:
                raise
            print("the server did not start, once more: %s" % e)


def main():
    linux, windows = os.path.abspath(sys.argv[1]), sys.argv[2]
    chromium, driver = webtest.chromium_or_skip()
    work_dir = tempfile.TemporaryDirectory()
    work = work_dir.name
    env = {"SOURCE_DATE_EPOCH": "0"}
    screens = webtest.scripted_screens(linux, KEYS, work)
    pictures = browser_test.png_rows(linux, KEYS, work)
    heading = [a for name, text in HEADING.items() for a in ("--" + name, text)]
    subprocess.run([linux, "--keys", KEYS, "--pdf", os.path.join(work, "linux.pdf"), "--printer",
                    os.path.join(work, "p.txt"), *heading], capture_output=True, check=True, cwd=work,
                   env=dict(os.environ, **env))
    linux_text = subprocess.run(["pdftotext", "-layout", os.path.join(work, "linux.pdf"), "-"],
                                capture_output=True, check=True).stdout
    for text in HEADING.values():
        assert text.encode() in linux_text, "the heading's %r is not in the Linux memorial" % text

    started = time.time()
    server = start_server(windows, env)
    browser = webtest.Browser(chromium, driver)
    try:
        browser.open(server.base, HEADING)
        chunks = browser_test.pause_chunks(open(KEYS).read())
        graphics_seen = 0
        for k, chunk in enumerate(chunks):
            browser.type(chunk)
            kind, rows = screens[k]
            if k < len(chunks) - 1:
                browser.wait(lambda: browser.state() == "pausa", what="pause %d" % (k + 1))
            else:
                browser.wait(lambda: browser.js("return !document.getElementById('fim').hidden"),
                             what="the end")
            browser.wait(lambda: browser.tela() == rows, timeout=5, what="screen %d in #tela" % (k + 1))
            if kind == "graphics":
                w, h, lit = browser.lit_pixels()
                want = pictures[graphics_seen]
                bad = [y for y in range(h) if lit[y] != want[y]]
                assert (w, h) == (640, 200) and not bad, \
                    "canvas differs from prumo-%d.png on screen rows %s" % (graphics_seen + 1, bad[:10])
                graphics_seen += 1
        assert graphics_seen == len(pictures), (graphics_seen, len(pictures))
        reason = browser.js("return document.getElementById('motivo').textContent")
        assert "fim normal" in reason, "the session ended otherwise: %r\n%s" % (reason, server.text())
        links = dict(browser.js("return [...document.querySelectorAll('#arquivos a')]"
                                ".map(a => [a.textContent, a.href])"))
        with urllib.request.urlopen(links["prumo-memorial.pdf"]) as r:
            assert r.headers["Content-Type"] == "application/pdf"
            memorial = r.read()
        with open(os.path.join(work, "windows.pdf"), "wb") as f:
            f.write(memorial)
        text = subprocess.run(["pdftotext", "-layout", os.path.join(work, "windows.pdf"), "-"],
                              capture_output=True, check=True).stdout
        assert text == linux_text, "the memorial's text differs from the Linux program's"
        server.wait_for_log(r"sessao 1 terminada, 127\.0\.0\.1, modulo vigal, fim normal")
        # A second session, left running when the server is ended.
        browser.js("document.getElementById('nova').click()")
        browser.start()
        browser.wait(lambda: browser.tela()[0].startswith("PRUMO"), what="the menu of a new session")
        browser.type("1\n")
        prefix = os.path.realpath(os.environ.get("WINEPREFIX", os.path.expanduser("~/.wine")))
        assert sessions_left(prefix), "no session is seen running:\n" + server.text()
    finally:
        browser.quit()
        server.stop()
        work_dir.cleanup()
    deadline = time.time() + 10
    while sessions_left(prefix) and time.time() < deadline:
        time.sleep(0.1)
    assert not sessions_left(prefix), "sessions outlived the server: %s" % sessions_left(prefix)
    print("worked example in the Windows server: %d screens, %d pictures equal, the memorial's "
          "text as Linux's (%d bytes of PDF), no session left; %.1f s" %
          (len(screens), graphics_seen, len(memorial), time.time() - started))


if __name__ == "__main__":
    main()
