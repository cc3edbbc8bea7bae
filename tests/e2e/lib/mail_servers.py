"""Real mail servers on loopback for the e-mail tests: Dovecot serves IMAPS from
Maildir folders under one scratch folder, Postfix takes mail on a STARTTLS and an
implicit-TLS port, checks logins through Dovecot and hands it to Dovecot over LMTP.
Nothing of the system's own configuration is read or changed. Postfix is locked to
loopback before it starts: no DNS, every non-local transport an error.

Postfix runs only as root; Dovecot then drops to its own users and delivers as
nobody, so the mail folders belong to nobody.
"""

import os
import pwd
import shutil
import socket
import subprocess
import time

DOMAIN = "localhost"


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for_port(port, process, what, seconds=15):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError("%s exited with %d before listening" % (what, process.returncode))
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("%s did not listen on port %d within %d s" % (what, port, seconds))


def run(args, **kwargs):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kwargs)


def make_certificates(folder):
    """A test CA and a server certificate for 127.0.0.1 and localhost, signed by it."""
    ca_key, ca_crt = os.path.join(folder, "ca.key"), os.path.join(folder, "ca.crt")
    key, csr, crt = (os.path.join(folder, n) for n in ("server.key", "server.csr", "server.crt"))
    ext = os.path.join(folder, "server.ext")
    run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
         "-subj", "/CN=Truv Test CA", "-keyout", ca_key, "-out", ca_crt])
    run(["openssl", "req", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=localhost",
         "-keyout", key, "-out", csr])
    with open(ext, "w") as f:
        f.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    run(["openssl", "x509", "-req", "-in", csr, "-CA", ca_crt, "-CAkey", ca_key,
         "-CAcreateserial", "-days", "2", "-extfile", ext, "-out", crt])
    os.chmod(key, 0o640)
    return ca_crt, crt, key


DOVECOT_CONF = """\
base_dir = {root}/dovecot-run
state_dir = {root}/dovecot-state
log_path = {root}/dovecot.log
protocols = imap lmtp
listen = 127.0.0.1
ssl = required
ssl_cert = <{crt}
ssl_key = <{key}
disable_plaintext_auth = yes
auth_mechanisms = plain login
auth_username_format = %Ln
default_internal_user = dovecot
default_login_user = dovenull
first_valid_uid = 1
mail_location = maildir:{root}/mail/%n
namespace inbox {{
  inbox = yes
  separator = /
}}
passdb {{
  driver = passwd-file
  args = scheme=PLAIN username_format=%n {root}/users
}}
userdb {{
  driver = static
  args = uid=nobody gid=nogroup home={root}/mail/%n
}}
service imap-login {{
  inet_listener imap {{
    port = 0
  }}
  inet_listener imaps {{
    address = 127.0.0.1
    port = {imaps}
    ssl = yes
  }}
}}
service lmtp {{
  inet_listener lmtp {{
    address = 127.0.0.1
    port = {lmtp}
  }}
}}
service auth {{
  inet_listener {{
    address = 127.0.0.1
    port = {auth}
  }}
}}
"""

POSTFIX_MAIN = """\
compatibility_level = 3.6
queue_directory = {root}/postfix-queue
data_directory = {root}/postfix-data
meta_directory = /etc/postfix
mail_owner = postfix
inet_interfaces = 127.0.0.1
inet_protocols = ipv4
myhostname = localhost
mydomain = localhost
myorigin = localhost
mydestination = localhost
mynetworks = 127.0.0.1/32
smtp_dns_support_level = disabled
disable_dns_lookups = yes
default_transport = error:outward mail is off in the test
relay_transport = error:outward mail is off in the test
relayhost =
alias_maps =
alias_database =
local_transport = lmtp:inet:127.0.0.1:{lmtp}
local_recipient_maps = inline:{{{users}}}
smtpd_sasl_auth_enable = yes
smtpd_sasl_type = dovecot
smtpd_sasl_path = inet:127.0.0.1:{auth}
smtpd_tls_cert_file = {crt}
smtpd_tls_key_file = {key}
smtpd_tls_security_level = encrypt
smtpd_tls_auth_only = yes
smtpd_relay_restrictions = permit_sasl_authenticated, reject
smtpd_recipient_restrictions = permit_sasl_authenticated, reject
maillog_file = {root}/postfix.log
maillog_file_prefixes = {root}
biff = no
"""

POSTFIX_MASTER = """\
127.0.0.1:{submission} inet n - n - - smtpd
127.0.0.1:{smtps} inet n - n - - smtpd -o smtpd_tls_wrappermode=yes
pickup    unix  n       -       n       60      1       pickup
cleanup   unix  n       -       n       -       0       cleanup
qmgr      unix  n       -       n       300     1       qmgr
tlsmgr    unix  -       -       n       1000?   1       tlsmgr
rewrite   unix  -       -       n       -       -       trivial-rewrite
bounce    unix  -       -       n       -       0       bounce
defer     unix  -       -       n       -       0       bounce
trace     unix  -       -       n       -       0       bounce
verify    unix  -       -       n       -       1       verify
flush     unix  n       -       n       1000?   0       flush
proxymap  unix  -       -       n       -       -       proxymap
smtp      unix  -       -       n       -       -       smtp
relay     unix  -       -       n       -       -       smtp
error     unix  -       -       n       -       -       error
retry     unix  -       -       n       -       -       error
discard   unix  -       -       n       -       -       discard
lmtp      unix  -       -       n       -       -       lmtp
anvil     unix  -       -       n       -       1       anvil
scache    unix  -       -       n       -       1       scache
postlog   unix-dgram n  -       n       -       1       postlogd
"""


class MailServers:
    """Dovecot and Postfix for the given users (name to password), all under root."""

    def __init__(self, root, users):
        self.root = os.path.abspath(root)
        self.users = users
        self.ports = {name: free_port() for name in ("imaps", "lmtp", "auth", "submission",
                                                     "smtps")}
        self.dovecot = None
        self.postfix = None

    def address(self, user):
        return "%s@%s" % (user, DOMAIN)

    def start(self):
        os.makedirs(self.root, exist_ok=True)
        # Dovecot's users must reach the certificate and the mail folders.
        os.chmod(self.root, 0o755)
        self.ca, crt, key = make_certificates(self.root)
        nobody = pwd.getpwnam("nobody")
        mail = os.path.join(self.root, "mail")
        os.makedirs(mail, exist_ok=True)
        os.chown(mail, nobody.pw_uid, nobody.pw_gid)
        with open(os.path.join(self.root, "users"), "w") as f:
            for user, password in self.users.items():
                f.write("%s:{PLAIN}%s\n" % (user, password))
        conf = os.path.join(self.root, "dovecot.conf")
        with open(conf, "w") as f:
            f.write(DOVECOT_CONF.format(root=self.root, crt=crt, key=key, **self.ports))
        self.dovecot = subprocess.Popen(["dovecot", "-F", "-c", conf],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for_port(self.ports["auth"], self.dovecot, "dovecot")
        wait_for_port(self.ports["imaps"], self.dovecot, "dovecot")

        config = os.path.join(self.root, "postfix")
        os.makedirs(config, exist_ok=True)
        os.makedirs(os.path.join(self.root, "postfix-queue"), exist_ok=True)
        data = os.path.join(self.root, "postfix-data")
        os.makedirs(data, exist_ok=True)
        postfix_user = pwd.getpwnam("postfix")
        os.chown(data, postfix_user.pw_uid, postfix_user.pw_gid)
        users = ", ".join("%s=ok" % user for user in self.users)
        with open(os.path.join(config, "main.cf"), "w") as f:
            f.write(POSTFIX_MAIN.format(root=self.root, crt=crt, key=key, users=users,
                                        **self.ports))
        with open(os.path.join(config, "master.cf"), "w") as f:
            f.write(POSTFIX_MASTER.format(**self.ports))
        self.postfix_log = open(os.path.join(self.root, "postfix.out"), "ab")
        self.postfix = subprocess.Popen(["postfix", "-c", config, "start-fg"],
                                        stdout=self.postfix_log, stderr=subprocess.STDOUT)
        try:
            wait_for_port(self.ports["submission"], self.postfix, "postfix")
            wait_for_port(self.ports["smtps"], self.postfix, "postfix")
        except RuntimeError as error:
            raise RuntimeError("%s\n%s" % (error, self.logs()))

    def logs(self):
        text = []
        for name in ("postfix.log", "postfix.out", "dovecot.log"):
            path = os.path.join(self.root, name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    text.append("--- %s\n%s" % (name, f.read()[-4000:]))
        return "\n".join(text)

    def stop(self):
        if self.postfix is not None:
            subprocess.run(["postfix", "-c", os.path.join(self.root, "postfix"), "stop"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                self.postfix.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.postfix.kill()
                self.postfix.wait()
            self.postfix_log.close()
            self.postfix = None
        if self.dovecot is not None:
            self.dovecot.terminate()
            try:
                self.dovecot.wait(timeout=20)
            except subprocess.TimeoutExpired:
                self.dovecot.kill()
                self.dovecot.wait()
            self.dovecot = None

    def mail_folder(self, user):
        return os.path.join(self.root, "mail", user)

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)
