#!/usr/bin/env python3
"""The installed programs, away from the build tree.

  install_test.py install  BUILD VERSION   cmake --install into a temporary prefix: the freedesktop
                                           layout, nothing written outside the prefix, and the game
                                           and the server run from there
  install_test.py packages BUILD VERSION   cpack's two Debian packages: lintian, the desktop entry
                                           and the AppStream metadata validated, the server's unit;
                                           unpacked (dpkg-deb -x), the game runs headless and the
                                           server answers on a free loopback port

Each run works in a temporary folder of its own and removes it. Without the Debian tools (they come
with scripts/deps) the packages case is skipped, saying which is missing (exit status 77).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import urllib.parse
import urllib.request

SKIP = 77
# Where a system install puts the server's files; an install into a folder must not touch them.
SYSTEM_FILES = ("/etc/fetelune-server/server.conf", "/lib/systemd/system/fetelune-server.service",
                "/usr/local/bin/fetelune", "/usr/local/sbin/fetelune-server")
ICON_SIZES = (48, 64, 128, 256, 512)
STAGE = (768, 1024)
FIXED_TIME = "2026-12-25 10:00:00"
CONTEST = "はじめてのカップケーキ"
PACKAGE_TOOLS = ("cpack", "dpkg-deb", "dpkg-shlibdeps", "lintian", "desktop-file-validate", "appstreamcli")
HARDENING = ("NoNewPrivileges=yes", "ProtectSystem=strict", "PrivateTmp=yes", "User=fetelune-server",
             "StateDirectory=fetelune-server")


class Failed(Exception):
    pass


def run(cmd, env=None, check=True, cwd=None):
    done = subprocess.run(cmd, capture_output=True, text=True, env=env, cwd=cwd)
    if check and done.returncode != 0:
        raise Failed("%s: exit %d\n%s%s" % (" ".join(map(str, cmd)), done.returncode, done.stdout, done.stderr))
    return done


def expect(condition, what):
    if not condition:
        raise Failed(what)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    expect(head[:8] == b"\x89PNG\r\n\x1a\n" and head[12:16] == b"IHDR", "%s: not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def check_game_tree(usr, exe):
    """usr: the folder that holds share/ (the prefix, or usr/ of the unpacked package); exe: the
    game's place in it (bin/ below a prefix, games/ in the package, as Debian wants a game)."""
    share = os.path.join(usr, "share")
    for path in (exe, "share/fetelune/assets/app/title.clips", "share/fetelune/assets/sounds/se_button.ogg",
                 "share/applications/fetelune.desktop", "share/metainfo/org.fetelune.fetelune.metainfo.xml",
                 "share/man/man6/fetelune.6.gz", "share/doc/fetelune/copyright"):
        expect(os.path.exists(os.path.join(usr, path)), "not installed: " + path)
    expect(not os.path.exists(os.path.join(share, "fetelune/assets/README.md")), "the library's README installed")
    for n in ICON_SIZES:
        icon = os.path.join(share, "icons/hicolor/%dx%d/apps/fetelune.png" % (n, n))
        expect(os.path.exists(icon), "no icon of %d pixels" % n)
        expect(png_size(icon) == (n, n), "%s is %s" % (icon, png_size(icon)))


def check_server_tree(usr, etc, unit_dir):
    for path in ("sbin/fetelune-server", "sbin/fetelune-server-admin", "share/man/man8/fetelune-server.8.gz",
                 "share/man/man8/fetelune-server-admin.8.gz", "share/doc/fetelune-server/copyright",
                 "share/doc/fetelune-server/examples/fetelune-gallery.conf"):
        expect(os.path.exists(os.path.join(usr, path)), "not installed: " + path)
    expect(os.path.exists(os.path.join(etc, "fetelune-server/server.conf")), "no settings in " + etc)
    with open(os.path.join(unit_dir, "fetelune-server.service")) as f:
        unit = f.read().splitlines()
    for line in HARDENING:
        expect(line in unit, "the unit lacks " + line)
    start = [line for line in unit if line.startswith("ExecStart=")]
    return start[0].split("=", 1)[1].split()[0]


def verify_unit(root):
    """systemd's own reading of the unit, inside the unpacked tree (with the system's targets
    copied in, which the unit names); skipped, saying so, where systemd-analyze is missing."""
    if not shutil.which("systemd-analyze"):
        print("note: systemd-analyze is not installed; the unit was checked by its lines only")
        return
    units = os.path.join(root, "lib/systemd/system")
    for target in ("multi-user.target", "network.target", "sysinit.target", "basic.target", "shutdown.target"):
        if os.path.exists("/lib/systemd/system/" + target):
            shutil.copyfile("/lib/systemd/system/" + target, os.path.join(units, target))
    done = run(["systemd-analyze", "verify", "--man=no", "--root=" + root, "/lib/systemd/system/fetelune-server.service"],
               check=False)
    expect(done.returncode == 0 and not done.stderr.strip(), "systemd-analyze verify:\n" + done.stdout + done.stderr)


def scrubbed_env(tmp):
    """A user of its own: HOME and the data folder in tmp, nothing of the build's environment."""
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": os.path.join(tmp, "home"),
           "XDG_DATA_HOME": os.path.join(tmp, "home/data"), "TZ": "UTC", "LANG": "C.UTF-8"}
    for name in ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"):
        if name in os.environ:
            env[name] = os.environ[name]
    os.makedirs(env["XDG_DATA_HOME"], exist_ok=True)
    return env


class Server:
    """The unpacked or installed server on a free loopback port, its clock stopped."""

    def __init__(self, exe, data, env):
        self.proc = subprocess.Popen([exe, "--data", data, "--port", "0", "--fixed-time", FIXED_TIME],
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        line = self.proc.stdout.readline()
        if "listening on" not in line:
            self.proc.kill()
            raise Failed("the server did not start: %s%s" % (line, self.proc.stderr.read()))
        self.url = "http://" + line.split()[3]

    def get(self, path):
        with urllib.request.urlopen(self.url + path, timeout=30) as answer:
            return answer.read().decode()

    def post(self, **form):
        data = urllib.parse.urlencode(form).encode()
        with urllib.request.urlopen(self.url + "/sp/app/platebook/PlatebookHandler.php", data, timeout=30) as answer:
            return answer.read().decode()

    def stop(self):
        self.proc.terminate()
        expect(self.proc.wait(timeout=60) == 0, "the server did not stop cleanly on SIGTERM")


def speak_to_server(sbin, conf, tmp, env):
    """The admin command on the server's data, then the server answering what it made."""
    data = os.path.join(tmp, "server-data")
    os.makedirs(data, exist_ok=True)
    admin_env = dict(env, FETELUNE_SERVER_CONF=conf, FETELUNE_SERVER_DATA=data)
    admin = [os.path.join(sbin, "fetelune-server-admin"), "--fixed-time", FIXED_TIME]
    run(admin + ["contest-create", "alvetta", CONTEST, "2026-12-25 00:00:00", "2026-12-26 00:00:00"], env=admin_env)
    expect(CONTEST in run(admin + ["contest-list"], env=admin_env).stdout, "the admin command lists no contest")
    server = Server(os.path.join(sbin, "fetelune-server"), data, env)
    try:
        expect(server.get("/healthz").strip() == "ok", "/healthz did not answer ok")
        answer = server.post(proc="getcontest", app_id="fetelune")
        expect('"exists":true' in answer and CONTEST in answer, "getcontest: " + answer)
        return server
    except Exception:
        server.proc.kill()
        raise


def play_game(exe, version, server, tmp, env):
    """--version, then a short headless run that saves into the user's data folder."""
    out = run([exe, "--version"], env=env, cwd=tmp).stdout
    expect(out == "fetelune %s\n" % version, "--version printed %r" % out)
    script = os.path.join(tmp, "title.script")
    with open(script, "w") as f:
        f.write("# the first-run guide over the title\n12 shot guide.png\n")
    shots = os.path.join(tmp, "shots")
    run([exe, "--headless", "--script", script, "--out", shots, "--frames", "48", "--server", server.url],
        env=env, cwd=tmp)
    expect(png_size(os.path.join(shots, "guide.png")) == STAGE, "the screenshot is not of the stage")
    saved = os.path.join(env["XDG_DATA_HOME"], "fetelune")
    expect(os.path.isdir(saved) and any(files for _, _, files in os.walk(saved)),
           "nothing saved in the user's data folder " + saved)


def never_from_the_source_tree(exe, assets, tmp, env):
    """Without its installed library the installed game stops and says where it looked: it never
    falls back on the source tree it was built from."""
    moved = assets + ".away"
    os.rename(assets, moved)
    try:
        done = run([exe, "--headless", "--frames", "1"], env=env, check=False, cwd=tmp)
    finally:
        os.rename(moved, assets)
    expect(done.returncode == 1 and "fetelune: no clip library: looked in %s\n" % assets == done.stderr,
           "without its library the game said (exit %d): %s" % (done.returncode, done.stderr))


def install_case(build, version, tmp):
    prefix = os.path.join(tmp, "prefix")
    before = {path: os.path.exists(path) for path in SYSTEM_FILES}
    run(["cmake", "--install", build, "--prefix", prefix])
    for path, existed in before.items():
        expect(os.path.exists(path) == existed, "installing into a folder wrote " + path)
    check_game_tree(prefix, "bin/fetelune")
    start = check_server_tree(prefix, os.path.join(prefix, "etc"), os.path.join(prefix, "lib/systemd/system"))
    expect(start == os.path.join(prefix, "sbin/fetelune-server"), "the unit starts " + start)
    env = scrubbed_env(tmp)
    conf = os.path.join(prefix, "etc/fetelune-server/server.conf")
    server = speak_to_server(os.path.join(prefix, "sbin"), conf, tmp, env)
    try:
        play_game(os.path.join(prefix, "bin/fetelune"), version, server, tmp, env)
    finally:
        server.stop()
    never_from_the_source_tree(os.path.join(prefix, "bin/fetelune"), os.path.join(prefix, "share/fetelune/assets"),
                               tmp, env)


def packages_case(build, version, tmp):
    missing = [tool for tool in PACKAGE_TOOLS if not shutil.which(tool)]
    if missing:
        print("SKIPPED: %s not installed (scripts/deps installs them)" % ", ".join(missing))
        return SKIP
    out = os.path.join(tmp, "packages")
    run(["cpack", "--config", os.path.join(build, "CPackConfig.cmake"), "-B", out])
    debs = {name.split("_")[0]: os.path.join(out, name) for name in os.listdir(out) if name.endswith(".deb")}
    expect(sorted(debs) == ["fetelune", "fetelune-server"], "cpack made %s" % sorted(debs))
    lint = run(["lintian", "--fail-on", "error,warning", "--tag-display-limit", "0"] + list(debs.values()), check=False)
    expect(lint.returncode == 0, "lintian:\n" + lint.stdout + lint.stderr)
    game_depends = run(["dpkg-deb", "-f", debs["fetelune"], "Depends"]).stdout
    for lib in ("libsdl2", "libcairo2", "libc6", "fonts-noto-cjk"):
        expect(lib in game_depends, "the game does not depend on %s: %s" % (lib, game_depends))
    server_depends = run(["dpkg-deb", "-f", debs["fetelune-server"], "Depends"]).stdout
    for lib in ("libpq5", "libsqlite3", "adduser"):
        expect(lib in server_depends, "the server does not depend on %s: %s" % (lib, server_depends))
    root = os.path.join(tmp, "root")
    for deb in debs.values():
        run(["dpkg-deb", "-x", deb, root])
    usr = os.path.join(root, "usr")
    run(["desktop-file-validate", os.path.join(usr, "share/applications/fetelune.desktop")])
    run(["appstreamcli", "validate", "--no-net", "--pedantic",
         os.path.join(usr, "share/metainfo/org.fetelune.fetelune.metainfo.xml")])
    check_game_tree(usr, "games/fetelune")
    start = check_server_tree(usr, os.path.join(root, "etc"), os.path.join(root, "lib/systemd/system"))
    expect(start == "/usr/sbin/fetelune-server", "the unit starts " + start)
    verify_unit(root)
    env = scrubbed_env(tmp)
    server = speak_to_server(os.path.join(usr, "sbin"), os.path.join(root, "etc/fetelune-server/server.conf"), tmp, env)
    try:
        play_game(os.path.join(usr, "games/fetelune"), version, server, tmp, env)
    finally:
        server.stop()
    return 0


def main():
    mode, build, version = sys.argv[1:4]
    tmp = tempfile.mkdtemp(prefix="fetelune-install-")
    try:
        if mode == "install":
            install_case(build, version, tmp)
            return 0
        return packages_case(build, version, tmp)
    except Failed as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
