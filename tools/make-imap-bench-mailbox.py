#!/usr/bin/env python3
"""Writes the IMAP bench's kept mailbox: a Maildir of N messages, one in every N/PHONE a phone message.

    tools/make-imap-bench-mailbox.py [DIR [N [PHONE]]]

DIR defaults to /var/cache/callnote-bench/imap-1m, N to 1000000, PHONE to 10000. The messages go
straight into DIR/Maildir/cur (far faster than delivering them), owned by nobody:nogroup as the test
Dovecot reads them; Dovecot builds its index (dovecot.index*, dovecot-uidlist) inside that Maildir the
first time bench_imap --kept DIR selects it, and keeps it there for the next runs. DIR/ready marks a
finished mailbox: an interrupted run leaves none and the next run starts again from scratch. At 1,000,000
messages it takes about 30 s and 3.9 GB (4 KiB a file), 4.3 GB with Dovecot's index; remove DIR to
remake it.
"""
import os
import shutil
import sys
import time

NOBODY = 65534


def message(i, phone):
    m = (b"From: Alice Archer <alice@callnote.test>\r\nTo: Carol Carter <carol@callnote.test>\r\n"
         b"Message-ID: <%d.bench@callnote.test>\r\nDate: Mon, 4 Mar 2024 05:06:07 +0000\r\n" % i)
    if phone:
        m += b"Subject: PHONE: caller %d\r\nX-Message-Class: IPM.CallnoteSlip.PhoneMsg\r\n" % i
    else:
        m += b"Subject: ordinary mail %d\r\n" % i
    m += b"MIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n"
    if phone:
        m += b"DATE:\t3/4/2024\r\nTIME:\t5:06 AM\r\nNAME:\tCaller\r\nMESSAGE:\tPlease call back."
    else:
        m += b"x" * 600 + b"\r\n"
    return m


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "/var/cache/callnote-bench/imap-1m"
    total = int(sys.argv[2]) if len(sys.argv) > 2 else 1000000
    phone = int(sys.argv[3]) if len(sys.argv) > 3 else 10000
    if total <= 0 or phone <= 0 or phone > total:
        sys.exit("N and PHONE must be positive, PHONE at most N")
    ready = os.path.join(root, "ready")
    if os.path.exists(ready):
        print("%s is there already (remove the folder to remake it)" % root)
        return
    maildir = os.path.join(root, "Maildir")
    if os.path.exists(maildir):
        shutil.rmtree(maildir)
    for sub in ("cur", "new", "tmp"):
        os.makedirs(os.path.join(maildir, sub))
    step = total // phone
    base = int(time.time()) - total
    cur = os.path.join(maildir, "cur")
    for i in range(total):
        is_phone = i % step == 0 and i // step < phone
        m = message(i, is_phone)
        flags = "S" if i % 3 else ""
        name = os.path.join(cur, "%d.M%dP1.bench,S=%d:2,%s" % (base + i, i, len(m), flags))
        fd = os.open(name, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
        os.write(fd, m)
        os.fchown(fd, NOBODY, NOBODY)
        os.close(fd)
    for d in (maildir, cur, os.path.join(maildir, "new"), os.path.join(maildir, "tmp")):
        os.chown(d, NOBODY, NOBODY)
    with open(ready, "w") as f:
        f.write("%d %d\n" % (total, phone))
    print("%s: %d messages, %d phone messages" % (root, total, phone))


if __name__ == "__main__":
    main()
