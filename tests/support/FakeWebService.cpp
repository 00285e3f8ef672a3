/*
 * Drives a separate Python web service process entirely through files in a temporary folder. The
 * constructor spawns python3 with the folder (and, under TLS, the certificate and key paths), then
 * polls for the port file the service writes. Replies go in as text files swapped in by rename,
 * and the presence of a file named hold switches holding. requests() reads back the log the
 * service leaves under requests/, and the destructor ends and reaps the process. Certificates come
 * from three openssl runs, and unusedPort asks the kernel for a free loopback port.
 */
#include "support/FakeWebService.h"

#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;

namespace test_support
{

namespace
{
// Turns each byte into two lowercase hex digits, high nibble first, so a body of any bytes fits on
// one line of the reply file; e.g. the byte 0x4A gives "4a", and an empty body gives an empty
// string.
std::string hex(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes)
    {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}
} // namespace

bool makeTestCertificates(const std::string& folder, TestCertificates& out, const std::string& name)
{
    out.caFile = folder + "/ca.pem";
    out.certFile = folder + "/server.pem";
    out.keyFile = folder + "/server.key";
    writeBytes(folder + "/san.ext", "subjectAltName=DNS:" + name + ",IP:127.0.0.1\n");
    const std::string quiet = " >/dev/null 2>&1";
    // The three steps run in order and && stops at the first nonzero exit: a self-signed CA, then
    // a key and signing request for the name, then that request signed by the CA with the
    // extension file.
    return runCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=TestCA -keyout '" + folder +
                      "/ca.key' -out '" + out.caFile + "'" + quiet) == 0 &&
           runCommand("openssl req -newkey rsa:2048 -nodes -subj /CN=" + name + " -keyout '" + out.keyFile +
                      "' -out '" + folder + "/server.csr'" + quiet) == 0 &&
           runCommand("openssl x509 -req -in '" + folder + "/server.csr' -CA '" + out.caFile + "' -CAkey '" + folder +
                      "/ca.key' -CAcreateserial -days 2 -extfile '" + folder + "/san.ext' -out '" + out.certFile + "'" +
                      quiet) == 0;
}

FakeWebService::FakeWebService(const TestCertificates* tls) : m_tls(tls != nullptr)
{
    std::string python = "python3";
    std::string script = ANGLECREST_SOURCE_DIR "/tests/support/fake_web_service.py";
    std::string folder = m_folder.root();
    std::string cert = tls ? tls->certFile : "";
    std::string key = tls ? tls->keyFile : "";
    // Without certificates the nullptr in the cert slot ends argv after the folder, so the child
    // gets no key argument either.
    char* argv[] = {python.data(), script.data(), folder.data(), tls ? cert.data() : nullptr, key.data(), nullptr};
    // On a spawn failure m_pid becomes -1 so the destructor sends no signal, and m_port stays 0,
    // which port() reports as not started.
    if (posix_spawnp(&m_pid, "python3", nullptr, nullptr, argv, environ) != 0)
    {
        m_pid = -1;
        return;
    }
    // Wait for the port file as long as the process lives (at most about 20 s).
    for (int attempt = 0; attempt < 2000 && m_port == 0; ++attempt)
    {
        const std::string text = readBytes(m_folder.path("port"));
        // An empty read means the port file is not there yet; before sleeping, a WNOHANG waitpid
        // checks whether the child has already exited, and if so it is reaped here and waiting
        // stops.
        if (!text.empty())
            m_port = std::stoi(text);
        else if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
        {
            m_pid = -1;
            return;
        }
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FakeWebService::~FakeWebService()
{
    // Only a spawned child is signalled; the blocking waitpid waits for it to exit and reaps it.
    if (m_pid > 0)
    {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

std::string FakeWebService::url(const std::string& path, const std::string& host) const
{
    return std::string(m_tls ? "https://" : "http://") + host + ":" + std::to_string(m_port) + path;
}

void FakeWebService::setReply(const Reply& reply)
{
    writeReply("reply", reply);
}

void FakeWebService::setBodyFor(int function, const std::string& body)
{
    Reply reply;
    reply.body = body;
    // Per-function replies live in files named reply.<function>, e.g. reply.7, which is the prefix
    // clearBodiesFor removes.
    writeReply("reply." + std::to_string(function), reply);
}

void FakeWebService::clearBodiesFor()
{
    if (DIR* dir = opendir(m_folder.root().c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            // rfind at position 0 is a prefix test; the shared "reply" file lacks the dot, so the
            // reply from setReply survives.
            if (name.rfind("reply.", 0) == 0)
                std::remove(m_folder.path(name).c_str());
        }
        closedir(dir);
    }
}

void FakeWebService::holdRequests(bool hold)
{
    // Holding is only the presence of the file; its content is empty.
    if (hold)
        writeBytes(m_folder.path("hold"), "");
    else
        std::remove(m_folder.path("hold").c_str());
}

void FakeWebService::answer(const std::string& name, const Reply& reply)
{
    writeReply("answer." + name, reply);
}

void FakeWebService::writeReply(const std::string& name, const Reply& reply)
{
    // One keyword per line: status, one line per header, the body in hex, then length, chunks and
    // stall only when set; e.g. a default Reply with body "hi" gives "status 200\nbody
    // 6869\nlength\n".
    std::string text = "status " + std::to_string(reply.status) + "\n";
    for (const std::string& header : reply.headers)
        text += "header " + header + "\n";
    text += "body " + hex(reply.body) + "\n";
    if (reply.length)
        text += "length\n";
    if (!reply.chunks.empty())
    {
        text += "chunks";
        for (size_t size : reply.chunks)
            text += " " + std::to_string(size);
        text += "\n";
    }
    if (reply.stall)
        text += "stall\n";
    // Writing under a .tmp name and renaming it over the target means the service never reads a
    // half-written reply file.
    writeBytes(m_folder.path(name + ".tmp"), text);
    std::rename(m_folder.path(name + ".tmp").c_str(), m_folder.path(name).c_str());
}

void FakeWebService::setBody(const std::string& body)
{
    Reply reply;
    reply.body = body;
    setReply(reply);
}

std::vector<FakeWebService::Request> FakeWebService::requests(size_t first) const
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(m_folder.path("requests").c_str()))
    {
        while (dirent* entry = readdir(dir))
        {
            const std::string name = entry->d_name;
            // Only names ending in .raw count as requests; the suffix is stripped so the .b and
            // .state files can be found by the same stem.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".raw") == 0)
                names.push_back(name.substr(0, name.size() - 4));
        }
        closedir(dir);
    }
    // The order of requests is the sorted order of their log names; first indexes into that sorted
    // list, so a first past the end yields nothing.
    std::sort(names.begin(), names.end());
    std::vector<Request> out;
    for (size_t i = first; i < names.size(); ++i)
    {
        const std::string& name = names[i];
        Request request{readBytes(m_folder.path("requests/" + name + ".raw")),
                        readBytes(m_folder.path("requests/" + name + ".b")), std::string(), name};
        // The target is the text between the first and second spaces of the request line, e.g.
        // "GET /x?y=1 HTTP/1.1" gives "/x?y=1"; without two spaces it stays empty.
        const size_t start = request.raw.find(' ');
        const size_t end = request.raw.find(' ', start + 1);
        if (start != std::string::npos && end != std::string::npos)
            request.target = request.raw.substr(start + 1, end - start - 1);
        // The state file is written before the request's bytes, so a logged request has it.
        const std::string held = readBytes(m_folder.path("requests/" + name + ".state"));
        // Any other state text, including a missing file, reads as kNotHeld.
        request.held = held == "waiting"    ? Held::kWaiting
                       : held == "answered" ? Held::kAnswered
                       : held == "dropped"  ? Held::kDropped
                                            : Held::kNotHeld;
        out.push_back(request);
    }
    return out;
}

std::vector<std::string> FakeWebService::requestsOf(int function) const
{
    // The closing bar makes function 16 match "f|16|…" but not "f|160|…".
    const std::string start = "f|" + std::to_string(function) + "|";
    std::vector<std::string> out;
    for (const Request& r : requests())
        if (r.decoded.rfind(start, 0) == 0)
            out.push_back(r.decoded);
    return out;
}

int unusedPort()
{
    // Binding port 0 lets the kernel choose a free loopback port, read back with getsockname;
    // closing the socket gives it back, and 0 is returned when bind or getsockname fails.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

} // namespace test_support
