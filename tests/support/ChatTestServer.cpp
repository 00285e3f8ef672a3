/*
 * Starts a chat server process for tests: writes its configuration into the temporary folder (with
 * certificates when TLS is asked for), spawns it with output discarded, then polls its port until
 * it accepts connections. m_port is set only once the port answers; on any failure it stays 0 and
 * m_pid ends as -1 or the process is still stopped by the destructor. addAccount and log work
 * through files in the same folder; config formats the address for the chat layer's settings.
 */
#include "support/ChatTestServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace test_support
{

namespace
{
// True when a TCP connect to that loopback port succeeds.
bool listening(int port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(fd);
    return ok;
}
} // namespace

ChatTestServer::ChatTestServer(bool tls, const std::string& certificateName)
{
    const std::string root = m_folder.root();
    // Without certificates the constructor returns early, leaving port 0 and no process.
    if (tls && !makeTestCertificates(m_folder.path("certs"), m_certificates, certificateName))
        return;
    const int port = unusedPort();
    std::string config;
    config += "pidfile = \"" + root + "/prosody.pid\"\n";
    config += "data_path = \"" + root + "/data\"\n";
    config += "certificates = \"" + root + "/certs\"\n";
    config += "run_as_root = true\n"; // CI runs as root
    config += "log = { { levels = { min = \"info\" }, to = \"file\", filename = \"" + root + "/prosody.log\" } }\n";
    config += "interfaces = { \"127.0.0.1\" }\n";
    config += "c2s_ports = { " + std::to_string(port) + " }\n";
    // Every other listener list is empty, so the client port is the only one opened.
    config += "c2s_direct_tls_ports = {}\ns2s_ports = {}\ncomponent_ports = {}\nhttp_ports = {}\nhttps_ports = {}\n";
    config += "modules_enabled = { \"roster\", \"saslauth\", \"disco\", \"presence\", \"message\", \"iq\"";
    // The tls module is loaded only for a TLS server and explicitly disabled otherwise.
    config += tls ? ", \"tls\" }\n" : " }\n";
    config += tls ? "modules_disabled = { \"s2s\", \"offline\" }\n"
                  : "modules_disabled = { \"s2s\", \"offline\", \"tls\" }\n";
    // Without TLS the chat layer logs in with the plain mechanism, which it allows only to a server
    // on this machine.
    config += "c2s_require_encryption = false\n";
    config += tls ? "allow_unencrypted_plain_auth = false\n" : "allow_unencrypted_plain_auth = true\n";
    config += "authentication = \"internal_hashed\"\nstorage = \"internal\"\n";
    if (tls)
        config +=
            "ssl = { certificate = \"" + m_certificates.certFile + "\", key = \"" + m_certificates.keyFile + "\" }\n";
    config += "VirtualHost \"" + std::string(kDomain) + "\"\n";
    config += "Component \"" + std::string(kRoomDomain) + "\" \"muc\"\n";
    config += "  muc_room_default_history_length = 20\n";
    writeBytes(m_folder.path("prosody.cfg.lua"), config);
    writeBytes(m_folder.path("data/.keep"), "");
    writeBytes(m_folder.path("certs/.keep"), ""); // the server looks here even without TLS

    std::string program = "prosody";
    std::string flag = "--config";
    std::string file = m_folder.path("prosody.cfg.lua");
    // Keeps the server in the spawned process, so m_pid is the process the destructor signals and
    // reaps.
    std::string foreground = "-F";
    char* argv[] = {program.data(), flag.data(), file.data(), foreground.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The spawnp variant finds the program through PATH.
    const int spawned = posix_spawnp(&m_pid, "prosody", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
    {
        m_pid = -1;
        return;
    }
    // Wait for the port as long as the process lives (at most about 20 s).
    for (int attempt = 0; attempt < 400; ++attempt)
    {
        if (listening(port))
        {
            m_port = port;
            return;
        }
        // WNOHANG only checks: if the process already exited it is reaped here and m_pid cleared,
        // so the destructor does not signal it.
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        {
            m_pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

ChatTestServer::~ChatTestServer()
{
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

bool ChatTestServer::addAccount(const std::string& user, const std::string& password)
{
    // Runs through the shell with the values in single quotes; true only when the command exits
    // with 0.
    return runCommand("prosodyctl --config '" + m_folder.path("prosody.cfg.lua") + "' register '" + user + "' " +
                      kDomain + " '" + password + "' >/dev/null 2>&1") == 0;
}

std::string ChatTestServer::log() const
{
    return readBytes(m_folder.path("prosody.log"));
}

std::string ChatTestServer::config() const
{
    return "ChatServer:" + server() + "\nChatDomian:" + kDomain + "\nChatRoomDomian:" + kRoomDomain + "\n";
}

} // namespace test_support
