# SPDX-FileCopyrightText: 2026 the showstop and webfetch authors
# SPDX-License-Identifier: MIT
# sign_sums DIST KEY: signs DIST/SHA256SUMS with the secret key KEY of gpg's keyring (GNUPGHOME's)
# into DIST/SHA256SUMS.asc, an ASCII-armoured detached OpenPGP signature. A user checks it with
# gpg --verify SHA256SUMS.asc SHA256SUMS (README.md, "Releases").
sign_sums() {
  gpg --batch --yes --local-user "$2" --detach-sign --armor --output "$1/SHA256SUMS.asc" \
    "$1/SHA256SUMS"
}
