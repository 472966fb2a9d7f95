#!/usr/bin/env python3
"""Round trip between Callnote's mailroom and Python's own mailbox and email modules.

A phone message Callnote delivers must parse in Python with its class header, subject and body exactly;
a phone message Python drops into the Maildir must be found and read by Callnote, and Callnote's Seen
flag must show in Python afterwards.

usage: roundtrip.py CALLNOTE_MAILROOM_TOOL MAILROOM_HELPER
"""
import email
import email.message
import email.policy
import mailbox
import os
import subprocess
import sys
import tempfile
import time

CLASS = "IPM.CallnoteSlip.PhoneMsg"
TOOL, HELPER = sys.argv[1], sys.argv[2]
failures = []


def check(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


def run(*args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed ({done.returncode}): {done.stderr}")
    return done.stdout


with tempfile.TemporaryDirectory() as tmp:
    room = os.path.join(tmp, "mailroom")
    run(TOOL, "create", room)
    run(TOOL, "add", room, "alice", "Alice Ångström")
    run(TOOL, "add", room, "bob", "Bob Jones")

    # Callnote writes, Python reads.
    subject = "PHONE: ! Zoë Ærøskøbing\t+45 1234"
    body = "CALLNOTE\r\n\r\nTO:\t\tBob Jones\r\nMESSAGE:\tRing før kl. 12\r\n\tleading tab\r\nno final break"
    run(HELPER, "send-hex", room, "alice", "bob", subject.encode().hex(), body.encode().hex())
    box = mailbox.Maildir(os.path.join(room, "bob"), factory=None, create=False)
    keys = box.keys()
    check("messages delivered", len(keys), 1)
    raw = box.get_file(keys[0]).read()
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    check("class header", msg["X-Message-Class"], CLASS)
    check("subject", str(msg["Subject"]), subject)
    check("content type", msg.get_content_type(), "text/plain")
    check("charset", msg.get_content_charset(), "utf-8")
    check("body bytes", msg.get_payload(decode=True), body.encode())
    check("from name", msg["From"].addresses[0].display_name, "Alice Ångström")
    check("from address", msg["From"].addresses[0].addr_spec, "alice@mailroom.invalid")
    check("to", [a.display_name for a in msg["To"].addresses], ["Bob Jones"])
    check("date header present", msg["Date"] is not None, True)

    # Python writes, Callnote reads. Python's Maildir.add goes through tmp/ into new/ itself.
    time.sleep(0.01)
    py = email.message.EmailMessage()
    py["From"] = "Front Desk <desk@example.org>"
    py["To"] = "Bob Jones <bob@mailroom.invalid>"
    py["Subject"] = "PHONE: Py Thon\t555-0199"
    py["X-Message-Class"] = CLASS
    py.set_content("CALLNOTE\n\nNAME:\t\tPy Thon\nMESSAGE:\tHej ö\n", cte="quoted-printable")
    ordinary = email.message.EmailMessage()
    ordinary["From"] = "desk@example.org"
    ordinary["Subject"] = "Lunch?"
    ordinary.set_content("Noon?\n")
    box.add(py)
    box.add(ordinary)

    lines = [l.split("\t") for l in run(HELPER, "dump", room, "bob", CLASS).splitlines()]
    check("phone messages listed", len(lines), 2)
    if len(lines) == 2:
        first, second = lines
        check("delivery order", bytes.fromhex(first[3]).decode(), subject)
        check("callnote body back", bytes.fromhex(first[4]).decode(), body)
        check("python subject", bytes.fromhex(second[3]).decode(), "PHONE: Py Thon\t555-0199")
        check("python body", bytes.fromhex(second[4]), py.get_payload(decode=True))
        check("python sender name", bytes.fromhex(second[5]).decode(), "Front Desk")
        check("python sender address", bytes.fromhex(second[6]).decode(), "desk@example.org")
        check("unread before reading", [first[1], second[1]], ["unread", "unread"])
        for line in lines:
            check("id length", 16 <= len(line[0]) <= 99, True)
            check("date received form", len(line[2]) == 16 and line[2][4] == "/" and line[2][13] == ":", True)

    # Callnote's full read set the Seen flag the way every Maildir reader understands it.
    box = mailbox.Maildir(os.path.join(room, "bob"), factory=None, create=False)
    flags = sorted((m.get_subdir(), "S" in m.get_flags(), m["X-Message-Class"] or "") for m in box)
    check("seen flags", flags, [("cur", True, CLASS), ("cur", True, CLASS), ("new", False, "")])

if failures:
    print("\n".join(failures))
    sys.exit(1)
print("round trip ok")
