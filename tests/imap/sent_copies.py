"""Another mail program's view of the Sent folder: Python's imaplib and email modules.

Usage: sent_copies.py PORT USER PASSWORD

Prints, one a line, for each message in the folder the server marks \\Sent (else "Sent" under the
personal namespace), its class header, subject (as UTF-8 hex) and whether it is marked \\Seen. Nothing
when there is no such folder.
"""
import email
import email.policy
import imaplib
import re
import sys

port, user, password = sys.argv[1:4]
m = imaplib.IMAP4("127.0.0.1", int(port))
m.login(user, password)
# Else "Sent" under the personal namespace, as mail programs look for it ("INBOX.Sent" on servers that
# keep folders under "INBOX.").
typ, ns = m.namespace()
prefix = re.match(rb'\(\("([^"]*)"', ns[0] or b"") if typ == "OK" else None
folder = (prefix.group(1).decode() if prefix else "") + "Sent"
typ, listed = m.list()
for line in listed or []:
    if line and re.search(rb"\\Sent\b", line.split(b")")[0]):
        folder = line.rsplit(b" ", 1)[1].strip(b'"').decode()
typ, _ = m.select('"%s"' % folder, readonly=True)
if typ == "OK":
    typ, data = m.uid("SEARCH", None, "ALL")
    for uid in data[0].split():
        typ, got = m.uid("FETCH", uid, "(FLAGS BODY.PEEK[HEADER])")
        flags = got[0][0]
        msg = email.message_from_bytes(got[0][1], policy=email.policy.default)
        seen = "seen" if b"\\Seen" in flags else "unseen"
        print("%s %s %s" % (msg["X-Message-Class"], str(msg["Subject"]).encode("utf-8").hex(), seen))
m.logout()
