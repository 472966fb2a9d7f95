"""A mail program Callnote did not write: Python's imaplib and email modules.

Usage: foreign_client.py PORT USER PASSWORD CLASS SUBJECT_HEX BODY_HEX

Finds the one message of CLASS in USER's INBOX and prints its class header, subject and body (decoded,
as hex, one a line), then appends a message of its own of that class with the given subject and body.
"""
import email
import email.policy
import imaplib
import sys
from email.message import EmailMessage

port, user, password, klass, subject_hex, body_hex = sys.argv[1:7]

m = imaplib.IMAP4("127.0.0.1", int(port))
m.login(user, password)
m.select("INBOX")
typ, data = m.uid("SEARCH", None, "HEADER", "X-Message-Class", '"%s"' % klass)
uids = data[0].split()
if len(uids) != 1:
    sys.exit("expected one message of the class, found %d" % len(uids))
typ, data = m.uid("FETCH", uids[0], "(BODY.PEEK[])")
msg = email.message_from_bytes(data[0][1], policy=email.policy.default)
print(str(msg["X-Message-Class"]).encode("utf-8").hex())
print(str(msg["Subject"]).encode("utf-8").hex())
part = msg.get_body(preferencelist=("plain",))
print(part.get_payload(decode=True).hex())

out = EmailMessage(policy=email.policy.SMTP)
out["From"] = "Zoe Outside <zoe@callnote.test>"
out["To"] = user
out["Subject"] = bytes.fromhex(subject_hex).decode("utf-8")
out["Message-ID"] = "<foreign-1@callnote.test>"
out["X-Message-Class"] = klass
out.set_content(bytes.fromhex(body_hex), maintype="text", subtype="plain", cte="base64")
out.replace_header("Content-Type", "text/plain; charset=utf-8")
typ, _ = m.append("INBOX", "", '"04-Mar-2024 05:06:07 +0000"', out.as_bytes())
if typ != "OK":
    sys.exit("append failed")
m.logout()
