// DDEML over the machine's local sockets. Each instance belongs to the
// thread that initialised it. A server instance has an I/O thread that
// accepts conversations and reads their frames; what arrives is queued and
// a message to the instance's hidden window makes the server's own message
// loop run the callback. A client transaction waits for its answer on the
// calling thread, and meanwhile runs the callbacks of that thread's own
// server instances, as DDEML delivers callbacks while a transaction waits.
#include <ddeml.h>
#include <winuser.h>

#include "channel.h"
#include "wire.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using platform::dde::wire::Kind;
using platform::dde::wire::Message;

namespace {

constexpr UINT kWorkMessage = WM_USER + 0x3DE;
constexpr const char* kWindowClass = "TidewickDdeServer";
// DdeConnect has no time-out of its own; a server that accepts the socket
// but never answers must not hang its client for ever.
constexpr DWORD kConnectTimeoutMs = 5000;

DWORD ThisThread() { return static_cast<DWORD>(::syscall(SYS_gettid)); }

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A string handle is shared by the instances that made it, and by the
// library while it hands it to a callback; each instance's own count goes
// with it when it ends.
struct Atom {
    std::string text;
    int count = 0;
    std::map<DWORD, int> heldBy;  // the instances' own counts
};

struct Data {
    std::vector<BYTE> bytes;
    UINT format = 0;
    bool appOwned = false;
    DWORD instance = 0;
};

struct ClientConv {
    int fd = -1;
    DWORD instance = 0;
    platform::dde::wire::FrameReader reader;
    uint32_t nextSequence = 1;
    bool dead = false;
};

// One conversation a server instance accepted (or is about to).
struct ServerConn {
    int fd = -1;
    platform::dde::wire::FrameReader reader;
    HCONV hconv = nullptr;  // set once the callback accepted it
    std::string topic, service;
    bool ended = false;     // the I/O thread saw the end; no more reading
    bool toClose = false;   // the server is done with it; the I/O thread closes
};

struct Service {
    std::string name;
    fs::path socketFile;
    int fd = -1;
    unsigned long inode = 0;
};

struct Work {
    uintptr_t conn = 0;
    std::optional<Message> message;  // none: the conversation ended
};

struct Instance {
    DWORD id = 0;
    PFNCALLBACK callback = nullptr;
    DWORD thread = 0;
    UINT lastError = DMLERR_NO_ERROR;
    std::vector<Service> services;
    std::map<uintptr_t, std::unique_ptr<ServerConn>> conns;
    std::deque<Work> pending;
    HWND window = nullptr;
    std::thread io;
    int wake[2] = {-1, -1};
    bool stop = false;
    bool dispatching = false;
};

struct State {
    std::recursive_mutex mutex;
    DWORD nextInstance = 1;
    uintptr_t nextHandle = 0x1000;
    std::map<DWORD, std::unique_ptr<Instance>> instances;
    std::map<uintptr_t, Atom> atoms;
    std::map<std::string, uintptr_t> atomByText;
    std::map<uintptr_t, std::unique_ptr<Data>> data;
    std::map<uintptr_t, std::unique_ptr<ClientConv>> clients;
};

// Never destroyed: I/O threads may still run while the program exits.
State& S()
{
    static State* s = new State;
    return *s;
}

using Lock = std::lock_guard<std::recursive_mutex>;

Instance* FindInstance(DWORD id)
{
    auto it = S().instances.find(id);
    return it == S().instances.end() ? nullptr : it->second.get();
}

UINT Fail(Instance* inst, UINT error)
{
    if (inst)
        inst->lastError = error;
    return error;
}

std::string TextOf(HSZ hsz)
{
    auto it = S().atoms.find(reinterpret_cast<uintptr_t>(hsz));
    return it == S().atoms.end() ? std::string() : it->second.text;
}

// instance 0: the library's own hold, while a callback runs.
HSZ AddAtom(const std::string& text, DWORD instance = 0)
{
    if (text.empty())
        return nullptr;
    State& s = S();
    std::string key = Lower(text);
    auto found = s.atomByText.find(key);
    uintptr_t id = found != s.atomByText.end() ? found->second : s.nextHandle++;
    if (found == s.atomByText.end()) {
        s.atomByText[key] = id;
        s.atoms[id].text = text;
    }
    Atom& atom = s.atoms[id];
    ++atom.count;
    if (instance)
        ++atom.heldBy[instance];
    return reinterpret_cast<HSZ>(id);
}

void DropAtomCounts(std::map<uintptr_t, Atom>::iterator it, int counts)
{
    State& s = S();
    if ((it->second.count -= counts) <= 0) {
        s.atomByText.erase(Lower(it->second.text));
        s.atoms.erase(it);
    }
}

bool ReleaseAtom(HSZ hsz, DWORD instance = 0)
{
    State& s = S();
    auto it = s.atoms.find(reinterpret_cast<uintptr_t>(hsz));
    if (it == s.atoms.end())
        return false;
    auto held = it->second.heldBy.find(instance);
    if (held != it->second.heldBy.end() && --held->second <= 0)
        it->second.heldBy.erase(held);
    DropAtomCounts(it, 1);
    return true;
}

// The string handles an ending instance made and did not free.
void ReleaseAtomsOf(DWORD instance)
{
    State& s = S();
    for (auto it = s.atoms.begin(); it != s.atoms.end();) {
        auto next = std::next(it);
        auto held = it->second.heldBy.find(instance);
        if (held != it->second.heldBy.end()) {
            int counts = held->second;
            it->second.heldBy.erase(held);
            DropAtomCounts(it, counts);
        }
        it = next;
    }
}

HDDEDATA AddData(DWORD instance, std::vector<BYTE> bytes, UINT format, bool appOwned)
{
    auto d = std::make_unique<Data>();
    d->bytes = std::move(bytes);
    d->format = format;
    d->appOwned = appOwned;
    d->instance = instance;
    uintptr_t id = S().nextHandle++;
    S().data[id] = std::move(d);
    return reinterpret_cast<HDDEDATA>(id);
}

Data* FindData(HDDEDATA h)
{
    auto it = S().data.find(reinterpret_cast<uintptr_t>(h));
    return it == S().data.end() ? nullptr : it->second.get();
}

void Wake(Instance& inst)
{
    if (inst.wake[1] >= 0) {
        char c = 1;
        [[maybe_unused]] ssize_t n = ::write(inst.wake[1], &c, 1);
    }
}

// The server's I/O thread: accepts, reads, queues; closes what the server
// is done with.
void ServeLoop(DWORD id)
{
    std::vector<BYTE> buffer(4096);
    for (;;) {
        std::vector<pollfd> fds;
        std::vector<uintptr_t> owners;  // 0: wake pipe, 1: listening socket, else a conversation
        {
            Lock lock(S().mutex);
            Instance* inst = FindInstance(id);
            if (!inst || inst->stop)
                return;
            fds.push_back({inst->wake[0], POLLIN, 0});
            owners.push_back(0);
            for (const Service& service : inst->services) {
                fds.push_back({service.fd, POLLIN, 0});
                owners.push_back(1);
            }
            for (auto it = inst->conns.begin(); it != inst->conns.end();) {
                if (it->second->toClose) {
                    ::close(it->second->fd);
                    it = inst->conns.erase(it);
                    continue;
                }
                if (!it->second->ended) {
                    fds.push_back({it->second->fd, POLLIN, 0});
                    owners.push_back(it->first);
                }
                ++it;
            }
        }
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        bool queued = false;
        HWND window = nullptr;
        {
            Lock lock(S().mutex);
            Instance* inst = FindInstance(id);
            if (!inst || inst->stop)
                return;
            window = inst->window;
            for (size_t i = 0; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                if (owners[i] == 0) {
                    char drain[64];
                    [[maybe_unused]] ssize_t n = ::read(fds[i].fd, drain, sizeof drain);
                } else if (owners[i] == 1) {
                    int fd = ::accept4(fds[i].fd, nullptr, nullptr, SOCK_CLOEXEC);
                    if (fd >= 0) {
                        auto conn = std::make_unique<ServerConn>();
                        conn->fd = fd;
                        inst->conns[S().nextHandle++] = std::move(conn);
                    }
                } else {
                    auto it = inst->conns.find(owners[i]);
                    if (it == inst->conns.end())
                        continue;
                    ServerConn& conn = *it->second;
                    ssize_t n = ::recv(conn.fd, buffer.data(), buffer.size(), 0);
                    if (n > 0)
                        conn.reader.Append(buffer.data(), static_cast<size_t>(n));
                    while (auto message = conn.reader.Next()) {
                        inst->pending.push_back({owners[i], std::move(message)});
                        queued = true;
                    }
                    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN) || conn.reader.Broken()) {
                        conn.ended = true;
                        inst->pending.push_back({owners[i], std::nullopt});
                        queued = true;
                    }
                }
            }
        }
        if (queued && window)
            ::PostMessage(window, kWorkMessage, id, 0);
    }
}

void Reply(int fd, const Message& m)
{
    std::vector<BYTE> frame = platform::dde::wire::Encode(m);
    if (!frame.empty())
        platform::dde::SendAll(fd, frame.data(), frame.size());
}

HDDEDATA Call(PFNCALLBACK callback, UINT type, UINT format, HCONV hconv, HSZ hsz1, HSZ hsz2, HDDEDATA data)
{
    return callback ? callback(type, format, hconv, hsz1, hsz2, data, 0, 0) : nullptr;
}

// One piece of queued work, with the lock released around the callback.
void Handle(DWORD id, const Work& work)
{
    std::unique_lock<std::recursive_mutex> lock(S().mutex);
    Instance* inst = FindInstance(id);
    if (!inst)
        return;
    auto it = inst->conns.find(work.conn);
    if (it == inst->conns.end())
        return;
    ServerConn* conn = it->second.get();
    PFNCALLBACK callback = inst->callback;
    int fd = conn->fd;
    auto finish = [&] {
        conn->toClose = true;
        Wake(*inst);
    };

    if (!work.message) {
        HCONV hconv = conn->hconv;
        conn->hconv = nullptr;
        if (hconv) {
            lock.unlock();
            Call(callback, XTYP_DISCONNECT, 0, hconv, nullptr, nullptr, nullptr);
            lock.lock();
            if (!(inst = FindInstance(id)) || !inst->conns.count(work.conn))
                return;
        }
        finish();
        return;
    }
    const Message& m = *work.message;
    Message answer;
    answer.sequence = m.sequence;
    if (m.kind == Kind::Connect) {
        if (conn->hconv)
            return finish();  // one conversation a connection
        HSZ topic = AddAtom(m.topic), service = AddAtom(m.service);
        lock.unlock();
        bool accepted = Call(callback, XTYP_CONNECT, 0, nullptr, topic, service, nullptr) != nullptr;
        lock.lock();
        HCONV hconv = accepted ? reinterpret_cast<HCONV>(S().nextHandle++) : nullptr;
        bool alive = (inst = FindInstance(id)) && inst->conns.count(work.conn);
        if (alive && accepted) {
            conn->hconv = hconv;
            conn->topic = m.topic;
            conn->service = m.service;
        }
        answer.kind = Kind::ConnectReply;
        answer.accepted = alive && accepted;
        Reply(fd, answer);
        if (alive && accepted) {
            lock.unlock();
            Call(callback, XTYP_CONNECT_CONFIRM, 0, hconv, topic, service, nullptr);
            lock.lock();
        } else if (alive) {
            finish();
        }
        ReleaseAtom(topic);
        ReleaseAtom(service);
        return;
    }
    if (!conn->hconv || (m.kind != Kind::Execute && m.kind != Kind::Request))
        return finish();
    HCONV hconv = conn->hconv;
    HSZ topic = AddAtom(conn->topic);
    answer.kind = Kind::Reply;
    if (m.kind == Kind::Execute) {
        HDDEDATA data = AddData(id, m.data, 0, false);
        lock.unlock();
        HDDEDATA r = Call(callback, XTYP_EXECUTE, 0, hconv, topic, nullptr, data);
        lock.lock();
        S().data.erase(reinterpret_cast<uintptr_t>(data));
        answer.status = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(r) & (DDE_FACK | DDE_FBUSY));
    } else {
        HSZ item = AddAtom(m.item);
        lock.unlock();
        HDDEDATA r = Call(callback, XTYP_REQUEST, m.format, hconv, topic, item, nullptr);
        lock.lock();
        ReleaseAtom(item);
        if (Data* d = FindData(r)) {
            answer.status = DDE_FACK;
            answer.format = static_cast<uint16_t>(d->format);
            answer.data = d->bytes;
            // What a callback returns belongs to the library, unless the
            // application said it keeps it.
            if (!d->appOwned)
                S().data.erase(reinterpret_cast<uintptr_t>(r));
        }
    }
    ReleaseAtom(topic);
    Reply(fd, answer);
}

void DispatchPending(DWORD id)
{
    {
        Lock lock(S().mutex);
        Instance* inst = FindInstance(id);
        if (!inst || inst->dispatching)
            return;
        inst->dispatching = true;
    }
    for (;;) {
        Work work;
        {
            Lock lock(S().mutex);
            Instance* inst = FindInstance(id);
            if (!inst)
                return;
            if (inst->pending.empty()) {
                inst->dispatching = false;
                return;
            }
            work = std::move(inst->pending.front());
            inst->pending.pop_front();
        }
        Handle(id, work);
    }
}

// The server instances of the calling thread, whose callbacks may run while
// one of its client transactions waits.
void DispatchThisThread()
{
    std::vector<DWORD> ids;
    {
        Lock lock(S().mutex);
        DWORD me = ThisThread();
        for (auto& [id, inst] : S().instances)
            if (inst->thread == me && !inst->pending.empty())
                ids.push_back(id);
    }
    for (DWORD id : ids)
        DispatchPending(id);
}

LRESULT WINAPI ServerWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kWorkMessage) {
        DispatchPending(static_cast<DWORD>(wParam));
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

HWND MakeServerWindow()
{
    static bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = ServerWindowProc;
        wc.lpszClassName = kWindowClass;
        return RegisterClass(&wc) != 0;
    }();
    if (!registered)
        return nullptr;
    return CreateWindowEx(0, kWindowClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
}

enum class Wait { Answer, TimedOut, Ended };

// Reads the client's socket until the answer to `sequence` comes, the time
// is up or the server has gone; older answers are dropped.
Wait Await(uintptr_t conv, uint32_t sequence, DWORD timeoutMs, Message& out)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<BYTE> buffer(4096);
    for (;;) {
        int fd = -1;
        {
            Lock lock(S().mutex);
            auto it = S().clients.find(conv);
            if (it == S().clients.end() || it->second->dead)
                return Wait::Ended;
            ClientConv& c = *it->second;
            while (auto m = c.reader.Next()) {
                if (m->sequence == sequence) {
                    out = std::move(*m);
                    return Wait::Answer;
                }
            }
            if (c.reader.Broken()) {
                c.dead = true;
                return Wait::Ended;
            }
            fd = c.fd;
        }
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return Wait::TimedOut;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd p{fd, POLLIN, 0};
        int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 10)));
        if (r > 0) {
            ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
            Lock lock(S().mutex);
            auto it = S().clients.find(conv);
            if (it == S().clients.end())
                return Wait::Ended;
            if (n > 0)
                it->second->reader.Append(buffer.data(), static_cast<size_t>(n));
            else if (n == 0 || (errno != EINTR && errno != EAGAIN))
                it->second->dead = true;
        }
        DispatchThisThread();
    }
}

void UnregisterService(Service& service)
{
    ::close(service.fd);
    platform::dde::RemoveSocketFile(service.socketFile, service.inode);
}

}  // namespace

UINT WINAPI DdeInitializeA(LPDWORD pidInst, PFNCALLBACK pfnCallback, DWORD, DWORD)
{
    if (!pidInst)
        return DMLERR_INVALIDPARAMETER;
    Lock lock(S().mutex);
    if (*pidInst != 0) {
        // Re-initialising an instance changes its callback only.
        Instance* inst = FindInstance(*pidInst);
        if (!inst)
            return DMLERR_INVALIDPARAMETER;
        inst->callback = pfnCallback;
        return DMLERR_NO_ERROR;
    }
    auto inst = std::make_unique<Instance>();
    inst->id = S().nextInstance++;
    inst->callback = pfnCallback;
    inst->thread = ThisThread();
    *pidInst = inst->id;
    S().instances[inst->id] = std::move(inst);
    return DMLERR_NO_ERROR;
}

BOOL WINAPI DdeUninitialize(DWORD idInst)
{
    std::unique_ptr<Instance> inst;
    {
        Lock lock(S().mutex);
        auto it = S().instances.find(idInst);
        if (it == S().instances.end())
            return FALSE;
        it->second->stop = true;
        Wake(*it->second);
        inst = std::move(it->second);
        S().instances.erase(it);
        for (auto c = S().clients.begin(); c != S().clients.end();) {
            if (c->second->instance == idInst) {
                ::close(c->second->fd);
                c = S().clients.erase(c);
            } else {
                ++c;
            }
        }
        for (auto d = S().data.begin(); d != S().data.end();)
            d = d->second->instance == idInst ? S().data.erase(d) : std::next(d);
        ReleaseAtomsOf(idInst);
    }
    if (inst->io.joinable())
        inst->io.join();
    for (Service& service : inst->services)
        UnregisterService(service);
    for (auto& [id, conn] : inst->conns)
        ::close(conn->fd);
    for (int fd : inst->wake)
        if (fd >= 0)
            ::close(fd);
    if (inst->window)
        DestroyWindow(inst->window);
    return TRUE;
}

UINT WINAPI DdeGetLastError(DWORD idInst)
{
    Lock lock(S().mutex);
    Instance* inst = FindInstance(idInst);
    if (!inst)
        return DMLERR_DLL_NOT_INITIALIZED;
    UINT error = inst->lastError;
    inst->lastError = DMLERR_NO_ERROR;
    return error;
}

HSZ WINAPI DdeCreateStringHandleA(DWORD idInst, LPCSTR psz, int iCodePage)
{
    Lock lock(S().mutex);
    Instance* inst = FindInstance(idInst);
    if (!inst)
        return nullptr;
    if (!psz || (iCodePage != 0 && iCodePage != CP_WINANSI) || std::strlen(psz) > platform::dde::wire::kMaxString) {
        Fail(inst, DMLERR_INVALIDPARAMETER);
        return nullptr;
    }
    // The empty text is the null handle.
    return AddAtom(psz, idInst);
}

BOOL WINAPI DdeFreeStringHandle(DWORD idInst, HSZ hsz)
{
    Lock lock(S().mutex);
    if (!FindInstance(idInst))
        return FALSE;
    return hsz == nullptr || ReleaseAtom(hsz, idInst);
}

DWORD WINAPI DdeQueryStringA(DWORD idInst, HSZ hsz, LPSTR psz, DWORD cchMax, int)
{
    Lock lock(S().mutex);
    if (!FindInstance(idInst))
        return 0;
    std::string text = TextOf(hsz);
    if (!psz)
        return static_cast<DWORD>(text.size());
    if (cchMax == 0)
        return 0;
    size_t n = std::min<size_t>(text.size(), cchMax - 1);
    std::memcpy(psz, text.data(), n);
    psz[n] = '\0';
    return static_cast<DWORD>(n);
}

HCONV WINAPI DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT)
{
    std::string service, topic;
    {
        Lock lock(S().mutex);
        Instance* inst = FindInstance(idInst);
        if (!inst)
            return nullptr;
        service = TextOf(hszService);
        topic = TextOf(hszTopic);
        if (service.empty()) {
            // No wild connections: every caller here names its server.
            Fail(inst, DMLERR_INVALIDPARAMETER);
            return nullptr;
        }
    }
    int fd = -1;
    try {
        fd = platform::dde::ConnectTo(platform::dde::ServiceDirectory() / platform::dde::wire::SocketName(service));
    } catch (const std::exception&) {
    }
    Message ask;
    ask.kind = Kind::Connect;
    ask.sequence = 0;
    ask.service = service;
    ask.topic = topic;
    std::vector<BYTE> frame = platform::dde::wire::Encode(ask);
    if (fd >= 0 && !platform::dde::SendAll(fd, frame.data(), frame.size())) {
        ::close(fd);
        fd = -1;
    }
    uintptr_t id = 0;
    {
        Lock lock(S().mutex);
        Instance* inst = FindInstance(idInst);
        if (fd < 0 || !inst) {
            if (fd >= 0)
                ::close(fd);
            Fail(inst, DMLERR_NO_CONV_ESTABLISHED);
            return nullptr;
        }
        auto conv = std::make_unique<ClientConv>();
        conv->fd = fd;
        conv->instance = idInst;
        id = S().nextHandle++;
        S().clients[id] = std::move(conv);
    }
    Message answer;
    if (Await(id, 0, kConnectTimeoutMs, answer) == Wait::Answer && answer.kind == Kind::ConnectReply &&
        answer.accepted)
        return reinterpret_cast<HCONV>(id);
    Lock lock(S().mutex);
    auto it = S().clients.find(id);
    if (it != S().clients.end()) {
        ::close(it->second->fd);
        S().clients.erase(it);
    }
    Fail(FindInstance(idInst), DMLERR_NO_CONV_ESTABLISHED);
    return nullptr;
}

BOOL WINAPI DdeDisconnect(HCONV hConv)
{
    Lock lock(S().mutex);
    auto it = S().clients.find(reinterpret_cast<uintptr_t>(hConv));
    if (it == S().clients.end())
        return FALSE;
    ::close(it->second->fd);
    S().clients.erase(it);
    return TRUE;
}

HDDEDATA WINAPI DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ hszItem, UINT wFmt, UINT wType,
                                     DWORD dwTimeout, LPDWORD pdwResult)
{
    uintptr_t id = reinterpret_cast<uintptr_t>(hConv);
    DWORD instance = 0;
    Message ask;
    int fd = -1;
    {
        Lock lock(S().mutex);
        auto it = S().clients.find(id);
        if (it == S().clients.end())
            return nullptr;
        ClientConv& c = *it->second;
        instance = c.instance;
        Instance* inst = FindInstance(instance);
        if (wType == XTYP_EXECUTE) {
            ask.kind = Kind::Execute;
            if (cbData == static_cast<DWORD>(-1)) {
                // The data travels as a handle.
                Data* d = FindData(reinterpret_cast<HDDEDATA>(pData));
                if (!d)
                    return Fail(inst, DMLERR_INVALIDPARAMETER), nullptr;
                ask.data = d->bytes;
            } else if (pData || cbData == 0) {
                ask.data.assign(pData, pData + (pData ? cbData : 0));
            } else {
                return Fail(inst, DMLERR_INVALIDPARAMETER), nullptr;
            }
        } else if (wType == XTYP_REQUEST) {
            ask.kind = Kind::Request;
            ask.format = static_cast<uint16_t>(wFmt);
            ask.item = TextOf(hszItem);
        } else {
            return Fail(inst, DMLERR_INVALIDPARAMETER), nullptr;
        }
        if (dwTimeout == 0xFFFFFFFF)  // asynchronous transactions are not offered
            return Fail(inst, DMLERR_INVALIDPARAMETER), nullptr;
        ask.sequence = c.nextSequence++;
        fd = c.dead ? -1 : c.fd;
    }
    std::vector<BYTE> frame = platform::dde::wire::Encode(ask);
    Message answer;
    Wait wait = Wait::Ended;
    if (frame.empty()) {
        Lock lock(S().mutex);
        return Fail(FindInstance(instance), DMLERR_INVALIDPARAMETER), nullptr;
    }
    if (fd >= 0 && platform::dde::SendAll(fd, frame.data(), frame.size()))
        wait = Await(id, ask.sequence, dwTimeout, answer);
    Lock lock(S().mutex);
    Instance* inst = FindInstance(instance);
    if (pdwResult)
        *pdwResult = 0;
    if (wait == Wait::TimedOut)
        return Fail(inst, wType == XTYP_EXECUTE ? DMLERR_EXECACKTIMEOUT : DMLERR_DATAACKTIMEOUT), nullptr;
    if (wait == Wait::Ended || answer.kind != Kind::Reply)
        return Fail(inst, DMLERR_SERVER_DIED), nullptr;
    if (pdwResult)
        *pdwResult = answer.status;
    if (!(answer.status & DDE_FACK))
        return Fail(inst, answer.status & DDE_FBUSY ? DMLERR_BUSY : DMLERR_NOTPROCESSED), nullptr;
    if (wType == XTYP_EXECUTE)
        return reinterpret_cast<HDDEDATA>(TRUE);
    return AddData(instance, std::move(answer.data), answer.format, false);
}

HDDEDATA WINAPI DdeCreateDataHandle(DWORD idInst, LPBYTE pSrc, DWORD cb, DWORD cbOff, HSZ, UINT wFmt, UINT afCmd)
{
    Lock lock(S().mutex);
    if (!FindInstance(idInst))
        return nullptr;
    std::vector<BYTE> bytes(static_cast<size_t>(cbOff) + cb);
    if (pSrc)
        std::memcpy(bytes.data() + cbOff, pSrc, cb);
    return AddData(idInst, std::move(bytes), wFmt, (afCmd & HDATA_APPOWNED) != 0);
}

LPBYTE WINAPI DdeAccessData(HDDEDATA hData, LPDWORD pcbDataSize)
{
    Lock lock(S().mutex);
    Data* d = FindData(hData);
    if (!d)
        return nullptr;
    if (pcbDataSize)
        *pcbDataSize = static_cast<DWORD>(d->bytes.size());
    // An empty handle still gives a pointer to read nothing from.
    if (d->bytes.empty())
        d->bytes.reserve(1);
    return d->bytes.data() ? d->bytes.data() : reinterpret_cast<LPBYTE>(d);
}

BOOL WINAPI DdeUnaccessData(HDDEDATA hData)
{
    Lock lock(S().mutex);
    return FindData(hData) != nullptr;
}

BOOL WINAPI DdeFreeDataHandle(HDDEDATA hData)
{
    Lock lock(S().mutex);
    return S().data.erase(reinterpret_cast<uintptr_t>(hData)) > 0;
}

HDDEDATA WINAPI DdeNameService(DWORD idInst, HSZ hsz1, HSZ, UINT afCmd)
{
    Lock lock(S().mutex);
    Instance* inst = FindInstance(idInst);
    if (!inst)
        return nullptr;
    if (afCmd & DNS_UNREGISTER) {
        std::string name = Lower(TextOf(hsz1));
        for (auto it = inst->services.begin(); it != inst->services.end();) {
            if (hsz1 == nullptr || Lower(it->name) == name) {
                UnregisterService(*it);
                it = inst->services.erase(it);
            } else {
                ++it;
            }
        }
        Wake(*inst);
        return reinterpret_cast<HDDEDATA>(TRUE);
    }
    if (!(afCmd & DNS_REGISTER) || hsz1 == nullptr || inst->thread != ThisThread())
        return Fail(inst, DMLERR_INVALIDPARAMETER), nullptr;
    Service service;
    service.name = TextOf(hsz1);
    for (const Service& s : inst->services)
        if (Lower(s.name) == Lower(service.name))
            return reinterpret_cast<HDDEDATA>(TRUE);
    try {
        service.socketFile = platform::dde::ServiceDirectory() / platform::dde::wire::SocketName(service.name);
    } catch (const std::exception&) {
        return Fail(inst, DMLERR_SYS_ERROR), nullptr;
    }
    service.fd = platform::dde::ListenOn(service.socketFile, service.inode);
    if (service.fd < 0)
        return Fail(inst, DMLERR_DLL_USAGE), nullptr;
    if (!inst->window && !(inst->window = MakeServerWindow())) {
        UnregisterService(service);
        return Fail(inst, DMLERR_SYS_ERROR), nullptr;
    }
    inst->services.push_back(service);
    if (!inst->io.joinable()) {
        if (::pipe2(inst->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
            UnregisterService(inst->services.back());
            inst->services.pop_back();
            return Fail(inst, DMLERR_SYS_ERROR), nullptr;
        }
        inst->io = std::thread(ServeLoop, idInst);
    } else {
        Wake(*inst);
    }
    return reinterpret_cast<HDDEDATA>(TRUE);
}
