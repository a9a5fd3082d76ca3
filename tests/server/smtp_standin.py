#!/usr/bin/python3
"""A local mail server for the tests of the cash-withdrawal mail: aiosmtpd on 127.0.0.1 that
offers STARTTLS with a certificate for "localhost" from a throwaway CA, refuses mail before
STARTTLS, requires a login (one user and password), and writes each message it takes to
OUT/<n>.eml. With --make-ca it first makes the CA and the certificate in DIR (openssl).

    smtp_standin.py --dir DIR --port N --user U --password P [--make-ca]

Port 0 picks a free one. It writes DIR/ready with the port once it listens, and runs until SIGTERM.
"""
import argparse
import os
import signal
import socket
import ssl
import subprocess
import sys
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def make_ca(folder):
    def run(*args):
        subprocess.run(["openssl", *args], check=True, cwd=folder, capture_output=True)

    run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
        "/CN=Kwelmora test CA", "-keyout", "ca.key", "-out", "ca.pem")
    with open(os.path.join(folder, "san.cnf"), "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
                "extendedKeyUsage=serverAuth\n")
    run("req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost", "-keyout",
        "server.key", "-out", "server.csr")
    run("x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
        "-CAcreateserial", "-days", "2", "-extfile", "san.cnf", "-out", "server.pem")


class Keep:
    def __init__(self, out):
        self.out = out
        self.count = len(os.listdir(out))

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.out, "%d.eml" % self.count)
        with open(path + ".part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.replace(path + ".part", path)
        return "250 OK"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--port", type=int, required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--make-ca", action="store_true")
    a = p.parse_args()
    if a.make_ca:
        make_ca(a.dir)
    if a.port == 0:
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            a.port = s.getsockname()[1]
    out = os.path.join(a.dir, "mail")
    os.makedirs(out, exist_ok=True)

    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(os.path.join(a.dir, "server.pem"), os.path.join(a.dir, "server.key"))

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login == a.user.encode()
              and auth_data.password == a.password.encode())
        return AuthResult(success=ok)

    controller = Controller(Keep(out), hostname="127.0.0.1", port=a.port, tls_context=tls,
                            require_starttls=True, auth_required=True, auth_require_tls=True,
                            authenticator=authenticate)
    controller.start()
    with open(os.path.join(a.dir, "ready.part"), "w") as f:
        f.write(str(a.port))
    os.replace(os.path.join(a.dir, "ready.part"), os.path.join(a.dir, "ready"))

    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()
    controller.stop()
    os.remove(os.path.join(a.dir, "ready"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
