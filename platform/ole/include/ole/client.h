// The container side of the object protocol: a connection to a class's
// factory (started as "<server> /Embedding" when none runs) or to one in
// this process, and the objects made through it.
#pragma once

#include <ole/picture.h>
#include <ole/server.h>
#include <ole/storage.h>
#include <ole/wire.h>

#include <windef.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace platform::ole {

// The stream of an object's storage that holds its native data.
inline constexpr const char* kContentsStream = "CONTENTS";

class Client {
public:
    // The running factory of clsid, or its registered server started and
    // waited for (up to waitMs); null with *error set when neither works.
    static std::unique_ptr<Client> Connect(const CLSID& clsid, std::string* error, int waitMs = 20000);
    // Over the socket at path, without starting anything.
    static std::unique_ptr<Client> ConnectTo(const std::string& path, std::string* error);
    // The factory registered in this process, called directly.
    static std::unique_ptr<Client> ConnectLocal(const CLSID& clsid);
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    const CLSID& Class() const { return clsid_; }
    // The reply, or nullopt when the connection is lost or answered nonsense.
    std::optional<Message> Call(Message request);
    // Notices that came so far (waiting up to waitMs for the first one over a
    // socket); each names its object and its NoticeKind.
    std::deque<Message> TakeNotices(int waitMs = 0);

private:
    Client() = default;
    bool ReadFrame(Message* message, int waitMs);
    CLSID clsid_{};
    int fd_ = -1;
    FrameReader reader_;
    std::shared_ptr<Server::Local> local_;
    std::deque<Message> notices_;
    uint32_t nextCall_ = 1;
};

class RemoteObject {
public:
    static std::unique_ptr<RemoteObject> Create(Client& client, HRESULT* hr);
    static std::unique_ptr<RemoteObject> BindLink(Client& client, const std::string& path, const std::string& item,
                                                  HRESULT* hr);
    ~RemoteObject();
    RemoteObject(const RemoteObject&) = delete;
    RemoteObject& operator=(const RemoteObject&) = delete;

    uint32_t Id() const { return id_; }
    HRESULT InitNew();
    HRESULT Load(const Storage& storage);
    HRESULT Save(Storage* storage);
    HRESULT GetData(UINT format, std::string* data);
    HRESULT GetExtent(DWORD aspect, SIZE* himetric);
    HRESULT Draw(DWORD aspect, int width, int height, PictureBits* bits);
    HRESULT DoVerb(LONG verb);
    HRESULT SetHostNames(const std::string& application, const std::string& document);
    HRESULT Advise();
    HRESULT Close();

private:
    RemoteObject(Client& client, uint32_t id) : client_(client), id_(id) {}
    HRESULT Simple(Op op, std::vector<std::string> fields, Message* reply = nullptr);
    Client& client_;
    uint32_t id_;
};

// A link's name: the document's path, "!", the item's name in it.
struct LinkMoniker {
    std::string path;
    std::string item;
    std::string DisplayName() const { return item.empty() ? path : path + "!" + item; }
    static std::optional<LinkMoniker> Parse(const std::string& displayName);
};

// Documents of this process that are open under a path, for links to bind to.
class RunningObjectTable {
public:
    static RunningObjectTable& Instance();
    void Register(const std::string& path, void* object);
    void Revoke(void* object);
    void* Find(const std::string& path) const;

private:
    std::vector<std::pair<std::string, void*>> entries_;
};

}  // namespace platform::ole
