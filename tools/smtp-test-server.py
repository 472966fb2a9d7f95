#!/usr/bin/env python3
"""SMTP submission for the test mail servers where Postfix is not installed (it would have replaced
the computer's own mail transport). It behaves as the Postfix set-up of tools/mailservers.sh does:
STARTTLS on the submission port, TLS from the first byte on the SMTPS port, AUTH PLAIN and LOGIN
against the test users, only the test users as recipients and only after a login, and delivery of
each message to Dovecot over LMTP. Loopback only.

    smtp-test-server.py SMTP_PORT SMTPS_PORT LMTP_PORT DOMAIN USERS_FILE CERT KEY

USERS_FILE holds one "name sha256-of-password" line per user.
"""

import base64
import email.utils
import hashlib
import smtplib
import socket
import socketserver
import ssl
import sys
import threading
import time

smtp_port, smtps_port, lmtp_port = (int(p) for p in sys.argv[1:4])
domain, users_file, cert, key = sys.argv[4:8]
users = {}
with open(users_file, encoding="utf-8") as f:
    for line in f:
        name, digest = line.split()
        users[name] = digest

context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
hostname = "mail." + domain
MAX_LINE = 4096


def log(text):
    print(time.strftime("%H:%M:%S"), text, flush=True)


class Session(socketserver.StreamRequestHandler):
    implicit_tls = False

    def start_tls(self):
        self.request = context.wrap_socket(self.request, server_side=True)
        self.rfile = self.request.makefile("rb")
        self.wfile = self.request.makefile("wb")

    def reply(self, text):
        self.wfile.write(text.encode("ascii") + b"\r\n")
        self.wfile.flush()

    def readline(self):
        line = self.rfile.readline(MAX_LINE + 2)
        if not line:
            raise ConnectionError("client went away")
        return line.rstrip(b"\r\n").decode("utf-8", "replace")

    def handle(self):
        if self.implicit_tls:
            try:
                self.start_tls()
            except (ssl.SSLError, OSError) as e:
                log(f"TLS handshake failed: {e}")
                return
        self.tls = self.implicit_tls
        self.user = None
        self.reset()
        try:
            self.reply(f"220 {hostname} ESMTP")
            while self.command(self.readline()):
                pass
        except (ConnectionError, ssl.SSLError, OSError):
            pass

    def reset(self):
        self.sender = None
        self.recipients = []

    def command(self, line):
        verb, _, arg = line.partition(" ")
        verb = verb.upper()
        if verb in ("EHLO", "HELO"):
            self.reset()
            if verb == "HELO":
                self.reply(f"250 {hostname}")
                return True
            lines = [hostname, "PIPELINING", "8BITMIME"]
            if not self.tls:
                lines.append("STARTTLS")
            lines.append("AUTH PLAIN LOGIN")
            for i, text in enumerate(lines):
                self.reply(("250 " if i == len(lines) - 1 else "250-") + text)
        elif verb == "STARTTLS":
            if self.tls:
                self.reply("554 5.5.1 Error: TLS already active")
                return True
            self.reply("220 2.0.0 Ready to start TLS")
            try:
                self.start_tls()
            except (ssl.SSLError, OSError) as e:
                log(f"STARTTLS handshake failed: {e}")
                return False
            self.tls = True
            self.user = None
            self.reset()
        elif verb == "AUTH":
            self.auth(arg)
        elif verb == "MAIL":
            if not arg.upper().startswith("FROM:"):
                self.reply("501 5.5.4 Syntax: MAIL FROM:<address>")
            elif self.sender is not None:
                self.reply("503 5.5.1 Error: nested MAIL command")
            else:
                self.sender = address_of(arg[5:])
                self.reply("250 2.1.0 Ok")
        elif verb == "RCPT":
            self.rcpt(arg)
        elif verb == "DATA":
            self.data()
        elif verb == "RSET":
            self.reset()
            self.reply("250 2.0.0 Ok")
        elif verb == "NOOP":
            self.reply("250 2.0.0 Ok")
        elif verb == "QUIT":
            self.reply("221 2.0.0 Bye")
            return False
        else:
            self.reply("502 5.5.2 Error: command not recognized")
        return True

    def auth(self, arg):
        if self.user:
            self.reply("503 5.5.1 Error: already authenticated")
            return
        mechanism, _, initial = arg.partition(" ")
        mechanism = mechanism.upper()
        try:
            if mechanism == "PLAIN":
                if not initial:
                    self.reply("334 ")
                    initial = self.readline()
                parts = base64.b64decode(initial, validate=True).split(b"\0")
                if len(parts) != 3:
                    raise ValueError
                name, password = parts[1].decode(), parts[2].decode()
            elif mechanism == "LOGIN":
                if initial:
                    name = base64.b64decode(initial, validate=True).decode()
                else:
                    self.reply("334 VXNlcm5hbWU6")
                    name = base64.b64decode(self.readline(), validate=True).decode()
                self.reply("334 UGFzc3dvcmQ6")
                password = base64.b64decode(self.readline(), validate=True).decode()
            else:
                self.reply("504 5.5.4 Unsupported authentication mechanism")
                return
        except (ValueError, UnicodeDecodeError):
            self.reply("501 5.5.2 Cannot decode response")
            return
        local = name[: -len("@" + domain)] if name.endswith("@" + domain) else None
        digest = hashlib.sha256(password.encode()).hexdigest()
        if local in users and users[local] == digest:
            self.user = local
            self.reply("235 2.7.0 Authentication successful")
        else:
            self.reply("535 5.7.8 Error: authentication failed")

    def rcpt(self, arg):
        if self.sender is None:
            self.reply("503 5.5.1 Error: need MAIL command")
            return
        if not arg.upper().startswith("TO:"):
            self.reply("501 5.5.4 Syntax: RCPT TO:<address>")
            return
        to = address_of(arg[3:])
        local, _, host = to.rpartition("@")
        if host.lower() != domain or local not in users:
            self.reply(f"550 5.1.1 <{to}>: Recipient address rejected: User unknown in virtual mailbox table")
        elif not self.user:
            self.reply(f"554 5.7.1 <{to}>: Recipient address rejected: Access denied")
        else:
            self.recipients.append(to)
            self.reply("250 2.1.5 Ok")

    def data(self):
        if not self.recipients:
            self.reply("554 5.5.1 Error: no valid recipients")
            return
        self.reply("354 End data with <CR><LF>.<CR><LF>")
        lines = []
        bare = False
        while True:
            line = self.rfile.readline(1 << 20)
            if not line:
                raise ConnectionError("client went away")
            if line in (b".\r\n", b".\n"):
                break
            # As Postfix with smtpd_forbid_bare_newline: a line ended by a lone LF (or holding a lone CR)
            # fails the message.
            if not line.endswith(b"\r\n") or b"\r" in line[:-2]:
                bare = True
            if line.startswith(b".."):
                line = line[1:]
            lines.append(line)
        if bare:
            self.reply("521 5.5.2 Error: bare <LF> received")
            self.reset()
            return
        message = b"".join(lines)
        head = message.split(b"\r\n\r\n", 1)[0].lower()
        added = b"Received: from localhost by " + hostname.encode() + b"; " + email.utils.formatdate().encode() + b"\r\n"
        if b"\nmessage-id:" not in b"\n" + head:
            added += b"Message-ID: " + email.utils.make_msgid(domain=hostname).encode() + b"\r\n"
        if b"\ndate:" not in b"\n" + head:
            added += b"Date: " + email.utils.formatdate().encode() + b"\r\n"
        # One LMTP transaction a recipient: LMTP answers DATA once for each, which smtplib does not read.
        delivered = []
        for to in self.recipients:
            try:
                with smtplib.LMTP("127.0.0.1", lmtp_port, timeout=30) as lmtp:
                    lmtp.sendmail(self.sender, [to], added + message)
                delivered.append(to)
            except (smtplib.SMTPException, OSError) as e:
                log(f"LMTP delivery to {to} failed: {e}")
        if delivered:
            log(f"delivered from {self.sender} to {', '.join(delivered)}")
            self.reply("250 2.0.0 Ok: queued")
        else:
            self.reply("451 4.3.0 Error: delivery failed, try again later")
        self.reset()


class TlsSession(Session):
    implicit_tls = True


def address_of(text):
    text = text.strip()
    if text.startswith("<"):
        text = text[1 : text.find(">")] if ">" in text else text[1:]
    return text.split()[0] if text.split() else ""


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True
    request_queue_size = 64


servers = [Server(("127.0.0.1", smtp_port), Session), Server(("127.0.0.1", smtps_port), TlsSession)]
threads = [threading.Thread(target=s.serve_forever, daemon=True) for s in servers]
for t in threads:
    t.start()
log(f"listening on 127.0.0.1:{smtp_port} (STARTTLS) and 127.0.0.1:{smtps_port} (TLS)")
try:
    for t in threads:
        t.join()
except KeyboardInterrupt:
    pass
