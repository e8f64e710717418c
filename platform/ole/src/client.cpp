#include <ole/client.h>

#include <ole/registration.h>
#include <ole2.h>

#include <winbase.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform::ole {

namespace {

int ConnectSocket(const std::string& path)
{
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::string Lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

std::unique_ptr<Client> Client::ConnectTo(const std::string& path, std::string* error)
{
    int fd = ConnectSocket(path);
    if (fd < 0) {
        if (error) *error = "cannot connect to " + path;
        return nullptr;
    }
    std::unique_ptr<Client> c(new Client());
    c->fd_ = fd;
    return c;
}

std::unique_ptr<Client> Client::Connect(const CLSID& clsid, std::string* error, int waitMs)
{
    auto path = SocketPath(clsid);
    if (!path) {
        if (error) *error = "no private socket folder for this user";
        return nullptr;
    }
    int fd = ConnectSocket(*path);
    if (fd < 0) {
        auto server = ServerPath(clsid);
        if (!server || server->empty()) {
            if (error) *error = "class not registered: " + ClsidText(clsid);
            return nullptr;
        }
        std::string line = *server + " /Embedding";
        if (WinExec(line.c_str(), 0 /* SW_HIDE */) <= 31) {
            if (error) *error = "cannot start " + *server;
            return nullptr;
        }
        // Real time: the server is another process and runs on its own clock.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while ((fd = ConnectSocket(*path)) < 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (fd < 0) {
            if (error) *error = "the server did not register its class: " + *server;
            return nullptr;
        }
    }
    std::unique_ptr<Client> c(new Client());
    c->fd_ = fd;
    c->clsid_ = clsid;
    return c;
}

std::unique_ptr<Client> Client::ConnectLocal(const CLSID& clsid)
{
    std::unique_ptr<Client> c(new Client());
    Client* raw = c.get();
    c->local_ = Server::Instance().ConnectLocal(clsid, [raw](const Message& m) { raw->notices_.push_back(m); });
    if (!c->local_) return nullptr;
    c->clsid_ = clsid;
    return c;
}

Client::~Client()
{
    if (fd_ >= 0) ::close(fd_);
}

bool Client::ReadFrame(Message* message, int waitMs)
{
    for (;;) {
        switch (reader_.Next(message)) {
        case FrameReader::Status::Frame: return true;
        case FrameReader::Status::Malformed: return false;
        case FrameReader::Status::NeedMore: break;
        }
        pollfd p{fd_, POLLIN, 0};
        int n = ::poll(&p, 1, waitMs);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        char buffer[65536];
        ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
        if (got <= 0) return false;
        reader_.Feed(std::string_view(buffer, static_cast<size_t>(got)));
    }
}

std::optional<Message> Client::Call(Message request)
{
    request.call = nextCall_++;
    if (local_) return local_->Call(request);
    if (fd_ < 0) return std::nullopt;
    const std::string frame = EncodeFrame(request);
    size_t sent = 0;
    while (sent < frame.size()) {
        ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        sent += static_cast<size_t>(n);
    }
    Message m;
    while (ReadFrame(&m, 60000)) {
        if (m.op == Op::Notice) {
            notices_.push_back(std::move(m));
            continue;
        }
        if (m.op != Op::Reply || m.call != request.call || !m.I32(0)) break;
        return m;
    }
    ::close(fd_);
    fd_ = -1;
    return std::nullopt;
}

std::deque<Message> Client::TakeNotices(int waitMs)
{
    if (fd_ >= 0) {
        Message m;
        int wait = notices_.empty() ? waitMs : 0;
        while (ReadFrame(&m, wait)) {
            if (m.op == Op::Notice) notices_.push_back(std::move(m));
            wait = 0;
        }
    }
    return std::exchange(notices_, {});
}

// --- objects ---------------------------------------------------------------

namespace {
std::unique_ptr<RemoteObject> MakeFrom(Client& client, Message request, HRESULT* hr,
                                       std::unique_ptr<RemoteObject> (*make)(Client&, uint32_t))
{
    auto reply = client.Call(std::move(request));
    *hr = reply ? *reply->I32(0) : RPC_E_DISCONNECTED;
    if (*hr != S_OK) return nullptr;
    return make(client, reply->object);
}
}  // namespace

std::unique_ptr<RemoteObject> RemoteObject::Create(Client& client, HRESULT* hr)
{
    Message m;
    m.op = Op::Create;
    m.fields = {ClsidText(client.Class())};
    return MakeFrom(client, std::move(m), hr, [](Client& c, uint32_t id) {
        return std::unique_ptr<RemoteObject>(new RemoteObject(c, id));
    });
}

std::unique_ptr<RemoteObject> RemoteObject::BindLink(Client& client, const std::string& path, const std::string& item,
                                                     HRESULT* hr)
{
    Message m;
    m.op = Op::BindLink;
    m.fields = {path, item};
    return MakeFrom(client, std::move(m), hr, [](Client& c, uint32_t id) {
        return std::unique_ptr<RemoteObject>(new RemoteObject(c, id));
    });
}

RemoteObject::~RemoteObject() { Simple(Op::Release, {}); }

HRESULT RemoteObject::Simple(Op op, std::vector<std::string> fields, Message* reply)
{
    Message m;
    m.op = op;
    m.object = id_;
    m.fields = std::move(fields);
    auto r = client_.Call(std::move(m));
    if (!r) return RPC_E_DISCONNECTED;
    HRESULT hr = *r->I32(0);
    if (reply) *reply = std::move(*r);
    return hr;
}

HRESULT RemoteObject::InitNew() { return Simple(Op::InitNew, {}); }
HRESULT RemoteObject::Load(const Storage& storage) { return Simple(Op::Load, {storage.Serialize()}); }

HRESULT RemoteObject::Save(Storage* storage)
{
    Message r;
    HRESULT hr = Simple(Op::Save, {}, &r);
    if (hr != S_OK) return hr;
    auto parsed = r.fields.size() == 2 ? Storage::Parse(r.fields[1]) : std::nullopt;
    if (!parsed) return STG_E_INVALIDHEADER;
    *storage = std::move(*parsed);
    return S_OK;
}

HRESULT RemoteObject::GetData(UINT format, std::string* data)
{
    Message r;
    HRESULT hr = Simple(Op::GetData, {U32Field(format)}, &r);
    if (hr != S_OK) return hr;
    if (r.fields.size() != 2) return E_FAIL;
    *data = std::move(r.fields[1]);
    return S_OK;
}

HRESULT RemoteObject::GetExtent(DWORD aspect, SIZE* himetric)
{
    Message r;
    HRESULT hr = Simple(Op::GetExtent, {U32Field(aspect)}, &r);
    if (hr != S_OK) return hr;
    auto cx = r.I32(1), cy = r.I32(2);
    if (!cx || !cy) return E_FAIL;
    *himetric = SIZE{*cx, *cy};
    return S_OK;
}

HRESULT RemoteObject::Draw(DWORD aspect, int width, int height, PictureBits* bits)
{
    Message r;
    HRESULT hr = Simple(Op::Draw, {U32Field(aspect), I32Field(width), I32Field(height)}, &r);
    if (hr != S_OK) return hr;
    auto decoded = r.fields.size() == 2 ? PictureBits::Decode(r.fields[1]) : std::nullopt;
    if (!decoded) return E_FAIL;
    *bits = std::move(*decoded);
    return S_OK;
}

HRESULT RemoteObject::DoVerb(LONG verb) { return Simple(Op::DoVerb, {I32Field(verb)}); }
HRESULT RemoteObject::SetHostNames(const std::string& application, const std::string& document)
{
    return Simple(Op::SetHostNames, {application, document});
}
HRESULT RemoteObject::Advise() { return Simple(Op::Advise, {}); }
HRESULT RemoteObject::Close() { return Simple(Op::Close, {}); }

// --- link names and running documents ---------------------------------------

std::optional<LinkMoniker> LinkMoniker::Parse(const std::string& displayName)
{
    // Windows paths hold no "!", so the first one ends the path.
    const size_t bang = displayName.find('!');
    LinkMoniker m;
    m.path = displayName.substr(0, bang);
    if (bang != std::string::npos) m.item = displayName.substr(bang + 1);
    if (m.path.empty()) return std::nullopt;
    return m;
}

RunningObjectTable& RunningObjectTable::Instance()
{
    static auto* t = new RunningObjectTable();
    return *t;
}

void RunningObjectTable::Register(const std::string& path, void* object)
{
    Revoke(object);
    entries_.emplace_back(Lower(path), object);
}

void RunningObjectTable::Revoke(void* object)
{
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.second == object; }),
                   entries_.end());
}

void* RunningObjectTable::Find(const std::string& path) const
{
    const std::string key = Lower(path);
    for (auto& [p, o] : entries_)
        if (p == key) return o;
    return nullptr;
}

}  // namespace platform::ole
