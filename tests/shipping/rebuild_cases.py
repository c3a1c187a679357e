# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
"""scripts/rebuild.sh on releases made before and then tampered with. It clones the sources
afresh at the buildinfo's commit, runs that commit's release and compares. The cases run it in
a committed copy of the sources whose scripts/release.sh is replaced by a quick one: it writes
a dist/ of every file a release has, made from the commit, small (a zip and a tar.gz with a
program and a text each, the git archive, the buildinfo's fields with the versions of the
packages it used, an SBOM with the archives' sums, SHA256SUMS, signed with the release's own
scripts/lib/sign-sums.sh when RELEASE_SIGNING_KEY is set), so that what is tested is the
rebuild's own work (the folder's checks, the clone at the buildinfo's commit, the comparison
and diffoscope's naming, the packages) and not the whole build, which scripts/release.sh's
own checks cover. The signing key is made here, in a gpg home of the test's own.

Each case is a change of a copy of the folder as made, and the words the rebuild's output must
hold, with its exit code.

    rebuild_cases.py --source SRC"""

import argparse
import hashlib
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reproducible import copy_sources  # noqa: E402

QUICK_RELEASE = r"""#!/usr/bin/env bash
set -euo pipefail
export TZ=UTC LC_ALL=C
version=$(sed -n 's/^project(showstop_webfetch VERSION \([0-9][0-9.]*\) .*/\1/p' CMakeLists.txt)
name=showstop-webfetch-$version commit=$(git rev-parse HEAD) epoch=$(git log -1 --format=%ct)
rm -rf dist stage && mkdir -p dist "stage/$name-windows" "stage/$name-linux-x86_64"
echo "program of $commit" > "stage/$name-windows/showstop.exe"
echo "notices of $commit" > "stage/$name-windows/README.txt"
echo "program of $commit" > "stage/$name-linux-x86_64/showstop"
echo "notices of $commit" > "stage/$name-linux-x86_64/THIRD-PARTY-NOTICES.txt"
find stage -exec touch -h -d "@$epoch" {} +
(cd stage && find "$name-windows" -type f | sort | zip -X -D -q -@ "../dist/$name-windows.zip")
tar --sort=name --mtime="@$epoch" --owner=0 --group=0 --numeric-owner -C stage \
  -cf - "$name-linux-x86_64" | gzip -n > "dist/$name-linux-x86_64.tar.gz"
git archive --format=tar --prefix="$name/" HEAD | gzip -n > "dist/$name.tar.gz"
echo "for host developers, $commit" > "dist/$name-host-developers.txt"
cd dist
{
  echo "Format: 1.0"
  echo "Source: showstop-webfetch"
  echo "Version: $version"
  echo "Commit: $commit"
  echo "Checksums-Sha256:"
  for f in *.zip *.tar.gz *.txt; do echo " $(sha256sum "$f" | cut -d' ' -f1) $(stat -c %s "$f") $f"; done
  echo "Build-Date: $(date -R)"
  echo "Installed-Build-Depends:"
  for p in gzip tar; do echo " $p (= $(dpkg-query -W -f='${Version}' "$p")),"; done
  echo " zip (= $(dpkg-query -W -f='${Version}' zip))"
} > "$name.buildinfo"
# The SBOM names the programs inside the archives too, which are no files of the folder.
printf '{"packages": [{"packageFileName": "showstop.exe", "checksums": [{"algorithm": "SHA256", "checksumValue": "%s"}]}, %s]}\n' \
  "$(sha256sum "../stage/$name-windows/showstop.exe" | cut -d' ' -f1)" \
  "$(for f in "$name-windows.zip" "$name-linux-x86_64.tar.gz"; do
  printf '{"packageFileName": "%s", "checksums": [{"algorithm": "SHA256", "checksumValue": "%s"}]},' \
    "$f" "$(sha256sum "$f" | cut -d' ' -f1)"; done | sed 's/,$//')" > "$name.spdx.json"
sha256sum * > SHA256SUMS
cd ..
if [ -n "${RELEASE_SIGNING_KEY:-}" ]; then
  source scripts/lib/sign-sums.sh
  sign_sums dist "$RELEASE_SIGNING_KEY"
fi
"""


def git(folder, *arguments):
    subprocess.run(["git", "-C", folder, "-c", "user.name=rebuild test", "-c",
                    "user.email=rebuild@test.invalid"] + list(arguments),
                   check=True, capture_output=True)


def sha256(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def named(dist, ending):
    return [n for n in os.listdir(dist) if n.endswith(ending)][0]


def resum(dist, *files):
    """SHA256SUMS given the files' sums as they are now (a tamperer's own sums)."""
    path = os.path.join(dist, "SHA256SUMS")
    with open(path) as f:
        lines = f.read().splitlines()
    with open(path, "w") as f:
        for line in lines:
            _, file = line.split("  ", 1)
            f.write("%s  %s\n" % (sha256(os.path.join(dist, file)) if file in files else
                                  line.split("  ")[0], file))


def drop_sums_line(dist, ending):
    path = os.path.join(dist, "SHA256SUMS")
    with open(path) as f:
        lines = [line for line in f if not line.rstrip().endswith(ending)]
    with open(path, "w") as f:
        f.writelines(lines)


def change_zip_member(dist, member_end):
    """A byte of a member of the zip changed, the zip written again as the release writes it."""
    path = os.path.join(dist, named(dist, "-windows.zip"))
    with zipfile.ZipFile(path) as z:
        members = [(info, z.read(info)) for info in z.infolist()]
    with zipfile.ZipFile(path, "w") as z:
        for info, data in members:
            if info.filename.endswith(member_end):
                data = bytes([data[0] ^ 1]) + data[1:]
            z.writestr(info, data)


def change_tar_member(dist, member_end):
    path = os.path.join(dist, named(dist, "-linux-x86_64.tar.gz"))
    with tarfile.open(path, "r:gz") as t:
        members = [(info, t.extractfile(info).read() if info.isfile() else None)
                   for info in t.getmembers()]
    with tarfile.open(path, "w:gz") as t:
        for info, data in members:
            if info.isfile() and info.name.endswith(member_end):
                data = data.replace(b"notices", b"notice!")
            t.addfile(info, io.BytesIO(data) if data is not None else None)


def edit(dist, ending, old, new):
    path = os.path.join(dist, named(dist, ending))
    with open(path) as f:
        text = f.read()
    with open(path, "w") as f:
        f.write(re.sub(old, new, text, flags=re.MULTILINE))


def tampered_sums(dist):
    """A sum of SHA256SUMS changed after it was signed."""
    edit(dist, "SHA256SUMS", r"^[0-9a-f]{8}", "00000000")


def dropped_package(dist):
    edit(dist, ".buildinfo", r"^ gzip \(= .*\n", "")
    resum(dist, named(dist, ".buildinfo"))


def edited_version(dist):
    edit(dist, ".buildinfo", r"^ zip \(= [^)]*\)", " zip (= 0.0-edited)")
    resum(dist, named(dist, ".buildinfo"))


def sbom_sum(dist):
    edit(dist, ".spdx.json", r'"checksumValue": "[0-9a-f]{8}', '"checksumValue": "00000000')
    resum(dist, named(dist, ".spdx.json"))


def extra_file(dist):
    with open(os.path.join(dist, "showstop-webfetch-extra.exe"), "w") as f:
        f.write("not of the release\n")


def missing_file(dist):
    os.remove(os.path.join(dist, named(dist, "-host-developers.txt")))


# (what, change of the folder, the words the output must hold (NAME stands for the release's
# name), exit code)
CASES = [
    ("the folder as made", None, ["match: every file"], 0),
    ("a member of the zip changed, the sums made again",
     lambda d: (change_zip_member(d, "showstop.exe"), resum(d, named(d, ".zip"))),
     ["mismatch:", "  NAME-windows.zip: differs from the rebuild's, in "
      "NAME-windows/showstop.exe"], 1),
    ("a member of the zip changed and the zip's line dropped from SHA256SUMS",
     lambda d: (change_zip_member(d, "showstop.exe"), drop_sums_line(d, ".zip")),
     ["mismatch:", "  SHA256SUMS: no line for NAME-windows.zip",
      "in NAME-windows/showstop.exe"], 1),
    ("the notices in the tar.gz changed",
     lambda d: change_tar_member(d, "THIRD-PARTY-NOTICES.txt"),
     ["  NAME-linux-x86_64.tar.gz: not the SHA-256 that SHA256SUMS lists",
      "NAME-linux-x86_64/THIRD-PARTY-NOTICES.txt"], 1),
    ("an extra file", extra_file,
     ["  showstop-webfetch-extra.exe: in the folder, not a file of the release"], 1),
    ("a file missing", missing_file, ["  NAME-host-developers.txt: missing from the folder"], 1),
    ("the SBOM's sum of an archive not SHA256SUMS's", sbom_sum,
     ["  NAME.spdx.json: gives NAME-windows.zip another SHA-256 than SHA256SUMS"], 1),
    ("a package dropped from the buildinfo", dropped_package,
     ["  NAME.buildinfo: lists no gzip, which the rebuild used"], 1),
    ("another version in the buildinfo: the same bytes, the package named", edited_version,
     ["match: every file", "  zip: buildinfo 0.0-edited, here "], 0),
]
SIGNED_CASES = [
    ("signed, verified with the key's keyring", None,
     ["SHA256SUMS.asc: Good signature", "match: every file"], 0),
    ("a sum changed after the signature", tampered_sums,
     ["  SHA256SUMS.asc: the signature of SHA256SUMS does not verify"], 1),
]


def rebuild(copy, dist, keyring=None):
    # Its clone and the rebuild it keeps on a mismatch go into the test's own folder.
    command = ["bash", os.path.join(copy, "scripts", "rebuild.sh")]
    command += ["--keyring", keyring] if keyring else []
    result = subprocess.run(command + [dist], capture_output=True, text=True,
                            stdin=subprocess.DEVNULL, timeout=120,
                            env=dict(os.environ, TMPDIR=os.path.dirname(dist)))
    print(result.stdout + result.stderr)
    return result


def throwaway_key(folder):
    """A signing key of a gpg home made here, and a keyring of its public key for gpgv."""
    home = os.path.join(folder, "gnupg")
    os.makedirs(home, mode=0o700)
    env = dict(os.environ, GNUPGHOME=home)
    subprocess.run(["gpg", "--batch", "--passphrase", "", "--quick-generate-key",
                    "rebuild test <rebuild@test.invalid>", "ed25519", "sign", "1d"],
                   check=True, capture_output=True, env=env)
    keyring = os.path.join(folder, "release-key.gpg")
    subprocess.run(["gpg", "--batch", "--yes", "--export", "--output", keyring,
                    "rebuild@test.invalid"], check=True, capture_output=True, env=env)
    return env, keyring


def run_cases(copy, made, cases, keyring, folder):
    failures = []
    name = named(made, ".buildinfo")[:-len(".buildinfo")]
    for what, change, words, code in cases:
        dist = os.path.join(folder, "dist")
        shutil.rmtree(dist, ignore_errors=True)
        shutil.copytree(made, dist)
        if change:
            change(dist)
        print("== %s" % what)
        result = rebuild(copy, dist, keyring)
        wanted = [w.replace("NAME", name) for w in words]
        missing = [w for w in wanted if w not in result.stdout]
        if result.returncode != code or missing:
            failures.append("%s: exit code %d (not %d), output without %r"
                            % (what, result.returncode, code, missing))
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory(prefix="rebuild-") as folder:
        copy = os.path.join(folder, "sources")
        copy_sources(args.source, copy)
        with open(os.path.join(copy, "scripts", "release.sh"), "w") as f:
            f.write(QUICK_RELEASE)
        git(copy, "init", "-q")
        git(copy, "add", "-A")
        git(copy, "commit", "-q", "-m", "sources")
        subprocess.run(["bash", "scripts/release.sh"], cwd=copy, check=True)
        made = os.path.join(folder, "made")
        shutil.copytree(os.path.join(copy, "dist"), made)
        # The copy moves on: the rebuild must take the buildinfo's commit, not the newest.
        git(copy, "commit", "-q", "--allow-empty", "-m", "a later commit")
        failures += run_cases(copy, made, CASES, None, folder)

        env, keyring = throwaway_key(folder)
        try:
            subprocess.run(["bash", "-c", "source scripts/lib/sign-sums.sh && sign_sums \"$0\" "
                            "rebuild@test.invalid", made], cwd=copy, check=True, env=env)
            failures += run_cases(copy, made, SIGNED_CASES, keyring, folder)
        finally:
            # gpg started an agent for the key's home: it ends with the test.
            subprocess.run(["gpgconf", "--kill", "all"], env=env, capture_output=True)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
