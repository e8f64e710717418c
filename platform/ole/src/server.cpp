// Class factories reached through local sockets. A helper thread only waits
// for sockets to become readable; every accept, read and dispatch happens on
// the thread that registered the factories, inside its message loop, when a
// timer message posted by the helper is dispatched there.
#include <ole/server.h>

#include <ole/registration.h>
#include <ole2.h>

#include <machine/machine.h>
#include <winuser.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace platform::ole {

namespace {

PeerUidSource& TheUidSource()
{
    static PeerUidSource source;
    return source;
}

std::optional<uid_t> KernelPeerUid(int fd)
{
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || length != sizeof cred) return std::nullopt;
    return cred.uid;
}

uint64_t Fnv1a(const std::string& text)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

bool SendAll(int fd, const std::string& bytes)
{
    size_t sent = 0;
    while (sent < bytes.size()) {
        ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

Message ReplyTo(const Message& request, HRESULT hr, std::vector<std::string> fields = {})
{
    Message reply;
    reply.op = Op::Reply;
    reply.call = request.call;
    reply.object = request.object;
    reply.fields.push_back(I32Field(hr));
    for (auto& f : fields) reply.fields.push_back(std::move(f));
    return reply;
}

// The helper thread's side: which sockets to watch and the thread to wake.
struct Watch {
    std::mutex mutex;
    std::condition_variable handled;
    std::vector<int> fds;
    bool posted = false;
    bool stop = false;
    DWORD uiThread = 0;
    int wake[2] = {-1, -1};
    std::thread thread;
};

Watch& TheWatch()
{
    static auto* w = new Watch();
    return *w;
}

constexpr UINT_PTR kDispatchTimerId = 0x4F4C;  // "OL"

void CALLBACK DispatchProc(HWND, UINT, UINT_PTR, DWORD)
{
    Server::Instance().DispatchPending(0);
    Watch& w = TheWatch();
    std::lock_guard lock(w.mutex);
    w.posted = false;
    w.handled.notify_all();
}

void WatchLoop()
{
    Watch& w = TheWatch();
    for (;;) {
        std::vector<pollfd> set;
        {
            std::unique_lock lock(w.mutex);
            w.handled.wait(lock, [&] { return !w.posted || w.stop; });
            if (w.stop) return;
            set.push_back({w.wake[0], POLLIN, 0});
            for (int fd : w.fds) set.push_back({fd, POLLIN, 0});
        }
        int n = ::poll(set.data(), set.size(), -1);
        if (n < 0 && errno != EINTR) return;
        if (n <= 0) continue;
        if (set[0].revents) {
            char drain[64];
            (void)!::read(w.wake[0], drain, sizeof drain);
        }
        bool ready = false;
        for (size_t i = 1; i < set.size(); ++i) ready = ready || set[i].revents != 0;
        if (!ready) continue;
        std::lock_guard lock(w.mutex);
        w.posted = true;
        PostThreadMessage(w.uiThread, WM_TIMER, kDispatchTimerId, reinterpret_cast<LPARAM>(&DispatchProc));
    }
}

void WatchFds(std::vector<int> fds)
{
    Watch& w = TheWatch();
    std::lock_guard lock(w.mutex);
    w.fds = std::move(fds);
    if (w.wake[0] < 0) {
        if (::pipe2(w.wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
        w.uiThread = static_cast<DWORD>(::syscall(SYS_gettid));
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // this thread's queue exists from now on
        w.thread = std::thread(WatchLoop);
        w.thread.detach();
    }
    (void)!::write(w.wake[1], "w", 1);
}

}  // namespace

void SetPeerUidSource(PeerUidSource source) { TheUidSource() = std::move(source); }

bool PeerAllowed(int fd)
{
    const auto& source = TheUidSource();
    std::optional<uid_t> peer = source ? source(fd) : KernelPeerUid(fd);
    return peer && *peer == ::geteuid();
}

std::optional<std::string> SocketDirectory()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string base = runtime && *runtime ? runtime : "/tmp";
    std::string dir = base + "/tidewick-ole-" + std::to_string(::geteuid());
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    // Another user could have made the folder first: it must be ours and
    // closed to everyone else, or nothing is put there.
    struct stat st {};
    if (::lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 0777) != 0700)
        return std::nullopt;
    return dir;
}

std::optional<std::string> SocketPath(const CLSID& clsid)
{
    auto dir = SocketDirectory();
    if (!dir) return std::nullopt;
    std::string root;
    try {
        root = std::filesystem::absolute(platform::machine::Machine::Current().Root()).string();
    } catch (const std::exception&) {
        root = "default";
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(root)));
    std::string path = *dir + "/" + hash + "-" + ClsidText(clsid) + ".sock";
    if (path.size() >= sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
    return path;
}

// --- connections and their objects ---------------------------------------

struct Connection::Entry : AdviseSink {
    Connection* owner = nullptr;
    uint32_t id = 0;
    std::unique_ptr<ServerObject> object;
    void OnNotice(NoticeKind kind) override
    {
        Message notice;
        notice.op = Op::Notice;
        notice.object = id;
        notice.fields.push_back(U32Field(static_cast<uint32_t>(kind)));
        owner->Send(notice);
    }
};

Connection::Connection(Server& server, std::string clsidText, std::function<void(const Message&)> send)
    : server_(server), clsid_(std::move(clsidText)), send_(std::move(send))
{
    server_.all_.push_back(this);
}

Connection::~Connection()
{
    ReleaseAll();
    std::erase(server_.all_, this);
}

void Connection::ReleaseAll()
{
    auto objects = std::move(objects_);
    objects_.clear();
    for (auto& [id, entry] : objects) {
        entry->object->SetSink(nullptr);
        entry->object->Close();
    }
    objects.clear();
    server_.CountChanged(clsid_);
}

struct Server::Listener {
    int fd = -1;
    std::string path;
};

namespace {
struct RemoteConnection {
    int fd = -1;
    FrameReader reader;
};
std::map<Connection*, RemoteConnection>& Remotes()
{
    static auto* m = new std::map<Connection*, RemoteConnection>();
    return *m;
}
}  // namespace

Server& Server::Instance()
{
    static auto* s = new Server();
    return *s;
}

bool Server::Register(const CLSID& clsid, std::shared_ptr<ClassFactory> factory)
{
    const std::string key = ClsidText(clsid);
    Revoke(clsid);  // a socket of an earlier machine, say
    factories_[key] = factory;
    auto path = SocketPath(clsid);
    if (!path) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path->c_str(), sizeof addr.sun_path - 1);
    // A socket left behind by a server that died answers no connect.
    int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    bool alive = probe >= 0 && ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    if (probe >= 0) ::close(probe);
    if (alive) {
        ::close(fd);
        return false;
    }
    ::unlink(path->c_str());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    ::chmod(path->c_str(), 0600);
    auto listener = std::make_unique<Listener>();
    listener->fd = fd;
    listener->path = *path;
    listeners_[key] = std::move(listener);

    std::vector<int> fds;
    for (auto& [k, l] : listeners_) fds.push_back(l->fd);
    for (auto& [c, r] : Remotes()) fds.push_back(r.fd);
    WatchFds(fds);
    return true;
}

bool Server::IsRegistered(const CLSID& clsid) const { return listeners_.count(ClsidText(clsid)) != 0; }

void Server::Revoke(const CLSID& clsid)
{
    auto it = listeners_.find(ClsidText(clsid));
    if (it == listeners_.end()) return;
    ::close(it->second->fd);
    ::unlink(it->second->path.c_str());
    listeners_.erase(it);
    std::vector<int> fds;
    for (auto& [k, l] : listeners_) fds.push_back(l->fd);
    for (auto& [c, r] : Remotes()) fds.push_back(r.fd);
    WatchFds(fds);
}

void Server::RevokeAll()
{
    // Only the listeners: connections may be in the middle of a request that
    // led here, and end when their containers hang up.
    for (auto& [key, l] : listeners_) {
        ::close(l->fd);
        ::unlink(l->path.c_str());
    }
    listeners_.clear();
    std::vector<int> fds;
    for (auto& [c, r] : Remotes()) fds.push_back(r.fd);
    WatchFds(fds);
}

void Server::DispatchPending(int timeoutMs)
{
    std::vector<pollfd> set;
    std::vector<std::string> keys;
    for (auto& [key, l] : listeners_) {
        set.push_back({l->fd, POLLIN, 0});
        keys.push_back(key);
    }
    std::vector<Connection*> conns;
    for (auto& c : remote_) {
        set.push_back({Remotes()[c.get()].fd, POLLIN, 0});
        conns.push_back(c.get());
    }
    if (set.empty() || ::poll(set.data(), set.size(), timeoutMs) <= 0) return;

    std::vector<Connection*> gone;
    bool changed = false;
    for (size_t i = 0; i < set.size(); ++i) {
        if (!set[i].revents) continue;
        if (i < keys.size()) {
            int fd = ::accept4(set[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            if (!PeerAllowed(fd)) {
                // Another user's process: no answer at all.
                ::close(fd);
                continue;
            }
            auto connection = std::make_unique<Connection>(*this, keys[i], [fd](const Message& m) {
                SendAll(fd, EncodeFrame(m));
            });
            Remotes()[connection.get()] = RemoteConnection{fd, {}};
            remote_.push_back(std::move(connection));
            changed = true;
            continue;
        }
        Connection* c = conns[i - keys.size()];
        RemoteConnection& r = Remotes()[c];
        char buffer[65536];
        ssize_t n = ::recv(r.fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            gone.push_back(c);
            continue;
        }
        r.reader.Feed(std::string_view(buffer, static_cast<size_t>(n)));
        Message request;
        FrameReader::Status status;
        while ((status = r.reader.Next(&request)) == FrameReader::Status::Frame) {
            if (request.op == Op::Reply || request.op == Op::Notice) {
                status = FrameReader::Status::Malformed;
                break;
            }
            c->Send(Handle(*c, request));
        }
        // A malformed frame ends the conversation: nothing after it can be
        // trusted to start where a frame starts.
        if (status == FrameReader::Status::Malformed) gone.push_back(c);
    }
    for (Connection* c : gone) {
        ::close(Remotes()[c].fd);
        Remotes().erase(c);
        for (auto it = remote_.begin(); it != remote_.end(); ++it) {
            if (it->get() == c) {
                // Out of the list first: releasing its objects counts the rest.
                std::unique_ptr<Connection> doomed = std::move(*it);
                remote_.erase(it);
                doomed.reset();
                break;
            }
        }
        changed = true;
    }
    if (changed) {
        std::vector<int> fds;
        for (auto& [k, l] : listeners_) fds.push_back(l->fd);
        for (auto& [conn, rc] : Remotes()) fds.push_back(rc.fd);
        WatchFds(fds);
    }
}

std::shared_ptr<Server::Local> Server::ConnectLocal(const CLSID& clsid, std::function<void(const Message&)> onNotice)
{
    if (!factories_.count(ClsidText(clsid))) return nullptr;
    return std::make_shared<Local>(*this, ClsidText(clsid), std::move(onNotice));
}

size_t Server::ObjectCount() const
{
    size_t n = 0;
    for (Connection* c : all_) n += c->ObjectCount();
    return n;
}

void Server::CountChanged(const std::string& clsidText)
{
    auto it = factories_.find(clsidText);
    if (it == factories_.end()) return;
    size_t n = 0;
    for (Connection* c : all_)
        if (c->ClassText() == clsidText) n += c->ObjectCount();
    it->second->OnObjectCount(n);
}

Message Server::Handle(Connection& c, const Message& request)
{
    auto factory = factories_.count(c.clsid_) ? factories_[c.clsid_] : nullptr;
    if (!factory) return ReplyTo(request, REGDB_E_CLASSNOTREG);

    auto add = [&](std::unique_ptr<ServerObject> object) {
        if (!object) {
            // A failed bind is counted too: a server that OLE started for it
            // and that serves nothing else may end.
            CountChanged(c.clsid_);
            return ReplyTo(request, E_FAIL);
        }
        auto entry = std::make_unique<Connection::Entry>();
        entry->owner = &c;
        entry->id = c.next_++;
        entry->object = std::move(object);
        const uint32_t id = entry->id;
        c.objects_[id] = std::move(entry);
        CountChanged(c.clsid_);
        Message reply = ReplyTo(request, S_OK);
        reply.object = id;
        return reply;
    };

    switch (request.op) {
    case Op::Create:
        if (request.fields.size() != 1 || request.fields[0] != c.clsid_) return ReplyTo(request, E_INVALIDARG);
        return add(factory->CreateInstance());
    case Op::BindLink:
        if (request.fields.size() != 2) return ReplyTo(request, E_INVALIDARG);
        return add(factory->BindLink(request.fields[0], request.fields[1]));
    default: break;
    }

    auto it = c.objects_.find(request.object);
    if (it == c.objects_.end()) return ReplyTo(request, E_INVALIDARG);
    ServerObject& object = *it->second->object;
    switch (request.op) {
    case Op::InitNew: return ReplyTo(request, object.InitNew());
    case Op::Load: {
        if (request.fields.size() != 1) return ReplyTo(request, E_INVALIDARG);
        auto storage = Storage::Parse(request.fields[0]);
        if (!storage) return ReplyTo(request, STG_E_INVALIDHEADER);
        return ReplyTo(request, object.Load(*storage));
    }
    case Op::Save: {
        Storage storage;
        HRESULT hr = object.Save(&storage);
        return hr == S_OK ? ReplyTo(request, hr, {storage.Serialize()}) : ReplyTo(request, hr);
    }
    case Op::GetData: {
        auto format = request.U32(0);
        if (!format) return ReplyTo(request, E_INVALIDARG);
        std::string data;
        HRESULT hr = object.GetData(*format, &data);
        return hr == S_OK ? ReplyTo(request, hr, {std::move(data)}) : ReplyTo(request, hr);
    }
    case Op::GetExtent: {
        auto aspect = request.U32(0);
        if (!aspect) return ReplyTo(request, E_INVALIDARG);
        SIZE size{};
        HRESULT hr = object.GetExtent(*aspect, &size);
        return hr == S_OK ? ReplyTo(request, hr, {I32Field(size.cx), I32Field(size.cy)}) : ReplyTo(request, hr);
    }
    case Op::Draw: {
        auto aspect = request.U32(0);
        auto width = request.I32(1);
        auto height = request.I32(2);
        if (!aspect || !width || !height || *width <= 0 || *height <= 0 ||
            *width > static_cast<int32_t>(PictureBits::kMaxSide) || *height > static_cast<int32_t>(PictureBits::kMaxSide))
            return ReplyTo(request, E_INVALIDARG);
        auto picture = object.Draw(*aspect);
        if (!picture) return ReplyTo(request, OLE_E_BLANK);
        auto bits = Render(*picture, *width, *height);
        if (!bits) return ReplyTo(request, E_FAIL);
        return ReplyTo(request, S_OK, {bits->Encode()});
    }
    case Op::DoVerb: {
        auto verb = request.I32(0);
        if (!verb) return ReplyTo(request, E_INVALIDARG);
        return ReplyTo(request, object.DoVerb(*verb));
    }
    case Op::SetHostNames:
        if (request.fields.size() != 2) return ReplyTo(request, E_INVALIDARG);
        object.SetHostNames(request.fields[0], request.fields[1]);
        return ReplyTo(request, S_OK);
    case Op::Advise:
        object.SetSink(it->second.get());
        return ReplyTo(request, S_OK);
    case Op::Close:
        object.Close();
        return ReplyTo(request, S_OK);
    case Op::Release: {
        auto entry = std::move(it->second);
        c.objects_.erase(it);
        entry->object->SetSink(nullptr);
        entry->object->Close();
        entry.reset();
        CountChanged(c.clsid_);
        return ReplyTo(request, S_OK);
    }
    default: return ReplyTo(request, E_INVALIDARG);
    }
}

}  // namespace platform::ole
