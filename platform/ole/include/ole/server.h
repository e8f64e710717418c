// The server side of the object protocol: what an object offers a
// container, the class factories a program registers, and the dispatch of
// containers' requests on the program's user-interface thread.
#pragma once

#include <ole/picture.h>
#include <ole/storage.h>
#include <ole/wire.h>

#include <windef.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace platform::ole {

class AdviseSink {
public:
    virtual ~AdviseSink() = default;
    virtual void OnNotice(NoticeKind kind) = 0;
};

// One object as a container sees it. The framework's server items answer.
class ServerObject {
public:
    virtual ~ServerObject() = default;
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(const Storage& storage) = 0;
    virtual HRESULT Save(Storage* storage) = 0;
    virtual HRESULT GetData(UINT format, std::string* data) = 0;
    virtual HRESULT GetExtent(DWORD aspect, SIZE* himetric) = 0;
    virtual std::unique_ptr<Picture> Draw(DWORD aspect) = 0;
    virtual HRESULT DoVerb(LONG verb) = 0;
    virtual void SetHostNames(const std::string& application, const std::string& document) = 0;
    virtual void Close() = 0;

    // Notices go to the container that asked for them, if any.
    void SetSink(AdviseSink* sink) { sink_ = sink; }
    void Notify(NoticeKind kind)
    {
        if (sink_) sink_->OnNotice(kind);
    }

private:
    AdviseSink* sink_ = nullptr;
};

class ClassFactory {
public:
    virtual ~ClassFactory() = default;
    virtual std::unique_ptr<ServerObject> CreateInstance() = 0;
    // The linked item of the document at path (opened when it is not running).
    virtual std::unique_ptr<ServerObject> BindLink(const std::string& path, const std::string& item) = 0;
    // Objects alive through this factory changed in number (for a server
    // started by OLE to end when the last goes).
    virtual void OnObjectCount(size_t count) { (void)count; }
};

// Who may reach a class factory: the peer's user id (SO_PEERCRED) must be
// this process's. Tests replace the source of the peer's id.
using PeerUidSource = std::function<std::optional<uid_t>(int fd)>;
void SetPeerUidSource(PeerUidSource source);
bool PeerAllowed(int fd);

// The folder that holds this user's class-factory sockets: created 0700,
// refused when it exists but is not a directory of this user with mode 0700.
std::optional<std::string> SocketDirectory();
// The socket of a class in this machine (the machine's folder is hashed
// into the name, so that machines do not meet).
std::optional<std::string> SocketPath(const CLSID& clsid);

// One container's connection: its objects by number, and its notices.
class Connection;

// The running class factories of this process.
class Server {
public:
    static Server& Instance();

    // Listens on the class's socket; false when another server holds it or
    // the socket cannot be made.
    bool Register(const CLSID& clsid, std::shared_ptr<ClassFactory> factory);
    // Stops listening (for one class, or all): no new container reaches
    // this process's factories, and their sockets are removed.
    void Revoke(const CLSID& clsid);
    void RevokeAll();
    bool IsRegistered(const CLSID& clsid) const;

    // Takes waiting connections and requests without blocking (timeoutMs 0)
    // or waiting at most timeoutMs. Called inside the message loop.
    void DispatchPending(int timeoutMs = 0);

    // An in-process connection: requests are handled at once on this thread,
    // notices go to onNotice. For a container in the server's own process.
    class Local;
    std::shared_ptr<Local> ConnectLocal(const CLSID& clsid, std::function<void(const Message&)> onNotice);

    // The answer to one request of a connection (used by both paths).
    Message Handle(Connection& connection, const Message& request);

    size_t ObjectCount() const;

private:
    Server() = default;
    struct Listener;
    std::map<std::string, std::unique_ptr<Listener>> listeners_;
    std::map<std::string, std::shared_ptr<ClassFactory>> factories_;
    std::vector<std::unique_ptr<Connection>> remote_;
    std::vector<Connection*> all_;  // remote and in-process connections
    void CountChanged(const std::string& clsidText);
    friend class Connection;
};

class Connection {
public:
    Connection(Server& server, std::string clsidText, std::function<void(const Message&)> send);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const std::string& ClassText() const { return clsid_; }
    void Send(const Message& message) { send_(message); }
    size_t ObjectCount() const { return objects_.size(); }
    void ReleaseAll();

private:
    friend class Server;
    struct Entry;
    Server& server_;
    std::string clsid_;
    std::function<void(const Message&)> send_;
    std::map<uint32_t, std::unique_ptr<Entry>> objects_;
    uint32_t next_ = 1;
};

class Server::Local {
public:
    Local(Server& server, std::string clsidText, std::function<void(const Message&)> onNotice)
        : connection_(server, std::move(clsidText), std::move(onNotice)), server_(server)
    {
    }
    Message Call(const Message& request) { return server_.Handle(connection_, request); }
    Connection& TheConnection() { return connection_; }

private:
    Connection connection_;
    Server& server_;
};

}  // namespace platform::ole
