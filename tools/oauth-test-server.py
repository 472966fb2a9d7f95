#!/usr/bin/env python3
"""A small OAuth 2.0 authorization server for the test suite, on loopback only.

    oauth-test-server.py PORT CLIENT_ID USERS_FILE [ACCESS_LIFETIME_SECONDS]

It implements what the program and the mail servers use: OpenID Connect discovery, authorize (the
person's "Allow" is the request itself: it redirects at once with a code for the login_hint's user),
token (authorization code with PKCE S256 checked, refresh, device code), device authorization (approved
by opening its verification link), revocation and introspection (RFC 7662, which Dovecot's oauth2 passdb
asks). USERS_FILE lists the users who may sign in, one a line. Test hooks under /admin/: "stats" (how
many of each grant were given), "revoke?user=U" (revokes all of U's tokens, as an administrator would),
"lifetime?seconds=N" (the access token lifetime from now on), "revoke-delay?seconds=N" (revocation
answers only after N seconds, as a slow provider would; the other endpoints keep answering meanwhile).
Tokens live in memory only.
"""

import base64
import hashlib
import json
import secrets
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlencode, urlparse

PORT = int(sys.argv[1])
CLIENT_ID = sys.argv[2]
USERS = {line.strip() for line in open(sys.argv[3], encoding="utf-8") if line.strip()}
ISSUER = f"http://127.0.0.1:{PORT}"

lock = threading.Lock()
state = {
    "lifetime": int(sys.argv[4]) if len(sys.argv) > 4 else 3600,
    "revoke_delay": 0.0,
    "codes": {},  # code -> (user, client, redirect_uri, challenge)
    "access": {},  # token -> (user, expires, refresh)
    "refresh": {},  # token -> user
    "devices": {},  # device_code -> {"user_code", "user", "approved", "expires"}
    "stats": {"authorization_code": 0, "refresh_token": 0, "device_code": 0, "introspect": 0, "revoke": 0},
}


def issue(user, refresh=None):
    access = secrets.token_urlsafe(24)
    refresh = refresh or secrets.token_urlsafe(32)
    state["access"][access] = (user, time.time() + state["lifetime"], refresh)
    state["refresh"][refresh] = user
    return {"access_token": access, "token_type": "Bearer", "expires_in": state["lifetime"], "refresh_token": refresh}


class Handler(BaseHTTPRequestHandler):
    def log_message(self, fmt, *args):  # the suite reads stderr only on failure
        sys.stderr.write("oauth-test-server: " + (fmt % args) + "\n")

    def reply(self, status, body, headers=None):
        data = json.dumps(body).encode() if isinstance(body, dict) else body.encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json" if isinstance(body, dict) else "text/html")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Cache-Control", "no-store")
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(data)

    def error(self, status, code, what=""):
        self.reply(status, {"error": code, "error_description": what})

    def form(self):
        length = int(self.headers.get("Content-Length") or 0)
        return {k: v[0] for k, v in parse_qs(self.rfile.read(length).decode()).items()}

    def do_GET(self):
        url = urlparse(self.path)
        q = {k: v[0] for k, v in parse_qs(url.query).items()}
        with lock:
            if url.path == "/.well-known/openid-configuration":
                return self.reply(200, {
                    "issuer": ISSUER,
                    "authorization_endpoint": ISSUER + "/authorize",
                    "token_endpoint": ISSUER + "/token",
                    "device_authorization_endpoint": ISSUER + "/device",
                    "revocation_endpoint": ISSUER + "/revoke",
                    "introspection_endpoint": ISSUER + "/introspect",
                    "code_challenge_methods_supported": ["S256"],
                })
            if url.path == "/authorize":
                redirect = q.get("redirect_uri", "")
                # A client or redirect this server does not know is never redirected to (RFC 6749 4.1.2.1).
                if q.get("client_id") != CLIENT_ID or not redirect.startswith("http://127.0.0.1:"):
                    return self.reply(400, "<p>Unknown client.</p>")
                user = q.get("login_hint", "")
                if user not in USERS:
                    return self.redirect(redirect, {"error": "access_denied", "state": q.get("state", "")})
                if q.get("code_challenge_method") != "S256" or not q.get("code_challenge"):
                    return self.redirect(redirect, {"error": "invalid_request", "state": q.get("state", "")})
                code = secrets.token_urlsafe(16)
                state["codes"][code] = (user, q["client_id"], redirect, q["code_challenge"])
                return self.redirect(redirect, {"code": code, "state": q.get("state", "")})
            if url.path == "/device/verify":
                for d in state["devices"].values():
                    if d["user_code"] == q.get("user_code") and q.get("user") in USERS:
                        d["approved"] = True
                        d["user"] = q["user"]
                        return self.reply(200, "<p>Signed in.</p>")
                return self.reply(400, "<p>No such code.</p>")
            if url.path == "/admin/stats":
                return self.reply(200, state["stats"])
            if url.path == "/admin/revoke":
                user = q.get("user")
                state["refresh"] = {t: u for t, u in state["refresh"].items() if u != user}
                state["access"] = {t: a for t, a in state["access"].items() if a[0] != user}
                return self.reply(200, {})
            if url.path == "/admin/lifetime":
                state["lifetime"] = int(q.get("seconds", "3600"))
                return self.reply(200, {})
            if url.path == "/admin/revoke-delay":
                state["revoke_delay"] = float(q.get("seconds", "0"))
                return self.reply(200, {})
        self.reply(404, "<p>Not here.</p>")

    def redirect(self, to, params):
        self.reply(302, "", {"Location": to + ("&" if "?" in to else "?") + urlencode(params)})

    def do_POST(self):
        url = urlparse(self.path)
        f = self.form()
        if url.path == "/revoke":
            with lock:
                delay = state["revoke_delay"]
            time.sleep(delay)  # outside the lock: the rest of the server answers meanwhile
        with lock:
            if url.path == "/token":
                if f.get("client_id") != CLIENT_ID:
                    return self.error(401, "invalid_client", "unknown client")
                grant = f.get("grant_type")
                if grant == "authorization_code":
                    entry = state["codes"].pop(f.get("code", ""), None)  # a code is good once
                    if not entry:
                        return self.error(400, "invalid_grant", "unknown or used code")
                    user, client, redirect, challenge = entry
                    verifier = f.get("code_verifier", "")
                    digest = base64.urlsafe_b64encode(hashlib.sha256(verifier.encode()).digest()).rstrip(b"=").decode()
                    if redirect != f.get("redirect_uri") or digest != challenge or not 43 <= len(verifier) <= 128:
                        return self.error(400, "invalid_grant", "PKCE or redirect mismatch")
                    state["stats"]["authorization_code"] += 1
                    return self.reply(200, issue(user))
                if grant == "refresh_token":
                    user = state["refresh"].get(f.get("refresh_token", ""))
                    if not user:
                        return self.error(400, "invalid_grant", "refresh token revoked or unknown")
                    state["stats"]["refresh_token"] += 1
                    return self.reply(200, issue(user, f["refresh_token"]))
                if grant == "urn:ietf:params:oauth:grant-type:device_code":
                    d = state["devices"].get(f.get("device_code", ""))
                    if not d or d["expires"] < time.time():
                        return self.error(400, "expired_token")
                    if not d["approved"]:
                        return self.error(400, "authorization_pending")
                    del state["devices"][f["device_code"]]
                    state["stats"]["device_code"] += 1
                    return self.reply(200, issue(d["user"]))
                return self.error(400, "unsupported_grant_type")
            if url.path == "/device":
                if f.get("client_id") != CLIENT_ID:
                    return self.error(401, "invalid_client", "unknown client")
                device = secrets.token_urlsafe(24)
                user_code = "".join(secrets.choice("BCDFGHJKLMNPQRSTVWXZ") for _ in range(8))
                state["devices"][device] = {"user_code": user_code, "user": None, "approved": False,
                                            "expires": time.time() + 600}
                return self.reply(200, {
                    "device_code": device, "user_code": user_code,
                    "verification_uri": ISSUER + "/device/verify",
                    "verification_uri_complete": ISSUER + "/device/verify?user_code=" + user_code,
                    "expires_in": 600, "interval": 1,
                })
            if url.path == "/revoke":
                token = f.get("token", "")
                state["refresh"].pop(token, None)
                state["access"] = {t: a for t, a in state["access"].items() if t != token and a[2] != token}
                state["stats"]["revoke"] += 1
                return self.reply(200, {})
            if url.path == "/introspect":
                state["stats"]["introspect"] += 1
                a = state["access"].get(f.get("token", ""))
                if not a or a[1] < time.time():
                    return self.reply(200, {"active": False})
                return self.reply(200, {"active": True, "username": a[0], "exp": int(a[1]), "client_id": CLIENT_ID})
        self.error(404, "not_found")


ThreadingHTTPServer(("127.0.0.1", PORT), Handler).serve_forever()
